// Writes XML to a byte stream: the declaration, then elements indented by a fixed width a level, names as given,
// values escaped. Once the stream fails, or an attribute comes with no start tag open, nothing more is written.
#pragma once

#include "weft/Base.h"
#include "weft/String.h"

#include <iosfwd>

namespace Weft
{

class XMLSerializer : public GuiAllocatedObject
{
public:
    explicit XMLSerializer(std::ostream& out, size_t indentSpace = 4);
    // Ends the document with a line end unless it failed with no element open.
    virtual ~XMLSerializer();

    XMLSerializer& openTag(const String& name);
    // With no element open it does nothing.
    XMLSerializer& closeTag();
    XMLSerializer& attribute(const String& name, const String& value);
    XMLSerializer& text(const String& text);
    unsigned int getTagCount() const { return d_tagCount; }
    bool isFailed() const { return d_error; }
    operator bool() const { return !d_error; }

private:
    void lineEnd();
    void indentLine();
    // The text escaped for character data, or for an attribute value (where a line feed becomes "\n").
    void write(const String& text, bool attribute);
    void writeRaw(const std::string& text);
    void updateState();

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
