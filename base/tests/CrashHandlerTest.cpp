// The crash handler. Faults happen in a child: this program runs itself again with
// "--crash-child <case> <folder>" (and the sanitizers told to leave the fault signals alone); the child installs
// the handler with the folder and faults, and the parent reads what it left there.
#include "tavik/CrashDump.h"
#include "tavik/FileVersion.h"
#include "tavik/MiniDump.h"

#include "crash/CrashReport.h"

#include "../../platform/tests/CrashChild.h"
#include "TestFiles.h"

#include "plat/clock.h"
#include "plat/text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace Tavik;
namespace fs = std::filesystem;

namespace
{

// --- The child -------------------------------------------------------------------------------------------

std::string g_folder;

void* protectedPage()
{
    return ::mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
}

// The address the report must name, written before the fault.
void expectAddress(const void* address)
{
    std::ofstream(g_folder + "/expected") << std::hex << reinterpret_cast<uintptr_t>(address);
}

__attribute__((noinline)) void writeToProtectedPage()
{
    auto* target = static_cast<volatile int*>(protectedPage());
    expectAddress(const_cast<int*>(target));
    *target = 1;
}

// Through assembly, so that the sanitizers' null check does not get there first.
__attribute__((noinline)) int readAddressZero()
{
    int value = 0;
    const int* zero = nullptr;
    asm volatile("movl (%1), %0" : "=r"(value) : "r"(zero) : "memory");
    return value;
}

__attribute__((noinline)) int divideByZero(int a, int b)
{
    int q = a;
    asm volatile("cltd\n\tidivl %1" : "+a"(q) : "r"(b) : "rdx", "cc");
    return q;
}

__attribute__((noinline)) void throwUncaught()
{
    throw std::runtime_error("nobody catches this");
}

// What the child's callback does.
struct ChildCallback : ICrashDumpCallback
{
    bool faultInFilterLine = false;
    bool secondThread = false;
    plat::LONG answer = plat::EXCEPTION_CONTINUE_SEARCH;

