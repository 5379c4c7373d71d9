#include "game/ui/UiMainProc.h"

#include "game/core/ClientEvents.h"
#include "game/core/ClientLog.h"
#include "game/core/GlobalProvider.h"
#include "game/entity/Entity.h"

#include "plat/window.h"

plat::LRESULT CUiMainProc::wndProc(plat::HWND hwnd, plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam)
{
    if (message >= MSG_CONNECT_OK && message <= MSG_CONNECT_CLOSE)
    {
        global()->getMsgServer()->dispatch(message, reinterpret_cast<const char*>(wParam), static_cast<int>(lParam));
        return 0;
    }
    if (message == plat::WM_CLOSE)
    {
        onWindowClose();
        return 0;
    }
    return plat::defWindowProc(hwnd, message, wParam, lParam);
}

bool CUiMainProc::onWindowClose()
{
    IPage* page = global()->getPageManager()->getCurrentPage();
    if (page != nullptr && page->ClientClose())
        return false;
    // In the game the player guild subsystem's leave window takes the close over; that window is not built
    // yet, so the close goes through.
    CLIENT_LOG(5, "bool CUiMainProc::onWindowClose() quit 2");
    plat::postQuitMessage(0);
    return true;
}
