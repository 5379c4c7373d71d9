#pragma GCC diagnostic ignored "-Winvalid-offsetof"
#include "vela/Viewport.h"

#include "vela/BasicProperties.h"
#include "vela/Camera.h"
#include "vela/LogManager.h"
#include "vela/MaterialManager.h"
#include "vela/ObjectContainerProperty.h"
#include "vela/PropertySet.h"
#include "vela/PropertySystem.h"
#include "vela/RenderTarget.h"
#include "vela/Root.h"
#include "vela/SceneManager.h"
#include "vela/StructProperty.h"

#include <iomanip>
#include <sstream>

namespace Vela
{

VELA_IMPLEMENT_CLASS(Viewport, "Viewport", VelaObject);

namespace
{
void logLine(const String& text)
{
    if (LogManager* logs = LogManager::getSingletonPtr())
        logs->logMessage(text, LML_NORMAL);
}

String cameraName(const Camera* c)
{
    return c ? c->getName().toString() : String("NULL");
}
} // namespace

Viewport::Viewport(Camera* cam, RenderTarget* renderTarget, Real left, Real top, Real width, Real height, int z)
    : camera(cam), target(renderTarget), relLeft(left), relTop(top), relWidth(width), relHeight(height), zOrder(z),
      materialSchemeName(MaterialManager::defaultSchemeName())
{
    std::ostringstream line;
    line << std::fixed << std::setprecision(2) << "Creating viewport on target '" << target->getName().toString() << "'"
         << ", rendering from camera '" << cameraName(camera) << "'"
         << ", relative dimensions "
         << "L: " << left << " T: " << top << " W: " << width << " H: " << height << " ZOrder: " << zOrder;
    logLine(line.str());
    _updateDimensions();
    if (camera)
        camera->_notifyViewport(this);
}

Viewport::~Viewport() = default;

void Viewport::_updateDimensions()
{
    const Real height = Real(target->getHeight()), width = Real(target->getWidth());
    actLeft = int(relLeft * width);
    actTop = int(relTop * height);
    actWidth = int(relWidth * width);
    actHeight = int(relHeight * height);
    // A zero height would make the aspect ratio infinite: the camera keeps its ratio then.
    if (camera && camera->getAutoAspectRatio() && actHeight != 0)
        camera->setAspectRatio(Real(actWidth) / Real(actHeight));
    std::ostringstream line;
    line << "Viewport for camera '" << cameraName(camera) << "'"
         << ", actual dimensions "
         << "L: " << actLeft << " T: " << actTop << " W: " << actWidth << " H: " << actHeight;
    logLine(line.str());
    updated = true;
}

void Viewport::setDimensions(Real left, Real top, Real width, Real height)
{
    if (left == relLeft && top == relTop && width == relWidth && height == relHeight)
        return;
    relLeft = left;
    relTop = top;
    relWidth = width;
    relHeight = height;
    _updateDimensions();
}

void Viewport::update()
{
    if (camera)
        camera->_renderScene(this, showOverlays);
}

void Viewport::setCamera(Camera* cam)
{
    camera = cam;
    if (camera)
        camera->_notifyViewport(this);
}

void Viewport::getActualDimensions(int& left, int& top, int& width, int& height) const
{
    left = actLeft;
    top = actTop;
    width = actWidth;
    height = actHeight;
}

void Viewport::setClearEveryFrame(bool clear, unsigned int buffers)
{
    clearEveryFrame = clear;
    clearBuffers = buffers;
}

unsigned int Viewport::_getNumRenderedFaces() const
{
    return camera ? camera->_getNumRenderedFaces() : 0;
}

unsigned int Viewport::_getNumRenderedBatches() const
{
    return camera ? camera->_getNumRenderedBatches() : 0;
}

void Viewport::setRenderQueueInvocationSequenceName(const TVelaName& sequenceName)
{
    rqSequenceName = sequenceName;
    if (sequenceName.isEmpty())
        rqSequence = nullptr;
    else
        rqSequence = Root::getSingleton().getRenderQueueInvocationSequence(sequenceName);
}

struct ViewportFields : Viewport
{
    static void registerAll()
    {
        const TVelaName cls("Viewport");
        auto set = std::make_unique<PropertySet>(cls);
        set->addProperty(
            new ColourProperty(VELA_FIELD_OFFSET(ViewportFields, backColour), 0, TVelaName("BackColour"), cls));
        set->addProperty(
            new IntProperty(VELA_FIELD_OFFSET(ViewportFields, actWidth), PF_HIDDEN, TVelaName("Width"), cls));
        set->addProperty(
            new IntProperty(VELA_FIELD_OFFSET(ViewportFields, actHeight), PF_HIDDEN, TVelaName("Height"), cls));
        set->addProperty(
            new NameProperty(VELA_FIELD_OFFSET(ViewportFields, materialSchemeName), 0, TVelaName("材质方案"), cls));
        PropertySystem::getSingleton().registerPropertySet(set.get());
        set.release();
    }
};

void Viewport::registerProperties()
{
    ViewportFields::registerAll();
}

void Viewport::unregisterProperties()
{
    if (PropertySystem* system = PropertySystem::getSingletonPtr())
        system->unregisterPropertySet(TVelaName("Viewport"));
}

} // namespace Vela