    void onCrash(ICrashDump*) override
    {
        if (!secondThread)
            return;
        // Another thread faults while this one is in the filter: it must wait, not end the process.
        std::thread([] { *static_cast<volatile int*>(protectedPage()) = 2; }).detach();
        plat::sleep(30);
    }
    void addToReport(ICrashDump* dump, plat::EXCEPTION_POINTERS*) override
    {
        dump->appendLine("Player: secret-name");
        dump->appendLine("Map: 12");
    }
    plat::LONG getFilterResult(ICrashDump*, plat::EXCEPTION_POINTERS*) override { return answer; }
    void filterLine(ICrashDump*, char* line, int capacity) override
    {
        if (faultInFilterLine)
            *static_cast<volatile int*>(protectedPage()) = 3;
        if (char* secret = std::strstr(line, "secret-name"))
            std::snprintf(secret, static_cast<size_t>(capacity - (secret - line)), "******\n");
    }
};

ChildCallback g_callback;
int g_finishedCalls = 0;

void faultOnSecondFile(const char*)
{
    if (++g_finishedCalls == 2)
        *static_cast<volatile int*>(protectedPage()) = 4;
}

int runChild(const std::string& what, const std::string& folder)
{
    g_folder = folder;
    ::prctl(PR_SET_DUMPABLE, 0);
    CCrashDumpHelper::install();
    CCrashDumpHelper::setup(folder.c_str(), "Client", true);
    static volatile int sink = 0;
    if (what == "write")
    {
        // Indexes outside 0 to 7 change nothing.
        CCrashDumpHelper::setSwitch(8, 0);
        CCrashDumpHelper::setSwitch(-1, 0);
        writeToProtectedPage();
    }
    else if (what == "read-zero")
        sink = readAddressZero();
    else if (what == "divide")
        sink = divideByZero(5, sink);
    else if (what == "uncaught")
        throwUncaught();
    else if (what == "no-dump")
    {
        CCrashDumpHelper::setSwitch(CCrashDump::SWITCH_DUMP, 0);
        writeToProtectedPage();
    }
    else if (what == "no-report")
    {
        CCrashDumpHelper::setSwitch(CCrashDump::SWITCH_REPORT, 0);
        writeToProtectedPage();
    }
    else if (what == "sections-off")
    {
        for (int i = 1; i <= 6; ++i)
            CCrashDumpHelper::setSwitch(i, 0);
        writeToProtectedPage();
    }
    else if (what == "callback")
    {
        g_callback.answer = plat::EXCEPTION_EXECUTE_HANDLER;
        CCrashDumpHelper::setCallback(&g_callback);
        writeToProtectedPage();
    }
    else if (what == "second-thread")
    {
        g_callback.secondThread = true;
        CCrashDumpHelper::setCallback(&g_callback);
        writeToProtectedPage();
    }
    else if (what == "fault-after-files")
    {
        CCrashDumpHelper::setFinishedCallback(faultOnSecondFile);
        sink = divideByZero(1, sink);
    }
    else if (what == "fault-in-report")
    {
        g_callback.faultInFilterLine = true;
        CCrashDumpHelper::setCallback(&g_callback);
        writeToProtectedPage();
    }
    return 1; // no fault happened
}

// --- The parent ------------------------------------------------------------------------------------------

struct CrashFiles
{
    int status = 0;
    std::vector<fs::path> logs;
    std::vector<fs::path> dumps;
    std::vector<std::string> others;
    std::string log;
    std::string dump;
    std::string expected; // the address the child expected, in hex
};

CrashFiles runCase(const std::string& what)
{
    TempDir dir("tavik-crash");
    CrashFiles files;
    files.status = runCrashChild(what, dir.path());

    for (const auto& entry : fs::directory_iterator(dir.path()))
    {
        const std::string leaf = entry.path().filename().string();
        if (leaf == "expected")
            files.expected = readFile(entry.path());
        else if (matchesShape(leaf, "Client_##-##-##-##-##-##.log"))
            files.logs.push_back(entry.path());
        else if (matchesShape(leaf, "Client_##-##-##-##-##-##.dmp"))
            files.dumps.push_back(entry.path());
        else
            files.others.push_back(leaf);
    }
    if (files.logs.size() == 1)
        files.log = readFile(files.logs[0]);
    if (files.dumps.size() == 1)
        files.dump = readFile(files.dumps[0]);
    return files;
}

bool diedOfFault(int status, int signal)
{
    return (WIFSIGNALED(status) && WTERMSIG(status) == signal) ||
           (WIFEXITED(status) && WEXITSTATUS(status) == 128 + signal);
}

std::string firstLine(const std::string& text)
{
    return text.substr(0, text.find('\n'));
}

// The streams of a dump file, by type, in order.
struct Dump
{
    bool valid = false;
    uint32_t threadId = 0;
    uint32_t streamCount = 0;
    std::vector<std::pair<uint32_t, std::string>> streams;

    static uint64_t number(const std::string& s, size_t at, int size)
    {
        uint64_t v = 0;
        for (int i = size - 1; i >= 0; --i)
            v = v << 8 | static_cast<unsigned char>(s[at + i]);
        return v;
    }

    explicit Dump(const std::string& file)
    {
        if (file.size() < 40 || file.compare(0, 8, std::string(kDumpMagic, 8)) != 0 ||
            number(file, 8, 4) != kDumpVersion)
            return;
        threadId = static_cast<uint32_t>(number(file, 20, 4));
        streamCount = static_cast<uint32_t>(number(file, 32, 4));
        size_t at = 40;
        while (at + 16 <= file.size())
        {
            const uint64_t size = number(file, at + 8, 8);
            if (at + 16 + size > file.size())
                return;
            streams.emplace_back(static_cast<uint32_t>(number(file, at, 4)), file.substr(at + 16, size));
            at += 16 + size;
        }
        valid = at == file.size() && streams.size() == streamCount;
    }

