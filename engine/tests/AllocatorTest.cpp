#include "vela/AllocatedObject.h"
#include "vela/FMallocAnsi.h"
#include "vela/FMallocVirtualAlloc.h"
#include "vela/FMallocWindows.h"
#include "vela/STLAllocator.h"

#include "memory/MallocSettings.h"

#include "plat/file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <typeinfo>
#include <vector>

using namespace Vela;

namespace
{

struct SettingsCase
{
    const char* name;
    std::string text;
    int allocator;
    int debugger;
};

const SettingsCase SettingsCases[] = {
    {"empty file", "", 0, 0},
    {"debugger 3 around the pools", "MemoryDebugger 3\n", 0, 3},
    {"std alloc 2 turns the heap checker on", "UseStdAlloc 2\n", 1, 1},
    {"std alloc 1 with a trailing comment", "UseStdAlloc 1 # comment\n", 1, 0},
    {"std alloc 0", "MemoryAllocator 2\nUseStdAlloc 0\n", 0, 0},
    {"commented line", "#UseStdAlloc 1\n", 0, 0},
    {"commented allocator", "#MemoryAllocator 1\n", 0, 0},
    {"pages with both wrappers", "MemoryAllocator 2\nMemoryDebugger 3\n", 2, 3},
    {"later debugger line replaces std alloc 2", "UseStdAlloc 2\nMemoryDebugger 0\n", 1, 0},
    {"key in lower case", "memoryallocator 1\n", 0, 0},
    {"unknown value", "MemoryAllocator 3\nMemoryDebugger 4\nUseStdAlloc x\n", 0, 0},
    {"key without value", "MemoryAllocator\n", 0, 0},
    {"unknown key", "MemoryPool 1\nMemoryDebugger 2\n", 0, 2},
    {"words beyond the second ignored", "MemoryAllocator 1 2 3\n", 1, 0},
    {"leading blanks and tabs", "  \tMemoryAllocator\t1\n", 1, 0},
    {"CRLF line ends", "MemoryAllocator 1\r\nMemoryDebugger 2\r\n", 1, 2},
    {"last line without line end", "MemoryDebugger 1", 0, 1},
    {"line of 255 characters is read", "MemoryAllocator 2" + std::string(238, ' ') + "\n", 2, 0},
    {"longer line ends the reading",
     "MemoryAllocator 1\nMemoryDebugger 1" + std::string(240, ' ') + "\nMemoryAllocator 2\n", 1, 0},
};

TEST(MemoryConfig, LinesChooseTheAllocatorAndTheDebugger)
{
    for (const SettingsCase& c : SettingsCases)
    {
        std::istringstream in(c.text);
        const MallocSettings settings = readMallocSettings(in);
        EXPECT_EQ(settings.allocator, c.allocator) << c.name;
        EXPECT_EQ(settings.debugger, c.debugger) << c.name;
    }
}

TEST(MemoryConfig, ReadsTheFileThroughItsWindowsPath)
{
    char pattern[] = "/tmp/velacfgXXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const std::filesystem::path dir = pattern;
    const std::string cfg = dir.string() + "\\config\\Memory.cfg";

    MallocSettings missing = readMallocSettings(cfg.c_str());
    EXPECT_EQ(missing.allocator, 0);
    EXPECT_EQ(missing.debugger, 0);

    std::filesystem::create_directory(dir / "Config");
    std::ofstream(dir / "Config" / "memory.CFG") << "# engine memory\nMemoryAllocator 1\nMemoryDebugger 2\n";
    plat::flushPathCache();
    const MallocSettings read = readMallocSettings(cfg.c_str());
    EXPECT_EQ(read.allocator, 1);
    EXPECT_EQ(read.debugger, 2);
    std::filesystem::remove_all(dir);
    plat::flushPathCache();
}

TEST(MemoryConfig, EachAllocatorNumberBuildsItsAllocator)
{
    struct Case
    {
        int allocator;
        const std::type_info& type;
    };
    const Case cases[] = {{0, typeid(FMallocWindows)}, {1, typeid(FMallocAnsi)}, {2, typeid(FMallocVirtualAlloc)}};
    for (const Case& c : cases)
    {
        FMalloc* malloc = createMalloc({c.allocator, 0});
        EXPECT_EQ(typeid(*malloc), c.type) << c.allocator;
        // Initialised: it serves blocks.
        void* p = malloc->malloc(40);
        ASSERT_NE(p, nullptr);
        std::memset(p, 0, 40);
        malloc->free(p);
        malloc->~FMalloc();
        std::free(malloc);
    }
}

TEST(GlobalMalloc, CreatedOnceWhicheverThreadAsksFirst)
{
    std::vector<FMalloc*> seen(8);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&seen, i] { seen[i] = getMalloc(); });
    for (auto& thread : threads)
        thread.join();
    ASSERT_NE(seen[0], nullptr);
    for (FMalloc* malloc : seen)
        EXPECT_EQ(malloc, seen[0]);
    EXPECT_EQ(gMalloc, seen[0]);
    const int32_t state = gMallocState.load();
    EXPECT_GE(state, 0);
    EXPECT_LE(state, 2);
    // A later call with another file changes nothing.
    initGlobalMalloc("config\\Other.cfg");
    EXPECT_EQ(getMalloc(), seen[0]);
}

