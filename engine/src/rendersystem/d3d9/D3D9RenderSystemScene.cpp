// What needs the scene classes: viewports, lights, vertex declarations and bindings, draws and projectors.
#include "vela/D3D9RenderSystem.h"

namespace Vela
{

void D3D9RenderSystem::_setViewport(Viewport* vp, bool)
{
    activeViewport = vp;
}

void D3D9RenderSystem::_useLights(const LightList&, uint16_t) {}

void D3D9RenderSystem::setD3D9Light(size_t, Light*) {}

void D3D9RenderSystem::setVertexDeclaration(VertexDeclaration*) {}

void D3D9RenderSystem::setVertexBufferBinding(VertexBufferBinding*) {}

void D3D9RenderSystem::_render(const RenderOperation& op)
{
    RenderSystem::_render(op);
}

Matrix4 D3D9RenderSystem::projectiveTextureMatrix(const Matrix4& xform, const Matrix4&, const Frustum*) const
{
    return xform;
}

} // namespace Vela
