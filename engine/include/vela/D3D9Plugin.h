// Installs the Direct3D 9 render system with the root: the system is created by install and deleted by
// uninstall.
#pragma once

#include "vela/Plugin.h"

namespace Vela
{

class D3D9RenderSystem;

class D3D9Plugin : public Plugin
{
public:
    // "D3D9 RenderSystem".
    const TVelaName& getName() const override;
    void install() override;
    void initialise() override {}
    void shutdown() override {}
    void uninstall() override;

    D3D9RenderSystem* getRenderSystem() const { return renderSystem; }

private:
    D3D9RenderSystem* renderSystem = nullptr;
};

} // namespace Vela
