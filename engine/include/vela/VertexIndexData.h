// The geometry vocabulary: how one vertex is laid out (elements of a declaration), which buffers feed which
// binding index, and the records every piece of geometry carries: vertex data (declaration, binding, range) and
// index data (buffer, range), with the operations that rebuild vertex data.
#pragma once

#include "vela/AllocatedObject.h"
#include "vela/ColourValue.h"
#include "vela/HardwareBuffer.h"

#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <vector>

namespace Vela
{

enum VertexElementSemantic
{
    VES_POSITION = 1,
    VES_BLEND_WEIGHTS = 2,
    VES_BLEND_INDICES = 3,
    VES_NORMAL = 4,
    VES_DIFFUSE = 5,
    VES_SPECULAR = 6,
    VES_TEXTURE_COORDINATES = 7,
    VES_BINORMAL = 8,
    VES_TANGENT = 9
};

enum VertexElementType
{
    VET_FLOAT1 = 0,
    VET_FLOAT2 = 1,
    VET_FLOAT3 = 2,
    VET_FLOAT4 = 3,
    VET_COLOUR = 4,
    VET_SHORT1 = 5,
    VET_SHORT2 = 6,
    VET_SHORT3 = 7,
    VET_SHORT4 = 8,
    VET_UBYTE4 = 9,
    VET_COLOUR_ARGB = 10,
    VET_COLOUR_ABGR = 11
};

class VertexElement : public AllocatedObject<CategorisedAllocPolicy<MEMCATEGORY_GEOMETRY>>
{
public:
    VertexElement() = default;
    VertexElement(uint16_t source, size_t offset, VertexElementType type, VertexElementSemantic semantic,
                  uint16_t index = 0)
        : source(source), offset(offset), type(type), semantic(semantic), index(index)
    {
    }

    uint16_t getSource() const { return source; }
    size_t getOffset() const { return offset; }
    VertexElementType getType() const { return type; }
    VertexElementSemantic getSemantic() const { return semantic; }
    uint16_t getIndex() const { return index; }
    size_t getSize() const { return getTypeSize(type); }

    // The element's address in a vertex at base.
    void* baseVertexPointerToElement(void* base) const { return static_cast<unsigned char*>(base) + offset; }
    const void* baseVertexPointerToElement(const void* base) const
    {
        return static_cast<const unsigned char*>(base) + offset;
    }

    // 0 for a type above 11.
    static size_t getTypeSize(VertexElementType type);
    // InvalidParametersException "Invalid type" for a type above 11.
    static unsigned short getTypeCount(VertexElementType type);
    // The float type of a component count; InvalidParametersException "Invalid base type" otherwise.
    static VertexElementType multiplyTypeCount(VertexElementType baseType, unsigned short count);
    static VertexElementType getBaseType(VertexElementType type);
    // Swaps the first and third byte of the value when the two packed colour types differ.
    static void convertColourValue(VertexElementType srcType, VertexElementType dstType, uint32_t* value);
    static uint32_t convertColourValue(const ColourValue& colour, VertexElementType dstType);
    // The render system's packed colour type, or ARGB without one.
    static VertexElementType getBestColourVertexElementType();

    // By source, then semantic, then index.
    bool operator<(const VertexElement& o) const;
    bool operator==(const VertexElement& o) const
    {
        return source == o.source && offset == o.offset && type == o.type && semantic == o.semantic && index == o.index;
    }

private:
    uint16_t source = 0;
    size_t offset = 0;
    VertexElementType type = VET_FLOAT1;
    VertexElementSemantic semantic = VES_POSITION;
    uint16_t index = 0;
};

class VertexDeclaration : public AllocatedObject<CategorisedAllocPolicy<MEMCATEGORY_GEOMETRY>>
{
public:
    // A list: references to elements stay valid while others come and go.
    using VertexElementList = std::list<VertexElement>;

    VertexDeclaration() = default;
    virtual ~VertexDeclaration() = default;
    VertexDeclaration(const VertexDeclaration&) = delete;
    VertexDeclaration& operator=(const VertexDeclaration&) = delete;

    size_t getElementCount() const { return elements.size(); }
    const VertexElementList& getElements() const { return elements; }
    // The position must be below the count.
    const VertexElement* getElement(unsigned short index) const;
    void sort();
    void closeGapsInSource();
    VertexDeclaration* getAutoOrganisedDeclaration(bool skeletalAnimation = false, bool vertexAnimation = false) const;
    unsigned short getMaxSource() const;

