// One texture with named images on it. An imageset scales its images by display size over its native
// resolution while auto-scaling is on. A dynamic imageset is a grid of equal cells on a texture of its own, into
// which image files are copied at run time.
#pragma once

#include "weft/Base.h"
#include "weft/Image.h"

namespace Weft
{

class Texture;

class Imageset : public GuiAllocatedObject
{
public:
    using ImageRegistry = GuiMap<String, Image, String::FastLessCompare>;

    class ImageIterator
    {
    public:
        ImageIterator(ImageRegistry::const_iterator start, ImageRegistry::const_iterator end)
            : d_start(start), d_current(start), d_end(end)
        {
        }
        bool isAtEnd() const { return d_current == d_end; }
        ImageIterator& operator++()
        {
            ++d_current;
            return *this;
        }
        const String& getCurrentKey() const { return d_current->first; }
        const Image& getCurrentValue() const { return d_current->second; }

    private:
        ImageRegistry::const_iterator d_start, d_current, d_end;
    };

    // Over a texture the imageset owns from now on; NullObjectException for none.
    Imageset(const String& name, Texture* texture);
    // From an image file, with one image "full_image" over the loaded data.
    Imageset(const String& name, const String& filename, const String& resourceGroup, const Size& requestedSize);
    virtual ~Imageset();

    void unload();
    void defineImage(const String& name, const Rect& area, const Vector2& renderOffset, bool replace = false);
    void defineImage(const String& name, const Vector2& position, const Size& size, const Vector2& renderOffset,
                     bool replace = false);
    virtual void undefineImage(const String& name);
    virtual void undefineAllImages();
    // UnknownObjectException for an unknown name.
    const Image& getImage(const String& name) const;
    bool isImageDefined(const String& name) const { return d_images.find(name) != d_images.end(); }
    unsigned int getImageCount() const { return unsigned(d_images.size()); }
    Size getImageSize(const String& name) const { return getImage(name).getSize(); }
    float getImageWidth(const String& name) const { return getImage(name).getWidth(); }
    float getImageHeight(const String& name) const { return getImage(name).getHeight(); }
    Vector2 getImageOffset(const String& name) const { return getImage(name).getOffsets(); }
    float getImageOffsetX(const String& name) const { return getImage(name).getOffsetX(); }
    float getImageOffsetY(const String& name) const { return getImage(name).getOffsetY(); }
    const String& getName() const { return d_name; }
    Texture* getTexture() const { return d_texture; }
    // The old texture is not destroyed; NullObjectException for none.
    void setTexture(Texture* texture);
    const String& getTextureFilename() const { return d_textureFilename; }
    bool isAutoScaled() const { return d_autoScale; }
    void setAutoScalingEnabled(bool setting);
    Size getNativeResolution() const { return Size(d_nativeHorzRes, d_nativeVertRes); }
    void setNativeResolution(const Size& size);
    void notifyDisplaySizeChanged(const Size& size);
    float getHorzScaling() const { return d_horzScaling; }
    float getVertScaling() const { return d_vertScaling; }
    ImageIterator getIterator() const { return ImageIterator(d_images.begin(), d_images.end()); }
    void writeXMLToStream(XMLSerializer& xml) const;
    virtual String getTypeName() const { return String("Imageset"); }

    static void setDefaultResourceGroup(const String& group) { defaultResourceGroup() = group; }
    static const String& getDefaultResourceGroup() { return defaultResourceGroup(); }

protected:
    // For a dynamic imageset: the derived constructor makes the texture.
    explicit Imageset(const String& name);
    static String& defaultResourceGroup();
    void updateImageScalingFactors();

    String d_name;
    ImageRegistry d_images;
    Texture* d_texture = nullptr;
    String d_textureFilename;
    bool d_autoScale = false;
    float d_horzScaling = 1.0f;
    float d_vertScaling = 1.0f;
    float d_nativeHorzRes = 640.0f;
    float d_nativeVertRes = 480.0f;
};

class DynamicImageset : public Imageset
{
public:
    DynamicImageset(const String& name, int cellWidth, int cellHeight, int rows, int columns);
    ~DynamicImageset() override;

    // Copies the image file into the first free cell and defines it there; logs and changes nothing when full
    // or when the file cannot be loaded or copied.
    void defineImage(const String& name, const String& filename, const String& resourceGroup);
    using Imageset::defineImage;
    void undefineImage(const String& name) override;
    void undefineAllImages() override;
    bool isFull() const;
    int getRowCount() const { return d_rows; }
    int getColumnCount() const { return d_columns; }
    bool getFreeCell(int& row, int& column, Rect& cellRect) const;

private:
    struct Cell
    {
        String name;
        bool free = true;
    };

    GuiVector<Cell> d_cells;
    int d_cellWidth;
    int d_cellHeight;
    int d_rows;
    int d_columns;
};

} // namespace Weft
