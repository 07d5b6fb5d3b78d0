#include <gtest/gtest.h>

#include "support/game/test_creature.h"
#include "world/area/area.h"
#include "world/area/search/grid.h"
#include "world/area/search/search_bitmap.h"
#include "world/game/game.h"
#include "world/rules/game_options.h"

namespace {

class CreatureUpdate : public CreatureTest {
protected:
    static bool Exists(int32_t id) { return FindObject(id) != nullptr; }
};

TEST_F(CreatureUpdate, ItsSpeedPicksTheTicksItTakes) {
    CGameSprite& creature = AddCreature();
    Options().m_bSynchronizedAIUpdates = true;
    const std::pair<uint8_t, std::vector<uint32_t>> cases[] = {
        {CGameObject::AI_SPEED_HASTED, {0, 1, 2, 3, 4, 5, 6, 7}},
        {CGameObject::AI_SPEED_NORMAL, {0, 2, 4, 6}},
        {CGameObject::AI_SPEED_SLOWED, {0, 4}},
    };
    for (const auto& [speed, expected] : cases) {
        creature.m_nAISpeed = speed;
        std::vector<uint32_t> taken;
        for (uint32_t tick = 0; tick < 8; ++tick) {
            if (creature.DoAIUpdate(false, tick)) taken.push_back(tick);  // paused or not
        }
        EXPECT_EQ(taken, expected) << int(speed);
    }

    // Without the option, creatures are spread over the ticks by their ids.
    Options().m_bSynchronizedAIUpdates = false;
    creature.m_nAISpeed = CGameObject::AI_SPEED_NORMAL;
    const uint32_t odd = creature.GetId() & 1;
    EXPECT_TRUE(creature.DoAIUpdate(true, odd));
    EXPECT_FALSE(creature.DoAIUpdate(true, odd ^ 1));
}

// The area shows what sees in the dark only through the party members the player has chosen.
TEST_F(CreatureUpdate, OnlyAChosenMemberLendsTheAreaItsInfravision) {
    // One of the player's own, which stays selected.
    CGameSprite& creature = AddCreature(MakeCreaturePlan(CAIObjectType::EA_PC));
    creature.m_derivedStats.m_generalState |= STATE_INFRAVISION;
    Options().m_bInfravision = true;
    const uint8_t& count = creature.GetArea()->m_census.m_nInfravisionCount;
    struct Case {
        bool selected, member;
        uint8_t counted;
    };
    for (const auto [selected, member, counted] : {Case{true, false, 0}, Case{false, true, 0}, Case{true, true, 1}}) {
        creature.m_presence.m_bSelected = selected;
        Game().m_party.members = member ? std::vector{creature.GetId()} : std::vector<int32_t>{};
        creature.m_update.m_nUpdatePhase = 0;
        creature.AIUpdate();
        EXPECT_EQ(count, counted) << selected << member;
    }
    // Asleep, it sees nothing.
    creature.m_derivedStats.m_generalState |= STATE_SLEEPING;
    creature.AIUpdate();
    EXPECT_EQ(count, 0);
    Game().m_party.members.clear();
}

// The other players hear of hit points at once, and of other changes once the creature's statistics stop changing.
TEST_F(CreatureUpdate, ItsStateGoesToThePeersOnceItSettles) {
    OpenSession(true);
    CGameSprite& creature = AddCreature();
    SpriteNetwork& network = creature.m_network;
    const auto update = [&](bool changing) {
        if (changing) creature.m_rebuild.m_bStatsChanged = true;  // as an equipment change between updates does
        creature.m_update.m_nUpdatePhase = 0;
        creature.AIUpdate();
    };
    creature.m_lastUpdate.hitPoints = creature.m_baseStats.m_hitPoints;
    network.m_bSendSpriteUpdate = true;
    update(true);
    update(true);
    EXPECT_TRUE(network.m_bSendSpriteUpdate);
    EXPECT_EQ(network.m_nSpriteUpdateDelay, 2);
    update(false);
    EXPECT_FALSE(network.m_bSendSpriteUpdate);
    EXPECT_EQ(network.m_nSpriteUpdateDelay, 0);

    // Nor does it wait longer than fifteen updates for statistics that keep changing.
    network.m_bSendSpriteUpdate = true;
    for (int n = 0; n < 15; ++n) update(true);
    EXPECT_TRUE(network.m_bSendSpriteUpdate);
    update(true);
    EXPECT_FALSE(network.m_bSendSpriteUpdate);
}

// A creature whose time is up leaves only where it is not seen, unless it is kept with the game.
TEST_F(CreatureUpdate, AnExpiredCreatureLeavesOnceUnseen) {
    struct Case {
        int16_t seen;
        bool scheduled;
        bool global;
        bool stays;
    };
    const Case cases[] = {
        {5, true, false, true},
        {0, true, false, false},
        {5, false, false, false},  // away by its schedule, it goes even while seen
        {0, true, true, true},
    };
    Game().m_worldTime.m_gameTime = 1000;
    for (const Case& test : cases) {
        CGameSprite& creature = AddCreature();
        creature.m_placement.m_removalTime = 999;
        creature.m_placement.m_dwSchedule = test.scheduled ? SpritePlacement::ALL_HOURS : 0;
        creature.m_presence.m_bActive = test.scheduled;
        creature.m_presence.m_bGlobal = test.global;
        creature.m_nVisibleTimer = test.seen;
        const int32_t id = creature.GetId();
        creature.AIUpdate();
        EXPECT_EQ(Exists(id), test.stays) << test.seen << test.scheduled << test.global;
    }
}

TEST_F(CreatureUpdate, ItComesAndGoesByTheHourOnlyWhereNobodySeesIt) {
    CGameSprite& creature = AddCreature();
    creature.m_placement.m_dwSchedule = 0b1;  // hour 0 only
    Game().m_worldTime.m_gameTime = 5 * CTimerWorld::TIMESCALE_MSEC_PER_HOUR;
    creature.m_nVisibleTimer = 100;
    creature.AIUpdate();
    EXPECT_TRUE(creature.m_presence.m_bActive);
    creature.m_nVisibleTimer = 0;
    creature.AIUpdate();
    EXPECT_FALSE(creature.m_presence.m_bActive);

    Game().m_worldTime.m_gameTime = CTimerWorld::TIMESCALE_MSEC_PER_DAY;
    creature.AIUpdate();
    EXPECT_TRUE(creature.m_presence.m_bActive);
}

// Gone by the hour while it is still pushed aside, it leaves no footprint to block the paths of others.
TEST_F(CreatureUpdate, ABumpedCreatureGoneByTheHourLeavesNoFootprint) {
    CGameSprite& blocker = AddCreature(MakeCreaturePlan(), {200, 100});
    CGameSprite& creature = AddCreature();
    creature.m_placement.m_dwSchedule = 0b1;  // hour 0 only
    Game().m_worldTime.m_gameTime = 5 * CTimerWorld::TIMESCALE_MSEC_PER_HOUR;
    creature.m_nVisibleTimer = 0;
    creature.m_movement.m_nBumpCountdown = 3;
    creature.m_movement.m_bumpCell = SearchGrid::CellOf(blocker.GetPos());  // taken: the bump goes on
    creature.AIUpdate();
    ASSERT_FALSE(creature.m_presence.m_bActive);
    EXPECT_EQ(creature.m_movement.m_nBumpCountdown, 2);
    EXPECT_FALSE(creature.m_movement.m_bOnSearchMap);
    EXPECT_FALSE(creature.GetArea()->GetSearchMap().HasCreature(SearchGrid::CellOf(creature.GetPos())));
}

TEST_F(CreatureUpdate, ASavingRollIsRolledAgainEveryRunningUpdate) {
    CGameSprite& creature = AddCreature();
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        creature.AIUpdate();
        const CSaveRolls& rolls = creature.m_saveRolls;
        for (uint8_t roll : {rolls.death, rolls.wands, rolls.polymorph, rolls.breath, rolls.spell}) {
            ASSERT_GE(roll, 1);
            ASSERT_LE(roll, 20);
            seen.insert(roll);
        }
        ASSERT_LE(rolls.magicResistance, 99);
        ASSERT_LE(rolls.probability, 99);
        for (uint8_t roll : creature.m_spareRolls) ASSERT_LE(roll, 19);
    }
    EXPECT_EQ(seen.size(), 20u);
}