TEST(GlobalMalloc, WithoutMemoryCfgThePoolsServe)
{
    if (std::filesystem::exists(plat::nativePath("config\\Memory.cfg")))
        GTEST_SKIP() << "a Memory.cfg lies in the working folder";
    EXPECT_EQ(typeid(*getMalloc()), typeid(FMallocWindows));
    EXPECT_EQ(gMallocState.load(), 0);
}

// The pool allocator's live block count, when it is the global allocator.
FMallocWindows* globalPools()
{
    return dynamic_cast<FMallocWindows*>(getMalloc());
}

struct GuiThing : AllocatedObject<CategorisedAllocPolicy<MEMCATEGORY_GUI>>
{
    char data[40] = {};
};

struct Refuses : AllocatedObject<CategorisedAllocPolicy<MEMCATEGORY_GENERAL>>
{
    Refuses() { throw std::runtime_error("no"); }
    char data[100];
};

TEST(AllocatedObject, NewAndDeleteGoThroughTheGlobalAllocator)
{
    FMallocWindows* pools = globalPools();
    if (!pools)
        GTEST_SKIP() << "the global allocator is not the pool allocator";
    const std::size_t before = pools->allocationsCurrent();

    auto* thing = new GuiThing;
    EXPECT_EQ(pools->allocationsCurrent(), before + 1);
    EXPECT_EQ(pools->blockSizeOf(thing), 48u);
    delete thing;
    EXPECT_EQ(pools->allocationsCurrent(), before);

    auto* things = new GuiThing[5];
    EXPECT_EQ(pools->allocationsCurrent(), before + 1);
    delete[] things;

    EXPECT_THROW(new Refuses, std::runtime_error);
    EXPECT_EQ(pools->allocationsCurrent(), before);
}

TEST(AllocatedObject, CategoriesOnlyLabelTheClass)
{
    EXPECT_EQ(CategorisedAllocPolicy<MEMCATEGORY_GEOMETRY>::getMaxAllocationSize(), 0xFFFFFFFFu);
    void* a = CategorisedAllocPolicy<MEMCATEGORY_RESOURCE>::allocateBytes(24);
    void* b = CategorisedAllocPolicy<MEMCATEGORY_SCENE_CONTROL>::allocateBytes(24);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    if (FMallocWindows* pools = globalPools())
    {
        EXPECT_EQ(pools->blockSizeOf(a), pools->blockSizeOf(b));
    }
    CategorisedAllocPolicy<MEMCATEGORY_SCENE_OBJECTS>::deallocateBytes(a);
    CategorisedAllocPolicy<MEMCATEGORY_GENERAL>::deallocateBytes(b);
}

