// Direct3D 9 vertex and index buffers and vertex declarations on the render layer: pools and usages of every
// creation path, contents through every lock option, ranges, the default-pool registries across a device reset,
// temporary blend copies and declarations.
#include "D3D9World.h"

#include "vela/D3D9HardwareBufferManager.h"
#include "vela/D3D9VertexDeclaration.h"
#include "vela/Exception.h"
#include "vela/VertexIndexData.h"

#include <cstring>
#include <numeric>

using namespace Vela;
using namespace plat;

namespace
{

using HB = HardwareBuffer;

struct NoLicensee : HardwareBufferLicensee
{
    void licenseExpired(HardwareBuffer*) override {}
};

} // namespace

TEST(D3D9Buffers, UsagesPoolsAndLockOptions)
{
    D3D9World world(16, 16);
    HardwareBufferManager& buffers = HardwareBufferManager::getSingleton();
    struct Case
    {
        HB::Usage usage;
        bool shadow;
        D3DPOOL vertexPool;
        DWORD d3dUsage;
        bool keepsShadow;
        HB::Usage finalUsage;
        D3DPOOL indexPool;
    };
    const DWORD writeOnly = D3DUSAGE_WRITEONLY, dynamicWriteOnly = D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY;
    const std::vector<Case> cases = {
        {HB::HBU_STATIC_WRITE_ONLY, false, D3DPOOL_MANAGED, writeOnly, false, HB::HBU_STATIC_WRITE_ONLY,
         D3DPOOL_MANAGED},
        {HB::HBU_STATIC_WRITE_ONLY, true, D3DPOOL_MANAGED, 0, false, HB::HBU_STATIC, D3DPOOL_MANAGED},
        {HB::HBU_DYNAMIC_WRITE_ONLY, false, D3DPOOL_MANAGED, writeOnly, false, HB::HBU_DYNAMIC_WRITE_ONLY,
         D3DPOOL_MANAGED},
        {HB::HBU_DYNAMIC_WRITE_ONLY, true, D3DPOOL_MANAGED, 0, false, HB::HBU_DYNAMIC, D3DPOOL_SYSTEMMEM},
        {HB::HBU_DYNAMIC, false, D3DPOOL_MANAGED, 0, false, HB::HBU_DYNAMIC, D3DPOOL_SYSTEMMEM},
        {HB::HBU_DYNAMIC_WRITE_ONLY_DISCARDABLE, false, D3DPOOL_DEFAULT, dynamicWriteOnly, false,
         HB::HBU_DYNAMIC_WRITE_ONLY_DISCARDABLE, D3DPOOL_DEFAULT},
        {HB::HBU_DYNAMIC_WRITE_ONLY_DISCARDABLE, true, D3DPOOL_DEFAULT, dynamicWriteOnly, true,
         HB::HBU_DYNAMIC_WRITE_ONLY_DISCARDABLE, D3DPOOL_DEFAULT},
    };
    const size_t registeredVertices = D3D9HardwareBufferManager::getUnmanagedVertexBufferCount();
    const size_t registeredIndexes = D3D9HardwareBufferManager::getUnmanagedIndexBufferCount();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "usage " << c.usage << (c.shadow ? " with shadow" : ""));
        HardwareVertexBufferSharedPtr vb = buffers.createVertexBuffer(16, 8, c.usage, c.shadow);
        auto* d3dVb = static_cast<D3D9HardwareVertexBuffer*>(vb.get());
        D3DVERTEXBUFFER_DESC vdesc{};
        ASSERT_GE(d3dVb->getD3D9VertexBuffer()->GetDesc(&vdesc), 0);
        EXPECT_EQ(vdesc.Pool, c.vertexPool);
        EXPECT_EQ(vdesc.Usage, c.d3dUsage);
        EXPECT_EQ(vdesc.Size, 128u);
        EXPECT_EQ(vb->hasShadowBuffer(), c.keepsShadow);
        EXPECT_EQ(vb->getUsage(), c.keepsShadow ? c.usage : c.finalUsage);

        HardwareIndexBufferSharedPtr ib =
            buffers.createIndexBuffer(HardwareIndexBuffer::IT_32BIT, 6, c.usage, c.shadow);
        auto* d3dIb = static_cast<D3D9HardwareIndexBuffer*>(ib.get());
        D3DINDEXBUFFER_DESC idesc{};
        ASSERT_GE(d3dIb->getD3DIndexBuffer()->GetDesc(&idesc), 0);
        EXPECT_EQ(idesc.Pool, c.indexPool);
        EXPECT_EQ(idesc.Format, D3DFMT_INDEX32);
        EXPECT_FALSE(ib->hasShadowBuffer()) << "index buffers keep no shadow";
        EXPECT_EQ(ib->getUsage(), c.finalUsage);

        const bool discardable = c.usage & HB::HBU_DISCARDABLE;
        EXPECT_EQ(D3D9HardwareBufferManager::getUnmanagedVertexBufferCount(),
                  registeredVertices + (discardable ? 1 : 0));
        EXPECT_EQ(D3D9HardwareBufferManager::getUnmanagedIndexBufferCount(), registeredIndexes + (discardable ? 1 : 0));

        // Every lock option gives the buffer's memory: what is written is read back.
        for (HB::LockOptions option : {HB::HBL_NORMAL, HB::HBL_DISCARD, HB::HBL_NO_OVERWRITE})
        {
            std::vector<unsigned char> bytes(128);
            std::iota(bytes.begin(), bytes.end(), static_cast<unsigned char>(option * 40));
            void* p = vb->lock(0, 128, option);
            ASSERT_NE(p, nullptr);
            std::memcpy(p, bytes.data(), 128);
            vb->unlock();
            std::vector<unsigned char> back(128);
            vb->readData(0, 128, back.data());
            EXPECT_EQ(back, bytes) << "lock option " << option;
            const uint32_t indices[2] = {7u + option, 9u};
            ib->writeData(8, 8, indices, option == HB::HBL_DISCARD);
            uint32_t read[2] = {};
            ib->readData(8, 8, read);
            EXPECT_EQ(read[0], indices[0]);
        }
        const void* readOnly = vb->lock(16, 16, HB::HBL_READ_ONLY);
        ASSERT_NE(readOnly, nullptr);
        vb->unlock();

        // Ranges past the end are refused, whatever their size.
        EXPECT_THROW(vb->lock(120, 16, HB::HBL_NORMAL), Exception);
        EXPECT_THROW(vb->lock(size_t(1) << 40, 4, HB::HBL_NORMAL), Exception);
        EXPECT_THROW(ib->lock(0, 25, HB::HBL_NORMAL), RenderingAPIException);
    }
    EXPECT_EQ(D3D9HardwareBufferManager::getUnmanagedVertexBufferCount(), registeredVertices);

    // Direct3D sizes are 32-bit: larger buffers are refused like a failed creation.
    EXPECT_THROW(buffers.createVertexBuffer(size_t(1) << 20, size_t(1) << 13, HB::HBU_STATIC), RenderingAPIException);
    EXPECT_THROW(buffers.createIndexBuffer(HardwareIndexBuffer::IT_32BIT, size_t(1) << 31, HB::HBU_STATIC),
                 RenderingAPIException);
    EXPECT_EQ(D3D9HardwareBufferManager::getUnmanagedVertexBufferCount(), registeredVertices);
}

