// Scene queries as the scene manager makes them: a region (box, sphere, plane-bounded volumes), a ray or the
// whole scene for intersections, with query and type masks. Executing them belongs to the query classes.
#pragma once

#include "vela/AllocatedObject.h"
#include "vela/AxisAlignedBox.h"
#include "vela/Plane.h"
#include "vela/Ray.h"
#include "vela/Sphere.h"

#include <cstdint>
#include <vector>

namespace Vela
{

class SceneManager;

using PlaneBoundedVolume = std::vector<Plane>;
using PlaneBoundedVolumeList = std::vector<PlaneBoundedVolume>;

class SceneQuery : public AllocatedObject<CategorisedAllocPolicy<MEMCATEGORY_GENERAL>>
{
public:
    explicit SceneQuery(SceneManager* mgr) : parentSceneManager(mgr) {}
    virtual ~SceneQuery() = default;
    void setQueryMask(uint32_t mask) { queryMask = mask; }
    uint32_t getQueryMask() const { return queryMask; }
    void setQueryTypeMask(uint32_t mask) { queryTypeMask = mask; }
    uint32_t getQueryTypeMask() const { return queryTypeMask; }
    SceneManager* getSceneManager() const { return parentSceneManager; }

protected:
    SceneManager* parentSceneManager;
    uint32_t queryMask = 0xFFFFFFFF;
    uint32_t queryTypeMask = 0xD7FFFFFF;
};

class DefaultAxisAlignedBoxSceneQuery : public SceneQuery
{
public:
    using SceneQuery::SceneQuery;
    void setBox(const AxisAlignedBox& b) { box = b; }
    const AxisAlignedBox& getBox() const { return box; }

private:
    AxisAlignedBox box;
};

class DefaultSphereSceneQuery : public SceneQuery
{
public:
    using SceneQuery::SceneQuery;
    void setSphere(const Sphere& s) { sphere = s; }
    const Sphere& getSphere() const { return sphere; }

private:
    Sphere sphere;
};

class DefaultPlaneBoundedVolumeListSceneQuery : public SceneQuery
{
public:
    using SceneQuery::SceneQuery;
    void setVolumes(const PlaneBoundedVolumeList& v) { volumes = v; }
    const PlaneBoundedVolumeList& getVolumes() const { return volumes; }

private:
    PlaneBoundedVolumeList volumes;
};

class DefaultRaySceneQuery : public SceneQuery
{
public:
    using SceneQuery::SceneQuery;
    void setRay(const Ray& r) { ray = r; }
    const Ray& getRay() const { return ray; }

private:
    Ray ray;
};

class DefaultIntersectionSceneQuery : public SceneQuery
{
public:
    using SceneQuery::SceneQuery;
};

} // namespace Vela
