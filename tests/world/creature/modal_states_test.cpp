#include <gtest/gtest.h>

#include "net/messages/message_handler.h"
#include "screens/world/button_array.h"
#include "support/game/test_objects.h"
#include "world/animation/animation_type.h"
#include "world/effects/effect_list.h"
#include "world/effects/opcodes.h"
#include "world/objects/container.h"
#include "world/objects/door.h"
#include "world/objects/trigger_region.h"

namespace {

using Door = CGameDoor;
using Modal = CZorButtonArray;

// A percentile roll against luck is 0 at the best luck and 99 at the worst.
constexpr int32_t BEST_LUCK = 100;
constexpr int32_t WORST_LUCK = -100;

class ModalStates : public ObjectsTest {
protected:
    CGameSprite& Member(uint8_t modal, int32_t luck = BEST_LUCK) {
        CGameSprite& member = PlaceMember(static_cast<int>(Game().m_party.members.size()));
        member.m_nModalState = modal;
        member.GetActiveStats().SetAtOffset(CDerivedStats::OFFSET_LUCK, luck);
        return member;
    }
    CGameDoor& MakeDoor(uint32_t flags, CPoint at = {120, 100}) {
        auto& door = *Game().GetObjectArray().Add(std::make_unique<CGameDoor>(SAreaFileDoorWrapper{}));
        door.CGameObject::AddToArea(m_area, at, 0, CGameObject::LIST_FRONT);
        door.m_flags = flags;
        m_area->SortLists();
        return door;
    }
    // The creature's next round tick, then the messages it sent.
    static void Round(CGameSprite& creature) {
        const auto round = static_cast<uint32_t>(CGameAnimationType::ROUND_LENGTH);
        creature.m_nAITick = static_cast<uint32_t>(creature.GetId()) % round + round;
        creature.CheckModal();
        Messages().AsynchronousUpdate();
    }
};

TEST_F(ModalStates, TheRoundWorkFallsOnTheTickThatTheObjectIdGives) {
    CGameSprite& creature = Member(Modal::MODAL_NONE);
    const auto slot = static_cast<uint32_t>(creature.GetId()) % 100;
    const std::pair<uint32_t, uint32_t> ticks[] = {{slot, 1}, {slot + 1, 1}, {slot + 100, 2}, {slot + 250, 2}};
    for (const auto& [tick, rounds] : ticks) {
        creature.m_nAITick = tick;
        creature.CheckModal();
        EXPECT_EQ(creature.m_stealth.modalRounds, rounds) << tick;
    }
}

TEST_F(ModalStates, ARoundLengthBelowOneIsNeverDividedBy) {
    CGameSprite& creature = Member(Modal::MODAL_STEALTH);
    CGameAnimationType::ROUND_LENGTH = 0;
    creature.m_nAITick = 12345;
    creature.CheckModal();
    CGameAnimationType::ROUND_LENGTH = 100;
}

TEST_F(ModalStates, APartyMemberFindsASecretDoorByDetectionAgainstDifficultyAndRoll) {
    // Searching for traps is the best eye for doors there is (100). With the worst roll, 99, a door of difficulty d is
    // found when 100 > d + 99 - 101, so always; a member who is not searching has far less, and finds none.
    const std::tuple<uint8_t, int32_t, bool> cases[] = {
        {Modal::MODAL_DETECTTRAPS, WORST_LUCK, true},
        {Modal::MODAL_NONE, WORST_LUCK, false},
        {Modal::MODAL_NONE, BEST_LUCK, true},
    };
    for (const auto& [modal, luck, found] : cases) {
        CGameSprite& member = Member(modal, luck);
        Door& door = MakeDoor(Door::FLAG_SECRET);
        Round(member);
        EXPECT_EQ(door.HasFlag(Door::FLAG_FOUND), found) << int{modal} << " " << luck;
        EXPECT_EQ(door.m_nOutlineTicks, found ? 400 : 0);
        door.m_flags = 0;
        Game().m_party.members.clear();
        Game().m_party.characterSlots.fill(NO_OBJECT);
    }
}

TEST_F(ModalStates, ASearcherFindsATrapItsSkillReachesWhereTheTrapCanBeFound) {
    struct Case {
        uint32_t flags;
        uint16_t difficulty;
        int32_t skill;
        bool found;
    };
    const Case cases[] = {
        {Door::FLAG_TRAP_FINDABLE, 50, 50, true},
        {Door::FLAG_TRAP_FINDABLE, 50, 49, false},
        {Door::FLAG_TRAP_FINDABLE, 100, 32767, false},
        {0, 0, 100, false},
    };
    for (const Case& row : cases) {
        CGameSprite& searcher = Member(Modal::MODAL_DETECTTRAPS);
        searcher.GetActiveStats().SetAtOffset(CDerivedStats::OFFSET_TRAPS, row.skill);
        Door& door = MakeDoor(row.flags);
        door.m_trap = {.detectionDifficulty = row.difficulty, .armed = 1};
        Round(searcher);
        EXPECT_EQ(door.m_trap.detected, row.found ? 1 : 0) << row.flags << " " << row.difficulty << " " << row.skill;
        EXPECT_EQ(door.m_nOutlineTicks, row.found ? 400 : 0);
    }

    CGameSprite& searcher = Member(Modal::MODAL_DETECTTRAPS);
    searcher.GetActiveStats().SetAtOffset(CDerivedStats::OFFSET_TRAPS, 10);
    CGameContainer& chest = *CGameContainer::CreatePile(*m_area, {110, 95, 130, 105});
    chest.m_trap = {.detectionDifficulty = 10, .armed = 1};
    m_area->SortLists();
    Round(searcher);
    EXPECT_EQ(chest.m_trap.detected, 1) << "a container needs no flag to be searched";
}

// The two effects that unmask illusions go to every stranger in reach, the dead on the ground among them.
TEST_F(ModalStates, TheSearchSendsItsIllusionEffectsToTheDeadOnTheGroundToo) {
    CGameSprite& searcher = Member(Modal::MODAL_DETECTTRAPS);
    const auto sentInARound = [&] {
        Messages().ClearMessages();
        searcher.m_nAITick += static_cast<uint32_t>(CGameAnimationType::ROUND_LENGTH);
        searcher.CheckModal();
        return Messages().GetCount();
    };
    searcher.m_nAITick =
        static_cast<uint32_t>(searcher.GetId()) % static_cast<uint32_t>(CGameAnimationType::ROUND_LENGTH);
    const size_t alone = sentInARound();

    CGameSprite& corpse = PlaceCreature(CAIObjectType::EA_ENEMY, {130, 100});
    corpse.GetActiveStats().m_generalState |= STATE_DEAD;
    corpse.m_presence.m_bDeleteOnRemove = false;
    corpse.RemoveFromArea();
    corpse.m_presence.m_bDeleteOnRemove = true;
    corpse.AddToArea(m_area, {130, 100}, 0, CGameObject::LIST_BACK);
    m_area->SortLists();
    EXPECT_EQ(sentInARound(), alone + 2);
}

TEST_F(ModalStates, AHideIsCheckedEveryThirdRoundAndEndsTheStealthWhenItFails) {
    CGameSprite& thief = Member(Modal::MODAL_STEALTH, WORST_LUCK);
    thief.GetActiveStats().SetAtOffset(CDerivedStats::OFFSET_MOVESILENTLY, 250);
    thief.GetActiveStats().SetAtOffset(CDerivedStats::OFFSET_HIDEINSHADOWS, 250);
    thief.m_stealth.hidden = true;
    thief.m_stealth.modalRounds = 0;
    Round(thief);
    Round(thief);
    EXPECT_EQ(thief.m_nModalState, Modal::MODAL_STEALTH);
    Round(thief);  // the third: a roll of 100 fails whatever the skill
    EXPECT_EQ(thief.m_nModalState, Modal::MODAL_NONE);
    EXPECT_FALSE(thief.m_stealth.hidden);
    EXPECT_EQ(thief.m_feedback.m_nHideCooldown, CGameSprite::STEALTH_GREYOUT);
}

TEST_F(ModalStates, WatchedByAnEnemyOnlyOneAlreadyHiddenStaysHidden) {
    PlaceCreature(CAIObjectType::EA_ENEMY, {130, 100});
    for (const bool hiddenBefore : {true, false}) {
        CGameSprite& thief = Member(Modal::MODAL_STEALTH, BEST_LUCK);
        thief.GetActiveStats().SetAtOffset(CDerivedStats::OFFSET_MOVESILENTLY, 250);
        thief.GetActiveStats().SetAtOffset(CDerivedStats::OFFSET_HIDEINSHADOWS, 250);
        thief.m_stealth.hidden = hiddenBefore;
        thief.m_stealth.modalRounds = 2;
        m_area->SortLists();
        Round(thief);
        EXPECT_EQ(thief.m_stealth.hidden, hiddenBefore);
        EXPECT_EQ(thief.m_nModalState, hiddenBefore ? Modal::MODAL_STEALTH : Modal::MODAL_NONE);
    }
}

TEST_F(ModalStates, TheSecondSongIsSungInSilenceAndTheFirstIsNot) {
    for (const auto& [modal, heard] : {std::pair{Modal::MODAL_BATTLESONG, false}, std::pair{uint8_t{5}, true}}) {
        CGameSprite& singer = Member(modal);
        singer.GetActiveStats().m_generalState |= 0x1000;
        Round(singer);
        EXPECT_EQ(singer.m_timedEffectList.IsTypeOnList(OPCODE_PORTRAIT_ICON, 40), heard) << int{modal};
        Game().m_party.members.clear();
        Game().m_party.characterSlots.fill(NO_OBJECT);
    }
}

TEST_F(ModalStates, NothingIsDoneInAStateThatStopsIt) {
    CGameSprite& searcher = Member(Modal::MODAL_DETECTTRAPS);
    searcher.GetActiveStats().SetAtOffset(CDerivedStats::OFFSET_TRAPS, 100);
    searcher.GetActiveStats().m_generalState |= 0x800;  // dead
    Door& door = MakeDoor(Door::FLAG_TRAP_FINDABLE | Door::FLAG_SECRET);
    door.m_trap = {.armed = 1};
    Round(searcher);
    EXPECT_EQ(door.m_trap.detected, 0);
    EXPECT_FALSE(door.HasFlag(Door::FLAG_FOUND));
}

TEST_F(ModalStates, AGoodTurnerTurnsAnEvilPaladinBelowItsPowerAndOneOfNeitherSideTurnsNone) {
    for (const auto& [alignment, turned] :
         {std::pair<uint8_t, bool>{0x11, true}, std::pair<uint8_t, bool>{0x22, false}}) {
        CGameSprite& turner = Member(Modal::MODAL_TURNUNDEAD);
        CAIObjectType self = turner.GetAIType();
        self.m_nAlignment = alignment;
        turner.SetAIType(self, true, true);
        turner.GetActiveStats().SetAtOffset(CDerivedStats::OFFSET_TURNUNDEADLEVEL, 10);
        CGameSprite& fallen = PlaceCreature(CAIObjectType::EA_ENEMY, {130, 100});
        CAIObjectType evil = fallen.GetAIType();
        evil.m_nClass = CAIObjectType::C_PALADIN;
        evil.m_nAlignment = 0x13;
        fallen.SetAIType(evil, true, true);
        fallen.GetActiveStats().SetAtOffset(CDerivedStats::OFFSET_LEVEL1, 1);
        fallen.m_pendingTriggers.clear();
        m_area->SortLists();
        // A roll of 0 to 3 and the first level, 1, stay below the turning level less 2, 8.
        Round(turner);
        const bool heard = std::ranges::any_of(fallen.m_pendingTriggers, [](const CAITrigger& trigger) {
            return trigger.m_nTriggerID == CAITrigger::TURNEDBY;
        });
        EXPECT_EQ(heard, turned) << int{alignment};
        Game().m_party.members.clear();
        Game().m_party.characterSlots.fill(NO_OBJECT);
    }
}

class RoundLengthOption : public testing::TestWithParam<std::pair<const char*, int32_t>> {};

TEST_P(RoundLengthOption, ALengthBelowOneFallsBackToTheDefault) {
    TestGame game;
    game.SetOption("Game Options", "Round Length", GetParam().first);
    game.Start();
    EXPECT_EQ(CGameAnimationType::ROUND_LENGTH, GetParam().second);
}

INSTANTIATE_TEST_SUITE_P(Values, RoundLengthOption,
                         testing::Values(std::pair{"0", 100}, std::pair{"-7", 100}, std::pair{"1", 1},
                                         std::pair{"30", 30}));

}  // namespace
