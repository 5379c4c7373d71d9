#include "vela/D3D9Texture.h"

#include "vela/D3D9Mappings.h"
#include "vela/D3D9RenderSystem.h"
#include "vela/D3D9TextureManager.h"
#include "vela/Exception.h"
#include "vela/Image.h"
#include "vela/ResourceGroupManager.h"
#include "vela/StringUtil.h"

#include "base/EngineInternal.h"

#include "plat/d3dx9.h"
#include "plat/dxerr.h"

namespace Vela
{

using detail::logDefault;
using namespace plat;

VELA_IMPLEMENT_CLASS(D3D9Texture, "D3D9Texture", Texture);

namespace
{

bool isPowerOfTwo(uint32_t v)
{
    return v != 0 && (v & (v - 1)) == 0;
}

D3D9TextureManager* textureManager()
{
    return dynamic_cast<D3D9TextureManager*>(TextureManager::getSingletonPtr());
}

} // namespace

D3D9Texture::D3D9Texture(ResourceManager* creator, const TVelaName& name, ResourceHandle handle, bool isManual,
                         ManualResourceLoader* loader, IDirect3DDevice9* dev)
    : Texture(creator, name, handle, isManual, loader)
{
    _setDevice(dev);
}

D3D9Texture::~D3D9Texture()
{
    if (isLoaded())
        unload();
    else if (internalResourcesCreated)
    {
        freeInternalResourcesImpl();
        internalResourcesCreated = false;
    }
    if (usage & (TU_RENDERTARGET | TU_DYNAMIC))
        if (D3D9TextureManager* manager = textureManager())
            manager->_removeDefaultPoolTexture(this);
    surfaceList.clear();
}

void D3D9Texture::_setDevice(IDirect3DDevice9* dev)
{
    device = dev;
    const char* source = "D3D9Texture::_setDevice";
    HRESULT hr = device->GetDeviceCaps(&devCaps);
    if (hr < 0)
        VELA_D3D9_EXCEPT(hr, "Can't get device description . D3D错误信息:", source);
    hr = device->GetDirect3D(&d3d);
    if (hr < 0)
        VELA_D3D9_EXCEPT(hr, "Failed to get D3D9 pointer . D3D错误信息:", source);
    d3d->Release();
    hr = device->GetCreationParameters(&devCreParams);
    if (hr < 0)
        VELA_D3D9_EXCEPT(hr, "Failed to get D3D9 device creation parameters . D3D错误信息:", source);
    IDirect3DSurface9* backBuffer = nullptr;
    hr = device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &backBuffer);
    D3DSURFACE_DESC desc{};
    if (hr >= 0)
    {
        hr = backBuffer->GetDesc(&desc);
        backBuffer->Release();
    }
    if (hr < 0)
        VELA_D3D9_EXCEPT(hr, "Failed to get D3D9 device pixel format . D3D错误信息:", source);
    bbPixelFormat = desc.Format;
}

void D3D9Texture::setUsage(uint32_t u)
{
    if (u & (TU_RENDERTARGET | TU_DYNAMIC))
        if (D3D9TextureManager* manager = textureManager())
            if (!manager->_hasDefaultPoolTexture(this))
                manager->_addDefaultPoolTexture(this);
    usage = u;
}

HardwarePixelBufferSharedPtr D3D9Texture::getBuffer(size_t face, size_t mipmap)
{
    if (face >= getNumFaces())
        VELA_EXCEPT(Exception::ERR_INVALIDPARAMS, "A three dimensional cube has six faces", "D3D9Texture::getBuffer");
    if (mipmap > numMipmaps)
        VELA_EXCEPT(Exception::ERR_INVALIDPARAMS, "Mipmap index out of range", "D3D9Texture::getBuffer");
    const size_t index = face * (numMipmaps + 1) + mipmap;
    if (index >= surfaceList.size())
        VELA_EXCEPT(Exception::ERR_INVALIDPARAMS, "Mipmap index out of range", "D3D9Texture::getBuffer");
    return surfaceList[index];
}