    const std::string* find(uint32_t type) const
    {
        for (const auto& s : streams)
        {
            if (s.first == type)
                return &s.second;
        }
        return nullptr;
    }
};

TEST(CrashHandler, AccessViolationLeavesOneReportAndOneDump)
{
    const CrashFiles f = runCase("write");
    EXPECT_TRUE(diedOfFault(f.status, SIGSEGV)) << "status " << f.status;
    ASSERT_EQ(f.logs.size(), 1u);
    ASSERT_EQ(f.dumps.size(), 1u);
    EXPECT_TRUE(f.others.empty());

    const std::string head = firstLine(f.log);
    const std::string start = "Access Violation (0xc0000005) tavik_CrashHandlerTest at 0033:";
    EXPECT_TRUE(head.starts_with(start) && head.size() == start.size() + 17 && head.ends_with(".")) << head;
    std::string address = f.expected;
    address.insert(0, address.size() < 8 ? 8 - address.size() : 0, '0');
    EXPECT_NE(f.log.find("Write to location " + address + " caused an access violation.\n"), std::string::npos);
    EXPECT_NE(f.log.find("\nCrashed at FileOffset "), std::string::npos);
    for (const char* section :
         {"\nModule List:\n", "\nProcess List:\n", "\n\nContext:\nRDI:    0x", "\nBytes at CS:RIP:\n",
          "\n\nCall stack:\n", "Operating system:  ", "MBytes user address space free.\n", "Version Information:\n"})
        EXPECT_NE(f.log.find(section), std::string::npos) << section;
    EXPECT_EQ(f.log.find('\r'), std::string::npos) << "lines end in a single line feed";
    EXPECT_NE(f.log.find("writeToProtectedPage()+"), std::string::npos) << "the faulting function heads the stack";
    EXPECT_NE(f.log.find("CrashHandlerTest.cpp line "), std::string::npos);
    EXPECT_NE(f.log.find("\tProcessID = " + std::to_string(::getpid()) + "\ttavik_CrashHandlerTest\n"),
              std::string::npos)
        << "the parent is in the process list";

    const Dump dump(f.dump);
    ASSERT_TRUE(dump.valid);
    const std::string* exception = dump.find(DUMP_STREAM_EXCEPTION);
    const std::string* registers = dump.find(DUMP_STREAM_REGISTERS);
    ASSERT_TRUE(exception && registers);
    EXPECT_EQ(Dump::number(*exception, 0, 4), plat::EXCEPTION_ACCESS_VIOLATION);
    EXPECT_EQ(Dump::number(*exception, 16, 4), 2u);
    EXPECT_EQ(Dump::number(*exception, 24, 8), 1u) << "a write";
    EXPECT_EQ(Dump::number(*exception, 32, 8), std::stoull(f.expected, nullptr, 16));
    const uint64_t rip = Dump::number(*registers, 16 * 8, 8);
    EXPECT_EQ(Dump::number(*exception, 8, 8), rip);
    bool codeSaved = false;
    for (const auto& [type, data] : dump.streams)
    {
        const uint64_t start = type == DUMP_STREAM_MEMORY ? Dump::number(data, 0, 8) : 0;
        codeSaved = codeSaved || (type == DUMP_STREAM_MEMORY && start <= rip && rip < start + data.size() - 8);
    }
    EXPECT_TRUE(codeSaved) << "the faulting instruction's bytes are in the dump";
    const std::string* modules = dump.find(DUMP_STREAM_MODULES);
    ASSERT_TRUE(modules);
    EXPECT_NE(modules->find(fs::read_symlink("/proc/self/exe").string()), std::string::npos);
    const std::string* map = dump.find(DUMP_STREAM_MEMORY_MAP);
    ASSERT_TRUE(map);
    EXPECT_NE(map->find("[stack]\n"), std::string::npos);
}

struct ReportCase
{
    const char* name;
    int signal;
    const char* firstLine; // how the report begins, or null when no report is expected
    size_t dumps;
    const char* present = nullptr; // text the report holds
    const char* absent = nullptr;  // text it must not hold
};

void PrintTo(const ReportCase& c, std::ostream* os)
{
    *os << c.name;
}

class CrashReports : public ::testing::TestWithParam<ReportCase>
{
};

TEST_P(CrashReports, LeaveExactlyTheirFiles)
{
    const ReportCase& c = GetParam();
    const CrashFiles f = runCase(c.name);
    EXPECT_TRUE(diedOfFault(f.status, c.signal)) << c.name << ": status " << f.status;
    EXPECT_EQ(f.dumps.size(), c.dumps) << c.name;
    EXPECT_TRUE(f.others.empty()) << c.name;
    if (c.firstLine == nullptr)
    {
        EXPECT_TRUE(f.logs.empty()) << c.name;
        return;
    }
    ASSERT_EQ(f.logs.size(), 1u) << c.name;
    EXPECT_TRUE(firstLine(f.log).starts_with(c.firstLine)) << c.name << ": " << firstLine(f.log);
    if (c.present != nullptr)
    {
        EXPECT_NE(f.log.find(c.present), std::string::npos) << c.name << ": " << c.present;
    }
    if (c.absent != nullptr)
    {
        EXPECT_EQ(f.log.find(c.absent), std::string::npos) << c.name << ": " << c.absent;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Tavik, CrashReports,
    ::testing::Values(ReportCase{"read-zero", SIGSEGV, "Access Violation (0xc0000005) ", 1,
                                 "Read from location 00000000 caused an access violation.\n"},
                      ReportCase{"divide", SIGFPE, "Integer Divide by Zero (0xc0000094) tavik_CrashHandlerTest at ", 1,
                                 "divideByZero(int, int)+", "caused an access violation"},
                      ReportCase{"uncaught", SIGABRT, "C++ Exception (0xe06d7363) ", 1, "throwUncaught()+"},
                      ReportCase{"no-dump", SIGSEGV, "Access Violation", 0},
                      ReportCase{"no-report", SIGSEGV, nullptr, 1},
                      // With every section off only the report's end remains: nothing at all here.
                      ReportCase{"sections-off", SIGSEGV, "", 1, nullptr, "Call stack"},
                      // The callback adds lines and rewrites them; its answer ends the process at once.
                      ReportCase{"callback", SIGSEGV, "Access Violation", 1, "\nPlayer: ******\nMap: 12\n",
                                 "secret-name"},
                      // A second thread faulting meanwhile waits; it writes nothing of its own.
                      ReportCase{"second-thread", SIGSEGV, "Access Violation", 1, "Player: ******\n"},
                      // A fault after both files: the second entry ends the process and writes nothing more.
                      ReportCase{"fault-after-files", SIGSEGV, "Integer Divide by Zero", 1, "\n\nCall stack:\n"},
                      // A fault while the report is built: the dump is there, the report never is.
                      ReportCase{"fault-in-report", SIGSEGV, nullptr, 1}),
    [](const ::testing::TestParamInfo<ReportCase>& info)
    {
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    });

// --- In the test process -----------------------------------------------------------------------------------

// Records the lines as the report stores them.
struct LineRecorder : ICrashDumpCallback
{
    std::vector<std::string> lines;
    void onCrash(ICrashDump*) override {}
    void addToReport(ICrashDump*, plat::EXCEPTION_POINTERS*) override {}
    plat::LONG getFilterResult(ICrashDump*, plat::EXCEPTION_POINTERS*) override { return 0; }
    void filterLine(ICrashDump*, char* line, int capacity) override
    {
        EXPECT_EQ(capacity, 20480);
        lines.emplace_back(line);
    }
};

class CrashDumpObject : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(dump.setCallback(&recorder)); }
    void TearDown() override { dump.removeCallback(&recorder); }

