#include <gtest/gtest.h>

#include "foundation/random.h"
#include "net/messages/message_handler.h"
#include "screens/world/button_array.h"
#include "support/engine_mode.h"
#include "support/game/still_animation.h"
#include "world/creature/equipped_fixture.h"
#include "world/game/game.h"
#include "world/objects/container.h"
#include "world/objects/door.h"
#include "world/objects/trigger_region.h"
#include "world/script/group.h"

namespace {

using Door = CGameDoor;
using Container = CGameContainer;
using Region = CGameTrigger;
using Ids = std::vector<int16_t>;
using S = CGameSprite;
constexpr int16_t DONE = CGameAIBase::ACTION_DONE;
constexpr int16_t ERROR = CGameAIBase::ACTION_ERROR;

// Luck at either end takes chance out of a roll: 9 lifts any roll of ten sides to 9, -10 sinks it to 0; 100 and -100
// do the same for a percentile roll against luck.
constexpr int32_t BEST_LUCK = 100;
constexpr int32_t WORST_LUCK = -100;

class Thieving : public EquippedTest {
protected:
    void SetUp() override {
        AddRuleTable(m_game, CRuleTables::SLOT_STEAL, StealTable(10, 10));
        AddRuleTable(m_game, CRuleTables::XP_BONUS, "1 2\nPICK 10 20\nDISARM 30 60");
        AddRuleTable(m_game, CRuleTables::PICKPOCKET_SETTINGS,
                     "VALUE\nTURN_HOSTILE 1\nREPORT_FAILURE 1\nBREAK_INVISIBILITY 1");
        EquippedTest::SetUp();
        Define("PURSE", {.flags = ItemHeader::FLAG_MOVABLE});
    }

    // The skill that a hand needs, by kind of slot; of the kinds that the layout has, the quick slots and the pack
    // can be reached, and the shield, fist, quiver, magic and weapon slots cannot.
    static std::string StealTable(int quick, int pack) {
        std::string rows = "SKILL";
        for (int kind = 0; kind < SLOT_ALL; ++kind)
            rows += "\n" + std::to_string(kind) + " " +
                    std::to_string(kind == SLOT_QUICK_ITEM  ? quick
                                   : kind == SLOT_INVENTORY ? pack
                                                            : 0);
        return rows;
    }

    CGameSprite& Thief(uint8_t allegiance = CAIObjectType::EA_PC, CPoint at = {100, 100}) {
        CGameSprite& thief = PlaceCreature(allegiance, at);
        Set(thief, CDerivedStats::OFFSET_LUCK, 9);
        return thief;
    }
    static void Set(CGameSprite& creature, int16_t stat, int32_t value) {
        creature.GetActiveStats().SetAtOffset(stat, value);
    }

    CGameDoor& MakeDoor(uint32_t flags, uint32_t lock = 0, CPoint at = {110, 100}) {
        SAreaFileDoorWrapper stored;
        stored.record.lockDifficulty = lock;
        stored.record.usePoints = {CAreaPoint::From(at), CAreaPoint::From(at)};
        auto& door = *Game().GetObjectArray().Add(std::make_unique<CGameDoor>(stored));
        door.CGameObject::AddToArea(m_area, at, 0, CGameObject::LIST_FRONT);
        door.m_flags = flags;
        door.m_pendingTriggers.clear();
        return door;
    }
    CGameContainer& MakeChest(uint32_t flags, CPoint at = {110, 100}) {
        CGameContainer& chest = *CGameContainer::CreatePile(*m_area, {at.x - 5, at.y - 5, at.x + 5, at.y + 5});
        chest.m_flags = flags;
        chest.m_pendingTriggers.clear();
        return chest;
    }

    // One step of the action, then the messages that it sent.
    template <class Step>
    static int16_t Run(CGameSprite& actor, int16_t id, const CGameObject* target, Step step) {
        CAIAction action(id);
        if (target) action.m_target = CAIObjectType::WithInstance(target->GetId());
        actor.SetCurrAction(action);
        const int16_t result = step();
        Messages().AsynchronousUpdate();
        return result;
    }

