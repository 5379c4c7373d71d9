#include "plat/clock.h"
#include "plat/desktop.h"

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    // The desktop when a display is reachable; headless otherwise or when asked with --headless.
    bool headless = false;
    for (int i = 1; i < argc; ++i)
        headless |= std::strcmp(argv[i], "--headless") == 0;
    const plat::DesktopMode mode = plat::startDesktop(headless ? plat::DesktopMode::Headless : plat::DesktopMode::Auto);
    std::printf("client: platform layer up (%s), tick %u\n",
                mode == plat::DesktopMode::Desktop ? "desktop" : "headless", plat::tickCount());
    plat::stopDesktop();
    return 0;
}
