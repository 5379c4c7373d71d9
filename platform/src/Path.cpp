#include "PathCache.h"
#include "plat/error.h"
#include "plat/file.h"
#include "plat/text.h"

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <dirent.h>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>
#include <vector>

namespace plat
{
namespace
{

constexpr size_t kMaxListings = 1024;
// Folder times come from a coarse clock (and are 2 s on FAT), so a listing read this soon after the folder
// last changed may miss an entry that kept the same time stamp; such a listing is read again next time.
constexpr int64_t kRacyNs = 2'000'000'000;

int64_t toNs(const timespec& t)
{
    return int64_t(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

void foldAscii(std::string& s)
{
    // Paths are UTF-8 here: every byte of a multi-byte character is >= 0x80 and stays as it is.
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = char(c + ('a' - 'A'));
}

struct Listing
{
    dev_t dev = 0;
    ino_t ino = 0;
    int64_t mtimeNs = 0;
    bool racy = false;
    // Folded name -> the names on disk that fold to it, sorted so the choice among case twins is stable.
    std::unordered_map<std::string, std::vector<std::string>> byFolded;
};

class ListingCache
{
public:
    // The on-disk spelling of name inside dir (whose current stat is st): the exact name when present, else a
    // case-insensitive match.
    bool find(const std::string& dir, const struct stat& st, std::string_view name, std::string& out)
    {
        if (!S_ISDIR(st.st_mode))
            return false;
        std::shared_ptr<const Listing> listing;
        {
            std::shared_lock lock(mutex_);
            auto it = listings_.find(dir);
            if (it != listings_.end())
                listing = it->second;
        }
        if (!listing || listing->racy || listing->dev != st.st_dev || listing->ino != st.st_ino ||
            listing->mtimeNs != toNs(st.st_mtim))
        {
            listing = load(dir, st);
            if (!listing)
                return false;
            std::unique_lock lock(mutex_);
            if (listings_.size() >= kMaxListings)
                listings_.clear();
            listings_[dir] = listing;
        }
        std::string folded(name);
        foldAscii(folded);
        auto it = listing->byFolded.find(folded);
        if (it == listing->byFolded.end())
            return false;
        const std::vector<std::string>& names = it->second;
        if (std::find(names.begin(), names.end(), name) != names.end())
            out.assign(name);
        else
            out = names.front();
        return true;
    }

    void invalidate(const std::string& dir)
    {
        std::unique_lock lock(mutex_);
        listings_.erase(dir);
    }

    void clear()
    {
        std::unique_lock lock(mutex_);
        listings_.clear();
    }

private:
    static std::shared_ptr<const Listing> load(const std::string& dir, const struct stat& st)
    {
        DIR* d = ::opendir(dir.c_str());
        if (!d)
            return nullptr;
        auto listing = std::make_shared<Listing>();
        listing->dev = st.st_dev;
        listing->ino = st.st_ino;
        listing->mtimeNs = toNs(st.st_mtim);
        while (const dirent* e = ::readdir(d))
        {
            std::string name(e->d_name);
            if (name == "." || name == "..")
                continue;
            std::string folded = name;
            foldAscii(folded);
            listing->byFolded[std::move(folded)].push_back(std::move(name));
        }
        ::closedir(d);
        for (auto& [folded, names] : listing->byFolded)
            if (names.size() > 1)
                std::sort(names.begin(), names.end());
        timespec now;
        ::clock_gettime(CLOCK_REALTIME, &now);
        listing->racy = toNs(now) - listing->mtimeNs < kRacyNs;
        return listing;
    }

    std::shared_mutex mutex_;
    std::unordered_map<std::string, std::shared_ptr<const Listing>> listings_;
};

ListingCache& cache()
{
    static ListingCache instance;
    return instance;
}

// '\\' -> '/', repeated separators collapsed; the text ends at an embedded NUL as a C string would.
std::string normalise(std::string_view in)
{
    if (size_t nul = in.find('\0'); nul != std::string_view::npos)
        in = in.substr(0, nul);
    std::string out;
    out.reserve(in.size());
    for (char c : in)
    {
        if (c == '\\')
            c = '/';
        if (c == '/' && !out.empty() && out.back() == '/')
            continue;
        out.push_back(c);
    }
    return out;
}

void appendComponent(std::string& out, std::string_view comp)
{
    if (!out.empty() && out.back() != '/')
        out.push_back('/');
    out.append(comp);
}

// From the first missing component on, the path keeps the caller's spelling.
std::string keepRest(std::string& out, const std::string& path, std::string_view comp)
{
    appendComponent(out, std::string_view(path).substr(size_t(comp.data() - path.data())));
    return std::move(out);
}

bool isAscii(std::string_view s)
{
    return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

} // namespace

namespace detail
{

std::string resolveUtf8Path(std::string_view utf8Path)
{
    std::string path = normalise(utf8Path);
    if (path.empty() || ::access(path.c_str(), F_OK) == 0)
        return path;

    // Component by component. Until the first miss an exact name costs one stat, so folders reached by their
    // exact name (such as a busy /tmp) are never listed; after it the folders' listings answer directly.
    std::string out;
    size_t i = 0;
    if (path[0] == '/')
    {
        out = "/";
        i = 1;
    }
    struct stat dirSt;
    bool haveDirSt = false;
    bool listing = false;
    std::string candidate, actual;
    for (; i < path.size(); ++i)
    {
        size_t j = path.find('/', i);
        if (j == std::string::npos)
            j = path.size();
        std::string_view comp(path.data() + i, j - i);
        i = j;
        if (comp == "." || comp == "..")
        {
            appendComponent(out, comp);
            haveDirSt = false;
            continue;
        }
        if (!listing)
        {
            candidate = out;
            appendComponent(candidate, comp);
            struct stat st;
            if (::stat(candidate.c_str(), &st) == 0)
            {
                out.swap(candidate);
                dirSt = st;
                haveDirSt = true;
                continue;
            }
            if (errno != ENOENT)
                return keepRest(out, path, comp);
            listing = true;
        }
        const std::string dir = out.empty() ? std::string(".") : out;
        if (!haveDirSt && ::stat(dir.c_str(), &dirSt) != 0)
            return keepRest(out, path, comp);
        if (!cache().find(dir, dirSt, comp, actual))
            return keepRest(out, path, comp);
        appendComponent(out, actual);
        haveDirSt = false;
    }
    if (path.size() > 1 && path.back() == '/' && out.back() != '/')
        out.push_back('/');
    return out;
}

std::string parentOf(std::string_view nativePath)
{
    while (nativePath.size() > 1 && nativePath.back() == '/')
        nativePath.remove_suffix(1);
    size_t slash = nativePath.rfind('/');
    if (slash == std::string_view::npos)
        return ".";
    if (slash == 0)
        return "/";
    return std::string(nativePath.substr(0, slash));
}

void invalidateParentListing(std::string_view nativePath)
{
    cache().invalidate(parentOf(nativePath));
}

DWORD missingPathError(std::string_view nativePath)
{
    struct stat st;
    std::string parent = parentOf(nativePath);
    if (::stat(parent.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        return ERROR_FILE_NOT_FOUND;
    return ERROR_PATH_NOT_FOUND;
}

} // namespace detail

std::string nativePath(std::string_view gbkPath)
{
    if (isAscii(gbkPath))
        return detail::resolveUtf8Path(gbkPath);
    // Convert first: a GBK trail byte may be 0x5C and must not be taken for a separator.
    return detail::resolveUtf8Path(gbkToUtf8(gbkPath));
}

std::string nativePath(std::u16string_view widePath)
{
    return detail::resolveUtf8Path(wideToUtf8(widePath));
}

void flushPathCache()
{
    cache().clear();
}

} // namespace plat
