// The GUI's root object and single instance. It brings the GUI up and down in a fixed order (logger, property
// system, resource provider, XML parser, configuration, image codec, the manager singletons, the standard
// window factories and the data-binding node classes), owns the GUI's modules, runs scripts through the
// scripting module and keeps the extra target roots. It is itself the target root of the main window.
#pragma once

#include "weft/Singleton.h"
#include "weft/TargetRoot.h"

namespace Weft
{

class ImageCodec;
class PropertySystem;
class RenderedStringParser;
class ResourceProvider;
class ScriptModule;
class XMLParser;

class System : public Singleton<System>, public TargetRoot
{
public:
    static const String& EventRenderedStringParserChanged();

    System(Renderer& renderer, RenderingRoot& root, ResourceProvider* resourceProvider = nullptr,
           ImageCodec* imageCodec = nullptr, const String& configFile = String(),
           const String& logFile = String("log\\weft.log"));
    ~System() override;

    static System& create(Renderer& renderer, RenderingRoot& root, ResourceProvider* resourceProvider = nullptr,
                          ImageCodec* imageCodec = nullptr, const String& configFile = String(),
                          const String& logFile = String("log\\weft.log"));
    static void destroy();

    TargetRoot& createTargetRoot(RenderingRoot& root);
    void destroyTargetRoot(TargetRoot* root);
    // Clears the window from the system and every extra root; the window manager calls it for each window it
    // destroys.
    void notifySystemWindowDestroyed(const Window* window);
    // A font is going: no root keeps it as its default font and no window as its own.
    void notifyFontDestroyed(const Font& font);

    void setScriptingModule(ScriptModule* module);
    ScriptModule* getScriptingModule() const { return d_scriptModule; }
    void executeScriptFile(const String& filename, const String& resourceGroup = String()) const;
    int executeScriptGlobal(const String& functionName) const;
    void executeScriptString(const String& code) const;

    ResourceProvider* getResourceProvider() const { return d_resourceProvider; }
    XMLParser* getXMLParser() const { return d_xmlParser; }
    void setXMLParser(const String& parserName);
    void setXMLParser(XMLParser* parser);
    ImageCodec& getImageCodec() const { return *d_imageCodec; }
    void setImageCodec(const String& codecName);
    void setImageCodec(ImageCodec& codec);
    void setDefaultCustomRenderedStringParser(RenderedStringParser* parser);
    RenderedStringParser* getDefaultCustomRenderedStringParser() const { return d_customRenderedStringParser; }
    const String& getVersion() const { return d_strVersion; }

    static void setDefaultXMLParserName(const String& name) { defaultXMLParserName() = name; }
    static const String& getDefaultXMLParserName() { return defaultXMLParserName(); }
    static void setDefaultImageCodecName(const String& name) { defaultImageCodecName() = name; }
    static const String& getDefaultImageCodecName() { return defaultImageCodecName(); }

private:
    static String& defaultXMLParserName();
    static String& defaultImageCodecName();
    void setupXMLParser();
    void cleanupXMLParser();
    void setupImageCodec();
    void cleanupImageCodec();
    void outputLogHeader();
    void createSingletons();
    void destroySingletons();
    void addStandardWindowFactories();
    // Undoes what construction made, in the order of destruction, so a failed construction leaves nothing.
    void unwind();

    ResourceProvider* d_resourceProvider = nullptr;
    bool d_ourResourceProvider = false;
    String d_strVersion;
    ScriptModule* d_scriptModule = nullptr;
    XMLParser* d_xmlParser = nullptr;
    bool d_ourXmlParser = false;
    ImageCodec* d_imageCodec = nullptr;
    bool d_ourImageCodec = false;
    bool d_ourLogger = false;
    RenderedStringParser* d_customRenderedStringParser = nullptr;
    GuiSet<TargetRoot*> d_targetRoots;
    PropertySystem* d_propertySystem = nullptr;
    bool d_singletonsCreated = false;
};

} // namespace Weft
