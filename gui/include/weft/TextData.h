// The window's text together with its binding to outside data.
#pragma once

#include "weft/String.h"

namespace Weft
{

class TextData
{
public:
    // Brings the value up to date from its source, when it is bound.
    void refresh() {}
    const String& getValue() const { return d_value; }
    void setValue(const String& value) { d_value = value; }

private:
    String d_value;
};

} // namespace Weft
