// Private-profile (ini) functions. The file is read whole on every call, which is what settings files of a few
// kilobytes need; writes splice the one changed line into the original bytes and replace the file atomically.
#include "PathCache.h"
#include "plat/error.h"
#include "plat/file.h"
#include "plat/text.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace plat
{
namespace
{

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string_view trim(std::string_view s)
{
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// Position of an ASCII character in GBK text, never matching the trail byte of a double-byte character.
size_t findGbk(std::string_view s, char c)
{
    for (size_t i = 0; i < s.size(); ++i)
    {
        if (s[i] == c)
            return i;
        if (isGbkLeadByte(static_cast<unsigned char>(s[i])))
            ++i;
    }
    return std::string_view::npos;
}

bool sameName(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && strnicmp(a.data(), b.data(), a.size()) == 0;
}

enum class Kind
{
    Blank,
    Comment,
    Section,
    Key,
    Other,
};

struct Line
{
    size_t begin = 0; // first byte
    size_t end = 0;   // end of the text, before "\r\n" or "\n"
    size_t next = 0;  // first byte of the next line
    Kind kind = Kind::Blank;
    std::string_view name;  // section or key name, trimmed
    std::string_view value; // key value, trimmed
};

class Document
{
public:
    explicit Document(std::string text) : text_(std::move(text))
    {
        size_t i = 0;
        while (i < text_.size())
        {
            Line line;
            line.begin = i;
            size_t nl = text_.find('\n', i);
            line.next = nl == std::string::npos ? text_.size() : nl + 1;
            line.end = nl == std::string::npos ? text_.size() : nl;
            if (line.end > line.begin && text_[line.end - 1] == '\r')
                --line.end;
            parse(line);
            lines_.push_back(line);
            i = line.next;
        }
    }

    const std::string& text() const { return text_; }
    const std::vector<Line>& lines() const { return lines_; }

    // The first section of that name: index of its header line and the index after its last line.
    bool findSection(std::string_view name, size_t& header, size_t& end) const
    {
        for (size_t i = 0; i < lines_.size(); ++i)
        {
            if (lines_[i].kind != Kind::Section || !sameName(lines_[i].name, name))
                continue;
            header = i;
            end = i + 1;
            while (end < lines_.size() && lines_[end].kind != Kind::Section)
                ++end;
            return true;
        }
        return false;
    }

    // The first line of that key inside a section's range.
    bool findKey(size_t header, size_t end, std::string_view key, size_t& index) const
    {
        for (size_t i = header + 1; i < end; ++i)
            if (lines_[i].kind == Kind::Key && sameName(lines_[i].name, key))
            {
                index = i;
                return true;
            }
        return false;
    }

    bool findValue(std::string_view section, std::string_view key, std::string_view& value) const
    {
        size_t header, end, index;
        if (!findSection(section, header, end) || !findKey(header, end, key, index))
            return false;
        value = lines_[index].value;
        return true;
    }

    // The line ending the file already uses; "\r\n" for a file without one, as Windows writes.
    std::string_view lineEnd() const
    {
        size_t nl = text_.find('\n');
        return nl != std::string::npos && (nl == 0 || text_[nl - 1] != '\r') ? "\n" : "\r\n";
    }

private:
    void parse(Line& line) const
    {
        std::string_view t = trim(std::string_view(text_).substr(line.begin, line.end - line.begin));
        if (t.empty())
            line.kind = Kind::Blank;
        else if (t[0] == ';')
            line.kind = Kind::Comment;
        else if (t[0] == '[')
        {
            size_t close = findGbk(t, ']');
            line.kind = Kind::Section;
            line.name = trim(t.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
        }
        else if (size_t eq = t.find('='); eq != std::string_view::npos && !trim(t.substr(0, eq)).empty())
        {
            line.kind = Kind::Key;
            line.name = trim(t.substr(0, eq));
            line.value = trim(t.substr(eq + 1));
        }
        else
            line.kind = Kind::Other;
    }

    std::string text_;
    std::vector<Line> lines_;
};

// Reads the whole file; a missing file reads as empty with found false.
bool readFile(const std::string& native, std::string& out, bool& found)
{
    found = false;
    out.clear();
    int fd = ::open(native.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT || errno == ENOTDIR;
    char buf[8192];
    for (;;)
    {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
        {
            int err = errno;
            ::close(fd);
            errno = err;
            return false;
        }
        if (n == 0)
            break;
        out.append(buf, size_t(n));
    }
    ::close(fd);
    found = true;
    return true;
}

Document load(const char* fileName, bool& found)
{
    std::string text;
    found = false;
    if (fileName && *fileName && !readFile(nativePath(fileName), text, found))
        found = false;
    return Document(found ? std::move(text) : std::string());
}

// Copies at most size - 1 chars and terminates; returns the chars copied.
DWORD copyString(std::string_view s, char* buffer, DWORD size)
{
    size_t n = std::min<size_t>(s.size(), size - 1);
    std::memcpy(buffer, s.data(), n);
    buffer[n] = '\0';
    return DWORD(n);
}

// Copies a list "a\0b\0" and the closing '\0'; a list that does not fit is cut to size - 2 chars and closed
// with two NULs.
DWORD copyList(const std::string& list, char* buffer, DWORD size)
{
    if (size < 2)
    {
        buffer[0] = '\0';
        return 0;
    }
    if (list.size() + 1 <= size)
    {
        std::memcpy(buffer, list.data(), list.size());
        buffer[list.size()] = '\0';
        if (list.empty())
            buffer[1] = '\0';
        return DWORD(list.size());
    }
    std::memcpy(buffer, list.data(), size - 2);
    buffer[size - 2] = '\0';
    buffer[size - 1] = '\0';
    return size - 2;
}

std::string_view unquote(std::string_view v)
{
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

bool hasLineBreak(std::string_view s)
{
    return s.find_first_of("\r\n") != std::string_view::npos;
}

// Replaces the file with new contents through a temporary file in the same folder and a rename, so a reader
// or a crash never sees half a file. The file keeps its permission bits; a link is followed, not replaced.
bool writeAtomically(const std::string& native, std::string_view content)
{
    static std::atomic<unsigned> counter{0};
    std::string target = native;
    struct stat st;
    if (::lstat(target.c_str(), &st) == 0 && S_ISLNK(st.st_mode))
    {
        if (char* real = ::realpath(target.c_str(), nullptr))
        {
            target = real;
            std::free(real);
        }
    }
    bool exists = ::stat(target.c_str(), &st) == 0;
    std::string tmp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt)
    {
        tmp = target + ".tmp" + std::to_string(::getpid()) + "." + std::to_string(counter++);
        fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, exists ? 0600 : 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0)
    {
        setLastError(errno == ENOENT ? ERROR_PATH_NOT_FOUND : errorFromErrno(errno));
        return false;
    }
    bool ok = !exists || ::fchmod(fd, st.st_mode & 07777) == 0;
    for (size_t done = 0; ok && done < content.size();)
    {
        ssize_t n = ::write(fd, content.data() + done, content.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        ok = n > 0;
        done += ok ? size_t(n) : 0;
    }
    ok = ok && ::fsync(fd) == 0;
    int err = errno;
    ok = ::close(fd) == 0 && ok;
    if (ok && ::rename(tmp.c_str(), target.c_str()) != 0)
    {
        ok = false;
        err = errno;
    }
    if (!ok)
    {
        ::unlink(tmp.c_str());
        setLastError(err == ENOSPC ? ERROR_WRITE_FAULT : errorFromErrno(err ? err : EIO));
    }
    detail::invalidateParentListing(target);
    return ok;
}

std::mutex& writeMutex()
{
    static std::mutex m;
    return m;
}

} // namespace

DWORD getPrivateProfileString(const char* section, const char* key, const char* defaultValue, char* buffer, DWORD size,
                              const char* fileName)
{
    if (!buffer || size == 0)
        return 0;
    bool found;
    Document doc = load(fileName, found);
    if (!section || !key)
    {
        std::string list;
        size_t header = 0, end = doc.lines().size();
        bool inSection = section && doc.findSection(section, header, end);
        for (size_t i = 0; i < doc.lines().size(); ++i)
        {
            const Line& line = doc.lines()[i];
            if (!section && line.kind == Kind::Section)
                list.append(line.name).push_back('\0');
            else if (inSection && i > header && i < end && line.kind == Kind::Key)
                list.append(line.name).push_back('\0');
        }
        setLastError(found ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND);
        return copyList(list, buffer, size);
    }
    std::string_view value;
    if (doc.findValue(section, key, value))
    {
        setLastError(ERROR_SUCCESS);
        return copyString(unquote(value), buffer, size);
    }
    std::string_view fallback = defaultValue ? defaultValue : "";
    while (!fallback.empty() && fallback.back() == ' ')
        fallback.remove_suffix(1);
    setLastError(ERROR_FILE_NOT_FOUND);
    return copyString(fallback, buffer, size);
}

UINT getPrivateProfileInt(const char* section, const char* key, INT defaultValue, const char* fileName)
{
    if (!section || !key)
        return UINT(defaultValue);
    bool found;
    Document doc = load(fileName, found);
    std::string_view value;
    if (!doc.findValue(section, key, value) || unquote(value).empty())
        return UINT(defaultValue);
    value = unquote(value);
    // Leading sign and decimal digits; the rest is ignored and overflow wraps, as on Windows.
    size_t i = 0;
    bool negative = false;
    if (value[0] == '-' || value[0] == '+')
        negative = value[i++] == '-';
    UINT result = 0;
    for (; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i)
        result = result * 10 + UINT(value[i] - '0');
    return negative ? 0u - result : result;
}

BOOL writePrivateProfileString(const char* section, const char* key, const char* value, const char* fileName)
{
    if (!section)
    {
        // All three null asks Windows to flush its profile cache; there is none here. It answers FALSE.
        setLastError(key || value || !fileName ? ERROR_INVALID_PARAMETER : ERROR_SUCCESS);
        return FALSE;
    }
    std::string_view trimmedKey = key ? trim(key) : std::string_view();
    // A line break, or a bracket or '=' in the wrong place, would write lines that read back as other
    // sections or keys.
    if (!fileName || !*fileName || hasLineBreak(section) || findGbk(section, ']') != std::string_view::npos ||
        (key && (trimmedKey.empty() || hasLineBreak(key) || std::strchr(key, '=') || trimmedKey[0] == '[' ||
                 trimmedKey[0] == ';')) ||
        (value && hasLineBreak(value)))
    {
        setLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }

    std::lock_guard lock(writeMutex());
    std::string native = nativePath(fileName);
    std::string text;
    bool found;
    if (!readFile(native, text, found))
    {
        setLastError(errorFromErrno(errno));
        return FALSE;
    }
    Document doc(std::move(text));
    const std::string& old = doc.text();
    const std::vector<Line>& lines = doc.lines();
    std::string_view eol = doc.lineEnd();
    size_t header = 0, end = 0, index = 0;
    bool hasSection = doc.findSection(section, header, end);
    std::string out;

    if (!key || !value)
    {
        size_t from, to;
        if (!hasSection || (key && !doc.findKey(header, end, trimmedKey, index)))
            return TRUE; // nothing to delete
        if (!key)
        {
            from = lines[header].begin;
            to = end < lines.size() ? lines[end].begin : old.size();
        }
        else
        {
            from = lines[index].begin;
            to = lines[index].next;
        }
        out = old.substr(0, from) + old.substr(to);
    }
    else if (hasSection && doc.findKey(header, end, trimmedKey, index))
    {
        const Line& line = lines[index];
        out = old.substr(0, line.begin);
        out.append(line.name).append("=").append(value);
        out.append(old, line.end);
    }
    else if (hasSection)
    {
        // After the section's last non-blank line, so the blank line before the next section stays there.
        size_t last = header;
        for (size_t i = header + 1; i < end; ++i)
            if (lines[i].kind != Kind::Blank)
                last = i;
        const Line& line = lines[last];
        out = old.substr(0, line.next);
        // The last line of the file may lack its line feed (perhaps after a carriage return): end it first, or
        // the new key would become part of its value.
        const bool ended = !out.empty() && out.back() == '\n';
        if (!ended)
            out.append(!out.empty() && out.back() == '\r' ? std::string_view("\n") : eol);
        out.append(trimmedKey).append("=").append(value);
        if (ended)
            out.append(eol);
        out.append(old, line.next);
    }
    else
    {
        out = old;
        if (!out.empty() && out.back() != '\n')
            out.append(eol);
        out.append("[").append(section).append("]").append(eol);
        out.append(trimmedKey).append("=").append(value).append(eol);
    }

    if (found && out == old)
        return TRUE;
    return writeAtomically(native, out) ? TRUE : FALSE;
}

} // namespace plat
