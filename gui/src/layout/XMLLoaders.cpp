#include "weft/XMLLoaders.h"

#include "weft/Exceptions.h"
#include "weft/Font.h"
#include "weft/FontManager.h"
#include "weft/Imageset.h"
#include "weft/Logger.h"
#include "weft/PropertyHelper.h"
#include "weft/System.h"
#include "weft/WidgetLookFeel.h"
#include "weft/Window.h"
#include "weft/XMLParser.h"

namespace Weft
{

namespace
{
const char* const kSource = "weft/src/WeftXMLHandlers";

void checkDepth(int depth, const String& element)
{
    if (depth > kMaxXmlDepth)
        WEFT_THROW(InvalidRequestException,
                   "XMLHandler::elementStart - the element <" + element + "> is nested too deep.");
}
} // namespace

// ---- imagesets ----

Imageset_xmlHandler::Imageset_xmlHandler(const String& filename, const String& resourceGroup)
    : d_resourceGroup(resourceGroup)
{
    try
    {
        System::getSingleton().getXMLParser()->parseXMLFile(*this, filename, "Imageset.xsd",
                                                            resourceGroup.empty() ? Imageset::getDefaultResourceGroup()
                                                                                  : resourceGroup);
    }
    catch (...)
    {
        delete d_imageset;
        d_imageset = nullptr;
        throw;
    }
}

Imageset_xmlHandler::~Imageset_xmlHandler()
{
    if (!d_objectRead)
        delete d_imageset;
}

const String& Imageset_xmlHandler::getName() const
{
    if (!d_imageset)
        WEFT_THROW(InvalidRequestException, "Imageset_xmlHandler::getName: Attempt to access null object.");
    return d_imageset->getName();
}

Imageset& Imageset_xmlHandler::getObject() const
{
    if (!d_imageset)
        WEFT_THROW(InvalidRequestException, "Imageset_xmlHandler::getObject: Attempt to access null object.");
    d_objectRead = true;
    return *d_imageset;
}

void Imageset_xmlHandler::elementStart(const String& element, const XMLAttributes& attributes)
{
    checkDepth(++d_depth, element);
    if (element == "Imageset")
    {
        if (d_imageset)
            WEFT_THROW(InvalidRequestException, "Imageset_xmlHandler::elementStart - a second <Imageset> element.");
        const String& name = attributes.getValue("Name");
        const String& file = attributes.getValue("Imagefile");
        const Size requested = PropertyHelper::stringToSize(attributes.getValueAsString("Imagesize"));
        const String& group = attributes.getValueAsString("ResourceGroup", d_resourceGroup);
        const int horz = attributes.getValueAsInteger("NativeHorzRes", 640);
        const int vert = attributes.getValueAsInteger("NativeVertRes", 480);
        if (horz <= 0 || vert <= 0)
            WEFT_THROW(InvalidRequestException,
                       "Imageset_xmlHandler::elementStart - the native resolution of Imageset '" + name +
                           "' must be positive.");
        const bool autoScaled = attributes.getValueAsBool("AutoScaled", false);
        d_imageset = new Imageset(name, file, group, requested);
        d_imageset->setNativeResolution(Size(float(horz), float(vert)));
        d_imageset->setAutoScalingEnabled(autoScaled);
    }
    else if (element == "Image")
    {
        if (!d_imageset)
            WEFT_THROW(InvalidRequestException, "Imageset_xmlHandler::elementStart - <Image> outside an <Imageset>.");
        const String& name = attributes.getValue("Name");
        const float x = float(attributes.getValueAsInteger("XPos"));
        const float y = float(attributes.getValueAsInteger("YPos"));
        const float w = float(attributes.getValueAsInteger("Width"));
        const float h = float(attributes.getValueAsInteger("Height"));
        const Vector2 offset(float(attributes.getValueAsInteger("XOffset")),
                             float(attributes.getValueAsInteger("YOffset")));
        d_imageset->defineImage(name, Rect(x, y, x + w, y + h), offset, false);
    }
    else
        Logger::log("Imageset_xmlHandler::elementStart - Unexpected data was found while parsing the Imageset file: '" +
                        element + "' is unknown.",
                    Errors);
}

void Imageset_xmlHandler::elementEnd(const String&)
{
    --d_depth;
}

// ---- fonts ----

Font_xmlHandler::Font_xmlHandler(const String& filename, const String& resourceGroup) : d_resourceGroup(resourceGroup)
{
    try
    {
        System::getSingleton().getXMLParser()->parseXMLFile(
            *this, filename, "Font.xsd", resourceGroup.empty() ? Font::getDefaultResourceGroup() : resourceGroup);
    }
    catch (...)
    {
        delete d_font;
        d_font = nullptr;
        throw;
    }
}

Font_xmlHandler::~Font_xmlHandler()
{
    if (!d_objectRead)
        delete d_font;
}

const String& Font_xmlHandler::getName() const
{
    if (!d_font)
        WEFT_THROW(InvalidRequestException, "Font_xmlHandler::getName: Attempt to access null object.");
    return d_font->getName();
}

Font& Font_xmlHandler::getObject() const
{
    if (!d_font)
        WEFT_THROW(InvalidRequestException, "Font_xmlHandler::getObject: Attempt to access null object.");
    d_objectRead = true;
    return *d_font;
}

void Font_xmlHandler::elementStart(const String& element, const XMLAttributes& attributes)
{
    checkDepth(++d_depth, element);
    if (element != "Font")
    {
        Logger::log("Font_xmlHandler::elementStart: Unknown element encountered: <" + element + ">", Errors);
        return;
    }
    if (d_font)
        WEFT_THROW(InvalidRequestException, "Font_xmlHandler::elementStart - a second <Font> element.");
    const String& type = attributes.getValueAsString("Type");
    if (type != "FontSystem")
        WEFT_THROW(InvalidRequestException,
                   "Font_xmlHandler::elementFontStart: Encountered unknown font type of '" + type + "'");
    XMLAttributes values(attributes);
    if (!values.exists("ResourceGroup") && !d_resourceGroup.empty())
        values.add("ResourceGroup", d_resourceGroup);
    d_font = FontManager::getSingleton().getFactory(type).create(values);
}

void Font_xmlHandler::elementEnd(const String&)
{
    --d_depth;
}

// ---- looks ----

Weave_xmlHandler::Weave_xmlHandler(WidgetLookManager& manager) : d_manager(manager) {}

Weave_xmlHandler::~Weave_xmlHandler()
{
    delete d_widgetlook;
}

void Weave_xmlHandler::elementStart(const String& element, const XMLAttributes& attributes)
{
    checkDepth(++d_depth, element);
    if (element == "Weave")
    {
        d_rootSeen = true;
        return;
    }
    if (!d_rootSeen)
        return;
    if (element == "WidgetLook")
    {
        if (d_widgetlook)
            WEFT_THROW(InvalidRequestException, "Weave_xmlHandler::elementStart - a <WidgetLook> inside another.");
        d_widgetlook = new WidgetLookFeel(attributes.getValue("name"));
        d_lookDepth = d_depth;
    }
    else if (element == "Property" && d_widgetlook && d_depth == d_lookDepth + 1)
        d_widgetlook->addPropertyInitialiser(
            PropertyInitialiser(attributes.getValue("name"), attributes.getValueAsString("value")));
    else if (element == "AnimationDefinition" && d_widgetlook && d_depth == d_lookDepth + 1)
        d_widgetlook->addAnimationName(attributes.getValue("name"));
}

void Weave_xmlHandler::elementEnd(const String& element)
{
    const int depth = d_depth--;
    if (element == "WidgetLook" && d_widgetlook && depth == d_lookDepth)
    {
        WidgetLookFeel* look = d_widgetlook;
        d_widgetlook = nullptr;
        try
        {
            d_manager.addWidgetLook(*look);
        }
        catch (...)
        {
            delete look;
            throw;
        }
        delete look;
    }
}

// ---- layouts ----

GUILayout_xmlHandler::GUILayout_xmlHandler(const String& namePrefix, WindowManager::PropertyCallback* callback,
                                           void* userdata)
    : d_namingPrefix(namePrefix), d_propertyCallback(callback), d_userData(userdata)
{
}

GUILayout_xmlHandler::~GUILayout_xmlHandler() = default;

void GUILayout_xmlHandler::cleanupLoadedWindows()
{
    if (d_root)
        if (WindowManager* windows = WindowManager::getSingletonPtr())
        {
            // Children made by the layout go with their root; any still detached go on their own.
            for (auto& entry : d_stack)
                if (entry.second && entry.first != d_root && !entry.first->getParent())
                    windows->destroyWindow(entry.first);
            windows->destroyWindow(d_root);
        }
    d_root = nullptr;
    d_stack.clear();
}

void GUILayout_xmlHandler::elementStart(const String& element, const XMLAttributes& attributes)
{
    checkDepth(++d_depth, element);
    if (element == "GUILayout")
        d_layoutParent = attributes.getValueAsString("Parent");
    else if (element == "Window")
    {
        const String& name = attributes.getValueAsString("Name");
        Window* window = WindowManager::getSingleton().createWindow(attributes.getValue("Type"),
                                                                    name.empty() ? String() : d_namingPrefix + name);
        if (!d_stack.empty())
            d_stack.back().first->addChildWindow(window);
        else if (!d_root)
            d_root = window;
        d_stack.emplace_back(window, true);
        window->beginInitialisation();
    }
    else if (element == "AutoWindow")
    {
        if (d_stack.empty())
            WEFT_THROW(InvalidRequestException,
                       "GUILayout_xmlHandler::elementStart - <AutoWindow> outside a <Window>.");
        const String name = d_stack.back().first->getName() + attributes.getValue("NameSuffix");
        Window* window = WindowManager::getSingleton().getWindow(name);
        if (!window)
            WEFT_THROW(InvalidRequestException,
                       "GUILayout_xmlHandler::elementStart - the automatic window '" + name + "' does not exist.");
        d_stack.emplace_back(window, false);
        window->beginInitialisation();
    }
    else if (element == "Property")
    {
        if (d_stack.empty())
            WEFT_THROW(InvalidRequestException, "GUILayout_xmlHandler::elementStart - <Property> outside a <Window>.");
        d_propertyName = attributes.getValue("Name");
        d_propertyValue = attributes.getValueAsString("Value");
        d_inProperty = true;
    }
    else if (element == "LayoutImport")
    {
        // The imported layout is named with both prefixes and hangs below the open window, if any.
        Window* imported = WindowManager::getSingleton().loadWindowLayout(
            attributes.getValue("Filename"), d_namingPrefix + attributes.getValueAsString("Prefix"),
            attributes.getValueAsString("ResourceGroup"), d_propertyCallback, d_userData);
        if (imported && !d_stack.empty())
            d_stack.back().first->addChildWindow(imported);
        else if (imported && !d_root)
            d_root = imported;
    }
    else if (element == "Event")
    {
        if (d_stack.empty())
            WEFT_THROW(InvalidRequestException, "GUILayout_xmlHandler::elementStart - <Event> outside a <Window>.");
        const String group = attributes.getValueAsString("Group");
        if (group.empty())
            d_stack.back().first->subscribeScriptedEvent(attributes.getValue("Name"), attributes.getValue("Function"));
        else
            d_stack.back().first->subscribeScriptedEvent(attributes.getValue("Name"),
                                                         Event::Group(attributes.getValueAsInteger("Group")),
                                                         attributes.getValue("Function"));
    }
    else
        Logger::log("GUILayout_xmlHandler::elementStart: Unknown element encountered: <" + element + ">", Errors);
}

void GUILayout_xmlHandler::text(const String& text)
{
    if (d_inProperty)
        d_propertyValue += text;
}

void GUILayout_xmlHandler::applyPendingProperty()
{
    Window* window = d_stack.back().first;
    try
    {
        if (!d_propertyCallback || d_propertyCallback(window, d_propertyName, d_propertyValue, d_userData))
            window->setProperty(d_propertyName, d_propertyValue);
    }
    catch (const Exception&)
    {
    }
}

void GUILayout_xmlHandler::elementEnd(const String& element)
{
    --d_depth;
    if (element == "Property" && d_inProperty)
    {
        d_inProperty = false;
        applyPendingProperty();
    }
    else if ((element == "Window" || element == "AutoWindow") && !d_stack.empty())
    {
        d_stack.back().first->endInitialisation();
        d_stack.pop_back();
    }
    else if (element == "GUILayout" && d_root && !d_layoutParent.empty())
        if (Window* parent = WindowManager::getSingleton().getWindow(d_layoutParent))
            parent->addChildWindow(d_root);
}

} // namespace Weft
