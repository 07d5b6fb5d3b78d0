#include "support/game/test_objects.h"
#include "world/game/object_array.h"

namespace {

using CreatureServices = ObjectsTest;

TEST_F(CreatureServices, ANamelessMemberIsNamedByItsPartySlot) {
    const std::pair<int, uint32_t> slots[] = {{0, static_cast<uint32_t>(-2)}, {5, static_cast<uint32_t>(-7)}};
    for (auto [slot, reference] : slots) {
        CGameSprite& member = PlaceMember(slot);
        member.m_baseStats.m_name = UINT32_MAX;
        EXPECT_EQ(member.GetNameRef(), reference) << slot;
        member.m_baseStats.m_name = 1234;
        EXPECT_EQ(member.GetNameRef(), 1234u);
    }
}

TEST_F(CreatureServices, OnlyPanicConfusionAndAnActiveRageTakeControl) {
    CGameSprite& creature = PlaceCreature(CAIObjectType::EA_PC);
    const std::tuple<uint32_t, bool, bool> cases[] = {{0, false, false},
                                                      {STATE_PANIC, false, true},
                                                      {STATE_CONFUSED, false, true},
                                                      {STATE_BERSERK, false, false},
                                                      {STATE_BERSERK, true, true}};
    for (auto [state, rage, out] : cases) {
        creature.m_derivedStats.m_generalState = state;
        creature.m_update.berserkActive = rage;
        EXPECT_EQ(creature.OutOfControl(), out) << state;
    }
}

TEST_F(CreatureServices, SecretDoorsAreFoundByClassAndRaceOrBySearching) {
    CGameSprite& creature = PlaceCreature(CAIObjectType::EA_PC);
    const std::tuple<uint8_t, uint8_t, int32_t> cases[] = {{1, 1, 5}, {4, 2, 35}, {13, 4, 25}, {0, 5, 10}, {40, 1, 5}};
    for (auto [klass, race, chance] : cases) {
        creature.m_aiType.m_nClass = klass;
        creature.m_aiType.m_nRace = race;
        EXPECT_EQ(creature.GetSecretDoorDetection(), chance) << int{klass};
    }
    creature.SetModalState(2, false);
    EXPECT_EQ(creature.GetSecretDoorDetection(), 100);
}

}  // namespace
