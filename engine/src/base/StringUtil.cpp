#include "vela/StringUtil.h"
#include "base/EngineInternal.h"

#include "vela/LogManager.h"

#include "plat/file.h"
#include "plat/text.h"

#include <cstdarg>
#include <cstring>
#include <vector>

namespace Vela
{
namespace
{

constexpr size_t npos = String::npos;

// Length of the character starting at i: 2 for a GBK lead byte with its trail, else 1.
size_t charLength(const String& s, size_t i)
{
    return plat::isGbkLeadByte(static_cast<unsigned char>(s[i])) && i + 1 < s.size() ? 2 : 1;
}

size_t findFirstOf(const String& s, const String& set, size_t from)
{
    for (size_t i = from; i < s.size(); i += charLength(s, i))
        if (charLength(s, i) == 1 && set.find(s[i]) != npos)
            return i;
    return npos;
}

size_t findFirstNotOf(const String& s, const String& set, size_t from)
{
    for (size_t i = from; i < s.size(); i += charLength(s, i))
        if (charLength(s, i) == 2 || set.find(s[i]) == npos)
            return i;
    return npos;
}

// The first occurrence of what at a character boundary at or after from.
size_t findText(const String& s, const String& what, size_t from)
{
    for (size_t i = from; i + what.size() <= s.size(); i += charLength(s, i))
        if (s.compare(i, what.size(), what) == 0)
            return i;
    return npos;
}

void replaceChar(String& s, char from, char to)
{
    for (size_t i = 0; i < s.size(); i += charLength(s, i))
        if (s[i] == from)
            s[i] = to;
}

// Pieces between separators, empty pieces dropped.
StringVector splitPath(const String& s, char sep)
{
    StringVector out;
    size_t begin = 0;
    for (size_t i = 0; i <= s.size();)
    {
        if (i == s.size() || s[i] == sep)
        {
            if (i > begin)
                out.push_back(s.substr(begin, i - begin));
            begin = i + 1;
            ++i;
        }
        else
            i += charLength(s, i);
    }
    return out;
}

String currentDirectory()
{
    char buffer[plat::MAX_PATH + 1];
    plat::DWORD n = plat::getCurrentDirectory(sizeof buffer, buffer);
    if (n == 0 || n >= sizeof buffer)
        return String();
    return String(buffer, n);
}

} // namespace

void StringUtil::toLowerCase(String& str)
{
    for (size_t i = 0; i < str.size(); i += charLength(str, i))
        if (str[i] >= 'A' && str[i] <= 'Z')
            str[i] = char(str[i] - 'A' + 'a');
}

void StringUtil::toUpperCase(String& str)
{
    for (size_t i = 0; i < str.size(); i += charLength(str, i))
        if (str[i] >= 'a' && str[i] <= 'z')
            str[i] = char(str[i] - 'a' + 'A');
}

bool StringUtil::startsWith(const String& str, const String& pattern, bool lowerCase)
{
    if (pattern.empty() || pattern.size() > str.size())
        return false;
    String start = str.substr(0, pattern.size());
    if (lowerCase)
        toLowerCase(start);
    return start == pattern;
}

bool StringUtil::endsWith(const String& str, const String& pattern, bool lowerCase)
{
    if (pattern.empty() || pattern.size() > str.size())
        return false;
    String end = str.substr(str.size() - pattern.size());
    if (lowerCase)
        toLowerCase(end);
    return end == pattern;
}

bool StringUtil::match(const String& str, const String& pattern)
{
    String s = str, p = pattern;
    toLowerCase(s);
    toLowerCase(p);
    size_t si = 0, pi = 0, star = npos;
    while (si < s.size() && pi < p.size())
    {
        if (p[pi] == '*')
        {
            star = pi++;
            if (pi == p.size())
                si = s.size();
            else
                while (si < s.size() && s[si] != p[pi])
                    ++si;
        }
        else if (s[si] == p[pi])
        {
            ++si;
            ++pi;
        }
        else if (star != npos)
        {
            pi = star;
            star = npos;
        }
        else
            return false;
    }
    return si == s.size() && pi == p.size();
}

void StringUtil::trim(String& str, bool left, bool right)
{
    static const char kWhite[] = " \t\r";
    if (right)
        str.erase(str.find_last_not_of(kWhite) + 1);
    if (left)
        str.erase(0, str.find_first_not_of(kWhite));
}

StringVector StringUtil::split(const String& str, const String& delims, unsigned int maxSplits)
{
    StringVector ret;
    size_t start = 0, pos;
    unsigned int splits = 0;
    do
    {
        pos = findFirstOf(str, delims, start);
        if (pos == start)
        {
            // a delimiter at the start of a piece adds nothing
        }
        else if (pos == npos || (maxSplits && splits == maxSplits))
        {
            ret.push_back(str.substr(start));
            break;
        }
        else
            ret.push_back(str.substr(start, pos - start));
        start = pos == npos ? npos : findFirstNotOf(str, delims, pos + 1);
        ++splits;
    } while (pos != npos && start != npos);
    return ret;
}

StringVector StringUtil::tokenise(const String& str, const String& singleDelims, const String& doubleDelims,
                                  unsigned int maxSplits)
{
    StringVector ret;
    const String delims = singleDelims + doubleDelims;
    size_t start = 0;
    unsigned int splits = 0;
    char quote = 0;
    do
    {
        size_t pos = quote ? findText(str, String(1, quote), start) : findFirstOf(str, delims, start);
        if (!quote && pos == start)
        {
            if (doubleDelims.find(str[pos]) != npos)
                quote = str[pos];
            start = pos + 1;
        }
        else if (pos == npos || (maxSplits && splits == maxSplits))
        {
            ret.push_back(str.substr(start));
            break;
        }
        else
        {
            ret.push_back(str.substr(start, pos - start));
            quote = 0;
            start = pos + 1;
        }
        if (!quote)
            start = findFirstNotOf(str, singleDelims, start);
        ++splits;
    } while (start != npos && start < str.size());
    return ret;
}

String StringUtil::replaceAll(const String& source, const String& what, const String& with)
{
    String result = source;
    if (what.empty())
        return result;
    for (size_t pos = findText(result, what, 0); pos != npos; pos = findText(result, what, pos + with.size()))
        result.replace(pos, what.size(), with);
    return result;
}

String StringUtil::format(const char* fmt, ...)
{
    std::vector<char> buffer(256);
    for (;;)
    {
        va_list args;
        va_start(args, fmt);
        int n = plat::vsnprintf(buffer.data(), buffer.size(), fmt, args);
        va_end(args);
        if (n >= 0 && size_t(n) < buffer.size())
            return String(buffer.data(), size_t(n));
        if (buffer.size() >= (size_t(1) << 30))
            return String();
        buffer.resize(buffer.size() * 2);
    }
}

void StringUtil::splitFilename(const String& qualified, String& outBase, String& outPath)
{
    String path = qualified;
    replaceChar(path, '\\', '/');
    size_t i = path.find_last_of('/');
    if (i == npos)
    {
        outPath.clear();
        outBase = qualified;
    }
    else
    {
        outBase = path.substr(i + 1);
        outPath = path.substr(0, i + 1);
    }
}

void StringUtil::splitBaseFilename(const String& fullName, String& outBase, String& outExt)
{
    size_t i = fullName.find_last_of('.');
    if (i == npos)
    {
        outExt.clear();
        outBase = fullName;
    }
    else
    {
        outExt = fullName.substr(i + 1);
        outBase = fullName.substr(0, i);
    }
}

void StringUtil::splitFullFilename(const String& qualified, String& outBase, String& outExt, String& outPath)
{
    String fullName;
    splitFilename(qualified, fullName, outPath);
    splitBaseFilename(fullName, outBase, outExt);
}

String StringUtil::standardisePath(const String& init)
{
    String path = init;
    replaceChar(path, '\\', '/');
    if (!path.empty() && path.back() != '/')
        path += '/';
    return path;
}

// Windows answers "\\\\?\\C:\\dir\\file". Here a path has no drive and no extended-length prefix: the answer is
// the absolute path from the root, "\\dir\\file", which plat::nativePath maps to "/dir/file". A path in drive
// form ("C:...") is left as given.
String StringUtil::normalizePath(const String& path)
{
    if (path.empty())
        return path;
    String work = path;
    replaceChar(work, '/', '\\');
    if (work[0] == '\\')
        return work;
    if (work.size() > 1 && work[1] == ':')
        return work;
    String cwd = currentDirectory();
    replaceChar(cwd, '/', '\\');
    StringVector pieces;
    for (const String& piece : splitPath(cwd + "\\" + work, '\\'))
    {
        if (piece == ".")
            continue;
        if (piece == "..")
        {
            if (pieces.empty())
            {
                detail::logDefault("The path '" + path + "' contains too many \"..\"!", LML_WARNING);
                return path;
            }
            pieces.pop_back();
            continue;
        }
        pieces.push_back(piece);
    }
    String result;
    for (const String& piece : pieces)
        result += "\\" + piece;
    return result.empty() ? String("\\") : result;
}

String StringUtil::toRelativePath(const String& path, bool /*isDirectory*/)
{
    String target = path;
    replaceChar(target, '/', '\\');
    String answer;
    String cwd = currentDirectory();
    replaceChar(cwd, '/', '\\');
    // Like PathRelativePathTo: only two absolute paths have a relative form.
    if (!target.empty() && target[0] == '\\' && !cwd.empty() && cwd[0] == '\\')
    {
        StringVector from = splitPath(cwd, '\\');
        StringVector to = splitPath(target, '\\');
        size_t common = 0;
        while (common < from.size() && common < to.size() &&
               plat::stricmp(from[common].c_str(), to[common].c_str()) == 0)
            ++common;
        if (common == from.size())
            answer = ".";
        for (size_t i = common; i < from.size(); ++i)
            answer += i == common ? ".." : "\\..";
        for (size_t i = common; i < to.size(); ++i)
            answer += "\\" + to[i];
    }
    else
        answer = target;
    replaceChar(answer, '\\', '/');
    if (answer.compare(0, 2, "./") == 0)
        answer.erase(0, 2);
    return answer;
}

WString StringUtil::ansiToWide(const char* text, size_t length)
{
    if (!text)
        return WString();
    std::vector<char16_t> buffer(length + 1);
    int n = plat::multiByteToWideChar(plat::CP_ACP, 0, text, -1, buffer.data(), int(buffer.size()));
    return n > 0 ? WString(buffer.data(), size_t(n - 1)) : WString();
}

WString StringUtil::ansiToWide(const String& text)
{
    return ansiToWide(text.c_str(), text.size());
}

String StringUtil::wideToAnsi(const char16_t* text, size_t length)
{
    if (!text)
        return String();
    std::vector<char> buffer(2 * length + 1);
    int n = plat::wideCharToMultiByte(plat::CP_ACP, 0, text, -1, buffer.data(), int(buffer.size()), nullptr, nullptr);
    return n > 0 ? String(buffer.data(), size_t(n - 1)) : String();
}

String StringUtil::wideToAnsi(const char16_t* text)
{
    if (!text)
        return String();
    return wideToAnsi(text, std::char_traits<char16_t>::length(text));
}

String StringUtil::wideToAnsi(const WString& text)
{
    return wideToAnsi(text.c_str(), text.size());
}

bool StringUtil::wideCharToAnsi(char* out, char16_t unit)
{
    char buffer[2] = {0, 0};
    plat::BOOL usedDefault = plat::FALSE;
    int n = plat::wideCharToMultiByte(plat::CP_ACP, 0, &unit, 1, buffer, 2, nullptr, &usedDefault);
    out[0] = buffer[0];
    out[1] = n == 2 ? buffer[1] : 0;
    return n > 0 && !usedDefault;
}

char16_t StringUtil::ansiCharToWide(const char* bytes)
{
    int length = plat::isGbkLeadByte(static_cast<unsigned char>(bytes[0])) && bytes[1] ? 2 : 1;
    char16_t unit = 0;
    int n = plat::multiByteToWideChar(plat::CP_ACP, 0, bytes, length, &unit, 1);
    return n == 1 ? unit : 0;
}

size_t StringUtil::utf8CharLength(char16_t unit)
{
    return unit < 0x80 ? 1 : unit < 0x800 ? 2 : 3;
}

size_t StringUtil::utf8Length(const char16_t* units, size_t count)
{
    size_t total = 0;
    for (size_t i = 0; i < count; ++i)
        total += utf8CharLength(units[i]);
    return total;
}

size_t StringUtil::utf8Length(const char16_t* units)
{
    size_t total = 0;
    for (; *units; ++units)
        total += utf8CharLength(*units);
    return total;
}

size_t StringUtil::utf8Encode(char* dest, size_t capacity, const char16_t* units, size_t count)
{
    if (count == 0)
        count = std::char_traits<char16_t>::length(units);
    size_t written = 0;
    for (size_t i = 0; i < count; ++i)
    {
        char16_t u = units[i];
        size_t need = utf8CharLength(u);
        if (written + need > capacity)
            break;
        unsigned char* d = reinterpret_cast<unsigned char*>(dest + written);
        if (need == 1)
            d[0] = static_cast<unsigned char>(u);
        else if (need == 2)
        {
            d[0] = static_cast<unsigned char>(0xC0 | (u >> 6));
            d[1] = static_cast<unsigned char>(0x80 | (u & 0x3F));
        }
        else
        {
            d[0] = static_cast<unsigned char>(0xE0 | (u >> 12));
            d[1] = static_cast<unsigned char>(0x80 | ((u >> 6) & 0x3F));
            d[2] = static_cast<unsigned char>(0x80 | (u & 0x3F));
        }
        written += need;
    }
    return written;
}

int StringUtil::utf8DecodeChar(size_t count, const char* src, char16_t& out)
{
    if (!src)
        return 0;
    if (count == 0)
        count = std::strlen(src);
    if (count == 0)
        return 0;
    const unsigned char* s = reinterpret_cast<const unsigned char*>(src);
    unsigned char lead = s[0];
    size_t need = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead >= 0xF0 ? 4 : 3;
    // A sequence cut short by the end of the input is not read past it.
    if (need > count)
        return 0;
    uint32_t cp;
    if (need == 1)
        cp = lead;
    else if (need == 2)
        cp = (uint32_t(lead & 0x1F) << 6) | (s[1] & 0x3F);
    else if (need == 3)
        cp = (uint32_t(lead & 0x0F) << 12) | (uint32_t(s[1] & 0x3F) << 6) | (s[2] & 0x3F);
    else
        cp = (uint32_t(lead & 0x07) << 18) | (uint32_t(s[1] & 0x3F) << 12) | (uint32_t(s[2] & 0x3F) << 6) |
             (s[3] & 0x3F);
    out = static_cast<char16_t>(cp & 0xFFFF);
    return 1;
}

} // namespace Vela