TEST(D3D9Buffers, DefaultPoolBuffersAreReleasedAndMadeAgain)
{
    D3D9World world(16, 16);
    HardwareBufferManager& buffers = HardwareBufferManager::getSingleton();
    auto& manager = static_cast<D3D9HardwareBufferManager&>(buffers);
    HardwareVertexBufferSharedPtr kept = buffers.createVertexBuffer(12, 4, HB::HBU_STATIC_WRITE_ONLY);
    HardwareVertexBufferSharedPtr lost = buffers.createVertexBuffer(12, 4, HB::HBU_DYNAMIC_WRITE_ONLY_DISCARDABLE);
    HardwareIndexBufferSharedPtr lostIndexes =
        buffers.createIndexBuffer(HardwareIndexBuffer::IT_16BIT, 6, HB::HBU_DYNAMIC_WRITE_ONLY_DISCARDABLE);

    // A temporary blend copy is one of them, with its shadow.
    NoLicensee licensee;
    HardwareVertexBufferSharedPtr copy =
        buffers.allocateVertexBufferCopy(kept, HardwareBufferManager::BLT_MANUAL_RELEASE, &licensee);
    EXPECT_TRUE(copy->hasShadowBuffer());
    EXPECT_EQ(static_cast<D3D9HardwareVertexBuffer*>(copy.get())->getD3DPool(), D3DPOOL_DEFAULT);

    const size_t before = world.messages.messages().size();
    manager.releaseDefaultPoolResources();
    const std::vector<LoggedMessage> lines = world.messages.messages();
    ASSERT_GE(lines.size(), before + 3);
    EXPECT_EQ(lines[lines.size() - 3].text, "D3D9HardwareBufferManager released:");
    EXPECT_EQ(lines[lines.size() - 2].text, "2 unmanaged vertex buffers");
    EXPECT_EQ(lines[lines.size() - 1].text, "1 unmanaged index buffers");
    EXPECT_EQ(static_cast<D3D9HardwareVertexBuffer*>(lost.get())->getD3D9VertexBuffer(), nullptr);
    EXPECT_NE(static_cast<D3D9HardwareVertexBuffer*>(kept.get())->getD3D9VertexBuffer(), nullptr);

    // Released buffers refuse locks and draws; the copy's shadow still answers.
    EXPECT_THROW(lost->lock(HB::HBL_DISCARD), RenderingAPIException);
    EXPECT_THROW(lostIndexes->lock(HB::HBL_DISCARD), RenderingAPIException);
    VertexData data;
    data.vertexDeclaration->addElement(0, 0, VET_FLOAT3, VES_POSITION);
    data.vertexBufferBinding->setBinding(0, lost);
    data.vertexCount = 3;
    RenderOperation op;
    op.vertexData = &data;
    op.useIndexes = false;
    world.rs()->_beginGeometryCount();
    world.rs()->_render(op);
    EXPECT_EQ(world.rs()->_getBatchCount(), 0u);

    manager.recreateDefaultPoolResources();
    EXPECT_EQ(world.logged("D3D9HardwareBufferManager recreated:").size(), 1u);
    EXPECT_NE(lost->lock(HB::HBL_DISCARD), nullptr);
    lost->unlock();
    // Made again without a release between: still one buffer, nothing left over.
    const long objects = d3d9LiveObjectCount();
    manager.recreateDefaultPoolResources();
    EXPECT_EQ(d3d9LiveObjectCount(), objects);
    buffers.releaseVertexBufferCopy(copy);
}

