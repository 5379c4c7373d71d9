// The one factory and registry of hardware vertex and index buffers, with the pool of temporary vertex
// buffer copies lent out for software blending.
#pragma once

#include "vela/AllocatedObject.h"
#include "vela/HardwareBuffer.h"

#include "plat/sync.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>

namespace Vela
{

class VertexBufferBinding;
class VertexDeclaration;

// The holder of a lent copy, told when the copy is taken back.
class HardwareBufferLicensee
{
public:
    virtual ~HardwareBufferLicensee() = default;
    virtual void licenseExpired(HardwareBuffer* buffer) = 0;
};

class HardwareBufferManager : public AllocatedObject<CategorisedAllocPolicy<MEMCATEGORY_GEOMETRY>>
{
public:
    enum BufferLicenseType
    {
        BLT_MANUAL_RELEASE = 0,   // kept until released
        BLT_AUTOMATIC_RELEASE = 1 // revoked a few frames after its last touch
    };

    // Frames an automatic licence survives without a touch.
    static constexpr unsigned EXPIRED_DELAY_FRAME_THRESHOLD = 5;
    // Frames of under-use before idle copies are freed.
    static constexpr unsigned UNDER_USED_FRAME_THRESHOLD = 30000;

    HardwareBufferManager();
    virtual ~HardwareBufferManager();
    HardwareBufferManager(const HardwareBufferManager&) = delete;
    HardwareBufferManager& operator=(const HardwareBufferManager&) = delete;

    static HardwareBufferManager* getSingletonPtr() { return singleton; }
    static HardwareBufferManager& getSingleton() { return *singleton; }

    virtual HardwareVertexBufferSharedPtr createVertexBuffer(size_t vertexSize, size_t numVertices,
                                                             HardwareBuffer::Usage usage, bool useShadowBuffer = false);
    virtual HardwareIndexBufferSharedPtr createIndexBuffer(HardwareIndexBuffer::IndexType type, size_t numIndexes,
                                                           HardwareBuffer::Usage usage, bool useShadowBuffer = false);

    // Empty objects for a vertex data record, owned by the manager until destroyed through it; one the manager
    // does not hold is still deleted.
    virtual VertexDeclaration* createVertexDeclaration();
    virtual void destroyVertexDeclaration(VertexDeclaration* declaration);
    virtual VertexBufferBinding* createVertexBufferBinding();
    virtual void destroyVertexBufferBinding(VertexBufferBinding* binding);
    virtual void destroyAllDeclarations();
    virtual void destroyAllBindings();
    // What a dying manager does with the declarations and bindings vertex data still hold (a render system shut
    // down or reinitialised while meshes live): their device objects and buffers are let go, the objects stay
    // for their holders to delete.
    void releaseAllDeclarationsAndBindings();

    virtual void registerVertexBufferSourceAndCopy(const HardwareVertexBufferSharedPtr& source,
                                                   const HardwareVertexBufferSharedPtr& copy);
    // A free copy of the source, or a new one (dynamic, write-only, discardable, with a shadow).
    virtual HardwareVertexBufferSharedPtr allocateVertexBufferCopy(const HardwareVertexBufferSharedPtr& source,
                                                                   BufferLicenseType licenseType,
                                                                   HardwareBufferLicensee* licensee,
                                                                   bool copyData = false);
    virtual void releaseVertexBufferCopy(const HardwareVertexBufferSharedPtr& copy);
    virtual void touchVertexBufferCopy(const HardwareVertexBufferSharedPtr& copy);
    virtual void _freeUnusedBufferCopies();
    // The root calls this at the end of every frame with false.
    virtual void _releaseBufferCopies(bool forceFreeUnused = false);
    virtual void _forceReleaseBufferCopies(HardwareVertexBuffer* source);
    void _forceReleaseBufferCopies(const HardwareVertexBufferSharedPtr& source)
    {
        _forceReleaseBufferCopies(source.get());
    }

    // Called by buffer destructors.
    void _notifyVertexBufferDestroyed(HardwareVertexBuffer* buffer);
    void _notifyIndexBufferDestroyed(HardwareIndexBuffer* buffer);

    size_t getVertexBufferCount();
    size_t getIndexBufferCount();
    size_t getFreeCopyCount();
    size_t getLicensedCopyCount();

protected:
    struct VertexBufferLicense
    {
        HardwareVertexBuffer* sourceBufferPtr;
        BufferLicenseType licenseType;
        unsigned expiredDelay;
        HardwareVertexBufferSharedPtr buffer;
        HardwareBufferLicensee* licensee;
    };

    virtual VertexDeclaration* createVertexDeclarationImpl();
    virtual void destroyVertexDeclarationImpl(VertexDeclaration* declaration);
    // Lets the declaration's device object go; the base has none.
    virtual void releaseVertexDeclarationImpl(VertexDeclaration*) {}
    virtual VertexBufferBinding* createVertexBufferBindingImpl();
    virtual void destroyVertexBufferBindingImpl(VertexBufferBinding* binding);
    // The render system makes the buffers.
    virtual HardwareVertexBufferSharedPtr createVertexBufferImpl(size_t vertexSize, size_t numVertices,
                                                                 HardwareBuffer::Usage usage, bool useShadowBuffer) = 0;
    virtual HardwareIndexBufferSharedPtr createIndexBufferImpl(HardwareIndexBuffer::IndexType type, size_t numIndexes,
                                                               HardwareBuffer::Usage usage, bool useShadowBuffer) = 0;
    virtual void registerVertexBuffer(HardwareVertexBuffer* buffer);
    virtual void registerIndexBuffer(HardwareIndexBuffer* buffer);

    std::set<HardwareVertexBuffer*> vertexBuffers;
    std::set<HardwareIndexBuffer*> indexBuffers;
    std::set<VertexDeclaration*> vertexDeclarations;
    std::set<VertexBufferBinding*> vertexBufferBindings;
    plat::CriticalSection vertexBuffersMutex{4000};
    plat::CriticalSection indexBuffersMutex{4000};
    plat::CriticalSection vertexDeclarationsMutex{4000};
    plat::CriticalSection vertexBufferBindingsMutex{4000};
    std::multimap<HardwareVertexBuffer*, HardwareVertexBufferSharedPtr> freeTempVertexBufferMap;
    std::map<HardwareVertexBuffer*, VertexBufferLicense> tempVertexBufferLicenses;
    unsigned underUsedFrameCount = 0;
    plat::CriticalSection tempBuffersMutex{4000};

private:
    static HardwareBufferManager* singleton;
};

} // namespace Vela
