#include "core/ModuleFactories.h"

#include "entity/EntitySystemCreator.h"

IEntitySystemCreator* createEntityBuffSystemCreator()
{
    return makeCreator(CreatorId::EntityBuffSystemCreator);
}

IEntitySystemCreator* createEquipmentSystemCreator()
{
    return makeCreator(CreatorId::EquipmentSubSystemCreator);
}

IEntitySystemCreator* createLockSystemCreator()
{
    return makeCreator(CreatorId::LockSystemCreator, true);
}

IEntitySystemCreator* createStarAtlasSystemCreator()
{
    return makeCreator(CreatorId::EntityStarAtlasSubSystemCreator, true);
}

IEntitySystemCreator* createWarSystemCreator()
{
    return makeCreator(CreatorId::WarSystemCreator, true);
}

PetCreators createPetCreators()
{
    PetCreators c;
    c.pet = makeCreator(CreatorId::EntityPetSubSystemCreator);
    c.equip = makeCreator(CreatorId::PetEquipSubSystemCreator);
    c.skill = makeCreator(CreatorId::PetSkillSubSystemCreator);
    c.training = makeCreator(CreatorId::PetTrainingSubSystemCreator);
    c.comrade = makeCreator(CreatorId::EntityComradeSystemCreator);
    c.yuHun = makeCreator(CreatorId::PetYuHunSubSystemCreator);
    return c;
}

ItemCreators createItemCreators()
{
    ItemCreators c;
    c.bag = makeCreator(CreatorId::ItemBagSubSystemCreator);
    c.storage = makeCreator(CreatorId::ItemStorageSubSystemCreator);
    c.equipment = createEquipmentSystemCreator();
    c.petStorage = makeCreator(CreatorId::PetStorageSubSystemCreator);
    return c;
}

IEntitySystemCreator* createLogicObjSystemCreator()
{
    return makeCreator(CreatorId::LogicObjSystemCreater);
}

IEntitySystemCreator* createSkillSystemCreator()
{
    return makeCreator(CreatorId::SkillSystemCreator);
}

IEntitySystemCreator* createEffectSystemCreator()
{
    return makeCreator(CreatorId::EffectSystemCreator);
}