bool D3D9Texture::useDefaultPool()
{
    return (usage & TU_RENDERTARGET) || ((usage & TU_DYNAMIC) && dynamicTextures);
}

void D3D9Texture::determinePool()
{
    d3dPool = useDefaultPool() ? D3DPOOL_DEFAULT : D3DPOOL_MANAGED;
}

D3DFORMAT D3D9Texture::_chooseD3DFormat()
{
    if (format == PF_UNKNOWN)
        return bbPixelFormat;
    return D3D9Mappings::_getPF(D3D9Mappings::_getClosestSupportedPF(format));
}

bool D3D9Texture::_canUseDynamicTextures(DWORD srcUsage, D3DRESOURCETYPE srcType, D3DFORMAT srcFormat)
{
    return d3d->CheckDeviceFormat(devCreParams.AdapterOrdinal, devCreParams.DeviceType, bbPixelFormat,
                                  srcUsage | D3DUSAGE_DYNAMIC, srcType, srcFormat) == D3D_OK;
}

bool D3D9Texture::_canAutoGenMipmaps(DWORD srcUsage, D3DRESOURCETYPE srcType, D3DFORMAT srcFormat)
{
    if (!isPowerOfTwo(width) || !isPowerOfTwo(height) || !isPowerOfTwo(depth))
        return false;
    if (!(devCaps.Caps2 & D3DCAPS2_CANAUTOGENMIPMAP))
        return false;
    return d3d->CheckDeviceFormat(devCreParams.AdapterOrdinal, devCreParams.DeviceType, bbPixelFormat,
                                  srcUsage | D3DUSAGE_AUTOGENMIPMAP, srcType, srcFormat) == D3D_OK;
}

bool D3D9Texture::_canUseFSAA(D3DFORMAT fmt, D3DMULTISAMPLE_TYPE type)
{
    return d3d->CheckDeviceMultiSampleType(devCreParams.AdapterOrdinal, devCreParams.DeviceType, fmt, FALSE, type,
                                           nullptr) == D3D_OK;
}

D3DTEXTUREFILTERTYPE D3D9Texture::_getBestFilterMethod()
{
    DWORD filterCaps;
    switch (textureType)
    {
    case TEX_TYPE_CUBE_MAP:
        filterCaps = devCaps.CubeTextureFilterCaps;
        break;
    case TEX_TYPE_3D:
        filterCaps = devCaps.VolumeTextureFilterCaps;
        break;
    default:
        filterCaps = devCaps.TextureFilterCaps;
        break;
    }
    if (filterCaps & D3DPTFILTERCAPS_MINFGAUSSIANQUAD)
        return D3DTEXF_GAUSSIANQUAD;
    if (filterCaps & D3DPTFILTERCAPS_MINFPYRAMIDALQUAD)
        return D3DTEXF_PYRAMIDALQUAD;
    if (filterCaps & D3DPTFILTERCAPS_MINFANISOTROPIC)
        return D3DTEXF_ANISOTROPIC;
    if (filterCaps & D3DPTFILTERCAPS_MINFLINEAR)
        return D3DTEXF_LINEAR;
    return D3DTEXF_POINT;
}

void D3D9Texture::createInternalResourcesImpl()
{
    if (srcWidth == 0 || srcHeight == 0)
    {
        srcWidth = width;
        srcHeight = height;
    }
    d3dPool = (usage & (TU_RENDERTARGET | TU_DYNAMIC)) ? D3DPOOL_DEFAULT : D3DPOOL_MANAGED;
    switch (textureType)
    {
    case TEX_TYPE_1D:
    case TEX_TYPE_2D:
        _createNormTex();
        break;
    case TEX_TYPE_3D:
        _createVolumeTex();
        break;
    case TEX_TYPE_CUBE_MAP:
        _createCubeTex();
        break;
    default:
        freeInternalResources();
        VELA_EXCEPT(Exception::ERR_INTERNAL_ERROR, "Unknown texture type", "D3D9Texture::createInternalResources");
    }
}

