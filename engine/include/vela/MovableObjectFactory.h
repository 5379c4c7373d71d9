// The factory of one kind of movable scene object, registered with the root under its type name.
#pragma once

#include "vela/AllocatedObject.h"
#include "vela/VelaName.h"

namespace Vela
{

class MovableObjectFactory : public AllocatedObject<CategorisedAllocPolicy<MEMCATEGORY_SCENE_OBJECTS>>
{
public:
    virtual ~MovableObjectFactory() = default;
    // The movable type this factory makes, for example "Entity".
    virtual const TVelaName& getType() const = 0;
    // The category some factories belong to; the empty name for the others.
    virtual const TVelaName& getCategory() const
    {
        static const TVelaName none;
        return none;
    }
};

} // namespace Vela
