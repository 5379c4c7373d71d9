// A named bundle of GUI resources described by one scheme file: imagesets, fonts, look-and-feel files,
// window renderer and factory sets, window type aliases and look mappings. Loading registers the scheme and
// then loads what it lists; destroying it unloads what it loaded.
#pragma once

#include "weft/NamedXMLResourceManager.h"
#include "weft/Singleton.h"
#include "weft/XMLHandler.h"

namespace Weft
{

class FactoryModule;
class WindowRendererModule;

class Scheme : public GuiAllocatedObject
{
public:
    struct LoadableUIElement
    {
        String name;
        String filename;
        String resourceGroup;
    };
    struct UIElementFactory
    {
        String name;
    };
    struct UIModule
    {
        String name;
        FactoryModule* factoryModule = nullptr;
        GuiVector<UIElementFactory> factories;
    };
    struct WRModule
    {
        String name;
        void* dynamicModule = nullptr;
        WindowRendererModule* rendererModule = nullptr;
        GuiVector<String> rendererTypes;
    };
    struct AliasMapping
    {
        String alias;
        String target;
    };
    struct WeaveMapping
    {
        String windowType;
        String targetType;
        String renderer;
        String lookNFeel;
        String renderEffect;
    };

    explicit Scheme(const String& name);
    // Unloads what this scheme loaded.
    ~Scheme();

    const String& getName() const { return d_name; }
    void loadResources();
    void unloadResources();
    bool resourcesLoaded() const;

    static void setDefaultResourceGroup(const String& group) { defaultResourceGroup() = group; }
    static const String& getDefaultResourceGroup() { return defaultResourceGroup(); }

private:
    friend class Scheme_xmlHandler;
    static String& defaultResourceGroup();

    String d_name;
    GuiVector<LoadableUIElement> d_imagesets;
    GuiVector<LoadableUIElement> d_imagesetsFromImages;
    GuiVector<LoadableUIElement> d_fonts;
    GuiVector<UIModule> d_widgetModules;
    GuiVector<WRModule> d_windowRendererModules;
    GuiVector<AliasMapping> d_aliasMappings;
    GuiVector<LoadableUIElement> d_looknfeels;
    GuiVector<WeaveMapping> d_weaveMappings;
    // Set once loadResources ran: a scheme the registry discarded never unloads anything.
    bool d_loadAttempted = false;
};

class Scheme_xmlHandler : public XMLHandler
{
public:
    // Parses the file at once.
    Scheme_xmlHandler(const String& filename, const String& resourceGroup);
    ~Scheme_xmlHandler() override;

    // InvalidRequestException when no scheme was read.
    const String& getName() const;
    Scheme& getObject() const;

    void elementStart(const String& element, const XMLAttributes& attributes) override;
    void elementEnd(const String& element) override;

private:
    Scheme* d_scheme = nullptr;
    mutable bool d_objectRead = false;
    // The root element was seen; later roots and elements outside it are refused.
    int d_rootDepth = 0;
    int d_depth = 0;
    bool d_rootSeen = false;
};

class SchemeManager : public Singleton<SchemeManager>, public NamedXMLResourceManager<Scheme, Scheme_xmlHandler>
{
public:
    SchemeManager();
    ~SchemeManager() override;

protected:
    void afterObjectAdded(Scheme& scheme) override;
};

} // namespace Weft
