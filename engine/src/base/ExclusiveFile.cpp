#include "ExclusiveFile.h"

#include "plat/file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace Vela
{

std::FILE* openExclusive(const String& path, bool append)
{
    std::string native = plat::nativePath(path);
    int fd = ::open(native.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | (append ? O_APPEND : 0), 0644);
    if (fd < 0)
        return nullptr;
    // Truncate only once the lock is ours, so a file in use elsewhere is left intact.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || (!append && ::ftruncate(fd, 0) != 0))
    {
        ::close(fd);
        return nullptr;
    }
    std::FILE* file = ::fdopen(fd, append ? "a" : "w");
    if (!file)
        ::close(fd);
    return file;
}

} // namespace Vela
