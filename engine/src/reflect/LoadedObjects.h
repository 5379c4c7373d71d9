// Loading a whole object stream of which only the first object is wanted: the rest is destroyed once, except
// objects that loaded objects share through the stream, which their shared owners keep.
#pragma once

#include "vela/SharedPtr.h"
#include "vela/Stream.h"

namespace Vela
{

// Runs the stream's loadAll and answers its first object, or null when loading failed. When the first object is
// itself shared, sharedOwner receives its owner. On a throw every loaded object is destroyed and the exception
// passes on.
VelaObject* takeFirstLoaded(Stream& stream, SharedPtr<VelaObject>& sharedOwner);

} // namespace Vela
