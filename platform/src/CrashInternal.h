// What the crash sources share inside the platform layer.
#pragma once

#include "plat/crash.h"

#include <atomic>
#include <cstddef>

namespace plat::detail
{

// Set once the signal handlers are in place; threads take their alternate stack only from then on.
extern std::atomic<bool> g_crashHandlersInstalled;

// Prepares what the filter needs so that it need not allocate or take locks later: the symbol state with the
// debug information read, the unwinder, the demangler, the code-page tables, the time zone and the user name.
void prepareSymbols();
void prepareProcessFacts();

// Runs fn; a CPU fault on this thread while it runs ends fn there instead of reaching the filter, and the
// answer is false. For work inside the filter that may touch bad memory, such as walking a broken stack.
bool guardedCall(void (*fn)(void*), void* arg);

// Reads a text file line by line with plain system calls; lines longer than the caller's buffer are cut.
class LineReader
{
public:
    explicit LineReader(const char* path);
    ~LineReader();
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    // The next line without its line feed, terminated; false at the end.
    bool next(char* line, size_t size);

private:
    int fd_ = -1;
    char buffer_[4096];
    size_t pos_ = 0;
    size_t len_ = 0;
};

// Reads a whole small file into buffer (terminated); returns its length or -1.
long readSmallFile(const char* path, char* buffer, size_t size);

} // namespace plat::detail