    static Ids Heard(CGameAIBase& object, std::initializer_list<int16_t> about) {
        Ids ids;
        for (const CAITrigger& trigger : object.m_pendingTriggers) {
            if (std::ranges::find(about, trigger.m_nTriggerID) != about.end()) ids.push_back(trigger.m_nTriggerID);
        }
        object.m_pendingTriggers.clear();
        return ids;
    }
};

// ---- Locks

TEST_F(Thieving, ALockGivesOnlyToAScoreAboveItsDifficultyAndNeverAtOneHundred) {
    struct Case {
        bool door;
        int32_t skill;  // the score is 9 more
        uint32_t difficulty;
        bool opens;
        int16_t heard;
    };
    const Case cases[] = {
        {true, 41, 50, false, CAITrigger::PICKLOCKFAILED},   {true, 42, 50, true, CAITrigger::UNLOCKED},
        {true, 250, 100, false, CAITrigger::PICKLOCKFAILED}, {false, 41, 50, false, CAITrigger::PICKLOCKFAILED},
        {false, 0, 8, true, CAITrigger::UNLOCKED},           {false, 32767, 100, false, CAITrigger::PICKLOCKFAILED},
    };
    for (const Case& row : cases) {
        CGameSprite& thief = Thief();
        Set(thief, CDerivedStats::OFFSET_LOCKPICKING, row.skill);
        TrappedObject* object = nullptr;
        if (row.door) {
            object = &MakeDoor(Door::FLAG_LOCKED, row.difficulty);
        } else {
            Container& chest = MakeChest(Container::FLAG_LOCKED);
            const_cast<CAreaFileContainer&>(chest.GetRecord()).lockDifficulty = static_cast<uint16_t>(row.difficulty);
            object = &chest;
        }
        EXPECT_EQ(Run(thief, CAIAction::PICKLOCK, object, [&] { return thief.PickLock(object); }), DONE);
        EXPECT_EQ(object->IsLocked(), !row.opens) << row.door << " " << row.skill << " " << row.difficulty;
        EXPECT_EQ(Heard(*object, {CAITrigger::UNLOCKED, CAITrigger::PICKLOCKFAILED}), Ids{row.heard});
    }
}

TEST_F(Thieving, OnlyADoorOrAContainerHasALockToPick) {
    CGameSprite& thief = Thief();
    Region& region = *CGameTrigger::Create(*m_area, {});
    for (CGameAIBase* target :
         {static_cast<CGameAIBase*>(nullptr), static_cast<CGameAIBase*>(&region), static_cast<CGameAIBase*>(&thief)}) {
        EXPECT_EQ(thief.PickLock(target), ERROR);
        EXPECT_EQ(thief.BashDoor(target), ERROR);
        EXPECT_EQ(thief.RemoveTraps(target == &region ? nullptr : target), ERROR);
    }
}

TEST_F(Thieving, AThiefFarFromTheLockWalksFirst) {
    CGameSprite& thief = Thief();
    Set(thief, CDerivedStats::OFFSET_LOCKPICKING, 200);
    Door& door = MakeDoor(Door::FLAG_LOCKED, 10, {400, 400});
    EXPECT_EQ(Run(thief, CAIAction::PICKLOCK, &door, [&] { return thief.PickLock(&door); }),
              CGameAIBase::ACTION_INTERRUPTABLE);
    EXPECT_TRUE(door.IsLocked());
    EXPECT_EQ(thief.m_curAction.m_ptDest, CPoint(400, 400));
}

TEST_F(Thieving, ABashBreaksALockBelowTheScoreAndOpensTheDoor) {
    // Without strength tables the score is the roll alone: 9.
    const std::tuple<uint32_t, uint32_t, uint32_t> cases[] = {
        {Door::FLAG_LOCKED, 8, Door::FLAG_OPEN | 0x10},
        {Door::FLAG_LOCKED, 9, Door::FLAG_LOCKED},
        {Door::FLAG_LOCKED | Door::FLAG_OPEN, 0, Door::FLAG_OPEN | 0x10},
        {Door::FLAG_LOCKED, 100, Door::FLAG_LOCKED},
        {0, 0, 0},
    };
    for (const auto& [flags, difficulty, expected] : cases) {
        CGameSprite& brute = Thief();
        Door& door = MakeDoor(flags, difficulty);
        EXPECT_EQ(Run(brute, CAIAction::BASHDOOR, &door, [&] { return brute.BashDoor(&door); }), DONE);
        EXPECT_EQ(door.m_flags, expected) << flags << " " << difficulty;
    }
}

// ---- Traps

TEST_F(Thieving, ATrapGivesToARollAboveItsDifficultyAndGoesOffWhenMissedByMoreThanTwentyFive) {
    struct Case {
        uint32_t flags;
        int32_t skill;  // the roll is 9 more
        uint16_t difficulty;
        uint16_t armedAfter;
        Ids heard;
    };
    const Case cases[] = {
        {0, 42, 50, 0, {CAITrigger::DISARMED}},
        {0, 41, 50, 1, {CAITrigger::DISARMFAILED}},
        {0, 16, 50, 1, {CAITrigger::DISARMFAILED}},                      // missed by 25
        {0, 15, 50, 0, {CAITrigger::OPENED, CAITrigger::DISARMFAILED}},  // by 26
        {Door::FLAG_TRAP_RESETS, 15, 50, 1, {CAITrigger::OPENED, CAITrigger::DISARMFAILED}},
        {0, 32767, 100, 1, {CAITrigger::DISARMFAILED}},
    };
    for (const Case& row : cases) {
        CGameSprite& thief = Thief();
        Set(thief, CDerivedStats::OFFSET_TRAPS, row.skill);
        Door& door = MakeDoor(row.flags);
        door.m_trap = {.removalDifficulty = row.difficulty, .armed = 1, .detected = 1};
        EXPECT_EQ(Run(thief, CAIAction::REMOVETRAPS, &door, [&] { return thief.RemoveTraps(&door); }), DONE);
        EXPECT_EQ(door.m_trap.armed, row.armedAfter) << row.skill << " " << row.difficulty;
        EXPECT_EQ(Heard(door, {CAITrigger::DISARMED, CAITrigger::DISARMFAILED, CAITrigger::OPENED}), row.heard)
            << row.skill << " " << row.difficulty;
    }
}

TEST_F(Thieving, ADisarmedContainerForgetsItsTrapAndABungledRegionFiresAsIfEntered) {
    CGameSprite& thief = Thief();
    Set(thief, CDerivedStats::OFFSET_TRAPS, 100);
    Container& chest = MakeChest(0);
    chest.m_trap = {.removalDifficulty = 20, .armed = 1, .detected = 1};
    EXPECT_EQ(Run(thief, CAIAction::REMOVETRAPS, &chest, [&] { return thief.RemoveTraps(&chest); }), DONE);
    EXPECT_EQ(chest.m_trap.armed + chest.m_trap.detected, 0);

    Set(thief, CDerivedStats::OFFSET_TRAPS, 0);
    STriggerObjectWrapper stored;
    stored.record.bounds = {{90, 90}, {120, 120}};
    Region& region = *CGameTrigger::Create(*m_area, stored);
    region.m_trap = {.removalDifficulty = 90, .armed = 1};
    region.m_pendingTriggers.clear();
    EXPECT_EQ(Run(thief, CAIAction::REMOVETRAPS, &region, [&] { return thief.RemoveTraps(&region); }), DONE);
    EXPECT_EQ(region.m_trap.armed, 1);
    EXPECT_EQ(Heard(region, {CAITrigger::ENTERED, CAITrigger::DISARMFAILED}),
              (Ids{CAITrigger::ENTERED, CAITrigger::DISARMFAILED}));
}

// ---- Pockets

TEST_F(Thieving, AStrangerWhoRobsThePartyTakesFromItsPurseAndAStrangersTheftPaysNobody) {
    for (const bool partyVictim : {true, false}) {
        int32_t takenGold = 0;
        int32_t takenItems = 0;
        for (int attempt = 0; attempt < 30; ++attempt) {
            CGameSprite& thief = Thief(CAIObjectType::EA_NEUTRAL);
            Set(thief, CDerivedStats::OFFSET_PICKPOCKET, 200);
            CGameSprite& victim = partyVictim ? PlaceMember(0, {110, 100}) : PlaceCreature(CAIObjectType::EA_NEUTRAL);
            Give(victim, PACK, "PURSE");
            Game().m_party.gold = 100;
            ASSERT_EQ(Run(thief, CAIAction::PICKPOCKETS, &victim, [&] { return thief.PickPockets(&victim); }), DONE);
            const bool stolen = victim.m_equipment.GetItem(PACK) == nullptr;
            const bool kept = thief.m_equipment.GetItem(QUICK) != nullptr;
            EXPECT_EQ(stolen, kept) << "an item is moved, never made or lost";
            takenItems += kept;
            const int32_t lost = 100 - static_cast<int32_t>(Game().m_party.gold);
            EXPECT_GE(lost, 0);
            EXPECT_LE(lost, partyVictim ? 5 : 0);
            takenGold += lost;
            Game().m_party.members.clear();
            Game().m_party.characterSlots.fill(NO_OBJECT);
        }
        EXPECT_GT(takenItems, 0);
        EXPECT_EQ(takenGold > 0, partyVictim);
    }
}

TEST_F(Thieving, APartyThiefKeepsWhatItTookAsTheVictimHadIt) {
    CGameSprite& thief = PlaceMember(0, {100, 100});
    Set(thief, CDerivedStats::OFFSET_LUCK, 9);
    Set(thief, CDerivedStats::OFFSET_PICKPOCKET, 200);
    CGameSprite& victim = PlaceCreature(CAIObjectType::EA_NEUTRAL);
    Give(victim, PACK, "PURSE");
    victim.m_equipment.GetItem(PACK)->m_dwFlags = CItem::FLAG_IDENTIFIED;
    // Only a roll of 100 fails.
    for (int attempt = 0; attempt < 3 && victim.m_equipment.GetItem(PACK); ++attempt)
        Run(thief, CAIAction::PICKPOCKETS, &victim, [&] { return thief.PickPockets(&victim); });
    ASSERT_EQ(victim.m_equipment.GetItem(PACK), nullptr);
    const int16_t loot = thief.FindItemPersonal("PURSE");
    ASSERT_NE(loot, NO_SLOT);
    EXPECT_EQ(thief.m_equipment.GetItem(loot)->m_dwFlags, CItem::FLAG_IDENTIFIED);
}

TEST_F(Thieving, APocketIsRefusedToTheHostileAndTheDisabledAndAShopperIsLeftAlone) {
    CGameSprite& thief = Thief();
    Set(thief, CDerivedStats::OFFSET_PICKPOCKET, 200);
    EXPECT_EQ(thief.PickPockets(nullptr), ERROR);
    CGameSprite& enemy = PlaceCreature(CAIObjectType::EA_ENEMY);
    Give(enemy, PACK, "PURSE");
    EXPECT_EQ(thief.PickPockets(&enemy), ERROR);
    CGameSprite& shopper = PlaceCreature(CAIObjectType::EA_NEUTRAL);
    Give(shopper, PACK, "PURSE");
    shopper.m_talk.inStore = true;
    EXPECT_EQ(thief.PickPockets(&shopper), ERROR);
    CGameSprite& empty = PlaceCreature(CAIObjectType::EA_NEUTRAL);
    EXPECT_EQ(thief.PickPockets(&empty), DONE);
    thief.GetActiveStats().m_disabledButtons[1] = true;
    EXPECT_EQ(thief.PickPockets(&shopper), ERROR);
}

// Beside a large victim the walk ends three cells off, a cell beyond the hand's reach: the thief picks from there
// rather than standing for ever; a small victim three cells off is walked up to first.
TEST_F(Thieving, AThiefPicksALargeVictimFromWhereTheWalkEnds) {
    struct Case {
        uint8_t victimSpace;
        int16_t result;
    };
    for (const auto [victimSpace, result] : {Case{7, DONE}, Case{3, CGameAIBase::ACTION_INTERRUPTABLE}}) {
        SCOPED_TRACE(victimSpace);
        CGameSprite& thief = PlaceMember(0, {100, 100});
        Set(thief, CDerivedStats::OFFSET_LUCK, 9);
        Set(thief, CDerivedStats::OFFSET_PICKPOCKET, 200);
        CGameSprite& victim = PlaceCreature(CAIObjectType::EA_NEUTRAL, {100 + 3 * 16, 100});
        for (const auto& [creature, space] : {std::pair{&thief, uint8_t{3}}, std::pair{&victim, victimSpace}}) {
            creature->m_animation.m_overrides |= CGameAnimation::OVERRIDE_PERSONAL_SPACE;
            creature->m_animation.m_personalSpace = space;
        }
        Give(victim, PACK, "PURSE");
        // Only a roll of 100 fails.
        int16_t answer = 0;
        for (int attempt = 0; attempt < 3 && victim.m_equipment.GetItem(PACK); ++attempt)
            answer = Run(thief, CAIAction::PICKPOCKETS, &victim, [&] { return thief.PickPockets(&victim); });
        EXPECT_EQ(answer, result);
        EXPECT_EQ(victim.m_equipment.GetItem(PACK) == nullptr, result == DONE);
        Game().m_party.members.clear();
        Game().m_party.characterSlots.fill(NO_OBJECT);
    }
}

// The table's switches, one a row, all set: a pick that cannot succeed turns the victim on the thief and is told of.
TEST_F(Thieving, AFailedPickTurnsTheVictimAndIsReported) {
    CGameSprite& thief = Thief();
    Set(thief, CDerivedStats::OFFSET_PICKPOCKET, 0);
    CGameSprite& victim = PlaceCreature(CAIObjectType::EA_NEUTRAL);
    Give(victim, PACK, "PURSE");
    victim.m_pendingTriggers.clear();
    EXPECT_EQ(Run(thief, CAIAction::PICKPOCKETS, &victim, [&] { return thief.PickPockets(&victim); }), DONE);
    EXPECT_NE(victim.m_equipment.GetItem(PACK), nullptr);
    EXPECT_EQ(Heard(victim, {CAITrigger::ATTACKEDBY, CAITrigger::PICKPOCKEDFAILED}),
              (Ids{CAITrigger::ATTACKEDBY, CAITrigger::PICKPOCKEDFAILED}));
}

// The skill a slot needs is its kind's: here the pack is within the thief's reach and the quick slots are not.
TEST_F(Thieving, AHandReachesASlotByTheSkillItsKindNeeds) {
    SetRuleTable(CRuleTables::SLOT_STEAL, StealTable(250, 150));
    CGameSprite& thief = PlaceMember(0, {100, 100});
    Set(thief, CDerivedStats::OFFSET_PICKPOCKET, 200);
    CGameSprite& victim = PlaceCreature(CAIObjectType::EA_NEUTRAL);
    Give(victim, QUICK, "PURSE");
    Give(victim, PACK + 1, "PURSE");
    // Only a roll of 100 fails.
    for (int attempt = 0; attempt < 3 && victim.m_equipment.GetItem(PACK + 1); ++attempt)
        Run(thief, CAIAction::PICKPOCKETS, &victim, [&] { return thief.PickPockets(&victim); });
    EXPECT_EQ(victim.m_equipment.GetItem(PACK + 1), nullptr);
    EXPECT_NE(victim.m_equipment.GetItem(QUICK), nullptr);
}

// From a random slot the hand goes once round all thirteen: up the list from an even one, down it from an odd one. With
// a purse on either side of the start, the start's parity says which purse goes.
TEST_F(Thieving, AHandGoesRoundTheSlotsUpFromAnEvenStartAndDownFromAnOddOne) {
    constexpr int32_t SLOTS = 13;
    SetRuleTable(CRuleTables::SLOT_STEAL, "SKILL\nANY 10", "10");  // every kind of slot is in reach
    bool seen[2] = {false, false};
    for (uint64_t seed = 1; seed <= 8; ++seed) {
        SeedRandom(seed);
        const int32_t roll = ((Rand() & RANDOM_MAX) * 100 >> 15) + 1;
        const int32_t start = (SLOTS * (Rand() & RANDOM_MAX)) >> 15;
        if (roll == 100) continue;

        CGameSprite& thief = PlaceMember(0, {100, 100});
        Set(thief, CDerivedStats::OFFSET_PICKPOCKET, 200);
        CGameSprite& victim = PlaceCreature(CAIObjectType::EA_NEUTRAL);
        const int16_t up = static_cast<int16_t>((start + 1) % SLOTS);
        const int16_t down = static_cast<int16_t>((start + SLOTS - 1) % SLOTS);
        victim.m_equipment.m_selectedWeapon = static_cast<uint8_t>(start);
        Give(victim, up, "PURSE");
        Give(victim, down, "PURSE");
        Run(thief, CAIAction::PICKPOCKETS, &victim, [&] {
            SeedRandom(seed);
            return thief.PickPockets(&victim);
        });

        const bool even = start % 2 == 0;
        seen[even] = true;
        EXPECT_EQ(victim.m_equipment.GetItem(even ? up : down), nullptr) << "start " << start;
        EXPECT_NE(victim.m_equipment.GetItem(even ? down : up), nullptr) << "start " << start;
        Game().m_party.members.clear();
        Game().m_party.characterSlots.fill(NO_OBJECT);
    }
    EXPECT_TRUE(seen[0] && seen[1]) << "both kinds of start";
}

// ---- Hiding and searching

TEST_F(Thieving, AHideRollOfOneHundredFailsWhateverTheSkill) {
    CGameSprite& thief = Thief();
    Set(thief, CDerivedStats::OFFSET_LUCK, WORST_LUCK);
    Set(thief, CDerivedStats::OFFSET_MOVESILENTLY, 250);
    Set(thief, CDerivedStats::OFFSET_HIDEINSHADOWS, 250);
    thief.m_nModalState = CZorButtonArray::MODAL_STEALTH;
    EXPECT_EQ(thief.Hide(), DONE);
    EXPECT_EQ(thief.m_nModalState, CZorButtonArray::MODAL_NONE);
    EXPECT_FALSE(thief.m_stealth.hidden);
    EXPECT_EQ(thief.m_feedback.m_nHideCooldown, S::STEALTH_GREYOUT);

    // The stealth button stays grey for so many updates of the running game, and no longer.
    Game().m_worldTime.m_bActive = true;
    thief.m_animation.Set(std::make_unique<StillAnimation>());
    for (int update = 1; update < S::STEALTH_GREYOUT; ++update) thief.AIUpdate();
    EXPECT_EQ(thief.m_feedback.m_nHideCooldown, 1);
    thief.AIUpdate();
    EXPECT_EQ(thief.m_feedback.m_nHideCooldown, 0);
}

TEST_F(Thieving, AHideSucceedsUnwatchedAndWhereAnEnemyLooksOnlyForTheRightKit) {
    CGameSprite& thief = Thief();
    Set(thief, CDerivedStats::OFFSET_LUCK, BEST_LUCK);
    Set(thief, CDerivedStats::OFFSET_MOVESILENTLY, 250);
    Set(thief, CDerivedStats::OFFSET_HIDEINSHADOWS, 250);
    thief.m_stealth.modalRounds = 7;
    EXPECT_EQ(thief.Hide(), DONE);
    EXPECT_EQ(thief.m_nModalState, CZorButtonArray::MODAL_STEALTH);
    EXPECT_TRUE(thief.m_stealth.hidden);
    EXPECT_EQ(thief.m_stealth.modalRounds, 0u);

    PlaceCreature(CAIObjectType::EA_ENEMY, {130, 100});
    m_area->SortLists();
    EXPECT_EQ(thief.Hide(), DONE);
    EXPECT_FALSE(thief.m_stealth.hidden);
    thief.m_baseStats.m_kitHigh = 0;
    thief.m_baseStats.m_kitLow = 0x4021;
    EXPECT_EQ(thief.Hide(), DONE);
    EXPECT_TRUE(thief.m_stealth.hidden);
}

TEST_F(Thieving, FindingTrapsBeginsTheSearchUnlessTheLeaderIsPickingATarget) {
    CGameSprite& thief = Thief();
    EXPECT_EQ(thief.FindTraps(), DONE);
    EXPECT_EQ(thief.m_nModalState, CZorButtonArray::MODAL_DETECTTRAPS);

    CGameSprite& leader = Thief();
    Game().GetGroup().Add(&leader);
    Game().m_pointer.mode = PointerMode::PickObject;
    EXPECT_EQ(leader.FindTraps(), ERROR);
    EXPECT_EQ(leader.m_nModalState, CZorButtonArray::MODAL_NONE);
}

// ---- Doors and containers for the player

TEST_F(Thieving, UsingADoorStopsTheRestOfTheGroupButLetsAWalkerWalkOn) {
    CGameSprite& user = PlaceMember(0);
    CGameSprite& walker = PlaceMember(1);
    CGameSprite& idler = PlaceMember(2);
    for (CGameSprite* member : {&user, &walker, &idler}) member->Select();
    walker.SetCurrAction(CAIAction(CAIAction::MOVETOPOINT, {300, 300}, 0, 0));
    idler.SetCurrAction(CAIAction(CAIAction::SMALLWAIT, {}, 50, 0));
    idler.AddAction(CAIAction(CAIAction::SMALLWAIT, {}, 50, 0));
    Door& door = MakeDoor(0);

    EXPECT_EQ(Run(user, CAIAction::USEDOOR, nullptr,
                  [&] {
                      user.m_curAction.m_nParam1 = door.GetId();
                      return user.UseDoor();
                  }),
              DONE);
    EXPECT_TRUE(door.IsOpen());
    EXPECT_TRUE(walker.m_curAction.OfType(CAIAction::MOVETOPOINT));
    EXPECT_EQ(walker.m_curAction.m_nParam2, 5);
    EXPECT_TRUE(idler.IsIdle());
    EXPECT_TRUE(idler.m_queuedActions.empty());

    // After its first step the action only waits to be replaced.
    user.m_nActionTicks = 1;
    EXPECT_EQ(user.UseDoor(), CGameAIBase::ACTION_INTERRUPTABLE);
    EXPECT_TRUE(door.IsOpen());
}

TEST_F(Thieving, ALockedContainerOpensForItsKeyAloneAndAKeylessLockNeverDoes) {
    Define("CHESTKEY", {});
    CGameSprite& user = PlaceMember(0);
    user.Select();
    Give(user, PACK, "CHESTKEY");
    const std::pair<const char*, bool> keys[] = {{"", false}, {"OTHERKEY", false}, {"CHESTKEY", true}};
    for (const auto& [key, opens] : keys) {
        Container& chest = MakeChest(Container::FLAG_LOCKED);
        chest.m_key = key;
        Game().m_pointer.containerId = NO_OBJECT;
        user.m_curAction = CAIAction(CAIAction::USECONTAINER, {}, chest.GetId(), 0);
        user.m_nActionTicks = 0;
        EXPECT_EQ(user.UseContainer(), DONE);
        EXPECT_EQ(Game().m_pointer.containerId == chest.GetId(), opens) << key;
    }
}

}  // namespace