D3D9Texture::Creation D3D9Texture::prepareCreation(D3DRESOURCETYPE type, D3DFORMAT d3dFormat, DWORD mipCapBit)
{
    Creation c;
    c.levels = numRequestedMipmaps + 1;
    c.usage = (usage & TU_RENDERTARGET) ? D3DUSAGE_RENDERTARGET : 0;
    if (usage & TU_DYNAMIC)
    {
        dynamicTextures = _canUseDynamicTextures(c.usage, type, d3dFormat);
        if (dynamicTextures)
            c.usage |= D3DUSAGE_DYNAMIC;
    }
    if (fsaa != 0 && (usage & TU_RENDERTARGET) && type != D3DRTYPE_VOLUMETEXTURE)
        fsaaSupported = _canUseFSAA(d3dFormat, D3DMULTISAMPLE_TYPE(fsaa));
    mipmapsHardwareGenerated = false;
    if (!(devCaps.TextureCaps & mipCapBit))
    {
        numMipmaps = 0;
        c.levels = 1;
    }
    else if ((usage & TU_AUTOMIPMAP) && numRequestedMipmaps != 0)
    {
        mipmapsHardwareGenerated = _canAutoGenMipmaps(c.usage, type, d3dFormat);
        if (mipmapsHardwareGenerated)
        {
            c.usage |= D3DUSAGE_AUTOGENMIPMAP;
            c.levels = 0;
        }
    }
    determinePool();
    return c;
}

void D3D9Texture::takeBaseTexture(HRESULT created, IUnknown* texture, const char* source)
{
    if (created < 0)
    {
        freeInternalResources();
        VELA_D3D9_EXCEPT(created, "Error creating texture . D3D错误信息:", source);
    }
    const HRESULT hr = texture->QueryInterface(IID_IDirect3DBaseTexture9, reinterpret_cast<void**>(&baseTex));
    if (hr < 0)
    {
        freeInternalResources();
        VELA_D3D9_EXCEPT(hr, "Can't get base texture . D3D错误信息:", source);
    }
}

void D3D9Texture::checkLevelDesc(HRESULT hr, const char* source)
{
    if (hr >= 0)
        return;
    freeInternalResources();
    VELA_D3D9_EXCEPT(hr, "Can't get texture description . D3D错误信息:", source);
}

void D3D9Texture::createFSAASurface(const D3DSURFACE_DESC& desc, D3DFORMAT d3dFormat, bool logOutOfMemory,
                                    const char* source)
{
    if (fsaa == 0 || !fsaaSupported)
        return;
    const HRESULT hr = device->CreateRenderTarget(desc.Width, desc.Height, d3dFormat, D3DMULTISAMPLE_TYPE(fsaa), 0,
                                                  FALSE, &fsaaSurface, nullptr);
    if (hr >= 0)
        return;
    if (logOutOfMemory && (hr == E_OUTOFMEMORY || hr == D3DERR_OUTOFVIDEOMEMORY))
        logDefault(String("D3D Error Code: ") + (hr == E_OUTOFMEMORY ? "E_OUTOFMEMORY." : "D3DERR_OUTOFVIDEOMEMORY.") +
                       ", mSizeInBytes: " + name.toString() + ", mSrcWidth: " + std::to_string(srcWidth) +
                       ", mSrcHeight: " + std::to_string(srcHeight) + ", D3DPOOL:" + std::to_string(d3dPool),
                   LML_ERROR);
    VELA_D3D9_EXCEPT(hr, String("Unable to create AA render target: ") + DXGetErrorDescription(hr), source);
}

