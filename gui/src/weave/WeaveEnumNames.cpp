#include "weft/WeaveEnumNames.h"

#include <iterator>

namespace Weft
{

namespace
{

template <class E>
struct Word
{
    E value;
    const char* word;
};

const Word<VerticalFormatting> kVertFormats[] = {{VF_TOP_ALIGNED, "TopAligned"},
                                                 {VF_CENTRE_ALIGNED, "CentreAligned"},
                                                 {VF_BOTTOM_ALIGNED, "BottomAligned"},
                                                 {VF_STRETCHED, "Stretched"},
                                                 {VF_TILED, "Tiled"}};
const Word<HorizontalFormatting> kHorzFormats[] = {{HF_LEFT_ALIGNED, "LeftAligned"},
                                                   {HF_CENTRE_ALIGNED, "CentreAligned"},
                                                   {HF_RIGHT_ALIGNED, "RightAligned"},
                                                   {HF_STRETCHED, "Stretched"},
                                                   {HF_TILED, "Tiled"}};
const Word<VerticalTextFormatting> kVertTextFormats[] = {
    {VTF_TOP_ALIGNED, "TopAligned"}, {VTF_CENTRE_ALIGNED, "CentreAligned"}, {VTF_BOTTOM_ALIGNED, "BottomAligned"}};
const Word<HorizontalTextFormatting> kHorzTextFormats[] = {{HTF_LEFT_ALIGNED, "LeftAligned"},
                                                           {HTF_RIGHT_ALIGNED, "RightAligned"},
                                                           {HTF_CENTRE_ALIGNED, "CentreAligned"},
                                                           {HTF_JUSTIFIED, "Justified"},
                                                           {HTF_WORDWRAP_LEFT_ALIGNED, "WordWrapLeftAligned"},
                                                           {HTF_WORDWRAP_RIGHT_ALIGNED, "WordWrapRightAligned"},
                                                           {HTF_WORDWRAP_CENTRE_ALIGNED, "WordWrapCentreAligned"},
                                                           {HTF_WORDWRAP_JUSTIFIED, "WordWrapJustified"}};
const Word<VerticalAlignment> kVertAlignments[] = {
    {VA_TOP, "TopAligned"}, {VA_CENTRE, "CentreAligned"}, {VA_BOTTOM, "BottomAligned"}};
const Word<HorizontalAlignment> kHorzAlignments[] = {
    {HA_LEFT, "LeftAligned"}, {HA_CENTRE, "CentreAligned"}, {HA_RIGHT, "RightAligned"}};
const Word<DimensionType> kDimensionTypes[] = {
    {DT_LEFT_EDGE, "LeftEdge"},   {DT_X_POSITION, "XPosition"}, {DT_TOP_EDGE, "TopEdge"},
    {DT_Y_POSITION, "YPosition"}, {DT_RIGHT_EDGE, "RightEdge"}, {DT_BOTTOM_EDGE, "BottomEdge"},
    {DT_WIDTH, "Width"},          {DT_HEIGHT, "Height"},        {DT_X_OFFSET, "XOffset"},
    {DT_Y_OFFSET, "YOffset"},     {DT_INVALID, "Invalid"}};
const Word<FontMetricType> kFontMetrics[] = {
    {FMT_LINE_SPACING, "LineSpacing"}, {FMT_BASELINE, "Baseline"}, {FMT_HORZ_EXTENT, "HorzExtent"}};
const Word<DimensionOperator> kOperators[] = {{DOP_NOOP, "Noop"},
                                              {DOP_ADD, "Add"},
                                              {DOP_SUBTRACT, "Subtract"},
                                              {DOP_MULTIPLY, "Multiply"},
                                              {DOP_DIVIDE, "Divide"}};
const Word<FrameImageComponent> kFrameParts[] = {{FIC_BACKGROUND, "Background"},
                                                 {FIC_TOP_LEFT_CORNER, "TopLeftCorner"},
                                                 {FIC_TOP_RIGHT_CORNER, "TopRightCorner"},
                                                 {FIC_BOTTOM_LEFT_CORNER, "BottomLeftCorner"},
                                                 {FIC_BOTTOM_RIGHT_CORNER, "BottomRightCorner"},
                                                 {FIC_LEFT_EDGE, "LeftEdge"},
                                                 {FIC_RIGHT_EDGE, "RightEdge"},
                                                 {FIC_TOP_EDGE, "TopEdge"},
                                                 {FIC_BOTTOM_EDGE, "BottomEdge"}};

template <class E, size_t N>
const Word<E>* findWord(const Word<E> (&table)[N], const String& word)
{
    for (const Word<E>& entry : table)
        if (word == entry.word)
            return &entry;
    return nullptr;
}

template <class E, size_t N>
E parse(const Word<E> (&table)[N], const String& word, E fallback)
{
    const Word<E>* entry = findWord(table, word);
    return entry ? entry->value : fallback;
}

template <class E, size_t N>
String name(const Word<E> (&table)[N], E value, const char* fallback)
{
    for (const Word<E>& entry : table)
        if (entry.value == value)
            return String(entry.word);
    return String(fallback);
}

} // namespace

VerticalFormatting WeaveEnumNames::parseVertFormat(const String& word)
{
    return parse(kVertFormats, word, VF_TOP_ALIGNED);
}

String WeaveEnumNames::vertFormatName(VerticalFormatting value)
{
    return name(kVertFormats, value, "TopAligned");
}

HorizontalFormatting WeaveEnumNames::parseHorzFormat(const String& word)
{
    return parse(kHorzFormats, word, HF_LEFT_ALIGNED);
}

String WeaveEnumNames::horzFormatName(HorizontalFormatting value)
{
    return name(kHorzFormats, value, "LeftAligned");
}

VerticalTextFormatting WeaveEnumNames::parseVertTextFormat(const String& word)
{
    return parse(kVertTextFormats, word, VTF_TOP_ALIGNED);
}

String WeaveEnumNames::vertTextFormatName(VerticalTextFormatting value)
{
    return name(kVertTextFormats, value, "TopAligned");
}

HorizontalTextFormatting WeaveEnumNames::parseHorzTextFormat(const String& word)
{
    return parse(kHorzTextFormats, word, HTF_LEFT_ALIGNED);
}

String WeaveEnumNames::horzTextFormatName(HorizontalTextFormatting value)
{
    return name(kHorzTextFormats, value, "LeftAligned");
}

String WeaveEnumNames::vertAlignmentName(VerticalAlignment value)
{
    return name(kVertAlignments, value, "TopAligned");
}

String WeaveEnumNames::horzAlignmentName(HorizontalAlignment value)
{
    return name(kHorzAlignments, value, "LeftAligned");
}

DimensionType WeaveEnumNames::parseDimensionType(const String& word)
{
    return parse(kDimensionTypes, word, DT_INVALID);
}

String WeaveEnumNames::dimensionTypeName(DimensionType value)
{
    return name(kDimensionTypes, value, "Invalid");
}

FontMetricType WeaveEnumNames::parseFontMetricType(const String& word)
{
    return parse(kFontMetrics, word, FMT_HORZ_EXTENT);
}

String WeaveEnumNames::fontMetricTypeName(FontMetricType value)
{
    return name(kFontMetrics, value, "LineSpacing");
}

DimensionOperator WeaveEnumNames::parseDimensionOperator(const String& word)
{
    return parse(kOperators, word, DOP_NOOP);
}

String WeaveEnumNames::dimensionOperatorName(DimensionOperator value)
{
    return name(kOperators, value, "Noop");
}

FrameImageComponent WeaveEnumNames::parseFrameImageComponent(const String& word)
{
    return parse(kFrameParts, word, FIC_BACKGROUND);
}

String WeaveEnumNames::frameImageComponentName(FrameImageComponent value)
{
    return name(kFrameParts, value, "Background");
}

bool WeaveEnumNames::isVertFormat(const String& word)
{
    return findWord(kVertFormats, word) != nullptr;
}

bool WeaveEnumNames::isHorzFormat(const String& word)
{
    return findWord(kHorzFormats, word) != nullptr;
}

bool WeaveEnumNames::isVertTextFormat(const String& word)
{
    return findWord(kVertTextFormats, word) != nullptr;
}

bool WeaveEnumNames::isHorzTextFormat(const String& word)
{
    return findWord(kHorzTextFormats, word) != nullptr;
}

bool WeaveEnumNames::isFrameImageComponent(const String& word)
{
    return findWord(kFrameParts, word) != nullptr;
}

} // namespace Weft
