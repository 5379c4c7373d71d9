#include "vela/XMLSerializer.h"

#include "vela/Exception.h"
#include "vela/StringConverter.h"

#include <vector>

namespace Vela
{

namespace
{
constexpr size_t kPadding = 16;

float component(const char* name, const TiXmlElement* element)
{
    return StringConverter::parseReal(XMLSerializer::getAttribute(name, element));
}
} // namespace

bool XMLSerializer::openXML(DataStreamPtr& stream)
{
    document.bind(new TiXmlDocument());
    const size_t size = stream ? stream->size() : 0;
    // Zero bytes after the content: one ends the text; the rest keep the parser inside the buffer, as it
    // steps over a multi-byte character by its lead byte even where the text ends early.
    std::vector<char> buffer(size + kPadding, 0);
    if (size)
        stream->read(buffer.data(), size);
    document->Parse(buffer.data());
    if (!document->Error())
        return true;
    const String streamName = stream ? stream->getName().toString() : String();
    throw ExceptionFactory::create<Exception::ERR_INVALIDPARAMS>(
        "打开XML文件失败:" + streamName + " " + document->ErrorDesc() +
            " ErrorID:" + StringConverter::toString(document->ErrorId()) +
            " ErrorRow:" + StringConverter::toString(document->ErrorRow()) +
            " ErrorCol:" + StringConverter::toString(document->ErrorCol()),
        "XMLSerializer::openXML", "src/VelaBase/XMLSerializer", __LINE__);
}

bool XMLSerializer::createDocument(const String& rootName)
{
    document.bind(new TiXmlDocument());
    document->InsertEndChild(TiXmlElement(rootName));
    return true;
}

TiXmlNode* XMLSerializer::addChildElement(TiXmlNode* parent, const String& name)
{
    return parent ? parent->InsertEndChild(TiXmlElement(name)) : nullptr;
}

void XMLSerializer::setAttribute(TiXmlElement* element, const String& name, const String& value)
{
    if (element)
        element->SetAttribute(name, value);
}

String XMLSerializer::getAttribute(const char* name, const TiXmlElement* element)
{
    const char* value = element ? element->Attribute(name) : nullptr;
    return value ? String(value) : String();
}

Vector3 XMLSerializer::readVector3(const TiXmlElement* element)
{
    return Vector3(component("x", element), component("y", element), component("z", element));
}

Quaternion XMLSerializer::readQuaternion(const TiXmlElement* element)
{
    return Quaternion(component("w", element), component("x", element), component("y", element),
                      component("z", element));
}

ColourValue XMLSerializer::readColourValue(const TiXmlElement* element)
{
    const float alpha = element && element->Attribute("a") ? component("a", element) : 1.0f;
    return ColourValue(component("r", element), component("g", element), component("b", element), alpha);
}

} // namespace Vela
