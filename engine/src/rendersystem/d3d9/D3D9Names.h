// The engine names the Direct3D 9 classes exchange pointers and events under, interned once.
#pragma once

#include "vela/VelaName.h"

namespace Vela::d3d9
{

struct Names
{
    TVelaName device{"D3DDEVICE"};
    TVelaName backBuffer{"DDBACKBUFFER"};
    TVelaName frontBuffer{"DDFRONTBUFFER"};
    TVelaName zBuffer{"D3DZBUFFER"};
    TVelaName window{"WINDOW"};
    TVelaName hwnd{"HWND"};
    TVelaName gBuffer{"GBUFFER"};
    TVelaName buffer{"BUFFER"};
    TVelaName isTexture{"isTexture"};
    // Two-digit numbers with a leading zero stay part of the text.
    TVelaName mrt[4]{TVelaName("MRT01"), TVelaName("MRT02"), TVelaName("MRT03"), TVelaName("MRT04")};
    TVelaName hlsl{"hlsl"};
};

inline const Names& names()
{
    static const Names instance;
    return instance;
}

// The index of a multiple-render-target attribute name, or -1.
inline int mrtIndex(const TVelaName& name)
{
    for (int i = 0; i < 4; ++i)
        if (name == names().mrt[i])
            return i;
    return -1;
}

} // namespace Vela::d3d9
