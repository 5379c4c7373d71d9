// The registry of imagesets: from imageset XML files, from single image files, over textures, and dynamic
// imagesets of equal cells.
#pragma once

#include "weft/Imageset.h"
#include "weft/NamedXMLResourceManager.h"
#include "weft/Singleton.h"
#include "weft/XMLLoaders.h"

#include <iosfwd>

namespace Weft
{

class Imageset_xmlHandler;

class ImagesetManager : public Singleton<ImagesetManager>, public NamedXMLResourceManager<Imageset, Imageset_xmlHandler>
{
public:
    ImagesetManager();
    ~ImagesetManager() override;

    using NamedXMLResourceManager::create;
    Imageset& create(const String& name, Texture& texture, XMLResourceExistsAction action = XREA_RETURN);
    Imageset& createFromImageFile(const String& name, const String& filename, const String& resourceGroup = String(),
                                  XMLResourceExistsAction action = XREA_RETURN);
    Imageset& createDynamicImageset(const String& name, int cellWidth, int cellHeight, int rows, int columns,
                                    XMLResourceExistsAction action = XREA_RETURN);
    // Registers an imageset built elsewhere under its own name; false (with a log line) when null or taken.
    bool addImageset(Imageset* imageset);
    void notifyDisplaySizeChanged(const Size& size);
    void writeImagesetToStream(const String& imageset, std::ostream& out) const;
};

} // namespace Weft