void D3D9Texture::finishCreation(uint32_t w, uint32_t h, uint32_t d, D3DFORMAT d3dFormat, const char* source)
{
    _setFinalAttributes(w, h, d, D3D9Mappings::_getPF(d3dFormat));
    if (!mipmapsHardwareGenerated)
        return;
    const HRESULT hr = baseTex->SetAutoGenFilterType(_getBestFilterMethod());
    if (hr < 0)
        VELA_D3D9_EXCEPT(hr, "Could not set best autogen filter type . D3D错误信息:", source);
}

void D3D9Texture::_createNormTex()
{
    const char* source = "D3D9Texture::_createNormTex";
    D3DFORMAT d3dFormat = _chooseD3DFormat();
    D3DXCheckTextureRequirements(device, nullptr, nullptr, nullptr, 0, &d3dFormat, d3dPool);
    const Creation c = prepareCreation(D3DRTYPE_TEXTURE, d3dFormat, D3DPTEXTURECAPS_MIPMAP);
    const HRESULT hr = D3DXCreateTexture(device, srcWidth, srcHeight, c.levels, c.usage, d3dFormat, d3dPool, &normTex);
    takeBaseTexture(hr, normTex, source);
    D3DSURFACE_DESC desc{};
    checkLevelDesc(normTex->GetLevelDesc(0, &desc), source);
    createFSAASurface(desc, d3dFormat, true, source);
    finishCreation(desc.Width, desc.Height, 1, desc.Format, source);
}

void D3D9Texture::_createCubeTex()
{
    const char* source = "D3D9Texture::_createCubeTex";
    D3DFORMAT d3dFormat = _chooseD3DFormat();
    D3DXCheckCubeTextureRequirements(device, nullptr, nullptr, 0, &d3dFormat, d3dPool);
    const Creation c = prepareCreation(D3DRTYPE_CUBETEXTURE, d3dFormat, D3DPTEXTURECAPS_MIPCUBEMAP);
    const HRESULT hr = D3DXCreateCubeTexture(device, srcWidth, c.levels, c.usage, d3dFormat, d3dPool, &cubeTex);
    takeBaseTexture(hr, cubeTex, source);
    D3DSURFACE_DESC desc{};
    checkLevelDesc(cubeTex->GetLevelDesc(0, &desc), source);
    createFSAASurface(desc, d3dFormat, false, source);
    finishCreation(desc.Width, desc.Height, 1, desc.Format, source);
}

void D3D9Texture::_createVolumeTex()
{
    const char* source = "D3D9Texture::_createVolumeTex";
    D3DFORMAT d3dFormat = _chooseD3DFormat();
    D3DXCheckVolumeTextureRequirements(device, nullptr, nullptr, nullptr, nullptr, 0, &d3dFormat, d3dPool);
    const Creation c = prepareCreation(D3DRTYPE_VOLUMETEXTURE, d3dFormat, D3DPTEXTURECAPS_MIPVOLUMEMAP);
    const HRESULT hr =
        D3DXCreateVolumeTexture(device, width, height, depth, c.levels, c.usage, d3dFormat, d3dPool, &volumeTex);
    takeBaseTexture(hr, volumeTex, source);
    D3DVOLUME_DESC desc{};
    checkLevelDesc(volumeTex->GetLevelDesc(0, &desc), source);
    finishCreation(desc.Width, desc.Height, desc.Depth, desc.Format, source);
}

void D3D9Texture::_setFinalAttributes(uint32_t w, uint32_t h, uint32_t d, PixelFormat pf)
{
    height = h;
    width = w;
    depth = d;
    format = pf;
    size = calculateSize();
    if (width != srcWidth || height != srcHeight)
    {
        logDefault("D3D9 : ***** Dimensions altered by the render system");
        logDefault("D3D9 : ***** Source image dimensions : " + std::to_string(srcWidth) + "x" +
                   std::to_string(srcHeight));
        logDefault("D3D9 : ***** Texture dimensions : " + std::to_string(width) + "x" + std::to_string(height));
    }
    _createSurfaceList();
}

