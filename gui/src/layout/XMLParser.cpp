#include "weft/XMLParser.h"

namespace Weft
{

XMLParser::XMLParser() : d_identifierString("Unknown XML parser (vendor did not set the ID string!)") {}

bool XMLParser::initialise()
{
    if (!d_initialised)
        d_initialised = doInitialise();
    return d_initialised;
}

void XMLParser::cleanup()
{
    if (!d_initialised)
        return;
    doCleanup();
    d_initialised = false;
}

} // namespace Weft
