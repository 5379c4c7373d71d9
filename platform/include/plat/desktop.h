// The desktop around the windows: choosing the desktop or the headless backend, cursors, message boxes,
// opening web links, screen metrics and display modes, and closing the main window on SIGINT / SIGTERM.
#pragma once

#include "plat/window.h"

#include <string>
#include <string_view>
#include <vector>

namespace plat
{

// Backend choice, on the thread that will own the windows, before any top-level window exists. Auto takes
// the desktop when a display is reachable and headless otherwise. startDesktop also makes SIGINT and SIGTERM
// post WM_CLOSE to the main window (the oldest top-level window alive). stopDesktop undoes both; windows
// should be gone by then.
enum class DesktopMode
{
    Auto,
    Headless,
    Desktop
};
DesktopMode startDesktop(DesktopMode wanted); // answers Headless or Desktop
void stopDesktop();
DesktopMode currentDesktopMode();

// Cursors. System cursors are shared (destroyCursor leaves them); an image cursor is made from 32-bit
// ARGB pixels, row by row from the top, with its hot spot. The cursor shows while the showCursor count is
// 0 or more and a cursor is set.
inline const char* MAKEINTRESOURCE(int id)
{
    return reinterpret_cast<const char*>(static_cast<uintptr_t>(static_cast<WORD>(id)));
}
inline const char* const IDC_ARROW = MAKEINTRESOURCE(32512);
inline const char* const IDC_IBEAM = MAKEINTRESOURCE(32513);
inline const char* const IDC_WAIT = MAKEINTRESOURCE(32514);
inline const char* const IDC_CROSS = MAKEINTRESOURCE(32515);
inline const char* const IDC_SIZENWSE = MAKEINTRESOURCE(32642);
inline const char* const IDC_SIZENESW = MAKEINTRESOURCE(32643);
inline const char* const IDC_SIZEWE = MAKEINTRESOURCE(32644);
inline const char* const IDC_SIZENS = MAKEINTRESOURCE(32645);
inline const char* const IDC_SIZEALL = MAKEINTRESOURCE(32646);
inline const char* const IDC_NO = MAKEINTRESOURCE(32648);
inline const char* const IDC_HAND = MAKEINTRESOURCE(32649);
inline const char* const IDC_APPSTARTING = MAKEINTRESOURCE(32650);
// Only the system cursors (instance null, an IDC_ id); anything else fails with
// ERROR_RESOURCE_NAME_NOT_FOUND.
HCURSOR loadCursor(HINSTANCE instance, const char* name);
HCURSOR createCursorFromImage(int width, int height, const uint32_t* argb, int hotX, int hotY);
BOOL destroyCursor(HCURSOR cursor);
HCURSOR setCursor(HCURSOR cursor); // answers the previous cursor; null hides it
HCURSOR getCursor();
int showCursor(BOOL show); // answers the new display count

// Message boxes. The desktop shows its own and waits for the answer (the caller's windows get no messages
// meanwhile); headless, the box is recorded and answered at once with the preset answer or, without one, the
// default button. A box that cannot be shown answers as headless does.
inline constexpr UINT MB_OK = 0x00000000;
inline constexpr UINT MB_OKCANCEL = 0x00000001;
inline constexpr UINT MB_ABORTRETRYIGNORE = 0x00000002;
inline constexpr UINT MB_YESNOCANCEL = 0x00000003;
inline constexpr UINT MB_YESNO = 0x00000004;
inline constexpr UINT MB_RETRYCANCEL = 0x00000005;
inline constexpr UINT MB_ICONERROR = 0x00000010;
inline constexpr UINT MB_ICONHAND = MB_ICONERROR;
inline constexpr UINT MB_ICONSTOP = MB_ICONERROR;
inline constexpr UINT MB_ICONQUESTION = 0x00000020;
inline constexpr UINT MB_ICONWARNING = 0x00000030;
inline constexpr UINT MB_ICONEXCLAMATION = MB_ICONWARNING;
inline constexpr UINT MB_ICONINFORMATION = 0x00000040;
inline constexpr UINT MB_ICONASTERISK = MB_ICONINFORMATION;
inline constexpr UINT MB_DEFBUTTON1 = 0x00000000;
inline constexpr UINT MB_DEFBUTTON2 = 0x00000100;
inline constexpr UINT MB_DEFBUTTON3 = 0x00000200;
inline constexpr UINT MB_TOPMOST = 0x00040000;
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDABORT = 3;
inline constexpr int IDRETRY = 4;
inline constexpr int IDIGNORE = 5;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;
int messageBox(HWND owner, const char* text, const char* caption, UINT type);         // GBK
int messageBox(HWND owner, const char16_t* text, const char16_t* caption, UINT type); // UTF-16

// Opening a document: only the verb "open" (or none) with an http or https address is carried out, by the
// desktop's opener and never through a shell; headless, the address is recorded. Anything else is refused
// and logged. Answers a value above 32 on success, SE_ERR_ACCESSDENIED for a refused address and
// SE_ERR_NOASSOC when no opener could be started.
inline constexpr intptr_t SE_ERR_FNF = 2;
inline constexpr intptr_t SE_ERR_ACCESSDENIED = 5;
inline constexpr intptr_t SE_ERR_NOASSOC = 31;
HINSTANCE shellExecute(HWND owner, const char* verb, const char* file, const char* parameters, const char* directory,
                       int showCmd); // GBK
HINSTANCE shellExecute(HWND owner, const char16_t* verb, const char16_t* file, const char16_t* parameters,
                       const char16_t* directory, int showCmd); // UTF-16

// FlashWindow: draws the user's attention to the window; answers FALSE (the previous state is not kept).
BOOL flashWindow(HWND hwnd, BOOL invert);

// Screen metrics of the primary display. Windows have no frame of their own (the desktop's window manager
// draws decorations outside the client area), so the frame and caption sizes are 0.
inline constexpr int SM_CXSCREEN = 0;
inline constexpr int SM_CYSCREEN = 1;
inline constexpr int SM_CYCAPTION = 4;
inline constexpr int SM_CXCURSOR = 13;
inline constexpr int SM_CYCURSOR = 14;
inline constexpr int SM_CXDOUBLECLK = 36;
inline constexpr int SM_CYDOUBLECLK = 37;
inline constexpr int SM_CXFRAME = 32;
inline constexpr int SM_CYFRAME = 33;
inline constexpr int SM_CMOUSEBUTTONS = 43;
inline constexpr int SM_CXMAXIMIZED = 61;
inline constexpr int SM_CYMAXIMIZED = 62;
int getSystemMetrics(int index); // 0 for an index not listed here

inline constexpr UINT SPI_GETWORKAREA = 0x0030;
// SPI_GETWORKAREA writes the primary display's work area (a RECT) to param; other actions fail.
BOOL systemParametersInfo(UINT action, UINT uiParam, void* param, UINT winIni);

// Display modes of the primary display: modeNum from 0 up, or ENUM_CURRENT_SETTINGS for the current one.
inline constexpr DWORD ENUM_CURRENT_SETTINGS = 0xFFFFFFFF;
inline constexpr DWORD DM_BITSPERPEL = 0x00040000;
inline constexpr DWORD DM_PELSWIDTH = 0x00080000;
inline constexpr DWORD DM_PELSHEIGHT = 0x00100000;
inline constexpr DWORD DM_DISPLAYFREQUENCY = 0x00400000;
struct DEVMODE
{
    DWORD dmFields = 0;
    DWORD dmBitsPerPel = 0;
    DWORD dmPelsWidth = 0;
    DWORD dmPelsHeight = 0;
    DWORD dmDisplayFrequency = 0;
};
// deviceName must be null (the primary display); FALSE past the last mode.
BOOL enumDisplaySettings(const char* deviceName, DWORD modeNum, DEVMODE* mode);

// The headless desktop: its display (1920 x 1080 at 60 Hz by default; the work area is the whole screen),
// what message boxes answered and which links were opened. Texts are UTF-8.
struct RecordedMessageBox
{
    HWND owner = nullptr;
    std::string text;
    std::string caption;
    UINT type = 0;
    int answer = 0;
};
void setHeadlessDisplay(int width, int height, int refreshRate);
// 0 answers every box with its default button.
void setHeadlessMessageBoxAnswer(int answer);
std::vector<RecordedMessageBox> takeRecordedMessageBoxes();
std::vector<std::string> takeOpenedLinks();

} // namespace plat
