// Viewports, vertex streams, draws and projectors: what needs the scene and geometry classes.
#include "vela/D3D9RenderSystem.h"

#include "vela/D3D9HardwareBufferManager.h"
#include "vela/D3D9VertexDeclaration.h"
#include "vela/Exception.h"
#include "vela/Frustum.h"
#include "vela/RenderOperation.h"
#include "vela/Viewport.h"

#include "rendersystem/d3d9/D3D9Names.h"

#include "plat/dxerr.h"

namespace Vela
{

using namespace plat;

namespace
{

IDirect3DVertexBuffer9* d3dBufferOf(const HardwareVertexBufferSharedPtr& buffer)
{
    return static_cast<D3D9HardwareVertexBuffer*>(buffer.get())->getD3D9VertexBuffer();
}

IDirect3DIndexBuffer9* d3dBufferOf(const HardwareIndexBufferSharedPtr& buffer)
{
    return static_cast<D3D9HardwareIndexBuffer*>(buffer.get())->getD3DIndexBuffer();
}

// Released default-pool buffers have nothing to draw from until they are made again.
bool buffersPresent(const RenderOperation& op)
{
    for (const auto& [index, buffer] : op.vertexData->vertexBufferBinding->getBindings())
        if (buffer && !d3dBufferOf(buffer))
            return false;
    if (op.useIndexes && op.indexData && op.indexData->indexBuffer && !d3dBufferOf(op.indexData->indexBuffer))
        return false;
    return true;
}

} // namespace

void D3D9RenderSystem::_setViewport(Viewport* vp, bool useGBuffer)
{
    const char* source = "D3D9RenderSystem::_setViewport";
    if (vp == activeViewport && !vp->_isUpdated() && useGBuffer == lastUseGBuffer)
        return;
    lastUseGBuffer = useGBuffer;
    activeViewport = vp;
    activeRenderTarget = vp->getTarget();
    RenderTarget* target = activeRenderTarget;

    IDirect3DSurface9* surfaces[8] = {};
    const d3d9::Names& names = d3d9::names();
    target->getCustomAttribute(useGBuffer ? names.gBuffer : names.backBuffer, surfaces);
    if (!surfaces[0])
        return;
    HRESULT hr;
    for (uint16_t i = 0; i < capabilities->getNumMultiRenderTargets(); ++i)
    {
        hr = device->SetRenderTarget(i, surfaces[i]);
        if (hr < 0)
            VELA_D3D9_EXCEPT(hr, String("Failed to setRenderTarget : ") + DXGetErrorString(hr), source);
    }
    if (bindDepthStencilWithViewport)
    {
        IDirect3DSurface9* depth = nullptr;
        target->getCustomAttribute(names.zBuffer, &depth);
        if (!depth)
        {
            D3DSURFACE_DESC desc{};
            if (surfaces[0]->GetDesc(&desc) < 0)
                return;
            depth = _getDepthStencilFor(desc.Format, desc.MultiSampleType, desc.Width, desc.Height);
        }
        hr = device->SetDepthStencilSurface(depth);
        if (hr < 0)
            VELA_D3D9_EXCEPT(hr, String("Failed to setDepthStencil : ") + DXGetErrorString(hr), source);
    }
    _setCullingMode(cullingMode);

    D3DVIEWPORT9 d3dvp;
    d3dvp.X = DWORD(vp->getActualLeft());
    d3dvp.Y = DWORD(vp->getActualTop());
    d3dvp.Width = DWORD(vp->getActualWidth());
    d3dvp.Height = DWORD(vp->getActualHeight());
    if (target->requiresTextureFlipping())
        d3dvp.Y = DWORD(target->getHeight()) - d3dvp.Height - d3dvp.Y;
    d3dvp.MinZ = 0.0f;
    d3dvp.MaxZ = 1.0f;
    hr = device->SetViewport(&d3dvp);
    if (hr < 0)
        VELA_D3D9_EXCEPT(hr, "Failed to set viewport.", source);
    vp->_clearUpdatedFlag();
}

void D3D9RenderSystem::setVertexDeclaration(VertexDeclaration* decl)
{
    auto* d3dDecl = static_cast<D3D9VertexDeclaration*>(decl);
    const HRESULT hr = device->SetVertexDeclaration(d3dDecl->getD3DVertexDeclaration());
    if (hr < 0)
        VELA_D3D9_EXCEPT(hr, "Unable to set D3D9 vertex declaration", "D3D9RenderSystem::setVertexDeclaration");
}

void D3D9RenderSystem::setVertexBufferBinding(VertexBufferBinding* binding)
{
    const char* source = "D3D9RenderSystem::setVertexBufferBinding";
    uint32_t stream = 0;
    HRESULT hr;
    for (const auto& [index, buffer] : binding->getBindings())
    {
        for (; stream < index; ++stream)
        {
            hr = device->SetStreamSource(stream, nullptr, 0, 0);
            if (hr < 0)
                VELA_D3D9_EXCEPT(hr, "Unable to reset unused D3D9 stream source", source);
        }
        hr = device->SetStreamSource(index, d3dBufferOf(buffer), 0, UINT(buffer->getVertexSize()));
        if (hr < 0)
            VELA_D3D9_EXCEPT(hr, "Unable to set D3D9 stream source for buffer binding", source);
        stream = uint32_t(index) + 1;
    }
    for (uint32_t i = stream; i < lastVertexSourceCount; ++i)
    {
        hr = device->SetStreamSource(i, nullptr, 0, 0);
        if (hr < 0)
            VELA_D3D9_EXCEPT(hr, "Unable to reset unused D3D9 stream source", source);
    }
    lastVertexSourceCount = stream;
}

void D3D9RenderSystem::_render(const RenderOperation& op)
{
    if (!op.vertexData || op.vertexData->vertexCount == 0)
        return;
    if (skipNextRender)
    {
        skipNextRender = false;
        return;
    }
    if (!buffersPresent(op))
        return;
    RenderSystem::_render(op);
    setVertexDeclaration(op.vertexData->vertexDeclaration);

    const bool indexed = op.useIndexes && op.indexData;
    const size_t count = indexed ? op.indexData->indexCount : op.vertexData->vertexCount;
    size_t primitives = 0;
    switch (op.operationType)
    {
    case RenderOperation::OT_POINT_LIST:
        primitives = count;
        break;
    case RenderOperation::OT_LINE_LIST:
        primitives = count / 2;
        break;
    case RenderOperation::OT_LINE_STRIP:
        primitives = count > 0 ? count - 1 : 0;
        break;
    case RenderOperation::OT_TRIANGLE_LIST:
        primitives = count / 3;
        break;
    case RenderOperation::OT_TRIANGLE_STRIP:
    case RenderOperation::OT_TRIANGLE_FAN:
        primitives = count > 1 ? count - 2 : 0;
        break;
    }
    if (primitives == 0)
        return;
    const auto type = D3DPRIMITIVETYPE(op.operationType);
    const VertexData& vd = *op.vertexData;

    if (op.drawFromBufferMemory)
    {
        const HardwareVertexBufferSharedPtr& vb = vd.vertexBufferBinding->getBuffer(0);
        const size_t vertexSize = vb->getVertexSize();
        const auto* vertices =
            static_cast<const unsigned char*>(vb->lock(0, vb->getSizeInBytes(), HardwareBuffer::HBL_READ_ONLY));
        if (indexed)
        {
            const HardwareIndexBufferSharedPtr& ib = op.indexData->indexBuffer;
            const auto* indices =
                static_cast<const unsigned char*>(ib->lock(0, ib->getSizeInBytes(), HardwareBuffer::HBL_READ_ONLY));
            const D3DFORMAT format = ib->getType() == HardwareIndexBuffer::IT_32BIT ? D3DFMT_INDEX32 : D3DFMT_INDEX16;
            do
            {
                device->DrawIndexedPrimitiveUP(type, UINT(vd.vertexStart), UINT(vd.vertexCount), UINT(primitives),
                                               indices + op.indexData->indexStart * ib->getIndexSize(), format,
                                               vertices, UINT(vertexSize));
            } while (updatePassIterationRenderState());
            ib->unlock();
        }
        else
        {
            do
            {
                device->DrawPrimitiveUP(type, UINT(primitives), vertices + vd.vertexStart * vertexSize,
                                        UINT(vertexSize));
            } while (updatePassIterationRenderState());
        }
        vb->unlock();
        return;
    }

    setVertexBufferBinding(vd.vertexBufferBinding);
    if (indexed)
    {
        const HRESULT hr = device->SetIndices(d3dBufferOf(op.indexData->indexBuffer));
        if (hr < 0)
            VELA_D3D9_EXCEPT(hr, "Failed to set index buffer", "D3D9RenderSystem::_render");
        do
        {
            device->DrawIndexedPrimitive(type, INT(vd.vertexStart), 0, UINT(vd.vertexCount),
                                         UINT(op.indexData->indexStart), UINT(primitives));
        } while (updatePassIterationRenderState());
    }
    else
    {
        do
        {
            device->DrawPrimitive(type, UINT(vd.vertexStart), UINT(primitives));
        } while (updatePassIterationRenderState());
    }
}

Matrix4 D3D9RenderSystem::projectiveTextureMatrix(const Matrix4& xform, const Matrix4& clipToImage,
                                                  const Frustum* frustum) const
{
    return xform * clipToImage * frustum->getProjectionMatrix() * frustum->getViewMatrix() * viewMatrix.inverse();
}

} // namespace Vela
