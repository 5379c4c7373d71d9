// The trace window sink. Linux has no rich-edit control: the control is a window of class "RICHEDIT" whose text
// pane is kept in memory (text, colour runs, selection) and echoed to the terminal when asked.
#pragma once

#include "tavik/TraceMgr.h"

#include "plat/sync.h"
#include "plat/window.h"

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Tavik
{

// The text of a "RICHEDIT" control. Positions and lengths count UTF-16 characters, as the control does.
class TraceTextPane
{
public:
    struct Run
    {
        size_t start = 0;
        size_t length = 0;
        uint32_t colour = 0; // 0x00BBGGRR
    };

    size_t length() const { return text_.size(); }
    const std::u16string& text() const { return text_; }
    const std::vector<Run>& runs() const { return runs_; }
    // Colour of the character at pos; 0 when there is none.
    uint32_t colourAt(size_t pos) const;

    size_t selectionStart() const { return selStart_; }
    size_t selectionEnd() const { return selEnd_; }
    // Clamped to the text.
    void setSelection(size_t start, size_t end);

    // Removes the first count characters (all when count exceeds the length); the selection moves with the text.
    void removeFront(size_t count);
    // Appends GBK text in one colour at the end and leaves the caret after it.
    void append(std::string_view gbkText, uint32_t colour);

    uint32_t background() const { return background_; }
    void setBackground(uint32_t colour) { background_ = colour; }
    // Copies every appended text to stderr in UTF-8.
    void setEcho(bool on) { echo_ = on; }
    bool echo() const { return echo_; }

    // The pane of a control of class "RICHEDIT" made by this library; null for any other window.
    static TraceTextPane* fromControl(plat::HWND control);
    // Registers the window class "RICHEDIT" once; true when it is available.
    static bool registerControlClass();

private:
    std::u16string text_;
    std::vector<Run> runs_;
    size_t selStart_ = 0;
    size_t selEnd_ = 0;
    uint32_t background_ = 0xFFFFFF;
    bool echo_ = false;
};

// Shows lines in an existing "RICHEDIT" control: write queues them, a 200 ms timer of the control's thread shows
// them coloured by level.
class CTraceRichEdit : public ITraceSink
{
public:
    static constexpr plat::UINT_PTR TIMER_ID = 143;
    static constexpr plat::UINT TIMER_PERIOD = 200;
    static constexpr size_t MAX_CHARS = 32768;
    static constexpr const char* PROPERTY = "CTraceRichEdit_THIS";

    CTraceRichEdit();
    virtual ~CTraceRichEdit();
    CTraceRichEdit(const CTraceRichEdit&) = delete;
    CTraceRichEdit& operator=(const CTraceRichEdit&) = delete;

    void write(const TraceEntry& entry, const char* text) override;
    void onChannel(int32_t, const char*) override {}

    // Must run on the thread that owns the control (the timer belongs to it).
    bool attach(plat::HWND control, plat::HWND owner);
    void detach();

    // The timer's work: shows every pending line while the control exists.
    void showPending();

    static uint32_t levelColour(int32_t level);

    plat::HWND control() const { return control_; }
    plat::HWND owner() const { return owner_; }
    size_t pendingCount();

private:
    static void onTimer(plat::HWND hwnd, plat::UINT message, plat::UINT_PTR id, plat::DWORD time);
    void show(TraceTextPane& pane, int32_t level, const std::string& text);

    plat::HWND owner_ = nullptr;
    plat::HWND control_ = nullptr;
    std::deque<std::pair<int32_t, std::string>> pending_;
    size_t pendingCount_ = 0;
    plat::CriticalSection lock_;
};

// A trace window of its own: a top-level window "Trace window" beside the owner, filled by a "RICHEDIT" control.
class CTraceInteralRichEdit : public CTraceRichEdit
{
public:
    static constexpr int WIDTH = 420;
    static constexpr int MIN_REMAINDER = 150;
    static constexpr uint32_t BACKGROUND = 0x9DCA89;

    CTraceInteralRichEdit();
    ~CTraceInteralRichEdit() override;

    bool create(plat::HWND owner, bool quitOnClose);
    void close();

    plat::HWND window() const { return window_; }

    // The window's width for an owner whose right edge is ownerRight on a screen screenWidth pixels wide.
    static int windowWidth(int ownerRight, int screenWidth);

private:
    static plat::LRESULT windowProc(plat::HWND hwnd, plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam);

    plat::HWND window_ = nullptr;
    bool quitOnClose_ = false;
};

} // namespace Tavik