void D3D9Texture::_setSrcAttributes(uint32_t w, uint32_t h, uint32_t d, PixelFormat pf)
{
    srcWidth = w;
    srcHeight = h;
    srcDepth = d;
    srcFormat = pf;
    const bool target = (usage & TU_RENDERTARGET) != 0;
    const char* text;
    switch (textureType)
    {
    case TEX_TYPE_1D:
        text = target ? "D3D9 : Creating 1D RenderTarget, name : '" : "D3D9 : Loading 1D Texture, image name : '";
        break;
    case TEX_TYPE_2D:
        text = target ? "D3D9 : Creating 2D RenderTarget, name : '" : "D3D9 : Loading 2D Texture, image name : '";
        break;
    case TEX_TYPE_3D:
        text = target ? "D3D9 : Creating 3D RenderTarget, name : '" : "D3D9 : Loading 3D Texture, image name : '";
        break;
    case TEX_TYPE_CUBE_MAP:
        text = target ? "D3D9 : Creating Cube map RenderTarget, name : '"
                      : "D3D9 : Loading Cube Texture, base image name : '";
        break;
    default:
        freeInternalResources();
        VELA_EXCEPT(Exception::ERR_INTERNAL_ERROR, "Unknown texture type", "D3D9Texture::_setSrcAttributes");
    }
    logDefault(text + name.toString() + "' with " + std::to_string(numMipmaps) + " mip map levels");
}

void D3D9Texture::_createSurfaceList()
{
    numMipmaps = baseTex->GetLevelCount() - 1;
    uint32_t bufferUsage =
        (usage & TU_DYNAMIC) && dynamicTextures ? HardwareBuffer::HBU_DYNAMIC : HardwareBuffer::HBU_STATIC;
    bufferUsage |= usage & (TU_RENDERTARGET | TU_GBUFFER);
    const size_t faces = getNumFaces();
    const size_t count = faces * (numMipmaps + 1);
    bool update = true;
    if (surfaceList.size() != count)
    {
        surfaceList.clear();
        for (size_t i = 0; i < count; ++i)
            surfaceList.emplace_back(new D3D9HardwarePixelBuffer(HardwareBuffer::Usage(bufferUsage)));
        update = false;
    }
    const uint32_t boundFsaa = fsaaSupported ? fsaa : 0;
    for (uint32_t level = 0; level <= numMipmaps; ++level)
    {
        HRESULT hr = D3D_OK;
        switch (textureType)
        {
        case TEX_TYPE_1D:
        case TEX_TYPE_2D:
        {
            IDirect3DSurface9* surface = nullptr;
            hr = normTex->GetSurfaceLevel(level, &surface);
            if (hr < 0)
                VELA_D3D9_EXCEPT(hr, "Get surface level failed", "D3D9Texture::_createSurfaceList");
            surface->Release();
            static_cast<D3D9HardwarePixelBuffer*>(surfaceList[level].get())
                ->bind(device, surface, fsaaSurface, update, boundFsaa);
            break;
        }
        case TEX_TYPE_CUBE_MAP:
            for (size_t face = 0; face < 6; ++face)
            {
                IDirect3DSurface9* surface = nullptr;
                hr = cubeTex->GetCubeMapSurface(D3DCUBEMAP_FACES(face), level, &surface);
                if (hr < 0)
                    VELA_D3D9_EXCEPT(hr, "Get cubemap surface failed", "D3D9Texture::_createSurfaceList");
                surface->Release();
                static_cast<D3D9HardwarePixelBuffer*>(surfaceList[face * (numMipmaps + 1) + level].get())
                    ->bind(device, surface, fsaaSurface, update, boundFsaa);
            }
            break;
        case TEX_TYPE_3D:
        {
            IDirect3DVolume9* volume = nullptr;
            hr = volumeTex->GetVolumeLevel(level, &volume);
            if (hr < 0)
                VELA_D3D9_EXCEPT(hr, "Get volume level failed", "D3D9Texture::_createSurfaceList");
            volume->Release();
            static_cast<D3D9HardwarePixelBuffer*>(surfaceList[level].get())->bind(device, volume, update);
            break;
        }
        default:
            break;
        }
    }
    if (numRequestedMipmaps != 0 && (usage & TU_AUTOMIPMAP))
        for (size_t face = 0; face < faces; ++face)
            static_cast<D3D9HardwarePixelBuffer*>(surfaceList[face * (numMipmaps + 1)].get())
                ->_setMipmapping(true, mipmapsHardwareGenerated, baseTex);
}

