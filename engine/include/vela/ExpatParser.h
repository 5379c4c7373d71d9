// XML documents and fragments read with Expat and delivered to an XMLHandler. Each call makes and releases
// its own parser, whose memory comes from the engine allocator; the handler is called on the calling thread.
#pragma once

#include "vela/DataStream.h"
#include "vela/String.h"

namespace Vela
{

class XMLHandler;

class ExpatParser
{
public:
    // The whole stream as one document, in whatever encoding it declares (UTF-8 when it declares none).
    // Throws InternalErrorException when the document is not well formed; the events delivered before the
    // error stay delivered.
    static void parseXMLFile(XMLHandler& handler, const DataStreamPtr& stream);
    // A fragment that need not have a single root: several elements and text may stand side by side. Throws
    // InternalErrorException for an error found inside the text; an element left open at its end is not one.
    static void parseXMLString(XMLHandler& handler, const WString& text);
};

} // namespace Vela
