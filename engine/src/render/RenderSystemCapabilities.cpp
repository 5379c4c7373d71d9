#include "vela/RenderSystemCapabilities.h"

#include "vela/LogManager.h"

#include <string>

namespace Vela
{

namespace
{

String yesNo(bool b)
{
    return b ? "yes" : "no";
}

} // namespace

void RenderSystemCapabilities::log(Log* out) const
{
    auto line = [out](const String& text) { out->logMessage(text); };
    auto capability = [&](const char* label, uint32_t bit) { line(label + yesNo(hasCapability(bit))); };

    line("RenderSystem capabilities");
    line("-------------------------");
    capability(" * Hardware generation of mipmaps: ", RSC_AUTOMIPMAP);
    capability(" * Texture blending: ", RSC_BLENDING);
    capability(" * Anisotropic texture filtering: ", RSC_ANISOTROPY);
    capability(" * Dot product texture operation: ", RSC_DOT3);
    capability(" * Cube mapping: ", RSC_CUBEMAPPING);
    capability(" * Hardware stencil buffer: ", RSC_HWSTENCIL);
    if (hasCapability(RSC_HWSTENCIL))
    {
        line("   - Stencil depth: " + std::to_string(stencilBufferBitDepth));
        capability("   - Two sided stencil support: ", RSC_TWO_SIDED_STENCIL);
        capability("   - Wrap stencil values: ", RSC_STENCIL_WRAP);
    }
    capability(" * Hardware vertex / index buffers: ", RSC_VBO);
    capability(" * Vertex programs: ", RSC_VERTEX_PROGRAM);
    if (hasCapability(RSC_VERTEX_PROGRAM))
    {
        line("   - Max vertex program version: " + maxVertexProgramVersion);
        capability("   - Support Hardware Transform and Light: ", RSC_HWTRANSFORM_LIGHT);
    }
    capability(" * Fragment programs: ", RSC_FRAGMENT_PROGRAM);
    if (hasCapability(RSC_FRAGMENT_PROGRAM))
        line("   - Max fragment program version: " + maxFragmentProgramVersion);
    capability(" * Texture Compression: ", RSC_TEXTURE_COMPRESSION);
    if (hasCapability(RSC_TEXTURE_COMPRESSION))
    {
        capability("   - DXT: ", RSC_TEXTURE_COMPRESSION_DXT);
        capability("   - VTC: ", RSC_TEXTURE_COMPRESSION_VTC);
    }
    capability(" * Scissor Rectangle: ", RSC_SCISSOR_TEST);
    capability(" * Hardware Occlusion Query: ", RSC_HWOCCLUSION);
    capability(" * User clip planes: ", RSC_USER_CLIP_PLANES);
    capability(" * VET_UBYTE4 vertex element type: ", RSC_VERTEX_FORMAT_UBYTE4);
    capability(" * Infinite far plane projection: ", RSC_INFINITE_FAR_PLANE);
    capability(" * Hardware render-to-texture: ", RSC_HWRENDER_TO_TEXTURE);
    capability(" * Floating point textures: ", RSC_TEXTURE_FLOAT);
    capability(" * Non-power-of-two textures: ", RSC_NON_POWER_OF_2_TEXTURES);
    capability(" * Volume textures: ", RSC_TEXTURE_3D);
    capability(" * Point Sprites: ", RSC_POINT_SPRITES);
    capability(" * Extended point parameters: ", RSC_POINT_EXTENDED_PARAMETERS);
    capability(" * Vertex texture fetch: ", RSC_VERTEX_TEXTURE_FETCH);
    capability(" * 32bit index: ", RSC_32BIT_INDEX);
    line(" * Texture units: " + std::to_string(numTextureUnits));
    line(" * Multiple Render Targets: " + std::to_string(numMultiRenderTargets));
}

} // namespace Vela