void D3D9Texture::freeInternalResourcesImpl()
{
    auto release = [](auto*& object)
    {
        if (object)
            object->Release();
        object = nullptr;
    };
    release(baseTex);
    release(normTex);
    release(cubeTex);
    release(volumeTex);
    release(fsaaSurface);
}

// The kind of the file opened: the fall-back file is a DDS file whatever the name asked for.
String D3D9Texture::fileExtension(const DataStreamPtr& stream)
{
    String base, ext;
    StringUtil::splitBaseFilename(stream->getName().toString(), base, ext);
    return ext;
}

DataStreamPtr D3D9Texture::openTextureFile(const TVelaName& fileName)
{
    DataStreamPtr stream;
    try
    {
        stream = ResourceGroupManager::getSingleton().openResource(fileName);
    }
    catch (const Exception&)
    {
        stream = ResourceGroupManager::getSingleton().openResource(TVelaName("tex_not_found.dds"));
    }
    _notifyOrigin(stream->getName());
    return stream;
}

bool D3D9Texture::isDDS() const
{
    return StringUtil::endsWith(name.toString(), ".dds", true);
}

UINT D3D9Texture::fileLevels(DWORD mipCapBit)
{
    if (!(devCaps.TextureCaps & mipCapBit))
    {
        numMipmaps = 0;
        return 1;
    }
    return numRequestedMipmaps == uint32_t(MIP_UNLIMITED) ? D3DX_FROM_FILE : numRequestedMipmaps + 1;
}

void D3D9Texture::loadImpl()
{
    if (usage & TU_RENDERTARGET)
    {
        createInternalResources();
        return;
    }
    if (!internalResourcesCreated)
        d3dPool = D3DPOOL_MANAGED;
    switch (textureType)
    {
    case TEX_TYPE_1D:
    case TEX_TYPE_2D:
        _loadNormTex();
        break;
    case TEX_TYPE_3D:
        _loadVolumeTex();
        break;
    case TEX_TYPE_CUBE_MAP:
        _loadCubeTex();
        break;
    default:
        VELA_EXCEPT(Exception::ERR_INTERNAL_ERROR, "Unknown texture type", "D3D9Texture::loadImpl");
    }
}

