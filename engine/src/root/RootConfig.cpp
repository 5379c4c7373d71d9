// The render systems' settings: the configuration file the root restores and saves, and the log report.
#include "vela/Root.h"

#include "vela/ConfigFile.h"
#include "vela/Exception.h"
#include "vela/LogManager.h"
#include "vela/RenderSystem.h"
#include "vela/StringConverter.h"

#include "plat/file.h"

#include <fstream>

namespace Vela
{

bool Root::restoreConfig()
{
    if (configFileName.isEmpty())
        return true;
    ConfigFile cfg;
    try
    {
        // Keys and values exactly as written between the separators.
        cfg.load(configFileName, "\t:=", false);
    }
    catch (const Exception& e)
    {
        if (e.getNumber() == Exception::ERR_FILE_NOT_FOUND)
            return false;
        throw;
    }

    ConfigFile::SectionIterator sections = cfg.getSectionIterator();
    while (sections.hasMoreElements())
    {
        RenderSystem* rs = getRenderSystemByName(TVelaName(sections.peekNextKey()));
        const ConfigFile::SettingsMultiMap* settings = sections.getNext();
        if (!rs)
            continue;
        for (const auto& setting : *settings)
            rs->setConfigOption(setting.first, setting.second);
    }

    RenderSystem* chosen = getRenderSystemByName(TVelaName(cfg.getSetting("Render System")));
    if (!chosen)
        return false;
    setRenderSystem(chosen);

    // Both settings belong to the material and texture layers, which take them once they exist.
    const String bias = cfg.getSetting("Mipmap Bias");
    if (!bias.empty() && StringConverter::isNumber(bias))
        mipmapBias = float(StringConverter::parseInt(bias));
    const String mipmaps = cfg.getSetting("Num Mipmaps");
    if (!mipmaps.empty())
        defaultMipmapCount = StringConverter::parseInt(mipmaps);
    return true;
}

void Root::saveConfig()
{
    if (configFileName.isEmpty())
        return;
    // Written as the system's text mode writes it: every line ends with a carriage return and a line feed.
    std::ofstream file(plat::nativePath(configFileName.toString()), std::ios::binary | std::ios::trunc);
    if (!file)
        VELA_EXCEPT(Exception::ERR_CANNOT_WRITE_TO_FILE, "Cannot create settings file.", "Root::saveConfig");
    file << "Render System=" << (activeRenderer ? activeRenderer->getName() : String()) << "\r\n";
    for (RenderSystem* rs : renderSystems)
    {
        file << "\r\n[" << rs->getName() << "]\r\n";
        for (const auto& entry : rs->getConfigOptions())
        {
            if (entry.first == "Rendering Device")
                continue;
            file << entry.second.name << "=" << entry.second.currentValue << "\r\n";
        }
    }
}

void Root::logRenderSystemConfig()
{
    LogManager* manager = LogManager::getSingletonPtr();
    Log* log = manager ? manager->getDefaultLog() : nullptr;
    if (!log)
        return;
    log->logMessage("RenderSystem Config");
    log->logMessage("-------------------");
    for (RenderSystem* rs : renderSystems)
    {
        log->logMessage("[" + rs->getName() + "]" + (rs == activeRenderer ? " as Active Renderer." : ""));
        for (const auto& entry : rs->getConfigOptions())
            log->logMessage(entry.second.name + "=" + entry.second.currentValue);
    }
}

} // namespace Vela
