// Arbitrary bytes through the Expat reader: as a whole document from a stream, and, read as UTF-16 code units,
// as a fragment. Only the engine's exceptions may come out; the handler checks what it is handed.
#include "CrtAllocator.h"

#include "vela/DataStream.h"
#include "vela/Exception.h"
#include "vela/ExpatParser.h"
#include "vela/XMLHandler.h"

#include <cstdint>
#include <cstring>

using namespace Vela;

namespace
{
class Walker : public XMLHandler
{
public:
    void elementStart(const WString& element, const XMLAttributes& attributes) override
    {
        size += element.size();
        for (size_t i = 0; i < attributes.getCount(); ++i)
        {
            const WString& name = attributes.getName(i);
            size += attributes.getValue(name).size();
            attributes.getValueAsInteger(name, 0);
            attributes.getValueAsFloat(name, 0);
            try
            {
                attributes.getValueAsBool(name, false);
            }
            catch (const Exception&)
            {
            }
        }
    }
    void elementEnd(const WString& element) override { size += element.size(); }
    void text(const WString& piece) override { size += piece.size(); }
    size_t size = 0;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Walker walker;
    auto* memory = new MemoryDataStream(TVelaName("fuzz.xml"), size);
    if (size)
        std::memcpy(memory->getPtr(), data, size);
    try
    {
        ExpatParser::parseXMLFile(walker, DataStreamPtr(memory));
    }
    catch (const Exception&)
    {
    }
    WString text(size / 2, u'\0');
    if (!text.empty())
        std::memcpy(text.data(), data, text.size() * 2);
    try
    {
        ExpatParser::parseXMLString(walker, text);
    }
    catch (const Exception&)
    {
    }
    return 0;
}
