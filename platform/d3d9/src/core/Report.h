// Diagnostic lines of the layer, to the installed sink or standard error.
#pragma once

namespace plat::d3d9
{

void report(const char* format, ...) __attribute__((format(printf, 1, 2)));

} // namespace plat::d3d9
