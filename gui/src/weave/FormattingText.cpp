#include "weft/FormattingText.h"

namespace Weft
{

namespace
{
// Names indexed by value; unknown text gives fallback.
template <size_t N>
int32_t lookup(const String& str, const char* const (&names)[N], int32_t fallback = 0)
{
    for (size_t i = 0; i < N; ++i)
        if (str == names[i])
            return int32_t(i);
    return fallback;
}

template <size_t N>
String name(int32_t value, const char* const (&names)[N])
{
    return value >= 0 && size_t(value) < N ? String(names[value]) : String(names[0]);
}

const char* const kVertFormats[] = {"TopAligned", "CentreAligned", "BottomAligned", "Stretched", "Tiled"};
const char* const kHorzFormats[] = {"LeftAligned", "CentreAligned", "RightAligned", "Stretched", "Tiled"};
const char* const kVertTextFormats[] = {"TopAligned", "CentreAligned", "BottomAligned"};
const char* const kHorzTextFormats[] = {"LeftAligned",         "RightAligned",         "CentreAligned",
                                        "Justified",           "WordWrapLeftAligned",  "WordWrapRightAligned",
                                        "WordWrapCentreAligned", "WordWrapJustified"};
const char* const kDimensionTypes[] = {"LeftEdge",   "XPosition", "TopEdge", "YPosition", "RightEdge",
                                       "BottomEdge", "Width",     "Height",  "XOffset",   "YOffset"};
const char* const kOperators[] = {"Noop", "Add", "Subtract", "Multiply", "Divide"};
const char* const kMetrics[] = {"LineSpacing", "Baseline", "HorzExtent"};
const char* const kFrameParts[] = {"Background",       "TopLeftCorner", "TopRightCorner",
                                   "BottomLeftCorner", "BottomRightCorner", "LeftEdge",
                                   "RightEdge",        "TopEdge",       "BottomEdge"};
} // namespace

VerticalFormatting FormattingText::stringToVertFormat(const String& str)
{
    return VerticalFormatting(lookup(str, kVertFormats));
}

String FormattingText::vertFormatToString(VerticalFormatting format)
{
    return name(format, kVertFormats);
}

HorizontalFormatting FormattingText::stringToHorzFormat(const String& str)
{
    return HorizontalFormatting(lookup(str, kHorzFormats));
}

String FormattingText::horzFormatToString(HorizontalFormatting format)
{
    return name(format, kHorzFormats);
}

VerticalTextFormatting FormattingText::stringToVertTextFormat(const String& str)
{
    return VerticalTextFormatting(lookup(str, kVertTextFormats));
}

String FormattingText::vertTextFormatToString(VerticalTextFormatting format)
{
    return name(format, kVertTextFormats);
}

HorizontalTextFormatting FormattingText::stringToHorzTextFormat(const String& str)
{
    return HorizontalTextFormatting(lookup(str, kHorzTextFormats));
}

String FormattingText::horzTextFormatToString(HorizontalTextFormatting format)
{
    return name(format, kHorzTextFormats);
}

DimensionType FormattingText::stringToDimensionType(const String& str)
{
    return DimensionType(lookup(str, kDimensionTypes, DT_INVALID));
}

String FormattingText::dimensionTypeToString(DimensionType type)
{
    return name(type, kDimensionTypes);
}

DimensionOperator FormattingText::stringToDimensionOperator(const String& str)
{
    return DimensionOperator(lookup(str, kOperators));
}

String FormattingText::dimensionOperatorToString(DimensionOperator op)
{
    return name(op, kOperators);
}

FontMetricType FormattingText::stringToFontMetricType(const String& str)
{
    return FontMetricType(lookup(str, kMetrics, FMT_HORZ_EXTENT));
}

String FormattingText::fontMetricTypeToString(FontMetricType metric)
{
    return name(metric, kMetrics);
}

FrameImageComponent FormattingText::stringToFrameImageComponent(const String& str)
{
    return FrameImageComponent(lookup(str, kFrameParts));
}

String FormattingText::frameImageComponentToString(FrameImageComponent part)
{
    return name(part, kFrameParts);
}

} // namespace Weft