void D3D9Texture::_loadDDS(const DataStreamPtr& opened, const char* source)
{
    DataStreamPtr stream = opened;
    if (!stream->isInMemory())
        stream = DataStreamPtr(new MemoryDataStream(stream->getName(), stream));
    const void* data = stream->getPtr();
    const UINT bytes = UINT(stream->size());
    const D3DPOOL pool = useDefaultPool() ? D3DPOOL_DEFAULT : D3DPOOL_MANAGED;
    HRESULT hr;
    uint32_t levelDepth = 1;
    D3DSURFACE_DESC desc{};
    D3DVOLUME_DESC volumeDesc{};
    switch (textureType)
    {
    case TEX_TYPE_CUBE_MAP:
        hr = D3DXCreateCubeTextureFromFileInMemoryEx(device, data, bytes, D3DX_DEFAULT,
                                                     fileLevels(D3DPTEXTURECAPS_MIPCUBEMAP), 0, D3DFMT_UNKNOWN, pool,
                                                     D3DX_DEFAULT, D3DX_DEFAULT, 0, nullptr, nullptr, &cubeTex);
        if (hr < 0)
        {
            freeInternalResources();
            VELA_D3D9_EXCEPT(hr, "Can't create cube texture . D3D错误信息:", source);
        }
        hr = cubeTex->QueryInterface(IID_IDirect3DBaseTexture9, reinterpret_cast<void**>(&baseTex));
        if (hr >= 0)
            hr = cubeTex->GetLevelDesc(0, &desc);
        break;
    case TEX_TYPE_3D:
        hr = D3DXCreateVolumeTextureFromFileInMemoryEx(
            device, data, bytes, D3DX_DEFAULT, D3DX_DEFAULT, D3DX_DEFAULT, fileLevels(D3DPTEXTURECAPS_MIPVOLUMEMAP), 0,
            D3DFMT_UNKNOWN, pool, D3DX_DEFAULT, D3DX_DEFAULT, 0, nullptr, nullptr, &volumeTex);
        if (hr < 0)
            VELA_D3D9_EXCEPT(hr, "Unable to load volume texture from " + name.toString() + " . D3D错误信息:", source);
        hr = volumeTex->QueryInterface(IID_IDirect3DBaseTexture9, reinterpret_cast<void**>(&baseTex));
        if (hr >= 0)
            hr = volumeTex->GetLevelDesc(0, &volumeDesc);
        desc.Width = volumeDesc.Width;
        desc.Height = volumeDesc.Height;
        desc.Format = volumeDesc.Format;
        desc.Pool = volumeDesc.Pool;
        levelDepth = volumeDesc.Depth;
        break;
    default:
        hr = D3DXCreateTextureFromFileInMemoryEx(device, data, bytes, D3DX_DEFAULT, D3DX_DEFAULT,
                                                 fileLevels(D3DPTEXTURECAPS_MIPMAP), 0, D3DFMT_UNKNOWN, pool,
                                                 D3DX_DEFAULT, D3DX_DEFAULT, 0, nullptr, nullptr, &normTex);
        if (hr < 0)
            VELA_D3D9_EXCEPT(hr, "Unable to load texture from " + name.toString() + " . D3D错误信息:", source);
        hr = normTex->QueryInterface(IID_IDirect3DBaseTexture9, reinterpret_cast<void**>(&baseTex));
        if (hr >= 0)
            hr = normTex->GetLevelDesc(0, &desc);
        break;
    }
    if (hr < 0)
    {
        freeInternalResources();
        freeInternalResourcesImpl();
        VELA_D3D9_EXCEPT(hr, "Can't get base texture . D3D错误信息:", source);
    }
    numMipmaps = baseTex->GetLevelCount() - 1;
    d3dPool = desc.Pool;
    _setSrcAttributes(desc.Width, desc.Height, levelDepth, D3D9Mappings::_getPF(desc.Format));
    _setFinalAttributes(desc.Width, desc.Height, levelDepth, D3D9Mappings::_getPF(desc.Format));
    internalResourcesCreated = true;
}

void D3D9Texture::_loadNormTex()
{
    if (isDDS())
    {
        _loadDDS(openTextureFile(name), "D3D9Texture::_loadNormTex");
        return;
    }
    DataStreamPtr stream = openTextureFile(name);
    Image image;
    image.load(stream, TVelaName(fileExtension(stream)));
    loadImages({&image});
}

void D3D9Texture::_loadCubeTex()
{
    if (isDDS())
    {
        _loadDDS(openTextureFile(name), "D3D9Texture::_loadCubeTex");
        return;
    }
    String base, ext;
    StringUtil::splitBaseFilename(name.toString(), base, ext);
    static const char* const suffixes[6] = {"_rt", "_lf", "_up", "_dn", "_fr", "_bk"};
    Image images[6];
    ConstImagePtrList list;
    for (int face = 0; face < 6; ++face)
    {
        DataStreamPtr stream = openTextureFile(TVelaName(base + suffixes[face] + "." + ext));
        images[face].load(stream, TVelaName(fileExtension(stream)));
        list.push_back(&images[face]);
    }
    loadImages(list);
}

