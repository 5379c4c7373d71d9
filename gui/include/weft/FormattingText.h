// Text forms of the look-and-feel enumerations; unknown text reads as the first value.
#pragma once

#include "weft/Enums.h"
#include "weft/String.h"

namespace Weft
{

struct FormattingText
{
    static VerticalFormatting stringToVertFormat(const String& str);
    static String vertFormatToString(VerticalFormatting format);
    static HorizontalFormatting stringToHorzFormat(const String& str);
    static String horzFormatToString(HorizontalFormatting format);
    static VerticalTextFormatting stringToVertTextFormat(const String& str);
    static String vertTextFormatToString(VerticalTextFormatting format);
    static HorizontalTextFormatting stringToHorzTextFormat(const String& str);
    static String horzTextFormatToString(HorizontalTextFormatting format);
    static DimensionType stringToDimensionType(const String& str);
    static String dimensionTypeToString(DimensionType type);
    static DimensionOperator stringToDimensionOperator(const String& str);
    static String dimensionOperatorToString(DimensionOperator op);
    static FontMetricType stringToFontMetricType(const String& str);
    static String fontMetricTypeToString(FontMetricType metric);
    static FrameImageComponent stringToFrameImageComponent(const String& str);
    static String frameImageComponentToString(FrameImageComponent part);
};

} // namespace Weft