// A wound reddens the portrait, and the red fades over the updates that follow until it is gone.
TEST_F(CreatureUpdate, TheRedOfAWoundFadesAway) {
    CGameSprite& creature = AddCreature();
    creature.m_highlight.m_bDamageFlash = true;
    creature.m_highlight.m_nDamageFlash = 128;
    std::vector<uint16_t> counters;
    for (int update = 0; update < 30 && creature.m_highlight.m_bDamageFlash; ++update) {
        creature.AIUpdate();
        counters.push_back(creature.m_highlight.m_nDamageFlash);
    }
    EXPECT_FALSE(creature.m_highlight.m_bDamageFlash);
    ASSERT_EQ(counters.size(), 26u);
    EXPECT_EQ(counters.front(), 123);
    EXPECT_EQ(counters.back(), 0);
}

// Unseen in a fight, a creature thinks fully only every third turn; one that acts in a cut-scene does so while the
// scene has the player's input.
TEST_F(CreatureUpdate, AnActorOfACutSceneThinksFullyWhileTheSceneHasTheInput) {
    CGameSprite& creature = AddCreature();
    creature.GetArea()->m_music.m_nBattleSongCounter = 10;
    creature.m_nVisibleTimer = 0;
    creature.m_nAISpeed = CGameObject::AI_SPEED_HASTED;
    struct Case {
        bool held;
        uint32_t mode;
        uint8_t phase;
    };
    const Case cases[] = {
        {false, CGameSave::MODE_CUTSCENE, 1},
        {true, CGameSave::MODE_NORMAL, 1},
        {true, CGameSave::MODE_CUTSCENE, 0},
    };
    for (const auto [held, mode, phase] : cases) {
        creature.m_bScriptsHeld = held;
        Game().m_gameSave.m_mode = mode;
        creature.m_update.m_nUpdatePhase = 0;
        EXPECT_TRUE(creature.DoAIUpdate(true, 0));
        EXPECT_EQ(creature.m_update.m_nUpdatePhase, phase) << held << mode;
    }
    Game().m_gameSave.m_mode = CGameSave::MODE_NORMAL;
}

}  // namespace
