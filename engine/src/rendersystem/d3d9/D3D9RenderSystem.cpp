#include "vela/D3D9RenderSystem.h"

#include "vela/D3D9Driver.h"
#include "vela/D3D9GpuProgramManager.h"
#include "vela/D3D9HardwareBufferManager.h"
#include "vela/D3D9HardwareOcclusionQuery.h"
#include "vela/D3D9HardwarePixelBuffer.h"
#include "vela/D3D9RenderTexture.h"
#include "vela/D3D9RenderWindow.h"
#include "vela/D3D9TextureManager.h"
#include "vela/Exception.h"
#include "vela/Root.h"
#include "vela/StringConverter.h"

#include "base/EngineInternal.h"
#include "rendersystem/d3d9/D3D9Names.h"

#include "plat/dxerr.h"

#include <algorithm>
#include <cstdio>

namespace Vela
{

using detail::logDefault;
using namespace plat;

namespace
{

const char* const kDefaultVideoMode = "800 x 600 @ 32-bit colour";

ConfigOption makeOption(const String& name, const String& value, StringVector values)
{
    ConfigOption option;
    option.name = name;
    option.currentValue = value;
    option.possibleValues = std::move(values);
    option.immutable = false;
    return option;
}

bool listed(const ConfigOption& option, const String& value)
{
    return std::find(option.possibleValues.begin(), option.possibleValues.end(), value) != option.possibleValues.end();
}

} // namespace

void throwD3D9Exception(long hr, const String& text, const char* source, const char* file, int line)
{
    Root* root = Root::getSingletonPtr();
    const String description = text + (root ? root->getErrorDescription(hr) : String());
    const auto code = uint32_t(int32_t(hr));
    if (code == uint32_t(D3DERR_OUTOFVIDEOMEMORY) || code == 0xC0262100u)
        throw ExceptionFactory::create<Exception::ERR_CRASH_RENDER_SYSTEM>(description, source, file, line);
    if (code == uint32_t(E_OUTOFMEMORY) || code == 8 || code == 14)
        throw ExceptionFactory::create<Exception::ERR_CRASH>(description, source, file, line);
    throw ExceptionFactory::create<Exception::ERR_RENDERINGAPI_ERROR>(description, source, file, line);
}

// Construction and configuration.

D3D9RenderSystem::D3D9RenderSystem(HINSTANCE instance) : hInstance(instance)
{
    logDefault("D3D9 : " + getName() + " created.");
    d3d = Direct3DCreate9(D3D_SDK_VERSION);
    if (!d3d)
        VELA_EXCEPT(Exception::ERR_INTERNAL_ERROR, "Failed to create Direct3D9 object",
                    "D3D9RenderSystem::D3D9RenderSystem");
    initConfigOptions();
    fsaaType = D3DMULTISAMPLE_NONE;
    fsaaQuality = 0;
    gBufferEnabled = true;
    eventNames.push_back("DeviceLost");
    eventNames.push_back("DeviceRestored");
}

D3D9RenderSystem::~D3D9RenderSystem()
{
    shutdown();
    if (d3d)
        d3d->Release();
    d3d = nullptr;
    logDefault("D3D9 : " + getName() + " destroyed.");
}

const String& D3D9RenderSystem::getName() const
{
    static const String name = "Direct3D9 Rendering Subsystem";
    return name;
}

D3D9DriverList* D3D9RenderSystem::getDirect3DDrivers()
{
    if (!driverList)
        driverList = new D3D9DriverList(d3d);
    return driverList;
}

void D3D9RenderSystem::initConfigOptions()
{
    D3D9DriverList* drivers = getDirect3DDrivers();
    StringVector devices;
    for (size_t i = 0; i < drivers->count(); ++i)
        devices.push_back(drivers->item(i)->DriverDescription());
    const String firstDevice = devices.empty() ? String() : devices.front();
    options["Rendering Device"] = makeOption("Rendering Device", firstDevice, devices);
    options["Video Mode"] = makeOption("Video Mode", kDefaultVideoMode, {});
    options["Full Screen"] = makeOption("Full Screen", "Yes", {"Yes", "No"});
    options["VSync"] = makeOption("VSync", "No", {"Yes", "No"});
    options["Anti aliasing"] = makeOption("Anti aliasing", "None", {"None"});
    options["Floating-point mode"] = makeOption("Floating-point mode", "Fastest", {"Fastest", "Consistent"});
    options["Allow NVPerfHUD"] = makeOption("Allow NVPerfHUD", "No", {"Yes", "No"});
    options["Border"] = makeOption("Border", "Normal", {"Normal", "Fixed", "None"});
    options["GBuffer"] = makeOption("GBuffer", "On", {"On", "Off"});
    refreshD3DSettings();
}

void D3D9RenderSystem::refreshD3DSettings()
{
    auto device = options.find("Rendering Device");
    if (device == options.end())
        return;
    D3D9Driver* driver = getDirect3DDrivers()->item(device->second.currentValue);
    if (!driver)
        return;
    ConfigOption& videoMode = options["Video Mode"];
    videoMode.possibleValues.clear();
    D3D9VideoModeList* modes = driver->getVideoModeList();
    for (size_t i = 0; i < modes->count(); ++i)
        videoMode.possibleValues.push_back(modes->item(i)->getDescription());
    if (!listed(videoMode, videoMode.currentValue))
        videoMode.currentValue = kDefaultVideoMode;
    refreshFSAAOptions();
}

void D3D9RenderSystem::refreshFSAAOptions()
{
    ConfigOption& fsaa = options["Anti aliasing"];
    fsaa.possibleValues.clear();
    fsaa.possibleValues.push_back("None");

    D3D9Driver* driver = getDirect3DDrivers()->item(options["Rendering Device"].currentValue);
    D3D9VideoMode* mode = driver ? driver->getVideoModeList()->item(options["Video Mode"].currentValue) : nullptr;
    if (driver && mode)
    {
        DWORD levels = 0;
        if (d3d->CheckDeviceMultiSampleType(driver->getAdapterNumber(), D3DDEVTYPE_HAL, mode->getFormat(), TRUE,
                                            D3DMULTISAMPLE_NONMASKABLE, &levels) >= 0 &&
            levels >= 1)
            for (DWORD k = 1; k <= levels; ++k)
                fsaa.possibleValues.push_back("NonMaskable " + std::to_string(k));
        for (int n = 2; n <= 16; ++n)
            if (d3d->CheckDeviceMultiSampleType(driver->getAdapterNumber(), D3DDEVTYPE_HAL, mode->getFormat(), TRUE,
                                                D3DMULTISAMPLE_TYPE(n), nullptr) >= 0)
                fsaa.possibleValues.push_back("Level " + std::to_string(n));
    }
    if (!listed(fsaa, fsaa.currentValue))
    {
        // A level the mode does not offer would fail the device creation: no multisampling instead.
        fsaa.currentValue = "None";
        setFSAA(D3DMULTISAMPLE_NONE, 0);
    }
}

void D3D9RenderSystem::setFSAA(D3DMULTISAMPLE_TYPE type, DWORD quality)
{
    if (device)
        return;
    fsaaType = type;
    fsaaQuality = quality;
}

void D3D9RenderSystem::setConfigOption(const String& name, const String& value)
{
    logDefault("D3D9 : RenderSystem Option: " + name + " = " + value);
    auto it = options.find(name);
    if (it != options.end())
        it->second.currentValue = value;
    else
        logDefault("Option named '" + name + "' does not exist.", LML_ERROR);

    bool videoModeChanged = false;
    if (name == "Rendering Device")
        refreshD3DSettings();
    if (name == "Full Screen")
    {
        ConfigOption& mode = options["Video Mode"];
        if (mode.currentValue.empty())
        {
            mode.currentValue = kDefaultVideoMode;
            videoModeChanged = true;
        }
    }
    if (name == "Anti aliasing")
    {
        if (value == "None")
        {
            setFSAA(D3DMULTISAMPLE_NONE, 0);
        }
        else
        {
            D3DMULTISAMPLE_TYPE type = D3DMULTISAMPLE_NONE;
            DWORD quality = 0;
            const size_t blank = value.find_last_of(' ');
            const String number = blank == String::npos ? String() : value.substr(blank + 1);
            if (value.compare(0, 11, "NonMaskable") == 0)
            {
                type = D3DMULTISAMPLE_NONMASKABLE;
                quality = DWORD(StringConverter::parseInt(number) - 1);
            }
            else if (value.compare(0, 5, "Level") == 0)
            {
                type = D3DMULTISAMPLE_TYPE(StringConverter::parseInt(number));
            }
            setFSAA(type, quality);
        }
    }
    if (name == "VSync")
        vSync = value == "Yes";
    if (name == "Allow NVPerfHUD")
        useNVPerfHUD = value == "Yes";
    if (videoModeChanged || name == "Video Mode")
        refreshFSAAOptions();
    if (name == "GBuffer")
        gBufferEnabled = value == "On";
}

String D3D9RenderSystem::validateConfigOptions()
{
    if (options["Video Mode"].currentValue.empty())
        return "A video mode must be selected.";
    D3D9DriverList* drivers = getDirect3DDrivers();
    const String& wanted = options["Rendering Device"].currentValue;
    for (size_t i = 0; i < drivers->count(); ++i)
    {
        if (drivers->item(i)->DriverDescription() == wanted)
        {
            vSync = options["VSync"].currentValue == "Yes";
            return String();
        }
    }
    setConfigOption("Rendering Device", drivers->item(0)->DriverDescription());
    return "Your DirectX driver name has changed since the last time you ran Vela; the 'Rendering Device' has been "
           "changed.";
}

RenderWindow* D3D9RenderSystem::initialise(bool autoCreateWindow, const String& windowTitle)
{
    logDefault("D3D9 : Subsystem Initialising");
    activeD3DDriver = getDirect3DDrivers()->item(options["Rendering Device"].currentValue);
    if (!activeD3DDriver)
        VELA_EXCEPT(Exception::ERR_INVALIDPARAMS, "Problems finding requested Direct3D driver!",
                    "D3D9RenderSystem::initialise");

    RenderWindow* window = nullptr;
    if (autoCreateWindow)
    {
        auto full = options.find("Full Screen");
        if (full == options.end())
            VELA_EXCEPT(Exception::ERR_INTERNAL_ERROR, "Can't find full screen option!",
                        "D3D9RenderSystem::initialise");
        const bool fullScreen = full->second.currentValue == "Yes";
        auto modeOption = options.find("Video Mode");
        if (modeOption == options.end())
            VELA_EXCEPT(Exception::ERR_INTERNAL_ERROR, "Can't find Video Mode option!", "D3D9RenderSystem::initialise");
        D3D9VideoMode* mode = activeD3DDriver->getVideoModeList()->item(modeOption->second.currentValue);
        if (!mode)
            VELA_EXCEPT(Exception::ERR_INTERNAL_ERROR, "Can't find requested video mode.",
                        "D3D9RenderSystem::initialise");
        NameValuePairList misc;
        const D3DFORMAT format = mode->getFormat();
        misc["colourDepth"] =
            format == D3DFMT_R8G8B8 || format == D3DFMT_A8R8G8B8 || format == D3DFMT_X8R8G8B8 ? "32" : "16";
        misc["FSAA"] = std::to_string(fsaaType);
        misc["FSAAQuality"] = std::to_string(fsaaQuality);
        misc["vsync"] = vSync ? "true" : "false";
        misc["useNVPerfHUD"] = useNVPerfHUD ? "true" : "false";
        window = createRenderWindow(windowTitle, mode->getWidth(), mode->getHeight(), fullScreen, &misc);
        wBuffer = window->getColourDepth() == 16;
    }
    logDefault("***************************************");
    logDefault("*** D3D9 : Subsystem Initialised OK ***");
    logDefault("***************************************");
    RenderSystem::initialise(autoCreateWindow, windowTitle);
    return window;
}

RenderWindow* D3D9RenderSystem::createRenderWindow(const String& name, uint32_t width, uint32_t height, bool fullScreen,
                                                   const NameValuePairList* miscParams)
{
    const char* source = "D3D9RenderSystem::createRenderWindow";
    if (primaryWindow && primaryWindow->isFullScreen())
        VELA_EXCEPT(Exception::ERR_INVALIDPARAMS, "Cannot create secondary windows when the primary is full screen",
                    source);
    if (primaryWindow && fullScreen)
        VELA_EXCEPT(Exception::ERR_INVALIDPARAMS, "Cannot create full screen secondary windows", source);
    if (miscParams)
    {
        String line = "D3D9RenderSystem::createRenderWindow \"" + name + "\", " + std::to_string(width) + "x" +
                      std::to_string(height) + " " + (fullScreen ? "fullscreen " : "windowed ") + " miscParams: ";
        for (const auto& [key, value] : *miscParams)
            line += key + "=" + value + " ";
        logDefault(line);
    }
    if (renderTargets.count(TVelaName(name)))
        VELA_EXCEPT(Exception::ERR_INTERNAL_ERROR,
                    "A render target of the same name '" + name +
                        "' already exists.  You cannot create a new window with this name.",
                    source);

    auto* window = new D3D9RenderWindow(hInstance, activeD3DDriver, primaryWindow ? device : nullptr);
    try
    {
        window->create(name, width, height, fullScreen, miscParams);
    }
    catch (...)
    {
        // A window that could not be made is not kept anywhere.
        delete window;
        throw;
    }
    attachRenderTarget(*window);

    if (primaryWindow)
    {
        secondaryWindows.push_back(window);
        return window;
    }
    primaryWindow = window;
    window->getCustomAttribute(d3d9::names().device, &device);
    textureManager = new D3D9TextureManager(device);
    hardwareBufferManager = new D3D9HardwareBufferManager(device);
    gpuProgramManager = new D3D9GpuProgramManager(device);
    gpuProgramManager->_pushSyntaxCode(d3d9::names().hlsl);
    initCapabilities();
    if (Root* root = Root::getSingletonPtr())
        root->logRenderSystemConfig();
    return window;
}

RenderTexture* D3D9RenderSystem::createRenderTexture(const String& name, uint32_t width, uint32_t height,
                                                     TextureType texType, PixelFormat format,
                                                     const NameValuePairList* miscParams)
{
    if (!miscParams || !miscParams->count("Lockable"))
        return RenderSystem::createRenderTexture(name, width, height, texType, format, miscParams);
    auto* buffer = new D3D9HardwarePixelBuffer(HardwareBuffer::HBU_STATIC);
    IDirect3DSurface9* surface = nullptr;
    device->CreateRenderTarget(width, height, D3D9Mappings::_getPF(D3D9Mappings::_getClosestSupportedPF(format)),
                               D3DMULTISAMPLE_NONE, 0, TRUE, &surface, nullptr);
    if (!surface)
    {
        // Nothing to draw into: refused like a failed creation.
        delete buffer;
        VELA_D3D9_EXCEPT(D3DERR_INVALIDCALL, "Cannot create lockable render target",
                         "D3D9RenderSystem::createRenderTexture");
    }
    buffer->bind(device, surface, nullptr, false, 0);
    auto* target = new D3D9RenderTexture(TVelaName(name), buffer, 0);
    attachRenderTarget(*target);
    return target;
}

HardwareOcclusionQuery* D3D9RenderSystem::createHardwareOcclusionQuery()
{
    auto* query = new D3D9HardwareOcclusionQuery(device);
    hwOcclusionQueries.push_back(query);
    return query;
}

String D3D9RenderSystem::getErrorDescription(long hr) const
{
    char code[16];
    std::snprintf(code, sizeof code, "%08x", unsigned(uint32_t(int32_t(hr))));
    const HRESULT result = HRESULT(int32_t(hr));
    return String("ErrorCode : 0x") + code + " ErrorString : " + DXGetErrorString(result) +
           " ErrorDesc : " + DXGetErrorDescription(result);
}

// Device loss, reset and shutdown.

void D3D9RenderSystem::_notifyDeviceLost()
{
    logDefault("!!! Direct3D Device Lost!");
    deviceLost = true;
    basicStatesInitialised = false;
    fireEvent("DeviceLost");
}

void D3D9RenderSystem::_cleanupDepthStencils()
{
    for (auto& entry : zBufferHash)
        if (entry.second.surface)
            entry.second.surface->Release();
    zBufferHash.clear();
}

void D3D9RenderSystem::_restoreLostDevice()
{
    _cleanupDepthStencils();
    _disableTextureUnitsFrom(0);
    for (uint32_t i = 0; i < lastVertexSourceCount; ++i)
        device->SetStreamSource(i, nullptr, 0, 0);
    lastVertexSourceCount = 0;
    if (HardwareBufferManager* buffers = HardwareBufferManager::getSingletonPtr())
        buffers->_releaseBufferCopies(true);
    if (auto* textures = static_cast<D3D9TextureManager*>(textureManager))
        textures->releaseDefaultPoolResources();
    if (hardwareBufferManager)
        hardwareBufferManager->releaseDefaultPoolResources();
    D3D9RenderTexture::releaseDeviceSurfaces();
    for (HardwareOcclusionQuery* query : hwOcclusionQueries)
        static_cast<D3D9HardwareOcclusionQuery*>(query)->releaseQuery();
    primaryWindow->destroyD3DResources();
    for (D3D9RenderWindow* window : secondaryWindows)
        window->destroyD3DResources();

    D3DPRESENT_PARAMETERS* params = primaryWindow->getPresentationParameters();
    const HRESULT hr = device->Reset(params);
    if (hr == D3DERR_DEVICELOST)
        return;
    if (hr < 0)
        VELA_D3D9_EXCEPT(hr, "Cannot reset device! ", "D3D9RenderWindow::restoreLostDevice");
    logDefault("Reset device ok w:" + std::to_string(params->BackBufferWidth) +
               " h:" + std::to_string(params->BackBufferHeight));
    if (primaryWindow->isSwitchingFullscreen())
        primaryWindow->_finishSwitchingFullscreen();
    basicStatesInitialised = false;
    vertexProgramBound = false;
    fragmentProgramBound = false;
    for (D3D9RenderWindow* window : secondaryWindows)
        window->createD3DResources();
    primaryWindow->createD3DResources();
    if (auto* textures = static_cast<D3D9TextureManager*>(textureManager))
        textures->recreateDefaultPoolResources();
    if (hardwareBufferManager)
        hardwareBufferManager->recreateDefaultPoolResources();
    D3D9RenderTexture::restoreDeviceSurfaces();
    for (HardwareOcclusionQuery* query : hwOcclusionQueries)
        static_cast<D3D9HardwareOcclusionQuery*>(query)->createQuery();
    logDefault("!!! Direct3D Device successfully restored.");
    deviceLost = false;
    fireEvent("DeviceRestored");
}

bool D3D9RenderSystem::_fireFrameRenderingQueued(FrameEvent& evt)
{
    if (deviceLost)
        return true;
    return RenderSystem::_fireFrameRenderingQueued(evt);
}

void D3D9RenderSystem::freeDevice()
{
    if (!device)
        return;
    _disableTextureUnitsFrom(0);
    for (uint32_t i = 0; i < lastVertexSourceCount; ++i)
        device->SetStreamSource(i, nullptr, 0, 0);
    _cleanupDepthStencils();
    device->Release();
    device = nullptr;
    if (activeD3DDriver)
        activeD3DDriver->setD3DDevice(nullptr);
}

void D3D9RenderSystem::destroyRenderTarget(const String& name)
{
    const TVelaName key(name);
    if (primaryWindow && primaryWindow->getName() == key)
    {
        primaryWindow = nullptr;
    }
    else
    {
        auto it = std::find_if(secondaryWindows.begin(), secondaryWindows.end(),
                               [&key](D3D9RenderWindow* w) { return w->getName() == key; });
        if (it != secondaryWindows.end())
            secondaryWindows.erase(it);
    }
    delete detachRenderTarget(name);
    if (!primaryWindow)
        freeDevice();
}

void D3D9RenderSystem::reinitialise()
{
    logDefault("D3D9 : Reinitialising");
    shutdown();
    initialise(true);
}

void D3D9RenderSystem::shutdown()
{
    RenderSystem::shutdown();
    primaryWindow = nullptr;
    secondaryWindows.clear();
    freeDevice();
    delete driverList;
    driverList = nullptr;
    activeD3DDriver = nullptr;
    device = nullptr;
    basicStatesInitialised = false;
    logDefault("D3D9 : Shutting down cleanly.");
    delete textureManager;
    textureManager = nullptr;
    delete hardwareBufferManager;
    hardwareBufferManager = nullptr;
    delete gpuProgramManager;
    gpuProgramManager = nullptr;
}

} // namespace Vela
