// The per-entity appearance and convenience object: bone attachments that log instead of throwing,
// transparency with a per-frame fade and a depth-only pre-pass, colour blendings per channel from instance
// values, a silhouette technique, sub-entity visibility by sub-mesh name across the levels of detail, exclusive
// animation playing and animation trees. Look changes reach the entities attached to the entity's bones.
#pragma once

#include "vela/ColourValue.h"
#include "vela/Entity.h"
#include "vela/Material.h"
#include "vela/VelaObject.h"

#include <cstdint>
#include <map>

namespace Vela
{

class AnimEntity;
class EntityHelper;
class StaticInstanceValue;

class ColorBlending : public VelaObject
{
    VELA_DECLARE_CLASS()

public:
    enum BlendingType : int32_t
    {
        BT_Replace = 0,
        BT_Add = 1,
        BT_Sub = 2,
        BT_Mul = 3,
        BT_AlphaBlend = 4
    };

    int32_t blendingType = BT_Replace;
    ColourValue colour{0, 0, 0, 0};
    EntityHelper* owner = nullptr;

    static void registerProperties();
    static void unregisterProperties();
};

// Decides, per pass, whether the helper's alpha applies.
class AlphaPassFilter
{
public:
    virtual ~AlphaPassFilter() = default;
    virtual bool accept(const Pass* pass) const = 0;
};

class EntityHelper : public VelaObject
{
    VELA_DECLARE_CLASS()

public:
    enum Channel
    {
        CH_DIFFUSE = 0,
        CH_EMISSIVE = 1,
        CH_AMBIENT = 2,
        CH_SPECULAR = 3
    };

    // A pass's state before the helper changed it.
    struct PassInfo
    {
        ColourValue colours[4];
        bool depthWrite = true;
        SceneBlendFactor sourceBlend = SBF_ONE;
        SceneBlendFactor destBlend = SBF_ZERO;
    };

    using ColorBlendingMap = std::map<const StaticInstanceValue*, ColorBlending>;

    explicit EntityHelper(Entity* entity);
    // Gives the entity its own materials and pass states back.
    ~EntityHelper() override;

    // InvalidParametersException without the mesh, InternalErrorException while it still loads.
    static Entity* createEntity(const TVelaName& name, const TVelaName& meshName);

    Entity* getEntity() const { return entity; }
    void _setEntity(Entity* e) { entity = e; }

    // Null, with a log line, when the object cannot be attached.
    TagPoint* attachObjectToBone(MovableObject* object, const TVelaName& boneName,
                                 const Quaternion& offsetOrientation = Quaternion::IDENTITY,
                                 const Vector3& offsetPosition = Vector3::ZERO);
    void detachObjectFromBone(MovableObject* object);
    bool hasSkeleton() const;
    bool hasBone(const TVelaName& boneName) const;
    Entity::ChildObjectListIterator getAttachedObjectIterator() { return entity->getAttachedObjectIterator(); }

    void setAlpha(Real alpha);
    Real getAlpha() const { return alpha; }
    void setFadeRate(Real rate) { fadeRate = rate; }
    Real getFadeRate() const { return fadeRate; }
    void updateFade();
    void setAlphaPassFilter(const SharedPtr<AlphaPassFilter>& filter) { alphaPassFilter = filter; }
    bool isAlphaDirty() const { return alphaDirty; }
    bool isInstanceValuesDirty() const { return instanceValuesDirty; }
    // The per-camera step the entity runs: the fade, then one refresh of what became dirty.
    void _notifyCurrentCamera();

    void addInstanceValue(const StaticInstanceValue* value, Channel channel, int32_t blendingType,
                          const ColourValue& colour);
    void removeInstanceValue(const StaticInstanceValue* value, Channel channel);
    void markInstanceValuesDirty();
    const ColorBlendingMap& getColorBlendings(Channel channel) const { return colorBlendings[channel]; }

    // Records the pass's colours, depth write and blending once, before the helper changes them.
    void _recordPass(Pass* pass);
    const PassInfo* findPassInfo(const Pass* pass) const;
    ColourValue blendChannelColour(const Pass* pass, Channel channel) const;
    void applyDiffuseAndAlpha(Pass* pass, bool alphaAllowed);
    void applyOtherChannels(Pass* pass);
    void updateDepthPrePass(Technique* technique, Real alphaValue, bool enabled);
    bool setPassTexture(Technique* technique, int passIndex, int unitIndex, const TVelaName& textureName,
                        bool alphaTest);
    // Restores the passes and materials the helper changed.
    void _dropPassState();

    static SubEntity* findSubEntity(Entity* entity, const TVelaName& subMeshName, bool tryFallback);
    void setSubEntityVisible(const TVelaName& subMeshName, bool visible);
    void setAllSubEntitiesVisible(bool visible);
    bool areAllSubEntitiesVisible() const;
    bool getSubEntityName(uint16_t index, TVelaName& out) const;
    bool hasSubMesh(const TVelaName& name) const;

    void setAnimationTree(const SharedPtr<AnimEntity>& tree);
    const TVelaName& getAnimationTreeName() const { return animationTreeName; }
    bool disableAnimation(const TVelaName& name);
    bool playAnimationExclusively(const TVelaName& name);

    void enableSilhouette();
    void disableSilhouette();
    static bool hasSilhouetteTechnique(const Material* material);

private:
    // The entities on the bones that follow the look: movable type "Entity" without a user value.
    template <class F>
    void forEachAttachedEntity(F&& f);
    void refreshPasses(bool withAlpha);
    bool isDepthPrePass(const Pass* pass) const;
    void setupDepthPrePass(Pass* prePass, Pass* realPass);

    Entity* entity;
    Real alpha = 1.0f;
    Real fadeRate = 0.0f;
    SharedPtr<AlphaPassFilter> alphaPassFilter;
    TVelaName animationTreeName;
    SharedPtr<AnimEntity> animationTree;
    ColorBlendingMap colorBlendings[4];
    bool instanceValuesDirty = false;
    bool alphaDirty = false;
    std::map<TVelaName, MaterialPtr> materialClones;
    std::map<const Pass*, PassInfo> passInfos;
};

} // namespace Vela
