#include "support/game/test_creature.h"

#include "world/projectiles/projectile.h"

CreatureFilePlan MakeCreaturePlan(uint8_t allegiance) {
    CreatureFilePlan plan;
    plan.allegiance = allegiance;
    plan.general = 1;  // humanoid
    plan.race = 1;
    plan.klass = 2;
    plan.gender = CAIObjectType::SEX_MALE;
    plan.sex = CAIObjectType::SEX_MALE;
    plan.alignment = 0x22;
    plan.scriptName = "Tester";
    return plan;
}

CGameSprite& CreatureTest::AddCreature(const CreatureFilePlan& plan, CPoint point, int16_t facing) {
    CGameSprite* creature = MakeCreature(plan, {.m_startPoint = point}, facing);
    if (!creature) throw std::runtime_error("the creature file was refused");
    creature->AddToArea(m_area, point, 0, creature->GetStartingList());
    m_area->SortLists();
    return *creature;
}

CGameSprite* CreatureTest::MakeCreature(const CreatureFilePlan& plan, const SpritePlacement& placement,
                                        int16_t facing) {
    return MakeCreature(WriteCreature(plan), placement, facing);
}

CGameSprite* CreatureTest::MakeCreature(ByteSpan file, const SpritePlacement& placement, int16_t facing) {
    return CGameSprite::Create(file, placement, facing, true);
}

CGameSprite& CreatureTest::Reload(CGameSprite& creature) {
    uint16_t facing = 0;
    const Bytes file = creature.Marshal(facing, true);
    const CPoint where = creature.GetPos();
    creature.RemoveFromArea();
    CGameSprite* loaded = MakeCreature(file, {.m_startPoint = where}, static_cast<int16_t>(facing));
    if (!loaded) throw std::runtime_error("the saved creature was refused");
    loaded->AddToArea(m_area, where, 0, loaded->GetStartingList());
    m_area->SortLists();
    return *loaded;
}

size_t CreatureTest::Registered() {
    Game().GetObjectArray().FreeDeleted();
    return Game().GetObjectArray().GetCount();
}

size_t CreatureTest::Projectiles() {
    size_t count = 0;
    for (int32_t id : Game().GetObjectArray().GetIds()) count += dynamic_cast<CProjectile*>(FindObject(id)) != nullptr;
    return count;
}
