// Ids by which the layer finds its own objects behind the interfaces it is handed (QueryInterface answers the
// internal object for them); a foreign implementation answers E_NOINTERFACE and is refused.
#pragma once

#include "plat/d3d9.h"

namespace plat::d3d9
{

class Image;
class SurfaceBase;
class VolumeLevel;
class BufferCore;
class VertexDeclaration;
class Shader;
class SwapChain;

inline constexpr IID kIidImage = {0x1a7e0001, 0x0e14, 0x4c14, {0x9d, 0x31, 1, 0, 0, 0, 0, 0x01}};
inline constexpr IID kIidSurface = {0x1a7e0001, 0x0e14, 0x4c14, {0x9d, 0x31, 1, 0, 0, 0, 0, 0x02}};
inline constexpr IID kIidVolume = {0x1a7e0001, 0x0e14, 0x4c14, {0x9d, 0x31, 1, 0, 0, 0, 0, 0x03}};
inline constexpr IID kIidBuffer = {0x1a7e0001, 0x0e14, 0x4c14, {0x9d, 0x31, 1, 0, 0, 0, 0, 0x04}};
inline constexpr IID kIidDeclaration = {0x1a7e0001, 0x0e14, 0x4c14, {0x9d, 0x31, 1, 0, 0, 0, 0, 0x05}};
inline constexpr IID kIidShader = {0x1a7e0001, 0x0e14, 0x4c14, {0x9d, 0x31, 1, 0, 0, 0, 0, 0x06}};
inline constexpr IID kIidSwapChain = {0x1a7e0001, 0x0e14, 0x4c14, {0x9d, 0x31, 1, 0, 0, 0, 0, 0x07}};
inline constexpr IID kIidDevice = {0x1a7e0001, 0x0e14, 0x4c14, {0x9d, 0x31, 1, 0, 0, 0, 0, 0x08}};

// The internal object behind an interface of this layer (no reference added), or null.
template <class T>
T* internal(IUnknown* object, REFIID iid)
{
    if (!object)
        return nullptr;
    void* p = nullptr;
    if (object->QueryInterface(iid, &p) != S_OK)
        return nullptr;
    return static_cast<T*>(p);
}

} // namespace plat::d3d9
