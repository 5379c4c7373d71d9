// Shared by the stream, table and ini tests: a scratch working folder, resources served from memory through
// the resource-locator hook, and the log lines written while a test runs.
#pragma once

#include "LogCapture.h"
#include "MemoryResources.h"

#include "plat/file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

// A fresh temporary working folder for each test.
class ScratchFolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        old_ = std::filesystem::current_path();
        std::string pattern = (std::filesystem::temp_directory_path() / "tavik-tables-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        std::filesystem::current_path(root_);
        plat::flushPathCache();
    }

    void TearDown() override
    {
        std::filesystem::current_path(old_);
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
        plat::flushPathCache();
    }

    // Creates the file's folders as needed.
    static void writeFile(const std::string& name, std::string_view bytes)
    {
        const size_t slash = name.find_last_of("/\\");
        if (slash != std::string::npos)
            plat::createDirectories(name.substr(0, slash).c_str());
        std::FILE* f = plat::fopen(name.c_str(), "wb");
        ASSERT_NE(f, nullptr) << name;
        if (!bytes.empty())
        {
            ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), f), bytes.size());
        }
        std::fclose(f);
    }

    static void writeFile(const std::string& name, const std::vector<uint8_t>& bytes)
    {
        writeFile(name, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }

    static std::string readFile(const std::string& name)
    {
        std::string out;
        std::FILE* f = plat::fopen(name.c_str(), "rb");
        if (!f)
            return "<missing>";
        char buffer[4096];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;)
            out.append(buffer, n);
        std::fclose(f);
        return out;
    }

    std::filesystem::path old_;
    std::filesystem::path root_;
};
