#include "weft/System.h"

#include "weft/AnimationManager.h"
#include "weft/ConfigHandler.h"
#include "weft/DefaultLogger.h"
#include "weft/Exceptions.h"
#include "weft/FontManager.h"
#include "weft/GlobalEventSet.h"
#include "weft/HtmlManager.h"
#include "weft/ImageCodec.h"
#include "weft/ImagesetManager.h"
#include "weft/MouseCursor.h"
#include "weft/PropertySet.h"
#include "weft/RenderEffect.h"
#include "weft/Renderer.h"
#include "weft/RenderingSurface.h"
#include "weft/ResourceProvider.h"
#include "weft/Scheme.h"
#include "weft/ScriptModule.h"
#include "weft/SimpleDataRegistration.h"
#include "weft/Tooltip.h"
#include "weft/WidgetLookFeel.h"
#include "weft/Widgets.h"
#include "weft/WindowFactory.h"
#include "weft/WindowManager.h"
#include "weft/WindowRenderer.h"
#include "weft/XMLParser.h"

#include "renderers/VelaImageCodec.h"
#include "renderers/expat/ExpatParser.h"

#include <clocale>
#include <cstdio>

namespace Weft
{

namespace
{
const char* const kSource = "weft/src/WeftSystem";

String toolchain()
{
    char text[64];
#if defined(__clang__)
    std::snprintf(text, sizeof text, "clang++ %d.%d.%d", __clang_major__, __clang_minor__, __clang_patchlevel__);
#else
    std::snprintf(text, sizeof text, "g++ %d.%d.%d", __GNUC__, __GNUC_MINOR__, __GNUC_PATCHLEVEL__);
#endif
    return String(text);
}
} // namespace

const String& System::EventRenderedStringParserChanged()
{
    static const String value("RenderedStringParserChanged");
    return value;
}

String& System::defaultXMLParserName()
{
    static String name("ExpatParser");
    return name;
}

String& System::defaultImageCodecName()
{
    static String name("DevILImageCodec");
    return name;
}

System& System::create(Renderer& renderer, RenderingRoot& root, ResourceProvider* resourceProvider,
                       ImageCodec* imageCodec, const String& configFile, const String& logFile)
{
    return *new System(renderer, root, resourceProvider, imageCodec, configFile, logFile);
}

void System::destroy()
{
    delete getSingletonPtr();
}

System::System(Renderer& renderer, RenderingRoot& root, ResourceProvider* resourceProvider, ImageCodec* imageCodec,
               const String& configFile, const String& logFile)
    : TargetRoot(root, renderer), d_resourceProvider(resourceProvider), d_imageCodec(imageCodec)
{
    try
    {
        std::setlocale(LC_NUMERIC, "C");
        if (!Logger::getSingletonPtr())
        {
            new DefaultLogger();
            d_ourLogger = true;
        }
        d_propertySystem = new PropertySystem();
        d_mouseCursor = new MouseCursor(renderer, root.getRenderTarget().getArea());
        if (!d_resourceProvider)
        {
            d_resourceProvider = new DefaultResourceProvider();
            d_ourResourceProvider = true;
        }
        setupXMLParser();

        Config_xmlHandler config;
        if (!configFile.empty())
            d_xmlParser->parseXMLFile(config, configFile, "WeftConfig.xsd", String());
        if (d_ourLogger)
            config.initialiseLogger(logFile);
        if (d_ourResourceProvider)
            config.initialiseResourceGroupDirectories();
        if (!config.getDefaultXMLParserName().empty())
            setXMLParser(config.getDefaultXMLParserName());
        if (!config.getDefaultImageCodecName().empty() || !d_imageCodec)
            setupImageCodec();
        config.initialiseDefaultResourceGroups();

        d_strVersion = "0.7.6 (Build: " + String(__DATE__) + " Static Linux " + toolchain() + " 64 bit)";
        outputLogHeader();
        Logger::log("---- Begining Weft System initialisation ----");
        createSingletons();
        addStandardWindowFactories();
        WindowFactoryManager::getSingleton().addWindowTypeAlias("DefaultGUISheet", GUISheet::WidgetTypeName());
        Logger::log("Weft::System singleton created. " + addressText(this));
        Logger::log("---- Weft System initialisation completed ----");
        Logger::log("");

        config.loadAutoResources();
        if (!config.getDefaultFont().empty())
            setDefaultFont(config.getDefaultFont());
        if (!config.getDefaultMouseCursorImageset().empty() && !config.getDefaultMouseCursorImage().empty())
            setDefaultMouseCursor(config.getDefaultMouseCursorImageset(), config.getDefaultMouseCursorImage());
        if (!config.getDefaultTooltipType().empty())
            setDefaultTooltip(config.getDefaultTooltipType());
        if (!config.getDefaultGUISheet().empty())
            setGUISheet(WindowManager::getSingleton().getWindow(config.getDefaultGUISheet()));

        SimpleDataRegistration::registerAll();
    }
    catch (...)
    {
        // Nothing of a failed start stays behind, and a new system can be made afterwards.
        unwind();
        throw;
    }
}

System::~System()
{
    Logger::log("---- Begining Weft System destruction ----");
    unwind();
}

void System::unwind()
{
    delete d_mouseCursor;
    d_mouseCursor = nullptr;
    for (TargetRoot* root : d_targetRoots)
        delete root;
    d_targetRoots.clear();
    cleanupImageCodec();
    cleanupXMLParser();
    if (d_singletonsCreated)
    {
        if (WindowManager* windows = WindowManager::getSingletonPtr())
        {
            windows->lock();
            windows->destroyAllWindows();
            windows->cleanDeadPool();
        }
        if (WindowFactoryManager* factories = WindowFactoryManager::getSingletonPtr())
            factories->removeAllWindowFactories();
        if (d_scriptModule)
            d_scriptModule->destroyScriptBindings();
        destroySingletons();
        if (d_ourResourceProvider)
        {
            delete d_resourceProvider;
            d_resourceProvider = nullptr;
        }
        Logger::log("Weft::System singleton destroyed. " + addressText(this));
        Logger::log("---- Weft System destruction completed ----");
    }
    else if (d_ourResourceProvider)
    {
        delete d_resourceProvider;
        d_resourceProvider = nullptr;
    }
    delete d_propertySystem;
    d_propertySystem = nullptr;
    if (d_ourLogger)
    {
        delete Logger::getSingletonPtr();
        d_ourLogger = false;
    }
    SimpleDataRegistration::unregisterAll();
}

void System::createSingletons()
{
    d_singletonsCreated = true;
    new ImagesetManager();
    new FontManager();
    new WindowFactoryManager();
    new WindowManager();
    new SchemeManager();
    new GlobalEventSet();
    new AnimationManager();
    new WidgetLookManager();
    new WindowRendererManager();
    new RenderEffectManager();
    new HtmlManager();
}

void System::destroySingletons()
{
    delete SchemeManager::getSingletonPtr();
    delete WindowManager::getSingletonPtr();
    delete WindowFactoryManager::getSingletonPtr();
    delete WidgetLookManager::getSingletonPtr();
    delete WindowRendererManager::getSingletonPtr();
    delete AnimationManager::getSingletonPtr();
    delete RenderEffectManager::getSingletonPtr();
    delete FontManager::getSingletonPtr();
    delete ImagesetManager::getSingletonPtr();
    delete GlobalEventSet::getSingletonPtr();
    delete HtmlManager::getSingletonPtr();
    d_singletonsCreated = false;
}

void System::addStandardWindowFactories()
{
    WindowFactoryManager::addWindowType<GUISheet>();
    WindowFactoryManager::addWindowType<DragContainer>();
    WindowFactoryManager::addWindowType<FrameWindow>();
    WindowFactoryManager::addWindowType<Tooltip>();
}

void System::outputLogHeader()
{
    const char* const frame = "********************************************************************************";
    Logger::log("");
    Logger::log(frame);
    Logger::log("* Important:                                                                   *");
    // One space more than the text as given, so that this line too is 80 characters wide like the frame.
    Logger::log("*     To get support at the Weft forums, you must post _at least_ the section  *");
    Logger::log("*     of this log file indicated below.  Failure to do this will result in no  *");
    Logger::log("*     support being given; please do not waste our time.                       *");
    Logger::log(frame);
    Logger::log(frame);
    Logger::log("* -------- START OF ESSENTIAL SECTION TO BE POSTED ON THE FORUM       -------- *");
    Logger::log(frame);
    Logger::log("---- Version " + d_strVersion + " ----");
    Logger::log("---- Renderer module is: " + getRenderer()->getIdentifierString() + " ----");
    Logger::log("---- XML Parser module is: " + d_xmlParser->getIdentifierString() + " ----");
    Logger::log("---- Image Codec module is: " + d_imageCodec->getIdentifierString() + " ----");
    Logger::log("---- Scripting module is: " +
                (d_scriptModule ? d_scriptModule->getIdentifierString() : String("None")) + " ----");
    Logger::log(frame);
    Logger::log("* -------- END OF ESSENTIAL SECTION TO BE POSTED ON THE FORUM         -------- *");
    Logger::log(frame);
    Logger::log("");
}

// ---- target roots ----

TargetRoot& System::createTargetRoot(RenderingRoot& root)
{
    TargetRoot* target = new TargetRoot(root, *getRenderer());
    target->setMouseCursor(new MouseCursor(*getRenderer(), root.getRenderTarget().getArea()));
    target->setDefaultFont(getDefaultFont());
    d_targetRoots.insert(target);
    return *target;
}

void System::destroyTargetRoot(TargetRoot* root)
{
    auto it = d_targetRoots.find(root);
    if (it == d_targetRoots.end())
        return;
    d_targetRoots.erase(it);
    delete root;
}

void System::notifySystemWindowDestroyed(const Window* window)
{
    notifyWindowDestroyed(window);
    for (TargetRoot* root : d_targetRoots)
        root->notifyWindowDestroyed(window);
}

void System::notifyFontDestroyed(const Font& font)
{
    if (WindowManager* windows = WindowManager::getSingletonPtr())
        for (WindowManager::WindowIterator it = windows->getIterator(); !it.isAtEnd(); ++it)
            if (it.getCurrentValue()->getFont(false) == &font)
                it.getCurrentValue()->setFont(static_cast<const Font*>(nullptr));
    if (getDefaultFont() == &font)
        setDefaultFont(static_cast<const Font*>(nullptr));
    for (TargetRoot* root : d_targetRoots)
        if (root->getDefaultFont() == &font)
            root->setDefaultFont(static_cast<const Font*>(nullptr));
}

// ---- modules ----

void System::setupXMLParser()
{
    if (!d_xmlParser)
    {
        d_xmlParser = new ExpatParser();
        d_ourXmlParser = true;
    }
    if (!d_xmlParser->isInitialised())
        d_xmlParser->initialise();
}

void System::cleanupXMLParser()
{
    if (!d_xmlParser)
        return;
    d_xmlParser->cleanup();
    if (d_ourXmlParser)
    {
        delete d_xmlParser;
        d_xmlParser = nullptr;
        d_ourXmlParser = false;
    }
}

void System::setXMLParser(const String&)
{
    Logger::log("System::setXMLParser(const String& parserName) called from statically linked Weft library - unable "
                "to load dynamic module!",
                Errors);
}

void System::setXMLParser(XMLParser* parser)
{
    cleanupXMLParser();
    d_xmlParser = parser;
    d_ourXmlParser = false;
    setupXMLParser();
}

void System::setupImageCodec()
{
    cleanupImageCodec();
    d_imageCodec = new VelaImageCodec();
    d_ourImageCodec = true;
}

void System::cleanupImageCodec()
{
    if (d_imageCodec && d_ourImageCodec)
    {
        delete d_imageCodec;
        d_imageCodec = nullptr;
        d_ourImageCodec = false;
    }
}

void System::setImageCodec(const String&)
{
    setupImageCodec();
}

void System::setImageCodec(ImageCodec& codec)
{
    cleanupImageCodec();
    d_imageCodec = &codec;
    d_ourImageCodec = false;
}

void System::setDefaultCustomRenderedStringParser(RenderedStringParser* parser)
{
    if (parser == d_customRenderedStringParser)
        return;
    d_customRenderedStringParser = parser;
    EventArgs args;
    fireEvent(EventRenderedStringParserChanged(), args, EventNamespace());
}

// ---- scripts ----

void System::setScriptingModule(ScriptModule* module)
{
    if (d_scriptModule)
        d_scriptModule->destroyScriptBindings();
    d_scriptModule = module;
    if (d_scriptModule)
    {
        Logger::log("---- Scripting module is now: " + d_scriptModule->getIdentifierString() + " ----");
        d_scriptModule->createScriptBindings();
    }
}

void System::executeScriptFile(const String& filename, const String& resourceGroup) const
{
    if (!d_scriptModule)
    {
        Logger::log("System::executeScriptFile - the script named '" + filename +
                        "' could not be executed as no ScriptModule is available.",
                    Errors);
        return;
    }
    try
    {
        d_scriptModule->executeScriptFile(filename, resourceGroup);
    }
    catch (const ScriptException&)
    {
        throw;
    }
    catch (...)
    {
        WEFT_THROW(GenericException,
                   "System::executeScriptFile - An exception was thrown during the execution of the script file.");
    }
}

int System::executeScriptGlobal(const String& functionName) const
{
    if (!d_scriptModule)
    {
        Logger::log("System::executeScriptGlobal - the global script function named '" + functionName +
                        "' could not be executed as no ScriptModule is available.",
                    Errors);
        return 0;
    }
    try
    {
        return d_scriptModule->executeScriptGlobal(functionName);
    }
    catch (const ScriptException&)
    {
        throw;
    }
    catch (...)
    {
        WEFT_THROW(GenericException,
                   "System::executeScriptGlobal - An exception was thrown during execution of the scripted function.");
    }
}

void System::executeScriptString(const String& code) const
{
    if (!d_scriptModule)
    {
        Logger::log("System::executeScriptString - the script code could not be executed as no ScriptModule is "
                    "available.",
                    Errors);
        return;
    }
    try
    {
        d_scriptModule->executeScriptString(code);
    }
    catch (const ScriptException&)
    {
        throw;
    }
    catch (...)
    {
        WEFT_THROW(GenericException,
                   "System::executeScriptString - An exception was thrown during execution of the script code.");
    }
}

} // namespace Weft
