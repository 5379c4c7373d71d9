// Writes XML to a byte stream: the declaration, then elements indented by 4 blanks a level, attributes escaped.
// Once the stream fails nothing more is written.
#pragma once

#include "weft/Base.h"
#include "weft/String.h"

#include <iosfwd>

namespace Weft
{

class XMLSerializer
{
public:
    explicit XMLSerializer(std::ostream& out, size_t indentSpace = 4);
    // Ends the document with a line end unless it failed with no element open.
    ~XMLSerializer();

    XMLSerializer& openTag(const String& name);
    XMLSerializer& closeTag();
    XMLSerializer& attribute(const String& name, const String& value);
    XMLSerializer& text(const String& text);
    unsigned int getTagCount() const { return d_tagCount; }
    bool isFailed() const { return d_error; }
    operator bool() const { return !d_error; }

private:
    void indentLine();
    void write(const String& text, bool escapeQuotes);
    void writeRaw(const char* text);

    bool d_error = false;
    unsigned int d_tagCount = 0;
    size_t d_depth = 0;
    size_t d_indentSpace;
    bool d_needClose = false;
    bool d_lastIsText = false;
    std::ostream& d_stream;
    GuiVector<String> d_tagStack;
};

} // namespace Weft
