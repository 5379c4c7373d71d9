// A rectangle of a render target that one camera renders into: relative and pixel dimensions, what is cleared,
// the background colour, which scene parts are drawn, a visibility mask for movable objects, an optional render
// queue invocation sequence and the material scheme.
#pragma once

#include "vela/ColourValue.h"
#include "vela/VelaObject.h"

#include <cstdint>

namespace Vela
{

class Camera;
class RenderQueueInvocationSequence;
class RenderTarget;

class Viewport : public VelaObject
{
    VELA_DECLARE_CLASS()

public:
    // Logs its creation, computes the pixel rectangle and becomes the camera's last viewport.
    Viewport(Camera* camera, RenderTarget* target, Real left, Real top, Real width, Real height, int zOrder);
    ~Viewport() override;

    void _updateDimensions();
    void setDimensions(Real left, Real top, Real width, Real height);
    // With a camera, renders the scene for it into this viewport.
    void update();

    Camera* getCamera() const { return camera; }
    void setCamera(Camera* cam);
    RenderTarget* getTarget() const { return target; }
    int getZOrder() const { return zOrder; }
    Real getLeft() const { return relLeft; }
    Real getTop() const { return relTop; }
    Real getWidth() const { return relWidth; }
    Real getHeight() const { return relHeight; }
    int getActualLeft() const { return actLeft; }
    int getActualTop() const { return actTop; }
    int getActualWidth() const { return actWidth; }
    int getActualHeight() const { return actHeight; }
    void getActualDimensions(int& left, int& top, int& width, int& height) const;

    void setBackgroundColour(const ColourValue& colour) { backColour = colour; }
    const ColourValue& getBackgroundColour() const { return backColour; }
    void setClearEveryFrame(bool clear, unsigned int buffers = 3);
    bool getClearEveryFrame() const { return clearEveryFrame; }
    unsigned int getClearBuffers() const { return clearBuffers; }
    void setOverlaysEnabled(bool enabled) { showOverlays = enabled; }
    bool getOverlaysEnabled() const { return showOverlays; }
    void setSkiesEnabled(bool enabled) { showSkies = enabled; }
    bool getSkiesEnabled() const { return showSkies; }
    void setShadowsEnabled(bool enabled) { showShadows = enabled; }
    bool getShadowsEnabled() const { return showShadows; }
    void setVisibilityMask(uint32_t mask) { visibilityMask = mask; }
    uint32_t getVisibilityMask() const { return visibilityMask; }
    bool _isUpdated() const { return updated; }
    void _clearUpdatedFlag() { updated = false; }
    unsigned int _getNumRenderedFaces() const;
    unsigned int _getNumRenderedBatches() const;
    void setMaterialScheme(const TVelaName& scheme) { materialSchemeName = scheme; }
    const TVelaName& getMaterialScheme() const { return materialSchemeName; }

    // The blank name clears the sequence; any other looks it up in the root.
    virtual void setRenderQueueInvocationSequenceName(const TVelaName& sequenceName);
    virtual const TVelaName& getRenderQueueInvocationSequenceName() const { return rqSequenceName; }
    virtual RenderQueueInvocationSequence* _getRenderQueueInvocationSequence() const { return rqSequence; }

    static void registerProperties();
    static void unregisterProperties();

protected:
    Camera* camera;
    RenderTarget* target;
    Real relLeft, relTop, relWidth, relHeight;
    int actLeft = 0, actTop = 0, actWidth = 0, actHeight = 0;
    int zOrder;
    ColourValue backColour{0, 0, 0, 1};
    bool clearEveryFrame = true;
    unsigned int clearBuffers = 3;
    bool updated = false;
    bool showOverlays = true;
    bool showSkies = true;
    bool showShadows = true;
    uint32_t visibilityMask = 0xFFFFFFFF;
    TVelaName rqSequenceName;
    RenderQueueInvocationSequence* rqSequence = nullptr;
    TVelaName materialSchemeName;
};

} // namespace Vela
