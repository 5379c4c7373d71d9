#include "weft/XMLSerializer.h"

#include <ostream>
#include <string>

namespace Weft
{

XMLSerializer::XMLSerializer(std::ostream& out, size_t indentSpace) : d_indentSpace(indentSpace), d_stream(out)
{
    writeRaw("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
}

XMLSerializer::~XMLSerializer()
{
    if (!d_error || !d_tagStack.empty())
        writeRaw("\n");
}

void XMLSerializer::writeRaw(const char* text)
{
    if (d_error)
        return;
    d_stream << text;
    if (!d_stream.good())
        d_error = true;
}

void XMLSerializer::indentLine()
{
    std::string spaces(d_depth * d_indentSpace, ' ');
    writeRaw(spaces.c_str());
}

void XMLSerializer::write(const String& text, bool escapeQuotes)
{
    std::string out;
    const std::string raw = text.toUtf8();
    out.reserve(raw.size());
    for (char c : raw)
    {
        switch (c)
        {
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '&':
            out += "&amp;";
            break;
        case '"':
            out += escapeQuotes ? "&quot;" : "\"";
            break;
        case '\'':
            out += escapeQuotes ? "&apos;" : "'";
            break;
        default:
            out += c;
            break;
        }
    }
    writeRaw(out.c_str());
}

XMLSerializer& XMLSerializer::openTag(const String& name)
{
    if (d_error)
        return *this;
    ++d_tagCount;
    if (d_needClose)
        writeRaw(">");
    // The declaration already ended its line.
    if (d_tagCount != 1)
        writeRaw("\n");
    indentLine();
    writeRaw("<");
    write(name, false);
    writeRaw(" ");
    d_tagStack.push_back(name);
    ++d_depth;
    d_needClose = true;
    d_lastIsText = false;
    return *this;
}

XMLSerializer& XMLSerializer::closeTag()
{
    if (d_error || d_tagStack.empty())
        return *this;
    const String name = d_tagStack.back();
    d_tagStack.pop_back();
    --d_depth;
    if (d_needClose)
        writeRaw("/>");
    else if (d_lastIsText)
    {
        writeRaw("</");
        write(name, false);
        writeRaw(">");
    }
    else
    {
        writeRaw("\n");
        indentLine();
        writeRaw("</");
        write(name, false);
        writeRaw(">");
    }
    d_lastIsText = false;
    d_needClose = false;
    return *this;
}

XMLSerializer& XMLSerializer::attribute(const String& name, const String& value)
{
    if (d_error || !d_needClose)
        return *this;
    write(name, false);
    writeRaw("=\"");
    write(value, true);
    writeRaw("\" ");
    return *this;
}

XMLSerializer& XMLSerializer::text(const String& text)
{
    if (d_error)
        return *this;
    if (d_needClose)
    {
        writeRaw(">");
        d_needClose = false;
    }
    write(text, false);
    d_lastIsText = true;
    return *this;
}

} // namespace Weft
