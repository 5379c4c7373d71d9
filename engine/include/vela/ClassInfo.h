// Class records of the reflected classes: one static record per class, linked into one tree rooted at the record
// of VelaObject. Records are filled in by dynamic initialisers before main, in any order.
#pragma once

#include "vela/AllocatedObject.h"
#include "vela/VelaName.h"

#include <cstdint>
#include <set>

namespace Vela
{

class ClassInfo : public AllocatedObject<CategorisedAllocPolicy<MEMCATEGORY_GENERAL>>
{
public:
    // A zero record; static records stay zero until their initialiser fills them, so links made by subclasses
    // registered earlier survive.
    constexpr ClassInfo() = default;
    ClassInfo(const ClassInfo&) = delete;
    ClassInfo& operator=(const ClassInfo&) = delete;

    // Interns the name, takes the next class id and pushes the record at the head of the parent's list of
    // subclasses. The record's own subclass list is left as it is; a record registered again first leaves its old
    // parent.
    void registerClass(const char* className, ClassInfo* parentRecord);
    void registerClass(const TVelaName& className, ClassInfo* parentRecord);
    // Takes a record made at run time out of its parent's list of subclasses.
    void unregisterClass();

    const ClassInfo* getParent() const { return parent; }
    const ClassInfo* getFirstDerived() const { return firstDerived; }
    const ClassInfo* getNextSibling() const { return nextSibling; }
    const TVelaName& getName() const { return name; }
    uint16_t getClassId() const { return classId; }

    // True when other is this record or one of its ancestors.
    bool isDerivedFrom(const ClassInfo* other) const;

    // The record of "VelaObject".
    static ClassInfo& getRoot();
    // Depth-first from the root, each subclass list in list order; null when no class has the name.
    static const ClassInfo* find(const TVelaName& className);
    // The record's name and those of all its subclasses, recursively.
    static void collectDerivedClassNames(const ClassInfo* record, std::set<TVelaName>& names);
    // The number the next record will get.
    static uint16_t getClassCount();

private:
    ClassInfo* parent = nullptr;
    ClassInfo* firstDerived = nullptr;
    ClassInfo* nextSibling = nullptr;
    TVelaName name;
    uint16_t classId = 0;
};

// A static object whose constructor registers a static record.
struct ClassRegistration
{
    ClassRegistration(ClassInfo& record, const char* className, ClassInfo* parentRecord)
    {
        record.registerClass(className, parentRecord);
    }
};

} // namespace Vela

#define VELA_CLASS_CONCAT_(a, b) a##b
#define VELA_CLASS_CONCAT(a, b) VELA_CLASS_CONCAT_(a, b)

// Inside the class body of a reflected class (a public section follows).
#define VELA_DECLARE_CLASS()                                                                                           \
public:                                                                                                                \
    static ::Vela::ClassInfo sClassInfo;                                                                               \
    const ::Vela::ClassInfo* getClassInfo() const override                                                             \
    {                                                                                                                  \
        return &sClassInfo;                                                                                            \
    }

// In one source file, in the class's namespace: the record and its registration under the name (no namespace),
// below the parent's record.
#define VELA_IMPLEMENT_CLASS(Class, className, Parent)                                                                 \
    constinit ::Vela::ClassInfo Class::sClassInfo;                                                                     \
    static const ::Vela::ClassRegistration VELA_CLASS_CONCAT(velaClassRegistration, __LINE__)(                         \
        Class::sClassInfo, className, &Parent::sClassInfo)

// The registration alone, for records declared another way (template instances: pass the record itself).
#define VELA_REGISTER_CLASS(record, className, parentRecord)                                                           \
    static const ::Vela::ClassRegistration VELA_CLASS_CONCAT(velaClassRegistration, __LINE__)(record, className,       \
                                                                                              parentRecord)
