// The factory of one kind of movable scene object, registered with the root under its type name; scene
// managers create and destroy objects of that type through it.
#pragma once

#include "vela/AllocatedObject.h"
#include "vela/String.h"

#include "vela/ObjectFactory.h"
#include "vela/VelaName.h"
#include <map>

#include <cstdint>

namespace Vela
{

class MovableObject;
class SceneManager;

using NameValuePairList = std::map<String, String>;

class MovableObjectFactory : public ObjectFactory,
                             public AllocatedObject<CategorisedAllocPolicy<MEMCATEGORY_SCENE_OBJECTS>>
{
public:
    using AllocatedObject::operator new;
    using AllocatedObject::operator delete;

    // Makes the object, then tells it its factory and its manager.
    virtual MovableObject* createInstance(const TVelaName& name, SceneManager* manager,
                                          const NameValuePairList* params = nullptr);
    using ObjectFactory::createInstance;
    virtual uint32_t getTypeFlags() const { return 0xFFFFFFFF; }
    // The movable type this factory makes; the blank name in the base.
    virtual const TVelaName& getType() const;
    // The category some factories belong to; the blank name for the others.
    virtual const TVelaName& getCategory() const;

protected:
    virtual MovableObject* createInstanceImpl(const TVelaName& name, const NameValuePairList* params) = 0;
};

} // namespace Vela
