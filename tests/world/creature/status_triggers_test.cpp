#include <gtest/gtest.h>

#include "screens/world/button_array.h"
#include "support/game/test_objects.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"

namespace {

using CreatureStatusTriggers = ObjectsTest;

bool Ask(CGameSprite& asker, int16_t id, int32_t param1 = 0, int32_t param2 = 0,
         const CAIObjectType& about = CAIObjectType::ANYONE) {
    CAITrigger trigger(id, about, param1);
    trigger.m_nParam2 = param2;
    return asker.EvaluateStatusTrigger(trigger);
}

TEST_F(CreatureStatusTriggers, CountsAndTablesAreReadWithinTheirBounds) {
    CGameSprite& creature = PlaceCreature(CAIObjectType::EA_ENEMY);
    creature.m_talk.timesTalkedTo = 4;
    creature.m_talk.interactions[3] = 2;
    creature.m_talk.interactions[21] = 9;
    creature.m_derivedStats.m_disabledButtons[5] = true;
    creature.m_derivedStats.m_disabledButtons[15] = true;
    creature.m_update.m_unselectableTime = 30;
    creature.m_nModalState = 4;
    creature.m_reactions.storedTriggerValue = 7;
    struct Case {
        int16_t id;
        int32_t param1;
        int32_t param2;
        bool expected;
    };
    const Case cases[] = {
        {CAITrigger::NUMTIMESTALKEDTO, 4, 0, true},
        {CAITrigger::NUMTIMESTALKEDTOGT, 3, 0, true},
        {CAITrigger::NUMTIMESTALKEDTOLT, 4, 0, false},
        {CAITrigger::NUMTIMESINTERACTED, 3, 2, true},
        {CAITrigger::NUMTIMESINTERACTEDGT, 3, 1, true},
        {CAITrigger::NUMTIMESINTERACTEDLT, 3, 2, false},
        {CAITrigger::NUMTIMESINTERACTED, 21, 9, true},
        {CAITrigger::NUMTIMESINTERACTED, 22, 0, false},
        {CAITrigger::NUMTIMESINTERACTEDLT, -1, 99, false},
        {CAITrigger::NUMTIMESINTERACTED, INT32_MIN, 0, false},
        {CAITrigger::ISBUTTONDISABLED, 5, 0, true},
        {CAITrigger::ISBUTTONDISABLED, 4, 0, false},
        {CAITrigger::ISBUTTONDISABLED, 15, 0, true},
        {CAITrigger::ISBUTTONDISABLED, 16, 0, false},
        {CAITrigger::ISBUTTONDISABLED, -1, 0, false},
        {CAITrigger::UNSELECTABLEVAR, 30, 0, true},
        {CAITrigger::UNSELECTABLEVARGT, 30, 0, false},
        {CAITrigger::UNSELECTABLEVARLT, 31, 0, true},
        {CAITrigger::OWNMODALSTATE, 4, 0, true},
        {CAITrigger::OWNMODALSTATE, 4 + 256, 0, false},
        {CAITrigger::LASTHURT, 7, 0, true},
        {CAITrigger::LASTHURTGT, 6, 0, true},
        {CAITrigger::LASTHURTLT, 7, 0, false},
        {CAITrigger::HAVEUSABLEWEAPONEQUIPED, 0, 0, false},
        {CAITrigger::HAVEANYSPELLS, 0, 0, false},
        {CAITrigger::HAVESPELL, 0, 0, false},
        {CAITrigger::KNOWSSPELL, 2101, 0, false},
    };
    for (const Case& row : cases) {
        EXPECT_EQ(Ask(creature, row.id, row.param1, row.param2), row.expected)
            << row.id << " " << row.param1 << " " << row.param2;
    }
    // The base answers the rest.
    creature.m_baseStats.m_hitPoints = 12;
    EXPECT_TRUE(Ask(creature, CAITrigger::HP, 12, 0, creature.GetAIType()));
}

TEST_F(CreatureStatusTriggers, NearItsSavedPlaceOnlyOnceItHasOne) {
    CGameSprite& creature = PlaceCreature(CAIObjectType::EA_ENEMY, {130, 100});
    EXPECT_FALSE(Ask(creature, CAITrigger::NEAROWNSAVEDLOCATION, 100));
    creature.m_action.savedLocation = {100, 100};
    // 30 pixels away: within 2 × 16, beyond 1 × 16.
    EXPECT_TRUE(Ask(creature, CAITrigger::NEAROWNSAVEDLOCATION, 2));
    EXPECT_FALSE(Ask(creature, CAITrigger::NEAROWNSAVEDLOCATION, 1));
    EXPECT_TRUE(Ask(creature, CAITrigger::NEAROWNSAVEDLOCATION, INT32_MAX));
    creature.m_action.savedLocation = {100, 0};
    EXPECT_FALSE(Ask(creature, CAITrigger::NEAROWNSAVEDLOCATION, 100));
}

TEST_F(CreatureStatusTriggers, OnlyUndeadOfALowEnoughLevelIsTurned) {
    CGameSprite& priest = PlaceCreature(CAIObjectType::EA_PC);
    CGameSprite& undead = PlaceCreature(CAIObjectType::EA_ENEMY, {140, 100});
    undead.SetAIType(CAIObjectType(CAIObjectType::EA_ENEMY, 4, 1, 1, 0, 1, 0, undead.GetId()));
    priest.m_derivedStats.SetAtOffset(CDerivedStats::OFFSET_TURNUNDEADLEVEL, 5);
    undead.m_derivedStats.SetAtOffset(CDerivedStats::OFFSET_LEVEL1, 3);
    const CAIObjectType target = undead.GetAIType();

    EXPECT_TRUE(Ask(priest, CAITrigger::CANTURNCREATURE, 2, 0, target));
    EXPECT_FALSE(Ask(priest, CAITrigger::CANTURNCREATURE, 3, 0, target));
    EXPECT_FALSE(Ask(priest, CAITrigger::CANTURNCREATURE, INT32_MAX, 0, target));
    EXPECT_FALSE(Ask(priest, CAITrigger::CANTURNCREATURE, 0, 0, priest.GetAIType())) << "not undead";
    EXPECT_FALSE(Ask(priest, CAITrigger::CANTURNCREATURE, 0, 0, CAIObjectType::WithInstance(0x7FFF0001)));
    Game().m_party.allies.push_back(priest.GetId());
    EXPECT_TRUE(Ask(priest, CAITrigger::CANTURNCREATURE, 0, 0, target)) << "an ally may turn";
    Game().m_party.allies.clear();
    priest.m_nModalState = CZorButtonArray::MODAL_TURNUNDEAD;
    EXPECT_FALSE(Ask(priest, CAITrigger::CANTURNCREATURE, 0, 0, target)) << "turning already";
    priest.m_nModalState = 0;
    undead.m_derivedStats.SetAtOffset(CDerivedStats::OFFSET_IMMUNETOTURNUNDEAD, 1);
    EXPECT_FALSE(Ask(priest, CAITrigger::CANTURNCREATURE, 0, 0, target));
}

// Near enough, it is seen whichever way the creature faces; a member seen makes the party see the creature.
TEST_F(CreatureStatusTriggers, ACreatureSeesWhatIsInSightAndNotTheInvisible) {
    CGameSprite& watcher = PlaceCreature(CAIObjectType::EA_ENEMY, {100, 100});
    CGameSprite& member = PlaceMember(0, {130, 100});
    CGameSprite& ghost = PlaceCreature(CAIObjectType::EA_NEUTRAL, {100, 130});
    ghost.m_derivedStats.m_generalState = STATE_INVISIBLE;

    EXPECT_TRUE(Ask(watcher, CAITrigger::SEE, 0, 0, member.GetAIType()));
    EXPECT_EQ(watcher.m_nVisibleTimer, 32);
    EXPECT_TRUE(watcher.m_last.m_lSeen.IsSameObject(member.GetAIType()));
    EXPECT_FALSE(Ask(watcher, CAITrigger::SEE, 0, 0, ghost.GetAIType()));

    const CAIObjectType members(CAIObjectType::EA_PC, 0, 0, 0, 0, 0, 0, CAIObjectType::INSTANCE_NONE);
    watcher.m_nVisibleTimer = 0;
    EXPECT_TRUE(Ask(watcher, CAITrigger::SEE, 0, 0, members));
    EXPECT_EQ(watcher.m_nVisibleTimer, 32);
}

// Beyond arm's length a creature sees only within the field of view that its file gives it, about the way it faces.
TEST_F(CreatureStatusTriggers, AFarCreatureIsSeenOnlyWithinTheFieldOfView) {
    CGameSprite& watcher = PlaceCreature(CAIObjectType::EA_ENEMY, {200, 200});
    const CAIObjectType far = PlaceMember(0, {210, 320}).GetAIType();   // ten cells south
    const CAIObjectType near = PlaceMember(1, {210, 180}).GetAIType();  // at his elbow, to the north
    struct Case {
        int16_t facing;  // 0 south, 2 south-west, 4 west, 8 north
        uint8_t fieldOfView;
        bool farSeen;
    };
    const Case cases[] = {
        {0, 2, true}, {8, 2, false}, {4, 2, false}, {4, 4, false}, {2, 4, true}, {8, 8, true}, {8, 0, false},
    };
    for (const Case& row : cases) {
        watcher.m_pose.m_nDirection = row.facing;
        watcher.m_baseStats.m_fieldOfView = row.fieldOfView;
        EXPECT_EQ(Ask(watcher, CAITrigger::SEE, 0, 0, far), row.farSeen) << row.facing << " " << int{row.fieldOfView};
        EXPECT_TRUE(Ask(watcher, CAITrigger::SEE, 0, 0, near)) << row.facing << " " << int{row.fieldOfView};
    }
}

}  // namespace
