// The GUI's XML parser module: every XML loader of the GUI reads through the system's parser, which takes the
// file's bytes from the resource provider and drives a handler's callbacks.
#pragma once

#include "weft/PropertyReceiver.h"
#include "weft/String.h"

namespace Weft
{

class XMLHandler;

class XMLParser : public PropertyInterface
{
public:
    XMLParser();
    ~XMLParser() override = default;

    // Starts the module once; a failed start is tried again on the next call.
    bool initialise();
    void cleanup();
    bool isInitialised() const { return d_initialised; }
    // Throws on a missing file or malformed XML; the schema is named but not validated.
    virtual void parseXMLFile(XMLHandler& handler, const String& filename, const String& schemaName,
                              const String& resourceGroup) = 0;
    virtual void parseXMLString(XMLHandler& handler, const String& source, const String& schemaName) = 0;
    const String& getIdentifierString() const { return d_identifierString; }

protected:
    virtual bool doInitialise() = 0;
    virtual void doCleanup() = 0;

    String d_identifierString;
    bool d_initialised = false;
};

} // namespace Weft
