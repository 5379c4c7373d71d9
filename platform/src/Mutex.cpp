#include "plat/kernel.h"
#include "plat/thread.h"

#include "KernelObject.h"
#include "NamedMutexFile.h"

#include <algorithm>
#include <string>
#include <unordered_map>

namespace plat
{

using detail::KernelObject;
using detail::SteadyTime;

namespace
{

class MutexObject;

// The mutexes a thread owns, so that its end can abandon them. Touched only by that thread.
struct OwnedMutexes
{
    ~OwnedMutexes() { abandonAll(); }
    void abandonAll();

    std::vector<std::weak_ptr<KernelObject>> list;
};

thread_local OwnedMutexes t_owned;

class MutexObject final : public KernelObject
{
public:
    bool ready(uint32_t tid, SteadyTime) override
    {
        if (owner_ == tid)
            return true;
        if (owner_ != 0)
            return false;
        if (!file_)
            return true;
        if (!fileLocked_)
            fileLocked_ = file_->lockOwner();
        return fileLocked_;
    }

    bool acquire(uint32_t tid) override
    {
        if (owner_ == tid)
        {
            ++recursion_;
            return false;
        }
        owner_ = tid;
        recursion_ = 1;
        bool abandoned = abandoned_;
        abandoned_ = false;
        if (file_ && file_->markOwned())
            abandoned = true;
        t_owned.list.push_back(weak_from_this());
        return abandoned;
    }

    void cancel() override
    {
        if (owner_ == 0 && fileLocked_)
        {
            file_->unlockOwner();
            fileLocked_ = false;
        }
    }

    // Free here but perhaps owned by another process, which does not wake anyone when it lets go.
    bool polled() const override { return file_ && owner_ == 0; }

    void handleClosed() override;

    // Under the mutex's lock, by the owner: gives the mutex up, marked abandoned when its thread ended.
    void disown(bool abandon)
    {
        owner_ = 0;
        recursion_ = 0;
        abandoned_ = abandon;
        if (file_)
        {
            if (abandon)
                file_->unlockOwner();
            else
                file_->release();
            fileLocked_ = false;
        }
        wakeWaiters();
    }

    uint32_t owner_ = 0;
    uint32_t recursion_ = 0;
    bool abandoned_ = false;

    // Named mutexes only.
    std::unique_ptr<detail::NamedMutexFile> file_;
    bool fileLocked_ = false;
    std::string key_;
    int handles_ = 0; // open handles of this process, under the registry lock
};

// The named mutexes this process holds open, by lock file name. Never destroyed: handles may be closed
// while the process exits.
struct Registry
{
    std::mutex lock;
    std::unordered_map<std::string, std::shared_ptr<MutexObject>> names;
};

Registry& registry()
{
    static auto* r = new Registry;
    return *r;
}

void OwnedMutexes::abandonAll()
{
    if (list.empty())
        return;
    const uint32_t tid = getCurrentThreadId();
    for (auto& weak : list)
        if (auto object = std::static_pointer_cast<MutexObject>(weak.lock()))
        {
            std::lock_guard lock(object->lock_);
            if (object->owner_ == tid)
                object->disown(true);
        }
    list.clear();
}

void MutexObject::handleClosed()
{
    if (!file_)
        return;
    Registry& r = registry();
    std::lock_guard lock(r.lock);
    if (--handles_ > 0)
        return;
    // The last handle of this process: the name is free for us once no other process holds it.
    if (auto it = r.names.find(key_); it != r.names.end() && it->second.get() == this)
        r.names.erase(it);
    file_->leave();
}

void takeInitialOwnership(MutexObject& object)
{
    const uint32_t tid = getCurrentThreadId();
    std::lock_guard lock(object.lock_);
    if (object.ready(tid, std::chrono::steady_clock::now()))
        object.acquire(tid);
}

HANDLE openNamed(const char* name, bool create, bool initialOwner)
{
    const std::string key = detail::NamedMutexFile::fileNameFor(name);
    if (key.empty())
        return nullptr;
    Registry& r = registry();
    std::lock_guard lock(r.lock);
    if (auto it = r.names.find(key); it != r.names.end())
    {
        HANDLE handle = detail::addKernelObject(it->second);
        if (handle == nullptr)
            return nullptr;
        ++it->second->handles_;
        setLastError(create ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
        return handle;
    }
    auto object = std::make_shared<MutexObject>();
    object->file_ = std::make_unique<detail::NamedMutexFile>();
    object->key_ = key;
    bool existed = false;
    // Initial ownership is settled before the name becomes visible to others, so a new name owned from
    // the start is never taken by another process in between.
    if (!object->file_->open(key, create, existed,
                             [&](bool before)
                             {
                                 if (!before && initialOwner)
                                     takeInitialOwnership(*object);
                             }))
        return nullptr;
    HANDLE handle = detail::addKernelObject(object);
    if (handle == nullptr)
        return nullptr;
    object->handles_ = 1;
    r.names.emplace(key, std::move(object));
    setLastError(existed && create ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
    return handle;
}

} // namespace

void detail::abandonOwnedMutexes()
{
    t_owned.abandonAll();
}

HANDLE createMutex(BOOL initialOwner, const char* name)
{
    if (name != nullptr && name[0] != '\0')
        return openNamed(name, true, initialOwner != FALSE);
    auto object = std::make_shared<MutexObject>();
    if (initialOwner)
        takeInitialOwnership(*object);
    HANDLE handle = detail::addKernelObject(object);
    if (handle != nullptr)
        setLastError(ERROR_SUCCESS);
    return handle;
}

HANDLE openMutex(DWORD, BOOL, const char* name)
{
    if (name == nullptr || name[0] == '\0')
    {
        setLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return openNamed(name, false, false);
}

BOOL releaseMutex(HANDLE mutex)
{
    auto object = detail::findKernelObjectAs<MutexObject>(mutex);
    if (!object)
        return FALSE;
    const uint32_t tid = getCurrentThreadId();
    std::unique_lock lock(object->lock_);
    if (object->owner_ != tid)
    {
        setLastError(ERROR_NOT_OWNER);
        return FALSE;
    }
    if (--object->recursion_ == 0)
    {
        object->disown(false);
        lock.unlock();
        auto& list = t_owned.list;
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [&](const std::weak_ptr<KernelObject>& w)
                                  { return !w.owner_before(object) && !object.owner_before(w); }),
                   list.end());
    }
    return TRUE;
}

} // namespace plat
