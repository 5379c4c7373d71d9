#include "vela/HardwareBufferManager.h"

#include "vela/LogManager.h"
#include "vela/VertexIndexData.h"

#include <vector>

namespace Vela
{

HardwareBufferManager* HardwareBufferManager::singleton = nullptr;

HardwareBufferManager::HardwareBufferManager()
{
    singleton = this;
}

HardwareBufferManager::~HardwareBufferManager()
{
    // Emptied first, so that buffers dying below find nothing to take out.
    {
        plat::CriticalSectionGuard guard(vertexBuffersMutex);
        vertexBuffers.clear();
    }
    {
        plat::CriticalSectionGuard guard(indexBuffersMutex);
        indexBuffers.clear();
    }
    releaseAllDeclarationsAndBindings();
    std::map<HardwareVertexBuffer*, VertexBufferLicense> licenses;
    std::multimap<HardwareVertexBuffer*, HardwareVertexBufferSharedPtr> free;
    {
        plat::CriticalSectionGuard guard(tempBuffersMutex);
        licenses.swap(tempVertexBufferLicenses);
        free.swap(freeTempVertexBufferMap);
    }
    licenses.clear();
    free.clear();
    singleton = nullptr;
}

HardwareVertexBufferSharedPtr HardwareBufferManager::createVertexBuffer(size_t vertexSize, size_t numVertices,
                                                                        HardwareBuffer::Usage usage,
                                                                        bool useShadowBuffer)
{
    HardwareVertexBufferSharedPtr buffer = createVertexBufferImpl(vertexSize, numVertices, usage, useShadowBuffer);
    registerVertexBuffer(buffer.get());
    return buffer;
}

HardwareIndexBufferSharedPtr HardwareBufferManager::createIndexBuffer(HardwareIndexBuffer::IndexType type,
                                                                      size_t numIndexes, HardwareBuffer::Usage usage,
                                                                      bool useShadowBuffer)
{
    HardwareIndexBufferSharedPtr buffer = createIndexBufferImpl(type, numIndexes, usage, useShadowBuffer);
    registerIndexBuffer(buffer.get());
    return buffer;
}

VertexDeclaration* HardwareBufferManager::createVertexDeclaration()
{
    VertexDeclaration* declaration = createVertexDeclarationImpl();
    plat::CriticalSectionGuard guard(vertexDeclarationsMutex);
    vertexDeclarations.insert(declaration);
    return declaration;
}

void HardwareBufferManager::destroyVertexDeclaration(VertexDeclaration* declaration)
{
    plat::CriticalSectionGuard guard(vertexDeclarationsMutex);
    vertexDeclarations.erase(declaration);
    destroyVertexDeclarationImpl(declaration);
}

VertexBufferBinding* HardwareBufferManager::createVertexBufferBinding()
{
    VertexBufferBinding* binding = createVertexBufferBindingImpl();
    plat::CriticalSectionGuard guard(vertexBufferBindingsMutex);
    vertexBufferBindings.insert(binding);
    return binding;
}

void HardwareBufferManager::destroyVertexBufferBinding(VertexBufferBinding* binding)
{
    plat::CriticalSectionGuard guard(vertexBufferBindingsMutex);
    vertexBufferBindings.erase(binding);
    destroyVertexBufferBindingImpl(binding);
}

void HardwareBufferManager::destroyAllDeclarations()
{
    plat::CriticalSectionGuard guard(vertexDeclarationsMutex);
    for (VertexDeclaration* declaration : vertexDeclarations)
        destroyVertexDeclarationImpl(declaration);
    vertexDeclarations.clear();
}

void HardwareBufferManager::destroyAllBindings()
{
    plat::CriticalSectionGuard guard(vertexBufferBindingsMutex);
    for (VertexBufferBinding* binding : vertexBufferBindings)
        destroyVertexBufferBindingImpl(binding);
    vertexBufferBindings.clear();
}

void HardwareBufferManager::releaseAllDeclarationsAndBindings()
{
    {
        plat::CriticalSectionGuard guard(vertexDeclarationsMutex);
        for (VertexDeclaration* declaration : vertexDeclarations)
            releaseVertexDeclarationImpl(declaration);
        vertexDeclarations.clear();
    }
    plat::CriticalSectionGuard guard(vertexBufferBindingsMutex);
    for (VertexBufferBinding* binding : vertexBufferBindings)
        binding->unsetAllBindings();
    vertexBufferBindings.clear();
}

VertexDeclaration* HardwareBufferManager::createVertexDeclarationImpl()
{
    return new VertexDeclaration();
}

void HardwareBufferManager::destroyVertexDeclarationImpl(VertexDeclaration* declaration)
{
    delete declaration;
}

VertexBufferBinding* HardwareBufferManager::createVertexBufferBindingImpl()
{
    return new VertexBufferBinding();
}

void HardwareBufferManager::destroyVertexBufferBindingImpl(VertexBufferBinding* binding)
{
    delete binding;
}

void HardwareBufferManager::registerVertexBuffer(HardwareVertexBuffer* buffer)
{
    plat::CriticalSectionGuard guard(vertexBuffersMutex);
    vertexBuffers.insert(buffer);
}

void HardwareBufferManager::registerIndexBuffer(HardwareIndexBuffer* buffer)
{
    plat::CriticalSectionGuard guard(indexBuffersMutex);
    indexBuffers.insert(buffer);
}

void HardwareBufferManager::registerVertexBufferSourceAndCopy(const HardwareVertexBufferSharedPtr& source,
                                                              const HardwareVertexBufferSharedPtr& copy)
{
    plat::CriticalSectionGuard guard(tempBuffersMutex);
    freeTempVertexBufferMap.emplace(source.get(), copy);
}

HardwareVertexBufferSharedPtr
HardwareBufferManager::allocateVertexBufferCopy(const HardwareVertexBufferSharedPtr& source,
                                                BufferLicenseType licenseType, HardwareBufferLicensee* licensee,
                                                bool copyData)
{
    HardwareVertexBufferSharedPtr copy;
    bool created = false;
    {
        plat::CriticalSectionGuard guard(tempBuffersMutex);
        auto it = freeTempVertexBufferMap.find(source.get());
        if (it != freeTempVertexBufferMap.end())
        {
            copy = it->second;
            freeTempVertexBufferMap.erase(it);
        }
        else
        {
            copy = createVertexBufferImpl(source->getVertexSize(), source->getNumVertices(),
                                          HardwareBuffer::HBU_DYNAMIC_WRITE_ONLY_DISCARDABLE, true);
            created = true;
        }
        if (copyData)
            copy->copyData(*source, 0, 0, source->getSizeInBytes(), true);
        tempVertexBufferLicenses[copy.get()] =
            VertexBufferLicense{source.get(), licenseType, EXPIRED_DELAY_FRAME_THRESHOLD, copy, licensee};
    }
    // Registered outside the copy lock: the two locks are never held together.
    if (created)
        registerVertexBuffer(copy.get());
    return copy;
}

void HardwareBufferManager::releaseVertexBufferCopy(const HardwareVertexBufferSharedPtr& copy)
{
    plat::CriticalSectionGuard guard(tempBuffersMutex);
    auto it = tempVertexBufferLicenses.find(copy.get());
    if (it == tempVertexBufferLicenses.end())
        return;
    VertexBufferLicense& license = it->second;
    license.licensee->licenseExpired(license.buffer.get());
    freeTempVertexBufferMap.emplace(license.sourceBufferPtr, license.buffer);
    tempVertexBufferLicenses.erase(it);
}

void HardwareBufferManager::touchVertexBufferCopy(const HardwareVertexBufferSharedPtr& copy)
{
    plat::CriticalSectionGuard guard(tempBuffersMutex);
    auto it = tempVertexBufferLicenses.find(copy.get());
    if (it != tempVertexBufferLicenses.end())
        it->second.expiredDelay = EXPIRED_DELAY_FRAME_THRESHOLD;
}

void HardwareBufferManager::_freeUnusedBufferCopies()
{
    std::vector<HardwareVertexBufferSharedPtr> dying;
    {
        plat::CriticalSectionGuard guard(tempBuffersMutex);
        for (auto it = freeTempVertexBufferMap.begin(); it != freeTempVertexBufferMap.end();)
        {
            if (it->second.getUseCount() <= 1)
            {
                dying.push_back(it->second);
                it = freeTempVertexBufferMap.erase(it);
            }
            else
                ++it;
        }
        if (LogManager* log = LogManager::getSingletonPtr())
        {
            if (!dying.empty())
                log->logMessage(LML_DEBUG, "HardwareBufferManager: Freed " + std::to_string(dying.size()) +
                                               " unused temporary vertex buffers.");
            else
                log->logMessage(LML_DEBUG, "HardwareBufferManager: No unused temporary vertex buffers found.");
        }
    }
    dying.clear(); // the copies die outside the lock
}

void HardwareBufferManager::_releaseBufferCopies(bool forceFreeUnused)
{
    size_t numUnused, numUsed;
    {
        plat::CriticalSectionGuard guard(tempBuffersMutex);
        numUnused = freeTempVertexBufferMap.size();
        numUsed = tempVertexBufferLicenses.size();
        for (auto it = tempVertexBufferLicenses.begin(); it != tempVertexBufferLicenses.end();)
        {
            VertexBufferLicense& license = it->second;
            if (license.licenseType == BLT_AUTOMATIC_RELEASE && (forceFreeUnused || --license.expiredDelay == 0))
            {
                license.licensee->licenseExpired(license.buffer.get());
                freeTempVertexBufferMap.emplace(license.sourceBufferPtr, license.buffer);
                it = tempVertexBufferLicenses.erase(it);
            }
            else
                ++it;
        }
    }
    if (forceFreeUnused)
    {
        _freeUnusedBufferCopies();
        underUsedFrameCount = 0;
    }
    else if (numUsed >= numUnused)
        underUsedFrameCount = 0;
    else if (++underUsedFrameCount >= UNDER_USED_FRAME_THRESHOLD)
    {
        _freeUnusedBufferCopies();
        underUsedFrameCount = 0;
    }
}

void HardwareBufferManager::_forceReleaseBufferCopies(HardwareVertexBuffer* source)
{
    std::vector<HardwareVertexBufferSharedPtr> dying;
    {
        plat::CriticalSectionGuard guard(tempBuffersMutex);
        for (auto it = tempVertexBufferLicenses.begin(); it != tempVertexBufferLicenses.end();)
        {
            if (it->second.sourceBufferPtr == source)
            {
                it->second.licensee->licenseExpired(it->second.buffer.get());
                dying.push_back(it->second.buffer);
                it = tempVertexBufferLicenses.erase(it);
            }
            else
                ++it;
        }
        auto range = freeTempVertexBufferMap.equal_range(source);
        for (auto it = range.first; it != range.second; ++it)
            if (it->second.getUseCount() < 2)
                dying.push_back(it->second);
        freeTempVertexBufferMap.erase(range.first, range.second);
    }
    dying.clear();
}

void HardwareBufferManager::_notifyVertexBufferDestroyed(HardwareVertexBuffer* buffer)
{
    bool present;
    {
        plat::CriticalSectionGuard guard(vertexBuffersMutex);
        present = vertexBuffers.erase(buffer) != 0;
    }
    if (present)
        _forceReleaseBufferCopies(buffer);
}

void HardwareBufferManager::_notifyIndexBufferDestroyed(HardwareIndexBuffer* buffer)
{
    plat::CriticalSectionGuard guard(indexBuffersMutex);
    indexBuffers.erase(buffer);
}

size_t HardwareBufferManager::getVertexBufferCount()
{
    plat::CriticalSectionGuard guard(vertexBuffersMutex);
    return vertexBuffers.size();
}

size_t HardwareBufferManager::getIndexBufferCount()
{
    plat::CriticalSectionGuard guard(indexBuffersMutex);
    return indexBuffers.size();
}

size_t HardwareBufferManager::getFreeCopyCount()
{
    plat::CriticalSectionGuard guard(tempBuffersMutex);
    return freeTempVertexBufferMap.size();
}

size_t HardwareBufferManager::getLicensedCopyCount()
{
    plat::CriticalSectionGuard guard(tempBuffersMutex);
    return tempVertexBufferLicenses.size();
}

} // namespace Vela
