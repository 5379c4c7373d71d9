#include "vela/MeshSerializer.h"

#include "vela/Animation.h"
#include "vela/Exception.h"
#include "vela/HardwareBufferManager.h"
#include "vela/LogManager.h"
#include "vela/Mesh.h"
#include "vela/RenderSystem.h"
#include "vela/Root.h"
#include "vela/SubMesh.h"
#include "vela/VertexAnimationTrack.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace Vela
{

namespace
{
constexpr const char* kFile = "VelaMeshSerializerImpl";

void logNormal(const String& text)
{
    if (LogManager* logs = LogManager::getSingletonPtr())
        logs->logMessage(text, LML_NORMAL);
}

// Unlocks a buffer on every exit.
struct ScopedUnlock
{
    HardwareBuffer* buffer = nullptr;
    ~ScopedUnlock()
    {
        if (buffer && buffer->isLocked())
            buffer->unlock();
    }
};

uint32_t maxIndex(const void* data, size_t count, bool is32)
{
    uint32_t max = 0;
    for (size_t i = 0; i < count; ++i)
        max = std::max<uint32_t>(max,
                                 is32 ? static_cast<const uint32_t*>(data)[i] : static_cast<const uint16_t*>(data)[i]);
    return max;
}
} // namespace

MeshSerializerImpl::MeshSerializerImpl()
{
    version = "[MeshSerializer_v1.40]";
}

MeshSerializerImpl::~MeshSerializerImpl()
{
    clearLockedBuffers();
}

void MeshSerializerImpl::corrupt(const String& what, const char* source)
{
    throw ExceptionFactory::create<Exception::ERR_INTERNAL_ERROR>(
        "Invalid mesh file " + (currentMesh ? currentMesh->getName().toString() : String()) + ": " + what, source,
        kFile, __LINE__);
}

void MeshSerializerImpl::needBytes(DataStreamPtr& stream, uint64_t count, uint64_t size, const char* what)
{
    if (size && count > bytesLeft(stream) / size)
        corrupt(String(what) + " longer than the file", "MeshSerializerImpl::needBytes");
}

void MeshSerializerImpl::backpedal(DataStreamPtr& stream)
{
    stream->skip(-int32_t(STREAM_OVERHEAD_SIZE));
}

void MeshSerializerImpl::importMesh(DataStreamPtr& stream, Mesh* mesh)
{
    currentMesh = mesh;
    try
    {
        determineEndianness(stream);
        readFileHeader(stream);
        while (!atEnd(stream))
        {
            const uint16_t id = readChunkHeader(stream);
            if (id == M_MESH)
                readMesh(stream, mesh);
        }
        validateMesh(mesh);
    }
    catch (...)
    {
        clearLockedBuffers();
        currentMesh = nullptr;
        throw;
    }
    currentMesh = nullptr;
}

void MeshSerializerImpl::addLockedBuffer(uint32_t bindIndex, const Buffer& buffer)
{
    if (lockedBuffers.count(bindIndex))
        throw ExceptionFactory::create<Exception::ERR_INTERNAL_ERROR>(
            "这个顶点流已经存在", "MeshSerializerImpl::addLockedBuffer", kFile, __LINE__);
    lockedBuffers[bindIndex] = buffer;
}

void MeshSerializerImpl::clearLockedBuffers()
{
    for (auto& entry : lockedBuffers)
        if (entry.second.buffer->isLocked())
            entry.second.buffer->unlock();
    lockedBuffers.clear();
    currentVertexData = nullptr;
}

void MeshSerializerImpl::readMesh(DataStreamPtr& stream, Mesh* mesh)
{
    mesh->setAutoBuildEdgeLists(false);
    bool skeletallyAnimated = false;
    readBool(stream, &skeletallyAnimated);
    if (!atEnd(stream))
    {
        uint16_t id = readChunkHeader(stream);
        auto known = [](uint16_t c)
        {
            switch (c)
            {
            case M_GEOMETRY:
            case M_SUBMESH:
            case M_MESH_SKELETON_LINK:
            case M_MESH_BONE_ASSIGNMENT:
            case M_BONE_ASSIGNMENT_BLOCK:
            case M_MESH_LOD:
            case M_MESH_BOUNDS:
            case M_SUBMESH_NAME_TABLE:
            case M_EDGE_LISTS:
            case M_POSES:
            case M_ANIMATIONS:
            case M_SUBMESH_EXTREMES:
                return true;
            default:
                return false;
            }
        };
        while (!atEnd(stream) && known(id))
        {
            switch (id)
            {
            case M_GEOMETRY:
            {
                if (mesh->sharedVertexData)
                    corrupt("second shared geometry", "MeshSerializerImpl::readMesh");
                mesh->sharedVertexData = new VertexData();
                try
                {
                    readGeometry(stream, mesh, mesh->sharedVertexData);
                }
                catch (const Exception& e)
                {
                    if (e.getNumber() != Exception::ERR_ITEM_NOT_FOUND)
                        throw;
                    delete mesh->sharedVertexData;
                    mesh->sharedVertexData = nullptr;
                    clearLockedBuffers();
                    const uint64_t skip =
                        currentChunkLength >= STREAM_OVERHEAD_SIZE ? currentChunkLength - STREAM_OVERHEAD_SIZE : 0;
                    if (skip > bytesLeft(stream))
                        corrupt("geometry chunk longer than the file", "MeshSerializerImpl::readMesh");
                    stream->skip(int32_t(skip));
                }
                break;
            }
            case M_SUBMESH:
                readSubMesh(stream, mesh);
                break;
            case M_MESH_SKELETON_LINK:
                readSkeletonLink(stream, mesh);
                break;
            case M_MESH_BONE_ASSIGNMENT:
                assignmentVertexCount = mesh->sharedVertexData ? mesh->sharedVertexData->vertexCount : 0;
                readBoneAssignment(stream, &mesh->sharedBoneAssignments);
                break;
            case M_BONE_ASSIGNMENT_BLOCK:
                readBoneAssignmentBlock(stream, &mesh->sharedBoneAssignments);
                break;
            case M_MESH_LOD:
                readMeshLodInfo(stream, mesh);
                break;
            case M_MESH_BOUNDS:
                readBoundsInfo(stream, mesh);
                break;
            case M_SUBMESH_NAME_TABLE:
                readSubMeshNameTable(stream, mesh);
                break;
            case M_EDGE_LISTS:
                readEdgeList(stream, mesh);
                break;
            case M_POSES:
                readPoses(stream, mesh);
                break;
            case M_ANIMATIONS:
                readAnimations(stream, mesh);
                break;
            case M_SUBMESH_EXTREMES:
                readExtremes(stream, mesh);
                break;
            }
            if (!atEnd(stream))
                id = readChunkHeader(stream);
        }
        if (!atEnd(stream))
            backpedal(stream);
    }
    clearLockedBuffers();
}

HardwareIndexBufferSharedPtr MeshSerializerImpl::readIndexBuffer(DataStreamPtr& stream, Mesh* mesh, uint32_t count,
                                                                 bool is32, size_t, void** locked)
{
    *locked = nullptr;
    if (count == 0)
        return HardwareIndexBufferSharedPtr();
    needBytes(stream, count, is32 ? 4 : 2, "index list");
    HardwareBufferManager& manager = HardwareBufferManager::getSingleton();
    HardwareIndexBufferSharedPtr ibuf =
        manager.createIndexBuffer(is32 ? HardwareIndexBuffer::IT_32BIT : HardwareIndexBuffer::IT_16BIT, count,
                                  mesh->getIndexBufferUsage(), mesh->isIndexBufferShadowed());
    void* data = ibuf->lock(HardwareBuffer::HBL_DISCARD);
    try
    {
        if (is32)
            readUInt32s(stream, static_cast<uint32_t*>(data), count);
        else
            readUInt16s(stream, static_cast<uint16_t*>(data), count);
    }
    catch (...)
    {
        ibuf->unlock();
        throw;
    }
    if (!is32)
    {
        *locked = data;
        return ibuf;
    }
    // 32-bit indices become 16-bit ones when the render system cannot draw them and every value fits.
    Root* root = Root::getSingletonPtr();
    RenderSystem* rs = root ? root->getRenderSystem() : nullptr;
    const RenderSystemCapabilities* caps = rs ? rs->getCapabilities() : nullptr;
    if (caps && !caps->hasCapability(RSC_32BIT_INDEX) && count < caps->getMaxVertexIndex() &&
        maxIndex(data, count, true) <= 0xFFFF)
    {
        HardwareIndexBufferSharedPtr narrow = manager.createIndexBuffer(
            HardwareIndexBuffer::IT_16BIT, count, mesh->getIndexBufferUsage(), mesh->isIndexBufferShadowed());
        auto* out = static_cast<uint16_t*>(narrow->lock(HardwareBuffer::HBL_DISCARD));
        const auto* in = static_cast<const uint32_t*>(data);
        for (uint32_t i = 0; i < count; ++i)
            out[i] = uint16_t(in[i]);
        ibuf->unlock();
        ibuf.setNull();
        *locked = out;
        return narrow;
    }
    *locked = data;
    return ibuf;
}

void MeshSerializerImpl::readSubMesh(DataStreamPtr& stream, Mesh* mesh)
{
    SubMesh* sub = mesh->createSubMesh();
    sub->setMaterialName(TVelaName(readLine(stream)));
    readBool(stream, &sub->useSharedVertices);
    sub->indexData->indexStart = 0;
    uint32_t indexCount = 0;
    readUInt32s(stream, &indexCount, 1);
    sub->indexData->indexCount = indexCount;
    bool is32 = false;
    readBool(stream, &is32);
    void* indices = nullptr;
    sub->indexData->indexBuffer = readIndexBuffer(stream, mesh, indexCount, is32, 0, &indices);
    ScopedUnlock unlockIndices{sub->indexData->indexBuffer.get()};
    if (!sub->useSharedVertices)
    {
        const uint16_t id = readChunkHeader(stream);
        if (id != M_GEOMETRY)
            throw ExceptionFactory::create<Exception::ERR_INTERNAL_ERROR>(
                "Missing geometry data in mesh file", "MeshSerializerImpl::readSubMesh", kFile, __LINE__);
        sub->vertexData = new VertexData();
        readGeometry(stream, mesh, sub->vertexData);
    }
    const VertexData* inUse = sub->getVertexDataInUse();
    if (indexCount)
    {
        if (!inUse)
            corrupt("sub-mesh indices without vertices", "MeshSerializerImpl::readSubMesh");
        if (maxIndex(indices, indexCount, sub->indexData->indexBuffer->getType() == HardwareIndexBuffer::IT_32BIT) >=
            inUse->vertexCount)
            corrupt("sub-mesh index beyond its vertices", "MeshSerializerImpl::readSubMesh");
        computeTexCoordBounds(sub->indexData, indices, sub);
    }
    if (sub->indexData->indexBuffer)
        sub->indexData->indexBuffer->unlock();
    if (!sub->useSharedVertices)
        clearLockedBuffers();
    if (atEnd(stream))
        return;
    uint16_t id = readChunkHeader(stream);
    while (!atEnd(stream) && (id == M_SUBMESH_OPERATION || id == M_SUBMESH_BONE_ASSIGNMENT ||
                              id == M_SUBMESH_TEXTURE_ALIAS || id == M_BONE_ASSIGNMENT_BLOCK))
    {
        switch (id)
        {
        case M_SUBMESH_OPERATION:
            readSubMeshOperation(stream, mesh, sub);
            break;
        case M_SUBMESH_BONE_ASSIGNMENT:
        {
            const VertexData* vertices = sub->useSharedVertices ? mesh->sharedVertexData : sub->vertexData;
            assignmentVertexCount = vertices ? vertices->vertexCount : 0;
            readBoneAssignment(stream, &sub->boneAssignments);
        }
        break;
        case M_SUBMESH_TEXTURE_ALIAS:
            readSubMeshTextureAlias(stream, mesh, sub);
            break;
        case M_BONE_ASSIGNMENT_BLOCK:
            readBoneAssignmentBlock(stream, &sub->boneAssignments);
            break;
        }
        if (!atEnd(stream))
            id = readChunkHeader(stream);
    }
    if (!atEnd(stream))
        backpedal(stream);
}

void MeshSerializerImpl::computeTexCoordBounds(const IndexData* indexData, const void* indices, SubMesh* sub)
{
    VertexData* vd = sub->getVertexDataInUse();
    if (!vd)
        return;
    const bool is32 = indexData->indexBuffer->getType() == HardwareIndexBuffer::IT_32BIT;
    for (const VertexElement& e : vd->vertexDeclaration->getElements())
    {
        if (e.getSemantic() != VES_TEXTURE_COORDINATES)
            continue;
        const HardwareVertexBufferSharedPtr& vbuf = vd->vertexBufferBinding->getBuffer(e.getSource());
        const unsigned char* base = nullptr;
        ScopedUnlock temporary;
        auto locked = lockedBuffers.find(e.getSource());
        if (vd == currentVertexData && locked != lockedBuffers.end())
            base = static_cast<const unsigned char*>(locked->second.data);
        else
        {
            // Shared buffers whose locks were released: read them once more.
            base = static_cast<const unsigned char*>(vbuf->lock(HardwareBuffer::HBL_READ_ONLY));
            temporary.buffer = vbuf.get();
        }
        AxisAlignedBox box;
        for (size_t i = 0; i < indexData->indexCount; ++i)
        {
            const uint32_t v =
                is32 ? static_cast<const uint32_t*>(indices)[i] : static_cast<const uint16_t*>(indices)[i];
            // Copied out: a file may place an element at any byte offset.
            float p[3] = {0, 0, 0};
            const size_t floats = e.getType() == VET_FLOAT1 ? 1 : e.getType() == VET_FLOAT2 ? 2 : 3;
            if (e.getType() != VET_FLOAT1 && e.getType() != VET_FLOAT2 && e.getType() != VET_FLOAT3)
                continue;
            std::memcpy(p, base + size_t(v) * vbuf->getVertexSize() + e.getOffset(), floats * sizeof(float));
            const Vector3 point(p[0], p[1], p[2]);
            box.merge(point);
        }
        if (sub->texCoordBounds.size() <= e.getIndex())
            sub->texCoordBounds.resize(size_t(e.getIndex()) + 1);
        sub->texCoordBounds[e.getIndex()] = box;
    }
}

void MeshSerializerImpl::readSubMeshOperation(DataStreamPtr& stream, Mesh*, SubMesh* sub)
{
    uint16_t op = 0;
    readUInt16s(stream, &op, 1);
    if (op < 1 || op > 6)
        corrupt("operation type " + std::to_string(op), "MeshSerializerImpl::readSubMeshOperation");
    sub->operationType = RenderOperation::OperationType(op);
}

void MeshSerializerImpl::readSubMeshTextureAlias(DataStreamPtr& stream, Mesh*, SubMesh* sub)
{
    const String alias = readLine(stream);
    const String texture = readLine(stream);
    sub->addTextureAlias(TVelaName(alias), TVelaName(texture));
}

void MeshSerializerImpl::readGeometry(DataStreamPtr& stream, Mesh* mesh, VertexData* dest)
{
    clearLockedBuffers();
    currentVertexData = dest;
    dest->vertexStart = 0;
    uint32_t vertexCount = 0;
    readUInt32s(stream, &vertexCount, 1);
    dest->vertexCount = vertexCount;
    if (!atEnd(stream))
    {
        uint16_t id = readChunkHeader(stream);
        while (!atEnd(stream) && (id == M_GEOMETRY_VERTEX_DECLARATION || id == M_GEOMETRY_VERTEX_BUFFER))
        {
            if (id == M_GEOMETRY_VERTEX_DECLARATION)
                readGeometryVertexDeclaration(stream, mesh, dest);
            else
                readGeometryVertexBuffer(stream, mesh, dest);
            if (!atEnd(stream))
                id = readChunkHeader(stream);
        }
        if (!atEnd(stream))
            backpedal(stream);
    }
    // Vertices are counted by their bytes: a count without any buffer is not believed.
    if (dest->vertexCount && dest->vertexBufferBinding->getBufferCount() == 0)
        corrupt("vertex count without vertex data", "MeshSerializerImpl::readGeometry");
    // Every element must have its buffer, and lie inside its vertex.
    for (const VertexElement& e : dest->vertexDeclaration->getElements())
        if (!dest->vertexBufferBinding->isBufferBound(e.getSource()) ||
            e.getOffset() + e.getSize() > dest->vertexBufferBinding->getBuffer(e.getSource())->getVertexSize())
            corrupt("vertex element without its data", "MeshSerializerImpl::readGeometry");
    Root* root = Root::getSingletonPtr();
    RenderSystem* rs = root ? root->getRenderSystem() : nullptr;
    if (rs)
        convertPackedColour(VertexElementType(rs->getColourVertexElementType()));
}

void MeshSerializerImpl::readGeometryVertexDeclaration(DataStreamPtr& stream, Mesh* mesh, VertexData* dest)
{
    readChildChunks(
        stream, [&](uint16_t id) { return id == M_GEOMETRY_VERTEX_ELEMENT; },
        [&](uint16_t) { readGeometryVertexElement(stream, mesh, dest); });
}

void MeshSerializerImpl::readGeometryVertexElement(DataStreamPtr& stream, Mesh* mesh, VertexData* dest)
{
    uint16_t fields[5];
    readUInt16s(stream, fields, 5);
    const uint16_t source = fields[0], type = fields[1], semantic = fields[2], offset = fields[3], index = fields[4];
    if (type > VET_COLOUR_ABGR)
        corrupt("vertex element type " + std::to_string(type), "MeshSerializerImpl::readGeometryVertexElement");
    if (semantic < VES_POSITION || semantic > VES_TANGENT)
        corrupt("vertex element semantic " + std::to_string(semantic), "MeshSerializerImpl::readGeometryVertexElement");
    dest->vertexDeclaration->addElement(source, offset, VertexElementType(type), VertexElementSemantic(semantic),
                                        index);
    if (type == VET_COLOUR)
        logNormal("Warning: VET_COLOUR element type is deprecated, you should use "
                  "one of the more specific types to indicate the byte order. "
                  "Use VelaMeshUpgrade on " +
                  mesh->getName().toString() + " as soon as possible. ");
}

void MeshSerializerImpl::readGeometryVertexBuffer(DataStreamPtr& stream, Mesh* mesh, VertexData* dest)
{
    uint16_t bindIndex = 0, vertexSize = 0;
    readUInt16s(stream, &bindIndex, 1);
    readUInt16s(stream, &vertexSize, 1);
    const uint16_t id = readChunkHeader(stream);
    if (id != M_GEOMETRY_VERTEX_BUFFER_DATA)
        throw ExceptionFactory::create<Exception::ERR_ITEM_NOT_FOUND>(
            "Can't find vertex buffer data area", "MeshSerializerImpl::readGeometryVertexBuffer", kFile, __LINE__);
    if (dest->vertexDeclaration->getVertexSize(bindIndex) != vertexSize)
        throw ExceptionFactory::create<Exception::ERR_INTERNAL_ERROR>(
            "Buffer vertex size does not agree with vertex declaration", "MeshSerializerImpl::readGeometryVertexBuffer",
            kFile, __LINE__);
    if (vertexSize == 0 || dest->vertexCount == 0)
        corrupt("empty vertex buffer", "MeshSerializerImpl::readGeometryVertexBuffer");
    const VertexDeclaration::VertexElementList elems = dest->vertexDeclaration->findElementsBySource(bindIndex);
    for (const VertexElement& e : elems)
        if (e.getOffset() + e.getSize() > vertexSize)
            corrupt("vertex element outside its vertex", "MeshSerializerImpl::readGeometryVertexBuffer");
    if (lockedBuffers.count(bindIndex))
        throw ExceptionFactory::create<Exception::ERR_INTERNAL_ERROR>(
            "这个顶点流已经存在", "MeshSerializerImpl::addLockedBuffer", kFile, __LINE__);
    needBytes(stream, dest->vertexCount, vertexSize, "vertex buffer");
    HardwareVertexBufferSharedPtr vbuf = HardwareBufferManager::getSingleton().createVertexBuffer(
        vertexSize, dest->vertexCount, mesh->getVertexBufferUsage(), mesh->isVertexBufferShadowed());
    void* data = vbuf->lock(HardwareBuffer::HBL_DISCARD);
    addLockedBuffer(bindIndex, {data, vbuf});
    dest->vertexBufferBinding->setBinding(bindIndex, vbuf);
    readExact(stream, data, size_t(dest->vertexCount) * vertexSize);
    flipFromLittleEndian(data, dest->vertexCount, vertexSize, elems);
}

void MeshSerializerImpl::flipFromLittleEndian(void* data, size_t vertexCount, size_t vertexSize,
                                              const VertexDeclaration::VertexElementList& elems)
{
    if (flipBytes)
        flipEndian(data, vertexCount, vertexSize, elems);
}

void MeshSerializerImpl::flipEndian(void* data, size_t vertexCount, size_t vertexSize,
                                    const VertexDeclaration::VertexElementList& elems)
{
    auto* vertex = static_cast<unsigned char*>(data);
    for (size_t v = 0; v < vertexCount; ++v, vertex += vertexSize)
        for (const VertexElement& e : elems)
        {
            const VertexElementType base = VertexElement::getBaseType(e.getType());
            const size_t size = base == VET_SHORT1 ? 2 : base == VET_UBYTE4 ? 0 : 4;
            const unsigned short count = VertexElement::getTypeCount(e.getType());
            auto* p = vertex + e.getOffset();
            for (unsigned short c = 0; size && c < count; ++c, p += size)
                swapBytes(p, size);
        }
}

void MeshSerializerImpl::convertPackedColour(VertexElementType destType)
{
    if (destType != VET_COLOUR_ABGR && destType != VET_COLOUR_ARGB)
        throw ExceptionFactory::create<Exception::ERR_INVALIDPARAMS>(
            "Invalid destType parameter", "MeshSerializerImpl::convertPackedColour", kFile, __LINE__);
    if (!currentVertexData)
        return;
    VertexDeclaration* decl = currentVertexData->vertexDeclaration;
    for (auto& entry : lockedBuffers)
    {
        const VertexDeclaration::VertexElementList elems = decl->findElementsBySource(uint16_t(entry.first));
        auto needs = [&](const VertexElement& e)
        {
            return e.getType() == VET_COLOUR ||
                   ((e.getType() == VET_COLOUR_ABGR || e.getType() == VET_COLOUR_ARGB) && e.getType() != destType);
        };
        if (std::none_of(elems.begin(), elems.end(), needs))
            continue;
        const HardwareVertexBufferSharedPtr& vbuf = entry.second.buffer;
        auto* vertex = static_cast<unsigned char*>(entry.second.data);
        for (size_t v = 0; v < vbuf->getNumVertices(); ++v, vertex += vbuf->getVertexSize())
            for (const VertexElement& e : elems)
                if (needs(e))
                {
                    uint32_t value;
                    std::memcpy(&value, vertex + e.getOffset(), 4);
                    VertexElement::convertColourValue(e.getType() == VET_COLOUR ? VET_COLOUR_ARGB : e.getType(),
                                                      destType, &value);
                    std::memcpy(vertex + e.getOffset(), &value, 4);
                }
        unsigned short c = 0;
        for (auto it = decl->getElements().begin(); it != decl->getElements().end(); ++it, ++c)
        {
            const VertexElement e = *it;
            if (e.getSource() == entry.first && needs(e))
                decl->modifyElement(c, e.getSource(), e.getOffset(), destType, e.getSemantic(), e.getIndex());
        }
    }
}

void MeshSerializerImpl::readSkeletonLink(DataStreamPtr& stream, Mesh* mesh)
{
    mesh->setSkeletonName(TVelaName(readLine(stream)));
}

void MeshSerializerImpl::readBoneAssignment(DataStreamPtr& stream, VertexBoneAssignments* target)
{
    VertexBoneAssignment assign;
    readUInt32s(stream, &assign.vertexIndex, 1);
    readUInt16s(stream, &assign.boneIndex, 1);
    readFloats(stream, &assign.weight, 1);
    // Checked here: the container's table grows to the vertex index.
    if (assign.vertexIndex >= assignmentVertexCount)
        corrupt("bone assignment beyond its vertices", "MeshSerializerImpl::readBoneAssignment");
    target->addBoneAssignment(assign);
}

void MeshSerializerImpl::readBoneAssignmentBlock(DataStreamPtr& stream, VertexBoneAssignments*)
{
    // Not a chunk of this version: its payload is passed over whole.
    const uint64_t skip = currentChunkLength >= STREAM_OVERHEAD_SIZE ? currentChunkLength - STREAM_OVERHEAD_SIZE : 0;
    if (skip > bytesLeft(stream))
        corrupt("bone assignment block longer than the file", "MeshSerializerImpl::readBoneAssignmentBlock");
    stream->skip(int32_t(skip));
}

void MeshSerializerImpl::readMeshLodInfo(DataStreamPtr& stream, Mesh* mesh)
{
    uint16_t count = 0;
    readUInt16s(stream, &count, 1);
    bool manual = false;
    readBool(stream, &manual);
    if (count == 0)
        corrupt("no levels of detail", "MeshSerializerImpl::readMeshLodInfo");
    if (mesh->getNumLodLevels() > 1)
        corrupt("second level-of-detail chunk", "MeshSerializerImpl::readMeshLodInfo");
    // The levels decide who owns each level's edge list, so they must come first.
    if (std::any_of(mesh->meshLodUsageList.begin(), mesh->meshLodUsageList.end(),
                    [](const MeshLodUsage& u) { return u.edgeData != nullptr; }))
        corrupt("level-of-detail chunk after the edge lists", "MeshSerializerImpl::readMeshLodInfo");
    needBytes(stream, count - 1, STREAM_OVERHEAD_SIZE + 4, "level-of-detail list");
    mesh->numLods = count;
    mesh->isLodManualFlag = manual;
    if (!manual)
        for (SubMesh* sub : mesh->subMeshList)
            sub->mLodFaceList.resize(count - 1, nullptr);
    for (uint16_t level = 1; level < count; ++level)
    {
        const uint16_t id = readChunkHeader(stream);
        if (id != M_MESH_LOD_USAGE)
            throw ExceptionFactory::create<Exception::ERR_ITEM_NOT_FOUND>(
                "Missing M_MESH_LOD_USAGE stream in " + mesh->getName().toString(),
                "MeshSerializerImpl::readMeshLodInfo", kFile, __LINE__);
        MeshLodUsage usage;
        readFloats(stream, &usage.fromDepthSquared, 1);
        if (manual)
            readMeshLodUsageManual(stream, mesh, level, usage);
        else
            readMeshLodUsageGenerated(stream, mesh, level, usage);
        usage.edgeData = nullptr;
        mesh->meshLodUsageList.push_back(usage);
    }
}

void MeshSerializerImpl::readMeshLodUsageManual(DataStreamPtr& stream, Mesh* mesh, uint16_t, MeshLodUsage& usage)
{
    const uint16_t id = readChunkHeader(stream);
    if (id != M_MESH_LOD_MANUAL)
        throw ExceptionFactory::create<Exception::ERR_ITEM_NOT_FOUND>(
            "Missing M_MESH_LOD_MANUAL stream in " + mesh->getName().toString(),
            "MeshSerializerImpl::readMeshLodUsageManual", kFile, __LINE__);
    usage.manualName = TVelaName(readLine(stream));
    usage.manualMesh.setNull();
}

void MeshSerializerImpl::readMeshLodUsageGenerated(DataStreamPtr& stream, Mesh* mesh, uint16_t level,
                                                   MeshLodUsage& usage)
{
    usage.manualName = TVelaName();
    usage.manualMesh.setNull();
    for (SubMesh* sub : mesh->subMeshList)
    {
        const uint16_t id = readChunkHeader(stream);
        if (id != M_MESH_LOD_GENERATED)
            throw ExceptionFactory::create<Exception::ERR_ITEM_NOT_FOUND>(
                "Missing M_MESH_LOD_GENERATED stream in " + mesh->getName().toString(),
                "MeshSerializerImpl::readMeshLodUsageGenerated", kFile, __LINE__);
        auto* indexData = new IndexData();
        IndexData*& slot = sub->mLodFaceList[level - 1];
        delete slot;
        slot = indexData;
        uint32_t count = 0;
        readUInt32s(stream, &count, 1);
        indexData->indexCount = count;
        bool is32 = false;
        readBool(stream, &is32);
        if (count == 0)
            continue;
        needBytes(stream, count, is32 ? 4 : 2, "level-of-detail indices");
        indexData->indexBuffer = HardwareBufferManager::getSingleton().createIndexBuffer(
            is32 ? HardwareIndexBuffer::IT_32BIT : HardwareIndexBuffer::IT_16BIT, count, mesh->getIndexBufferUsage(),
            mesh->isIndexBufferShadowed());
        void* data = indexData->indexBuffer->lock(HardwareBuffer::HBL_DISCARD);
        ScopedUnlock unlock{indexData->indexBuffer.get()};
        if (is32)
            readUInt32s(stream, static_cast<uint32_t*>(data), count);
        else
            readUInt16s(stream, static_cast<uint16_t*>(data), count);
        const VertexData* inUse = sub->getVertexDataInUse();
        if (!inUse || maxIndex(data, count, is32) >= inUse->vertexCount)
            corrupt("level-of-detail index beyond its vertices", "MeshSerializerImpl::readMeshLodUsageGenerated");
    }
}

void MeshSerializerImpl::readBoundsInfo(DataStreamPtr& stream, Mesh* mesh)
{
    float values[7];
    readFloats(stream, values, 7);
    mesh->_setBounds(AxisAlignedBox(Vector3(values[0], values[1], values[2]), Vector3(values[3], values[4], values[5])),
                     true);
    mesh->_setBoundingSphereRadius(values[6]);
}

void MeshSerializerImpl::readSubMeshNameTable(DataStreamPtr& stream, Mesh* mesh)
{
    std::map<uint16_t, String> names;
    if (!atEnd(stream))
    {
        uint16_t id = readChunkHeader(stream);
        while (!atEnd(stream) && id == M_SUBMESH_NAME_TABLE_ELEMENT)
        {
            uint16_t index = 0;
            readUInt16s(stream, &index, 1);
            names[index] = readLine(stream);
            if (!atEnd(stream))
                id = readChunkHeader(stream);
        }
        if (!atEnd(stream))
            backpedal(stream);
    }
    for (const auto& entry : names)
    {
        if (entry.first >= mesh->getNumSubMeshes())
            corrupt("name of sub-mesh " + std::to_string(entry.first), "MeshSerializerImpl::readSubMeshNameTable");
        mesh->nameSubMesh(TVelaName(entry.second), entry.first);
    }
}

void MeshSerializerImpl::readEdgeTriangles(DataStreamPtr& stream, EdgeData* edgeData, uint32_t numTriangles)
{
    for (uint32_t t = 0; t < numTriangles; ++t)
    {
        EdgeData::Triangle& tri = edgeData->triangles[t];
        uint32_t values[8];
        readUInt32s(stream, values, 8);
        tri.indexSet = values[0];
        tri.vertexSet = values[1];
        std::copy(values + 2, values + 5, tri.vertIndex);
        std::copy(values + 5, values + 8, tri.sharedVertIndex);
        float normal[4];
        readFloats(stream, normal, 4);
        edgeData->triangleFaceNormals[t] = Vector4(normal[0], normal[1], normal[2], normal[3]);
    }
}

void MeshSerializerImpl::readEdges(DataStreamPtr& stream, EdgeData::EdgeGroup& group, uint32_t numEdges)
{
    needBytes(stream, numEdges, 25, "edge list");
    group.edges.resize(numEdges);
    for (EdgeData::Edge& e : group.edges)
    {
        uint32_t values[6];
        readUInt32s(stream, values, 6);
        std::copy(values, values + 2, e.triIndex);
        std::copy(values + 2, values + 4, e.vertIndex);
        std::copy(values + 4, values + 6, e.sharedVertIndex);
        readBool(stream, &e.degenerate);
    }
}

void MeshSerializerImpl::readEdgeListLodInfo(DataStreamPtr& stream, EdgeData* edgeData)
{
    readBool(stream, &edgeData->isClosed);
    readEdgeListBody(stream, edgeData, true, "MeshSerializerImpl::readEdgeListLodInfo");
}

void MeshSerializerImpl::readEdgeListBody(DataStreamPtr& stream, EdgeData* edgeData, bool groupRanges,
                                          const char* source)
{
    uint32_t numTriangles = 0, numGroups = 0;
    readUInt32s(stream, &numTriangles, 1);
    needBytes(stream, numTriangles, 48, "edge list triangles");
    edgeData->triangles.resize(numTriangles);
    edgeData->triangleFaceNormals.resize(numTriangles);
    edgeData->triangleLightFacings.resize(numTriangles);
    readUInt32s(stream, &numGroups, 1);
    needBytes(stream, numGroups, STREAM_OVERHEAD_SIZE + (groupRanges ? 16 : 8), "edge groups");
    edgeData->edgeGroups.resize(numGroups);
    readEdgeTriangles(stream, edgeData, numTriangles);
    for (EdgeData::EdgeGroup& group : edgeData->edgeGroups)
    {
        if (readChunkHeader(stream) != M_EDGE_GROUP)
            throw ExceptionFactory::create<Exception::ERR_INTERNAL_ERROR>("Missing M_EDGE_GROUP stream", source, kFile,
                                                                          __LINE__);
        readUInt32s(stream, &group.vertexSet, 1);
        if (groupRanges)
        {
            readUInt32s(stream, &group.triStart, 1);
            readUInt32s(stream, &group.triCount, 1);
        }
        uint32_t edges = 0;
        readUInt32s(stream, &edges, 1);
        readEdges(stream, group, edges);
    }
}

void MeshSerializerImpl::readEdgeList(DataStreamPtr& stream, Mesh* mesh)
{
    if (!atEnd(stream))
    {
        uint16_t id = readChunkHeader(stream);
        while (!atEnd(stream) && id == M_EDGE_LIST_LOD)
        {
            uint16_t lodIndex = 0;
            readUInt16s(stream, &lodIndex, 1);
            bool manual = false;
            readBool(stream, &manual);
            if (!manual)
            {
                if (lodIndex >= mesh->meshLodUsageList.size())
                    corrupt("edge list of level " + std::to_string(lodIndex), "MeshSerializerImpl::readEdgeList");
                auto edgeData = std::make_unique<EdgeData>();
                readEdgeListLodInfo(stream, edgeData.get());
                // Vertex sets: the shared data first when there is one, then each sub-mesh's own data.
                for (EdgeData::EdgeGroup& group : edgeData->edgeGroups)
                {
                    size_t set = group.vertexSet;
                    if (mesh->sharedVertexData)
                        group.vertexData = set == 0                             ? mesh->sharedVertexData
                                           : set - 1 < mesh->subMeshList.size() ? mesh->subMeshList[set - 1]->vertexData
                                                                                : nullptr;
                    else
                        group.vertexData =
                            set < mesh->subMeshList.size() ? mesh->subMeshList[set]->vertexData : nullptr;
                }
                validateEdgeData(*edgeData);
                // A manual level's edge list is its own mesh's: one stored here would belong to nobody.
                if (!mesh->isLodManualFlag || lodIndex == 0)
                {
                    MeshLodUsage& usage = mesh->meshLodUsageList[lodIndex];
                    delete usage.edgeData;
                    usage.edgeData = edgeData.release();
                }
            }
            if (!atEnd(stream))
                id = readChunkHeader(stream);
        }
        if (!atEnd(stream))
            backpedal(stream);
    }
    mesh->edgeListsBuilt = true;
}

void MeshSerializerImpl::validateEdgeData(const EdgeData& edgeData)
{
    const size_t triangles = edgeData.triangles.size();
    for (const EdgeData::EdgeGroup& group : edgeData.edgeGroups)
    {
        if (!group.vertexData)
            corrupt("edge group without vertex data", "MeshSerializerImpl::readEdgeList");
        if (uint64_t(group.triStart) + group.triCount > triangles)
            corrupt("edge group triangle range", "MeshSerializerImpl::readEdgeList");
        for (const EdgeData::Edge& e : group.edges)
        {
            if (e.triIndex[0] >= triangles || (!e.degenerate && e.triIndex[1] >= triangles))
                corrupt("edge triangle", "MeshSerializerImpl::readEdgeList");
            if (e.vertIndex[0] >= group.vertexData->vertexCount || e.vertIndex[1] >= group.vertexData->vertexCount)
                corrupt("edge vertex", "MeshSerializerImpl::readEdgeList");
        }
    }
    for (const EdgeData::Triangle& t : edgeData.triangles)
    {
        if (t.vertexSet >= edgeData.edgeGroups.size())
            corrupt("triangle vertex set", "MeshSerializerImpl::readEdgeList");
        const VertexData* vd = edgeData.edgeGroups[t.vertexSet].vertexData;
        for (uint32_t v : t.vertIndex)
            if (v >= vd->vertexCount)
                corrupt("triangle vertex", "MeshSerializerImpl::readEdgeList");
    }
}

void MeshSerializerImpl::readPoses(DataStreamPtr& stream, Mesh* mesh)
{
    readChildChunks(
        stream, [&](uint16_t id) { return id == M_POSE; }, [&](uint16_t) { readPose(stream, mesh); });
}

void MeshSerializerImpl::readPose(DataStreamPtr& stream, Mesh* mesh)
{
    const String poseName = readLine(stream);
    uint16_t target = 0;
    readUInt16s(stream, &target, 1);
    if (target > mesh->getNumSubMeshes())
        corrupt("pose target " + std::to_string(target), "MeshSerializerImpl::readPose");
    const VertexData* vd = mesh->getVertexDataByTrackHandle(target);
    if (!vd)
        corrupt("pose target without vertex data", "MeshSerializerImpl::readPose");
    Pose* pose = mesh->createPose(target, TVelaName(poseName));
    readChildChunks(
        stream, [&](uint16_t id) { return id == M_POSE_VERTEX; },
        [&](uint16_t)
        {
            uint32_t vertex = 0;
            readUInt32s(stream, &vertex, 1);
            float offset[3];
            readFloats(stream, offset, 3);
            if (vertex >= vd->vertexCount)
                corrupt("pose vertex " + std::to_string(vertex), "MeshSerializerImpl::readPose");
            pose->addVertex(vertex, Vector3(offset[0], offset[1], offset[2]));
        });
}

void MeshSerializerImpl::readAnimations(DataStreamPtr& stream, Mesh* mesh)
{
    readChildChunks(
        stream, [&](uint16_t id) { return id == M_ANIMATION; }, [&](uint16_t) { readAnimation(stream, mesh); });
}

void MeshSerializerImpl::readAnimation(DataStreamPtr& stream, Mesh* mesh)
{
    const String animName = readLine(stream);
    float length = 0;
    readFloats(stream, &length, 1);
    Animation* anim = mesh->createAnimation(TVelaName(animName), length);
    readChildChunks(
        stream, [&](uint16_t id) { return id == M_ANIMATION_TRACK; },
        [&](uint16_t) { readAnimationTrack(stream, anim, mesh); });
}

void MeshSerializerImpl::readAnimationTrack(DataStreamPtr& stream, Animation* anim, Mesh* mesh)
{
    uint16_t type = 0, target = 0;
    readUInt16s(stream, &type, 1);
    readUInt16s(stream, &target, 1);
    if (type != VAT_MORPH && type != VAT_POSE)
        corrupt("track type " + std::to_string(type), "MeshSerializerImpl::readAnimationTrack");
    if (target > mesh->getNumSubMeshes())
        corrupt("track target " + std::to_string(target), "MeshSerializerImpl::readAnimationTrack");
    VertexData* vd = mesh->getVertexDataByTrackHandle(target);
    if (!vd)
        corrupt("track target without vertex data", "MeshSerializerImpl::readAnimationTrack");
    auto* track = static_cast<VertexAnimationTrack*>(anim->createTrack(
        type == VAT_MORPH ? &VertexMorphAnimationTrack::sClassInfo : &VertexPoseAnimationTrack::sClassInfo, target));
    track->setAssociatedVertexData(vd);
    readChildChunks(
        stream, [&](uint16_t id) { return (id == M_ANIMATION_MORPH_KEYFRAME || id == M_ANIMATION_POSE_KEYFRAME); },
        [&](uint16_t id)
        {
            if ((id == M_ANIMATION_MORPH_KEYFRAME) != (type == VAT_MORPH))
                corrupt("key frame of another track kind", "MeshSerializerImpl::readAnimationTrack");
            if (id == M_ANIMATION_MORPH_KEYFRAME)
                readMorphKeyFrame(stream, track);
            else
                readPoseKeyFrame(stream, track, mesh);
        });
}

void MeshSerializerImpl::readMorphKeyFrame(DataStreamPtr& stream, VertexAnimationTrack* track)
{
    float time = 0;
    readFloats(stream, &time, 1);
    VertexMorphKeyFrame* kf = static_cast<VertexMorphAnimationTrack*>(track)->createVertexMorphKeyFrame(time);
    const size_t vertexCount = track->getAssociatedVertexData()->vertexCount;
    needBytes(stream, vertexCount, 12, "morph key frame");
    if (vertexCount == 0)
        return;
    HardwareVertexBufferSharedPtr vbuf =
        HardwareBufferManager::getSingleton().createVertexBuffer(12, vertexCount, HardwareBuffer::HBU_STATIC, true);
    auto* data = static_cast<float*>(vbuf->lock(HardwareBuffer::HBL_DISCARD));
    ScopedUnlock unlock{vbuf.get()};
    readFloats(stream, data, vertexCount * 3);
    vbuf->unlock();
    kf->setVertexBuffer(vbuf);
}

void MeshSerializerImpl::readPoseKeyFrame(DataStreamPtr& stream, VertexAnimationTrack* track, Mesh* mesh)
{
    float time = 0;
    readFloats(stream, &time, 1);
    VertexPoseKeyFrame* kf = static_cast<VertexPoseAnimationTrack*>(track)->createVertexPoseKeyFrame(time);
    readChildChunks(
        stream, [&](uint16_t id) { return id == M_ANIMATION_POSE_REF; },
        [&](uint16_t)
        {
            uint16_t poseIndex = 0;
            float influence = 0;
            readUInt16s(stream, &poseIndex, 1);
            readFloats(stream, &influence, 1);
            if (poseIndex >= mesh->getPoseList().size())
                corrupt("pose reference " + std::to_string(poseIndex), "MeshSerializerImpl::readPoseKeyFrame");
            kf->addPoseReference(poseIndex, influence);
        });
}

void MeshSerializerImpl::readExtremes(DataStreamPtr& stream, Mesh* mesh)
{
    uint16_t index = 0;
    readUInt16s(stream, &index, 1);
    SubMesh* sub = mesh->getSubMesh(index);
    if (currentChunkLength < 8)
        corrupt("extremes chunk shorter than its header", "MeshSerializerImpl::readExtremes");
    const size_t floats = (currentChunkLength - 8) / 4;
    needBytes(stream, floats, 4, "extremes");
    std::vector<float> values(floats);
    readFloats(stream, values.data(), floats);
    for (size_t i = 0; i + 3 <= floats; i += 3)
        sub->extremityPoints.push_back(Vector3(values[i], values[i + 1], values[i + 2]));
}

void MeshSerializerImpl::validateAssignments(const VertexBoneAssignments& assignments, const VertexData* data,
                                             const char* what)
{
    if (assignments.getAssignments().empty() && assignments.getFirstAssignmentTable().empty())
        return;
    if (!data || !assignments.isConsistent())
        corrupt(String(what) + " bone assignments", "MeshSerializerImpl::importMesh");
    if (assignments.getFirstAssignmentTable().size() > data->vertexCount)
        corrupt(String(what) + " bone assignment beyond its vertices", "MeshSerializerImpl::importMesh");
}

void MeshSerializerImpl::validateMesh(Mesh* mesh)
{
    validateAssignments(mesh->sharedBoneAssignments, mesh->sharedVertexData, "shared");
    for (SubMesh* sub : mesh->subMeshList)
        validateAssignments(sub->boneAssignments, sub->vertexData, "sub-mesh");
}

MeshSerializerImpl_v2_0::MeshSerializerImpl_v2_0()
{
    version = "[MeshSerializer_v2.00]";
}

void MeshSerializerImpl_v2_0::readBoneAssignment(DataStreamPtr& stream, VertexBoneAssignments*)
{
    // Not a chunk of this version: its payload is passed over whole.
    const uint64_t skip = currentChunkLength >= STREAM_OVERHEAD_SIZE ? currentChunkLength - STREAM_OVERHEAD_SIZE : 0;
    if (skip > bytesLeft(stream))
        corrupt("bone assignment longer than the file", "MeshSerializerImpl_v2_0::readBoneAssignment");
    stream->skip(int32_t(skip));
}

void MeshSerializerImpl_v2_0::readBoneAssignmentBlock(DataStreamPtr& stream, VertexBoneAssignments* target)
{
    uint32_t tableSize = 0;
    readUInt32s(stream, &tableSize, 1);
    needBytes(stream, tableSize, 4, "bone assignment table");
    std::vector<int32_t>& table = target->getFirstAssignmentTable();
    table.resize(tableSize);
    for (int32_t& entry : table)
    {
        uint32_t value = 0;
        readUInt32s(stream, &value, 1);
        entry = int32_t(value);
    }
    uint32_t records = 0;
    readUInt32s(stream, &records, 1);
    needBytes(stream, records, 12, "bone assignment records");
    VertexBoneAssignments::AssignmentList& list = target->getAssignments();
    list.resize(records);
    for (VertexBoneAssignment& a : list)
    {
        uint16_t padding = 0;
        readUInt32s(stream, &a.vertexIndex, 1);
        readUInt16s(stream, &a.boneIndex, 1);
        readUInt16s(stream, &padding, 1);
        readFloats(stream, &a.weight, 1);
    }
    target->setDirty(records != 0);
}

MeshSerializerImpl_v1_3::MeshSerializerImpl_v1_3()
{
    version = "[MeshSerializer_v1.30]";
}

void MeshSerializerImpl_v1_3::readEdgeListLodInfo(DataStreamPtr& stream, EdgeData* edgeData)
{
    readEdgeListBody(stream, edgeData, false, "MeshSerializerImpl_v1_3::readEdgeListLodInfo");
    edgeData->isClosed = true;
    for (const EdgeData::EdgeGroup& group : edgeData->edgeGroups)
        for (const EdgeData::Edge& e : group.edges)
            if (e.degenerate)
                edgeData->isClosed = false;
    reorganiseTriangles(edgeData);
}

void MeshSerializerImpl_v1_3::reorganiseTriangles(EdgeData* edgeData)
{
    std::vector<EdgeData::EdgeGroup>& groups = edgeData->edgeGroups;
    if (groups.size() == 1)
    {
        groups[0].triStart = 0;
        groups[0].triCount = uint32_t(edgeData->triangles.size());
        return;
    }
    for (const EdgeData::Triangle& t : edgeData->triangles)
        if (t.vertexSet >= groups.size())
            corrupt("triangle vertex set", "MeshSerializerImpl_v1_3::reorganiseTriangles");
    for (EdgeData::EdgeGroup& g : groups)
        g.triStart = g.triCount = 0;
    bool grouped = true;
    const EdgeData::EdgeGroup* previous = nullptr;
    for (size_t i = 0; i < edgeData->triangles.size(); ++i)
    {
        EdgeData::EdgeGroup& g = groups[edgeData->triangles[i].vertexSet];
        if (&g != previous)
        {
            if (g.triCount || g.triStart)
                grouped = false;
            else if (grouped)
                g.triStart = uint32_t(i);
            previous = &g;
        }
        ++g.triCount;
    }
    if (grouped)
        return;
    uint32_t start = 0;
    for (EdgeData::EdgeGroup& g : groups)
    {
        g.triStart = start;
        start += g.triCount;
        g.triCount = 0;
    }
    const size_t n = edgeData->triangles.size();
    std::vector<EdgeData::Triangle> triangles(n);
    std::vector<Vector4> normals(n);
    std::vector<uint32_t> remap(n);
    for (size_t i = 0; i < n; ++i)
    {
        EdgeData::EdgeGroup& g = groups[edgeData->triangles[i].vertexSet];
        const uint32_t to = g.triStart + g.triCount++;
        triangles[to] = edgeData->triangles[i];
        normals[to] = edgeData->triangleFaceNormals[i];
        remap[i] = to;
    }
    edgeData->triangles.swap(triangles);
    edgeData->triangleFaceNormals.swap(normals);
    for (EdgeData::EdgeGroup& g : groups)
        for (EdgeData::Edge& e : g.edges)
        {
            if (e.triIndex[0] < n)
                e.triIndex[0] = remap[e.triIndex[0]];
            if (!e.degenerate && e.triIndex[1] < n)
                e.triIndex[1] = remap[e.triIndex[1]];
        }
}

MeshSerializerImpl_v1_2::MeshSerializerImpl_v1_2()
{
    version = "[MeshSerializer_v1.20]";
}

void MeshSerializerImpl_v1_2::readMesh(DataStreamPtr& stream, Mesh* mesh)
{
    MeshSerializerImpl::readMesh(stream, mesh);
    mesh->setAutoBuildEdgeLists(true);
}

void MeshSerializerImpl_v1_2::readGeometry(DataStreamPtr& stream, Mesh* mesh, VertexData* dest)
{
    clearLockedBuffers();
    currentVertexData = dest;
    dest->vertexStart = 0;
    uint32_t vertexCount = 0;
    readUInt32s(stream, &vertexCount, 1);
    dest->vertexCount = vertexCount;
    readGeometryPositions(0, stream, mesh, dest);
    uint16_t bindIdx = 1, texCoordSet = 0;
    readChildChunks(
        stream,
        [&](uint16_t id)
        { return (id == M_GEOMETRY_NORMALS || id == M_GEOMETRY_COLOURS || id == M_GEOMETRY_TEXCOORDS); },
        [&](uint16_t id)
        {
            switch (id)
            {
            case M_GEOMETRY_NORMALS:
                readGeometryNormals(bindIdx++, stream, mesh, dest);
                break;
            case M_GEOMETRY_COLOURS:
                readGeometryColours(bindIdx++, stream, mesh, dest);
                break;
            case M_GEOMETRY_TEXCOORDS:
                readGeometryTexCoords(bindIdx++, stream, mesh, dest, texCoordSet++);
                break;
            }
        });
}

void MeshSerializerImpl_v1_2::readFloatStream(uint16_t bindIdx, DataStreamPtr& stream, Mesh* mesh, VertexData* dest,
                                              size_t floatsPerVertex, float** out)
{
    if (dest->vertexCount == 0)
        corrupt("stream geometry without vertices", "MeshSerializerImpl_v1_2::readGeometry");
    needBytes(stream, dest->vertexCount, floatsPerVertex * 4, "vertex stream");
    HardwareVertexBufferSharedPtr vbuf = HardwareBufferManager::getSingleton().createVertexBuffer(
        dest->vertexDeclaration->getVertexSize(bindIdx), dest->vertexCount, mesh->getVertexBufferUsage(),
        mesh->isVertexBufferShadowed());
    auto* data = static_cast<float*>(vbuf->lock(HardwareBuffer::HBL_DISCARD));
    addLockedBuffer(bindIdx, {data, vbuf});
    dest->vertexBufferBinding->setBinding(bindIdx, vbuf);
    readFloats(stream, data, dest->vertexCount * floatsPerVertex);
    *out = data;
}

void MeshSerializerImpl_v1_2::readGeometryPositions(uint16_t bindIdx, DataStreamPtr& stream, Mesh* mesh,
                                                    VertexData* dest)
{
    dest->vertexDeclaration->addElement(bindIdx, 0, VET_FLOAT3, VES_POSITION);
    float* data = nullptr;
    readFloatStream(bindIdx, stream, mesh, dest, 3, &data);
}

void MeshSerializerImpl_v1_2::readGeometryNormals(uint16_t bindIdx, DataStreamPtr& stream, Mesh* mesh, VertexData* dest)
{
    dest->vertexDeclaration->addElement(bindIdx, 0, VET_FLOAT3, VES_NORMAL);
    float* data = nullptr;
    readFloatStream(bindIdx, stream, mesh, dest, 3, &data);
}

void MeshSerializerImpl_v1_2::readGeometryColours(uint16_t bindIdx, DataStreamPtr& stream, Mesh* mesh, VertexData* dest)
{
    dest->vertexDeclaration->addElement(bindIdx, 0, VET_COLOUR, VES_DIFFUSE);
    if (dest->vertexCount == 0)
        corrupt("stream geometry without vertices", "MeshSerializerImpl_v1_2::readGeometry");
    needBytes(stream, dest->vertexCount, 4, "colour stream");
    HardwareVertexBufferSharedPtr vbuf = HardwareBufferManager::getSingleton().createVertexBuffer(
        dest->vertexDeclaration->getVertexSize(bindIdx), dest->vertexCount, mesh->getVertexBufferUsage(),
        mesh->isVertexBufferShadowed());
    auto* data = static_cast<uint32_t*>(vbuf->lock(HardwareBuffer::HBL_DISCARD));
    addLockedBuffer(bindIdx, {data, vbuf});
    dest->vertexBufferBinding->setBinding(bindIdx, vbuf);
    readUInt32s(stream, data, dest->vertexCount);
}

void MeshSerializerImpl_v1_2::readGeometryTexCoords(uint16_t bindIdx, DataStreamPtr& stream, Mesh* mesh,
                                                    VertexData* dest, uint16_t set)
{
    uint16_t dimensions = 0;
    readUInt16s(stream, &dimensions, 1);
    const VertexElementType type = VertexElement::multiplyTypeCount(VET_FLOAT1, dimensions);
    dest->vertexDeclaration->addElement(bindIdx, 0, type, VES_TEXTURE_COORDINATES, set);
    float* data = nullptr;
    readFloatStream(bindIdx, stream, mesh, dest, dimensions, &data);
}

MeshSerializerImpl_v1_1::MeshSerializerImpl_v1_1()
{
    version = "[MeshSerializer_v1.10]";
}

void MeshSerializerImpl_v1_1::readGeometryTexCoords(uint16_t bindIdx, DataStreamPtr& stream, Mesh* mesh,
                                                    VertexData* dest, uint16_t set)
{
    uint16_t dimensions = 0;
    readUInt16s(stream, &dimensions, 1);
    const VertexElementType type = VertexElement::multiplyTypeCount(VET_FLOAT1, dimensions);
    dest->vertexDeclaration->addElement(bindIdx, 0, type, VES_TEXTURE_COORDINATES, set);
    float* data = nullptr;
    readFloatStream(bindIdx, stream, mesh, dest, dimensions, &data);
    // Version 1.10 stored two-component coordinates with v flipped.
    if (dimensions == 2)
        for (size_t v = 0; v < dest->vertexCount; ++v)
            data[v * 2 + 1] = 1.0f - data[v * 2 + 1];
}

const String& MeshSerializer::currentVersion()
{
    static const String current = "[MeshSerializer_v2.00]";
    return current;
}

MeshSerializer::MeshSerializer()
{
    implementations["[MeshSerializer_v1.10]"] = new MeshSerializerImpl_v1_1();
    implementations["[MeshSerializer_v1.20]"] = new MeshSerializerImpl_v1_2();
    implementations["[MeshSerializer_v1.30]"] = new MeshSerializerImpl_v1_3();
    implementations["[MeshSerializer_v1.40]"] = new MeshSerializerImpl();
    implementations["[MeshSerializer_v2.00]"] = new MeshSerializerImpl_v2_0();
}

MeshSerializer::~MeshSerializer()
{
    for (auto& entry : implementations)
        delete entry.second;
    implementations.clear();
}

void MeshSerializer::importMesh(DataStreamPtr& stream, Mesh* mesh)
{
    determineEndianness(stream);
    uint16_t headerID = 0;
    readUInt16s(stream, &headerID, 1);
    if (headerID != HEADER_STREAM_ID)
        throw ExceptionFactory::create<Exception::ERR_INTERNAL_ERROR>("File header not found",
                                                                      "MeshSerializer::importMesh", kFile, __LINE__);
    const String ver = readLine(stream);
    stream->seek(0);
    auto it = implementations.find(ver);
    if (it == implementations.end())
        throw ExceptionFactory::create<Exception::ERR_INTERNAL_ERROR>(
            "Cannot find serializer implementation for current version " + ver, "MeshSerializer::importMesh", kFile,
            __LINE__);
    it->second->importMesh(stream, mesh);
    if (ver != currentVersion())
        logNormal("WARNING: " + mesh->getName().toString() + " is an older format (" + ver +
                  "); you should upgrade it as soon as possible" + " using the VelaMeshUpgrade tool.");
}

} // namespace Vela
