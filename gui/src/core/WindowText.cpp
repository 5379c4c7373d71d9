#include "weft/Window.h"

#include "weft/Exceptions.h"
#include "weft/Font.h"
#include "weft/FontManager.h"
#include "weft/Logger.h"
#include "weft/System.h"
#include "weft/WidgetLookFeel.h"
#include "weft/WindowRenderer.h"

#include <utility>

namespace Weft
{

namespace
{
const char* const kSource = "weft/src/WeftWindow";

DefaultRenderedStringParser& defaultParser()
{
    static DefaultRenderedStringParser parser;
    return parser;
}

BasicRenderedStringParser& basicParser()
{
    static BasicRenderedStringParser parser;
    return parser;
}

HtmlRenderedStringParser& htmlParser()
{
    static HtmlRenderedStringParser parser;
    return parser;
}

// The part of a look or type name before its first "/" (all of it when there is none).
String schemeOf(const String& name)
{
    const String::size_type slash = name.find(utf32('/'));
    return slash == String::npos ? name : name.substr(0, slash);
}
} // namespace

void Window::setWindowRenderer(const String& name)
{
    if (d_windowRenderer && d_windowRenderer->getName() == name)
        return;
    if (d_windowRenderer)
    {
        WindowEventArgs args(this);
        onWindowRendererDetached(args);
        WindowRendererManager::getSingleton().destroyWindowRenderer(d_windowRenderer);
        d_windowRenderer = nullptr;
    }
    if (name.empty())
        WEFT_THROW(InvalidRequestException,
                   "Window::setWindowRenderer: Attempt to assign a 'null' window renderer to window '" + d_name + "'.");
    Logger::log("Assigning the window renderer '" + name + "' to the window '" + d_name + "'", Informative);
    d_windowRenderer = WindowRendererManager::getSingleton().createWindowRenderer(name);
    WindowEventArgs args(this);
    try
    {
        onWindowRendererAttached(args);
    }
    catch (...)
    {
        // A refused renderer was never attached: it goes without being told of a detach.
        WindowRenderer* refused = std::exchange(d_windowRenderer, nullptr);
        if (refused->getWindow() == this)
        {
            refused->onDetach();
            refused->setWindow(nullptr);
        }
        WindowRendererManager::getSingleton().destroyWindowRenderer(refused);
        throw;
    }
}

String Window::getWindowRendererName() const
{
    return d_windowRenderer ? d_windowRenderer->getName() : String();
}

bool Window::validateWindowRenderer(const String&) const
{
    return true;
}

void Window::onWindowRendererAttached(WindowEventArgs& e)
{
    if (!validateWindowRenderer(d_windowRenderer->getClass()))
        WEFT_THROW(InvalidRequestException, "Window::onWindowRendererAttached: The window renderer '" +
                                                d_windowRenderer->getName() +
                                                "' is not compatible with this widget type (" + getType() + ")");
    if (!testClassName(d_windowRenderer->getClass()))
        WEFT_THROW(InvalidRequestException,
                   "Window::onWindowRendererAttached: The window renderer '" + d_windowRenderer->getName() +
                       "' is not compatible with this widget type (" + getType() + "). It requires a '" +
                       d_windowRenderer->getClass() + "' based window type.");
    d_windowRenderer->setWindow(this);
    d_windowRenderer->onAttach();
    fireWindowEvent(EventWindowRendererAttached(), e);
}

void Window::onWindowRendererDetached(WindowEventArgs& e)
{
    d_windowRenderer->onDetach();
    d_windowRenderer->setWindow(nullptr);
    fireWindowEvent(EventWindowRendererDetached(), e);
}

void Window::setLookNFeel(const String& look)
{
    releaseLookNFeel();
    d_lookName = look;
    setLookNFeel();
}

void Window::releaseLookNFeel()
{
    if (d_lookName.empty())
        return;
    if (d_windowRenderer)
        d_windowRenderer->onLookNFeelUnassigned();
    WidgetLookManager::getSingleton().getWidgetLook(d_lookName).cleanUpWidget(*this);
}

void Window::setLookNFeel()
{
    if (d_lookName.empty())
        return;
    if (!d_windowRenderer)
        WEFT_THROW(NullObjectException,
                   "Window::setLookNFeel: There must be a window renderer assigned to the window '" + d_name +
                       "' to set its look'n'feel");
    Logger::log("Assigning LookNFeel '" + d_lookName + "' to window '" + d_name + "'.", Informative);
    WidgetLookManager::getSingleton().getWidgetLook(d_lookName).initialiseWidget(*this);
    initialiseComponents();
    d_windowRenderer->onLookNFeelAssigned();
    invalidate();
}

void Window::performChildWindowLayout()
{
    if (d_lookName.empty())
        return;
    try
    {
        WidgetLookManager::getSingleton().getWidgetLook(d_lookName).layoutChildWidgets(*this);
    }
    catch (const UnknownObjectException&)
    {
        Logger::log("Window::performChildWindowLayout: assigned widget look was not found.", Errors);
    }
    if (d_windowRenderer)
        d_windowRenderer->performChildWindowLayout();
}

void Window::switchLookScheme(const String& look, const String& renderer)
{
    const String newScheme = schemeOf(look);
    if (newScheme == schemeOf(d_weaveType))
        return;
    const String::size_type slash = d_weaveType.find(utf32('/'));
    d_weaveType = newScheme + "/" + (slash == String::npos ? String() : d_weaveType.substr(slash + 1));
    if (!renderer.empty())
        setWindowRenderer(renderer);
    setLookNFeel(look);
}

// ---- text ----

void Window::setText(const String& text)
{
    d_textData.setValue(text);
    d_renderedStringValid = false;
    d_bidiDataValid = false;
    WindowEventArgs args(this);
    onTextChanged(args);
}

const String& Window::getText() const
{
    return d_textData.getValue();
}

void Window::insertText(const String& text, size_t position)
{
    String newText(d_textData.getValue());
    newText.insert(String::size_type(position), text);
    setText(newText);
}

void Window::appendText(const String& text)
{
    String newText(d_textData.getValue());
    newText.append(text);
    setText(newText);
}

const String& Window::getTextVisual() const
{
    if (!d_bidiVisualMapping)
        return getText();
    if (!d_bidiDataValid)
    {
        d_bidiVisualMapping->updateVisual(getText());
        d_bidiDataValid = true;
    }
    return d_bidiVisualMapping->getTextVisual();
}

const RenderedString& Window::getRenderedString() const
{
    if (!d_renderedStringValid)
    {
        d_renderedString = getRenderedStringParser()->parse(getTextVisual(), getFont(true), nullptr, this);
        d_renderedStringValid = true;
    }
    return d_renderedString;
}

RenderedStringParser* Window::getRenderedStringParser() const
{
    if (d_textParsingMode == TPT_DEFAULT)
        return &defaultParser();
    if (d_customStringParser)
        return d_customStringParser;
    if (System* system = System::getSingletonPtr(); system && system->getDefaultCustomRenderedStringParser())
        return system->getDefaultCustomRenderedStringParser();
    if (d_textParsingMode == TPT_BASIC)
        return &basicParser();
    if (d_textParsingMode == TPT_HTML)
        return &htmlParser();
    return &defaultParser();
}

void Window::setCustomRenderedStringParser(RenderedStringParser* parser)
{
    d_customStringParser = parser;
    d_renderedStringValid = false;
}

void Window::setTextParsingMode(EnumTextParserType mode)
{
    d_textParsingMode = mode;
    d_renderedStringValid = false;
    WindowEventArgs args(this);
    onTextParsingChanged(args);
}

void Window::setTextParsingEnabled(bool setting)
{
    setTextParsingMode(setting ? TPT_BASIC : TPT_DEFAULT);
}

void Window::onTextParsingChanged(WindowEventArgs& e)
{
    fireWindowEvent(EventTextParsingChanged(), e);
}

void Window::onTextChanged(WindowEventArgs& e)
{
    invalidate();
    fireWindowEvent(EventTextChanged(), e);
}

// ---- font ----

const Font* Window::getFont(bool useDefault) const
{
    if (!d_font && useDefault)
    {
        TargetRoot* system = getSystem();
        return system ? system->getDefaultFont() : nullptr;
    }
    return d_font;
}

void Window::setFont(const Font* font)
{
    d_font = font;
    d_renderedStringValid = false;
    WindowEventArgs args(this);
    onFontChanged(args);
}

void Window::setFont(const String& name)
{
    setFont(name.empty() ? nullptr : &FontManager::getSingleton().get(name));
}

const String& Window::getFontName()
{
    static const String none;
    const Font* font = getFont(true);
    return font ? font->getName() : none;
}

void Window::onFontChanged(WindowEventArgs& e)
{
    performChildWindowLayout();
    invalidate();
    fireWindowEvent(EventFontChanged(), e);
}

} // namespace Weft
