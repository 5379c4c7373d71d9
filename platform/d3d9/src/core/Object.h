// Reference counting of the layer's objects. Every object has public references (AddRef/Release, what the
// application holds) and holds (what the device's bindings keep): it is destroyed when both are gone, so a
// texture released while still bound stays usable until it is unbound. While the application holds an object,
// the object holds one public reference on its parent (a resource on its device, a device on its Direct3D
// object), as Direct3D 9 objects do.
#pragma once

#include "plat/d3d9.h"

#include <atomic>

namespace plat::d3d9
{

// Counts every live object (d3d9LiveObjectCount).
void countObject(int delta);

class Object
{
public:
    // parent: referenced now when the object starts referenced, and whenever it is referenced again.
    explicit Object(IUnknown* parent, bool startReferenced = true);
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ULONG addRef();
    ULONG release();
    void hold() { holds_.fetch_add(1, std::memory_order_relaxed); }
    void drop();
    ULONG publicRefs() const { return refs_.load(std::memory_order_relaxed); }

protected:
    // Called when the application's first reference comes (again) and when its last one goes (before the object
    // may be destroyed); not for the reference an object is created with.
    virtual void onReferenced() {}
    virtual void onUnreferenced() {}

private:
    IUnknown* parent_;
    std::atomic<ULONG> refs_;
    std::atomic<ULONG> holds_; // one for all public references together, plus one per binding
};

// A binding that holds an object: the device's state slots use it.
template <class T>
class Held
{
public:
    Held() = default;
    ~Held() { reset(nullptr); }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    // Answers whether the bound object changed.
    bool reset(T* p)
    {
        if (p == p_)
            return false;
        if (p)
            p->hold();
        T* old = p_;
        p_ = p;
        if (old)
            old->drop();
        return true;
    }
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }

private:
    T* p_ = nullptr;
};

// Releases a pointer and clears it.
template <class T>
void safeRelease(T*& p)
{
    if (p)
    {
        p->Release();
        p = nullptr;
    }
}

} // namespace plat::d3d9
