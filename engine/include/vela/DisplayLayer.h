// The display layer: the engine module that owns the renderer, the camera, the 2D scene operator (the layered
// 2D maps the game walks on), the 3D scene operator (terrain scenes) and the cursor manager, created on the
// game's main window. The scenes, models and drawing behind these parts come with the engine's scene,
// render and model-view subsystems; until then each part keeps what it is told and draws nothing.
#pragma once

#include "vela/Matrix3.h"
#include "vela/Vector3.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Vela
{

// Where a long load reports its progress: a text, a value from 0 to 1, and its end.
class IProgress
{
public:
    virtual ~IProgress() = default;
    virtual void setTitle(const char* /*text*/) {}
    virtual void setProgress(float /*value*/) {}
    virtual void finish() {}
};

// A region of a cursor image file.
struct CursorRecord
{
    std::string image;
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
};

// One object under a screen rectangle.
struct RectHitTestInfo
{
    std::string name;
};

// The main render window, made under the engine name "Display" on the window the display layer was created on:
// the render target into which the GUI draws.
struct RenderWindow
{
    std::string name;
    void* window = nullptr;
};

class Renderer
{
public:
    // Renders the scene once and measures the frame.
    void renderOneFrame() { ++frames_; }
    uint64_t getFrameCount() const { return frames_; }
    void setCursorVisible(bool visible) { cursorVisible_ = visible; }
    bool isCursorVisible() const { return cursorVisible_; }
    void applyCursor() {}
    void setCursor(const CursorRecord& record) { cursor_ = record; }
    const CursorRecord& getCursor() const { return cursor_; }
    void setDebugOverlayVisible(bool visible) { debugOverlay_ = visible; }
    bool isDebugOverlayVisible() const { return debugOverlay_; }
    void setSecondSwitch(bool on) { secondSwitch_ = on; }
    void setFlag(int value) { flag_ = value; }
    int getFlag() const { return flag_; }
    // The render target the GUI draws into; null until the display layer made it on its window.
    RenderWindow* getRenderWindow() { return renderWindow_.window != nullptr ? &renderWindow_ : nullptr; }

private:
    friend bool createDisplayLayer(int, const struct DisplayLayerRecord*, class DisplayLayer**, const void*);
    RenderWindow renderWindow_;
    uint64_t frames_ = 0;
    bool cursorVisible_ = true;
    CursorRecord cursor_;
    bool debugOverlay_ = false;
    bool secondSwitch_ = false;
    int flag_ = 0;
};

class Scene2DOperator
{
public:
    // Loads a layered 2D map around the start point, reporting to the progress sink.
    void loadScene(const std::string& file, const Vector3& start);
    void unloadScene() { scene_.clear(); }
    const std::string& getSceneName() const { return scene_; }
    void setProgressSink(IProgress* sink) { progress_ = sink; }
    void setViewCentre(const Vector3& centre, bool /*first*/, bool /*second*/) { centre_ = centre; }
    const Vector3& getViewCentre() const { return centre_; }
    // Screen pixels and scene units coincide until the scene's camera exists.
    Vector3 screenToScene(int x, int y) const { return Vector3(float(x), 0.0f, float(y)); }
    void sceneToScreen(const Vector3& p, float& x, float& y) const
    {
        x = p.x;
        y = p.z;
    }
    void setCellGrid(const std::vector<uint8_t>& bytes, int width, int height)
    {
        grid_ = bytes;
        gridWidth_ = width;
        gridHeight_ = height;
    }
    const std::vector<uint8_t>& getCellGrid() const { return grid_; }
    // The named small-map transform; a new name starts as the identity.
    Matrix3& smallMapTransform(const std::string& name);
    void setLayerVisible(const std::string& layer, bool visible) { layers_[layer] = visible; }
    const std::map<std::string, bool>& getLayers() const { return layers_; }
    void setDebugSwitch(int which, bool on) { debug_[which & 1] = on; }

private:
    std::string scene_;
    IProgress* progress_ = nullptr;
    Vector3 centre_;
    std::vector<uint8_t> grid_;
    int gridWidth_ = 0;
    int gridHeight_ = 0;
    std::map<std::string, Matrix3> smallMap_;
    std::map<std::string, bool> layers_;
    bool debug_[2] = {};
};

class Scene3DOperator
{
public:
    void setProgressSink(IProgress* sink) { progress_ = sink; }
    void loadScene(const std::string& name, const Vector3& start);
    void unloadScene() { scene_.clear(); }
    const std::string& getSceneName() const { return scene_; }

private:
    std::string scene_;
    IProgress* progress_ = nullptr;
};

class CameraWrapper
{
public:
    // The named objects inside the screen rectangle; none until models are drawn.
    void queryScreenRect(int /*left*/, int /*top*/, int /*right*/, int /*bottom*/, std::vector<RectHitTestInfo>& out,
                         uint32_t /*mask*/) const
    {
        out.clear();
    }
    void setPosition(const Vector3& p) { position_ = p; }
    void setDirection(const Vector3& d) { direction_ = d; }
    const Vector3& getPosition() const { return position_; }

private:
    Vector3 position_;
    Vector3 direction_;
};

class DisplaySettings
{
public:
    // 0 none, 1 bilinear, 2 trilinear, 3 anisotropic.
    void setTextureFiltering(int filtering) { filtering_ = filtering; }
    int getTextureFiltering() const { return filtering_; }
    void setDisplayOption(int value) { option_ = value; }
    int getDisplayOption() const { return option_; }

private:
    int filtering_ = 0;
    int option_ = 0;
};

class DisplayLayer
{
public:
    Renderer* getRenderer() { return &renderer_; }
    Scene2DOperator* getScene2DOperator() { return &scene2D_; }
    Scene3DOperator* getScene3DOperator() { return &scene3D_; }
    CameraWrapper* getCamera() { return &camera_; }
    DisplaySettings* getSettings() { return &settings_; }
    // The main window changed size: the renderer and both operators fit the new viewport.
    void windowResized(bool) { ++resizes_; }
    int getResizeCount() const { return resizes_; }
    void* getWindow() const { return window_; }

private:
    friend bool createDisplayLayer(int, const struct DisplayLayerRecord*, DisplayLayer**, const void*);
    Renderer renderer_;
    Scene2DOperator scene2D_;
    Scene3DOperator scene3D_;
    CameraWrapper camera_;
    DisplaySettings settings_;
    void* window_ = nullptr;
    int resizes_ = 0;
};

// The creation record: the main window's handle and the display flags.
struct DisplayLayerRecord
{
    void* window = nullptr;
    uint32_t flags = 0;
};

// Interface version 512; false (nothing written) for another version or a null record.
bool createDisplayLayer(int version, const DisplayLayerRecord* record, DisplayLayer** out, const void* params);
void destroyDisplayLayer(DisplayLayer* layer);

} // namespace Vela
