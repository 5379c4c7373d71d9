#include "weft/XMLSerializer.h"

#include <ostream>
#include <string>

namespace Weft
{

XMLSerializer::XMLSerializer(std::ostream& out, size_t indentSpace) : d_indentSpace(indentSpace), d_stream(out)
{
    d_stream << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" << std::endl;
    updateState();
}

XMLSerializer::~XMLSerializer()
{
    if (!d_error || !d_tagStack.empty())
        d_stream << std::endl;
}

void XMLSerializer::updateState()
{
    d_error = d_error || d_stream.bad() || d_stream.fail();
}

void XMLSerializer::writeRaw(const std::string& text)
{
    d_stream << text;
}

void XMLSerializer::lineEnd()
{
    d_stream << std::endl;
}

void XMLSerializer::indentLine()
{
    writeRaw(std::string(d_depth * d_indentSpace, ' '));
}

void XMLSerializer::write(const String& text, bool attribute)
{
    String out;
    out.reserve(text.length() * 2);
    for (String::size_type i = 0; i < text.length(); ++i)
    {
        const utf16 c = text[i];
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
        case '\'':
            out += "&apos;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\n':
            if (attribute)
                out += "\\n";
            else
                out.append(text, i, 1);
            break;
        default:
            out.append(text, i, 1);
            break;
        }
    }
    writeRaw(out.toUtf8());
}

XMLSerializer& XMLSerializer::openTag(const String& name)
{
    if (d_error)
        return *this;
    ++d_tagCount;
    if (d_needClose)
        writeRaw(">");
    if (!d_lastIsText)
    {
        lineEnd();
        indentLine();
    }
    writeRaw("<" + name.toUtf8() + " ");
    d_tagStack.push_back(name);
    ++d_depth;
    d_needClose = true;
    d_lastIsText = false;
    updateState();
    return *this;
}

XMLSerializer& XMLSerializer::closeTag()
{
    if (d_tagStack.empty())
        return *this;
    const String name = d_tagStack.back();
    if (d_error)
        return *this;
    --d_depth;
    if (d_needClose)
        writeRaw("/>");
    else
    {
        if (!d_lastIsText)
        {
            lineEnd();
            indentLine();
        }
        writeRaw("</" + name.toUtf8() + ">");
    }
    d_needClose = false;
    d_lastIsText = false;
    d_tagStack.pop_back();
    updateState();
    return *this;
}

XMLSerializer& XMLSerializer::attribute(const String& name, const String& value)
{
    if (!d_needClose)
        d_error = true;
    if (d_error)
        return *this;
    writeRaw(name.toUtf8() + "=\"");
    write(value, true);
    writeRaw("\" ");
    d_lastIsText = false;
    updateState();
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
    updateState();
    return *this;
}

} // namespace Weft
