// The GUI's XML parser module: every XML loader of the GUI reads through the system's parser, which takes the
// file's bytes from the resource provider and drives a handler's callbacks.
#pragma once

#include "weft/Base.h"
#include "weft/String.h"

namespace Weft
{

class XMLHandler;

class XMLParser : public GuiAllocatedObject
{
public:
    virtual ~XMLParser() = default;

    bool initialise()
    {
        if (!d_initialised)
            d_initialised = initialiseImpl();
        return d_initialised;
    }
    void cleanup()
    {
        if (d_initialised)
        {
            cleanupImpl();
            d_initialised = false;
        }
    }
    bool isInitialised() const { return d_initialised; }
    // Throws on a missing file or malformed XML; the schema is named but not validated.
    virtual void parseXMLFile(XMLHandler& handler, const String& filename, const String& schemaName,
                              const String& resourceGroup) = 0;
    const String& getIdentifierString() const { return d_identifierString; }

protected:
    virtual bool initialiseImpl() { return true; }
    virtual void cleanupImpl() {}

    String d_identifierString;
    bool d_initialised = false;
};

} // namespace Weft
