#include "plat/mapping.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>

namespace plat
{

namespace
{

std::string shmName(const char* name)
{
    return std::string("/") + (name ? name : "");
}

} // namespace

std::unique_ptr<SharedMapping> SharedMapping::create(const char* name, size_t size)
{
    if (name == nullptr || *name == '\0' || size == 0)
        return nullptr;
    const std::string n = shmName(name);
    ::shm_unlink(n.c_str());
    const int fd = ::shm_open(n.c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
    if (fd < 0)
        return nullptr;
    if (::ftruncate(fd, static_cast<off_t>(size)) != 0)
    {
        ::close(fd);
        ::shm_unlink(n.c_str());
        return nullptr;
    }
    void* view = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    ::close(fd);
    if (view == MAP_FAILED)
    {
        ::shm_unlink(n.c_str());
        return nullptr;
    }
    std::unique_ptr<SharedMapping> m(new SharedMapping);
    m->view_ = view;
    m->size_ = size;
    m->ownedName_ = n;
    return m;
}

std::unique_ptr<SharedMapping> SharedMapping::open(const char* name)
{
    if (name == nullptr || *name == '\0')
        return nullptr;
    const int fd = ::shm_open(shmName(name).c_str(), O_RDWR, 0);
    if (fd < 0)
        return nullptr;
    struct stat st;
    if (::fstat(fd, &st) != 0 || st.st_size <= 0)
    {
        ::close(fd);
        return nullptr;
    }
    const size_t size = static_cast<size_t>(st.st_size);
    void* view = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    ::close(fd);
    if (view == MAP_FAILED)
        return nullptr;
    std::unique_ptr<SharedMapping> m(new SharedMapping);
    m->view_ = view;
    m->size_ = size;
    return m;
}

SharedMapping::~SharedMapping()
{
    if (view_ != nullptr)
        ::munmap(view_, size_);
    if (!ownedName_.empty())
        ::shm_unlink(ownedName_.c_str());
}

} // namespace plat
