// Registries of named resources read from XML files (imagesets, fonts, schemes). A registry owns its objects,
// decides what happens when a new object arrives under a taken name, destroys them by name, by reference or all
// at once, and announces creations, replacements and destructions as resource events.
#pragma once

#include "weft/EventSet.h"
#include "weft/Exceptions.h"
#include "weft/Logger.h"
#include "weft/Vector.h"
#include "weft/XMLSerializer.h"

namespace Weft
{

enum XMLResourceExistsAction : int32_t
{
    XREA_RETURN = 0,
    XREA_REPLACE = 1,
    XREA_THROW = 2
};

class ResourceEventSet : public EventSet
{
public:
    static const String& EventNamespace();
    static const String& EventResourceCreated();
    static const String& EventResourceDestroyed();
    static const String& EventResourceReplaced();
};

// The source name and line that a failed lookup reports.
inline constexpr const char* kNamedResourceSource = "engine\\3d\\weft\\weft\\include\\WeftNamedXMLResourceManager";
inline constexpr int kNamedResourceGetLine = 280;

template <class T, class U>
class NamedXMLResourceManager : public ResourceEventSet, public GuiAllocatedObject
{
public:
    using ObjectRegistry = GuiMap<String, T*, String::FastLessCompare>;

    class ObjectIterator
    {
    public:
        ObjectIterator(typename ObjectRegistry::const_iterator start, typename ObjectRegistry::const_iterator end)
            : d_start(start), d_current(start), d_end(end)
        {
        }
        bool isAtEnd() const { return d_current == d_end; }
        ObjectIterator& operator++()
        {
            ++d_current;
            return *this;
        }
        const String& getCurrentKey() const { return d_current->first; }
        T* getCurrentValue() const { return d_current->second; }

    private:
        typename ObjectRegistry::const_iterator d_start, d_current, d_end;
    };

    explicit NamedXMLResourceManager(const String& resourceType) : d_resourceType(resourceType) {}
    ~NamedXMLResourceManager() override = default;

    T& create(const String& xmlFilename, const String& resourceGroup = String(),
              XMLResourceExistsAction action = XREA_RETURN)
    {
        U handler(xmlFilename, resourceGroup);
        T* object = &handler.getObject();
        const String name(handler.getName());
        return checkExistingObjectAction(name, object, action);
    }

    void destroy(const String& objectName)
    {
        auto it = d_objects.find(objectName);
        if (it != d_objects.end())
            destroyObject(it);
    }

    void destroy(const T& object)
    {
        for (auto it = d_objects.begin(); it != d_objects.end(); ++it)
            if (it->second == &object)
            {
                destroyObject(it);
                return;
            }
    }

    void destroyAll()
    {
        while (!d_objects.empty())
            destroyObject(d_objects.begin());
    }

    T& get(const String& objectName) const
    {
        auto it = d_objects.find(objectName);
        if (it == d_objects.end())
            throw UnknownObjectException("NamedXMLResourceManager::get: No object of type '" + d_resourceType +
                                             "' named '" + objectName + "' is present in the collection.",
                                         kNamedResourceSource, kNamedResourceGetLine);
        return *it->second;
    }

    bool isDefined(const String& objectName) const { return d_objects.find(objectName) != d_objects.end(); }
    size_t getObjectCount() const { return d_objects.size(); }
    ObjectIterator getIterator() const { return ObjectIterator(d_objects.begin(), d_objects.end()); }
    const String& getResourceType() const { return d_resourceType; }

    // Registers the new object under the name, or does what the action says when the name is taken. The call
    // owns the object: it is deleted when not registered.
    T& checkExistingObjectAction(const String& objectName, T* object, XMLResourceExistsAction action)
    {
        const String* event = &EventResourceCreated();
        if (isDefined(objectName))
        {
            switch (action)
            {
            case XREA_RETURN:
                Logger::log("---- Returning existing instance of " + d_resourceType + " named '" + objectName + "'.");
                delete object;
                return *d_objects[objectName];
            case XREA_REPLACE:
                Logger::log("---- Replacing existing instance of " + d_resourceType + " named '" + objectName +
                            "' (DANGER!).");
                destroy(objectName);
                event = &EventResourceReplaced();
                break;
            case XREA_THROW:
                delete object;
                throw AlreadyExistsException("NamedXMLResourceManager::checkExistingObjectAction: an object of type '" +
                                                 d_resourceType + "' named '" + objectName +
                                                 "' already exists in the collection.",
                                             kNamedResourceSource, __LINE__);
            default:
                delete object;
                throw InvalidRequestException(
                    "NamedXMLResourceManager::checkExistingObjectAction: Invalid Weft::XMLResourceExistsAction was "
                    "specified.",
                    kNamedResourceSource, __LINE__);
            }
        }
        d_objects[objectName] = object;
        afterObjectAdded(*object);
        ResourceEventArgs args(d_resourceType, objectName);
        fireEvent(*event, args, EventNamespace());
        return *object;
    }

protected:
    virtual void afterObjectAdded(T& object) { (void)object; }
    // Runs while the object still exists, before it is deleted.
    virtual void beforeObjectDestroyed(T& object) { (void)object; }

    // For registries of objects that scale with the display and write themselves as XML.
    void notifyObjectsOfDisplaySize(const Size& size)
    {
        for (auto& entry : d_objects)
            entry.second->notifyDisplaySizeChanged(size);
    }
    // UnknownObjectException for an unknown name, before anything is written.
    void writeObjectToStream(const String& objectName, std::ostream& out) const
    {
        const T& object = get(objectName);
        XMLSerializer xml(out);
        object.writeXMLToStream(xml);
    }

    void destroyObject(typename ObjectRegistry::iterator it)
    {
        Logger::log("Object of type '" + d_resourceType + "' named '" + it->first + "' has been destroyed. " +
                        addressText(it->second),
                    Informative);
        ResourceEventArgs args(d_resourceType, it->first);
        T* object = it->second;
        d_objects.erase(it);
        beforeObjectDestroyed(*object);
        delete object;
        fireEvent(EventResourceDestroyed(), args, EventNamespace());
    }

    String d_resourceType;
    ObjectRegistry d_objects;
};

} // namespace Weft
