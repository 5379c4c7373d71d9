// The registry of fonts, and of the factories that make fonts of each type from font files. The first font
// registered becomes the GUI system's default font.
#pragma once

#include "weft/Font.h"
#include "weft/NamedXMLResourceManager.h"
#include "weft/Singleton.h"
#include "weft/XMLLoaders.h"

#include <iosfwd>

namespace Weft
{

class Font_xmlHandler;

class FontManager : public Singleton<FontManager>, public NamedXMLResourceManager<Font, Font_xmlHandler>
{
public:
    FontManager();
    ~FontManager() override;

    // Takes ownership; a factory of the same type is replaced.
    void addFactory(FontFactory* factory);
    void removeFactory(const String& type);
    // UnknownObjectException for an unknown type.
    FontFactory& getFactory(const String& type) const;
    bool isFactoryPresent(const String& type) const { return d_factories.find(type) != d_factories.end(); }
    void notifyDisplaySizeChanged(const Size& size);
    void writeFontToStream(const String& name, std::ostream& out) const;

protected:
    void afterObjectAdded(Font& font) override;

private:
    GuiMap<String, FontFactory*, String::FastLessCompare> d_factories;
};

} // namespace Weft
