// The game's facade over the display layer: creates it on the main window at start-up and destroys it at
// shut-down, and turns the game's calls (load a map, centre the view, convert between screen and map, pick the
// model under the mouse, set the cursor) into calls on the display layer's parts. Results are 0 for success and
// E_FAIL (0x80004005) for failure, in the manner of COM. Main thread only.
#pragma once

#include "vela/DisplayLayer.h"

#include "plat/types.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

inline constexpr int32_t E_FAIL_RESULT = static_cast<int32_t>(0x80004005u);

class GameWorld3d
{
public:
    GameWorld3d() = default;
    ~GameWorld3d();
    GameWorld3d(const GameWorld3d&) = delete;
    GameWorld3d& operator=(const GameWorld3d&) = delete;

    int32_t init(plat::HWND mainWindow);
    int32_t release();
    // Renders one frame.
    int32_t update();
    int32_t setViewCentre(float x, float y, float z, bool first, bool second);
    int32_t setCameraPosition(float x, float y, float z);
    int32_t setCameraDirection(float x, float y, float z);
    int32_t loadScene(const char* file, int x, int y, int z);
    int32_t load3DScene(const char* name, int x, int y, int z, Vela::IProgress* progress);
    int32_t unload3DScene();
    // 0 when a name was written, 1 when none: the first NPC under the cursor, then the first logic object of
    // kind 4, then the first entity, then the first object; names of length maxLength or more are skipped.
    int32_t pickEntityName(int x, int y, int maxLength, char* out, int outSize);
    int32_t screenToMap(int sx, int sy, int& mx, int& my);
    int32_t screenToMapF(int sx, int sy, float& mx, float& my);
    int32_t mapToScreen(int mx, int my, int& sx, int& sy);
    int32_t mapToScreenF(float mx, float my, float& sx, float& sy);
    int32_t unloadScene();
    int32_t setSceneDebugView(bool on);
    int32_t setSceneDebugView2(bool on);
    int32_t setDebugOverlayVisible(bool on);
    int32_t onWindowResized();
    int32_t setCursorVisible(bool on);
    int32_t registerCursor(int32_t id, const char* image, int32_t x, int32_t y, int32_t width, int32_t height);
    int32_t setCursorByName(const char* image);
    int32_t setCursor(int32_t id);
    // One byte per cell: 15 for a non-zero value, else 0.
    int32_t setSceneGrid(int width, int height, const int32_t* values);
    void smallMapToScene(float x, float y, float& outX, float& outY, const char* transform);
    void sceneToSmallMap(float& outX, float& outY, float x, float y, const char* transform);
    void setViewOffset(int x, int y, int z);
    void setSceneGridBytes(const std::vector<uint8_t>& bytes, int width, int height);
    int32_t setRenderSwitch2(bool on);
    Vela::DisplayLayer* getDisplayLayer() const { return displayLayer_; }
    // The renderer's render window, into which the GUI draws: E_FAIL, out null, without one.
    int32_t getRenderTarget(Vela::RenderWindow*& out) const;

private:
    Vela::DisplayLayer* displayLayer_ = nullptr;
    std::map<int32_t, Vela::CursorRecord> cursors_;
    bool moduleMade_ = false;
    Vela::Vector3 viewOffset_{2.0f, 0.0f, 2.0f};
};
