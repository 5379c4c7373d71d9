#include "core/Object.h"

#include "plat/d3d9ext.h"

namespace plat
{

namespace
{
std::atomic<long> g_live{0};
}

long d3d9LiveObjectCount()
{
    return g_live.load();
}

namespace d3d9
{

void countObject(int delta)
{
    g_live.fetch_add(delta);
}

Object::Object(IUnknown* parent, bool startReferenced)
    : parent_(parent), refs_(startReferenced ? 1 : 0), holds_(startReferenced ? 1 : 0)
{
    countObject(1);
    if (startReferenced && parent_)
        parent_->AddRef();
}

Object::~Object()
{
    countObject(-1);
}

ULONG Object::addRef()
{
    ULONG r = refs_.fetch_add(1) + 1;
    if (r == 1)
    {
        holds_.fetch_add(1);
        if (parent_)
            parent_->AddRef();
        onReferenced();
    }
    return r;
}

ULONG Object::release()
{
    ULONG before = refs_.load();
    do
    {
        if (before == 0)
            return 0; // an extra Release is ignored rather than freeing twice
    } while (!refs_.compare_exchange_weak(before, before - 1));
    if (before != 1)
        return before - 1;
    onUnreferenced();
    IUnknown* parent = parent_;
    drop();
    if (parent)
        parent->Release();
    return 0;
}

void Object::drop()
{
    if (holds_.fetch_sub(1) == 1)
        delete this;
}

} // namespace d3d9
} // namespace plat
