// Factories of reflected classes, registered in one process-wide map by class name; the object stream
// re-creates objects through them, and object properties create and destroy referenced objects.
#pragma once

#include "vela/VelaName.h"

#include <cstddef>

namespace Vela
{

class ClassInfo;
class Stream;
class VelaObject;

class ObjectFactory
{
public:
    virtual ~ObjectFactory() = default;
    // A new object of the factory's class with the given name.
    virtual VelaObject* createObject(const TVelaName& objectName) = 0;
    // A new object that has read its own part from the stream; null (and the object destroyed) when its load
    // fails.
    virtual VelaObject* createInstance(Stream& stream);
    // Deletes the object through its virtual destructor; null is ignored.
    virtual void destroyInstance(VelaObject* object);
};

// The factory of a class T default-constructible and derived from VelaObject.
template <class T>
class TObjectFactory : public ObjectFactory
{
public:
    VelaObject* createObject(const TVelaName& objectName) override
    {
        T* object = new T();
        object->setName(objectName);
        return object;
    }
};

// Stores the factory under the class name, replacing any other; the registry does not own it.
void registerVelaFactory(const TVelaName& className, ObjectFactory* factory);
void registerVelaFactory(const ClassInfo* record, ObjectFactory* factory);
// Removes the entry without deleting the factory; the number of entries removed.
size_t unregisterVelaFactory(const TVelaName& className);
size_t unregisterVelaFactory(const ClassInfo* record);
// Removes the entry and deletes its factory.
void destroyFactory(const TVelaName& className);
void destroyFactory(const ClassInfo* record);
// Null when none is registered.
ObjectFactory* findVelaFactory(const TVelaName& className);
// Whether the class has an entry, even one holding no factory.
bool isVelaFactoryRegistered(const TVelaName& className);

} // namespace Vela
