#include "weft/FontManager.h"

#include "weft/System.h"
#include "weft/XMLLoaders.h"
#include "weft/XMLSerializer.h"

namespace Weft
{

FontManager::FontManager() : NamedXMLResourceManager("Font")
{
    Logger::log("Weft::FontManager singleton created. " + addressText(this));
}

FontManager::~FontManager()
{
    Logger::log("---- Begining cleanup of Font system ----");
    destroyAll();
    Logger::log("Weft::FontManager singleton destroyed. " + addressText(this));
    d_factories.clear();
}

void FontManager::addFontFactory(FontFactory* factory)
{
    d_factories.insert_or_assign(factory->getName(), factory);
}

void FontManager::removeFontFactory(FontFactory* factory)
{
    d_factories.erase(factory->getName());
}

void FontManager::destroyFontFactory(FontFactory* factory)
{
    auto it = d_factories.find(factory->getName());
    if (it == d_factories.end())
        return;
    FontFactory* stored = it->second;
    d_factories.erase(it);
    delete stored;
}

void FontManager::destroyAllFontFactories()
{
    for (auto& entry : d_factories)
        delete entry.second;
    d_factories.clear();
}

FontFactory* FontManager::getFontSystemFactory() const
{
    auto it = d_factories.find("FontSystem");
    return it == d_factories.end() ? nullptr : it->second;
}

void FontManager::notifyDisplaySizeChanged(const Size& size)
{
    notifyObjectsOfDisplaySize(size);
}

void FontManager::writeFontToStream(const String& name, std::ostream& out) const
{
    writeObjectToStream(name, out);
}

void FontManager::afterObjectAdded(Font& font)
{
    if (d_objects.size() == 1)
        if (System* system = System::getSingletonPtr())
            system->setDefaultFont(&font);
}

void FontManager::beforeObjectDestroyed(Font& font)
{
    if (System* system = System::getSingletonPtr())
        system->notifyFontDestroyed(font);
}

} // namespace Weft
