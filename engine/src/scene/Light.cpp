#include "vela/Light.h"

#include "vela/Node.h"

namespace Vela
{

VELA_IMPLEMENT_CLASS(Light, "Light", MovableObject);

Light::Light() = default;

Light::Light(const TVelaName& lightName) : MovableObject(lightName) {}

void Light::setPosition(const Vector3& p)
{
    position = p;
    derivedOutOfDate = true;
}

void Light::setDirection(const Vector3& d)
{
    direction = d;
    derivedOutOfDate = true;
}

void Light::update() const
{
    if (parentNode)
    {
        derivedPosition = parentNode->_getDerivedOrientation() * position + parentNode->_getDerivedPosition();
        derivedDirection = parentNode->_getDerivedOrientation() * direction;
    }
    else
    {
        derivedPosition = position;
        derivedDirection = direction;
    }
    derivedOutOfDate = false;
}

const Vector3& Light::getDerivedPosition() const
{
    // The parent may have moved since: derive on every read.
    update();
    return derivedPosition;
}

const Vector3& Light::getDerivedDirection() const
{
    update();
    return derivedDirection;
}

void Light::setAttenuation(Real r, Real constant, Real linear, Real quadratic)
{
    range = r;
    attenuationConst = constant;
    attenuationLinear = linear;
    attenuationQuad = quadratic;
}

void Light::setSpotlightRange(const Radian& inner, const Radian& outer, Real fall)
{
    innerAngle = inner;
    outerAngle = outer;
    falloff = fall;
}

Vector4 Light::getAs4DVector() const
{
    if (type == LT_DIRECTIONAL)
    {
        const Vector3 d = -getDerivedDirection();
        return Vector4(d.x, d.y, d.z, 0);
    }
    const Vector3& p = getDerivedPosition();
    return Vector4(p.x, p.y, p.z, 1);
}

const TVelaName& Light::getMovableType() const
{
    static const TVelaName type("Light");
    return type;
}

const AxisAlignedBox& Light::getBoundingBox() const
{
    static const AxisAlignedBox none;
    return none;
}

void Light::_notifyMoved()
{
    derivedOutOfDate = true;
    MovableObject::_notifyMoved();
}

const TVelaName& LightFactory::getType() const
{
    static const TVelaName type("Light");
    return type;
}

} // namespace Vela
