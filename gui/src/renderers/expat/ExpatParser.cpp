#include "ExpatParser.h"

#include "weft/Exceptions.h"
#include "weft/ResourceProvider.h"
#include "weft/System.h"
#include "weft/XMLHandler.h"
#include "weft/XMLLoaders.h"

#include "vela/DataStream.h"
#include "vela/Exception.h"
#include "vela/ExpatParser.h"
#include "vela/XMLHandler.h"

namespace Weft
{

namespace
{
const char* const kSource = "weft/src/XMLParserModules/WeftExpatParser";

String guiText(const Vela::WString& text)
{
    return String(text.c_str());
}

// Hands the engine's callbacks on to a GUI handler, counting the nesting as it goes.
class Bridge : public Vela::XMLHandler
{
public:
    Bridge(Weft::XMLHandler& handler, const String& name) : d_handler(handler), d_name(name) {}

    void elementStart(const Vela::WString& element, const Vela::XMLAttributes& attributes) override
    {
        if (++d_depth > kMaxXmlDepth)
            WEFT_THROW(GenericException, "ExpatParser::parseXMLFile - XML Parsing error 'elements nested too deep' "
                                         "in file '" +
                                             d_name + "'.");
        Weft::XMLAttributes converted;
        for (size_t i = 0; i < attributes.getCount(); ++i)
            converted.add(guiText(attributes.getName(i)), guiText(attributes.getValue(i)));
        d_handler.elementStart(guiText(element), converted);
    }
    void elementEnd(const Vela::WString& element) override
    {
        --d_depth;
        d_handler.elementEnd(guiText(element));
    }
    void text(const Vela::WString& text) override { d_handler.text(guiText(text)); }

private:
    Weft::XMLHandler& d_handler;
    const String& d_name;
    int d_depth = 0;
};
} // namespace

ExpatParser::ExpatParser()
{
    d_identifierString = "Weft::ExpatParser - Official expat based parser module for Weft";
}

void ExpatParser::parseXMLFile(XMLHandler& handler, const String& filename, const String&, const String& resourceGroup)
{
    RawDataContainer data;
    System::getSingleton().getResourceProvider()->loadRawDataContainer(filename, data, resourceGroup);
    parseXMLData(handler, data.getDataPtr(), data.getSize(), filename);
}

void ExpatParser::parseXMLData(XMLHandler& handler, const void* data, size_t size, const String& name)
{
    Bridge bridge(handler, name);
    Vela::DataStreamPtr stream(new Vela::MemoryDataStream(const_cast<void*>(data), size, false));
    try
    {
        Vela::ExpatParser::parseXMLFile(bridge, stream);
    }
    catch (const Vela::Exception&)
    {
        // The engine reports a document that is not well formed; the GUI's handlers throw GUI exceptions.
        WEFT_THROW(GenericException, "ExpatParser::parseXMLFile - XML Parsing error: the document in file '" + name +
                                         "' is not well formed.");
    }
}

} // namespace Weft
