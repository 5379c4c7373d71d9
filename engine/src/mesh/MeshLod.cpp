// A mesh's levels of detail (generated index lists or manual meshes) and the edge list of each level.
#include "vela/EdgeListBuilder.h"
#include "vela/Exception.h"
#include "vela/LogManager.h"
#include "vela/Mesh.h"
#include "vela/MeshManager.h"
#include "vela/ProgressiveMesh.h"
#include "vela/VertexIndexData.h"

#include <algorithm>

namespace Vela
{

const MeshLodUsage& Mesh::getLodLevel(uint16_t index) const
{
    MeshLodUsage& usage = meshLodUsageList[index];
    if (isLodManualFlag && index > 0 && !usage.manualMesh && !loadingLodLevels)
    {
        // A level naming this mesh, or a mesh whose levels lead back here, is not followed.
        loadingLodLevels = true;
        try
        {
            if (usage.manualName != getName())
            {
                MeshPtr manual = MeshManager::getSingleton().loadMesh(usage.manualName);
                if (manual && !manual->loadingLodLevels)
                {
                    usage.manualMesh = manual;
                    if (!usage.edgeData)
                        usage.edgeData = manual->getEdgeList(0);
                }
            }
        }
        catch (const Exception&)
        {
            if (LogManager* logs = LogManager::getSingletonPtr())
                logs->logMessage("Error while loading manual LOD level " + usage.manualName.toString() +
                                     " - this LOD level will not be rendered. You can " +
                                     "ignore this error in offline mesh tools.",
                                 LML_NORMAL);
        }
        loadingLodLevels = false;
    }
    return usage;
}

uint16_t Mesh::getLodIndexSquaredDepth(Real squaredDepth) const
{
    for (size_t i = 0; i < meshLodUsageList.size(); ++i)
        if (meshLodUsageList[i].fromDepthSquared > squaredDepth)
            return uint16_t(i - 1);
    return uint16_t(meshLodUsageList.size() - 1);
}

void Mesh::createManualLodLevel(Real fromDepth, const TVelaName& meshName)
{
    isLodManualFlag = true;
    MeshLodUsage usage;
    usage.fromDepthSquared = fromDepth * fromDepth;
    usage.manualName = meshName;
    meshLodUsageList.push_back(usage);
    ++numLods;
    std::stable_sort(meshLodUsageList.begin(), meshLodUsageList.end(),
                     [](const MeshLodUsage& a, const MeshLodUsage& b)
                     { return a.fromDepthSquared < b.fromDepthSquared; });
}

void Mesh::updateManualLodLevel(uint16_t index, const TVelaName& meshName)
{
    MeshLodUsage& usage = meshLodUsageList[index];
    usage.manualName = meshName;
    usage.manualMesh.setNull();
    delete usage.edgeData;
    usage.edgeData = nullptr;
}

void Mesh::_setLodInfo(uint16_t numLevels, bool isManual)
{
    numLods = numLevels;
    meshLodUsageList.resize(numLevels);
    for (SubMesh* sub : subMeshList)
        sub->mLodFaceList.resize(numLevels > 0 ? numLevels - 1 : 0, nullptr);
    isLodManualFlag = isManual;
}

void Mesh::_setLodUsage(uint16_t level, const MeshLodUsage& usage)
{
    meshLodUsageList[level] = usage;
}

void Mesh::generateLodLevels(const LodDistanceList& lodDistances, int reductionMethod, Real reductionValue)
{
    removeLodLevels();
    if (LogManager* logs = LogManager::getSingletonPtr())
    {
        plat::CriticalSectionGuard guard(logs->getLock());
        logs->logMessage("Generating " + std::to_string(lodDistances.size()) + " lower LODs for mesh " +
                             getName().toString(),
                         LML_NORMAL);
    }
    for (SubMesh* sub : subMeshList)
    {
        VertexData* vd = sub->getVertexDataInUse();
        if (!vd)
            continue;
        ProgressiveMesh pm(vd, sub->indexData);
        pm.build(uint16_t(lodDistances.size()), &sub->mLodFaceList, reductionMethod, reductionValue);
    }
    meshLodUsageList.resize(lodDistances.size() + 1);
    for (size_t i = 0; i < lodDistances.size(); ++i)
    {
        MeshLodUsage& usage = meshLodUsageList[i + 1];
        usage.fromDepthSquared = lodDistances[i] * lodDistances[i];
        usage.manualName = TVelaName();
        usage.manualMesh.setNull();
        usage.edgeData = nullptr;
    }
    numLods = uint16_t(lodDistances.size() + 1);
}

void Mesh::removeLodLevels()
{
    if (!isLodManualFlag)
        for (SubMesh* sub : subMeshList)
            sub->removeLodLevels();
    freeEdgeList();
    meshLodUsageList.clear();
    numLods = 1;
    meshLodUsageList.resize(1);
    isLodManualFlag = false;
}

void Mesh::buildEdgeList()
{
    if (edgeListsBuilt)
        return;
    for (size_t i = 0; i < meshLodUsageList.size(); ++i)
    {
        if (isLodManualFlag && i > 0)
        {
            const MeshLodUsage& usage = getLodLevel(uint16_t(i));
            if (usage.manualMesh)
            {
                if (!usage.manualMesh->isEdgeListBuilt() && usage.manualMesh->getAutoBuildEdgeLists())
                    usage.manualMesh->buildEdgeList();
                meshLodUsageList[i].edgeData = usage.manualMesh->getEdgeList(0);
            }
            continue;
        }
        EdgeListBuilder builder;
        size_t vertexSetCount = 0;
        if (sharedVertexData)
        {
            builder.addVertexData(sharedVertexData);
            ++vertexSetCount;
        }
        for (SubMesh* sub : subMeshList)
        {
            if (sub->operationType != RenderOperation::OT_TRIANGLE_LIST &&
                sub->operationType != RenderOperation::OT_TRIANGLE_STRIP &&
                sub->operationType != RenderOperation::OT_TRIANGLE_FAN)
                continue;
            const IndexData* indices =
                i == 0 ? sub->indexData : (i - 1 < sub->mLodFaceList.size() ? sub->mLodFaceList[i - 1] : nullptr);
            if (!indices)
                continue;
            if (sub->useSharedVertices)
            {
                if (sharedVertexData)
                    builder.addIndexData(indices, 0, sub->operationType);
            }
            else if (sub->vertexData)
            {
                builder.addVertexData(sub->vertexData);
                builder.addIndexData(indices, vertexSetCount++, sub->operationType);
            }
        }
        meshLodUsageList[i].edgeData = builder.build();
    }
    edgeListsBuilt = true;
}

void Mesh::freeEdgeList()
{
    // Whatever was stored is freed, also after a reader stopped halfway through the edge lists.
    for (size_t i = 0; i < meshLodUsageList.size(); ++i)
    {
        if (!isLodManualFlag || i == 0)
            delete meshLodUsageList[i].edgeData;
        meshLodUsageList[i].edgeData = nullptr;
    }
    edgeListsBuilt = false;
}

EdgeData* Mesh::getEdgeList(uint16_t lodIndex)
{
    if (!edgeListsBuilt && autoBuildEdgeLists)
        buildEdgeList();
    return getLodLevel(lodIndex).edgeData;
}

EdgeData* Mesh::getEdgeList(uint16_t lodIndex) const
{
    return getLodLevel(lodIndex).edgeData;
}

void Mesh::prepareForShadowVolume()
{
    if (preparedForShadowVolumes)
        return;
    if (sharedVertexData)
        sharedVertexData->prepareForShadowVolume();
    for (SubMesh* sub : subMeshList)
        if (!sub->useSharedVertices && sub->vertexData)
            sub->vertexData->prepareForShadowVolume();
    preparedForShadowVolumes = true;
}

void Mesh::postLoadImpl()
{
    MeshManager* meshes = MeshManager::getSingletonPtr();
    if (!meshes || !meshes->getPrepareAllMeshesForShadowVolumes())
        return;
    if (edgeListsBuilt || autoBuildEdgeLists)
        prepareForShadowVolume();
    if (!edgeListsBuilt && autoBuildEdgeLists)
        buildEdgeList();
}

} // namespace Vela
