#include "weft/RenderedString.h"

#include "weft/Exceptions.h"
#include "weft/Font.h"
#include "weft/System.h"
#include "weft/Window.h"

namespace Weft
{

namespace
{
const char* const kSource = "weft/src/WeftRenderedString";
}

// ---- text components ----

RenderedStringTextComponent::RenderedStringTextComponent(const String& text, const Font* font)
    : d_text(text), d_font(font)
{
}

void RenderedStringTextComponent::draw(GeometryBuffer& buffer, const Vector2& position, const ColourRect* modColours,
                                       const Rect* clipRect, float verticalSpace, float spaceExtra) const
{
    if (!d_font)
        return;
    Vector2 pos(position);
    pos.d_y += PixelAligned((verticalSpace - d_font->getLineSpacing()) * 0.5f);
    ColourRect colours(d_colours);
    if (modColours)
        colours *= *modColours;
    d_font->drawText(buffer, d_text, pos, clipRect, colours, spaceExtra);
}

Size RenderedStringTextComponent::getPixelSize() const
{
    if (!d_font)
        return Size(0, 0);
    return Size(d_font->getTextExtent(d_text), d_font->getLineSpacing());
}

RenderedStringComponent* RenderedStringTextComponent::split(float splitPoint, bool firstComponent)
{
    if (!d_font || d_text.empty())
        return nullptr;
    size_t at = d_font->getCharAtPixel(d_text, splitPoint);
    // Break at the last blank before the split point; a first component keeps at least one character.
    const String::size_type blank = at > 0 ? d_text.rfind(String(" "), String::size_type(at - 1)) : String::npos;
    if (blank != String::npos && blank > 0)
        at = blank + 1;
    if (at == 0 && firstComponent)
        at = 1;
    if (at == 0)
        return nullptr;
    auto* left = new RenderedStringTextComponent(d_text.substr(0, String::size_type(at)), d_font);
    left->d_colours = d_colours;
    d_text.erase(0, String::size_type(at));
    return left;
}

size_t RenderedStringTextComponent::getSpaceCount() const
{
    size_t count = 0;
    for (utf16 unit : d_text)
        if (unit == ' ')
            ++count;
    return count;
}

// ---- the rendered string ----

RenderedString::RenderedString()
{
    appendLineBreak();
}

RenderedString::RenderedString(const RenderedString& other) : d_lines(other.d_lines)
{
    cloneComponentList(other.d_components);
}

RenderedString& RenderedString::operator=(const RenderedString& other)
{
    if (this != &other)
    {
        cloneComponentList(other.d_components);
        d_lines = other.d_lines;
    }
    return *this;
}

RenderedString::~RenderedString()
{
    for (RenderedStringComponent* component : d_components)
        delete component;
}

void RenderedString::cloneComponentList(const GuiVector<RenderedStringComponent*>& components)
{
    for (RenderedStringComponent* component : d_components)
        delete component;
    d_components.clear();
    for (const RenderedStringComponent* component : components)
        d_components.push_back(component->clone());
}

void RenderedString::checkLine(size_t line, const char* message, int sourceLine) const
{
    if (line >= d_lines.size())
        throw InvalidRequestException(message, kSource, sourceLine);
}

void RenderedString::appendComponent(RenderedStringComponent* component)
{
    if (d_lines.empty())
        appendLineBreak();
    d_components.push_back(component);
    ++d_lines.back().second;
}

void RenderedString::clearComponents()
{
    for (RenderedStringComponent* component : d_components)
        delete component;
    d_components.clear();
    d_lines.clear();
}

void RenderedString::appendLineBreak()
{
    const uint32_t first = d_lines.empty() ? 0 : d_lines.back().first + d_lines.back().second;
    d_lines.emplace_back(first, 0);
}

Size RenderedString::getPixelSize(size_t line) const
{
    checkLine(line, "RenderedString::getPixelSize: line number specified is invalid.", 250);
    Size size(0, 0);
    const auto [first, count] = d_lines[line];
    if (count == 0)
    {
        const TargetRoot* system = System::getSingletonPtr();
        const Font* font = system ? system->getDefaultFont() : nullptr;
        size.d_height = font ? font->getLineSpacing() : 0.0f;
        return size;
    }
    for (uint32_t i = first; i < first + count; ++i)
    {
        const Size part = d_components[i]->getPixelSize();
        size.d_width += part.d_width;
        if (part.d_height > size.d_height)
            size.d_height = part.d_height;
    }
    return size;
}

size_t RenderedString::getSpaceCount(size_t line) const
{
    checkLine(line, "RenderedString::getSpaceCount: line number specified is invalid.", 278);
    size_t count = 0;
    const auto [first, n] = d_lines[line];
    for (uint32_t i = first; i < first + n; ++i)
        count += d_components[i]->getSpaceCount();
    return count;
}

void RenderedString::draw(size_t line, GeometryBuffer& buffer, const Vector2& position, const ColourRect* modColours,
                          const Rect* clipRect, float spaceExtra) const
{
    checkLine(line, "RenderedString::draw: line number specified is invalid.", 297);
    const float height = getPixelSize(line).d_height;
    Vector2 pos(position);
    const auto [first, count] = d_lines[line];
    for (uint32_t i = first; i < first + count; ++i)
    {
        d_components[i]->draw(buffer, pos, modColours, clipRect, height, spaceExtra);
        pos.d_x += d_components[i]->getPixelSize().d_width;
    }
}

void RenderedString::split(size_t line, float splitPoint, RenderedString& left)
{
    checkLine(line, "RenderedString::split: line number specified is invalid.", 113);
    left.clearComponents();
    if (d_components.empty())
        return;
    // Everything before the line moves to left.
    if (line > 0)
    {
        const uint32_t moved = d_lines[line].first;
        for (uint32_t i = 0; i < moved; ++i)
            left.d_components.push_back(d_components[i]);
        d_components.erase(d_components.begin(), d_components.begin() + moved);
        for (size_t l = 0; l < line; ++l)
            left.d_lines.push_back(d_lines[l]);
        d_lines.erase(d_lines.begin(),
                      d_lines.begin() + GuiVector<std::pair<uint32_t, uint32_t>>::difference_type(line));
        d_lines[0].first = 0;
    }
    const uint32_t count = d_lines[0].second;
    float width = 0;
    uint32_t found = count;
    for (uint32_t i = 0; i < count; ++i)
    {
        width += d_components[i]->getPixelSize().d_width;
        if (splitPoint <= width)
        {
            found = i;
            break;
        }
    }
    if (found == count)
    {
        // The whole line goes left.
        left.appendLineBreak();
        for (uint32_t i = 0; i < count; ++i)
            left.appendComponent(d_components[i]);
        d_components.erase(d_components.begin(), d_components.begin() + count);
        d_lines.erase(d_lines.begin());
    }
    else
    {
        left.appendLineBreak();
        for (uint32_t i = 0; i < found; ++i)
            left.appendComponent(d_components[i]);
        d_components.erase(d_components.begin(), d_components.begin() + found);
        d_lines[0].second -= found;
        RenderedStringComponent* component = d_components[0];
        const float componentWidth = component->getPixelSize().d_width;
        if (component->canSplit())
        {
            if (RenderedStringComponent* leftPart = component->split(splitPoint - (width - componentWidth), found == 0))
                left.appendComponent(leftPart);
        }
        else if (componentWidth >= splitPoint)
        {
            left.appendLineBreak();
            left.appendComponent(component);
            d_components.erase(d_components.begin());
            --d_lines[0].second;
        }
    }
    uint32_t first = 0;
    for (auto& entry : d_lines)
    {
        entry.first = first;
        first += entry.second;
    }
}

// ---- parsers ----

RenderedString DefaultRenderedStringParser::parse(const String& text, const Font* initialFont,
                                                  const ColourRect* initialColours, const Window*)
{
    RenderedString rs;
    rs.clearComponents();
    rs.appendLineBreak();
    String::size_type start = 0;
    for (;;)
    {
        const String::size_type end = text.find(utf32('\n'), start);
        const String line = text.substr(start, end == String::npos ? String::npos : end - start);
        if (!line.empty())
        {
            auto* component = new RenderedStringTextComponent(line, initialFont);
            if (initialColours)
                component->setColours(*initialColours);
            rs.appendComponent(component);
        }
        if (end == String::npos)
            break;
        rs.appendLineBreak();
        start = end + 1;
    }
    return rs;
}

// ---- formatters ----

void LeftAlignedRenderedString::draw(GeometryBuffer& buffer, const Vector2& position, const ColourRect* modColours,
                                     const Rect* clipRect) const
{
    Vector2 pos(position);
    for (size_t line = 0; line < d_renderedString->getLineCount(); ++line)
    {
        d_renderedString->draw(line, buffer, pos, modColours, clipRect, 0);
        pos.d_y += d_renderedString->getPixelSize(line).d_height;
    }
}

float LeftAlignedRenderedString::getHorizontalExtent() const
{
    float w = 0;
    for (size_t line = 0; line < d_renderedString->getLineCount(); ++line)
        w = std::max(w, d_renderedString->getPixelSize(line).d_width);
    return w;
}

float LeftAlignedRenderedString::getVerticalExtent() const
{
    float h = 0;
    for (size_t line = 0; line < d_renderedString->getLineCount(); ++line)
        h += d_renderedString->getPixelSize(line).d_height;
    return h;
}

void JustifiedRenderedString::format(const Size& areaSize)
{
    d_spaceExtras.clear();
    for (size_t line = 0; line < d_renderedString->getLineCount(); ++line)
    {
        const size_t spaces = d_renderedString->getSpaceCount(line);
        const float width = d_renderedString->getPixelSize(line).d_width;
        d_spaceExtras.push_back(spaces > 0 && width < areaSize.d_width ? (areaSize.d_width - width) / float(spaces)
                                                                       : 0.0f);
    }
}

void JustifiedRenderedString::draw(GeometryBuffer& buffer, const Vector2& position, const ColourRect* modColours,
                                   const Rect* clipRect) const
{
    Vector2 pos(position);
    for (size_t line = 0; line < d_renderedString->getLineCount(); ++line)
    {
        const float extra = line < d_spaceExtras.size() ? d_spaceExtras[line] : 0.0f;
        d_renderedString->draw(line, buffer, pos, modColours, clipRect, extra);
        pos.d_y += d_renderedString->getPixelSize(line).d_height;
    }
}

float JustifiedRenderedString::getHorizontalExtent() const
{
    float w = 0;
    for (size_t line = 0; line < d_renderedString->getLineCount(); ++line)
        w = std::max(w, d_renderedString->getPixelSize(line).d_width);
    return w;
}

float JustifiedRenderedString::getVerticalExtent() const
{
    float h = 0;
    for (size_t line = 0; line < d_renderedString->getLineCount(); ++line)
        h += d_renderedString->getPixelSize(line).d_height;
    return h;
}

} // namespace Weft
