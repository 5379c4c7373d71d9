// The factories of the former plug-in modules that make entity-subsystem creators. The exported ones keep
// their names in the program's export table; the others are called by the start-up sequence directly.
#pragma once

class IEntitySystemCreator;

extern "C"
{
    __attribute__((visibility("default"))) IEntitySystemCreator* createEntityBuffSystemCreator();
    __attribute__((visibility("default"))) IEntitySystemCreator* createEquipmentSystemCreator();
    __attribute__((visibility("default"))) IEntitySystemCreator* createLockSystemCreator();
    __attribute__((visibility("default"))) IEntitySystemCreator* createStarAtlasSystemCreator();
    __attribute__((visibility("default"))) IEntitySystemCreator* createWarSystemCreator();
}

// The pet module: the six creators of one set.
struct PetCreators
{
    IEntitySystemCreator* pet = nullptr;
    IEntitySystemCreator* equip = nullptr;
    IEntitySystemCreator* skill = nullptr;
    IEntitySystemCreator* training = nullptr;
    IEntitySystemCreator* comrade = nullptr;
    IEntitySystemCreator* yuHun = nullptr;
};
PetCreators createPetCreators();

// The item module: bag, storage, equipment and pet storage.
struct ItemCreators
{
    IEntitySystemCreator* bag = nullptr;
    IEntitySystemCreator* storage = nullptr;
    IEntitySystemCreator* equipment = nullptr;
    IEntitySystemCreator* petStorage = nullptr;
};
ItemCreators createItemCreators();

IEntitySystemCreator* createLogicObjSystemCreator();
// Null when the skill module cannot make one.
IEntitySystemCreator* createSkillSystemCreator();
IEntitySystemCreator* createEffectSystemCreator();
