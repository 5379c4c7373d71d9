#include "vela/Property.h"

#include <cstring>

namespace Vela
{

Property::Property(int32_t offset, uint32_t flags, const TVelaName& name, const TVelaName& className,
                   IPropertyNotifier* notifier)
    : offset(offset), flags(flags), className(className), name(name), notifier(notifier)
{
}

Property::~Property()
{
    destroyChildren();
    delete enumTable;
    delete notifier;
}

void Property::copyValue(const void* srcField, void* dstField) const
{
    std::memmove(dstField, srcField, getSize());
}

void* Property::createValue() const
{
    return getMalloc()->malloc(getSize());
}

void Property::destroyValue(void* value) const
{
    if (value)
        getMalloc()->free(value);
}

void Property::setValue(void* field, const void* value) const
{
    std::memmove(field, value, getSize());
}

void Property::getValue(const void* field, void* value) const
{
    std::memmove(value, field, getSize());
}

void Property::addChild(Property* child)
{
    child->parent = this;
    children.push_back(child);
}

Property* Property::findChild(const TVelaName& childName) const
{
    for (Property* child : children)
        if (child->name == childName)
            return child;
    return nullptr;
}

void Property::destroyChildren()
{
    // Children report to this property (or its notifier side) and must not delete it.
    for (Property* child : children)
    {
        child->notifier = nullptr;
        delete child;
    }
    children.clear();
}

void Property::addEnumValue(const String& enumName, int32_t value)
{
    if (!enumTable)
        enumTable = new PropertyEnumTable();
    enumTable->names.push_back(enumName);
    enumTable->values.push_back(value);
}

} // namespace Vela
