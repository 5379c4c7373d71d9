#include "vela/ClassInfo.h"

#include "vela/VelaObject.h"

#include <atomic>

namespace Vela
{

namespace
{
// Zero before the first initialiser runs; one number per record, static or made at run time.
constinit std::atomic<uint16_t> gClassCounter{0};

const ClassInfo* findIn(const ClassInfo* record, const TVelaName& className)
{
    if (record->getName() == className)
        return record;
    for (const ClassInfo* child = record->getFirstDerived(); child; child = child->getNextSibling())
        if (const ClassInfo* found = findIn(child, className))
            return found;
    return nullptr;
}
} // namespace

void ClassInfo::registerClass(const char* className, ClassInfo* parentRecord)
{
    registerClass(TVelaName(className, NAME_ADD), parentRecord);
}

void ClassInfo::registerClass(const TVelaName& className, ClassInfo* parentRecord)
{
    // A record registered again is linked once, under its new parent.
    unregisterClass();
    name = className;
    classId = gClassCounter.fetch_add(1, std::memory_order_relaxed);
    parent = parentRecord;
    if (parent)
    {
        nextSibling = parent->firstDerived;
        parent->firstDerived = this;
    }
}

void ClassInfo::unregisterClass()
{
    if (!parent)
        return;
    for (ClassInfo** link = &parent->firstDerived; *link; link = &(*link)->nextSibling)
    {
        if (*link == this)
        {
            *link = nextSibling;
            break;
        }
    }
    nextSibling = nullptr;
    parent = nullptr;
}

bool ClassInfo::isDerivedFrom(const ClassInfo* other) const
{
    for (const ClassInfo* record = this; record; record = record->parent)
        if (record == other)
            return true;
    return false;
}

ClassInfo& ClassInfo::getRoot()
{
    return VelaObject::sClassInfo;
}

const ClassInfo* ClassInfo::find(const TVelaName& className)
{
    return findIn(&getRoot(), className);
}

void ClassInfo::collectDerivedClassNames(const ClassInfo* record, std::set<TVelaName>& names)
{
    if (!record)
        return;
    names.insert(record->name);
    for (const ClassInfo* child = record->firstDerived; child; child = child->nextSibling)
        collectDerivedClassNames(child, names);
}

uint16_t ClassInfo::getClassCount()
{
    return gClassCounter.load(std::memory_order_relaxed);
}

} // namespace Vela
