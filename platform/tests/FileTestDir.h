// A fresh temporary folder per test, made the working folder for the test's duration.
#pragma once

#include "plat/file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

class FileTestDir : public ::testing::Test
{
protected:
    void SetUp() override
    {
        old_ = std::filesystem::current_path();
        std::string tmpl = (std::filesystem::temp_directory_path() / "platfile-XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        root_ = tmpl;
        std::filesystem::current_path(root_);
        plat::flushPathCache();
    }

    void TearDown() override
    {
        std::filesystem::current_path(old_);
        std::error_code ec;
        std::filesystem::permissions(root_, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(root_, ec);
        plat::flushPathCache();
    }

    // UTF-8 path for a u8 literal.
    static std::string u8s(const char8_t* s) { return reinterpret_cast<const char*>(s); }

    // Writes a file at a native path, creating its folders.
    static void put(const std::string& native, const std::string& content = "")
    {
        std::filesystem::path p(native);
        if (p.has_parent_path())
            std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << content;
    }

    static std::string read(const std::string& native)
    {
        std::ifstream in(native, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // Moves a folder's time stamp into the past, so a listing cached after this is trusted.
    static void ageFolder(const std::string& native, time_t when = 1'500'000'000)
    {
        timespec times[2] = {{when, 0}, {when, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, native.c_str(), times, 0), 0);
    }

    std::filesystem::path old_;
    std::filesystem::path root_;
};
