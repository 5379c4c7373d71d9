#include "tavik/TraceRichEdit.h"

#include "plat/text.h"

#include <algorithm>
#include <cstdio>

namespace Tavik
{

namespace
{

constexpr const char* CONTROL_CLASS = "RICHEDIT";
constexpr const char* WINDOW_CLASS = "TRACE_WINDOW";
constexpr const char* WINDOW_TITLE = "Trace window";
// Answered by our "RICHEDIT" controls with their pane; any other window answers 0.
constexpr plat::UINT PANE_MESSAGE = plat::WM_USER + 0x143;

plat::LRESULT controlProc(plat::HWND hwnd, plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam)
{
    switch (message)
    {
    case plat::WM_NCCREATE:
        plat::setWindowLongPtr(hwnd, plat::GWLP_USERDATA, reinterpret_cast<plat::LONG_PTR>(new TraceTextPane));
        return plat::TRUE;
    case plat::WM_NCDESTROY:
        delete reinterpret_cast<TraceTextPane*>(plat::setWindowLongPtr(hwnd, plat::GWLP_USERDATA, 0));
        return 0;
    case PANE_MESSAGE:
        return plat::getWindowLongPtr(hwnd, plat::GWLP_USERDATA);
    default:
        return plat::defWindowProc(hwnd, message, wParam, lParam);
    }
}

} // namespace

// ---- TraceTextPane

uint32_t TraceTextPane::colourAt(size_t pos) const
{
    for (const Run& run : runs_)
    {
        if (pos >= run.start && pos < run.start + run.length)
            return run.colour;
    }
    return 0;
}

void TraceTextPane::setSelection(size_t start, size_t end)
{
    selStart_ = std::min(start, text_.size());
    selEnd_ = std::min(std::max(end, selStart_), text_.size());
}

void TraceTextPane::removeFront(size_t count)
{
    count = std::min(count, text_.size());
    if (count == 0)
        return;
    text_.erase(0, count);
    std::vector<Run> kept;
    for (const Run& run : runs_)
    {
        size_t end = run.start + run.length;
        if (end <= count)
            continue;
        size_t start = run.start > count ? run.start - count : 0;
        kept.push_back({start, end - count - start, run.colour});
    }
    runs_ = std::move(kept);
    selStart_ = selStart_ > count ? selStart_ - count : 0;
    selEnd_ = selEnd_ > count ? selEnd_ - count : 0;
}

void TraceTextPane::append(std::string_view gbkText, uint32_t colour)
{
    std::u16string wide = plat::gbkToWide(gbkText);
    if (!wide.empty())
    {
        if (!runs_.empty() && runs_.back().colour == colour)
            runs_.back().length += wide.size();
        else
            runs_.push_back({text_.size(), wide.size(), colour});
        text_ += wide;
    }
    selStart_ = selEnd_ = text_.size();
    if (echo_)
    {
        std::string utf8 = plat::gbkToUtf8(gbkText);
        std::fwrite(utf8.data(), 1, utf8.size(), stderr);
        std::fflush(stderr);
    }
}

TraceTextPane* TraceTextPane::fromControl(plat::HWND control)
{
    if (!control || !plat::isWindow(control))
        return nullptr;
    return reinterpret_cast<TraceTextPane*>(plat::sendMessage(control, PANE_MESSAGE, 0, 0));
}

bool TraceTextPane::registerControlClass()
{
    static const bool registered = []
    {
        plat::WNDCLASS wc;
        wc.lpfnWndProc = controlProc;
        wc.lpszClassName = CONTROL_CLASS;
        return plat::registerClass(&wc) != 0;
    }();
    return registered;
}

// ---- CTraceRichEdit

CTraceRichEdit::CTraceRichEdit() = default;

CTraceRichEdit::~CTraceRichEdit()
{
    detach();
    plat::CriticalSectionGuard guard(lock_);
    pending_.clear();
    pendingCount_ = 0;
}

uint32_t CTraceRichEdit::levelColour(int32_t level)
{
    switch (level)
    {
    case 1:
        return 0x808080; // grey
    case 2:
        return 0x800000; // navy
    case 3:
        return 0xFF0000; // blue
    case 4:
        return 0x7B0092; // purple
    case 5:
        return 0x0000FF; // red
    default:
        return 0xFF0000;
    }
}

void CTraceRichEdit::write(const TraceEntry& entry, const char* text)
{
    plat::CriticalSectionGuard guard(lock_);
    pending_.emplace_back(entry.level, text ? text : "");
    ++pendingCount_;
}

size_t CTraceRichEdit::pendingCount()
{
    plat::CriticalSectionGuard guard(lock_);
    return pendingCount_;
}

bool CTraceRichEdit::attach(plat::HWND control, plat::HWND owner)
{
    if (!control || !owner)
        return false;
    control_ = control;
    owner_ = owner;
    plat::setProp(control, PROPERTY, reinterpret_cast<plat::HANDLE>(this));
    plat::setTimer(control, TIMER_ID, TIMER_PERIOD, &CTraceRichEdit::onTimer);
    return true;
}

void CTraceRichEdit::detach()
{
    if (control_ && plat::isWindow(control_))
    {
        plat::removeProp(control_, PROPERTY);
        plat::killTimer(control_, TIMER_ID);
    }
    control_ = nullptr;
    owner_ = nullptr;
}

void CTraceRichEdit::onTimer(plat::HWND hwnd, plat::UINT, plat::UINT_PTR, plat::DWORD)
{
    if (auto* sink = reinterpret_cast<CTraceRichEdit*>(plat::getProp(hwnd, PROPERTY)))
        sink->showPending();
}

void CTraceRichEdit::showPending()
{
    for (;;)
    {
        TraceTextPane* pane = TraceTextPane::fromControl(control_);
        if (!pane)
            return;
        std::pair<int32_t, std::string> line;
        {
            plat::CriticalSectionGuard guard(lock_);
            if (pending_.empty())
                return;
            line = std::move(pending_.front());
            pending_.pop_front();
            --pendingCount_;
        }
        show(*pane, line.first, line.second);
    }
}

void CTraceRichEdit::show(TraceTextPane& pane, int32_t level, const std::string& text)
{
    uint32_t colour = levelColour(level);
    size_t selStart = pane.selectionStart();
    size_t selEnd = pane.selectionEnd();

    // Keep about MAX_CHARS characters by cutting the oldest text.
    size_t added = plat::gbkToWide(text).size();
    size_t removed = 0;
    if (pane.length() + added > MAX_CHARS)
    {
        removed = std::min(pane.length() + added - MAX_CHARS, pane.length());
        pane.removeFront(removed);
    }

    pane.append(text, colour);

    // A user's selection survives, on the same text it covered before the cut.
    if (selStart < selEnd)
    {
        selStart = selStart > removed ? selStart - removed : 0;
        selEnd = selEnd > removed ? selEnd - removed : 0;
        if (selStart < selEnd)
            pane.setSelection(selStart, selEnd);
    }
}

// ---- CTraceInteralRichEdit

CTraceInteralRichEdit::CTraceInteralRichEdit() = default;

CTraceInteralRichEdit::~CTraceInteralRichEdit()
{
    // The window's user data points here: it must not outlive this sink (nor ask the program to quit).
    if (window_ && plat::isWindow(window_))
        plat::setWindowLongPtr(window_, plat::GWLP_USERDATA, 0);
    close();
}

int CTraceInteralRichEdit::windowWidth(int ownerRight, int screenWidth)
{
    int remainder = screenWidth - ownerRight;
    if (remainder >= WIDTH || remainder < MIN_REMAINDER)
        return WIDTH;
    return remainder;
}

plat::LRESULT CTraceInteralRichEdit::windowProc(plat::HWND hwnd, plat::UINT message, plat::WPARAM wParam,
                                                plat::LPARAM lParam)
{
    auto* self = reinterpret_cast<CTraceInteralRichEdit*>(plat::getWindowLongPtr(hwnd, plat::GWLP_USERDATA));
    switch (message)
    {
    case plat::WM_SIZE:
        if (self && self->control())
        {
            plat::RECT client;
            plat::getClientRect(hwnd, &client);
            plat::moveWindow(self->control(), 0, 0, client.right - client.left, client.bottom - client.top, plat::TRUE);
        }
        return 0;
    case plat::WM_CLOSE:
        if (self && !self->quitOnClose_)
        {
            plat::showWindow(hwnd, plat::SW_HIDE);
            return 0;
        }
        break;
    case plat::WM_DESTROY:
        if (self && self->quitOnClose_)
            plat::postQuitMessage(0);
        return 0;
    default:
        break;
    }
    return plat::defWindowProc(hwnd, message, wParam, lParam);
}

bool CTraceInteralRichEdit::create(plat::HWND owner, bool quitOnClose)
{
    quitOnClose_ = quitOnClose;
    if (!TraceTextPane::registerControlClass())
        return false;

    static const bool windowClass = []
    {
        plat::WNDCLASS wc;
        wc.style = plat::CS_HREDRAW | plat::CS_VREDRAW;
        wc.lpfnWndProc = windowProc;
        wc.lpszClassName = WINDOW_CLASS;
        return plat::registerClass(&wc) != 0;
    }();
    if (!windowClass)
        return false;

    plat::RECT ownerRect;
    if (owner)
    {
        plat::setWindowPos(owner, nullptr, 0, 0, 0, 0, plat::SWP_NOSIZE | plat::SWP_NOZORDER);
        plat::getWindowRect(owner, &ownerRect);
    }
    // Headless windows have no screen: take it as wide as the owner plus the window.
    int screenWidth = ownerRect.right + WIDTH;
    int width = windowWidth(ownerRect.right, screenWidth);

    window_ =
        plat::createWindowEx(0, WINDOW_CLASS, WINDOW_TITLE, plat::WS_OVERLAPPEDWINDOW, ownerRect.right, ownerRect.top,
                             width, ownerRect.bottom - ownerRect.top, nullptr, nullptr, nullptr, nullptr);
    if (!window_)
        return false;

    plat::HWND control = plat::createWindowEx(
        0, CONTROL_CLASS, "", plat::WS_CHILD | plat::WS_VISIBLE | plat::WS_BORDER | plat::WS_VSCROLL | plat::WS_TABSTOP,
        0, 0, 0, 0, window_, nullptr, nullptr, nullptr);
    if (!control)
    {
        plat::destroyWindow(window_);
        window_ = nullptr;
        return false;
    }
    plat::RECT client;
    plat::getClientRect(window_, &client);
    plat::moveWindow(control, 0, 0, client.right - client.left, client.bottom - client.top, plat::TRUE);
    plat::setWindowLongPtr(window_, plat::GWLP_USERDATA, reinterpret_cast<plat::LONG_PTR>(this));
    plat::showWindow(window_, plat::SW_SHOWNORMAL);

    if (TraceTextPane* pane = TraceTextPane::fromControl(control))
    {
        pane->setBackground(BACKGROUND);
        pane->setEcho(true);
    }
    return attach(control, window_);
}

void CTraceInteralRichEdit::close()
{
    plat::HWND control = this->control();
    detach();
    if (window_ && plat::isWindow(window_))
    {
        plat::destroyWindow(window_); // destroys the control with it
    }
    else if (control && plat::isWindow(control))
    {
        plat::destroyWindow(control);
    }
    window_ = nullptr;
}

} // namespace Tavik
