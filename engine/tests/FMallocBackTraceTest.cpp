#include "vela/FMallocBackTrace.h"

#include "VelaLogCapture.h"

#include "vela/FMallocAnsi.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

using namespace Vela;

namespace
{

std::string fileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// One row of the dump: total, count and the call-stack text.
struct Row
{
    int total;
    int count;
    std::string stack;
};

std::vector<Row> rowsOf(const std::string& text)
{
    std::vector<Row> rows;
    size_t pos = text.find('\n') + 1; // after the header
    while (pos < text.size() && text[pos] != '\n')
    {
        Row row{};
        const size_t quote = text.find('"', pos);
        std::sscanf(text.c_str() + pos, "%d,%d,", &row.total, &row.count);
        const size_t end = text.find("\"\n", quote + 1);
        row.stack = text.substr(quote + 1, end - quote - 1);
        rows.push_back(row);
        pos = end + 2;
    }
    return rows;
}

// Fails reallocations above a size, as an exhausted heap does.
class ShortMalloc : public FMallocAnsi
{
public:
    void* realloc(void* ptr, std::size_t size) override
    {
        return size > 1000 ? nullptr : FMallocAnsi::realloc(ptr, size);
    }
};

volatile int unknownTwo = 2;

__attribute__((noinline)) void* allocateHere(FMalloc& m, size_t size)
{
    return m.malloc(size);
}

TEST(FMallocBackTraceTest, DumpGroupsIdenticalCallStacks)
{
    ScratchDir dir;
    std::filesystem::create_directory(dir.file("log"));
    ScopedCwd cwd(dir.path());
    FMallocAnsi inner;
    auto recorder = std::make_unique<FMallocBackTrace>(&inner);
    recorder->init();

    void* a[2];
    // One call site run twice (a count the compiler cannot see keeps the loop from being unrolled).
    const int twice = unknownTwo;
    for (int i = 0; i < twice; ++i)
        a[i] = allocateHere(*recorder, 100);
    void* b = recorder->malloc(1000);
    // A thread's stack is shallower than fifteen frames: the rest of its slots stay zero.
    void* c = nullptr;
    std::thread([&] { c = recorder->malloc(7); }).join();
    EXPECT_EQ(recorder->getRecordCount(), 4u);

    recorder->dumpAllocations();
    const std::string text = fileText("log/MemoryBackTrace.csv");
    ASSERT_EQ(text.rfind("TotalSize,AllocCount,Callstack\n", 0), 0u);
    const std::vector<Row> rows = rowsOf(text);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].total, 1000);
    EXPECT_EQ(rows[0].count, 1);
    EXPECT_EQ(rows[1].total, 200);
    EXPECT_EQ(rows[1].count, 2);
    EXPECT_EQ(rows[2].total, 7);
    for (const Row& r : rows)
        EXPECT_EQ(std::count(r.stack.begin(), r.stack.end(), '\n'), FMallocBackTrace::MAX_FRAMES);
    // The named frames give file and line; the empty slots give address 0 and the look-up errors.
    EXPECT_NE(rows[1].stack.find("FMallocBackTraceTest.cpp::"), std::string::npos) << rows[1].stack;
    EXPECT_NE(rows[2].stack.find("\n0,"), std::string::npos) << rows[2].stack;
    const std::string tail = "\nTotal size of tracked allocations 0.001M\n\n";
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);

    for (void* p : {a[0], a[1], b, c})
        recorder->free(p);
    EXPECT_EQ(recorder->getRecordCount(), 0u);
}

TEST(FMallocBackTraceTest, UnknownPointerAndReallocation)
{
    ShortMalloc inner;
    FMallocBackTrace recorder(&inner);
    recorder.init();

    void* p = recorder.realloc(nullptr, 16);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(recorder.getRecordCount(), 1u);
    // A failed reallocation keeps the old block recorded.
    EXPECT_EQ(recorder.realloc(p, 5000), nullptr);
    EXPECT_EQ(recorder.getRecordCount(), 1u);
    p = recorder.realloc(p, 32);
    EXPECT_EQ(recorder.getRecordCount(), 1u);
    EXPECT_EQ(recorder.realloc(p, 0), nullptr);
    EXPECT_EQ(recorder.getRecordCount(), 0u);

    void* foreign = inner.malloc(8);
    testing::internal::CaptureStdout();
    recorder.free(foreign);
    std::ostringstream want;
    want << "Tried to free pointer [" << foreign << "] not currently allocated - most likely double free";
    EXPECT_EQ(testing::internal::GetCapturedStdout(), want.str());
}

} // namespace
