#include "ExpatParser.h"

#include "weft/Exceptions.h"
#include "weft/ResourceProvider.h"
#include "weft/System.h"
#include "weft/XMLHandler.h"
#include "weft/XMLLoaders.h"

#include <expat.h>

#include <climits>

namespace Weft
{

namespace
{
const char* const kSource = "weft/src/XMLParserModules/WeftExpatParser";

struct ParseState
{
    XMLHandler* handler;
    XML_Parser parser;
    int depth = 0;
    bool tooDeep = false;
    std::exception_ptr error;
};

String utf8Text(const XML_Char* text, int length = -1)
{
    const auto* bytes = reinterpret_cast<const utf8*>(text);
    return length < 0 ? String(bytes) : String(bytes, String::size_type(length));
}

void XMLCALL onStart(void* data, const XML_Char* element, const XML_Char** attrs)
{
    auto* state = static_cast<ParseState*>(data);
    if (++state->depth > kMaxXmlDepth)
    {
        state->tooDeep = true;
        XML_StopParser(state->parser, XML_FALSE);
        return;
    }
    try
    {
        XMLAttributes attributes;
        for (size_t i = 0; attrs[i]; i += 2)
            attributes.add(utf8Text(attrs[i]), utf8Text(attrs[i + 1]));
        state->handler->elementStart(utf8Text(element), attributes);
    }
    catch (...)
    {
        state->error = std::current_exception();
        XML_StopParser(state->parser, XML_FALSE);
    }
}

void XMLCALL onEnd(void* data, const XML_Char* element)
{
    auto* state = static_cast<ParseState*>(data);
    --state->depth;
    try
    {
        state->handler->elementEnd(utf8Text(element));
    }
    catch (...)
    {
        state->error = std::current_exception();
        XML_StopParser(state->parser, XML_FALSE);
    }
}

void XMLCALL onText(void* data, const XML_Char* text, int length)
{
    auto* state = static_cast<ParseState*>(data);
    try
    {
        state->handler->text(utf8Text(text, length));
    }
    catch (...)
    {
        state->error = std::current_exception();
        XML_StopParser(state->parser, XML_FALSE);
    }
}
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
    if (size > size_t(INT_MAX))
        WEFT_THROW(GenericException, "ExpatParser::parseXMLFile - the file '" + name + "' is too large.");
    XML_Parser parser = XML_ParserCreate(nullptr);
    if (!parser)
        WEFT_THROW(GenericException, "ExpatParser::parseXMLFile - Unable to create a new Expat Parser");
    ParseState state{&handler, parser, 0, false, nullptr};
    XML_SetUserData(parser, &state);
    XML_SetElementHandler(parser, onStart, onEnd);
    XML_SetCharacterDataHandler(parser, onText);
    const XML_Status status = XML_Parse(parser, static_cast<const char*>(data), int(size), XML_TRUE);
    // Expat has no text for "no error".
    const XML_LChar* errorText = XML_ErrorString(XML_GetErrorCode(parser));
    const String reason = state.tooDeep ? String("elements nested too deep")
                          : errorText   ? utf8Text(errorText)
                                        : String();
    const unsigned long line = XML_GetCurrentLineNumber(parser);
    XML_ParserFree(parser);
    if (state.error)
        std::rethrow_exception(state.error);
    if (status != XML_STATUS_OK || state.tooDeep)
        WEFT_THROW(GenericException, "ExpatParser::parseXMLFile - XML Parsing error '" + reason + "' at line " +
                                         String(std::to_string(line)) + " in file '" + name + "'.");
}

} // namespace Weft
