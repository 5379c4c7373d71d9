// Counts the pixels that pass the depth test between a begin and an end, so that callers can skip objects that
// are hidden. Made by the render system, which owns its queries.
#pragma once

#include "vela/AllocatedObject.h"

#include <cstdint>

namespace Vela
{

class HardwareOcclusionQuery : public AllocatedObject<CategorisedAllocPolicy<MEMCATEGORY_GENERAL>>
{
public:
    virtual ~HardwareOcclusionQuery() = default;

    virtual void beginOcclusionQuery() = 0;
    virtual void endOcclusionQuery() = 0;
    // Waits for the result of the last begin and end; without one outstanding, the stored count.
    virtual bool pullOcclusionQuery(uint32_t* numOfFragments) = 0;
    virtual bool isStillOutstanding() = 0;

    uint32_t getLastQuerysPixelcount() const { return pixelCount; }

protected:
    uint32_t pixelCount = 0;
    bool isQueryResultStillOutstanding = false;
};

} // namespace Vela
