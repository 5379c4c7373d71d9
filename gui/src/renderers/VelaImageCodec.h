// The engine's image codec as the GUI names it; textures are loaded by the renderer.
#pragma once

#include "weft/ImageCodec.h"

namespace Weft
{

class VelaImageCodec : public ImageCodec
{
public:
    VelaImageCodec() : ImageCodec("VelaImageCodec - Official Vela based image codec") {}
};

} // namespace Weft
