#include "PathCache.h"
#include "plat/detail/HandleTable.h"
#include "plat/error.h"
#include "plat/file.h"
#include "plat/text.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace plat
{
namespace
{

struct FindState
{
    std::string dir; // native folder, ending in '/' unless empty (the working folder)
    std::vector<std::string> names;
    size_t next = 0;
};

detail::HandleTable<FindState>& findTable()
{
    static detail::HandleTable<FindState> table;
    return table;
}

char foldAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c + ('a' - 'A')) : c;
}

// Length of the UTF-8 character starting at s[i] (1 for a stray byte), so '?' takes one whole character.
size_t charLength(std::string_view s, size_t i)
{
    unsigned char c = static_cast<unsigned char>(s[i]);
    size_t n = c < 0xC0 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    return std::min(n, s.size() - i);
}

// '*' any run, '?' one character, letters folded; iterative with one backtrack point.
bool wildcardMatch(std::string_view pattern, std::string_view name)
{
    size_t p = 0, n = 0, starP = std::string_view::npos, starN = 0;
    while (n < name.size())
    {
        if (p < pattern.size() && pattern[p] == '*')
        {
            starP = ++p;
            starN = n;
        }
        else if (p < pattern.size() && pattern[p] == '?')
        {
            ++p;
            n += charLength(name, n);
        }
        else if (p < pattern.size() && foldAscii(pattern[p]) == foldAscii(name[n]))
        {
            ++p;
            ++n;
        }
        else if (starP != std::string_view::npos)
        {
            p = starP;
            starN += charLength(name, starN);
            n = starN;
        }
        else
            return false;
    }
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

// As on Windows, a pattern ending in ".*" also takes names without an extension ("*.*" takes everything).
bool nameMatches(std::string_view pattern, std::string_view name)
{
    if (wildcardMatch(pattern, name))
        return true;
    return pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*" &&
           name.find('.') == std::string_view::npos && wildcardMatch(pattern.substr(0, pattern.size() - 2), name);
}

bool lessFolded(const std::string& a, const std::string& b)
{
    auto rank = [](const std::string& s) { return s == "." ? 0 : s == ".." ? 1 : 2; };
    if (rank(a) != rank(b))
        return rank(a) < rank(b);
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i)
        if (foldAscii(a[i]) != foldAscii(b[i]))
            return static_cast<unsigned char>(foldAscii(a[i])) < static_cast<unsigned char>(foldAscii(b[i]));
    return a.size() != b.size() ? a.size() < b.size() : a < b;
}

FILETIME toFileTime(const timespec& t)
{
    // 100 ns ticks since 1601-01-01.
    uint64_t ticks = (uint64_t(int64_t(t.tv_sec) + 11644473600LL)) * 10000000ULL + uint64_t(t.tv_nsec) / 100;
    return FILETIME{DWORD(ticks), DWORD(ticks >> 32)};
}

// Fills data with the next entry that still exists; false when none is left.
bool fillNext(FindState& state, WIN32_FIND_DATA* data)
{
    while (state.next < state.names.size())
    {
        const std::string& name = state.names[state.next++];
        struct stat st;
        if (::stat((state.dir + name).c_str(), &st) != 0 && ::lstat((state.dir + name).c_str(), &st) != 0)
            continue;
        std::string gbk = utf8ToGbk(name);
        if (gbk.size() >= sizeof data->cFileName)
            continue;
        *data = WIN32_FIND_DATA{};
        DWORD attributes = 0;
        if (S_ISDIR(st.st_mode))
            attributes |= FILE_ATTRIBUTE_DIRECTORY;
        else if (!(st.st_mode & S_IWUSR))
            attributes |= FILE_ATTRIBUTE_READONLY;
        if (name.size() > 1 && name[0] == '.' && name != "..")
            attributes |= FILE_ATTRIBUTE_HIDDEN;
        data->dwFileAttributes = attributes ? attributes : FILE_ATTRIBUTE_NORMAL;
        // Linux keeps no creation time in struct stat; the last write time stands in for it.
        data->ftCreationTime = toFileTime(st.st_mtim);
        data->ftLastAccessTime = toFileTime(st.st_atim);
        data->ftLastWriteTime = toFileTime(st.st_mtim);
        if (!S_ISDIR(st.st_mode))
        {
            data->nFileSizeHigh = DWORD(uint64_t(st.st_size) >> 32);
            data->nFileSizeLow = DWORD(uint64_t(st.st_size));
        }
        std::memcpy(data->cFileName, gbk.c_str(), gbk.size() + 1);
        return true;
    }
    return false;
}

} // namespace

HANDLE findFirstFile(const char* pattern, WIN32_FIND_DATA* data)
{
    if (!pattern || !data)
    {
        setLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    std::string utf8 = gbkToUtf8(pattern);
    std::replace(utf8.begin(), utf8.end(), '\\', '/');
    size_t slash = utf8.rfind('/');
    std::string namePattern = slash == std::string::npos ? utf8 : utf8.substr(slash + 1);
    auto state = std::make_shared<FindState>();
    if (slash != std::string::npos)
    {
        state->dir = detail::resolveUtf8Path(utf8.substr(0, slash + 1));
    }
    if (namePattern.empty())
    {
        setLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    DIR* d = ::opendir(state->dir.empty() ? "." : state->dir.c_str());
    if (!d)
    {
        setLastError(errno == ENOENT || errno == ENOTDIR ? ERROR_PATH_NOT_FOUND : errorFromErrno(errno));
        return INVALID_HANDLE_VALUE;
    }
    while (const dirent* e = ::readdir(d))
        if (nameMatches(namePattern, e->d_name))
            state->names.emplace_back(e->d_name);
    ::closedir(d);
    // A stable order, as NTFS gives one: "." and ".." first, then by name without regard to case.
    std::sort(state->names.begin(), state->names.end(), lessFolded);
    if (!fillNext(*state, data))
    {
        setLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    uintptr_t value = findTable().add(std::move(state));
    if (!value)
    {
        setLastError(ERROR_NOT_ENOUGH_MEMORY);
        return INVALID_HANDLE_VALUE;
    }
    return reinterpret_cast<HANDLE>(value);
}

BOOL findNextFile(HANDLE find, WIN32_FIND_DATA* data)
{
    std::shared_ptr<FindState> state = findTable().get(reinterpret_cast<uintptr_t>(find));
    if (!state || !data)
    {
        setLastError(state ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (!fillNext(*state, data))
    {
        setLastError(ERROR_NO_MORE_FILES);
        return FALSE;
    }
    return TRUE;
}

BOOL findClose(HANDLE find)
{
    if (!findTable().remove(reinterpret_cast<uintptr_t>(find)))
    {
        setLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return TRUE;
}

} // namespace plat
