#include "vela/FMallocHeapCheck.h"

#include "VelaLogCapture.h"

#include "vela/Exception.h"
#include "vela/FMallocAnsi.h"
#include "vela/FMallocBackTrace.h"
#include "vela/FMallocVirtualAlloc.h"

#include "memory/MallocSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <typeinfo>
#include <vector>

using namespace Vela;

namespace
{

// Hands out blocks and never gives them back before it dies, so that released blocks can still be inspected.
class KeepingMalloc : public FMalloc
{
public:
    ~KeepingMalloc() override
    {
        for (void* p : blocks)
            std::free(p);
    }
    void* malloc(std::size_t size) override
    {
        void* p = std::aligned_alloc(16, (size + 15) & ~std::size_t(15));
        blocks.push_back(p);
        return p;
    }
    void free(void*) override { ++frees; }

    std::vector<void*> blocks;
    int frees = 0;
};

String violation(const std::function<void()>& f, int* line = nullptr)
{
    try
    {
        f();
    }
    catch (const InternalErrorException& e)
    {
        EXPECT_EQ(e.getSource(), "FMemDebug::checkData");
        EXPECT_EQ(e.getFile(), "src\\velabase\\FMallocHeapCheck");
        if (line)
            *line = e.getLine();
        return e.getDescription();
    }
    return "no exception";
}

std::string fileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(FMallocHeapCheckTest, OverrunIsCaughtOnRelease)
{
    KeepingMalloc inner;
    FMallocHeapCheck checker(&inner);
    auto* p = static_cast<unsigned char*>(checker.mallocTagged(ALLOC_TYPE_MALLOC, 10, "game\\Bag.cpp", 42));
    EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 16, 0u);
    EXPECT_EQ(checker.getTotal(), 10);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(p[i], 0xFE);
    const unsigned char saved = p[10];
    p[10] = 0;
    int line = 0;
    EXPECT_EQ(
        violation([&] { checker.free(p); }, &line),
        "检查到内存错误 , (*(size_t*)((uchar*)this + sizeof(FMemDebug) + sizeof(FMemDebug*) + sizeof(size_t) + "
        "Size)!=MEM_PostTag) , File game\\Bag.cpp\r\nLine 42\r\nSize 10\r\nRefCount 1\r\n分配时：MALLOC，当前：MALLOC");
    EXPECT_EQ(line, 107);
    // The block stays allocated until it is released whole.
    EXPECT_EQ(checker.getTotal(), 10);
    p[10] = saved;
    checker.free(p);
    EXPECT_EQ(checker.getTotal(), 0);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(p[i], 0xCD);
}

TEST(FMallocHeapCheckTest, RecordViolations)
{
    KeepingMalloc inner;
    FMallocHeapCheck checker(&inner);

    void* plain = checker.malloc(8);
    int line = 0;
    const String wrongType = violation([&] { checker.freeTagged(ALLOC_TYPE_STRING, plain); }, &line);
    EXPECT_EQ(line, 119);
    EXPECT_EQ(wrongType, "检查到内存错误 , (AllocType!=checkType) , File src\\velabase\\FMallocHeapCheck\r\nLine "
                         "170\r\nSize 8\r\nRefCount 1\r\n分配时：MALLOC，当前：Char字符串(Vela::String)");

    auto* damaged = static_cast<unsigned char*>(checker.malloc(4));
    damaged[-1] ^= 0xFF;
    EXPECT_EQ(violation([&] { checker.check(damaged); }, &line).rfind("检查到内存错误 , (*PreTag!=MEM_PreTag) , ", 0),
              0u);
    EXPECT_EQ(line, 103);
    EXPECT_NE(violation([&] { checker.heapCheck(); }, &line).find("(*PreTag!=MEM_PreTag)"), String::npos);
    damaged[-1] ^= 0xFF;
    checker.heapCheck();

    // A second release with nothing allocated in between: the reference count is 0.
    checker.free(damaged);
    EXPECT_EQ(violation([&] { checker.free(damaged); }, &line).rfind("检查到内存错误 , (!(RefCount==1)) , ", 0), 0u);
    EXPECT_EQ(line, 99);
    EXPECT_EQ(inner.frees, 1);
    checker.free(plain);
}

TEST(FMallocHeapCheckTest, ListStaysLinkedWhateverOrder)
{
    KeepingMalloc inner;
    FMallocHeapCheck checker(&inner);
    void* blocks[4];
    for (void*& b : blocks)
        b = checker.malloc(16);
    checker.free(blocks[1]);
    checker.heapCheck();
    checker.free(blocks[3]); // the newest, at the head
    checker.heapCheck();
    checker.free(blocks[0]); // the oldest, at the tail
    checker.heapCheck();
    checker.free(blocks[2]);
    EXPECT_EQ(checker.getTotal(), 0);
}

