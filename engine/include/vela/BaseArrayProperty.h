// The base of container properties (lists, maps and vectors, type id 10): the property describes the whole
// container and reaches its elements through the element operations; an element property converts, copies and
// streams one element, and maps have a key property as well.
#pragma once

#include "vela/Property.h"

#include <cstdint>

namespace Vela
{

class ClassInfo;
struct PropertyIndex;

class BaseArrayProperty : public Property
{
public:
    // A temporary key made from text by a key property, freed by the same property.
    struct KeyValue
    {
        KeyValue(const Property& keyProperty, const String& text) : property(keyProperty)
        {
            value = property.createValue();
            try
            {
                property.fromString(text, value);
            }
            catch (...)
            {
                property.destroyValue(value);
                throw;
            }
        }
        ~KeyValue() { property.destroyValue(value); }
        KeyValue(const KeyValue&) = delete;
        KeyValue& operator=(const KeyValue&) = delete;

        const Property& property;
        void* value;
    };

    // Takes ownership of both properties and becomes their parent (they are not entered as children).
    BaseArrayProperty(int32_t offset, uint32_t flags, const TVelaName& name, const TVelaName& className,
                      IPropertyNotifier* notifier, Property* elementProperty, Property* keyProperty = nullptr,
                      const ClassInfo* elementClass = nullptr);
    ~BaseArrayProperty() override;

    int getType() const override { return PT_Array; }

    // A container argument is the address of the container (owner address plus offset).
    virtual void addElement(void* container, const String& name, const String& className) = 0;
    // Calls removeElementAt.
    virtual void eraseElement(void* container, int index);
    // A number removes by position; a text key by key through the key property, or, without one, by the
    // text read as an unsigned position.
    virtual void removeElement(void* container, const PropertyIndex& index);
    // Out of range: nothing.
    virtual void removeElementAt(void* container, uint32_t index) = 0;
    // The base does nothing.
    virtual void removeElementByKey(void* container, const void* key);
    virtual uint32_t getElementCount(const void* container) const = 0;
    virtual void clearElements(void* container) = 0;
    // The base answers null.
    virtual const void* getKeyAt(const void* container, uint32_t index) const;
    // Calls getElementAt.
    virtual void* getElement(void* container, int index);
    // The address of the element at a position; null at or past the end.
    virtual void* getElementAt(void* container, uint32_t index) = 0;
    // The element whose key equals key (a value made by the key property); the base answers null.
    virtual void* findElement(void* container, const void* key);

    Property* getKeyProperty() const { return keyProperty; }
    Property* getElementProperty() const { return elementProperty; }
    const ClassInfo* getElementClass() const { return elementClass; }

protected:
    Property* keyProperty;
    Property* elementProperty;
    const ClassInfo* elementClass;
};

} // namespace Vela
