// Type codes of table columns, shared by the text tables and the binary tables.
#pragma once

#include <cstdint>

namespace Tavik
{

enum TableFieldType : int32_t
{
    FIELD_TYPE_INT = 1,
    FIELD_TYPE_FLOAT = 3,
    FIELD_TYPE_BOOL = 4,
    FIELD_TYPE_MACRO = 5, // text tables only: a macro name, replaced by the macro's value
    FIELD_TYPE_INT64 = 132,
    FIELD_TYPE_STRING = 133,
};

} // namespace Tavik