TEST(D3D9Buffers, DeclarationsAreBuiltOnceAfterEachChange)
{
    D3D9World world(16, 16);
    VertexDeclaration* plain = HardwareBufferManager::getSingleton().createVertexDeclaration();
    auto* decl = dynamic_cast<D3D9VertexDeclaration*>(plain);
    ASSERT_NE(decl, nullptr);

    auto elements = [](IDirect3DVertexDeclaration9* d)
    {
        UINT n = 0;
        d->GetDeclaration(nullptr, &n);
        std::vector<D3DVERTEXELEMENT9> out(n);
        d->GetDeclaration(out.data(), &n);
        return out;
    };
    std::vector<D3DVERTEXELEMENT9> empty = elements(decl->getD3DVertexDeclaration());
    ASSERT_EQ(empty.size(), 1u);
    EXPECT_EQ(empty[0].Stream, 0xFF);
    EXPECT_EQ(empty[0].Type, D3DDECLTYPE_UNUSED);

    decl->addElement(0, 0, VET_FLOAT3, VES_POSITION);
    decl->addElement(0, 12, VET_COLOUR, VES_SPECULAR, 3);
    decl->addElement(1, 0, VET_COLOUR, VES_DIFFUSE, 2);
    decl->addElement(1, 4, VET_SHORT1, VES_TEXTURE_COORDINATES, 5);
    IDirect3DVertexDeclaration9* built = decl->getD3DVertexDeclaration();
    EXPECT_EQ(decl->getD3DVertexDeclaration(), built) << "no change, no new declaration";
    const std::vector<D3DVERTEXELEMENT9> e = elements(built);
    ASSERT_EQ(e.size(), 5u);
    EXPECT_EQ(e[1].Usage, D3DDECLUSAGE_COLOR);
    EXPECT_EQ(e[1].UsageIndex, 1) << "specular is colour 1 whatever its index";
    EXPECT_EQ(e[2].UsageIndex, 0) << "diffuse is colour 0";
    EXPECT_EQ(e[2].Stream, 1);
    EXPECT_EQ(e[3].Type, D3DDECLTYPE_FLOAT3);
    EXPECT_EQ(e[3].UsageIndex, 5);

    const long objects = d3d9LiveObjectCount();
    decl->removeElement(3);
    EXPECT_EQ(elements(decl->getD3DVertexDeclaration()).size(), 4u);
    EXPECT_EQ(d3d9LiveObjectCount(), objects) << "the old one was released";

    world.rs()->setVertexDeclaration(decl);
    IDirect3DVertexDeclaration9* bound = nullptr;
    world.device()->GetVertexDeclaration(&bound);
    EXPECT_EQ(bound, decl->getD3DVertexDeclaration());
    if (bound)
        bound->Release();
    HardwareBufferManager::getSingleton().destroyVertexDeclaration(decl);
}

TEST(D3D9Buffers, SoftwareBlendsRefuseTooManyOrUnknownMatrices)
{
    D3D9World world(16, 16);
    VertexData source, target;
    std::vector<Matrix4> matrices(300, Matrix4::IDENTITY);
    const std::vector<uint16_t> tooMany(257, 0);
    EXPECT_THROW(world.rs()->softwareVertexBlend(&source, &target, matrices.data(), matrices.size(), tooMany, true),
                 InvalidParametersException);
    const std::vector<uint16_t> pastTheEnd{0, 1, 5};
    EXPECT_THROW(world.rs()->softwareVertexBlend(&source, &target, matrices.data(), 5, pastTheEnd, true),
                 InvalidParametersException);
}
