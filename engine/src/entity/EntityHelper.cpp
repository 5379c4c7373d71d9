#pragma GCC diagnostic ignored "-Winvalid-offsetof"
#include "vela/EntityHelper.h"

#include "vela/AnimNode.h"
#include "vela/BasicProperties.h"
#include "vela/Exception.h"
#include "vela/LogManager.h"
#include "vela/MaterialManager.h"
#include "vela/MeshManager.h"
#include "vela/ObjectContainerProperty.h"
#include "vela/PropertySet.h"
#include "vela/PropertySystem.h"
#include "vela/Skeleton.h"
#include "vela/SkeletonInstance.h"
#include "vela/StringUtil.h"
#include "vela/StructProperty.h"
#include "vela/SubEntity.h"
#include "vela/SubMesh.h"

#include <algorithm>
#include <memory>

namespace Vela
{

VELA_IMPLEMENT_CLASS(ColorBlending, "ColorBlending", VelaObject);
VELA_IMPLEMENT_CLASS(EntityHelper, "EntityHelper", VelaObject);

namespace
{
constexpr const char* kFile = "engine/3d/velanew/velamain/src/VelaEntityHelper";
const TVelaName& silhouetteScheme()
{
    static const TVelaName name("ImageSilhouette");
    return name;
}

void logLine(LogMessageLevel level, const String& text)
{
    if (LogManager* logs = LogManager::getSingletonPtr())
        logs->logMessage(level, text);
}

String baseResourceName(const MovableObject* object)
{
    ResourcePtr resource = object->getBaseResource();
    return resource ? resource->getName().toString() : String();
}

const ColourValue& passColour(const Pass* pass, int channel)
{
    switch (channel)
    {
    case EntityHelper::CH_DIFFUSE:
        return pass->getDiffuse();
    case EntityHelper::CH_EMISSIVE:
        return pass->getSelfIllumination();
    case EntityHelper::CH_AMBIENT:
        return pass->getAmbient();
    default:
        return pass->getSpecular();
    }
}

void setPassColour(Pass* pass, int channel, const ColourValue& colour)
{
    switch (channel)
    {
    case EntityHelper::CH_DIFFUSE:
        pass->setDiffuse(colour);
        break;
    case EntityHelper::CH_EMISSIVE:
        pass->setSelfIllumination(colour);
        break;
    case EntityHelper::CH_AMBIENT:
        pass->setAmbient(colour);
        break;
    default:
        pass->setSpecular(colour);
        break;
    }
}
} // namespace

EntityHelper::EntityHelper(Entity* entity) : entity(entity) {}

EntityHelper::~EntityHelper()
{
    _dropPassState();
}

template <class F>
void EntityHelper::forEachAttachedEntity(F&& f)
{
    if (!entity || !entity->_getAttachedObjects())
        return;
    for (auto& entry : *entity->_getAttachedObjects())
    {
        MovableObject* object = entry.second;
        if (object->getMovableType() == TVelaName("Entity") && object->getUserAny().isEmpty())
            f(static_cast<Entity*>(object)->getEntityHelper());
    }
}

Entity* EntityHelper::createEntity(const TVelaName& name, const TVelaName& meshName)
{
    MeshPtr mesh;
    if (MeshManager* meshes = MeshManager::getSingletonPtr())
        mesh = meshes->loadMesh(meshName);
    if (!mesh)
        throw ExceptionFactory::create<Exception::ERR_INVALIDPARAMS>(
            "'mesh' parameter required when constructing an Entity. EntityName:[" + name.toString() + "]",
            "EntityHelper::createEntity", kFile, 73);
    auto* created = new Entity(name, mesh, false);
    if (created->isInitialised())
        return created;
    delete created;
    throw ExceptionFactory::create<Exception::ERR_INTERNAL_ERROR>(
        "某些原因（后台载入Mesh中？）导致没法成功创建Entity:[" + name.toString() + "] MeshName:[" +
            meshName.toString() + "]",
        "EntityHelper::createEntity", kFile, 83);
}

TagPoint* EntityHelper::attachObjectToBone(MovableObject* object, const TVelaName& boneName,
                                           const Quaternion& offsetOrientation, const Vector3& offsetPosition)
{
    const String objectName = object->getName().toString();
    const String resourceName = baseResourceName(object);
    const String bone = boneName.toString();
    if (!entity || !entity->getMesh())
    {
        logLine(LML_NORMAL,
                StringUtil::format("EntityHelper::attachObjectToBone 正在绑定MO[%s]%s到EntityHelper的骨点[%s]"
                                   "上时出错，EntityHelper未创建。\n",
                                   objectName.c_str(), resourceName.c_str(), bone.c_str()));
        return nullptr;
    }
    const String entityName = entity->getName().toString();
    const String meshName = entity->getMesh()->getName().toString();
    auto fail = [&](const char* reason)
    {
        logLine(LML_NORMAL,
                StringUtil::format((String("EntityHelper::attachObjectToBone "
                                           "正在绑定MO[%s]%s到EntityHelper[%s]模型[%s]的骨点[%s]上时出错，") +
                                    reason + "\n")
                                       .c_str(),
                                   objectName.c_str(), resourceName.c_str(), entityName.c_str(), meshName.c_str(),
                                   bone.c_str()));
        return nullptr;
    };
    if (object->isAttached())
        return fail("MO已绑定到其他地方。");
    if (!hasSkeleton())
        return fail("EntityHelper没有骨骼。");
    if (!hasBone(boneName))
        return fail("EntityHelper没有这个骨点。");
    return entity->getCurrentLodEntity()->attachObjectToBone(boneName, object, offsetOrientation, offsetPosition);
}

void EntityHelper::detachObjectFromBone(MovableObject* object)
{
    bool attached = false;
    if (entity && entity->_getAttachedObjects())
        for (auto& entry : *entity->_getAttachedObjects())
            attached = attached || entry.second == object;
    if (attached)
    {
        entity->detachObjectFromBone(object);
        return;
    }
    logLine(LML_NORMAL,
            StringUtil::format(
                "EntityHelper::detachObjectFromBone 正在解除MO[%s]到EntityHelper[%s]模型[%s]时出错，此MO没挂接上去。\n",
                object->getName().toString().c_str(), entity ? entity->getName().toString().c_str() : "",
                entity && entity->getMesh() ? entity->getMesh()->getName().toString().c_str() : ""));
}

bool EntityHelper::hasSkeleton() const
{
    return entity && entity->hasSkeleton();
}

bool EntityHelper::hasBone(const TVelaName& boneName) const
{
    return hasSkeleton() && entity->getSkeleton()->getSkeleton()->hasBone(boneName);
}

void EntityHelper::setAlpha(Real value)
{
    if (!entity)
        return;
    const Real clamped = std::clamp(value, Real(0), Real(1));
    if (clamped != alpha)
    {
        alpha = clamped;
        alphaDirty = true;
    }
    forEachAttachedEntity([&](EntityHelper* helper) { helper->setAlpha(clamped); });
}

void EntityHelper::updateFade()
{
    if (fadeRate == 0)
        return;
    if ((alpha <= 0 && fadeRate > 0) || (alpha >= 1 && fadeRate < 0))
        fadeRate = 0;
    if (fadeRate != 0)
        setAlpha(alpha - fadeRate);
}

void EntityHelper::_notifyCurrentCamera()
{
    updateFade();
    if (alphaDirty)
    {
        refreshPasses(true);
        alphaDirty = false;
        instanceValuesDirty = false;
    }
    else if (instanceValuesDirty)
    {
        refreshPasses(false);
        instanceValuesDirty = false;
    }
}

void EntityHelper::addInstanceValue(const StaticInstanceValue* value, Channel channel, int32_t blendingType,
                                    const ColourValue& colour)
{
    ColorBlending& blending = colorBlendings[channel][value];
    blending.setName(TVelaName());
    blending.blendingType = blendingType;
    blending.colour = colour;
    blending.owner = this;
    instanceValuesDirty = true;
    forEachAttachedEntity([&](EntityHelper* helper)
                          { helper->addInstanceValue(value, channel, blendingType, colour); });
}

void EntityHelper::removeInstanceValue(const StaticInstanceValue* value, Channel channel)
{
    if (colorBlendings[channel].erase(value))
        instanceValuesDirty = true;
    forEachAttachedEntity([&](EntityHelper* helper) { helper->removeInstanceValue(value, channel); });
}

void EntityHelper::markInstanceValuesDirty()
{
    for (ColorBlendingMap& map : colorBlendings)
        for (auto& entry : map)
            entry.second.owner = this;
    instanceValuesDirty = true;
}

void EntityHelper::_recordPass(Pass* pass)
{
    if (passInfos.count(pass))
        return;
    PassInfo& info = passInfos[pass];
    for (int c = 0; c < 4; ++c)
        info.colours[c] = passColour(pass, c);
    info.depthWrite = pass->getDepthWriteEnabled();
    info.sourceBlend = pass->getSourceBlendFactor();
    info.destBlend = pass->getDestBlendFactor();
}

const EntityHelper::PassInfo* EntityHelper::findPassInfo(const Pass* pass) const
{
    auto it = passInfos.find(pass);
    return it == passInfos.end() ? nullptr : &it->second;
}

ColourValue EntityHelper::blendChannelColour(const Pass* pass, Channel channel) const
{
    const PassInfo* info = findPassInfo(pass);
    ColourValue colour = info ? info->colours[channel] : passColour(pass, channel);
    for (const auto& entry : colorBlendings[channel])
    {
        const ColourValue& c = entry.second.colour;
        switch (entry.second.blendingType)
        {
        case ColorBlending::BT_Replace:
            colour = c;
            break;
        case ColorBlending::BT_Add:
            colour = ColourValue(colour.r + c.r, colour.g + c.g, colour.b + c.b, colour.a + c.a);
            break;
        case ColorBlending::BT_Sub:
            colour = ColourValue(colour.r - c.r, colour.g - c.g, colour.b - c.b, colour.a - c.a);
            break;
        case ColorBlending::BT_Mul:
            colour = ColourValue(colour.r * c.r, colour.g * c.g, colour.b * c.b, colour.a * c.a);
            break;
        case ColorBlending::BT_AlphaBlend:
            colour = ColourValue(colour.r + (c.r - colour.r) * c.a, colour.g + (c.g - colour.g) * c.a,
                                 colour.b + (c.b - colour.b) * c.a, colour.a);
            break;
        default:
            break;
        }
    }
    return colour;
}

void EntityHelper::applyDiffuseAndAlpha(Pass* pass, bool alphaAllowed)
{
    const bool alphaApplies = alphaAllowed && (!alphaPassFilter || alphaPassFilter->accept(pass));
    if (!colorBlendings[CH_DIFFUSE].empty() || alpha < 1)
        pass->setDiffuse(blendChannelColour(pass, CH_DIFFUSE));
    else if (const PassInfo* info = findPassInfo(pass))
        pass->setDiffuse(info->colours[CH_DIFFUSE]);
    if (alpha < 1 && alphaApplies)
    {
        ColourValue diffuse = pass->getDiffuse();
        diffuse.a *= alpha;
        pass->setDiffuse(diffuse);
    }
    pass->_dirtyHash();
}

void EntityHelper::applyOtherChannels(Pass* pass)
{
    for (Channel channel : {CH_EMISSIVE, CH_AMBIENT, CH_SPECULAR})
    {
        if (!colorBlendings[channel].empty())
            setPassColour(pass, channel, blendChannelColour(pass, channel));
        else if (const PassInfo* info = findPassInfo(pass))
            setPassColour(pass, channel, info->colours[channel]);
    }
}

bool EntityHelper::isDepthPrePass(const Pass* pass) const
{
    return !pass->getColourWriteEnabled() && pass->getDepthWriteEnabled();
}

void EntityHelper::setupDepthPrePass(Pass* prePass, Pass* realPass)
{
    prePass->setColourWriteEnabled(false);
    prePass->setSceneBlending(SBF_ONE, SBF_ZERO);
    prePass->setCullingMode(realPass->getCullingMode());
    _recordPass(realPass);
    realPass->setDepthWriteEnabled(false);
    prePass->setDepthWriteEnabled(true);
    prePass->setVertexProgram(realPass->getVertexProgramName());
    prePass->setFragmentProgram(realPass->getFragmentProgramName());
    if (realPass->getAlphaRejectFunction() != CMPF_ALWAYS_PASS && prePass->getAlphaRejectFunction() == CMPF_ALWAYS_PASS)
    {
        prePass->setAlphaRejectSettings(realPass->getAlphaRejectFunction(), realPass->getAlphaRejectValue());
        realPass->setAlphaRejectSettings(CMPF_ALWAYS_PASS, 0);
    }
    prePass->removeAllTextureUnitStates();
    for (uint16_t i = 0; i < realPass->getNumTextureUnitStates(); ++i)
        prePass->createTextureUnitState()->setTextureName(realPass->getTextureUnitState(i)->getTextureName());
}

void EntityHelper::updateDepthPrePass(Technique* technique, Real alphaValue, bool enabled)
{
    if (!technique || technique->getNumPasses() == 0)
        return;
    Pass* first = technique->getPass(0);
    Pass* prePass = isDepthPrePass(first) ? first : nullptr;
    Pass* realPass = prePass ? (technique->getNumPasses() > 1 ? technique->getPass(1) : nullptr) : first;
    static const TVelaName dw("DW");
    if (alphaValue >= 1 || !enabled)
    {
        if (first->getName() == dw)
        {
            if (realPass)
            {
                if (const PassInfo* info = findPassInfo(realPass))
                    realPass->setDepthWriteEnabled(info->depthWrite);
                if (first->getAlphaRejectFunction() != CMPF_ALWAYS_PASS)
                    realPass->setAlphaRejectSettings(first->getAlphaRejectFunction(), first->getAlphaRejectValue());
            }
            technique->removePass(0);
        }
        return;
    }
    if (!realPass)
        return;
    if (prePass)
    {
        bool matches = prePass->getCullingMode() == realPass->getCullingMode() &&
                       prePass->getVertexProgramName() == realPass->getVertexProgramName() &&
                       prePass->getFragmentProgramName() == realPass->getFragmentProgramName() &&
                       realPass->getAlphaRejectFunction() == CMPF_ALWAYS_PASS &&
                       prePass->getNumTextureUnitStates() == realPass->getNumTextureUnitStates();
        for (uint16_t i = 0; matches && i < realPass->getNumTextureUnitStates(); ++i)
            matches =
                prePass->getTextureUnitState(i)->getTextureName() == realPass->getTextureUnitState(i)->getTextureName();
        if (!matches)
            setupDepthPrePass(prePass, realPass);
    }
    else
    {
        Pass* created = technique->createPass();
        created->setName(dw);
        setupDepthPrePass(created, realPass);
        technique->movePassToFront(created->getIndex());
    }
}

bool EntityHelper::setPassTexture(Technique* technique, int passIndex, int unitIndex, const TVelaName& textureName,
                                  bool alphaTest)
{
    if (!technique || technique->getNumPasses() == 0)
        return false;
    Pass* pass = nullptr;
    if (passIndex == -1)
    {
        for (Pass* p : technique->getPasses())
            if (!isDepthPrePass(p))
            {
                pass = p;
                break;
            }
    }
    else if (passIndex >= 0 && passIndex < technique->getNumPasses())
        pass = technique->getPass(uint16_t(passIndex));
    if (!pass)
        return false;
    if (alphaTest)
    {
        pass->setAlphaRejectSettings(CMPF_GREATER, 125);
    }
    const int unit = std::max(unitIndex, 0);
    if (unit >= pass->getNumTextureUnitStates())
        return false;
    pass->getTextureUnitState(uint16_t(unit))->setTextureName(textureName);
    return true;
}

void EntityHelper::refreshPasses(bool withAlpha)
{
    if (!entity)
        return;
    for (uint16_t i = 0; i < entity->getNumSubEntities(); ++i)
    {
        SubEntity* sub = entity->getSubEntity(i);
        MaterialPtr material = sub->getMaterial();
        if (!material)
            continue;
        // Changes go into the entity's own copy of each material.
        auto clone = std::find_if(materialClones.begin(), materialClones.end(),
                                  [&](const auto& entry) { return entry.second == material; });
        if (clone == materialClones.end())
        {
            const TVelaName original = sub->getMaterialName();
            MaterialPtr copy = material->clone(MovableObject::makeUniqueName(original));
            materialClones[original] = copy;
            sub->setMaterial(copy);
            sub->materialName = original;
            material = copy;
        }
        for (Technique* technique : material->getTechniques())
        {
            for (Pass* pass : technique->getPasses())
            {
                if (technique->getPass(0) == pass && pass->getName() == TVelaName("DW"))
                    continue;
                _recordPass(pass);
                applyDiffuseAndAlpha(pass, withAlpha || alpha < 1);
                applyOtherChannels(pass);
                const PassInfo* info = findPassInfo(pass);
                if (alpha < 1)
                    pass->setSceneBlending(SBF_SOURCE_ALPHA, SBF_ONE_MINUS_SOURCE_ALPHA);
                else if (info)
                    pass->setSceneBlending(info->sourceBlend, info->destBlend);
            }
            if (withAlpha)
                updateDepthPrePass(technique, alpha, true);
        }
    }
}

void EntityHelper::_dropPassState()
{
    if (entity)
    {
        for (uint16_t i = 0; i < entity->getNumSubEntities(); ++i)
        {
            SubEntity* sub = entity->getSubEntity(i);
            auto it = materialClones.find(sub->getMaterialName());
            if (it != materialClones.end() && sub->getMaterial() == it->second)
                sub->setMaterialName(it->first);
        }
    }
    if (MaterialManager* materials = MaterialManager::getSingletonPtr())
        for (auto& entry : materialClones)
            materials->remove(entry.second->getName());
    materialClones.clear();
    passInfos.clear();
}

SubEntity* EntityHelper::findSubEntity(Entity* target, const TVelaName& subMeshName, bool tryFallback)
{
    const MeshPtr& mesh = target->getMesh();
    if (!mesh)
        return nullptr;
    const auto& names = mesh->getSubMeshNameMap();
    if (names.count(subMeshName))
        return target->getSubEntity(subMeshName);
    if (!tryFallback)
        return nullptr;
    const String text = subMeshName.toString();
    const size_t cut = text.rfind('_');
    if (cut == String::npos)
        return nullptr;
    const TVelaName fallback(text.substr(0, cut) + "_1");
    return names.count(fallback) ? target->getSubEntity(fallback) : nullptr;
}

void EntityHelper::setSubEntityVisible(const TVelaName& subMeshName, bool visible)
{
    if (subMeshName.isEmpty() || !entity)
        return;
    if (hasSubMesh(subMeshName))
        entity->getSubEntity(subMeshName)->setVisible(visible);
    for (uint16_t i = 0; i < entity->getNumManualLodLevels(); ++i)
        if (SubEntity* sub = findSubEntity(entity->getManualLodLevel(i), subMeshName, visible))
            sub->setVisible(visible);
}

void EntityHelper::setAllSubEntitiesVisible(bool visible)
{
    auto apply = [&](Entity* e)
    {
        for (uint16_t i = 0; i < e->getNumSubEntities(); ++i)
            e->getSubEntity(i)->setVisible(visible);
    };
    apply(entity);
    for (uint16_t i = 0; i < entity->getNumManualLodLevels(); ++i)
        apply(entity->getManualLodLevel(i));
}

bool EntityHelper::areAllSubEntitiesVisible() const
{
    auto all = [](const Entity* e)
    {
        for (uint16_t i = 0; i < e->getNumSubEntities(); ++i)
            if (!e->getSubEntity(i)->isVisible())
                return false;
        return true;
    };
    if (!all(entity))
        return false;
    for (uint16_t i = 0; i < entity->getNumManualLodLevels(); ++i)
        if (!all(entity->getManualLodLevel(i)))
            return false;
    return true;
}

bool EntityHelper::getSubEntityName(uint16_t index, TVelaName& out) const
{
    if (index >= entity->getNumSubEntities())
        return false;
    out = entity->getSubEntity(index)->getName();
    return true;
}

bool EntityHelper::hasSubMesh(const TVelaName& name) const
{
    return entity && entity->getMesh() && entity->getMesh()->getSubMeshNameMap().count(name) != 0;
}

bool EntityHelper::disableAnimation(const TVelaName& name)
{
    AnimationStateSet* set = entity ? entity->getAllAnimationStates() : nullptr;
    AnimationState* state = set && set->hasAnimationState(name) ? set->getAnimationState(name) : nullptr;
    if (!state)
        return false;
    state->setEnabled(false);
    return true;
}

bool EntityHelper::playAnimationExclusively(const TVelaName& name)
{
    AnimationStateSet* set = entity ? entity->getAllAnimationStates() : nullptr;
    AnimationState* target = set && set->hasAnimationState(name) ? set->getAnimationState(name) : nullptr;
    if (!target)
        return false;
    if (!set->getAutoUpdated())
        set->setAutoUpdated(true);
    for (auto& entry : set->getAnimationStates())
        entry.second->setEnabled(false);
    target->setEnabled(true);
    target->setTimePosition(0);
    return true;
}

void EntityHelper::setAnimationTree(const SharedPtr<AnimEntity>& tree)
{
    const TVelaName previous = animationTreeName;
    animationTree = tree;
    if (!tree)
    {
        animationTreeName = TVelaName();
        return;
    }
    if (entity && entity->hasSkeleton())
    {
        animationTreeName = tree->getName();
        tree->setSkeletonInstance(entity->getSkeleton());
        entity->getSkeleton()->setRootAnimNode(tree->getRootNode());
        if (AnimNode* root = tree->getRootNode())
            root->_notifyTree(tree.get());
        return;
    }
    animationTreeName = TVelaName();
    animationTree.setNull();
    logLine(LML_ERROR, "设置节点树时找不到骨头树，对应模型：" +
                           (entity && entity->getMesh() ? entity->getMesh()->getName().toString() : String()) +
                           " 动画节点树：" + previous.toString());
}

bool EntityHelper::hasSilhouetteTechnique(const Material* material)
{
    if (!material)
        return false;
    const uint16_t scheme = MaterialManager::getSingleton().getSchemeIndex(silhouetteScheme());
    for (const Technique* t : material->getTechniques())
        if (t->getSchemeIndex() == scheme)
            return true;
    return false;
}

void EntityHelper::enableSilhouette()
{
    if (!entity)
        return;
    MaterialManager::getSingleton().getSchemeIndex(silhouetteScheme()); // registers the scheme
    for (uint16_t i = 0; i < entity->getNumSubEntities(); ++i)
    {
        SubEntity* sub = entity->getSubEntity(i);
        const MaterialPtr& material = sub->getMaterial();
        if (!sub->isVisible() || !material || hasSilhouetteTechnique(material.get()) ||
            material->getNumTechniques() == 0 || material->getTechnique(0)->getNumPasses() == 0)
            continue;
        const Pass* source = material->getTechnique(0)->getPass(0);
        Technique* technique = material->createTechnique();
        technique->setSchemeName(silhouetteScheme());
        Pass* pass = technique->getNumPasses() ? technique->getPass(0) : technique->createPass();
        pass->setColourWriteEnabled(true, true, true, false);
        pass->setLightingEnabled(false);
        pass->setCullingMode(source->getCullingMode());
        pass->setAlphaRejectSettings(source->getAlphaRejectFunction(), source->getAlphaRejectValue());
        pass->setDepthFunction(source->getDepthFunction());
        if (source->getFogOverride())
            pass->setFog(true, source->getFogMode(), source->getFogColour(), source->getFogDensity(),
                         source->getFogStart(), source->getFogEnd());
        else
            pass->setFog(false);
        pass->setVertexProgram(
            TVelaName(entity->isHardwareAnimationEnabled() ? "ImageSilhouette_Animation_VS" : "ImageSilhouette_VS"));
        if (source->getAlphaRejectFunction() < 2)
            pass->setFragmentProgram(TVelaName("ImageSilhouette_PS"));
        else
        {
            pass->setFragmentProgram(TVelaName("ImageSilhouette_Alpha_PS"));
            if (source->getNumTextureUnitStates())
                pass->createTextureUnitState()->setTextureName(source->getTextureUnitState(0)->getTextureName());
        }
        material->load(false);
    }
    forEachAttachedEntity([](EntityHelper* helper) { helper->enableSilhouette(); });
}

void EntityHelper::disableSilhouette()
{
    if (!entity)
        return;
    const uint16_t scheme = MaterialManager::getSingleton().getSchemeIndex(silhouetteScheme());
    for (uint16_t i = 0; i < entity->getNumSubEntities(); ++i)
    {
        const MaterialPtr& material = entity->getSubEntity(i)->getMaterial();
        if (!material)
            continue;
        for (uint16_t t = 0; t < material->getNumTechniques(); ++t)
            if (material->getTechnique(t)->getSchemeIndex() == scheme)
            {
                material->removeTechnique(t);
                break;
            }
    }
    forEachAttachedEntity([](EntityHelper* helper) { helper->disableSilhouette(); });
}

struct ColorBlendingFields : ColorBlending
{
    // A written blending or colour re-blends the owner's passes.
    struct Notifier : IPropertyNotifier
    {
        void notify(VelaObject* object, Property*) override
        {
            if (EntityHelper* owner = static_cast<ColorBlending*>(object)->owner)
                owner->markInstanceValuesDirty();
        }
    };

    static void registerAll()
    {
        const TVelaName cls("ColorBlending");
        auto set = std::make_unique<PropertySet>(cls);
        auto* type = new IntProperty(VELA_FIELD_OFFSET(ColorBlendingFields, blendingType), 0, TVelaName("BlendingType"),
                                     cls, new Notifier);
        for (const auto& [text, value] :
             {std::pair{"BT_Replace", 0}, {"BT_Add", 1}, {"BT_Sub", 2}, {"BT_Mul", 3}, {"BT_AlphaBlend", 4}})
            type->addEnumValue(text, value);
        set->addProperty(type);
        set->addProperty(new ColourProperty(VELA_FIELD_OFFSET(ColorBlendingFields, colour), 0, TVelaName("Color"), cls,
                                            new Notifier));
        PropertySystem::getSingleton().registerPropertySet(set.get());
        set.release();
    }
};

void ColorBlending::registerProperties()
{
    ColorBlendingFields::registerAll();
}

void ColorBlending::unregisterProperties()
{
    if (PropertySystem* system = PropertySystem::getSingletonPtr())
        system->unregisterPropertySet(TVelaName("ColorBlending"));
}

} // namespace Vela