void D3D9Texture::_loadVolumeTex()
{
    if (isDDS())
    {
        _loadDDS(openTextureFile(name), "D3D9Texture::_loadVolumeTex");
        return;
    }
    _loadNormTex();
}

void D3D9Texture::copyToTexture(TexturePtr& target)
{
    const char* source = "D3D9Texture::copyToTexture";
    if (target->getUsage() != usage || target->getTextureType() != textureType)
        VELA_EXCEPT(Exception::ERR_INVALIDPARAMS,
                    "Src. and dest. textures must be of same type and must have the same usage !!!", source);
    auto* other = static_cast<D3D9Texture*>(target.get());
    const RECT dstRect{0, 0, LONG(target->getWidth()), LONG(target->getHeight())};
    auto copyLevel = [&](IDirect3DSurface9* src, IDirect3DSurface9* dst)
    {
        const HRESULT hr = device->StretchRect(src, nullptr, dst, &dstRect, D3DTEXF_NONE);
        src->Release();
        dst->Release();
        if (hr < 0)
            VELA_D3D9_EXCEPT(hr, String("Couldn't blit : ") + DXGetErrorDescription(hr), source);
    };
    if (textureType == TEX_TYPE_2D)
    {
        IDirect3DSurface9 *src = nullptr, *dst = nullptr;
        HRESULT hr = normTex->GetSurfaceLevel(0, &src);
        if (hr < 0)
            VELA_D3D9_EXCEPT(hr, String("Couldn't blit : ") + DXGetErrorDescription(hr), source);
        hr = other->normTex->GetSurfaceLevel(0, &dst);
        if (hr < 0)
        {
            src->Release();
            VELA_D3D9_EXCEPT(hr, String("Couldn't blit : ") + DXGetErrorDescription(hr), source);
        }
        copyLevel(src, dst);
    }
    else if (textureType == TEX_TYPE_CUBE_MAP)
    {
        for (int face = 0; face < 6; ++face)
        {
            IDirect3DSurface9 *src = nullptr, *dst = nullptr;
            HRESULT hr = cubeTex->GetCubeMapSurface(D3DCUBEMAP_FACES(face), 0, &src);
            if (hr < 0)
                VELA_D3D9_EXCEPT(hr, String("Couldn't blit : ") + DXGetErrorDescription(hr), source);
            hr = other->cubeTex->GetCubeMapSurface(D3DCUBEMAP_FACES(face), 0, &dst);
            if (hr < 0)
            {
                src->Release();
                VELA_D3D9_EXCEPT(hr, String("Couldn't blit : ") + DXGetErrorDescription(hr), source);
            }
            copyLevel(src, dst);
        }
    }
    else
    {
        VELA_EXCEPT(Exception::ERR_NOT_IMPLEMENTED, "Copy to texture is implemented only for 2D and cube textures !!!",
                    source);
    }
}

bool D3D9Texture::releaseIfDefaultPool()
{
    if (d3dPool != D3DPOOL_DEFAULT)
        return false;
    logDefault("Releasing D3D9 default pool texture: " + name.toString());
    freeInternalResources();
    logDefault("Released D3D9 default pool texture: " + name.toString());
    return true;
}

bool D3D9Texture::recreateIfDefaultPool(IDirect3DDevice9* dev)
{
    logDefault("Recreating D3D9 default pool texture: " + name.toString());
    device = dev;
    if ((isManual && !loader) || (usage & TU_RENDERTARGET) || !isLoaded())
    {
        createInternalResources();
    }
    else
    {
        unload();
        if (isManual)
            createInternalResources();
        load(false);
    }
    logDefault("Recreated D3D9 default pool texture: " + name.toString());
    return true;
}

} // namespace Vela
