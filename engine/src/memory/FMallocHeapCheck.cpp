#include "vela/FMallocHeapCheck.h"

#include "vela/Exception.h"

#include "plat/file.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

namespace Vela
{
namespace
{

const char* const kSourceFile = "src\\velabase\\FMallocHeapCheck";

// Record, padding, back pointer and pre-tag ahead of the user bytes, which stay 16-byte aligned.
constexpr size_t kHeader = (sizeof(FMemDebug) + sizeof(FMemDebug*) + sizeof(uint32_t) + 15) & ~size_t(15);
constexpr size_t kBackPointer = kHeader - sizeof(uint32_t) - sizeof(FMemDebug*);
constexpr size_t kPreTag = kHeader - sizeof(uint32_t);

[[noreturn]] void fail(const String& description, const char* source, int line)
{
    throw ExceptionFactory::create<Exception::ERR_INTERNAL_ERROR>(description, source, kSourceFile, line);
}

[[noreturn]] void structuralError(int line)
{
    fail("检查到错误", "MallocWindowsCheck", line);
}

uint32_t readTag(const unsigned char* p)
{
    uint32_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

void writeTag(unsigned char* p, uint32_t v)
{
    std::memcpy(p, &v, sizeof v);
}

// A narrow text as UTF-16LE units (the dump's texts are ASCII).
void writeWide(std::FILE* file, const char* text)
{
    for (; *text; ++text)
    {
        const uint8_t unit[2] = {uint8_t(*text), 0};
        std::fwrite(unit, 1, 2, file);
    }
}

} // namespace

const char* allocTypeName(uint32_t type)
{
    switch (type)
    {
    case ALLOC_TYPE_NEW_ARRAY_T:
        return "NEW_ARRAY_T";
    case ALLOC_TYPE_MALLOC:
        return "MALLOC";
    case ALLOC_TYPE_CLASS_NEW:
        return "类中重载operator new";
    case ALLOC_TYPE_STRING:
        return "Char字符串(Vela::String)";
    case ALLOC_TYPE_WSTRING:
        return "WChar字符串(Weft::String)";
    case ALLOC_TYPE_STL:
        return "STLAllocator中分配";
    case ALLOC_TYPE_CLASS_NEW_ARRAY:
        return "类中重载operator new[]";
    case ALLOC_TYPE_NEW_T:
        return "NEW_T";
    default:
        return "未知类型";
    }
}

unsigned char* FMemDebug::userData() const
{
    return reinterpret_cast<unsigned char*>(const_cast<FMemDebug*>(this)) + kHeader;
}

String FMemDebug::describe(uint32_t currentType) const
{
    return "File " + String(File ? File : "") + "\r\n" + "Line " + std::to_string(Line) + "\r\n" + "Size " +
           std::to_string(Size) + "\r\n" + "RefCount " + std::to_string(RefCount) + "\r\n" + "分配时：" +
           allocTypeName(AllocType) + "，当前：" + allocTypeName(currentType);
}

void FMemDebug::checkData(uint32_t checkType)
{
    auto violation = [&](const char* condition, int line)
    { fail("检查到内存错误 , " + String(condition) + " , " + describe(checkType), "FMemDebug::checkData", line); };
    if (RefCount != 1)
        violation("(!(RefCount==1))", 99);
    if (readTag(reinterpret_cast<unsigned char*>(PreTag)) != MEM_PreTag)
        violation("(*PreTag!=MEM_PreTag)", 103);
    if (readTag(userData() + Size) != MEM_PostTag)
        violation("(*(size_t*)((uchar*)this + sizeof(FMemDebug) + sizeof(FMemDebug*) + sizeof(size_t) + "
                  "Size)!=MEM_PostTag)",
                  107);
    if (!PrevLink)
        violation("(!PrevLink)", 111);
    if (*PrevLink != this)
        violation("(*PrevLink!=Ptr)", 115);
    if (AllocType != checkType)
        violation("(AllocType!=checkType)", 119);
}

size_t FMallocHeapCheck::overhead()
{
    return kHeader + sizeof(uint32_t);
}

FMemDebug* FMallocHeapCheck::recordOf(void* ptr) const
{
    FMemDebug* record;
    std::memcpy(&record, static_cast<unsigned char*>(ptr) - kHeader + kBackPointer, sizeof record);
    return record;
}

void* FMallocHeapCheck::mallocTagged(uint32_t type, std::size_t size, const char* file, int32_t line)
{
    plat::CriticalSectionGuard guard(lock);
    if (size > 0x7FFFFFFF)
        structuralError(139);
    auto* block = static_cast<unsigned char*>(inner->mallocTagged(type, size + overhead(), file, line));
    if (!block)
        structuralError(143);
    auto* record = reinterpret_cast<FMemDebug*>(block);
    record->File = file;
    record->Line = line;
    record->AllocType = type;
    record->Size = size;
    record->RefCount = 1;
    record->PreTag = reinterpret_cast<uint32_t*>(block + kPreTag);
    std::memcpy(block + kBackPointer, &record, sizeof record);
    writeTag(block + kPreTag, MEM_PreTag);
    std::memset(block + kHeader, 0xFE, size);
    writeTag(block + kHeader + size, MEM_PostTag);

    if (head)
    {
        if (head->PrevLink != &head)
            structuralError(159);
        head->PrevLink = &record->Next;
    }
    record->Next = head;
    record->PrevLink = &head;
    head = record;
    total += int32_t(size);
    return block + kHeader;
}

void* FMallocHeapCheck::malloc(std::size_t size)
{
    return mallocTagged(ALLOC_TYPE_MALLOC, size, kSourceFile, 170);
}

void FMallocHeapCheck::freeTagged(uint32_t type, void* ptr)
{
    if (!ptr)
        return;
    plat::CriticalSectionGuard guard(lock);
    FMemDebug* record = recordOf(ptr);
    record->checkData(type);
    total -= int32_t(record->Size);
    std::memset(ptr, 0xCD, record->Size);
    *record->PrevLink = record->Next;
    if (record->Next)
        record->Next->PrevLink = record->PrevLink;
    record->Size = 0;
    record->RefCount = 0;
    inner->freeTagged(type, record);
}

void FMallocHeapCheck::free(void* ptr)
{
    freeTagged(ALLOC_TYPE_MALLOC, ptr);
}

void* FMallocHeapCheck::reallocTagged(uint32_t type, void* ptr, std::size_t size, const char* file, int32_t line)
{
    plat::CriticalSectionGuard guard(lock);
    if (!ptr)
        return mallocTagged(type, size, file, line);
    if (size == 0)
    {
        freeTagged(type, ptr);
        return nullptr;
    }
    FMemDebug* record = recordOf(ptr);
    record->checkData(type);
    void* fresh = mallocTagged(type, size, file, line);
    std::memcpy(fresh, ptr, std::min(size, record->Size));
    freeTagged(type, ptr);
    return fresh;
}

void* FMallocHeapCheck::realloc(void* ptr, std::size_t size)
{
    plat::CriticalSectionGuard guard(lock);
    if (!ptr)
        return malloc(size);
    if (size == 0)
    {
        free(ptr);
        return nullptr;
    }
    FMemDebug* record = recordOf(ptr);
    const uint32_t type = record->AllocType;
    record->checkData(type);
    void* fresh = malloc(size);
    std::memcpy(fresh, ptr, std::min(size, record->Size));
    freeTagged(type, ptr);
    return fresh;
}

void FMallocHeapCheck::checkTagged(uint32_t type, void* ptr)
{
    if (!ptr)
        return;
    plat::CriticalSectionGuard guard(lock);
    FMemDebug* record = recordOf(ptr);
    record->checkData(type);
    inner->checkTagged(type, record);
}

void FMallocHeapCheck::check(void* ptr)
{
    checkTagged(ALLOC_TYPE_MALLOC, ptr);
}

void FMallocHeapCheck::heapCheck()
{
    plat::CriticalSectionGuard guard(lock);
    for (FMemDebug* record = head; record; record = record->Next)
        record->checkData(record->AllocType);
    // The C runtime of this system keeps no checkable heap walk: its heap counts as consistent.
    inner->heapCheck();
}

void FMallocHeapCheck::init()
{
    plat::CriticalSectionGuard guard(lock);
    inner->init();
}

void FMallocHeapCheck::exit()
{
    plat::CriticalSectionGuard guard(lock);
    inner->exit();
}

void FMallocHeapCheck::dumpAllocations()
{
    plat::CriticalSectionGuard guard(lock);

    if (std::FILE* file = plat::fopen("log\\MemoryDebugChar.csv", "w"))
    {
        std::fputs("Index,Size,Text\n", file);
        int index = 0;
        for (FMemDebug* r = head; r; r = r->Next)
        {
            if (r->AllocType != ALLOC_TYPE_STRING)
                continue;
            std::fprintf(file, "%d,%d,", index++, int(r->Size));
            std::fputc('"', file);
            const unsigned char* text = r->userData();
            const size_t length = std::find(text, text + r->Size, 0) - text;
            std::fwrite(text, 1, length, file);
            std::fputs("\"\n", file);
        }
        std::fclose(file);
    }

    if (std::FILE* file = plat::fopen("log\\MemoryDebugWChar.csv", "w+"))
    {
        const uint8_t bom[2] = {0xFF, 0xFE};
        std::fwrite(bom, 1, 2, file);
        writeWide(file, "ValidString,Index,Size,Text\n");
        int index = 0;
        for (FMemDebug* r = head; r; r = r->Next)
        {
            if (r->AllocType != ALLOC_TYPE_WSTRING)
                continue;
            const unsigned char* text = r->userData();
            std::u16string units;
            bool valid = true;
            for (size_t i = 0; i < r->Size / 2; ++i)
            {
                char16_t unit;
                std::memcpy(&unit, text + 2 * i, 2);
                if (unit == 0 || unit == 0xFFFF)
                    break;
                if (unit == 0xCDCD || unit == 0xFEFE)
                    valid = false;
                units += unit;
            }
            char numbers[48];
            std::snprintf(numbers, sizeof numbers, "%d,%d,%d,", valid ? 1 : 0, index++, int(r->Size));
            writeWide(file, numbers);
            writeWide(file, "\"");
            for (char16_t unit : units)
            {
                const uint8_t bytes[2] = {uint8_t(unit), uint8_t(unit >> 8)};
                std::fwrite(bytes, 1, 2, file);
            }
            writeWide(file, "\"\n");
        }
        std::fclose(file);
    }

    if (std::FILE* file = plat::fopen("log\\MemoryDebugState.csv", "w"))
    {
        std::fputs("file,line,allocs,size\n", file);
        std::map<const char*, std::map<int32_t, std::pair<int, int64_t>>> groups;
        int count = 0;
        int64_t size = 0;
        for (FMemDebug* r = head; r; r = r->Next)
        {
            auto& group = groups[r->File][r->Line];
            ++group.first;
            group.second += int64_t(r->Size);
            ++count;
            size += int64_t(r->Size);
        }
        for (const auto& file_ : groups)
            for (const auto& line : file_.second)
                std::fprintf(file, "\"%s\",%d,%d,%d\n", file_.first ? file_.first : "", line.first, line.second.first,
                             int(line.second.second));
        std::fprintf(file, "All DebugInfo Waste,%d\n", int(overhead() * count));
        std::fprintf(file, "All Alloc Count,%d\n", count);
        std::fprintf(file, "All Alloc Size,%d\n", int(size));
        std::fclose(file);
    }

    inner->dumpAllocations();
}

} // namespace Vela
