// Arbitrary bytes as GUI text: decoded from UTF-8 into a GUI string and encoded back, read by every text form
// of the GUI's values and written again, read as checked XML attribute numbers, and read as an image header.
// Nothing may crash; decoding the encoded form of the string gives the same string.
#include "../../engine/fuzz/CrtAllocator.h"

#include "weft/Exceptions.h"
#include "weft/PropertyHelper.h"
#include "weft/String.h"
#include "weft/XMLHandler.h"
#include "weft/renderers/NullRenderer.h"

#include <cstdint>
#include <cstdlib>
#include <string>

using namespace Weft;
using PH = PropertyHelper;

namespace
{

void readAndWrite(const String& text)
{
    PH::floatToString(PH::stringToFloat(text));
    PH::doubleToString(PH::stringToDouble(text));
    PH::intToString(PH::stringToInt(text));
    PH::uintToString(PH::stringToUint(text));
    PH::boolToString(PH::stringToBool(text));
    PH::sizeToString(PH::stringToSize(text));
    PH::pointToString(PH::stringToPoint(text));
    PH::vector3ToString(PH::stringToVector3(text));
    PH::rectToString(PH::stringToRect(text));
    PH::udimToString(PH::stringToUDim(text));
    PH::uvector2ToString(PH::stringToUVector2(text));
    PH::urectToString(PH::stringToURect(text));
    PH::uboxToString(PH::stringToUBox(text));
    PH::colourToString(PH::stringToColour(text));
    PH::colourRectToString(PH::stringToColourRect(text));
    PH::imageNamesToString(PH::stringToImageNames(text));
    if (PH::stringToImage(text) != nullptr)
        std::abort(); // no imageset exists here
}

void readAttributes(const String& text)
{
    XMLAttributes attributes;
    attributes.add("v", text);
    for (int kind = 0; kind < 3; ++kind)
    {
        try
        {
            if (kind == 0)
                attributes.getValueAsInteger("v");
            else if (kind == 1)
                attributes.getValueAsFloat("v");
            else
                attributes.getValueAsBool("v");
        }
        catch (const InvalidRequestException&)
        {
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const String text(reinterpret_cast<const utf8*>(data), String::size_type(size));
    const std::string encoded = text.toUtf8();
    if (String(reinterpret_cast<const utf8*>(encoded.data()), String::size_type(encoded.size())) != text)
        std::abort();
    readAndWrite(text);
    readAttributes(text);
    if (!text.empty())
    {
        text.find(text[text.length() / 2]);
        text.substr(text.length() / 3).compare(text);
    }
    Size imageSize;
    NullRenderer::readImageSize(data, size, imageSize);
    return 0;
}
