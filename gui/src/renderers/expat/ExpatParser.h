// The GUI's built-in XML parser: the file's bytes come from the GUI system's resource provider and the engine's
// Expat adapter drives the handler's callbacks. Elements may nest at most kMaxXmlDepth deep.
#pragma once

#include "weft/XMLParser.h"

namespace Weft
{

class ExpatParser : public XMLParser
{
public:
    ExpatParser();
    void parseXMLFile(XMLHandler& handler, const String& filename, const String& schemaName,
                      const String& resourceGroup) override;
    void parseXMLString(XMLHandler& handler, const String& source, const String& schemaName) override;
    // The same over bytes in memory (named for error messages).
    void parseXMLData(XMLHandler& handler, const void* data, size_t size, const String& name);

protected:
    bool doInitialise() override { return true; }
    void doCleanup() override {}
};

// The module's entry points: a new parser (null when it cannot be made) and its destruction (null ignored).
XMLParser* createParser();
void destroyParser(XMLParser* parser);

} // namespace Weft
