#include "weft/XMLLoaders.h"

#include "weft/Exceptions.h"
#include "weft/Font.h"
#include "weft/FontManager.h"
#include "weft/Imageset.h"
#include "weft/Logger.h"
#include "weft/PropertyHelper.h"
#include "weft/System.h"
#include "weft/XMLParser.h"

namespace Weft
{

namespace
{
const char* const kImagesetSource = "weft/src/WeftImageset_xmlHandler";
const char* const kFontSource = "weft/src/WeftFont_xmlHandler";

// Texture positions and sizes, and their sums, are 16-bit.
constexpr int kMaxTexturePixel = 65535;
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
        throw InvalidRequestException("Imageset_xmlHandler::getName: Attempt to access null object.", kImagesetSource,
                                      83);
    return d_imageset->getName();
}

Imageset& Imageset_xmlHandler::getObject() const
{
    if (!d_imageset)
        throw InvalidRequestException("Imageset_xmlHandler::getObject: Attempt to access null object.", kImagesetSource,
                                      93);
    d_objectRead = true;
    return *d_imageset;
}

void Imageset_xmlHandler::elementStart(const String& element, const XMLAttributes& attributes)
{
    if (element == "Image")
        elementImageStart(attributes);
    else if (element == "Imageset")
        elementImagesetStart(attributes);
    else
        Logger::log("Imageset_xmlHandler::elementStart: Unknown element encountered: <" + element + ">", Errors);
}

void Imageset_xmlHandler::elementImagesetStart(const XMLAttributes& attributes)
{
    if (d_imageset)
        throw InvalidRequestException("Imageset_xmlHandler::elementImagesetStart: A file holds one <Imageset> "
                                      "element; a second one is refused.",
                                      kImagesetSource, __LINE__);
    const String name = attributes.getValueAsString("Name");
    const String file = attributes.getValueAsString("Imagefile");
    Size size(0, 0);
    if (attributes.exists("Imagesize"))
        size = PropertyHelper::stringToSize(attributes.getValue("Imagesize"));
    const String group = attributes.getValueAsString("ResourceGroup");
    // Read before anything is made, so a bad value leaves nothing behind.
    const int horz = attributes.getValueAsInteger("NativeHorzRes", 640, 1, kMaxTexturePixel);
    const int vert = attributes.getValueAsInteger("NativeVertRes", 480, 1, kMaxTexturePixel);
    const bool autoScaled = attributes.getValueAsBool("AutoScaled", false);
    Logger::log("Started creation of Imageset from XML specification:");
    Logger::log("---- Weft Imageset name: " + name);
    Logger::log("---- Source texture file: " + file +
                " in resource group: " + (group.empty() ? String("(Default)") : group));
    d_imageset = new Imageset(name, file, group, size);
    d_imageset->setNativeResolution(Size(float(horz), float(vert)));
    d_imageset->setAutoScalingEnabled(autoScaled);
}

void Imageset_xmlHandler::elementImageStart(const XMLAttributes& attributes)
{
    if (!d_imageset)
        throw InvalidRequestException("Imageset_xmlHandler::elementImageStart: Attempt to access null object.",
                                      kImagesetSource, 167);
    const String name = attributes.getValueAsString("Name");
    const int x = attributes.getValueAsInteger("XPos", 0, 0, kMaxTexturePixel);
    const int y = attributes.getValueAsInteger("YPos", 0, 0, kMaxTexturePixel);
    const int width = attributes.getValueAsInteger("Width", 0, 0, kMaxTexturePixel - x);
    const int height = attributes.getValueAsInteger("Height", 0, 0, kMaxTexturePixel - y);
    const Vector2 offset(float(attributes.getValueAsInteger("XOffset")),
                         float(attributes.getValueAsInteger("YOffset")));
    d_imageset->defineImage(name, Rect(float(x), float(y), float(x + width), float(y + height)), offset, false);
}

void Imageset_xmlHandler::elementEnd(const String& element)
{
    if (element != "Imageset")
        return;
    if (!d_imageset)
        throw InvalidRequestException("Imageset_xmlHandler::elementImagesetEnd: Attempt to access null object.",
                                      kImagesetSource, 194);
    Logger::log("Finished creation of Imageset '" + d_imageset->getName() + "' via XML file. " +
                    addressText(d_imageset),
                Informative);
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
        throw InvalidRequestException("Font_xmlHandler::getName: Attempt to access null object.", kFontSource, 91);
    return d_font->getName();
}

Font& Font_xmlHandler::getObject() const
{
    if (!d_font)
        throw InvalidRequestException("Font_xmlHandler::getObject: Attempt to access null object.", kFontSource, 101);
    d_objectRead = true;
    return *d_font;
}

void Font_xmlHandler::elementStart(const String& element, const XMLAttributes& attributes)
{
    if (element == "Font")
        elementFontStart(attributes);
    else
        Logger::log("Font_xmlHandler::elementStart: Unknown element encountered: <" + element + ">", Errors);
}

void Font_xmlHandler::elementFontStart(const XMLAttributes& attributes)
{
    const String type = attributes.getValueAsString("Type");
    Logger::log("Started creation of Font from XML specification:");
    if (type != "FontSystem")
        throw InvalidRequestException(
            "Font_xmlHandler::elementFontStart: Encountered unknown font type of '" + type + "'", kFontSource, 140);
    if (d_font)
        throw InvalidRequestException(
            "Font_xmlHandler::elementFontStart: A file holds one <Font> element; a second one is refused.", kFontSource,
            __LINE__);
    const String group = attributes.getValueAsString("ResourceGroup");
    Logger::log("---- Weft font name: " + attributes.getValueAsString("Name"));
    Logger::log("----       Font type: Pixmap");
    Logger::log("----     Source file: " + attributes.getValueAsString("Filename") +
                " in resource group: " + (group.empty() ? String("(Default)") : group));
    FontFactory* factory = FontManager::getSingleton().getFontSystemFactory();
    if (!factory)
        throw InvalidRequestException(
            "Font_xmlHandler::elementFontStart: No font factory named 'FontSystem' is registered.", kFontSource,
            __LINE__);
    // The font's own files come from the group of its definition unless it names one.
    XMLAttributes values(attributes);
    if (!values.exists("ResourceGroup") && !d_resourceGroup.empty())
        values.add("ResourceGroup", d_resourceGroup);
    d_font = factory->create(values);
    if (!d_font)
        throw InvalidRequestException("Font_xmlHandler::elementFontStart: The 'FontSystem' factory made no font.",
                                      kFontSource, __LINE__);
}

void Font_xmlHandler::elementEnd(const String& element)
{
    if (element == "Font" && d_font)
        Logger::log("Finished creation of Font '" + d_font->getName() + "' via XML file. " + addressText(d_font),
                    Informative);
}

} // namespace Weft
