// Reads the GUI configuration file and applies what it names to the GUI system while the system starts.
#pragma once

#include "weft/Logger.h"
#include "weft/XMLHandler.h"

namespace Weft
{

class Config_xmlHandler : public XMLHandler
{
public:
    void elementStart(const String& element, const XMLAttributes& attributes) override;

    // Each applies its part of the file (nothing when the file named none).
    void initialiseLogger(const String& defaultLogFile) const;
    void initialiseResourceGroupDirectories() const;
    void initialiseDefaultResourceGroups() const;
    // InvalidRequestException for a resource kind that cannot be loaded automatically.
    void loadAutoResources() const;

    const String& getDefaultXMLParserName() const { return d_xmlParserName; }
    const String& getDefaultImageCodecName() const { return d_imageCodecName; }
    const String& getDefaultFont() const { return d_defaultFont; }
    const String& getDefaultMouseCursorImageset() const { return d_defaultCursorImageset; }
    const String& getDefaultMouseCursorImage() const { return d_defaultCursorImage; }
    const String& getDefaultTooltipType() const { return d_defaultTooltip; }
    const String& getDefaultGUISheet() const { return d_defaultGUISheet; }

private:
    struct AutoLoad
    {
        String type;
        String pattern;
        String group;
    };

    String d_logFilename;
    LoggingLevel d_logLevel = Standard;
    GuiVector<std::pair<String, String>> d_resourceDirectories;
    GuiVector<std::pair<String, String>> d_defaultGroups;
    GuiVector<AutoLoad> d_autoLoads;
    String d_xmlParserName;
    String d_imageCodecName;
    String d_defaultFont;
    String d_defaultCursorImageset;
    String d_defaultCursorImage;
    String d_defaultTooltip;
    String d_defaultGUISheet;
};

} // namespace Weft
