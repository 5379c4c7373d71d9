// Writes to the two fields of an engine property that the GUI changes when it enters a property into a class:
// the owning class name and the flags.
#pragma once

#include "vela/Property.h"

namespace Weft
{

struct VelaPropertyAccess : Vela::Property
{
    static void setClassName(Vela::Property& property, const Vela::TVelaName& name)
    {
        property.*(&VelaPropertyAccess::className) = name;
    }
    static void addFlags(Vela::Property& property, uint32_t bits) { property.*(&VelaPropertyAccess::flags) |= bits; }
};

} // namespace Weft
