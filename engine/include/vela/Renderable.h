// The base of everything the render queue draws: its material and technique, its geometry, its world
// transforms, its depth from a camera and its lights.
#pragma once

#include "vela/GpuProgramParameters.h"
#include "vela/Material.h"
#include "vela/Matrix4.h"
#include "vela/Plane.h"

#include <cstdint>
#include <map>
#include <vector>

namespace Vela
{

class Camera;
class Light;
class RenderOperation;
class RenderSystem;
class SceneManager;

using LightList = std::vector<Light*>;
using PlaneList = std::vector<Plane>;

class Renderable
{
public:
    Renderable() = default;
    virtual ~Renderable() = default;

    virtual const MaterialPtr& getMaterial() const = 0;
    // The material's best technique for level of detail 0; none without a material.
    virtual Technique* getTechnique() const;
    virtual void getRenderOperation(RenderOperation& op) = 0;
    virtual void getWorldTransforms(Matrix4* xform) const = 0;
    virtual uint16_t getNumWorldTransforms() const { return 1; }
    virtual Real getSquaredViewDepth(const Camera* cam) const = 0;
    virtual bool getNormaliseNormals() const { return false; }
    virtual const LightList& getLights() const = 0;
    // Renderables that must sort back to front whatever their material says.
    virtual bool getTransparentSorting() const { return false; }
    virtual bool getCastsShadows() const { return false; }
    // Writes the renderable's custom parameter of the entry's index, when it has one.
    virtual void _updateCustomGpuParameter(const GpuProgramParameters::AutoConstantEntry& constantEntry,
                                           GpuProgramParameters* params) const;
    virtual void setPolygonModeOverrideable(bool on) { polygonModeOverrideable = on; }
    virtual bool getPolygonModeOverrideable() const { return polygonModeOverrideable; }
    virtual bool getUseIdentityProjection() const { return false; }
    virtual bool getUseIdentityView() const { return false; }
    // Called before drawing; answers whether postRender is wanted.
    virtual bool preRender(SceneManager*, RenderSystem*) { return false; }
    virtual void postRender(SceneManager*, RenderSystem*) {}
    virtual const PlaneList& getClipPlanes() const;

    void setCustomParameter(uint32_t index, const Vector4& value) { customParameters[index] = value; }
    const Vector4* getCustomParameter(uint32_t index) const;

    // The colour-ID picking number the render queue writes; -1 for none.
    int32_t getColourID() const { return colourID; }
    void setColourID(int32_t id) { colourID = id; }

protected:
    std::map<uint32_t, Vector4> customParameters;
    bool polygonModeOverrideable = true;
    int32_t colourID = -1;
};

} // namespace Vela
