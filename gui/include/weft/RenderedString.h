// Text prepared for drawing: drawable components grouped into lines. Parsers fill it; formatters measure,
// split and draw it line by line.
#pragma once

#include "weft/Base.h"
#include "weft/Colour.h"
#include "weft/String.h"
#include "weft/Vector.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace Weft
{

class Font;
class GeometryBuffer;
class Window;

class RenderedStringComponent : public GuiAllocatedObject
{
public:
    virtual ~RenderedStringComponent() = default;
    virtual void draw(GeometryBuffer& buffer, const Vector2& position, const ColourRect* modColours,
                      const Rect* clipRect, float verticalSpace, float spaceExtra) const = 0;
    virtual Size getPixelSize() const = 0;
    virtual bool canSplit() const = 0;
    // The part left of the split point as a new component (this one keeps the rest), or null.
    virtual RenderedStringComponent* split(float splitPoint, bool firstComponent) = 0;
    virtual RenderedStringComponent* clone() const = 0;
    virtual size_t getSpaceCount() const = 0;
};

// A run of text in one font and colours.
class RenderedStringTextComponent : public RenderedStringComponent
{
public:
    RenderedStringTextComponent(const String& text, const Font* font);
    void setColours(const ColourRect& colours) { d_colours = colours; }
    const String& getText() const { return d_text; }
    const Font* getFont() const { return d_font; }
    const ColourRect& getColours() const { return d_colours; }

    void draw(GeometryBuffer& buffer, const Vector2& position, const ColourRect* modColours, const Rect* clipRect,
              float verticalSpace, float spaceExtra) const override;
    Size getPixelSize() const override;
    bool canSplit() const override { return d_text.length() > 1; }
    RenderedStringComponent* split(float splitPoint, bool firstComponent) override;
    RenderedStringComponent* clone() const override { return new RenderedStringTextComponent(*this); }
    size_t getSpaceCount() const override;

private:
    String d_text;
    const Font* d_font;
    ColourRect d_colours{colour(1.0f, 1.0f, 1.0f, 1.0f)};
};

class RenderedString
{
public:
    // One empty line.
    RenderedString();
    RenderedString(const RenderedString& other);
    RenderedString& operator=(const RenderedString& other);
    virtual ~RenderedString();

    void draw(size_t line, GeometryBuffer& buffer, const Vector2& position, const ColourRect* modColours,
              const Rect* clipRect, float spaceExtra) const;
    Size getPixelSize(size_t line) const;
    // Takes ownership.
    void appendComponent(RenderedStringComponent* component);
    void clearComponents();
    size_t getComponentCount() const { return d_components.size(); }
    const RenderedStringComponent* getComponent(size_t index) const { return d_components[index]; }
    size_t getLineCount() const { return d_lines.size(); }
    void appendLineBreak();
    size_t getSpaceCount(size_t line) const;
    // Everything before the split point moves to left; this string keeps the rest.
    void split(size_t line, float splitPoint, RenderedString& left);

private:
    void cloneComponentList(const GuiVector<RenderedStringComponent*>& components);
    void checkLine(size_t line, const char* message, int sourceLine) const;

    GuiVector<RenderedStringComponent*> d_components;
    // (first component, component count) of each line.
    GuiVector<std::pair<uint32_t, uint32_t>> d_lines;
};

// Turns a window's text into a rendered string.
class RenderedStringParser : public GuiAllocatedObject
{
public:
    virtual ~RenderedStringParser() = default;
    virtual RenderedString parse(const String& text, const Font* initialFont, const ColourRect* initialColours,
                                 const Window* owner) = 0;
};

// Verbatim: one text component per line of text, a line break at each line feed.
class DefaultRenderedStringParser : public RenderedStringParser
{
public:
    RenderedString parse(const String& text, const Font* initialFont, const ColourRect* initialColours,
                         const Window* owner) override;
};

// The basic tag set; until tags are understood the text is taken verbatim.
class BasicRenderedStringParser : public DefaultRenderedStringParser
{
};

// HTML text; until tags are understood the text is taken verbatim.
class HtmlRenderedStringParser : public DefaultRenderedStringParser
{
};

// Formats a rendered string (not owned) into an area.
class FormattedRenderedString : public GuiAllocatedObject
{
public:
    explicit FormattedRenderedString(const RenderedString& string) : d_renderedString(&string) {}
    virtual ~FormattedRenderedString() = default;
    virtual void format(const Size& areaSize) = 0;
    virtual void draw(GeometryBuffer& buffer, const Vector2& position, const ColourRect* modColours,
                      const Rect* clipRect) const = 0;
    virtual size_t getFormattedLineCount() const = 0;
    virtual float getHorizontalExtent() const = 0;
    virtual float getVerticalExtent() const = 0;
    void setRenderedString(const RenderedString& string) { d_renderedString = &string; }
    const RenderedString& getRenderedString() const { return *d_renderedString; }

protected:
    const RenderedString* d_renderedString;
};

class LeftAlignedRenderedString : public FormattedRenderedString
{
public:
    using FormattedRenderedString::FormattedRenderedString;
    void format(const Size& areaSize) override { (void)areaSize; }
    void draw(GeometryBuffer& buffer, const Vector2& position, const ColourRect* modColours,
              const Rect* clipRect) const override;
    size_t getFormattedLineCount() const override { return d_renderedString->getLineCount(); }
    float getHorizontalExtent() const override;
    float getVerticalExtent() const override;
};

// Spreads the extra width of each line over its spaces.
class JustifiedRenderedString : public FormattedRenderedString
{
public:
    using FormattedRenderedString::FormattedRenderedString;
    void format(const Size& areaSize) override;
    void draw(GeometryBuffer& buffer, const Vector2& position, const ColourRect* modColours,
              const Rect* clipRect) const override;
    size_t getFormattedLineCount() const override { return d_renderedString->getLineCount(); }
    float getHorizontalExtent() const override;
    float getVerticalExtent() const override;

private:
    GuiVector<float> d_spaceExtras;
};

// Wraps a rendered string to a width, each wrapped line formatted by T.
template <class T>
class RenderedStringWordWrapper : public FormattedRenderedString
{
public:
    using FormattedRenderedString::FormattedRenderedString;
    ~RenderedStringWordWrapper() override { deleteFormatters(); }

    void format(const Size& areaSize) override
    {
        deleteFormatters();
        RenderedString rstring(*d_renderedString);
        const float areaWidth = areaSize.d_width;
        for (size_t line = 0; line < rstring.getLineCount(); ++line)
        {
            float width;
            while ((width = rstring.getPixelSize(line).d_width) > 0.0f && width > areaWidth)
            {
                RenderedString* left = new RenderedString();
                rstring.split(line, areaWidth, *left);
                appendLine(left, areaSize);
                // The split-off lines came from before this one: the line index starts again at 0.
                line = 0;
            }
        }
        appendLine(new RenderedString(rstring), areaSize);
    }
    void draw(GeometryBuffer& buffer, const Vector2& position, const ColourRect* modColours,
              const Rect* clipRect) const override
    {
        Vector2 linePos = position;
        for (const T* line : d_lines)
        {
            line->draw(buffer, linePos, modColours, clipRect);
            linePos.d_y += line->getVerticalExtent();
        }
    }
    size_t getFormattedLineCount() const override { return d_lines.size(); }
    float getHorizontalExtent() const override
    {
        float w = 0.0f;
        for (const T* line : d_lines)
            w = std::max(w, line->getHorizontalExtent());
        return w;
    }
    float getVerticalExtent() const override
    {
        float h = 0.0f;
        for (const T* line : d_lines)
            h += line->getVerticalExtent();
        return h;
    }

private:
    void appendLine(RenderedString* string, const Size& areaSize)
    {
        T* formatter = new T(*string);
        formatter->format(areaSize);
        d_lines.push_back(formatter);
        d_strings.push_back(string);
    }
    void deleteFormatters()
    {
        for (size_t i = 0; i < d_lines.size(); ++i)
        {
            delete d_lines[i];
            delete d_strings[i];
        }
        d_lines.clear();
        d_strings.clear();
    }

    GuiVector<T*> d_lines;
    GuiVector<RenderedString*> d_strings;
};

} // namespace Weft