TEST(STLAllocator, ContainersAndStringsAllocateThroughTheGlobalAllocator)
{
    FMallocWindows* pools = globalPools();
    const std::size_t before = pools ? pools->allocationsCurrent() : 0;
    {
        std::vector<int, STLAllocator<int>> numbers;
        for (int i = 0; i < 1000; ++i)
            numbers.push_back(i);
        using Pair = std::pair<const int, int>;
        std::map<int, int, std::less<int>, STLAllocator<Pair>> map;
        for (int i = 0; i < 100; ++i)
            map[i] = i * i;
        using Text = std::basic_string<char, std::char_traits<char>,
                                       STLAllocator<char, CategorisedAllocPolicy<0>, ALLOC_TYPE_STRING>>;
        Text text(300, 'x');
        text += "end";
        EXPECT_EQ(numbers[999], 999);
        EXPECT_EQ(map[99], 9801);
        EXPECT_EQ(text.size(), 303u);
        if (pools)
        {
            EXPECT_GE(pools->allocationsCurrent(), before + 100 + 2);
        }
    }
    if (pools)
    {
        EXPECT_EQ(pools->allocationsCurrent(), before);
    }
}

TEST(STLAllocator, RefusesMoreThanTheMaximumSize)
{
    STLAllocator<uint64_t> allocator;
    EXPECT_EQ(allocator.max_size(), 0xFFFFFFFFu / 8);
    EXPECT_THROW(allocator.allocate(allocator.max_size() + 1), std::bad_array_new_length);
    uint64_t* p = allocator.allocate(4);
    p[3] = 1;
    allocator.deallocate(p, 4);
    EXPECT_TRUE(allocator == STLAllocator<char>());
}

TEST(Aligned16, BlocksAreAlignedWithTheirDistanceStoredBeforeThem)
{
    FMallocWindows* pools = globalPools();
    const std::size_t before = pools ? pools->allocationsCurrent() : 0;
    for (std::size_t size : {0, 1, 15, 16, 17, 100, 5000, 40000})
    {
        auto* p = static_cast<unsigned char*>(allocateAligned16(size));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 16, 0u) << size;
        EXPECT_GE(p[-1], 1);
        EXPECT_LE(p[-1], 16);
        // The engine allocators hand out 16-byte aligned blocks, so the move is always a whole 16 bytes.
        EXPECT_EQ(p[-1], 16) << size;
        std::memset(p, 0x5A, size);
        freeAligned16(p);
    }
    freeAligned16(nullptr);
    if (pools)
    {
        EXPECT_EQ(pools->allocationsCurrent(), before);
    }
}

TEST(FMallocAnsi, ReallocOfNullAllocatesAndToZeroFrees)
{
    FMallocAnsi ansi;
    auto* p = static_cast<char*>(ansi.realloc(nullptr, 10));
    ASSERT_NE(p, nullptr);
    std::memcpy(p, "abcdefghi", 10);
    p = static_cast<char*>(ansi.realloc(p, 5000));
    ASSERT_NE(p, nullptr);
    EXPECT_STREQ(p, "abcdefghi");
    EXPECT_EQ(ansi.realloc(p, 0), nullptr); // freed: the leak checker would report it otherwise
}

TEST(FMallocVirtualAlloc, BlocksNeverShrink)
{
    struct Case
    {
        std::size_t to;
        bool same;
    };
    const Case cases[] = {{50, true}, {0, true}, {100, true}, {101, false}, {200, false}, {100000, false}};
    FMallocVirtualAlloc pages;
    for (const Case& c : cases)
    {
        auto* p = static_cast<unsigned char*>(pages.malloc(100));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 16, 0u);
        for (int i = 0; i < 100; ++i)
            p[i] = static_cast<unsigned char>(i);
        auto* q = static_cast<unsigned char*>(pages.realloc(p, c.to));
        ASSERT_NE(q, nullptr);
        EXPECT_EQ(q == p, c.same) << c.to;
        for (int i = 0; i < 100; ++i)
            ASSERT_EQ(q[i], i) << c.to;
        pages.free(q);
    }
    void* fresh = pages.realloc(nullptr, 64);
    ASSERT_NE(fresh, nullptr);
    pages.free(fresh);
    pages.free(nullptr);
}

} // namespace
