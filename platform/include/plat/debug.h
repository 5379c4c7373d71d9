// OutputDebugString: diagnostics of the platform layer and of anyone else. Each text goes to the installed
// sink, or to the standard error stream (as UTF-8) while there is none.
#pragma once

namespace plat
{

void outputDebugString(const char* text);     // GBK
void outputDebugString(const char16_t* text); // UTF-16

using DebugOutputSink = void (*)(const char* text, void* context); // GBK text
// Installs a sink (null restores the standard error stream); answers the previous one. The sink is called
// under a lock and must not write debug output itself.
DebugOutputSink setDebugOutputSink(DebugOutputSink sink, void* context);

} // namespace plat