    CCrashDump dump;
    LineRecorder recorder;
};

TEST_F(CrashDumpObject, LinesEndInOneLineFeedAndLongLinesComeInPieces)
{
    dump.appendReport("%s (0x%08x)\r\n", "Breakpoint", 0x80000003u);
    dump.appendLine("100%d, taken as it is");
    ASSERT_EQ(recorder.lines.size(), 2u);
    EXPECT_EQ(recorder.lines[0], "Breakpoint (0x80000003)\n");
    EXPECT_EQ(recorder.lines[1], "100%d, taken as it is\n");

    recorder.lines.clear();
    const std::string longText(5000, 'x');
    dump.appendReport("%s", longText.c_str());
    ASSERT_EQ(recorder.lines.size(), 1u) << "4,096 characters are stored at once";
    EXPECT_EQ(recorder.lines[0], std::string(4096, 'x'));
    dump.appendReport("\r\n");
    ASSERT_EQ(recorder.lines.size(), 2u);
    EXPECT_EQ(recorder.lines[1], std::string(904, 'x') + "\n") << "no line feed between the pieces";

    recorder.lines.clear();
    const std::string huge(30000, 'y');
    dump.appendReport("%s\n", huge.c_str());
    dump.appendReport("\n");
    size_t total = 0;
    for (const std::string& line : recorder.lines)
        total += line.size();
    EXPECT_EQ(total, 20479u + 1u) << "a formatted piece is cut at 20,479 characters, its line feed with it";
}

TEST_F(CrashDumpObject, AFormattedPieceKeepsAtMost20479Characters)
{
    for (size_t length : {20478u, 20479u, 20480u, 20481u})
    {
        recorder.lines.clear();
        const std::string piece(length, 'z');
        dump.appendReport("%s", piece.c_str());
        dump.appendReport("\n");
        size_t kept = 0;
        for (const std::string& line : recorder.lines)
            kept += line.size();
        EXPECT_EQ(kept, std::min<size_t>(length, 20479) + 1) << length;
    }
}

