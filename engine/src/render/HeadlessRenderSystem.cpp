#include "vela/HeadlessRenderSystem.h"

#include "vela/DefaultHardwareBufferManager.h"
#include "vela/Exception.h"
#include "vela/GpuProgram.h"
#include "vela/HardwareOcclusionQuery.h"
#include "vela/Image.h"
#include "vela/LogManager.h"
#include "vela/Root.h"
#include "vela/StringConverter.h"
#include "vela/TextureUnitState.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace Vela
{

const String HeadlessRenderSystem::NAME = "Headless Rendering Subsystem";

namespace
{

ConfigOption option(const String& name, const String& value, StringVector values)
{
    ConfigOption o;
    o.name = name;
    o.currentValue = value;
    o.possibleValues = std::move(values);
    return o;
}

// "1024 x 768" into its two numbers; false when the text is not of that form.
bool parseVideoMode(const String& mode, uint32_t& width, uint32_t& height)
{
    unsigned w = 0, h = 0;
    if (std::sscanf(mode.c_str(), "%u x %u", &w, &h) != 2 || w == 0 || h == 0)
        return false;
    width = w;
    height = h;
    return true;
}

class HeadlessOcclusionQuery : public HardwareOcclusionQuery
{
public:
    void beginOcclusionQuery() override { pixelCount = 0; }
    void endOcclusionQuery() override {}
    bool pullOcclusionQuery(uint32_t* numOfFragments) override
    {
        *numOfFragments = pixelCount;
        return true;
    }
    bool isStillOutstanding() override { return false; }
};

} // namespace

void HeadlessRenderWindow::create(const String& windowName, uint32_t w, uint32_t h, bool full,
                                  const NameValuePairList* miscParams)
{
    name = TVelaName(windowName);
    width = w;
    height = h;
    colourDepth = 32;
    fullScreen = full;
    if (miscParams)
    {
        auto left = miscParams->find("left"), top = miscParams->find("top");
        if (left != miscParams->end())
            this->left = StringConverter::parseInt(left->second);
        if (top != miscParams->end())
            this->top = StringConverter::parseInt(top->second);
    }
    closed = false;
}

void HeadlessRenderWindow::resize(uint32_t newWidth, uint32_t newHeight)
{
    width = newWidth;
    height = newHeight;
}

void HeadlessRenderWindow::reposition(int newLeft, int newTop)
{
    left = newLeft;
    top = newTop;
}

void HeadlessRenderWindow::swapBuffers(bool)
{
    ++swapCount;
    HeadlessRenderSystem::Call call{HeadlessRenderSystem::Call::SWAP};
    call.target = this;
    owner->record(call);
}

void HeadlessRenderWindow::writeContentsToFile(const String& fileName)
{
    const size_t bytes = size_t(width) * height * 4;
    auto* pixels = static_cast<unsigned char*>(getMalloc()->malloc(bytes ? bytes : 1));
    std::memset(pixels, 0, bytes);
    Image image;
    image.loadDynamicImage(pixels, width, height, PF_A8R8G8B8, true);
    image.save(fileName);
}

HeadlessRenderSystem::HeadlessRenderSystem()
{
    options["Full Screen"] = option("Full Screen", "No", {"Yes", "No"});
    options["Video Mode"] = option("Video Mode", "1024 x 768", {"800 x 600", "1024 x 768", "1280 x 1024"});
    options["VSync"] = option("VSync", "No", {"Yes", "No"});

    // What a Direct3D 9 class device reports, so that the engine takes its usual paths.
    capabilities->setNumTextureUnits(8);
    capabilities->setStencilBufferBitDepth(8);
    capabilities->setNumMultiRenderTargets(4);
    capabilities->setMaxVertexProgramVersion("vs_3_0");
    capabilities->setMaxFragmentProgramVersion("ps_3_0");
    capabilities->setVertexProgramConstantFloatCount(256);
    capabilities->setFragmentProgramConstantFloatCount(224);
    capabilities->setMaxPointSize(64.0f);
    capabilities->setMaxVertexIndex(0xFFFFFF);
    for (uint32_t c : {RSC_AUTOMIPMAP,
                       RSC_BLENDING,
                       RSC_ANISOTROPY,
                       RSC_DOT3,
                       RSC_CUBEMAPPING,
                       RSC_HWSTENCIL,
                       RSC_VBO,
                       RSC_VERTEX_PROGRAM,
                       RSC_FRAGMENT_PROGRAM,
                       RSC_TEXTURE_COMPRESSION,
                       RSC_TEXTURE_COMPRESSION_DXT,
                       RSC_SCISSOR_TEST,
                       RSC_TWO_SIDED_STENCIL,
                       RSC_STENCIL_WRAP,
                       RSC_HWOCCLUSION,
                       RSC_USER_CLIP_PLANES,
                       RSC_VERTEX_FORMAT_UBYTE4,
                       RSC_INFINITE_FAR_PLANE,
                       RSC_HWRENDER_TO_TEXTURE,
                       RSC_TEXTURE_FLOAT,
                       RSC_NON_POWER_OF_2_TEXTURES,
                       RSC_TEXTURE_3D,
                       RSC_POINT_SPRITES,
                       RSC_POINT_EXTENDED_PARAMETERS,
                       RSC_32BIT_INDEX,
                       RSC_HWTRANSFORM_LIGHT})
        capabilities->setCapability(c);
}

HeadlessRenderSystem::~HeadlessRenderSystem()
{
    HeadlessRenderSystem::shutdown();
}

const String& HeadlessRenderSystem::getName() const
{
    return NAME;
}

void HeadlessRenderSystem::setConfigOption(const String& name, const String& value)
{
    auto it = options.find(name);
    if (it == options.end())
    {
        if (LogManager* log = LogManager::getSingletonPtr())
            log->logMessage(LML_ERROR, "Option named '" + name + "' does not exist.");
        return;
    }
    it->second.currentValue = value;
    if (name == "VSync")
        setWaitForVerticalBlank(value == "Yes");
}

String HeadlessRenderSystem::validateConfigOptions()
{
    uint32_t w, h;
    if (!parseVideoMode(options["Video Mode"].currentValue, w, h))
        return "A video mode must be chosen.";
    return String();
}

RenderWindow* HeadlessRenderSystem::initialise(bool autoCreateWindow, const String& windowTitle)
{
    RenderSystem::initialise(autoCreateWindow, windowTitle);
    if (!bufferManager)
        bufferManager = new DefaultHardwareBufferManager;
    if (!autoCreateWindow)
        return nullptr;
    uint32_t w = 1024, h = 768;
    parseVideoMode(options["Video Mode"].currentValue, w, h);
    return createRenderWindow(windowTitle, w, h, options["Full Screen"].currentValue == "Yes");
}

void HeadlessRenderSystem::reinitialise()
{
    shutdown();
    initialise(true);
}

void HeadlessRenderSystem::shutdown()
{
    RenderSystem::shutdown();
    lastWindow = nullptr;
    delete bufferManager;
    bufferManager = nullptr;
}

RenderWindow* HeadlessRenderSystem::createRenderWindow(const String& name, uint32_t width, uint32_t height,
                                                       bool fullScreen, const NameValuePairList* miscParams)
{
    auto* window = new HeadlessRenderWindow(this);
    window->create(name, width, height, fullScreen, miscParams);
    attachRenderTarget(*window);
    lastWindow = window;
    return window;
}

HardwareOcclusionQuery* HeadlessRenderSystem::createHardwareOcclusionQuery()
{
    auto* query = new HeadlessOcclusionQuery;
    hwOcclusionQueries.push_back(query);
    return query;
}

void HeadlessRenderSystem::_makeProjectionMatrix(Real left, Real right, Real bottom, Real top, Real nearPlane,
                                                 Real farPlane, Matrix4& dest, bool)
{
    dest = Matrix4::ZERO;
    dest[0][0] = 2 * nearPlane / (right - left);
    dest[0][2] = (right + left) / (right - left);
    dest[1][1] = 2 * nearPlane / (top - bottom);
    dest[1][2] = (top + bottom) / (top - bottom);
    if (farPlane == 0)
    {
        dest[2][2] = -1;
        dest[2][3] = -2 * nearPlane;
    }
    else
    {
        dest[2][2] = -(farPlane + nearPlane) / (farPlane - nearPlane);
        dest[2][3] = -2 * farPlane * nearPlane / (farPlane - nearPlane);
    }
    dest[3][2] = -1;
}

void HeadlessRenderSystem::_makeProjectionMatrix(Real fovy, Real aspect, Real nearPlane, Real farPlane, Matrix4& dest,
                                                 bool forGpuProgram)
{
    const Real top = nearPlane * std::tan(fovy / 2);
    const Real right = top * aspect;
    _makeProjectionMatrix(-right, right, -top, top, nearPlane, farPlane, dest, forGpuProgram);
}

void HeadlessRenderSystem::_makeOrthoMatrix(Real fovy, Real aspect, Real nearPlane, Real farPlane, Matrix4& dest, bool)
{
    const Real t = std::tan(fovy / 2);
    dest = Matrix4::ZERO;
    dest[0][0] = 1 / (t * aspect * nearPlane);
    dest[1][1] = 1 / (t * nearPlane);
    dest[2][2] = farPlane == 0 ? 0 : -2 / (farPlane - nearPlane);
    dest[2][3] = farPlane == 0 ? -1 : -(farPlane + nearPlane) / (farPlane - nearPlane);
    dest[3][3] = 1;
}

void HeadlessRenderSystem::_useLights(const LightList& lights, uint16_t limit)
{
    state.lightCount = std::min<size_t>(lights.size(), limit);
}

void HeadlessRenderSystem::_setTextureUnitSettings(size_t unit, TextureUnitState& tl)
{
    if (state.textures.size() <= unit)
        state.textures.resize(unit + 1);
    state.textures[unit] = tl.getTextureName();
    RenderSystem::_setTextureUnitSettings(unit, tl);
}

void HeadlessRenderSystem::_disableTextureUnitsFrom(size_t unit)
{
    if (state.textures.size() > unit)
        state.textures.resize(unit);
    RenderSystem::_disableTextureUnitsFrom(unit);
}

void HeadlessRenderSystem::_setSceneBlending(SceneBlendFactor source, SceneBlendFactor dest)
{
    state.sourceBlend = source;
    state.destBlend = dest;
}

void HeadlessRenderSystem::_setAlphaRejectSettings(CompareFunction func, unsigned char value)
{
    state.alphaRejectFunction = func;
    state.alphaRejectValue = value;
}

void HeadlessRenderSystem::_setDepthBufferParams(bool depthTest, bool depthWrite, CompareFunction depthFunction)
{
    state.depthCheck = depthTest;
    state.depthWrite = depthWrite;
    state.depthFunction = depthFunction;
}

void HeadlessRenderSystem::_setColourBufferWriteEnabled(bool red, bool green, bool blue, bool alpha)
{
    state.colourWrite[0] = red;
    state.colourWrite[1] = green;
    state.colourWrite[2] = blue;
    state.colourWrite[3] = alpha;
}

void HeadlessRenderSystem::bindGpuProgram(GpuProgram* prg)
{
    RenderSystem::bindGpuProgram(prg);
    (prg->getType() == GPT_VERTEX_PROGRAM ? state.vertexProgram : state.fragmentProgram) = prg->getName();
}

void HeadlessRenderSystem::unbindGpuProgram(GpuProgramType gptype)
{
    RenderSystem::unbindGpuProgram(gptype);
    (gptype == GPT_VERTEX_PROGRAM ? state.vertexProgram : state.fragmentProgram) = TVelaName();
}

String HeadlessRenderSystem::getErrorDescription(long errorNumber) const
{
    return "Headless render system error " + std::to_string(errorNumber);
}

void HeadlessRenderSystem::_setWorldMatrix(const Matrix4& m)
{
    Call call{Call::WORLD_MATRIX};
    call.matrix = m;
    record(call);
}

void HeadlessRenderSystem::_setViewMatrix(const Matrix4& m)
{
    Call call{Call::VIEW_MATRIX};
    call.matrix = m;
    record(call);
}

void HeadlessRenderSystem::_setProjectionMatrix(const Matrix4& m)
{
    Call call{Call::PROJECTION_MATRIX};
    call.matrix = m;
    record(call);
}

void HeadlessRenderSystem::_beginFrame()
{
    record(Call{Call::BEGIN_FRAME});
}

void HeadlessRenderSystem::_endFrame()
{
    record(Call{Call::END_FRAME});
}

void HeadlessRenderSystem::_setViewport(Viewport* vp, bool)
{
    activeViewport = vp;
    Call call{Call::SET_VIEWPORT};
    call.viewport = vp;
    record(call);
}

void HeadlessRenderSystem::_setCullingMode(CullingMode mode)
{
    cullingMode = mode;
    Call call{Call::CULLING_MODE};
    call.value = uint32_t(mode);
    record(call);
}

void HeadlessRenderSystem::clearFrameBuffer(uint32_t buffers, const ColourValue&, float, uint16_t)
{
    Call call{Call::CLEAR};
    call.value = buffers;
    record(call);
}

void HeadlessRenderSystem::_render(const RenderOperation& op)
{
    RenderSystem::_render(op);
    Call call{Call::RENDER};
    call.operationType = op.operationType;
    call.useIndexes = op.useIndexes;
    call.vertexCount = op.vertexData ? op.vertexData->vertexCount : 0;
    call.indexCount = op.indexData ? op.indexData->indexCount : 0;
    call.renderable = op.srcRenderable;
    call.state = state;
    record(call);
}

const TVelaName& HeadlessRenderSystemPlugin::getName() const
{
    static const TVelaName name("Headless RenderSystem");
    return name;
}

void HeadlessRenderSystemPlugin::install()
{
    renderSystem = new HeadlessRenderSystem;
    Root::getSingleton().addRenderSystem(renderSystem);
}

void HeadlessRenderSystemPlugin::uninstall()
{
    delete renderSystem;
    renderSystem = nullptr;
}

} // namespace Vela
