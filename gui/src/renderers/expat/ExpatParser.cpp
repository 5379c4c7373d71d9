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

#include <new>

namespace Weft
{

namespace
{
const char* const kSource = "weft/src/XMLParserModules/WeftExpatParser";

String guiText(const Vela::WString& text)
{
    return String(text.c_str(), text.length());
}

// Hands the engine's callbacks on to a GUI handler, counting the nesting as it goes. A handler's exception
// leaves the engine's parser (which stops and throws it again) marked as the handler's, not as bad XML.
class Bridge : public Vela::XMLHandler
{
public:
    Bridge(Weft::XMLHandler& handler, const String& name) : d_handler(handler), d_name(name) {}

    void elementStart(const Vela::WString& element, const Vela::XMLAttributes& attributes) override
    {
        guarded(
            [&]
            {
                if (++d_depth > kMaxXmlDepth)
                    WEFT_THROW(GenericException,
                               "ExpatParser::parseXMLFile - XML Parsing error 'elements nested too deep' in file '" +
                                   d_name + "'.");
                Weft::XMLAttributes converted;
                for (size_t i = 0; i < attributes.getCount(); ++i)
                    converted.add(guiText(attributes.getName(i)), guiText(attributes.getValue(i)));
                d_handler.elementStart(guiText(element), converted);
            });
    }
    void elementEnd(const Vela::WString& element) override
    {
        guarded(
            [&]
            {
                --d_depth;
                d_handler.elementEnd(guiText(element));
            });
    }
    void text(const Vela::WString& text) override
    {
        guarded([&] { d_handler.text(guiText(text)); });
    }

    bool handlerFailed() const { return d_handlerFailed; }

private:
    template <class F>
    void guarded(F&& call)
    {
        try
        {
            call();
        }
        catch (...)
        {
            d_handlerFailed = true;
            throw;
        }
    }

    Weft::XMLHandler& d_handler;
    const String& d_name;
    int d_depth = 0;
    bool d_handlerFailed = false;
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

void ExpatParser::parseXMLString(XMLHandler& handler, const String& source, const String&)
{
    const std::string utf8 = source.toUtf8();
    parseXMLData(handler, utf8.data(), utf8.size(), String());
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
        if (bridge.handlerFailed())
            throw;
        // Malformed XML: the exception says nothing more than where it was raised.
        WEFT_THROW(GenericException, String());
    }
}

XMLParser* createParser()
{
    try
    {
        return new ExpatParser();
    }
    catch (const std::bad_alloc&)
    {
        return nullptr;
    }
}

void destroyParser(XMLParser* parser)
{
    delete parser;
}

} // namespace Weft
