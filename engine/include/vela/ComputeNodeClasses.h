// Registration of the engine's own compute-node classes: the math nodes, then the data-binding values. Each
// class gets its factory by class name and its property set; unregistering removes and deletes the
// factories and leaves the property sets registered.
#pragma once

namespace Vela
{

// Needs the property system.
void registerComputeNodeClasses();
// Throws ItemIdentityException when a class has no factory any more.
void unregisterComputeNodeClasses();

} // namespace Vela
