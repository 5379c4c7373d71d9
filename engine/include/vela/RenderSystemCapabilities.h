// What the active render system's device can do: a word of capability bits and the device's limits.
#pragma once

#include "vela/AllocatedObject.h"
#include "vela/String.h"

#include <cstdint>

namespace Vela
{

class Log;

enum Capabilities : uint32_t
{
    RSC_AUTOMIPMAP = 0x2,
    RSC_BLENDING = 0x4,
    RSC_ANISOTROPY = 0x8,
    RSC_DOT3 = 0x10,
    RSC_CUBEMAPPING = 0x20,
    RSC_HWSTENCIL = 0x40,
    RSC_VBO = 0x80,
    RSC_VERTEX_PROGRAM = 0x200,
    RSC_FRAGMENT_PROGRAM = 0x400,
    RSC_TEXTURE_COMPRESSION = 0x800,
    RSC_TEXTURE_COMPRESSION_DXT = 0x1000,
    RSC_TEXTURE_COMPRESSION_VTC = 0x2000,
    RSC_SCISSOR_TEST = 0x4000,
    RSC_TWO_SIDED_STENCIL = 0x8000,
    RSC_STENCIL_WRAP = 0x10000,
    RSC_HWOCCLUSION = 0x20000,
    RSC_USER_CLIP_PLANES = 0x40000,
    RSC_VERTEX_FORMAT_UBYTE4 = 0x80000,
    RSC_INFINITE_FAR_PLANE = 0x100000,
    RSC_HWRENDER_TO_TEXTURE = 0x200000,
    RSC_TEXTURE_FLOAT = 0x400000,
    RSC_NON_POWER_OF_2_TEXTURES = 0x800000,
    RSC_TEXTURE_3D = 0x1000000,
    RSC_POINT_SPRITES = 0x2000000,
    RSC_POINT_EXTENDED_PARAMETERS = 0x4000000,
    RSC_VERTEX_TEXTURE_FETCH = 0x8000000,
    RSC_MIPMAP_LOD_BIAS = 0x10000000,
    RSC_32BIT_INDEX = 0x20000000,
    RSC_HWTRANSFORM_LIGHT = 0x40000000,
    RSC_MRT_DIFFERENT_BIT_DEPTHS = 0x80000000
};

class RenderSystemCapabilities : public AllocatedObject<CategorisedAllocPolicy<MEMCATEGORY_GENERAL>>
{
public:
    void setCapability(uint32_t c) { capabilities |= c; }
    void unsetCapability(uint32_t c) { capabilities &= ~c; }
    bool hasCapability(uint32_t c) const { return (capabilities & c) != 0; }
    uint32_t getCapabilities() const { return capabilities; }

    uint16_t getNumTextureUnits() const { return numTextureUnits; }
    void setNumTextureUnits(uint16_t n) { numTextureUnits = n; }
    uint16_t getStencilBufferBitDepth() const { return stencilBufferBitDepth; }
    void setStencilBufferBitDepth(uint16_t n) { stencilBufferBitDepth = n; }
    uint16_t getNumMultiRenderTargets() const { return numMultiRenderTargets; }
    void setNumMultiRenderTargets(uint16_t n) { numMultiRenderTargets = n; }
    const String& getMaxVertexProgramVersion() const { return maxVertexProgramVersion; }
    void setMaxVertexProgramVersion(const String& v) { maxVertexProgramVersion = v; }
    const String& getMaxFragmentProgramVersion() const { return maxFragmentProgramVersion; }
    void setMaxFragmentProgramVersion(const String& v) { maxFragmentProgramVersion = v; }
    uint16_t getVertexProgramConstantFloatCount() const { return vertexProgramConstantFloatCount; }
    void setVertexProgramConstantFloatCount(uint16_t n) { vertexProgramConstantFloatCount = n; }
    uint16_t getFragmentProgramConstantFloatCount() const { return fragmentProgramConstantFloatCount; }
    void setFragmentProgramConstantFloatCount(uint16_t n) { fragmentProgramConstantFloatCount = n; }
    uint16_t getVertexProgramConstantIntCount() const { return vertexProgramConstantIntCount; }
    void setVertexProgramConstantIntCount(uint16_t n) { vertexProgramConstantIntCount = n; }
    uint16_t getVertexProgramConstantBoolCount() const { return vertexProgramConstantBoolCount; }
    void setVertexProgramConstantBoolCount(uint16_t n) { vertexProgramConstantBoolCount = n; }
    uint16_t getFragmentProgramConstantIntCount() const { return fragmentProgramConstantIntCount; }
    void setFragmentProgramConstantIntCount(uint16_t n) { fragmentProgramConstantIntCount = n; }
    uint16_t getFragmentProgramConstantBoolCount() const { return fragmentProgramConstantBoolCount; }
    void setFragmentProgramConstantBoolCount(uint16_t n) { fragmentProgramConstantBoolCount = n; }
    float getMaxPointSize() const { return maxPointSize; }
    void setMaxPointSize(float s) { maxPointSize = s; }
    bool getNonPOW2TexturesLimited() const { return nonPOW2TexturesLimited; }
    void setNonPOW2TexturesLimited(bool l) { nonPOW2TexturesLimited = l; }
    uint16_t getNumVertexTextureUnits() const { return numVertexTextureUnits; }
    void setNumVertexTextureUnits(uint16_t n) { numVertexTextureUnits = n; }
    bool getVertexTextureUnitsShared() const { return vertexTextureUnitsShared; }
    void setVertexTextureUnitsShared(bool s) { vertexTextureUnitsShared = s; }
    uint32_t getMaxVertexIndex() const { return maxVertexIndex; }
    void setMaxVertexIndex(uint32_t n) { maxVertexIndex = n; }

    // "RenderSystem capabilities", a rule, then one line per capability and limit.
    void log(Log* log) const;

private:
    uint16_t numTextureUnits = 0;
    uint16_t stencilBufferBitDepth = 0;
    uint32_t capabilities = 0;
    String maxVertexProgramVersion;
    String maxFragmentProgramVersion;
    uint16_t vertexProgramConstantFloatCount = 0;
    uint16_t fragmentProgramConstantFloatCount = 0;
    uint16_t vertexProgramConstantIntCount = 0;
    uint16_t vertexProgramConstantBoolCount = 0;
    uint16_t fragmentProgramConstantIntCount = 0;
    uint16_t fragmentProgramConstantBoolCount = 0;
    uint16_t numMultiRenderTargets = 0;
    float maxPointSize = 0.0f;
    bool nonPOW2TexturesLimited = false;
    uint16_t numVertexTextureUnits = 0;
    bool vertexTextureUnitsShared = false;
    uint32_t maxVertexIndex = 0;
};

} // namespace Vela