    // A packed colour of type 4 becomes the render system's colour type.
    virtual const VertexElement& addElement(uint16_t source, size_t offset, VertexElementType type,
                                            VertexElementSemantic semantic, uint16_t index = 0);
    // At or beyond the count: as addElement; else before that position, the type as given.
    virtual const VertexElement& insertElement(unsigned short atPosition, uint16_t source, size_t offset,
                                               VertexElementType type, VertexElementSemantic semantic,
                                               uint16_t index = 0);
    virtual void removeElement(unsigned short elemIndex);
    virtual void removeElement(VertexElementSemantic semantic, uint16_t index = 0);
    virtual void removeAllElements();
    virtual void modifyElement(unsigned short elemIndex, uint16_t source, size_t offset, VertexElementType type,
                               VertexElementSemantic semantic, uint16_t index = 0);
    virtual const VertexElement* findElementBySemantic(VertexElementSemantic sem, uint16_t index = 0) const;
    virtual VertexElementList findElementsBySource(uint16_t source) const;
    virtual size_t getVertexSize(uint16_t source) const;
    virtual VertexDeclaration* clone() const;

protected:
    VertexElementList elements;
};

class VertexBufferBinding : public AllocatedObject<CategorisedAllocPolicy<MEMCATEGORY_GEOMETRY>>
{
public:
    using VertexBufferBindingMap = std::map<uint16_t, HardwareVertexBufferSharedPtr>;
    using BindingIndexMap = std::map<uint16_t, uint16_t>;

    VertexBufferBinding() = default;
    virtual ~VertexBufferBinding() { unsetAllBindings(); }
    VertexBufferBinding(const VertexBufferBinding&) = delete;
    VertexBufferBinding& operator=(const VertexBufferBinding&) = delete;

    virtual void setBinding(uint16_t index, const HardwareVertexBufferSharedPtr& buffer);
    // ItemIdentityException when nothing is bound there.
    virtual void unsetBinding(uint16_t index);
    virtual void unsetAllBindings();
    virtual const VertexBufferBindingMap& getBindings() const { return bindings; }
    // ItemIdentityException when nothing is bound there.
    virtual const HardwareVertexBufferSharedPtr& getBuffer(uint16_t index) const;
    virtual bool isBufferBound(uint16_t index) const { return bindings.count(index) != 0; }
    virtual size_t getBufferCount() const { return bindings.size(); }
    virtual uint16_t getNextIndex() { return highIndex++; }
    virtual uint16_t getLastBoundIndex() const;
    virtual bool hasGaps() const;
    virtual void closeGaps(BindingIndexMap& bindingIndexMap);

private:
    VertexBufferBindingMap bindings;
    uint16_t highIndex = 0;
};

class VertexData : public AllocatedObject<CategorisedAllocPolicy<MEMCATEGORY_GEOMETRY>>
{
public:
    struct HardwareAnimationData
    {
        const VertexElement* targetVertexElement;
        Real parametric;
    };
    using HardwareAnimationDataList = std::vector<HardwareAnimationData>;

    // A new declaration and binding from the hardware buffer manager.
    VertexData();
    ~VertexData();
    VertexData(const VertexData&) = delete;
    VertexData& operator=(const VertexData&) = delete;

    VertexDeclaration* vertexDeclaration;
    VertexBufferBinding* vertexBufferBinding;
    size_t vertexStart = 0;
    size_t vertexCount = 0;
    HardwareAnimationDataList hwAnimationDataList;
    size_t hwAnimDataItemsUsed = 0;
    HardwareVertexBufferSharedPtr hardwareShadowVolWBuffer;

    // With copyData every buffer is duplicated; otherwise the buffers are shared.
    VertexData* clone(bool copyData = true) const;
    void prepareForShadowVolume();
    void reorganiseBuffers(VertexDeclaration* newDeclaration, const std::vector<HardwareBuffer::Usage>& bufferUsage);
    void reorganiseBuffers(VertexDeclaration* newDeclaration);
    void closeGapsInBindings();
    void removeUnusedBuffers();
    void convertPackedColour(VertexElementType srcType, VertexElementType destType);
    void allocateHardwareAnimationElements(uint16_t count);
};

class IndexData : public AllocatedObject<CategorisedAllocPolicy<MEMCATEGORY_GEOMETRY>>
{
public:
    IndexData() = default;
    ~IndexData() = default;
    IndexData(const IndexData&) = delete;
    IndexData& operator=(const IndexData&) = delete;

    HardwareIndexBufferSharedPtr indexBuffer;
    size_t indexStart = 0;
    size_t indexCount = 0;

    IndexData* clone(bool copyData = true, bool overrideUsage = false,
                     HardwareBuffer::Usage usage = HardwareBuffer::HBU_STATIC) const;
    void optimiseVertexCacheTriList();
};

// How well an index buffer uses a post-transform cache.
class VertexCacheProfiler
{
public:
    explicit VertexCacheProfiler(unsigned int cacheSize = 16) : size(cacheSize), cache(cacheSize, 0) {}
    void profile(const HardwareIndexBufferSharedPtr& indexBuffer);
    void reset()
    {
        hit = miss = 0;
        tail = buffersize = 0;
    }
    unsigned int getHits() const { return hit; }
    unsigned int getMisses() const { return miss; }
    unsigned int getSize() const { return size; }

private:
    bool inCache(unsigned int index);

    unsigned int size;
    std::vector<uint32_t> cache;
    unsigned int tail = 0, buffersize = 0;
    unsigned int hit = 0, miss = 0;
};

} // namespace Vela
