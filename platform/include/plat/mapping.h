// Named file mappings: a block of memory shared between processes under a name, as the launcher hands the
// client its login record. Backed by POSIX shared memory named "/" + the name; created with access for the
// current user alone.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace plat
{

class SharedMapping
{
public:
    // A new mapping of size bytes (zeroed), replacing one of the same name; null on failure. The creator
    // removes the name when it is destroyed.
    static std::unique_ptr<SharedMapping> create(const char* name, size_t size);
    // The whole of an existing mapping, readable and writable; null when there is none.
    static std::unique_ptr<SharedMapping> open(const char* name);
    ~SharedMapping();
    SharedMapping(const SharedMapping&) = delete;
    SharedMapping& operator=(const SharedMapping&) = delete;

    unsigned char* data() const { return static_cast<unsigned char*>(view_); }
    size_t size() const { return size_; }

private:
    SharedMapping() = default;

    void* view_ = nullptr;
    size_t size_ = 0;
    std::string ownedName_; // the creator's, removed with it
};

} // namespace plat
