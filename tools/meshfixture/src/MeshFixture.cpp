#include "meshfixture/MeshFixture.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <stdexcept>

namespace meshfixture
{

namespace
{

// The log of the file being written (one writer runs at a time per thread).
thread_local ChunkLog* currentLog = nullptr;

struct LogScope
{
    explicit LogScope(ChunkLog* log) { currentLog = log; }
    ~LogScope() { currentLog = nullptr; }
};

// Little-endian bytes, or every multi-byte value reversed for the other byte order.
class Writer
{
public:
    explicit Writer(bool swapped) : swapped(swapped) {}

    void u16(uint16_t v) { put(&v, 2); }
    void u32(uint32_t v) { put(&v, 4); }
    void f32(float v) { put(&v, 4); }
    void boolean(bool v) { out.push_back(char(v ? 1 : 0)); }
    void text(const std::string& s)
    {
        out += s;
        out.push_back('\n');
    }
    void raw(const void* data, size_t size) { out.append(static_cast<const char*>(data), size); }
    void append(const Writer& other) { out += other.out; }
    // A chunk header with the length the format records for it.
    void chunk(uint16_t id, uint32_t length)
    {
        if (currentLog)
            currentLog->emplace_back(id, length);
        u16(id);
        u32(length);
    }
    // A chunk whose length is its header plus its payload.
    void chunk(uint16_t id, const Writer& payload)
    {
        chunk(id, uint32_t(6 + payload.out.size()));
        append(payload);
    }
    Writer child() const { return Writer(swapped); }

