// client [--headless] [RECORD_FILE]
// The desktop when a display is reachable; headless otherwise or when asked with --headless. The rest of the
// command line is handed to the client as it is: the name of the launcher's login record file, or nothing.
#include "game/client/DriverFrame.h"

#include "plat/desktop.h"

#include <cstring>
#include <string>

int main(int argc, char** argv)
{
    bool headless = false;
    std::string commandLine;
    for (int i = 1; i < argc; ++i)
    {
        if (std::strcmp(argv[i], "--headless") == 0)
        {
            headless = true;
            continue;
        }
        if (!commandLine.empty())
            commandLine += ' ';
        commandLine += argv[i];
    }
    plat::startDesktop(headless ? plat::DesktopMode::Headless : plat::DesktopMode::Auto);
    const int code = clientMain(commandLine.c_str());
    plat::stopDesktop();
    return code;
}
