#include "weft/Imageset.h"

#include "weft/Exceptions.h"
#include "weft/Logger.h"
#include "weft/Renderer.h"
#include "weft/System.h"
#include "weft/XMLSerializer.h"

#include <cstdio>

namespace Weft
{

namespace
{
const char* const kSource = "weft/src/WeftImageset";

Renderer& renderer()
{
    return *System::getSingleton().getRenderer();
}

String decimal(uint32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%u", value);
    return String(text);
}
} // namespace

String& Imageset::defaultResourceGroup()
{
    static String group;
    return group;
}

Imageset::Imageset(const String& name) : d_name(name)
{
    updateImageScalingFactors();
}

Imageset::Imageset(const String& name, Texture* texture) : d_name(name), d_texture(texture)
{
    if (!texture)
        WEFT_THROW(NullObjectException,
                   "Imageset::Imageset - Texture object supplied for Imageset creation must be valid.");
    setNativeResolution(Size(640, 480));
}

Imageset::Imageset(const String& name, const String& filename, const String& resourceGroup, const Size& requestedSize)
    : d_name(name)
{
    d_texture = renderer().createTexture(filename, resourceGroup.empty() ? getDefaultResourceGroup() : resourceGroup,
                                         requestedSize);
    if (!d_texture)
        WEFT_THROW(FileIOException, "Imageset::Imageset - Unable to load the image file '" + filename +
                                        "' for Imageset '" + name + "'.");
    d_textureFilename = filename;
    d_autoScale = true;
    setNativeResolution(d_texture->getSize());
    const Size data = d_texture->getOriginalDataSize();
    defineImage("full_image", Rect(0, 0, data.d_width, data.d_height), Vector2(0, 0));
}

Imageset::~Imageset()
{
    unload();
}

void Imageset::unload()
{
    undefineAllImages();
    if (d_texture)
    {
        if (System* system = System::getSingletonPtr())
            system->getRenderer()->destroyTexture(*d_texture);
        d_texture = nullptr;
    }
}

void Imageset::updateImageScalingFactors()
{
    const Size display = System::getSingletonPtr() ? renderer().getDisplaySize() : Size(640, 480);
    d_horzScaling = display.d_width / d_nativeHorzRes;
    d_vertScaling = display.d_height / d_nativeVertRes;
}

void Imageset::defineImage(const String& name, const Rect& area, const Vector2& renderOffset, bool replace)
{
    if (!replace && isImageDefined(name))
        WEFT_THROW(AlreadyExistsException, "Imageset::defineImage - An image with the name '" + name +
                                               "' already exists in Imageset '" + d_name + "'.");
    const float hs = d_autoScale ? d_horzScaling : 1.0f;
    const float vs = d_autoScale ? d_vertScaling : 1.0f;
    d_images.insert_or_assign(name, Image(this, name, area, renderOffset, hs, vs));
}

void Imageset::defineImage(const String& name, const Vector2& position, const Size& size, const Vector2& renderOffset,
                           bool replace)
{
    defineImage(name, Rect(position.d_x, position.d_y, position.d_x + size.d_width, position.d_y + size.d_height),
                renderOffset, replace);
}

void Imageset::undefineImage(const String& name)
{
    d_images.erase(name);
}

void Imageset::undefineAllImages()
{
    d_images.clear();
}

const Image& Imageset::getImage(const String& name) const
{
    auto it = d_images.find(name);
    if (it == d_images.end())
        WEFT_THROW(UnknownObjectException, "Imageset::getImage - The Image named '" + name +
                                               "' could not be found in Imageset '" + d_name + "'.");
    return it->second;
}

void Imageset::setTexture(Texture* texture)
{
    if (!texture)
        WEFT_THROW(NullObjectException,
                   "Imageset::setTexture - Texture object supplied for Imageset creation must be valid.");
    d_texture = texture;
}

void Imageset::setAutoScalingEnabled(bool setting)
{
    if (setting == d_autoScale)
        return;
    d_autoScale = setting;
    const float hs = d_autoScale ? d_horzScaling : 1.0f;
    const float vs = d_autoScale ? d_vertScaling : 1.0f;
    for (auto& entry : d_images)
    {
        entry.second.setHorzScaling(hs);
        entry.second.setVertScaling(vs);
    }
}

void Imageset::setNativeResolution(const Size& size)
{
    d_nativeHorzRes = size.d_width;
    d_nativeVertRes = size.d_height;
    updateImageScalingFactors();
    if (d_autoScale)
        for (auto& entry : d_images)
        {
            entry.second.setHorzScaling(d_horzScaling);
            entry.second.setVertScaling(d_vertScaling);
        }
}

void Imageset::notifyDisplaySizeChanged(const Size& size)
{
    d_horzScaling = size.d_width / d_nativeHorzRes;
    d_vertScaling = size.d_height / d_nativeVertRes;
    if (d_autoScale)
        for (auto& entry : d_images)
        {
            entry.second.setHorzScaling(d_horzScaling);
            entry.second.setVertScaling(d_vertScaling);
        }
}

void Imageset::writeXMLToStream(XMLSerializer& xml) const
{
    xml.openTag("Imageset").attribute("Name", d_name).attribute("Imagefile", d_textureFilename);
    if (d_nativeHorzRes != 640)
        xml.attribute("NativeHorzRes", decimal(uint32_t(d_nativeHorzRes)));
    if (d_nativeVertRes != 480)
        xml.attribute("NativeVertRes", decimal(uint32_t(d_nativeVertRes)));
    if (d_autoScale)
        xml.attribute("AutoScaled", "true");
    for (const auto& entry : d_images)
        if (entry.first != "full_image")
            entry.second.writeXMLToStream(xml);
    xml.closeTag();
}

// ---- dynamic imagesets ----

DynamicImageset::DynamicImageset(const String& name, int cellWidth, int cellHeight, int rows, int columns)
    : Imageset(name), d_cellWidth(cellWidth), d_cellHeight(cellHeight), d_rows(rows), d_columns(columns)
{
    d_texture = &renderer().createTexture(Size(float(double(cellWidth) * columns), float(double(cellHeight) * rows)));
    d_textureFilename = name;
    const Size data = d_texture->getOriginalDataSize();
    Imageset::defineImage("full_image", Rect(0, 0, data.d_width, data.d_height), Vector2(0, 0));
    // Counts that are not positive, or whose product does not fit, give no cells.
    const long long cells = (long long)rows * columns;
    if (rows > 0 && columns > 0 && cells <= (1 << 20))
        d_cells.resize(size_t(cells));
}

DynamicImageset::~DynamicImageset()
{
    d_cells.clear();
}

bool DynamicImageset::isFull() const
{
    for (const Cell& cell : d_cells)
        if (cell.free)
            return false;
    return true;
}

bool DynamicImageset::getFreeCell(int& row, int& column, Rect& cellRect) const
{
    for (size_t i = 0; i < d_cells.size(); ++i)
        if (d_cells[i].free)
        {
            row = int(i / size_t(d_columns));
            column = int(i % size_t(d_columns));
            cellRect = Rect(float(column * d_cellWidth), float(row * d_cellHeight),
                            float(column * d_cellWidth + d_cellWidth), float(row * d_cellHeight + d_cellHeight));
            return true;
        }
    return false;
}

void DynamicImageset::defineImage(const String& name, const String& filename, const String& resourceGroup)
{
    int row = 0;
    int column = 0;
    Rect cellRect;
    if (!getFreeCell(row, column, cellRect))
    {
        Logger::log("DynamicImageset::defineImage imageset already full!", Errors);
        return;
    }
    Texture* temporary = renderer().createTexture(
        filename, resourceGroup.empty() ? getDefaultResourceGroup() : resourceGroup, Size(0, 0));
    if (!temporary)
    {
        Logger::log("DynamicImageset::defineImage create texture failed!", Errors);
        return;
    }
    if (!d_texture->blitFromTexture(*temporary, cellRect))
    {
        renderer().destroyTexture(*temporary);
        Logger::log("DynamicImageset::defineImage, insert texture failed!", Errors);
        return;
    }
    Cell& cell = d_cells[size_t(row) * size_t(d_columns) + size_t(column)];
    cell.free = false;
    cell.name = name;
    renderer().destroyTexture(*temporary);
    Imageset::defineImage(name, cellRect, Vector2(0, 0), false);
}

void DynamicImageset::undefineImage(const String& name)
{
    Imageset::undefineImage(name);
    for (Cell& cell : d_cells)
        if (!cell.free && cell.name == name)
        {
            cell.free = true;
            cell.name.clear();
        }
}

void DynamicImageset::undefineAllImages()
{
    Imageset::undefineAllImages();
    for (Cell& cell : d_cells)
    {
        cell.free = true;
        cell.name.clear();
    }
}

} // namespace Weft