TEST(FMallocHeapCheckTest, Reallocation)
{
    FMallocAnsi inner;
    FMallocHeapCheck checker(&inner);
    auto* p = static_cast<char*>(checker.realloc(nullptr, 4));
    ASSERT_NE(p, nullptr);
    std::memcpy(p, "abcd", 4);
    EXPECT_EQ(checker.getTotal(), 4);
    p = static_cast<char*>(checker.realloc(p, 100));
    EXPECT_EQ(std::memcmp(p, "abcd", 4), 0);
    EXPECT_EQ(checker.getTotal(), 100);
    p = static_cast<char*>(checker.reallocTagged(ALLOC_TYPE_MALLOC, p, 2, "x.cpp", 1));
    EXPECT_EQ(std::memcmp(p, "ab", 2), 0);
    EXPECT_EQ(checker.realloc(p, 0), nullptr);
    EXPECT_EQ(checker.getTotal(), 0);
}

TEST(FMallocHeapCheckTest, Dumps)
{
    ScratchDir dir;
    std::filesystem::create_directory(dir.file("log"));
    ScopedCwd cwd(dir.path());
    FMallocAnsi inner;
    FMallocHeapCheck checker(&inner);
    const char* const file = "src\\Bag.cpp";

    checker.dumpAllocations();
    EXPECT_EQ(fileText("log/MemoryDebugChar.csv"), "Index,Size,Text\n");
    const std::string bom = "\xFF\xFE";
    auto wide = [](const std::string& narrow)
    {
        std::string out;
        for (char c : narrow)
            out += std::string{c, '\0'};
        return out;
    };
    EXPECT_EQ(fileText("log/MemoryDebugWChar.csv"), bom + wide("ValidString,Index,Size,Text\n"));

    auto* text = static_cast<char*>(checker.mallocTagged(ALLOC_TYPE_STRING, 8, file, 5));
    std::memcpy(text, "bag", 4);
    auto* wtext = static_cast<char16_t*>(checker.mallocTagged(ALLOC_TYPE_WSTRING, 8, file, 9));
    wtext[0] = u'O';
    wtext[1] = u'K';
    wtext[2] = 0; // the last unit keeps the fill pattern but lies after the end
    void* a = checker.mallocTagged(ALLOC_TYPE_MALLOC, 10, file, 9);
    void* b = checker.mallocTagged(ALLOC_TYPE_MALLOC, 30, file, 9);
    checker.dumpAllocations();
    EXPECT_EQ(fileText("log/MemoryDebugChar.csv"), "Index,Size,Text\n0,8,\"bag\"\n");
    EXPECT_EQ(fileText("log/MemoryDebugWChar.csv"), bom + wide("ValidString,Index,Size,Text\n1,0,8,\"OK\"\n"));
    const int waste = int(FMallocHeapCheck::overhead() * 4);
    EXPECT_EQ(fileText("log/MemoryDebugState.csv"), "file,line,allocs,size\n\"src\\Bag.cpp\",5,1,8\n"
                                                    "\"src\\Bag.cpp\",9,3,48\nAll DebugInfo Waste," +
                                                        std::to_string(waste) +
                                                        "\nAll Alloc Count,4\nAll Alloc Size,56\n");
    // A wide text still holding the allocation fill is marked invalid.
    wtext[2] = 0xFEFE;
    checker.dumpAllocations();
    EXPECT_NE(fileText("log/MemoryDebugWChar.csv").find(wide("0,0,8,\"OK")), std::string::npos);

    for (void* p : {static_cast<void*>(text), static_cast<void*>(wtext), a, b})
        checker.freeTagged(p == text ? ALLOC_TYPE_STRING : p == wtext ? ALLOC_TYPE_WSTRING : ALLOC_TYPE_MALLOC, p);
}

// Destroys allocators made by createMalloc, which lie in C runtime memory.
void destroy(FMalloc* malloc)
{
    malloc->~FMalloc();
    std::free(malloc);
}

TEST(FMallocHeapCheckTest, MemoryCfgStacksTheWrappers)
{
    FMalloc* both = createMalloc({1, 3});
    auto* recorder = dynamic_cast<FMallocBackTrace*>(both);
    ASSERT_NE(recorder, nullptr);
    auto* checker = dynamic_cast<FMallocHeapCheck*>(recorder->getInner());
    ASSERT_NE(checker, nullptr);
    EXPECT_EQ(typeid(*checker->getInner()), typeid(FMallocAnsi));
    void* p = both->malloc(24);
    // The recorder takes its record from the allocator it wraps.
    EXPECT_EQ(checker->getTotal(), int32_t(24 + sizeof(FMallocBackTrace::Record)));
    both->free(p);
    EXPECT_EQ(checker->getTotal(), 0);
    FMalloc* base = checker->getInner();
    destroy(both);
    destroy(checker);
    destroy(base);

    FMalloc* recorderOnly = createMalloc({2, 2});
    auto* pages = dynamic_cast<FMallocBackTrace*>(recorderOnly)->getInner();
    EXPECT_EQ(typeid(*pages), typeid(FMallocVirtualAlloc));
    destroy(recorderOnly);
    destroy(pages);
}

} // namespace
