// Views of an owner's containers of object pointers (a map keyed by name, or a vector) as array properties. The
// owner changes these containers through its own operations (a node's children, a skeleton's bones), so the
// views read and address elements but neither add nor remove them, and the containers are not streamed as
// property values: the owners' records carry them.
#pragma once

#include "vela/BaseArrayProperty.h"
#include "vela/BasicProperties.h"
#include "vela/ObjectProperty.h"
#include "vela/StringConverter.h"

#include <cstddef>
#include <iterator>

// The offset of a field of a reflected class from the object's address (the VelaObject base comes first). Files
// that use it silence -Winvalid-offsetof: these classes are not standard-layout, and GCC supports the offsets.
#define VELA_FIELD_OFFSET(Class, member) int32_t(offsetof(Class, member))

namespace Vela
{

// C is a std::map<K, T*> or a std::vector<T*>.
template <class C>
class ObjectContainerProperty : public BaseArrayProperty
{
public:
    ObjectContainerProperty(int32_t offset, uint32_t flags, const TVelaName& name, const TVelaName& className,
                            const ClassInfo* elementClass, Property* keyProperty = nullptr)
        : BaseArrayProperty(offset, flags, name, className, nullptr,
                            new ObjectProperty(0, 0, TVelaName(), className, nullptr, elementClass), keyProperty,
                            elementClass)
    {
    }

    // The element count.
    String toString(const void* field) const override
    {
        return StringConverter::toString(unsigned(container(field).size()));
    }
    void fromString(const String&, void*) const override {}
    void copyValue(const void*, void*) const override {}
    size_t getSize() const override { return sizeof(C); }
    void saveValue(const void*, StreamSerialiser&) const override {}
    void loadValue(void*, StreamSerialiser&) const override {}

    void addElement(void*, const String&, const String&) override {}
    void removeElementAt(void*, uint32_t) override {}
    uint32_t getElementCount(const void* field) const override { return uint32_t(container(field).size()); }
    void clearElements(void*) override {}
    void* getElementAt(void* field, uint32_t index) override
    {
        C& c = *static_cast<C*>(field);
        if (index >= c.size())
            return nullptr;
        auto it = c.begin();
        std::advance(it, index);
        if constexpr (requires { it->second; })
            return &it->second;
        else
            return &*it;
    }

private:
    static const C& container(const void* field) { return *static_cast<const C*>(field); }
};

} // namespace Vela
