#include "vela/BaseArrayProperty.h"

#include "vela/PropertyPath.h"
#include "vela/StringConverter.h"

namespace Vela
{

BaseArrayProperty::BaseArrayProperty(int32_t offset, uint32_t flags, const TVelaName& name, const TVelaName& className,
                                     IPropertyNotifier* notifier, Property* elementProperty, Property* keyProperty,
                                     const ClassInfo* elementClass)
    : Property(offset, flags, name, className, notifier), keyProperty(keyProperty), elementProperty(elementProperty),
      elementClass(elementClass)
{
    // addChild is the one way to set a parent link; the element and key properties are not children, so they
    // leave the child list again and are deleted by this class.
    for (Property* served : {elementProperty, keyProperty})
    {
        if (!served)
            continue;
        addChild(served);
        children.pop_back();
    }
}

BaseArrayProperty::~BaseArrayProperty()
{
    delete keyProperty;
    delete elementProperty;
}

void BaseArrayProperty::eraseElement(void* container, int index)
{
    removeElementAt(container, uint32_t(index));
}

void BaseArrayProperty::removeElement(void* container, const PropertyIndex& index)
{
    if (index.kind == PropertyIndex::NUMBER)
    {
        removeElementAt(container, uint32_t(index.number));
    }
    else if (index.kind == PropertyIndex::KEY)
    {
        if (!keyProperty)
        {
            removeElementAt(container, StringConverter::parseUnsignedInt(index.key));
            return;
        }
        KeyValue key(*keyProperty, index.key);
        removeElementByKey(container, key.value);
    }
}

void BaseArrayProperty::removeElementByKey(void*, const void*) {}

const void* BaseArrayProperty::getKeyAt(const void*, uint32_t) const
{
    return nullptr;
}

void* BaseArrayProperty::getElement(void* container, int index)
{
    return getElementAt(container, uint32_t(index));
}

void* BaseArrayProperty::findElement(void*, const void*)
{
    return nullptr;
}

} // namespace Vela
