#include "game/world/GameVc.h"

#include "game/ui/ClientGui.h"
#include "game/world/GameWorld3d.h"

#include "plat/clock.h"

int32_t CGameVc::init(plat::HWND mainWindow, GameWorld3d* world)
{
    mainWindow_ = mainWindow;
    world_ = world;
    Vela::RenderWindow* target = nullptr;
    if (world == nullptr || world->getRenderTarget(target) != 0)
        return E_FAIL_RESULT;
    // The GUI renderer, its scripting module, the widget factories, the resource groups, the scheme
    // "DozivOrez.scheme", the default font and tooltip come with the GUI system; the root window is the client's.
    ClientGui::createWindow("DefaultWindow", "Root");
    ClientGui::setProperty("Root", "MousePassThroughEnabled", "True");
    lastTick_ = plat::tickCount();
    started_ = true;
    return 0;
}

int32_t CGameVc::release()
{
    ClientGui::destroyAllWindows();
    started_ = false;
    return 0;
}

int32_t CGameVc::update()
{
    const uint32_t now = plat::tickCount();
    lastPulse_ = static_cast<float>(now - lastTick_) / 1000.0f;
    lastTick_ = now;
    return 0;
}
