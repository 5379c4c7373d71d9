#include "vela/PropertyPath.h"
#include "base/EngineInternal.h"

#include "vela/BaseArrayProperty.h"
#include "vela/LogManager.h"
#include "vela/ObjectProperty.h"
#include "vela/Property.h"
#include "vela/PropertySet.h"
#include "vela/StringConverter.h"
#include "vela/StringUtil.h"
#include "vela/VelaObject.h"

namespace Vela
{

namespace
{
// The object a property's value refers to, for object references; else null.
VelaObject* referencedObject(const Property* property, void* value)
{
    if (property->getType() != PT_Object)
        return nullptr;
    const auto* reference = dynamic_cast<const ObjectProperty*>(property);
    return reference ? reference->getObject(value) : nullptr;
}

// A name that the table does not hold cannot name a property; looking it up must not add it.
bool findName(const String& text, TVelaName& out)
{
    out = TVelaName(text, NAME_FIND);
    return !out.isEmpty() || text.empty();
}

bool isDecimal(const String& text)
{
    if (text.empty())
        return false;
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

char* advance(void* address, int32_t offset)
{
    return static_cast<char*>(address) + offset;
}
} // namespace

PropertyPath::PropertyPath(const String& text)
{
    setPath(text);
}

void PropertyPath::setPath(const String& text)
{
    clear();
    for (const String& piece : StringUtil::split(text, "."))
    {
        if (piece.empty())
        {
            detail::logDefault("路径不能为空", LML_NORMAL);
            clear();
            return;
        }
        size_t open = piece.rfind('[');
        if (piece.back() == ']' && open != String::npos)
            append(piece.substr(0, open), piece.substr(open + 1, piece.size() - open - 2));
        else
            append(piece);
    }
}

void PropertyPath::append(const String& name)
{
    names.push_back(name);
    indices.emplace_back();
}

void PropertyPath::append(const String& name, int32_t number)
{
    names.push_back(name);
    indices.push_back(PropertyIndex{PropertyIndex::NUMBER, number, String()});
}

void PropertyPath::append(const String& name, const String& key)
{
    names.push_back(name);
    indices.push_back(PropertyIndex{PropertyIndex::KEY, 0, key});
}

void PropertyPath::remove(size_t position)
{
    if (position >= names.size())
        return;
    names.erase(names.begin() + ptrdiff_t(position));
    indices.erase(indices.begin() + ptrdiff_t(position));
}

void PropertyPath::setElement(size_t position, uint32_t kind, int32_t number, const String& key)
{
    if (position < indices.size())
        indices[position] = PropertyIndex{kind, number, key};
}

void PropertyPath::clear()
{
    names.clear();
    indices.clear();
}

String PropertyPath::elementToString(size_t position) const
{
    if (position >= names.size())
        return String();
    const PropertyIndex& index = indices[position];
    switch (index.kind)
    {
    case PropertyIndex::NUMBER:
        return names[position] + "[" + StringConverter::toString(int(index.number)) + "]";
    case PropertyIndex::KEY:
        return names[position] + "[" + index.key + "]";
    default:
        return names[position];
    }
}

String PropertyPath::toString() const
{
    String text;
    for (size_t i = 0; i < names.size(); ++i)
    {
        if (i)
            text += '.';
        text += elementToString(i);
    }
    return text;
}

bool PropertyPath::applyIndex(size_t i, Property*& property, void*& value) const
{
    const PropertyIndex& index = indices[i];
    if (property->getType() == PT_Array)
    {
        auto* container = dynamic_cast<BaseArrayProperty*>(property);
        if (!container || !container->getElementProperty())
            return false;
        void* element;
        if (index.kind == PropertyIndex::KEY && container->getKeyProperty())
        {
            BaseArrayProperty::KeyValue key(*container->getKeyProperty(), index.key);
            element = container->findElement(value, key.value);
        }
        else if (index.kind == PropertyIndex::KEY)
        {
            element = container->getElementAt(value, StringConverter::parseUnsignedInt(index.key));
        }
        else
        {
            element = index.number < 0 ? nullptr : container->getElementAt(value, uint32_t(index.number));
        }
        if (!element)
            return false;
        property = container->getElementProperty();
        value = element;
        return true;
    }
    if (property->getType() >= PT_Vector2)
    {
        // A text key names a component by position when it is a number, else by name.
        const std::vector<Property*>& children = property->getChildren();
        Property* child = nullptr;
        if (index.kind == PropertyIndex::NUMBER)
        {
            if (index.number >= 0 && size_t(index.number) < children.size())
                child = children[size_t(index.number)];
        }
        else if (isDecimal(index.key))
        {
            size_t position = StringConverter::parseUnsignedInt(index.key);
            if (index.key.size() < 10 && position < children.size())
                child = children[position];
        }
        else if (TVelaName childName; findName(index.key, childName))
        {
            child = property->findChild(childName);
        }
        if (!child)
            return false;
        property = child;
        value = advance(value, child->getLocalOffset());
        return true;
    }
    return false;
}

bool PropertyPath::resolve(VelaObject* root, VelaObject*& owner, void*& value, Property*& property) const
{
    if (names.empty())
    {
        detail::logDefault("parsePath时路径为空", LML_NORMAL);
        return false;
    }
    VelaObject* object = root;
    void* address = root;
    Property* current = nullptr;
    owner = nullptr;
    for (size_t i = 0; i < names.size(); ++i)
    {
        TVelaName name;
        bool known = findName(names[i], name);
        Property* found = nullptr;
        if (object)
        {
            owner = object;
            const PropertySet* set = object->getPropertySet();
            found = known && set ? set->findProperty(name) : nullptr;
            if (found)
                address = advance(object, found->getOffset());
        }
        else if (current)
        {
            found = known ? current->findChild(name) : nullptr;
            if (found)
                address = advance(address, found->getLocalOffset());
        }
        // A name that matches nothing must not leave the walk on the enclosing value.
        if (!found)
        {
            detail::logDefault("解析属性路径“" + toString() + "”时找不到属性名:" + names[i], LML_WARNING);
            return false;
        }
        current = found;
        object = referencedObject(current, address);
        if (indices[i].kind == PropertyIndex::NONE)
            continue;
        if (!applyIndex(i, current, address))
        {
            const PropertyIndex& index = indices[i];
            String shown =
                index.kind == PropertyIndex::NUMBER ? StringConverter::toString(int(index.number)) : index.key;
            detail::logDefault("解析属性路径“" + toString() + "”时找不到属性索引:" + names[i] + "[" + shown + "]",
                               LML_WARNING);
            return false;
        }
        object = referencedObject(current, address);
    }
    value = address;
    property = current;
    return true;
}

Property* PropertyPath::getProperty(VelaObject* root, const String& path)
{
    VelaObject* owner;
    void* value;
    Property* property;
    return PropertyPath(path).resolve(root, owner, value, property) ? property : nullptr;
}

bool PropertyPath::getValueAsString(VelaObject* root, const String& path, String& out)
{
    VelaObject* owner;
    void* value;
    Property* property;
    if (!PropertyPath(path).resolve(root, owner, value, property))
        return false;
    out = property->toString(value);
    return true;
}

bool PropertyPath::setValueFromString(VelaObject* root, const String& path, const String& text)
{
    VelaObject* owner;
    void* value;
    Property* property;
    if (!PropertyPath(path).resolve(root, owner, value, property))
        return false;
    property->fromString(text, value);
    if (owner)
        VelaObject::notifyPropertyChanged(owner, property);
    return true;
}

String PropertyPath::getPropertyFullName(const Property* property)
{
    String fullName = property->getName().toString();
    for (const Property* outer = property->getParent(); outer; outer = outer->getParent())
        fullName = outer->getName().toString() + "." + fullName;
    return fullName;
}

bool VelaObject::setPropertyFromString(const String& path, const String& text)
{
    return PropertyPath::setValueFromString(this, path, text);
}

bool VelaObject::getPropertyAsString(const String& path, String& out)
{
    return PropertyPath::getValueAsString(this, path, out);
}

} // namespace Vela
