// Shared helpers of the network tests: a working folder with a "Log" folder for the network error log, and
// pumping the calling thread's message queue until something happened.
#pragma once

#include "plat/clock.h"
#include "plat/file.h"
#include "plat/text.h"
#include "plat/window.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

// Runs the test inside a fresh temporary folder holding "Log/", so the network error log can be read back.
class NetLogFolder
{
public:
    NetLogFolder()
    {
        char previous[4096];
        plat::getCurrentDirectory(sizeof(previous), previous);
        previous_ = previous;
        std::string pattern = (std::filesystem::temp_directory_path() / "tavik-net-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
        std::filesystem::create_directory(std::filesystem::path(path_) / "Log");
        plat::setCurrentDirectory(path_.c_str());
        plat::flushPathCache();
    }
    ~NetLogFolder()
    {
        plat::setCurrentDirectory(previous_.c_str());
        plat::flushPathCache();
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    NetLogFolder(const NetLogFolder&) = delete;
    NetLogFolder& operator=(const NetLogFolder&) = delete;

    // The network error log so far, converted back to GBK to compare with the system's texts.
    std::string read() const
    {
        std::ifstream in(std::filesystem::path(path_) / "Log" / "ClientErr.txt", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return plat::utf8ToGbk(text.str());
    }
    bool contains(const std::string& gbkText) const { return read().find(gbkText) != std::string::npos; }

    const std::string& path() const { return path_; }

private:
    std::string previous_;
    std::string path_;
};

// Dispatches the calling thread's messages until done() holds or the (generous) limit passes.
template <class Done>
bool pumpUntil(Done done, std::chrono::milliseconds limit = std::chrono::seconds(10))
{
    const auto end = std::chrono::steady_clock::now() + limit;
    for (;;)
    {
        // One message at a time, so that what comes after the awaited event stays queued.
        plat::MSG msg;
        while (!done() && plat::peekMessage(&msg, nullptr, 0, 0, plat::PM_REMOVE))
            plat::dispatchMessage(&msg);
        if (done())
            return true;
        if (std::chrono::steady_clock::now() >= end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}