TEST_F(CrashDumpObject, OneCallbackAtATime)
{
    LineRecorder other;
    EXPECT_FALSE(dump.setCallback(&other)) << "one is registered";
    EXPECT_FALSE(dump.setCallback(nullptr));
    EXPECT_FALSE(dump.removeCallback(&other));
    EXPECT_FALSE(dump.removeCallback(nullptr));
    EXPECT_TRUE(dump.removeCallback(&recorder));
    EXPECT_TRUE(dump.setCallback(&other));
    EXPECT_TRUE(dump.removeCallback(&other));
    EXPECT_TRUE(dump.setCallback(&recorder));
}

TEST_F(CrashDumpObject, ExceptionNamesAndFaultModule)
{
    plat::EXCEPTION_RECORD record;
    plat::CONTEXT context;
    plat::EXCEPTION_POINTERS pointers{&record, &context};
    const struct
    {
        plat::DWORD code;
        const char* name;
    } names[] = {{0xC0000005, "Access Violation"},     {0xC0000094, "Integer Divide by Zero"},
                 {0xC00000FD, "Stack Overflow"},       {0x80000003, "Breakpoint"},
                 {0xE06D7363, "C++ Exception"},        {0x40010005, "Control-C"},
                 {0xC000008E, "float Divide by Zero"}, {0x40000015, "Unknown Exception"},
                 {0x12345678, "Unknown Exception"}};
    for (const auto& n : names)
    {
        record.ExceptionCode = n.code;
        EXPECT_STREQ(dump.getExceptionName(&pointers), n.name) << std::hex << n.code;
        EXPECT_EQ(dump.getExceptionCode(&pointers), n.code);
    }
    EXPECT_STREQ(dump.getExceptionName(nullptr), "Unknown Exception");
    EXPECT_EQ(dump.getExceptionCode(nullptr), 0u);

    record.ExceptionAddress = reinterpret_cast<void*>(&divideByZero);
    EXPECT_STREQ(dump.getFaultModule(&pointers), "tavik_CrashHandlerTest");
    plat::ModuleEntry module;
    ASSERT_TRUE(plat::findModule(record.ExceptionAddress, &module));
    EXPECT_EQ(dump.getFaultOffset(&pointers), reinterpret_cast<uintptr_t>(&divideByZero) - module.base);

    record.ExceptionAddress = reinterpret_cast<void*>(uintptr_t{0x40});
    EXPECT_STREQ(dump.getFaultModule(&pointers), "Unknown");
    EXPECT_EQ(dump.getFaultOffset(&pointers), 0x40u) << "outside any module: the address itself";
    EXPECT_STREQ(dump.getFaultModule(nullptr), "Unknown");
    EXPECT_EQ(dump.getFaultOffset(nullptr), 0u);
    EXPECT_STREQ(dump.getDetails(), "Unavailable!");

    // The C library's version comes from its file name, libc.so.6.
    record.ExceptionAddress = reinterpret_cast<void*>(&::getpid);
    uint16_t version[4] = {9, 9, 9, 9};
    dump.getFaultModuleVersion(&pointers, version);
    EXPECT_EQ(version[0], 6);
    EXPECT_EQ(version[1], 0);
    record.ExceptionAddress = nullptr;
    dump.getFaultModuleVersion(&pointers, version);
    EXPECT_EQ(version[0], 0);
}

TEST_F(CrashDumpObject, SetupCreatesOneFolderLevel)
{
    TempDir dir("tavik-crash");
    const std::string fresh = dir.path() + "/dumps";
    dump.setup(fresh.c_str(), "Client", true);
    EXPECT_TRUE(fs::is_directory(fresh));
    const std::string deep = dir.path() + "/missing/dumps";
    dump.setup(deep.c_str(), "Client", true);
    EXPECT_FALSE(fs::exists(deep)) << "a missing parent is not made";
}

