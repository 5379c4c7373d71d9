// The small enumerations shared by windows, looks and their text forms.
#pragma once

#include <cstdint>

namespace Weft
{

class Image;

enum VerticalAlignment : int32_t
{
    VA_TOP = 0,
    VA_CENTRE = 1,
    VA_BOTTOM = 2
};

enum HorizontalAlignment : int32_t
{
    HA_LEFT = 0,
    HA_CENTRE = 1,
    HA_RIGHT = 2
};

enum WindowUpdateMode : int32_t
{
    WUM_ALWAYS = 0,
    WUM_NEVER = 1,
    WUM_VISIBLE = 2
};

// The parser of a window's text: verbatim, the basic tag set, or HTML.
enum EnumTextParserType : int32_t
{
    TPT_DEFAULT = 1,
    TPT_BASIC = 2,
    TPT_HTML = 3
};

enum VerticalFormatting : int32_t
{
    VF_TOP_ALIGNED = 0,
    VF_CENTRE_ALIGNED = 1,
    VF_BOTTOM_ALIGNED = 2,
    VF_STRETCHED = 3,
    VF_TILED = 4
};

enum HorizontalFormatting : int32_t
{
    HF_LEFT_ALIGNED = 0,
    HF_CENTRE_ALIGNED = 1,
    HF_RIGHT_ALIGNED = 2,
    HF_STRETCHED = 3,
    HF_TILED = 4
};

enum VerticalTextFormatting : int32_t
{
    VTF_TOP_ALIGNED = 0,
    VTF_CENTRE_ALIGNED = 1,
    VTF_BOTTOM_ALIGNED = 2
};

enum HorizontalTextFormatting : int32_t
{
    HTF_LEFT_ALIGNED = 0,
    HTF_RIGHT_ALIGNED = 1,
    HTF_CENTRE_ALIGNED = 2,
    HTF_JUSTIFIED = 3,
    HTF_WORDWRAP_LEFT_ALIGNED = 4,
    HTF_WORDWRAP_RIGHT_ALIGNED = 5,
    HTF_WORDWRAP_CENTRE_ALIGNED = 6,
    HTF_WORDWRAP_JUSTIFIED = 7
};

enum DimensionType : int32_t
{
    DT_LEFT_EDGE = 0,
    DT_X_POSITION = 1,
    DT_TOP_EDGE = 2,
    DT_Y_POSITION = 3,
    DT_RIGHT_EDGE = 4,
    DT_BOTTOM_EDGE = 5,
    DT_WIDTH = 6,
    DT_HEIGHT = 7,
    DT_X_OFFSET = 8,
    DT_Y_OFFSET = 9,
    DT_INVALID = 10
};

enum DimensionOperator : int32_t
{
    DOP_NOOP = 0,
    DOP_ADD = 1,
    DOP_SUBTRACT = 2,
    DOP_MULTIPLY = 3,
    DOP_DIVIDE = 4
};

enum FontMetricType : int32_t
{
    FMT_LINE_SPACING = 0,
    FMT_BASELINE = 1,
    FMT_HORZ_EXTENT = 2
};

enum FrameImageComponent : int32_t
{
    FIC_BACKGROUND = 0,
    FIC_TOP_LEFT_CORNER = 1,
    FIC_TOP_RIGHT_CORNER = 2,
    FIC_BOTTOM_LEFT_CORNER = 3,
    FIC_BOTTOM_RIGHT_CORNER = 4,
    FIC_LEFT_EDGE = 5,
    FIC_RIGHT_EDGE = 6,
    FIC_TOP_EDGE = 7,
    FIC_BOTTOM_EDGE = 8,
    FIC_FRAME_IMAGE_COUNT = 9
};

// How a quad is split into two triangles.
enum QuadSplitMode : int32_t
{
    TopLeftToBottomRight = 0,
    BottomLeftToTopRight = 1
};

// Special values of a window's cursor image.
enum MouseCursorImage : int64_t
{
    BlankMouseCursor = 0,
    DefaultMouseCursor = -1
};

// The image pointer that stands for the GUI system's default cursor: every bit set.
inline const Image* defaultMouseCursorImage()
{
    return reinterpret_cast<const Image*>(~uintptr_t(0));
}

} // namespace Weft
