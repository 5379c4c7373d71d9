// The entity property table ("GameConfig/csv/Property.csv"): property numbers by their fixed names, the
// display text of each number, and one fixed flag per number.
#pragma once

#include "tavik/String.h"

#include <cstdint>
#include <map>

class IEntityPropertyCfg
{
public:
    // The number of the row with this index name, or -1.
    virtual int32_t getPropertyId(const Tavik::String& name) const = 0;
    // The display text of a number; empty when the table has no row for it.
    virtual Tavik::String getPropertyText(int32_t id) const = 0;
    // The smallest number whose text equals the argument exactly, or -1.
    virtual int32_t getPropertyIdByText(const Tavik::String& text) const = 0;
    virtual const std::map<int32_t, Tavik::String>& getPropertyTextMap() const = 0;
    // The fixed flag of a number up to 758; false above.
    virtual bool getPropertyFlag(uint32_t id) const = 0;

protected:
    ~IEntityPropertyCfg() = default;
};
