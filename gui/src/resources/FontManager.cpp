#include "weft/FontManager.h"

#include "weft/System.h"
#include "weft/XMLLoaders.h"
#include "weft/XMLSerializer.h"

namespace Weft
{

namespace
{
const char* const kSource = "weft/src/WeftFontManager";
}

FontManager::FontManager() : NamedXMLResourceManager("Font")
{
    Logger::log("Weft::FontManager singleton created. " + addressText(this));
}

FontManager::~FontManager()
{
    destroyAll();
    for (auto& entry : d_factories)
        delete entry.second;
    d_factories.clear();
}

void FontManager::addFactory(FontFactory* factory)
{
    auto it = d_factories.find(factory->getTypeName());
    if (it != d_factories.end())
    {
        delete it->second;
        it->second = factory;
    }
    else
        d_factories[factory->getTypeName()] = factory;
}

void FontManager::removeFactory(const String& type)
{
    auto it = d_factories.find(type);
    if (it == d_factories.end())
        return;
    delete it->second;
    d_factories.erase(it);
}

FontFactory& FontManager::getFactory(const String& type) const
{
    auto it = d_factories.find(type);
    if (it == d_factories.end())
        WEFT_THROW(UnknownObjectException,
                   "FontManager::getFactory - No font factory of type '" + type + "' is registered.");
    return *it->second;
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

} // namespace Weft
