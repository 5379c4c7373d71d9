// A module that would register window factories from a library; this system registers its factories by code,
// so a module without a library does nothing.
#pragma once

#include "weft/Base.h"
#include "weft/String.h"

namespace Weft
{

class FactoryModule : public GuiAllocatedObject
{
public:
    FactoryModule() = default;
    virtual ~FactoryModule() = default;
    void registerFactory(const String& type) const { (void)type; }
    unsigned int registerAllFactories() const { return 0; }
};

} // namespace Weft
