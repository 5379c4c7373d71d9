// Arbitrary bytes opened as a TinyXML document through the serializer, then every element walked with the
// attribute and component readers. Only the engine's exceptions may come out.
#include "CrtAllocator.h"

#include "vela/DataStream.h"
#include "vela/Exception.h"
#include "vela/XMLSerializer.h"

#include <cstdint>
#include <cstring>

using namespace Vela;

namespace
{
void walk(const TiXmlElement* element, int depth)
{
    for (; element && depth < 64; element = element->NextSiblingElement())
    {
        XMLSerializer::readVector3(element);
        XMLSerializer::readQuaternion(element);
        XMLSerializer::readColourValue(element);
        for (const TiXmlAttribute* a = element->FirstAttribute(); a; a = a->Next())
            XMLSerializer::getAttribute(a->Name(), element);
        walk(element->FirstChildElement(), depth + 1);
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto* memory = new MemoryDataStream(TVelaName("fuzz.xml"), size);
    if (size)
        std::memcpy(memory->getPtr(), data, size);
    DataStreamPtr stream(memory);
    XMLSerializer xml;
    try
    {
        xml.openXML(stream);
        walk(xml.getDocument()->FirstChildElement(), 0);
    }
    catch (const Exception&)
    {
    }
    return 0;
}
