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

    // Factories stay their registrar's; one of a name present replaces it (the old one is not deleted).
    void addFontFactory(FontFactory* factory);
    // Forgets the factory registered under its name.
    void removeFontFactory(FontFactory* factory);
    // Deletes the factory registered under its name, and forgets it.
    void destroyFontFactory(FontFactory* factory);
    void removeAllFontFactories() { d_factories.clear(); }
    void destroyAllFontFactories();
    // The factory of the name "FontSystem", or null.
    FontFactory* getFontSystemFactory() const;
    void notifyDisplaySizeChanged(const Size& size);
    void writeFontToStream(const String& name, std::ostream& out) const;

protected:
    // The first font becomes the system's default font.
    void afterObjectAdded(Font& font) override;
    // No root keeps it as default font and no window as its own font.
    void beforeObjectDestroyed(Font& font) override;

private:
    GuiMap<String, FontFactory*, String::FastLessCompare> d_factories;
};

} // namespace Weft
