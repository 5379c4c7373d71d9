#include "vela/D3D9Plugin.h"

#include "vela/D3D9RenderSystem.h"
#include "vela/Root.h"

namespace Vela
{

const TVelaName& D3D9Plugin::getName() const
{
    static const TVelaName name("D3D9 RenderSystem");
    return name;
}

void D3D9Plugin::install()
{
    // The program's own module: there are no others to tell apart.
    renderSystem = new D3D9RenderSystem(nullptr);
    Root::getSingleton().addRenderSystem(renderSystem);
}

void D3D9Plugin::uninstall()
{
    delete renderSystem;
    renderSystem = nullptr;
}

} // namespace Vela
