#include "vela/ObjectFactory.h"
#include "base/EngineInternal.h"

#include "vela/ClassInfo.h"
#include "vela/Exception.h"
#include "vela/LogManager.h"
#include "vela/STLAllocator.h"
#include "vela/VelaObject.h"

#include <map>

namespace Vela
{

namespace
{
using FactoryMap =
    std::map<TVelaName, ObjectFactory*, std::less<TVelaName>, STLAllocator<std::pair<const TVelaName, ObjectFactory*>>>;

// Filled while modules start and stop, before and after the threads that load objects run.
FactoryMap& factories()
{
    static FactoryMap map;
    return map;
}

void logFactoryLine(const char* operation, const TVelaName& className)
{
    detail::logDefault(String(operation) + className.toString());
}
} // namespace

void ObjectFactory::destroyInstance(VelaObject* object)
{
    delete object;
}

void registerVelaFactory(const TVelaName& className, ObjectFactory* factory)
{
    factories()[className] = factory;
    logFactoryLine("registerVelaFactory ", className);
}

void registerVelaFactory(const ClassInfo* record, ObjectFactory* factory)
{
    registerVelaFactory(record->getName(), factory);
}

size_t unregisterVelaFactory(const TVelaName& className)
{
    logFactoryLine("unregisterVelaFactory ", className);
    return factories().erase(className);
}

size_t unregisterVelaFactory(const ClassInfo* record)
{
    return unregisterVelaFactory(record->getName());
}

void destroyFactory(const TVelaName& className)
{
    logFactoryLine("destroyFactory ", className);
    FactoryMap& map = factories();
    auto it = map.find(className);
    if (it == map.end())
        return;
    ObjectFactory* factory = it->second;
    map.erase(it);
    delete factory;
}

void destroyFactory(const ClassInfo* record)
{
    destroyFactory(record->getName());
}

ObjectFactory* findVelaFactory(const TVelaName& className)
{
    FactoryMap& map = factories();
    auto it = map.find(className);
    return it == map.end() ? nullptr : it->second;
}

bool isVelaFactoryRegistered(const TVelaName& className)
{
    return factories().count(className) != 0;
}

bool VelaObject::hasFactory(const TVelaName& className)
{
    return findVelaFactory(className) != nullptr;
}

ObjectFactory* VelaObject::getFactory(const TVelaName& className)
{
    ObjectFactory* factory = findVelaFactory(className);
    if (!factory)
        VELA_EXCEPT(Exception::ERR_ITEM_NOT_FOUND, className.toString() + "这个类工厂找不到!",
                    "VelaObject::getFactory");
    return factory;
}

VelaObject* VelaObject::createObjectByClass(const TVelaName& className, const TVelaName& objectName)
{
    ObjectFactory* factory = findVelaFactory(className);
    return factory ? factory->createObject(objectName) : nullptr;
}

bool VelaObject::destroyObject(VelaObject* object)
{
    if (!object)
        return false;
    ObjectFactory* factory = findVelaFactory(object->getClassInfo()->getName());
    if (!factory)
        return false;
    factory->destroyInstance(object);
    return true;
}

} // namespace Vela
