// Lights as the scene manager's light search and the renderables' light lists see them: type, derived position
// and direction, attenuation range, spotlight angle, colour and shadow casting. The light's own records,
// clip volumes and shadow camera set-up are built with the rest of the lighting.
#pragma once

#include "vela/ColourValue.h"
#include "vela/MovableObject.h"
#include "vela/Vector4.h"

namespace Vela
{

class Light : public MovableObject
{
    VELA_DECLARE_CLASS()

public:
    enum LightTypes
    {
        LT_POINT = 0,
        LT_DIRECTIONAL = 1,
        LT_SPOTLIGHT = 2
    };

    Light();
    explicit Light(const TVelaName& name);

    void setType(LightTypes t) { type = t; }
    LightTypes getType() const { return type; }
    void setPosition(const Vector3& p);
    const Vector3& getPosition() const { return position; }
    void setDirection(const Vector3& d);
    const Vector3& getDirection() const { return direction; }
    // Position and direction combined with the parent node's.
    const Vector3& getDerivedPosition() const;
    const Vector3& getDerivedDirection() const;
    void setAttenuation(Real range, Real constant, Real linear, Real quadratic);
    Real getAttenuationRange() const { return range; }
    Real getAttenuationConstant() const { return attenuationConst; }
    Real getAttenuationLinear() const { return attenuationLinear; }
    Real getAttenuationQuadric() const { return attenuationQuad; }
    // First (inner) angle, second (outer) angle and falloff of a spotlight's cone.
    void setSpotlightRange(const Radian& innerAngle, const Radian& outerAngle, Real falloff = 1.0f);
    void setSpotlightOuterAngle(const Radian& a) { outerAngle = a; }
    const Radian& getSpotlightInnerAngle() const { return innerAngle; }
    const Radian& getSpotlightOuterAngle() const { return outerAngle; }
    Real getSpotlightFalloff() const { return falloff; }
    void setDiffuseColour(const ColourValue& c) { diffuse = c; }
    const ColourValue& getDiffuseColour() const { return diffuse; }
    void setSpecularColour(const ColourValue& c) { specular = c; }
    const ColourValue& getSpecularColour() const { return specular; }
    void setPowerScale(Real power) { powerScale = power; }
    Real getPowerScale() const { return powerScale; }
    // (position, 1), or (-direction, 0) for a directional light.
    Vector4 getAs4DVector() const;

    // The squared distance the scene manager sorts by, kept per frame.
    Real tempSquareDist = 0;

    const TVelaName& getMovableType() const override;
    const AxisAlignedBox& getBoundingBox() const override;
    Real getBoundingRadius() const override { return 0; }
    void _updateRenderQueue(RenderQueue*) override {}
    void _notifyMoved() override;
    uint32_t getTypeFlags() const override { return 0x08000000; }

private:
    void update() const;

    LightTypes type = LT_POINT;
    Vector3 position{0, 0, 0};
    Vector3 direction{0, 0, 1};
    Real range = 100000;
    Real attenuationConst = 1;
    Real attenuationLinear = 0;
    Real attenuationQuad = 0;
    Radian innerAngle{Math::PI / 6};
    Radian outerAngle{Math::PI / 4};
    Real falloff = 1;
    ColourValue diffuse{1, 1, 1, 1};
    ColourValue specular{0, 0, 0, 0};
    Real powerScale = 1;
    mutable Vector3 derivedPosition{0, 0, 0};
    mutable Vector3 derivedDirection{0, 0, 1};
    mutable bool derivedOutOfDate = true;
};

class LightFactory : public MovableObjectFactory
{
public:
    VelaObject* createObject(const TVelaName& name) override { return new Light(name); }
    const TVelaName& getType() const override;
    uint32_t getTypeFlags() const override { return 0x08000000; }

protected:
    MovableObject* createInstanceImpl(const TVelaName& name, const NameValuePairList*) override
    {
        return new Light(name);
    }
};

} // namespace Vela
