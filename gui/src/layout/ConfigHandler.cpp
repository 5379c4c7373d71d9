#include "weft/ConfigHandler.h"

#include "weft/Exceptions.h"
#include "weft/Font.h"
#include "weft/FontManager.h"
#include "weft/Imageset.h"
#include "weft/ImagesetManager.h"
#include "weft/ResourceProvider.h"
#include "weft/Scheme.h"
#include "weft/System.h"
#include "weft/WidgetLookFeel.h"
#include "weft/WindowManager.h"

#include <vector>

namespace Weft
{

namespace
{
const char* const kSource = "weft/src/WeftConfig_xmlHandler";
}

void Config_xmlHandler::elementStart(const String& element, const XMLAttributes& attributes)
{
    if (element == "Logging")
    {
        d_logFilename = attributes.getValueAsString("filename");
        const String& level = attributes.getValueAsString("level");
        d_logLevel = level == "Errors"        ? Errors
                     : level == "Warnings"    ? Warnings
                     : level == "Informative" ? Informative
                     : level == "Insane"      ? Insane
                                              : Standard;
    }
    else if (element == "AutoLoad")
        d_autoLoads.push_back({attributes.getValueAsString("type"), attributes.getValueAsString("pattern"),
                               attributes.getValueAsString("group")});
    else if (element == "ResourceDirectory")
        d_resourceDirectories.emplace_back(attributes.getValueAsString("group"),
                                           attributes.getValueAsString("directory"));
    else if (element == "DefaultResourceGroup")
        d_defaultGroups.emplace_back(attributes.getValueAsString("type"), attributes.getValueAsString("group"));
    else if (element == "DefaultXMLParser")
        d_xmlParserName = attributes.getValueAsString("name");
    else if (element == "DefaultImageCodec")
        d_imageCodecName = attributes.getValueAsString("name");
    else if (element == "DefaultFont")
        d_defaultFont = attributes.getValueAsString("name");
    else if (element == "DefaultMouseCursor")
    {
        d_defaultCursorImageset = attributes.getValueAsString("imageset");
        d_defaultCursorImage = attributes.getValueAsString("image");
    }
    else if (element == "DefaultTooltip")
        d_defaultTooltip = attributes.getValueAsString("name");
    else if (element == "DefaultGUISheet")
        d_defaultGUISheet = attributes.getValueAsString("name");
}

void Config_xmlHandler::initialiseLogger(const String& defaultLogFile) const
{
    Logger& logger = Logger::getSingleton();
    logger.setLoggingLevel(d_logLevel);
    logger.setLogFilename(d_logFilename.empty() ? defaultLogFile : d_logFilename);
}

void Config_xmlHandler::initialiseResourceGroupDirectories() const
{
    auto* provider = dynamic_cast<DefaultResourceProvider*>(System::getSingleton().getResourceProvider());
    if (!provider)
        return;
    for (const auto& entry : d_resourceDirectories)
        provider->setResourceGroupDirectory(entry.first, entry.second);
}

void Config_xmlHandler::initialiseDefaultResourceGroups() const
{
    for (const auto& entry : d_defaultGroups)
    {
        if (entry.first == "Imageset")
            Imageset::setDefaultResourceGroup(entry.second);
        else if (entry.first == "Font")
            Font::setDefaultResourceGroup(entry.second);
        else if (entry.first == "Scheme")
            Scheme::setDefaultResourceGroup(entry.second);
        else if (entry.first == "WidgetLook" || entry.first == "LookNFeel")
            WidgetLookManager::setDefaultResourceGroup(entry.second);
        else if (entry.first == "WindowLayout" || entry.first == "Layout")
            WindowManager::setDefaultResourceGroup(entry.second);
        else if (entry.first.empty() || entry.first == "Default")
            System::getSingleton().getResourceProvider()->setDefaultResourceGroup(entry.second);
    }
}

void Config_xmlHandler::loadAutoResources() const
{
    for (const AutoLoad& entry : d_autoLoads)
    {
        std::vector<String> names;
        System::getSingleton().getResourceProvider()->getResourceGroupFileNames(names, entry.pattern, entry.group);
        for (const String& name : names)
        {
            if (entry.type == "Imageset")
                ImagesetManager::getSingleton().create(name, entry.group);
            else if (entry.type == "Font")
                FontManager::getSingleton().create(name, entry.group);
            else if (entry.type == "Scheme")
                SchemeManager::getSingleton().create(name, entry.group);
            else if (entry.type == "LookNFeel" || entry.type == "WidgetLook")
                WidgetLookManager::getSingleton().parseLookNFeelSpecification(name, entry.group);
            else if (entry.type == "WindowLayout" || entry.type == "Layout")
                WindowManager::getSingleton().loadWindowLayout(name, String(), entry.group);
            else
                WEFT_THROW(InvalidRequestException, "Config_xmlHandler::loadAutoResources - The resource type '" +
                                                        entry.type + "' is not supported.");
        }
    }
}

} // namespace Weft
