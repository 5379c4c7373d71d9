// scriptserver [--port N] [--loop] [--trace] SCRIPT_FILE
// Listens on 127.0.0.1, prints the port on the first line of standard output and plays the script for one
// connection (or, with --loop, for each connection in turn); a script with "connection" lines plays its parts
// for the connections in turn. With --trace each step that went through is written to standard error with the
// seconds since the start. Exits with 1 and the report on a mismatch, with 2 when the arguments, the script or
// the port are wrong.
#include "scriptserver/ScriptParser.h"
#include "scriptserver/ScriptServer.h"

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

namespace
{

int usage()
{
    std::fprintf(stderr, "usage: scriptserver [--port N] [--loop] [--trace] SCRIPT_FILE\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    unsigned port = 0;
    bool loop = false;
    bool trace = false;
    const char* path = nullptr;
    for (int i = 1; i < argc; ++i)
    {
        const std::string_view a = argv[i];
        if (a == "--port" && i + 1 < argc)
        {
            const std::string_view v = argv[++i];
            const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), port);
            if (ec != std::errc() || end != v.data() + v.size() || port > 65535)
                return usage();
        }
        else if (a == "--loop")
        {
            loop = true;
        }
        else if (a == "--trace")
        {
            trace = true;
        }
        else if (!a.starts_with("-") && !path)
        {
            path = argv[i];
        }
        else
        {
            return usage();
        }
    }
    if (!path)
        return usage();

    std::ifstream file(path, std::ios::binary);
    if (!file)
    {
        std::fprintf(stderr, "scriptserver: cannot read %s: %s\n", path, std::strerror(errno));
        return 2;
    }
    std::ostringstream text;
    text << file.rdbuf();
    scriptserver::ParsedScript parsed = scriptserver::parseScript(text.str());
    if (!parsed.script)
    {
        std::fprintf(stderr, "%s: %s\n", path, parsed.error.c_str());
        return 2;
    }

    scriptserver::ScriptServer server(std::move(parsed.connections), loop);
    if (trace)
    {
        const auto start = std::chrono::steady_clock::now();
        server.setTrace(
            [start](const std::string& step)
            {
                const std::chrono::duration<double> t = std::chrono::steady_clock::now() - start;
                std::fprintf(stderr, "[%7.3f] %s\n", t.count(), step.c_str());
            });
    }
    const uint16_t listening = server.start(static_cast<uint16_t>(port));
    if (listening == 0)
    {
        std::fprintf(stderr, "scriptserver: %s\n", server.wait(scriptserver::ScriptServer::ms(0)).report.c_str());
        return 2;
    }
    std::printf("%u\n", listening);
    std::fflush(stdout);

    const scriptserver::Outcome outcome = server.wait(scriptserver::ScriptServer::forever);
    if (!outcome.ok)
    {
        std::fprintf(stderr, "scriptserver: %s\n", outcome.report.c_str());
        return 1;
    }
    std::fprintf(stderr, "scriptserver: script done\n");
    server.waitFinished(scriptserver::ScriptServer::forever);
    return 0;
}
