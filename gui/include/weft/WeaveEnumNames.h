// The words of look-and-feel files for the GUI's formatting, alignment, dimension, metric, operator and frame
// part values, both ways. Only exact words match; every conversion has its own fallback.
#pragma once

#include "weft/Enums.h"
#include "weft/String.h"

namespace Weft
{

class WeaveEnumNames
{
public:
    static VerticalFormatting parseVertFormat(const String& word);
    static String vertFormatName(VerticalFormatting value);
    static HorizontalFormatting parseHorzFormat(const String& word);
    static String horzFormatName(HorizontalFormatting value);
    static VerticalTextFormatting parseVertTextFormat(const String& word);
    static String vertTextFormatName(VerticalTextFormatting value);
    static HorizontalTextFormatting parseHorzTextFormat(const String& word);
    static String horzTextFormatName(HorizontalTextFormatting value);
    static String vertAlignmentName(VerticalAlignment value);
    static String horzAlignmentName(HorizontalAlignment value);
    static DimensionType parseDimensionType(const String& word);
    static String dimensionTypeName(DimensionType value);
    static FontMetricType parseFontMetricType(const String& word);
    static String fontMetricTypeName(FontMetricType value);
    static DimensionOperator parseDimensionOperator(const String& word);
    static String dimensionOperatorName(DimensionOperator value);
    static FrameImageComponent parseFrameImageComponent(const String& word);
    static String frameImageComponentName(FrameImageComponent value);
    // Whether the word is one of the table's (the parse above then gives its value, not the fallback).
    static bool isVertFormat(const String& word);
    static bool isHorzFormat(const String& word);
    static bool isVertTextFormat(const String& word);
    static bool isHorzTextFormat(const String& word);
    static bool isFrameImageComponent(const String& word);
};

} // namespace Weft