TEST_F(CrashDumpObject, WriteDumpNowNamesTheFileByTheTime)
{
    TempDir dir("tavik-crash");
    const std::string prefix = dir.path() + "/now-";
    EXPECT_EQ(dump.writeDumpNow(prefix.c_str(), nullptr), 1);
    EXPECT_TRUE(fs::is_empty(dir.path())) << "nothing for no exception";

    plat::EXCEPTION_RECORD record;
    record.ExceptionCode = plat::EXCEPTION_BREAKPOINT;
    plat::CONTEXT context;
    plat::rtlCaptureContext(&context);
    record.ExceptionAddress = reinterpret_cast<void*>(context.Rip);
    plat::EXCEPTION_POINTERS pointers{&record, &context};
    EXPECT_EQ(dump.writeDumpNow(prefix.c_str(), &pointers), 1);
    std::vector<fs::path> files(fs::directory_iterator(dir.path()), fs::directory_iterator());
    ASSERT_EQ(files.size(), 1u);
    EXPECT_TRUE(matchesShape(files[0].filename().string(), "now-####-####-######.dmp")) << files[0];
    const Dump parsed(readFile(files[0]));
    ASSERT_TRUE(parsed.valid);
    EXPECT_EQ(parsed.threadId, static_cast<uint32_t>(::gettid()));
    ASSERT_TRUE(parsed.find(DUMP_STREAM_EXCEPTION));
    EXPECT_EQ(Dump::number(*parsed.find(DUMP_STREAM_EXCEPTION), 0, 4), plat::EXCEPTION_BREAKPOINT);
    EXPECT_EQ(std::string(dump.getDumpFileName()), "") << "writeDumpNow is not the filter's dump";
}

TEST(CrashReportText, MegabytesRoundUp)
{
    EXPECT_EQ(detail::megabytesRoundedUp(2147483648ull), 2048);
    EXPECT_EQ(detail::megabytesRoundedUp(1), 1);
    EXPECT_EQ(detail::megabytesRoundedUp(0), 0);
    EXPECT_EQ(detail::megabytesRoundedUp(1048577), 2);
    EXPECT_EQ(detail::megabytesRoundedUp(0x7FFFFFFFF000ull), 134217728);
}

TEST(CrashReportText, NativeTextBecomesGbk)
{
    char out[64];
    EXPECT_STREQ(detail::nativeToGbk("/opt/game/Client", out, sizeof out), "/opt/game/Client");
    // "游戏" in UTF-8, and in GBK.
    EXPECT_STREQ(detail::nativeToGbk("/\xE6\xB8\xB8\xE6\x88\x8F", out, sizeof out), "/\xD3\xCE\xCF\xB7");
    char tiny[4];
    detail::nativeToGbk("/abcdef", tiny, sizeof tiny);
    EXPECT_LT(std::strlen(tiny), sizeof tiny);
}

TEST(CrashReportText, FileVersionFromTheSharedLibraryName)
{
    const struct
    {
        const char* path;
        uint16_t version[4];
    } cases[] = {{"/usr/lib/x86_64-linux-gnu/libstdc++.so.6.0.30", {6, 0, 30, 0}},
                 {"/lib/libc.so.6", {6, 0, 0, 0}},
                 {"/opt/game/Client", {0, 0, 0, 0}},
                 {"/lib/libx.so.1.2.3.4.5", {1, 2, 3, 4}},
                 {"/lib/libbig.so.99999", {65535, 0, 0, 0}}};
    for (const auto& c : cases)
    {
        CFileVersion file;
        file.read(c.path);
        uint16_t version[4];
        file.getFileVersion(version);
        EXPECT_EQ(std::vector<uint16_t>(version, version + 4), std::vector<uint16_t>(c.version, c.version + 4))
            << c.path;
        file.getProductVersion(version);
        EXPECT_EQ(version[0], c.version[0]);
        char text[CFileVersion::kTextSize];
        file.getCompanyName(text);
        EXPECT_STREQ(text, "");
        EXPECT_STREQ(file.getFileName(), c.path);
    }
}

TEST(CrashReportText, OsVersionNameAndNumbers)
{
    char name[128];
    char version[48];
    ASSERT_TRUE(getOsVersionName(name, sizeof name, version, sizeof version));
    EXPECT_STRNE(name, "");
    const std::string text = version;
    EXPECT_EQ(std::count(text.begin(), text.end(), '.'), 2) << text;
    EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(text.front())) &&
                std::isdigit(static_cast<unsigned char>(text.back())))
        << text;
}

} // namespace

// The child side runs before GoogleTest sees the command line.
int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], "--crash-child") == 0)
        return runChild(argv[2], argv[3]);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
