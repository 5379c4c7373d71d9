// The drawable part of an entity for one sub-mesh: its material and material level of detail, its visibility,
// the vertex data copies that software skinning and vertex animation write, and its view depth per camera.
#pragma once

#include "vela/Renderable.h"
#include "vela/TempBlendedBufferInfo.h"
#include "vela/VelaObject.h"

#include <cstdint>

namespace Vela
{

class Entity;
class SubMesh;
class VertexData;

class SubEntity : public VelaObject, public Renderable
{
    VELA_DECLARE_CLASS()

public:
    SubEntity(Entity* parent, SubMesh* subMeshBasis);
    ~SubEntity() override;
    SubEntity(const SubEntity&) = delete;
    SubEntity& operator=(const SubEntity&) = delete;

    virtual void setVisible(bool visible) { this->visible = visible; }
    virtual bool isVisible() const { return visible; }

    const TVelaName& getMaterialName() const { return materialName; }
    // A missing material is logged and replaced by "BaseWhite"; the name stays the one asked for.
    void setMaterialName(const TVelaName& name);
    void setMaterial(const MaterialPtr& material);
    SubMesh* getSubMesh() const { return subMesh; }
    Entity* getParent() const { return parentEntity; }
    uint16_t getMaterialLodIndex() const { return materialLodIndex; }
    void _setMaterialLodIndex(uint16_t index) { materialLodIndex = index; }
    void _clearCachedCamera() { cachedCamera = nullptr; }
    uint32_t getRenderNumber() const { return renderNumber; }
    void setRenderNumber(uint32_t number) { renderNumber = number; }

    const MaterialPtr& getMaterial() const override { return material; }
    Technique* getTechnique() const override;
    void getRenderOperation(RenderOperation& op) override;
    void getWorldTransforms(Matrix4* xform) const override;
    uint16_t getNumWorldTransforms() const override { return 1; }
    Real getSquaredViewDepth(const Camera* cam) const override;
    bool getNormaliseNormals() const override;
    const LightList& getLights() const override;
    bool getCastsShadows() const override;
    void _updateCustomGpuParameter(const GpuProgramParameters::AutoConstantEntry& constantEntry,
                                   GpuProgramParameters* params) const override;

    VertexData* getVertexDataForBinding();
    void prepareTempBlendBuffers();
    void _restoreBuffersForUnusedAnimation(bool hardwareAnimation);

    TempBlendedBufferInfo* _getSkelAnimTempBufferInfo() { return &tempSkelAnimInfo; }
    TempBlendedBufferInfo* _getVertexAnimTempBufferInfo() { return &tempVertexAnimInfo; }
    VertexData* _getSkelAnimVertexData() const { return skelAnimVertexData; }
    VertexData* _getSoftwareVertexAnimVertexData() const { return softwareVertexAnimVertexData; }
    VertexData* _getHardwareVertexAnimVertexData() const { return hardwareVertexAnimVertexData; }
    void _markBuffersUnusedForAnimation() { vertexAnimationAppliedThisFrame = false; }
    void _markBuffersUsedForAnimation() { vertexAnimationAppliedThisFrame = true; }
    bool _getBuffersMarkedForAnimation() const { return vertexAnimationAppliedThisFrame; }
    uint16_t _getHardwarePoseCount() const { return hardwarePoseCount; }
    void _setHardwarePoseCount(uint16_t count) { hardwarePoseCount = count; }

    static void registerProperties();
    static void unregisterProperties();

protected:
    friend class Entity;
    friend class EntityHelper;

    Entity* parentEntity;
    TVelaName materialName;
    MaterialPtr material;
    SubMesh* subMesh;
    bool visible = true;
    uint16_t materialLodIndex = 0;
    VertexData* skelAnimVertexData = nullptr;
    TempBlendedBufferInfo tempSkelAnimInfo;
    TempBlendedBufferInfo tempVertexAnimInfo;
    VertexData* softwareVertexAnimVertexData = nullptr;
    VertexData* hardwareVertexAnimVertexData = nullptr;
    bool vertexAnimationAppliedThisFrame = false;
    uint16_t hardwarePoseCount = 0;
    mutable Real cachedViewDepth = 0;
    mutable const Camera* cachedCamera = nullptr;
    uint32_t renderNumber = 0;
};

} // namespace Vela
