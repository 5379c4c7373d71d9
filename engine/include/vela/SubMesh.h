// One part of a mesh drawn with one material and one primitive type: the mesh's shared vertices or its own,
// its index data, bone assignments, generated level-of-detail index lists, texture aliases and extremity points.
#pragma once

#include "vela/AxisAlignedBox.h"
#include "vela/RenderOperation.h"
#include "vela/VelaObject.h"
#include "vela/VertexBoneAssignments.h"

#include <map>
#include <vector>

namespace Vela
{

class IndexData;
class Mesh;
class VertexData;

class SubMesh : public VelaObject
{
    VELA_DECLARE_CLASS()

public:
    using LODFaceList = std::vector<IndexData*>;
    using AliasTextureNamePairList = std::map<TVelaName, TVelaName>;

    SubMesh();
    ~SubMesh() override;
    SubMesh(const SubMesh&) = delete;
    SubMesh& operator=(const SubMesh&) = delete;

    bool useSharedVertices = true;
    RenderOperation::OperationType operationType = RenderOperation::OT_TRIANGLE_LIST;
    VertexData* vertexData = nullptr;
    IndexData* indexData;
    VertexBoneAssignments boneAssignments;
    std::vector<AxisAlignedBox> texCoordBounds;
    LODFaceList mLodFaceList;
    std::vector<Vector3> extremityPoints;
    Mesh* parent = nullptr;

    // The render operation of a level of detail: its face list when it has one, else the own indices.
    void _getRenderOperation(RenderOperation& rend, uint16_t lodIndex = 0);
    void setMaterialName(const TVelaName& name);
    const TVelaName& getMaterialName() const { return materialName; }
    bool isMatInitialised() const { return matInitialised; }
    void _setMaterialInitialised(bool on) { matInitialised = on; }
    // InvalidParametersException on a sub-mesh that uses shared vertices.
    void addBoneAssignment(const VertexBoneAssignment& vertBoneAssign);
    void clearBoneAssignments() { boneAssignments.clearBoneAssignments(); }
    unsigned short getNumBlendWeightsPerVertex() const { return boneAssignments.getNumBlendWeightsPerVertex(); }
    void _compileBoneAssignments();
    void addTextureAlias(const TVelaName& aliasName, const TVelaName& textureName);
    void removeTextureAlias(const TVelaName& aliasName) { textureAliases.erase(aliasName); }
    void removeAllTextureAliases() { textureAliases.clear(); }
    const AliasTextureNamePairList& getTextureAliases() const { return textureAliases; }
    bool hasTextureAliases() const { return !textureAliases.empty(); }
    // Answers whether a new material was made for the aliases.
    bool updateMaterialUsingTextureAliases();
    int getVertexAnimationType();
    // The stored type, without bringing the mesh's types up to date.
    int getVertexAnimationTypeRaw() const { return vertexAnimationType; }
    void _setVertexAnimationType(int type) { vertexAnimationType = type; }
    void generateExtremes(size_t count);
    void removeLodLevels();
    // The vertex data in use: the mesh's shared data or the own one.
    VertexData* getVertexDataInUse() const;
    const VertexBoneAssignments& getBoneAssignmentsInUse() const;

    static void registerProperties();
    static void unregisterProperties();

protected:
    // Reached by the property tables.
    TVelaName materialName;
    bool matInitialised = false;
    AliasTextureNamePairList textureAliases;
    int vertexAnimationType = 0;
};

} // namespace Vela
