#include "weft/Scheme.h"

#include "weft/Exceptions.h"
#include "weft/FactoryModule.h"
#include "weft/FontManager.h"
#include "weft/HtmlManager.h"
#include "weft/ImagesetManager.h"
#include "weft/Logger.h"
#include "weft/System.h"
#include "weft/WidgetLookFeel.h"
#include "weft/WindowFactory.h"
#include "weft/WindowRenderer.h"
#include "weft/XMLParser.h"

namespace Weft
{

namespace
{
const char* const kSource = "weft/src/WeftScheme";
}

String& Scheme::defaultResourceGroup()
{
    static String group;
    return group;
}

Scheme::Scheme(const String& name) : d_name(name) {}

Scheme::~Scheme()
{
    if (d_loadAttempted)
        unloadResources();
    for (UIModule& module : d_widgetModules)
    {
        delete module.factoryModule;
        module.factoryModule = nullptr;
    }
    Logger::log("GUI scheme '" + d_name + "' has been unloaded (object destructor). " + addressText(this), Informative);
}

void Scheme::loadResources()
{
    d_loadAttempted = true;
    Logger::log("---- Begining resource loading for GUI scheme '" + d_name + "' ----", Informative);
    ImagesetManager& imagesets = ImagesetManager::getSingleton();
    for (LoadableUIElement& element : d_imagesets)
    {
        if (!element.name.empty() && imagesets.isDefined(element.name))
            continue;
        const size_t before = imagesets.getObjectCount();
        Imageset& imageset = imagesets.create(element.filename, element.resourceGroup);
        const String actual(imageset.getName());
        if (element.name.empty())
            element.name = actual;
        else if (element.name != actual)
        {
            // Only a set this call made goes; one registered before belongs to someone else.
            if (imagesets.getObjectCount() != before)
                imagesets.destroy(imageset);
            WEFT_THROW(InvalidRequestException, "Scheme::loadResources: The Imageset created by file '" +
                                                    element.filename + "' is named '" + actual + "', not '" +
                                                    element.name + "' as required by Scheme '" + d_name + "'.");
        }
    }
    for (LoadableUIElement& element : d_imagesetsFromImages)
    {
        if (element.name.empty())
            element.name = element.filename;
        if (!imagesets.isDefined(element.name))
            imagesets.createFromImageFile(element.name, element.filename, element.resourceGroup);
    }
    FontManager& fonts = FontManager::getSingleton();
    for (LoadableUIElement& element : d_fonts)
    {
        if (!element.name.empty() && fonts.isDefined(element.name))
            continue;
        const size_t before = fonts.getObjectCount();
        Font& font = fonts.create(element.filename, element.resourceGroup);
        const String actual(font.getName());
        if (element.name.empty())
            element.name = actual;
        else if (element.name != actual)
        {
            if (fonts.getObjectCount() != before)
                fonts.destroy(font);
            WEFT_THROW(InvalidRequestException, "Scheme::loadResources: The Font created by file '" + element.filename +
                                                    "' is named '" + actual + "', not '" + element.name +
                                                    "' as required by Scheme '" + d_name + "'.");
        }
    }
    for (const LoadableUIElement& element : d_looknfeels)
        WidgetLookManager::getSingleton().parseLookNFeelSpecification(element.filename, element.resourceGroup);
    for (WRModule& module : d_windowRendererModules)
    {
        if (!module.rendererModule)
            module.rendererModule = &WeaveWRModule::instance();
        if (!module.rendererTypes.empty())
            for (const String& type : module.rendererTypes)
                module.rendererModule->registerFactory(type);
        else
        {
            Logger::log("No window renderer factories specified for module '" + module.name +
                        "' - adding all available factories...");
            module.rendererModule->registerAllFactories();
        }
    }
    WindowFactoryManager& factories = WindowFactoryManager::getSingleton();
    for (UIModule& module : d_widgetModules)
    {
        if (!module.factoryModule)
            module.factoryModule = new FactoryModule();
        if (!module.factories.empty())
        {
            for (const UIElementFactory& factory : module.factories)
                if (!factories.isFactoryPresent(factory.name))
                    module.factoryModule->registerFactory(factory.name);
        }
        else
        {
            Logger::log("No window factories specified for module '" + module.name +
                        "' - adding all available factories...");
            module.factoryModule->registerAllFactories();
        }
    }
    for (const AliasMapping& alias : d_aliasMappings)
    {
        auto it = factories.getAliases().find(alias.alias);
        if (it != factories.getAliases().end() && it->second.getActiveTarget() == alias.target)
            continue;
        factories.addWindowTypeAlias(alias.alias, alias.target);
    }
    for (const WeaveMapping& mapping : d_weaveMappings)
    {
        auto it = factories.getWeaveMappings().find(mapping.windowType);
        if (it != factories.getWeaveMappings().end() && it->second.d_baseType == mapping.targetType &&
            it->second.d_rendererType == mapping.renderer && it->second.d_lookName == mapping.lookNFeel)
            continue;
        factories.addWeaveWindowMapping(mapping.windowType, mapping.targetType, mapping.lookNFeel, mapping.renderer,
                                        mapping.renderEffect);
    }
    Logger::log("---- Resource loading for GUI scheme '" + d_name + "' completed ----", Informative);
}

void Scheme::unloadResources()
{
    Logger::log("---- Begining resource cleanup for GUI scheme '" + d_name + "' ----", Informative);
    if (FontManager* fonts = FontManager::getSingletonPtr())
        for (const LoadableUIElement& element : d_fonts)
            if (!element.name.empty() && fonts->isDefined(element.name))
                fonts->destroy(element.name);
    if (ImagesetManager* imagesets = ImagesetManager::getSingletonPtr())
    {
        for (const LoadableUIElement& element : d_imagesets)
            if (!element.name.empty() && imagesets->isDefined(element.name))
                imagesets->destroy(element.name);
        for (const LoadableUIElement& element : d_imagesetsFromImages)
            if (!element.name.empty() && imagesets->isDefined(element.name))
                imagesets->destroy(element.name);
    }
    WindowFactoryManager* factories = WindowFactoryManager::getSingletonPtr();
    for (UIModule& module : d_widgetModules)
    {
        if (factories)
            for (const UIElementFactory& factory : module.factories)
                factories->removeFactory(factory.name);
        delete module.factoryModule;
        module.factoryModule = nullptr;
    }
    for (WRModule& module : d_windowRendererModules)
    {
        if (!module.rendererModule)
            continue;
        if (module.rendererTypes.empty())
            module.rendererModule->unregisterAllFactories();
        else
            for (const String& type : module.rendererTypes)
                module.rendererModule->unregisterFactory(type);
        module.dynamicModule = nullptr;
        module.rendererModule = nullptr;
    }
    if (factories)
    {
        for (const AliasMapping& alias : d_aliasMappings)
            if (factories->getAliases().find(alias.alias) != factories->getAliases().end())
                factories->removeWindowTypeAlias(alias.alias, alias.target);
        for (const WeaveMapping& mapping : d_weaveMappings)
        {
            auto it = factories->getWeaveMappings().find(mapping.windowType);
            if (it != factories->getWeaveMappings().end() && it->second.d_baseType == mapping.targetType &&
                it->second.d_rendererType == mapping.renderer && it->second.d_lookName == mapping.lookNFeel)
                factories->removeWeaveWindowMapping(mapping.windowType);
        }
    }
    Logger::log("---- Resource cleanup for GUI scheme '" + d_name + "' completed ----", Informative);
}

bool Scheme::resourcesLoaded() const
{
    const ImagesetManager* imagesets = ImagesetManager::getSingletonPtr();
    for (const LoadableUIElement& element : d_imagesets)
        if (element.name.empty() || !imagesets || !imagesets->isDefined(element.name))
            return false;
    for (const LoadableUIElement& element : d_imagesetsFromImages)
        if (element.name.empty() || !imagesets || !imagesets->isDefined(element.name))
            return false;
    const FontManager* fonts = FontManager::getSingletonPtr();
    for (const LoadableUIElement& element : d_fonts)
        if (element.name.empty() || !fonts || !fonts->isDefined(element.name))
            return false;
    const WindowRendererManager* renderers = WindowRendererManager::getSingletonPtr();
    for (const WRModule& module : d_windowRendererModules)
        for (const String& type : module.rendererTypes)
            if (!renderers || !renderers->isFactoryPresent(type))
                return false;
    const WindowFactoryManager* factories = WindowFactoryManager::getSingletonPtr();
    for (const UIModule& module : d_widgetModules)
        for (const UIElementFactory& factory : module.factories)
            if (!factories || !factories->isFactoryPresent(factory.name))
                return false;
    for (const AliasMapping& alias : d_aliasMappings)
    {
        if (!factories)
            return false;
        auto it = factories->getAliases().find(alias.alias);
        if (it == factories->getAliases().end() || it->second.getActiveTarget() != alias.target)
            return false;
    }
    for (const WeaveMapping& mapping : d_weaveMappings)
    {
        if (!factories)
            return false;
        auto it = factories->getWeaveMappings().find(mapping.windowType);
        if (it == factories->getWeaveMappings().end() || it->second.d_baseType != mapping.targetType ||
            it->second.d_rendererType != mapping.renderer || it->second.d_lookName != mapping.lookNFeel ||
            it->second.d_effectName != mapping.renderEffect)
            return false;
    }
    return true;
}

// ---- the scheme file ----

Scheme_xmlHandler::Scheme_xmlHandler(const String& filename, const String& resourceGroup)
{
    try
    {
        System::getSingleton().getXMLParser()->parseXMLFile(*this, filename, "GUIScheme.xsd",
                                                            resourceGroup.empty() ? Scheme::getDefaultResourceGroup()
                                                                                  : resourceGroup);
    }
    catch (...)
    {
        // A constructor that throws runs no destructor: the half-read scheme goes here.
        delete d_scheme;
        d_scheme = nullptr;
        throw;
    }
}

Scheme_xmlHandler::~Scheme_xmlHandler()
{
    if (!d_objectRead)
        delete d_scheme;
}

const String& Scheme_xmlHandler::getName() const
{
    if (!d_scheme)
        WEFT_THROW(InvalidRequestException, "Scheme_xmlHandler::getName: Attempt to access null object.");
    return d_scheme->getName();
}

Scheme& Scheme_xmlHandler::getObject() const
{
    if (!d_scheme)
        WEFT_THROW(InvalidRequestException, "Scheme_xmlHandler::getObject: Attempt to access null object.");
    d_objectRead = true;
    return *d_scheme;
}

void Scheme_xmlHandler::elementStart(const String& element, const XMLAttributes& attributes)
{
    ++d_depth;
    if (element == "GUIScheme")
    {
        if (d_rootSeen)
        {
            Logger::log("Scheme_xmlHandler::elementStart: A second <GUIScheme> element is ignored.", Errors);
            return;
        }
        d_rootSeen = true;
        d_rootDepth = d_depth;
        const String& name = attributes.getValueAsString("Name");
        Logger::log("Started creation of Scheme from XML specification:");
        Logger::log("---- Weft GUIScheme name: " + name);
        d_scheme = new Scheme(name);
        return;
    }
    // Elements outside the one scheme have nothing to fill.
    if (!d_scheme || d_rootDepth == 0 || d_depth <= d_rootDepth)
    {
        Logger::log("Scheme_xmlHandler::elementStart: Element <" + element + "> outside a <GUIScheme> is ignored.",
                    Errors);
        return;
    }
    if (element == "Imageset")
        d_scheme->d_imagesets.push_back({attributes.getValueAsString("Name"), attributes.getValueAsString("Filename"),
                                         attributes.getValueAsString("ResourceGroup")});
    else if (element == "ImagesetFromImage")
    {
        const String& filename = attributes.getValueAsString("Filename");
        d_scheme->d_imagesetsFromImages.push_back(
            {attributes.getValueAsString("Name", filename), filename, attributes.getValueAsString("ResourceGroup")});
    }
    else if (element == "Font")
        d_scheme->d_fonts.push_back({attributes.getValueAsString("Name"), attributes.getValueAsString("Filename"),
                                     attributes.getValueAsString("ResourceGroup")});
    else if (element == "LookNFeel")
        d_scheme->d_looknfeels.push_back(
            {String(), attributes.getValueAsString("Filename"), attributes.getValueAsString("ResourceGroup")});
    else if (element == "WindowSet")
    {
        Scheme::UIModule module;
        module.name = attributes.getValueAsString("Filename");
        d_scheme->d_widgetModules.push_back(module);
    }
    else if (element == "WindowFactory")
    {
        if (d_scheme->d_widgetModules.empty())
            Logger::log("Scheme_xmlHandler::elementStart: <WindowFactory> before any <WindowSet> is ignored.", Errors);
        else
            d_scheme->d_widgetModules.back().factories.push_back({attributes.getValueAsString("Name")});
    }
    else if (element == "WindowRendererSet")
    {
        Scheme::WRModule module;
        module.name = attributes.getValueAsString("Filename");
        d_scheme->d_windowRendererModules.push_back(module);
    }
    else if (element == "WindowRendererFactory")
    {
        if (d_scheme->d_windowRendererModules.empty())
            Logger::log("Scheme_xmlHandler::elementStart: <WindowRendererFactory> before any <WindowRendererSet> is "
                        "ignored.",
                        Errors);
        else
            d_scheme->d_windowRendererModules.back().rendererTypes.push_back(attributes.getValueAsString("Name"));
    }
    else if (element == "WindowAlias")
        d_scheme->d_aliasMappings.push_back(
            {attributes.getValueAsString("Alias"), attributes.getValueAsString("Target")});
    else if (element == "WeaveMapping")
        d_scheme->d_weaveMappings.push_back(
            {attributes.getValueAsString("WindowType"), attributes.getValueAsString("TargetType"),
             attributes.getValueAsString("Renderer"), attributes.getValueAsString("LookNFeel"),
             attributes.getValueAsString("RenderEffect")});
    else if (element == "HtmlMapping")
    {
        const String& target = attributes.getValueAsString("TargetType");
        const String& alias = attributes.getValueAsString("Alias");
        HtmlManager::getSingleton().setInputMapping(alias.empty() ? target : alias, target,
                                                    attributes.getValueAsString("WindowType"));
    }
    else if (element == "HtmlGlobalStyle")
        HtmlManager::getSingleton().setDrawHyperlinkUnderline(
            attributes.getValueAsBool("DrawHyperlinkUnderline", false));
    else
        Logger::log("Scheme_xmlHandler::elementStart: Unknown element encountered: <" + element + ">", Errors);
}

void Scheme_xmlHandler::elementEnd(const String& element)
{
    const int depth = d_depth--;
    if (element != "GUIScheme" || depth != d_rootDepth)
        return;
    if (!d_scheme)
        WEFT_THROW(InvalidRequestException, "Scheme_xmlHandler::elementGUISchemeEnd: Attempt to access null object.");
    Logger::log("Finished creation of GUIScheme '" + d_scheme->getName() + "' via XML file. " + addressText(d_scheme),
                Informative);
    d_rootDepth = 0;
}

SchemeManager::SchemeManager() : NamedXMLResourceManager("Scheme")
{
    Logger::log("Weft::SchemeManager singleton created. " + addressText(this));
}

SchemeManager::~SchemeManager()
{
    Logger::log("---- Begining cleanup of GUI Scheme system ----");
    destroyAll();
    Logger::log("Weft::SchemeManager singleton destroyed. " + addressText(this));
}

void SchemeManager::afterObjectAdded(Scheme& scheme)
{
    scheme.loadResources();
}

} // namespace Weft
