#include "vela/DynamicObject.h"
#include "base/EngineInternal.h"

#include "vela/Exception.h"
#include "vela/LogManager.h"
#include "vela/MemberFunctionProperty.h"
#include "vela/PropertySet.h"
#include "vela/PropertySystem.h"
#include "vela/StringConverter.h"

#include <memory>
#include <new>

namespace Vela
{

VELA_IMPLEMENT_CLASS(DynamicObjectTemplate, "DynamicObjectTemplate", VelaObject);

namespace
{
DynamicObjectManager* gManager = nullptr;

using ObjectPtr = SharedPtr<VelaObject>;

template <class P, class T>
Property* createTypedProperty(const TVelaName& propertyName, const TVelaName& className, IPropertyNotifier* notifier)
{
    return createMemberFunctionProperty<P, T>(propertyName, className, notifier, &DynamicObject::setBufferValue<T>,
                                              &DynamicObject::getBufferValue<T>);
}

// The property of a supported type id, or null.
Property* createForType(int type, const TVelaName& propertyName, const TVelaName& className,
                        IPropertyNotifier* notifier)
{
    switch (type)
    {
    case PT_Bool:
        return createTypedProperty<BoolProperty, bool>(propertyName, className, notifier);
    case PT_Byte:
        return createTypedProperty<ByteProperty, int8_t>(propertyName, className, notifier);
    case PT_Short:
        return createTypedProperty<ShortProperty, int16_t>(propertyName, className, notifier);
    case PT_Int:
        return createTypedProperty<IntProperty, int32_t>(propertyName, className, notifier);
    case PT_Real:
        return createTypedProperty<RealProperty, Real>(propertyName, className, notifier);
    case PT_Radian:
        return createTypedProperty<RadianProperty, Radian>(propertyName, className, notifier);
    case PT_String:
        return createTypedProperty<StringProperty, String>(propertyName, className, notifier);
    case PT_Object:
        return createTypedProperty<ObjectPtrProperty, ObjectPtr>(propertyName, className, notifier);
    case PT_Vector2:
        return createTypedProperty<Vector2Property, Vector2>(propertyName, className, notifier);
    case PT_Vector3:
        return createTypedProperty<Vector3Property, Vector3>(propertyName, className, notifier);
    case PT_Vector4:
        return createTypedProperty<Vector4Property, Vector4>(propertyName, className, notifier);
    case PT_Colour:
        return createTypedProperty<ColourProperty, ColourValue>(propertyName, className, notifier);
    case PT_Quaternion:
        return createTypedProperty<QuaternionProperty, Quaternion>(propertyName, className, notifier);
    default:
        return nullptr;
    }
}

// The alignment of a value of a supported type id.
size_t alignmentOf(int type)
{
    switch (type)
    {
    case PT_Bool:
    case PT_Byte:
        return 1;
    case PT_Short:
        return alignof(int16_t);
    case PT_String:
        return alignof(String);
    case PT_Object:
        return alignof(ObjectPtr);
    default:
        return alignof(Real); // ints and every value made of floats
    }
}

// The refusal text of a type id that a template cannot hold, followed by what was being added.
String refusedType(int type, const char* action)
{
    if (type == PT_Bit)
        return String("暂不支持PT_Bit类型的属性，") + action;
    if (type == PT_Array)
        return String("暂不支持PT_Array类型的属性，") + action;
    return String("暂不支持当前类型的属性，") + action;
}

String describe(const TVelaName& propertyName, const String& description, const TVelaName& className)
{
    return propertyName.toString() + " , " + description + " , " + className.toString();
}
} // namespace

// Objects

DynamicObject::DynamicObject(DynamicObjectTemplate* owner) : owner(owner), buffer(owner->_requestBuffer())
{
    owner->instances.insert(this);
}

DynamicObject::~DynamicObject()
{
    DynamicObjectTemplate* creator = owner;
    creator->_releaseBuffer(buffer);
    creator->removeInstance(this);
}

const ClassInfo* DynamicObject::getClassInfo() const
{
    return &owner->objectClass;
}

PropertySet* DynamicObject::getPropertySet() const
{
    return owner->propertySet;
}

Property* DynamicObject::findByName(const String& propertyName, const char* source) const
{
    Property* property = owner->getProperty(TVelaName(propertyName, NAME_FIND));
    if (!property)
        VELA_EXCEPT(Exception::ERR_INTERNAL_ERROR, "属性集中找不到属性[" + propertyName + "]", source);
    return property;
}

Property* DynamicObject::findByIndex(uint32_t index, const char* source) const
{
    Property* property = owner->getProperty(index);
    if (!property)
        VELA_EXCEPT(Exception::ERR_INTERNAL_ERROR,
                    "属性集中找不到属性索引[" + StringConverter::toString(static_cast<unsigned int>(index)) + "]",
                    source);
    return property;
}

const Property* DynamicObject::findTyped(const String& propertyName, int type, const char* source) const
{
    const Property* property = findByName(propertyName, source);
    if (property->getType() != type)
        VELA_EXCEPT(Exception::ERR_INTERNAL_ERROR,
                    "错误的属性类型，属性[" + propertyName + "]的类型是" +
                        StringConverter::toString(property->getType()) + "，但期望的类型是" +
                        StringConverter::toString(type),
                    source);
    return property;
}

String DynamicObject::getAsString(const String& propertyName) const
{
    const Property* property = findByName(propertyName, "DynamicObject::getAsString");
    return property->toString(property->getField(this));
}

void DynamicObject::setFromString(const String& propertyName, const String& text)
{
    const Property* property = findByName(propertyName, "DynamicObject::setFromString");
    property->fromString(text, property->getField(this));
}

String DynamicObject::getAsString(uint32_t index) const
{
    const Property* property = findByIndex(index, "DynamicObject::getAsString");
    return property->toString(property->getField(this));
}

void DynamicObject::setFromString(uint32_t index, const String& text)
{
    const Property* property = findByIndex(index, "DynamicObject::setFromString");
    property->fromString(text, property->getField(this));
}

// Templates

DynamicObjectTemplate::DynamicObjectTemplate(const TVelaName& templateName) : VelaObject(templateName)
{
    objectClass.registerClass(templateName, &VelaObject::sClassInfo);
    auto set = std::make_unique<PropertySet>(templateName, TVelaName("VelaObject"));
    try
    {
        if (PropertySystem* system = PropertySystem::getSingletonPtr())
            system->registerPropertySet(set.get());
    }
    catch (...)
    {
        objectClass.unregisterClass();
        throw;
    }
    propertySet = set.release();
    registerVelaFactory(templateName, this);
}

DynamicObjectTemplate::~DynamicObjectTemplate()
{
    // Instances were checked by the caller.
    destroyAllProperties();
    if (findVelaFactory(name) == this)
        unregisterVelaFactory(name);
    PropertySystem* system = PropertySystem::getSingletonPtr();
    if (system && system->getPropertySet(name) == propertySet)
        system->unregisterPropertySet(name);
    else
        delete propertySet;
    objectClass.unregisterClass();
}

void DynamicObjectTemplate::refuseWhileInstances(const String& description, const char* source) const
{
    if (!instances.empty())
        VELA_EXCEPT(Exception::ERR_INTERNAL_ERROR, description, source);
}

Property* DynamicObjectTemplate::createProperty(const TVelaName& className, const TVelaName& propertyName, int type,
                                                const String& description, IPropertyNotifier* notifier)
{
    const char* source = "DynamicObjectTemplate::createProperty";
    if (propertyIndex.count(propertyName))
        VELA_EXCEPT(Exception::ERR_DUPLICATE_ITEM,
                    "正在添加属性[" + propertyName.toString() + "]时，发现此属性名的属性已存在", source);
    // Older buffers would be too short for the new value.
    refuseWhileInstances(
        "正在添加属性[" + propertyName.toString() + "]时，发现实例至少有一个，请先清空对象，再添加属性", source);
    std::unique_ptr<PropertyNotifierWrapper> wrapper(notifier ? new PropertyNotifierWrapper(notifier) : nullptr);
    Property* property = createForType(type, propertyName, className, wrapper.get());
    if (!property)
        VELA_EXCEPT(Exception::ERR_INVALIDPARAMS,
                    refusedType(type, "正在创建属性：") + describe(propertyName, description, className), source);
    wrapper.release();
    properties.push_back(property);
    propertyIndex[propertyName] = uint32_t(properties.size() - 1);
    propertySet->addProperty(property);
    layout();
    return property;
}

void DynamicObjectTemplate::destroyProperty(const TVelaName& propertyName)
{
    refuseWhileInstances("正在删除属性[" + propertyName.toString() +
                             "]时，发现实例至少有一个，请先清空对象，再删除属性",
                         "DynamicObjectTemplate::destroyProperty");
    auto it = propertyIndex.find(propertyName);
    if (it == propertyIndex.end())
        return;
    Property* property = properties[it->second];
    propertySet->removeProperty(property);
    properties.erase(properties.begin() + ptrdiff_t(it->second));
    delete property;
    propertyIndex.clear();
    for (uint32_t i = 0; i < properties.size(); ++i)
        propertyIndex[properties[i]->getName()] = i;
    layout();
}

void DynamicObjectTemplate::destroyAllProperties()
{
    refuseWhileInstances("正在删除所有属性时，发现实例至少有一个，请先清空对象，再删除属性",
                         "DynamicObjectTemplate::destroyAllProperties");
    for (Property* property : properties)
    {
        propertySet->removeProperty(property);
        delete property;
    }
    properties.clear();
    propertyIndex.clear();
    bufferSize = 0;
}

void DynamicObjectTemplate::layout()
{
    size_t end = 0;
    for (Property* property : properties)
    {
        size_t align = alignmentOf(property->getType());
        size_t offset = (end + align - 1) / align * align;
        property->setOffset(int32_t(offset));
        end = offset + property->getSize();
    }
    bufferSize = end;
}

Property* DynamicObjectTemplate::getProperty(const TVelaName& propertyName) const
{
    auto it = propertyIndex.find(propertyName);
    return it == propertyIndex.end() ? nullptr : properties[it->second];
}

Property* DynamicObjectTemplate::getProperty(uint32_t index) const
{
    return index < properties.size() ? properties[index] : nullptr;
}

VelaObject* DynamicObjectTemplate::createObject(const TVelaName&)
{
    return new DynamicObject(this);
}

unsigned char* DynamicObjectTemplate::_requestBuffer() const
{
    if (bufferSize == 0)
        return nullptr;
    auto* buffer = static_cast<unsigned char*>(getMalloc()->malloc(bufferSize));
    if (!buffer)
        throw std::bad_alloc();
    for (const Property* property : properties)
    {
        void* field = buffer + property->getOffset();
        switch (property->getType())
        {
        case PT_Bool:
            new (field) bool(false);
            break;
        case PT_Byte:
            new (field) int8_t(0);
            break;
        case PT_Short:
            new (field) int16_t(0);
            break;
        case PT_Int:
            new (field) int32_t(0);
            break;
        case PT_Real:
            new (field) Real(0);
            break;
        case PT_Radian:
            new (field) Radian(0);
            break;
        case PT_String:
            new (field) String();
            break;
        case PT_Object:
            new (field) ObjectPtr();
            break;
        case PT_Vector2:
            new (field) Vector2(0, 0);
            break;
        case PT_Vector3:
            new (field) Vector3(0, 0, 0);
            break;
        case PT_Vector4:
            new (field) Vector4(0, 0, 0, 0);
            break;
        case PT_Colour:
            new (field) ColourValue(1, 1, 1, 1);
            break;
        case PT_Quaternion:
            new (field) Quaternion(1, 0, 0, 0);
            break;
        default:
            // createProperty never makes one; nothing before this value needs destroying but strings and
            // pointers, which release below.
            _releaseBuffer(buffer, property);
            VELA_EXCEPT(Exception::ERR_INVALIDPARAMS,
                        refusedType(property->getType(), "正在添加属性：") +
                            describe(property->getName(), String(), property->getClassName()),
                        "DynamicObjectTemplate::_requestBuffer");
        }
    }
    return buffer;
}

void DynamicObjectTemplate::_releaseBuffer(unsigned char* buffer) const
{
    _releaseBuffer(buffer, nullptr);
}

void DynamicObjectTemplate::_releaseBuffer(unsigned char* buffer, const Property* end) const
{
    if (!buffer)
        return;
    for (const Property* property : properties)
    {
        if (property == end)
            break;
        void* field = buffer + property->getOffset();
        if (property->getType() == PT_String)
            static_cast<String*>(field)->~String();
        else if (property->getType() == PT_Object)
            static_cast<ObjectPtr*>(field)->~ObjectPtr();
    }
    getMalloc()->free(buffer);
}

void DynamicObjectTemplate::removeInstance(DynamicObject* object)
{
    instances.erase(object);
    if (orphaned && instances.empty())
        delete this;
}

// The manager

DynamicObjectManager::DynamicObjectManager()
{
    gManager = this;
}

DynamicObjectManager::~DynamicObjectManager()
{
    for (auto& [templateName, dynamicTemplate] : templates)
    {
        if (dynamicTemplate->instances.empty())
        {
            delete dynamicTemplate;
            continue;
        }
        detail::logDefault("销毁模板[" + templateName.toString() + "]时，发现实例至少有一个，模板将随最后一个实例销毁",
                           LML_ERROR);
        dynamicTemplate->orphaned = true;
    }
    templates.clear();
    if (gManager == this)
        gManager = nullptr;
}

DynamicObjectManager* DynamicObjectManager::getSingletonPtr()
{
    return gManager;
}

DynamicObjectManager& DynamicObjectManager::getSingleton()
{
    return *gManager;
}

DynamicObjectTemplate* DynamicObjectManager::createTemplate(const TVelaName& templateName)
{
    const char* source = "DynamicObjectManager::createTemplate";
    if (VelaObject::hasFactory(templateName))
        VELA_EXCEPT(Exception::ERR_DUPLICATE_ITEM, "已经存在名为[" + templateName.toString() + "]的对象工厂", source);
    if (templates.count(templateName))
        VELA_EXCEPT(Exception::ERR_DUPLICATE_ITEM, "已经存在名为[" + templateName.toString() + "]的模板", source);
    auto* created = new DynamicObjectTemplate(templateName);
    templates[templateName] = created;
    return created;
}

DynamicObjectTemplate* DynamicObjectManager::getTemplate(const TVelaName& templateName) const
{
    auto it = templates.find(templateName);
    return it == templates.end() ? nullptr : it->second;
}

void DynamicObjectManager::destroyTemplate(const TVelaName& templateName)
{
    auto it = templates.find(templateName);
    if (it == templates.end())
        return;
    // Refused with the template's own exception while objects live; nothing has changed then.
    it->second->destroyAllProperties();
    delete it->second;
    templates.erase(it);
}

DynamicObject* DynamicObjectManager::createDynamicObject(const TVelaName& templateName)
{
    DynamicObjectTemplate* found = getTemplate(templateName);
    if (!found)
        VELA_EXCEPT(Exception::ERR_ITEM_NOT_FOUND, "找不到名为[" + templateName.toString() + "]的模板",
                    "DynamicObjectManager::createDynamicObject");
    return new DynamicObject(found);
}

} // namespace Vela
