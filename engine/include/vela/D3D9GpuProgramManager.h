// The GPU program manager of the Direct3D 9 render system: the syntaxes the device accepts, look-up and
// parameter sets. Programs in assembler are made but do not assemble yet, so that techniques using them fall back.
#pragma once

#include "vela/GpuProgramManager.h"

#include "plat/d3d9.h"

namespace Vela
{

class D3D9GpuProgramManager : public GpuProgramManager
{
public:
    explicit D3D9GpuProgramManager(plat::IDirect3DDevice9* device) : device(device) {}

    plat::IDirect3DDevice9* getDevice() const { return device; }

private:
    plat::IDirect3DDevice9* device;
};

} // namespace Vela
