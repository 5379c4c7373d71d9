// The desktop backend on SDL2.
#pragma once

#include "plat/window.h"

#include <memory>
#include <string>

namespace plat::detail
{

// Opens the video device on the calling thread, which then owns the native windows and pumps their events;
// null with the reason when there is no desktop to open.
std::unique_ptr<WindowBackend> createSdlBackend(std::string& error);

} // namespace plat::detail