    std::string out;
    bool swapped;

private:
    void put(const void* p, size_t n)
    {
        char bytes[4];
        std::memcpy(bytes, p, n);
        if (swapped)
            std::reverse(bytes, bytes + n);
        out.append(bytes, n);
    }
};

bool atLeast(Version v, Version min)
{
    return int(v) >= int(min);
}

size_t typeCount(uint16_t type)
{
    switch (type)
    {
    case 0:
    case 4:
    case 5:
    case 10:
    case 11:
        return 1;
    case 1:
    case 6:
        return 2;
    case 2:
    case 7:
        return 3;
    default:
        return 4;
    }
}

size_t componentSize(uint16_t type)
{
    if (type >= 5 && type <= 8)
        return 2;
    if (type == 9)
        return 0;
    return 4;
}

// The vertex bytes of a buffer in the file's byte order.
std::vector<uint8_t> fileBytes(const Geometry& g, const VertexBuffer& b, bool swapped)
{
    std::vector<uint8_t> bytes = b.bytes;
    if (!swapped)
        return bytes;
    for (uint32_t v = 0; v < g.vertexCount; ++v)
        for (const Element& e : g.elements)
        {
            if (e.source != b.binding)
                continue;
            const size_t size = componentSize(e.type);
            // Damaged tables may place an element outside its vertex: its bytes are left as they are.
            if (size_t(e.offset) + size * typeCount(e.type) > b.vertexSize)
                continue;
            uint8_t* p = bytes.data() + size_t(v) * b.vertexSize + e.offset;
            for (size_t c = 0; size && c < typeCount(e.type); ++c, p += size)
                std::reverse(p, p + size);
        }
    return bytes;
}

size_t geometryEstimate(const Geometry& g)
{
    size_t perVertex = 0;
    for (const Element& e : g.elements)
        perVertex += typeSize(e.type);
    return 10 + size_t(g.vertexCount) * perVertex;
}

float readFloat(const uint8_t* p)
{
    float f;
    std::memcpy(&f, p, 4);
    return f;
}

void writeGeometry(Writer& w, const Geometry& g, Version version)
{
    Writer body = w.child();
    body.u32(g.vertexCount);
    if (atLeast(version, Version::V1_30))
    {
        Writer decl = w.child();
        for (const Element& e : g.elements)
        {
            Writer el = w.child();
            el.u16(e.source);
            el.u16(e.type);
            el.u16(e.semantic);
            el.u16(e.offset);
            el.u16(e.index);
            decl.chunk(0x5110, el);
        }
        body.chunk(0x5100, decl);
        std::vector<const VertexBuffer*> ordered;
        for (const VertexBuffer& b : g.buffers)
            ordered.push_back(&b);
        std::sort(ordered.begin(), ordered.end(),
                  [](const VertexBuffer* a, const VertexBuffer* b) { return a->binding < b->binding; });
        for (const VertexBuffer* b : ordered)
        {
            Writer buf = w.child();
            buf.u16(b->binding);
            buf.u16(b->vertexSize);
            Writer data = w.child();
            const std::vector<uint8_t> bytes = fileBytes(g, *b, w.swapped);
            data.raw(bytes.data(), bytes.size());
            buf.chunk(0x5210, data);
            body.chunk(0x5200, buf);
        }
    }
    else
    {
        // Streams: positions first without a header, then one chunk per other element.
        const Element* position = nullptr;
        for (const Element& e : g.elements)
            if (e.semantic == VES_POSITION)
                position = &e;
        if (!position || position->type != VET_FLOAT3)
            throw std::logic_error("stream geometry needs three-float positions");
        for (uint32_t v = 0; v < g.vertexCount; ++v)
            for (int c = 0; c < 3; ++c)
                body.f32(readFloat(g.elementData(*position, v) + 4 * c));
        for (const Element& e : g.elements)
        {
            if (&e == position)
                continue;
            Writer stream = w.child();
            if (e.semantic == VES_NORMAL)
            {
                for (uint32_t v = 0; v < g.vertexCount; ++v)
                    for (int c = 0; c < 3; ++c)
                        stream.f32(readFloat(g.elementData(e, v) + 4 * c));
                body.chunk(0x5100, stream);
            }
            else if (e.semantic == VES_DIFFUSE)
            {
                for (uint32_t v = 0; v < g.vertexCount; ++v)
                {
                    uint32_t c;
                    std::memcpy(&c, g.elementData(e, v), 4);
                    stream.u32(c);
                }
                body.chunk(0x5200, stream);
            }
            else if (e.semantic == VES_TEXTURE_COORDINATES)
            {
                const uint16_t dim = uint16_t(typeCount(e.type));
                stream.u16(dim);
                for (uint32_t v = 0; v < g.vertexCount; ++v)
                    for (uint16_t c = 0; c < dim; ++c)
                    {
                        float f = readFloat(g.elementData(e, v) + 4 * c);
                        // Version 1.10 stores v flipped in two-component coordinates.
                        if (version == Version::V1_10 && dim == 2 && c == 1)
                            f = 1.0f - f;
                        stream.f32(f);
                    }
                body.chunk(0x5300, stream);
            }
            else
            {
                throw std::logic_error("element not expressible as a stream");
            }
        }
    }
    w.chunk(0x5000, body);
}

void writeIndices(Writer& w, const std::vector<uint32_t>& indices, bool is32)
{
    for (uint32_t i : indices)
    {
        if (is32)
            w.u32(i);
        else
            w.u16(uint16_t(i));
    }
}

size_t blockLength(const std::vector<BoneAssignment>& added)
{
    const AssignmentArrays a = assignmentArrays(added);
    return 14 + 4 * a.firstAssignment.size() + 12 * a.records.size();
}

void writeAssignments(Writer& w, const std::vector<BoneAssignment>& added, Version version, uint16_t chunkId)
{
    if (version == Version::V2_00)
    {
        const AssignmentArrays a = assignmentArrays(added);
        Writer block = w.child();
        block.u32(uint32_t(a.firstAssignment.size()));
        for (int32_t first : a.firstAssignment)
            block.u32(uint32_t(first));
        block.u32(uint32_t(a.records.size()));
        for (const BoneAssignment& r : a.records)
        {
            block.u32(r.vertex);
            block.u16(r.bone);
            block.u16(0); // padding
            block.f32(r.weight);
        }
        w.chunk(0x7100, block);
        return;
    }
    for (const BoneAssignment& b : added)
    {
        Writer one = w.child();
        one.u32(b.vertex);
        one.u16(b.bone);
        one.f32(b.weight);
        w.chunk(chunkId, one);
    }
}

size_t subMeshEstimate(const SubMesh& s)
{
    size_t length = 13 + s.material.size() + 4 * s.indices.size();
    if (!s.useSharedVertices)
        length += geometryEstimate(s.geometry);
    for (const auto& alias : s.textureAliases)
        length += 8 + alias.first.size() + alias.second.size();
    return length + 8 + blockLength(s.boneAssignments);
}

Writer edgeLists(const Writer& parent, const Mesh& mesh, Version version)
{
    Writer lists = parent.child();
    for (const EdgeListLod& lod : mesh.edgeLists)
    {
        Writer l = parent.child();
        l.u16(lod.lodIndex);
        l.boolean(lod.manual);
        if (!lod.manual)
        {
            if (atLeast(version, Version::V1_40))
                l.boolean(lod.closed);
            l.u32(uint32_t(lod.triangles.size()));
            l.u32(uint32_t(lod.groups.size()));
            for (const EdgeTriangle& t : lod.triangles)
            {
                l.u32(t.indexSet);
                l.u32(t.vertexSet);
                for (uint32_t i : t.vertIndex)
                    l.u32(i);
                for (uint32_t i : t.sharedVertIndex)
                    l.u32(i);
                for (float f : t.normal)
                    l.f32(f);
            }
            for (const EdgeGroup& g : lod.groups)
            {
                Writer eg = parent.child();
                eg.u32(g.vertexSet);
                if (atLeast(version, Version::V1_40))
                {
                    eg.u32(g.triStart);
                    eg.u32(g.triCount);
                }
                eg.u32(uint32_t(g.edges.size()));
                for (const Edge& e : g.edges)
                {
                    for (uint32_t i : e.triIndex)
                        eg.u32(i);
                    for (uint32_t i : e.vertIndex)
                        eg.u32(i);
                    for (uint32_t i : e.sharedVertIndex)
                        eg.u32(i);
                    eg.boolean(e.degenerate);
                }
                l.chunk(0xB110, eg);
            }
        }
        lists.chunk(0xB100, l);
    }
    return lists;
}

Writer animationChunk(const Writer& parent, const Animation& a)
{
    Writer an = parent.child();
    an.text(a.name);
    an.f32(a.length);
    for (const Track& t : a.tracks)
    {
        Writer tr = parent.child();
        tr.u16(t.type);
        tr.u16(t.target);
        if (t.type == 1)
            for (const MorphKey& k : t.morphKeys)
            {
                Writer kf = parent.child();
                kf.f32(k.time);
                for (float f : k.positions)
                    kf.f32(f);
                tr.chunk(0xD111, kf);
            }
        else
            for (const PoseKey& k : t.poseKeys)
            {
                Writer kf = parent.child();
                kf.f32(k.time);
                for (const PoseRef& r : k.refs)
                {
                    Writer ref = parent.child();
                    ref.u16(r.pose);
                    ref.f32(r.influence);
                    kf.chunk(0xD113, ref);
                }
                tr.chunk(0xD112, kf);
            }
        an.chunk(0xD110, tr);
    }
    return an;
}

Writer nameTable(const Writer& parent, const Mesh& mesh)
{
    Writer table = parent.child();
    for (const auto& entry : mesh.subMeshNames)
    {
        Writer el = parent.child();
        el.u16(entry.first);
        el.text(entry.second);
        table.chunk(0xA100, el);
    }
    return table;
}

} // namespace

const std::vector<Version>& allVersions()
{
    static const std::vector<Version> versions = {Version::V1_10, Version::V1_20, Version::V1_30, Version::V1_40,
                                                  Version::V2_00};
    return versions;
}

const char* versionLine(Version v)
{
    switch (v)
    {
    case Version::V1_10:
        return "[MeshSerializer_v1.10]";
    case Version::V1_20:
        return "[MeshSerializer_v1.20]";
    case Version::V1_30:
        return "[MeshSerializer_v1.30]";
    case Version::V1_40:
        return "[MeshSerializer_v1.40]";
    case Version::V2_00:
        return "[MeshSerializer_v2.00]";
    }
    return "";
}

const char* versionTag(Version v)
{
    static const char* tags[] = {"110", "120", "130", "140", "200"};
    return tags[int(v)];
}

size_t typeSize(uint16_t type)
{
    static const size_t sizes[] = {4, 8, 12, 16, 4, 2, 4, 6, 8, 4, 4, 4};
    return type < 12 ? sizes[type] : 0;
}

size_t Geometry::vertexSize(uint16_t binding) const
{
    size_t size = 0;
    for (const Element& e : elements)
        if (e.source == binding)
            size += typeSize(e.type);
    return size;
}

const uint8_t* Geometry::elementData(const Element& e, uint32_t vertex) const
{
    for (const VertexBuffer& b : buffers)
        if (b.binding == e.source)
            return b.bytes.data() + size_t(vertex) * b.vertexSize + e.offset;
    throw std::logic_error("element without buffer");
}

AssignmentArrays assignmentArrays(const std::vector<BoneAssignment>& added)
{
    AssignmentArrays a;
    uint32_t maxVertex = 0;
    for (const BoneAssignment& b : added)
        maxVertex = std::max(maxVertex, b.vertex + 1);
    std::map<uint32_t, std::vector<BoneAssignment>> byVertex;
    for (const BoneAssignment& b : added)
        byVertex[b.vertex].insert(byVertex[b.vertex].begin(), b);
    a.firstAssignment.assign(maxVertex, -1);
    for (const auto& entry : byVertex)
    {
        a.firstAssignment[entry.first] = int32_t(a.records.size());
        a.records.insert(a.records.end(), entry.second.begin(), entry.second.end());
    }
    return a;
}

std::string writeMesh(const Mesh& mesh, Version version, bool swapped, ChunkLog* log)
{
    LogScope scope(log);
    Writer file(swapped);
    file.u16(0x1000);
    file.text(versionLine(version));

    Writer body = file.child();
    body.boolean(!mesh.skeleton.empty());
    size_t estimate = 10;
    if (mesh.hasSharedGeometry)
    {
        writeGeometry(body, mesh.sharedGeometry, version);
        if (mesh.sharedGeometry.vertexCount)
            estimate += geometryEstimate(mesh.sharedGeometry);
    }
    for (const SubMesh& s : mesh.subMeshes)
    {
        Writer sub = file.child();
        sub.text(s.material);
        sub.boolean(s.useSharedVertices);
        sub.u32(uint32_t(s.indices.size()));
        sub.boolean(s.indices32);
        writeIndices(sub, s.indices, s.indices32);
        if (!s.useSharedVertices)
            writeGeometry(sub, s.geometry, version);
        for (const auto& alias : s.textureAliases)
        {
            Writer a = file.child();
            a.text(alias.first);
            a.text(alias.second);
            sub.chunk(0x4200, a);
        }
        if (s.writeOperation)
        {
            Writer op = file.child();
            op.u16(s.operation);
            sub.chunk(0x4010, op);
        }
        writeAssignments(sub, s.boneAssignments, version, 0x4100);
        const size_t subEstimate = subMeshEstimate(s);
        estimate += subEstimate;
        body.chunk(0x4000, uint32_t(subEstimate));
        body.append(sub);
    }
    if (!mesh.skeleton.empty())
    {
        Writer link = file.child();
        link.text(mesh.skeleton);
        body.chunk(0x6000, link);
        estimate += 7 + mesh.skeleton.size();
        writeAssignments(body, mesh.boneAssignments, version, 0x7000);
    }
    if (mesh.lodCount > 1)
    {
        body.chunk(0x8000, 9);
        body.u16(mesh.lodCount);
        body.boolean(mesh.lodManual);
        for (const LodUsage& usage : mesh.lodUsages)
        {
            Writer u = file.child();
            u.f32(usage.fromDepthSquared);
            if (mesh.lodManual)
            {
                Writer m = file.child();
                m.text(usage.manualName);
                u.chunk(0x8110, m);
            }
            else
                for (const GeneratedLevel& g : usage.generated)
                {
                    Writer gen = file.child();
                    gen.u32(uint32_t(g.indices.size()));
                    gen.boolean(g.indices32);
                    writeIndices(gen, g.indices, g.indices32);
                    u.chunk(0x8120, gen);
                }
            body.chunk(0x8100, u);
        }
    }
    {
        Writer bounds = file.child();
        for (float f : mesh.boundsMin)
            bounds.f32(f);
        for (float f : mesh.boundsMax)
            bounds.f32(f);
        bounds.f32(mesh.radius);
        body.chunk(0x9000, bounds);
    }
    {
        Writer table = nameTable(file, mesh);
        body.chunk(0xA000, table);
        estimate += 6 + table.out.size();
    }
    if (mesh.hasEdgeLists)
    {
        Writer lists = edgeLists(file, mesh, version);
        body.chunk(0xB000, lists);
        estimate += 6 + lists.out.size();
    }
    if (!mesh.poses.empty())
    {
        Writer poses = file.child();
        for (const Pose& p : mesh.poses)
        {
            Writer pose = file.child();
            pose.text(p.name);
            pose.u16(p.target);
            for (const PoseVertex& v : p.vertices)
            {
                Writer pv = file.child();
                pv.u32(v.index);
                for (float f : v.offset)
                    pv.f32(f);
                pose.chunk(0xC111, pv);
            }
            poses.chunk(0xC100, pose);
        }
        body.chunk(0xC000, poses);
    }
    if (!mesh.animations.empty())
    {
        Writer animations = file.child();
        for (const Animation& a : mesh.animations)
        {
            Writer an = animationChunk(file, a);
            estimate += 6 + an.out.size();
            animations.chunk(0xD100, an);
        }
        body.chunk(0xD000, animations);
    }
    for (const Extremes& e : mesh.extremes)
    {
        Writer ex = file.child();
        ex.u16(e.subMesh);
        for (float f : e.points)
            ex.f32(f);
        body.chunk(0xE000, ex);
    }
    file.chunk(0x3000, uint32_t(estimate));
    file.append(body);
    return file.out;
}

std::string writeSkeleton(const Skeleton& skeleton, bool swapped, ChunkLog* log)
{
    LogScope scope(log);
    Writer file(swapped);
    file.u16(0x1000);
    file.text("[Serializer_v1.10]");
    auto quaternion = [](Writer& w, const float(&q)[4])
    {
        w.f32(q[1]);
        w.f32(q[2]);
        w.f32(q[3]);
        w.f32(q[0]);
    };
    for (const Bone& b : skeleton.bones)
    {
        // The name's bytes are not counted in the length.
        file.chunk(0x2000, b.hasScale ? 48 : 36);
        file.text(b.name);
        file.u16(b.handle);
        for (float f : b.position)
            file.f32(f);
        quaternion(file, b.orientation);
        if (b.hasScale)
            for (float f : b.scale)
                file.f32(f);
    }
    for (const BoneParent& p : skeleton.parents)
    {
        Writer c = file.child();
        c.u16(p.child);
        c.u16(p.parent);
        file.chunk(0x3000, c);
    }
    for (const SkeletonAnimation& a : skeleton.animations)
    {
        Writer an = file.child();
        an.text(a.name);
        an.f32(a.length);
        for (const SkeletonTrack& t : a.tracks)
        {
            Writer tr = file.child();
            tr.u16(t.bone);
            for (const KeyFrame& k : t.keys)
            {
                Writer kf = file.child();
                kf.f32(k.time);
                quaternion(kf, k.rotation);
                for (float f : k.translation)
                    kf.f32(f);
                if (k.hasScale)
                    for (float f : k.scale)
                        kf.f32(f);
                tr.chunk(0x4110, kf);
            }
            an.chunk(0x4100, tr);
        }
        file.chunk(0x4000, an);
    }
    for (const AnimationLink& l : skeleton.links)
    {
        Writer link = file.child();
        link.text(l.name);
        link.f32(l.scale);
        file.chunk(0x5000, link);
    }
    return file.out;
}

} // namespace meshfixture
