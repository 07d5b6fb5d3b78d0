// Who is in the party, who else takes the player's orders, and who is selected.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <iterator>
#include <tuple>
#include <vector>

#include "net/messages/game_messages.h"
#include "net/messages/message_handler.h"
#include "screens/world/button_array.h"
#include "screens/world/world_screen.h"
#include "support/game/test_objects.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/script/group.h"

namespace {

class Party : public ObjectsTest {
protected:
    CGameSprite& Stranger() { return PlaceCreature(CAIObjectType::EA_PC); }
    static std::vector<int32_t> Members() { return Game().m_party.members; }
    static std::vector<int32_t> Selected() { return Game().GetGroup().GetGroupList(); }
    static auto Count(const CGameSprite& creature) {
        return std::distance(creature.m_timedEffectList.begin(), creature.m_timedEffectList.end());
    }
};

TEST_F(Party, NewcomersTakeTheFirstFreeSlotAndAPortrait) {
    CZorGame& game = Game();
    CGameSprite& first = Stranger();
    CGameSprite& second = Stranger();
    CGameSprite& third = Stranger();
    ASSERT_TRUE(game.AddCharacterToParty(first.GetId(), -1));
    ASSERT_TRUE(game.AddCharacterToParty(second.GetId(), -1));
    game.ClearCharacterSlot(0);
    // The freed slot is taken again, but the portrait goes where it was asked for.
    ASSERT_TRUE(game.AddCharacterToParty(third.GetId(), 0));
    EXPECT_EQ(Members(), (std::vector{third.GetId(), second.GetId()}));
    EXPECT_EQ(game.GetCharacterSlot(0), third.GetId());
    EXPECT_EQ(game.GetCharacterSlot(1), second.GetId());
    EXPECT_TRUE(first.m_presence.m_bGlobal) << "a former member is not deleted as it leaves its area";
    EXPECT_TRUE(Contains(game.m_party.globalCreatures, third.GetId()));

    EXPECT_FALSE(game.AddCharacterToParty(third.GetId(), -1)) << "a member twice";
    EXPECT_FALSE(game.AddCharacterToParty(NO_OBJECT, -1));
    EXPECT_FALSE(game.AddCharacterToParty(123456, -1));
    EXPECT_EQ(Members().size(), 2u);
}

TEST_F(Party, HasRoomForSix) {
    for (int n = 0; n < MAX_PARTY_SIZE; ++n) ASSERT_TRUE(Game().AddCharacterToParty(Stranger().GetId(), 7));
    EXPECT_FALSE(Game().AddCharacterToParty(Stranger().GetId(), -1));
    EXPECT_EQ(Members().size(), size_t{MAX_PARTY_SIZE});
}

TEST_F(Party, AlliesAreNeitherMembersNorFamiliars) {
    CZorGame& game = Game();
    CGameSprite& member = PlaceMember(0);
    CGameSprite& familiar = Stranger();
    CGameSprite& ally = Stranger();
    game.AddCharacterToFamiliars(familiar.GetId());
    // Only the first call for the stranger changes the list, and says so.
    const std::pair<const CGameSprite*, bool> cases[] = {
        {&member, false}, {&familiar, false}, {&ally, true}, {&ally, false}};
    for (const auto& [creature, added] : cases)
        EXPECT_EQ(game.AddCharacterToAllies(creature->GetId()), added) << creature->GetId();
    EXPECT_EQ(game.m_party.allies, std::list{ally.GetId()});
    EXPECT_TRUE(game.RemoveCharacterFromAllies(ally.GetId()));
    EXPECT_FALSE(game.RemoveCharacterFromAllies(ally.GetId()));
    EXPECT_FALSE(game.RemoveCharacterFromFamiliars(ally.GetId()));
    EXPECT_TRUE(game.AddCharacterToAllies(ally.GetId()));

    // Joining the party ends both.
    ASSERT_TRUE(game.AddCharacterToParty(ally.GetId(), -1));
    ASSERT_TRUE(game.AddCharacterToParty(familiar.GetId(), -1));
    EXPECT_FALSE(game.IsAlly(ally.GetId()));
    EXPECT_FALSE(game.IsFamiliar(familiar.GetId()));
    game.RemoveCharacterFromAllies(ally.GetId());
    EXPECT_TRUE(game.IsPartyMember(ally.GetId()));
}

TEST_F(Party, ALeavingMemberIsUnselectedAndTheOthersKeepTheirSlots) {
    CZorGame& game = Game();
    CGameSprite& first = PlaceMember(0);
    CGameSprite& second = PlaceMember(1);
    game.SelectCharacter(first.GetId(), false);
    game.SelectCharacter(second.GetId(), false);
    game.ClearCharacterSlot(0);
    EXPECT_EQ(Members(), std::vector{second.GetId()});
    EXPECT_EQ(game.GetCharacterSlot(1), second.GetId());
    EXPECT_EQ(Selected(), std::vector{second.GetId()});
    EXPECT_FALSE(first.m_presence.m_bSelected);
    EXPECT_NE(FindObject(first.GetId()), nullptr);
    game.ClearCharacterSlot(0);
    game.ClearCharacterSlot(-1);
    game.ClearCharacterSlot(MAX_PARTY_SIZE);
    EXPECT_EQ(Members(), std::vector{second.GetId()});
}

TEST_F(Party, AMemberLeavesItsPlaceAndOneWhoWaitedLeavesTheOverflow) {
    CZorGame& game = Game();
    CGameSprite& member = PlaceMember(0);
    CGameSprite& waiting = Stranger();
    game.AddCharacterToOverflow(waiting.GetId());
    game.AddCharacterToOverflow(waiting.GetId());
    bool fromOverflow = true;
    EXPECT_TRUE(game.RemoveCharacterFromParty(member.GetId(), fromOverflow));
    EXPECT_FALSE(fromOverflow);
    EXPECT_FALSE(game.IsPartyMember(member.GetId()));
    EXPECT_EQ(game.GetCharacterSlot(0), NO_OBJECT);
    EXPECT_TRUE(game.RemoveCharacterFromParty(waiting.GetId(), fromOverflow));
    EXPECT_TRUE(fromOverflow);
    EXPECT_TRUE(game.m_party.overflow.empty());
    EXPECT_FALSE(game.RemoveCharacterFromParty(waiting.GetId(), fromOverflow));
    EXPECT_FALSE(fromOverflow);
}

TEST_F(Party, TheOrderFromTheHostSaysWhoIsInAndWhoWaits) {
    CZorGame& game = Game();
    CGameSprite& stays = PlaceMember(0);
    CGameSprite& leaves = PlaceMember(1);
    CGameSprite& joins = Stranger();
    CGameSprite& waits = Stranger();
    game.AddCharacterToOverflow(joins.GetId());
    const std::array order = {NO_OBJECT, joins.GetId(), 123456, stays.GetId(), joins.GetId(), NO_OBJECT};
    const std::vector overflow = {waits.GetId(), stays.GetId(), leaves.GetId()};
    game.UpdateCharacterPartyOrder(order, 2, overflow);

    EXPECT_EQ(Members(), (std::vector{joins.GetId(), stays.GetId()})) << "unknown ids and repeats are passed over";
    EXPECT_EQ(game.GetCharacterSlot(0), stays.GetId());
    EXPECT_EQ(game.GetCharacterSlot(1), joins.GetId()) << "the newcomer takes the slot that was freed";
    EXPECT_FALSE(game.IsPartyMember(leaves.GetId()));
    // Only the first two wait, and a member never does.
    EXPECT_EQ(game.m_party.overflow, std::vector{waits.GetId()});
}

TEST_F(Party, ACharacterSlotIsWrittenOnlyWithinTheSix) {
    CZorGame& game = Game();
    game.SetCharacterSlot(5, 42);
    game.SetCharacterSlot(6, 43);
    game.SetCharacterSlot(-1, 44);
    EXPECT_EQ(game.GetCharacterSlot(5), 42);
    EXPECT_EQ(game.GetCharacterSlot(6), NO_OBJECT);
    EXPECT_TRUE(game.m_party.members.empty()) << "the party is formed from the slots later";
}

TEST_F(Party, SwappedPortraitsKeepTheirCharacterSlotsAndReorderTheGroup) {
    CZorGame& game = Game();
    CGameSprite& first = PlaceMember(0);
    CGameSprite& second = PlaceMember(1);
    game.SelectCharacter(first.GetId(), false);
    game.SelectCharacter(second.GetId(), false);
    game.SwapCharacters(0, 1);
    EXPECT_EQ(Members(), (std::vector{second.GetId(), first.GetId()}));
    EXPECT_EQ(Selected(), (std::vector{second.GetId(), first.GetId()}));
    EXPECT_EQ(game.GetCharacterSlot(0), first.GetId());
    game.SwapCharacters(0, 2);
    game.SwapCharacters(-1, 0);
    EXPECT_EQ(Members(), (std::vector{second.GetId(), first.GetId()}));
}

TEST_F(Party, TheGroupFollowsThePortraitsAndTakesOnlyThoseWhoObey) {
    CZorGame& game = Game();
    CGameSprite& ally = Stranger();
    game.AddCharacterToAllies(ally.GetId());
    game.SelectCharacter(ally.GetId(), false);
    CGameSprite& first = PlaceMember(0);
    CGameSprite& second = PlaceMember(1);
    CGameSprite& enemy = PlaceCreature(CAIObjectType::EA_ENEMY);
    for (const CGameSprite* creature : {&second, &first, &enemy}) game.SelectCharacter(creature->GetId(), false);
    EXPECT_EQ(Selected(), (std::vector{first.GetId(), second.GetId(), ally.GetId()}));

    // A portrait click starts the selection anew; with Ctrl held it adds to it, or takes out again.
    game.OnPortraitLClick(1);
    EXPECT_EQ(Selected(), std::vector{second.GetId()});
    WorldScreen().m_input.m_bCtrlKey = true;
    game.OnPortraitLClick(0);
    EXPECT_EQ(Selected(), (std::vector{first.GetId(), second.GetId()}));
    game.OnPortraitLClick(1);
    EXPECT_EQ(Selected(), std::vector{first.GetId()});
    game.OnPortraitLClick(5);
    EXPECT_EQ(Selected(), std::vector{first.GetId()});
    WorldScreen().m_input.m_bCtrlKey = false;

    game.UnselectAll();
    EXPECT_TRUE(Selected().empty());
    EXPECT_FALSE(first.m_presence.m_bSelected);
}

TEST_F(Party, SelectAllTakesTheMembersInViewAndSaysWhetherAnythingChanged) {
    CZorGame& game = Game();
    CGameSprite& first = PlaceMember(0);
    CGameSprite& second = PlaceMember(1);
    CGameArea& elsewhere = MakeTestArea("ELSEWHER");
    CGameSprite& away = PlaceMember(2);
    away.MakeGlobal(false);
    away.RemoveFromArea();
    away.AddToArea(&elsewhere, {50, 50}, 0, CGameObject::LIST_FRONT);
    game.SetVisibleArea(m_area->m_id);

    EXPECT_TRUE(game.SelectAll(false));
    EXPECT_EQ(Selected(), (std::vector{first.GetId(), second.GetId()}));
    EXPECT_FALSE(game.SelectAll(false));
    EXPECT_EQ(game.GetButtonArray().m_nState, CZorButtonArray::STATE_GROUP);
    WorldScreen().m_input.m_bShiftKey = true;
    EXPECT_TRUE(game.SelectAll(false));
    WorldScreen().m_input.m_bShiftKey = false;
    EXPECT_TRUE(Selected().empty());
}

TEST_F(Party, ALoneMemberGetsTheToolbarOfItsClass) {
    const std::pair<uint8_t, int32_t> cases[] = {
        {2, CZorButtonArray::STATE_FIGHTER}, {4, CZorButtonArray::STATE_THIEF},       {19, CZorButtonArray::STATE_MAGE},
        {21, CZorButtonArray::STATE_SHAMAN}, {22, CZorButtonArray::STATE_CONTROLLED},
    };
    CZorGame& game = Game();
    CGameSprite& member = PlaceMember(0);
    game.SelectCharacter(member.GetId(), false);
    for (auto [classId, state] : cases) {
        CAIObjectType type = member.GetAIType();
        type.m_nClass = classId;
        member.SetAIType(type);
        game.GetButtonArray().m_nState = CZorButtonArray::STATE_BLANK;
        game.SelectToolbar();
        EXPECT_EQ(game.GetButtonArray().m_nState, state) << int{classId};
    }
}

TEST_F(Party, AFamiliarNameIsDrawnOnceAndThenTheDefaultStandsIn) {
    CZorGame& game = Game();
    // Lawful good is alignment 0x11, the first of the pools; level 0 counts as the first level.
    game.m_familiar.pools[0][0] = {"FAMDOG", "FAMCAT"};
    game.m_familiar.defaults[0] = "FAMOWL";
    const CResRef one = game.GetFamiliar(0, 0x11);
    const CResRef other = game.GetFamiliar(1, 0x11);
    EXPECT_NE(one, other);
    EXPECT_TRUE(one == CResRef("FAMDOG") || one == CResRef("FAMCAT")) << one.GetResRefStr().str();
    EXPECT_TRUE(game.m_familiar.pools[0][0].empty());
    EXPECT_EQ(game.GetFamiliar(1, 0x11), CResRef("FAMOWL"));
    EXPECT_FALSE(game.GetFamiliar(1, 0x44).IsValid()) << "no such alignment";
    EXPECT_FALSE(game.GetFamiliar(1, 0x00).IsValid());
}

// ---- Orders to the whole group

TEST_F(Party, TheGroupKeepsPortraitOrderWithOthersBehindAndNoDoubles) {
    CAIGroup group;
    EXPECT_EQ(group.GetGroupLeader(), -1);
    EXPECT_FALSE(group.IsPartyLeader());

    CGameSprite& first = PlaceMember(0);
    CGameSprite& second = PlaceMember(1);
    CGameSprite& third = PlaceMember(2);
    CGameSprite& familiar = Stranger();
    Game().m_party.familiars.push_back(familiar.GetId());
    CGameSprite& stranger = Stranger();

    // A creature outside the party that came first still stands behind the members.
    for (const CGameSprite* creature : {&stranger, &third, &first, &familiar, &second}) group.Add(creature);
    EXPECT_EQ(group.GetGroupList(),
              (std::vector{first.GetId(), second.GetId(), third.GetId(), stranger.GetId(), familiar.GetId()}));
    EXPECT_TRUE(group.IsPartyLeader());

    // Added again, a member takes its place once; an id that is not there changes nothing.
    group.Add(&third);
    group.Add(&stranger);
    EXPECT_EQ(group.GetGroupList(),
              (std::vector{first.GetId(), second.GetId(), third.GetId(), familiar.GetId(), stranger.GetId()}));
    group.m_bGroupChanged = false;
    group.Remove(12345);
    EXPECT_FALSE(group.m_bGroupChanged);

    // A familiar at the head still leads the party; a stranger does not.
    for (const CGameSprite* member : {&first, &second, &third}) group.Remove(member);
    EXPECT_TRUE(group.m_bGroupChanged);
    EXPECT_EQ(group.GetGroupLeader(), familiar.GetId());
    EXPECT_TRUE(group.IsPartyLeader());
    group.Remove(&familiar);
    EXPECT_FALSE(group.IsPartyLeader());
}

TEST_F(Party, AConversationGoesToTheProtagonistAndTheOthersGetTheAction) {
    CZorGame& game = Game();
    CGameSprite& protagonist = PlaceMember(0);
    CGameSprite& second = PlaceMember(1);
    CGameSprite& third = PlaceMember(2);
    game.SelectCharacter(second.GetId(), false);
    game.SelectCharacter(third.GetId(), false);
    const CAIAction talk(CAIAction::PLAYERDIALOG);
    game.GetGroup().GroupAction(CAIAction(CAIAction::WAIT), true, &talk);
    Messages().AsynchronousUpdate();
    for (const CGameSprite* creature : {&protagonist, &second, &third}) ASSERT_FALSE(creature->m_queuedActions.empty());
    EXPECT_EQ(protagonist.m_queuedActions.front().m_nActionID, CAIAction::PLAYERDIALOG);
    EXPECT_EQ(second.m_queuedActions.front().m_nActionID, CAIAction::WAIT);
    EXPECT_EQ(third.m_queuedActions.front().m_nActionID, CAIAction::WAIT);
    EXPECT_EQ(second.m_quickUse.orderCountdown, SpriteQuickUse::ORDER_COUNTDOWN);
}

TEST_F(Party, OnlyALoneAttackerDropsWhatItWasDoing) {
    CZorGame& game = Game();
    CGameSprite& first = PlaceMember(0);
    CGameSprite& second = PlaceMember(1);
    const int32_t foe = PlaceCreature(CAIObjectType::EA_ENEMY).GetId();
    const auto attackOrderWith = [&](std::initializer_list<CGameSprite*> selected) {
        game.UnselectAll();
        for (CGameSprite* creature : selected) {
            creature->m_queuedActions = {CAIAction(CAIAction::WAIT)};
            game.SelectCharacter(creature->GetId(), false);
        }
        game.GetGroup().GroupSetTarget(foe);
        Messages().AsynchronousUpdate();
    };
    attackOrderWith({&first});
    ASSERT_EQ(first.m_queuedActions.size(), 1u);
    EXPECT_EQ(first.m_queuedActions.front().m_nActionID, CAIAction::ATTACK);
    EXPECT_EQ(first.m_queuedActions.front().m_target.m_nInstance, foe);

    attackOrderWith({&first, &second});
    for (const CGameSprite* creature : {&first, &second}) {
        ASSERT_EQ(creature->m_queuedActions.size(), 2u);
        EXPECT_EQ(creature->m_queuedActions.front().m_nActionID, CAIAction::ATTACK);
    }
    game.GetGroup().GroupSetTarget(123456);
    Messages().AsynchronousUpdate();
    EXPECT_EQ(first.m_queuedActions.size(), 2u) << "nothing to attack";
}

TEST_F(Party, AMemberThatIsTheTargetIsToldToAttackAsTheOthersAre) {
    CZorGame& game = Game();
    CGameSprite& first = PlaceMember(0);
    CGameSprite& second = PlaceMember(1);
    CGameSprite& third = PlaceMember(2);
    const auto attackOn = [&](const CGameSprite& target, std::initializer_list<CGameSprite*> selected) {
        game.UnselectAll();
        for (CGameSprite* creature : {&first, &second, &third})
            creature->m_queuedActions = {CAIAction(CAIAction::WAIT)};
        for (CGameSprite* creature : selected) game.SelectCharacter(creature->GetId(), false);
        game.GetGroup().GroupSetTarget(target.GetId());
        Messages().AsynchronousUpdate();
    };
    const auto attacksFirst = [&](const CGameSprite& creature, const CGameSprite& target, size_t queued) {
        ASSERT_EQ(creature.m_queuedActions.size(), queued) << creature.GetId();
        EXPECT_EQ(creature.m_queuedActions.front().m_nActionID, CAIAction::ATTACK);
        EXPECT_EQ(creature.m_queuedActions.front().m_target.m_nInstance, target.GetId());
    };
    // The leader is the target: he is told as the others are, before what he was doing; his own attack fails at once.
    attackOn(first, {&first, &second, &third});
    for (const CGameSprite* creature : {&first, &second, &third}) attacksFirst(*creature, first, 2);
    // Alone and the target: what it was doing is dropped.
    attackOn(second, {&second});
    attacksFirst(second, second, 1);
}

TEST_F(Party, AMemberThatCarriesTooMuchIsLeftBehindByAMove) {
    CZorGame& game = Game();
    CGameSprite& stopped = PlaceMember(0);
    CGameSprite& slowed = PlaceMember(1);
    CGameSprite& free = PlaceMember(2);
    // Encumbrance 2 stops a walker, 1 only slows it.
    const std::pair<CGameSprite*, int16_t> loads[] = {{&stopped, 2}, {&slowed, 1}, {&free, 0}};
    for (auto [member, load] : loads) game.SelectCharacter(member->GetId(), false);
    for (auto [member, load] : loads) member->GetActiveStats().SetAtOffset(CDerivedStats::OFFSET_ENCUMBERANCE, load);
    game.GetGroup().GroupAction(CAIAction(CAIAction::MOVETOPOINT), true);
    Messages().AsynchronousUpdate();
    EXPECT_TRUE(stopped.m_queuedActions.empty());
    for (const CGameSprite* member : {&slowed, &free}) {
        ASSERT_EQ(member->m_queuedActions.size(), 1u);
        EXPECT_EQ(member->m_queuedActions.front().m_nActionID, CAIAction::MOVETOPOINT);
    }
    EXPECT_EQ(stopped.m_quickUse.orderCountdown, SpriteQuickUse::ORDER_COUNTDOWN) << "it was ordered all the same";
}

TEST_F(Party, EveryMemberGetsItsOwnCopyOfAnEffect) {
    CZorGame& game = Game();
    CGameSprite& first = PlaceMember(0);
    CGameSprite& second = PlaceMember(1);
    game.GetGroup().AddEffect(nullptr);
    game.GetGroup().AddEffect(CGameEffect::Create({.opcode = 0, .duration = 100}));
    game.SelectCharacter(first.GetId(), false);
    game.SelectCharacter(second.GetId(), false);
    const auto before = Count(first);
    game.GetGroup().AddEffect(CGameEffect::Create({.opcode = 0, .duration = 100}));
    EXPECT_EQ(Count(first), before + 1);
    EXPECT_EQ(Count(second), before + 1);
}

TEST_F(Party, AStopEndsTheWalkAtOnce) {
    CZorGame& game = Game();
    CGameSprite& member = PlaceMember(0);
    game.SelectCharacter(member.GetId(), false);
    member.m_queuedActions = {CAIAction(CAIAction::WAIT)};
    member.m_curAction = CAIAction(CAIAction::MOVETOPOINT);
    member.m_marking.SetDestMarker({40, 40});
    game.GetGroup().ClearActions();
    EXPECT_TRUE(member.m_queuedActions.empty());
    EXPECT_TRUE(member.m_curAction.OfType(CAIAction::NO_ACTION));
    EXPECT_EQ(member.m_marking.GetDestMarker(), CPoint(-1, -1));
}

TEST_F(Party, StoredLocationsAreKeptPerListAndSharedWithTheOthers) {
    CZorGame& game = Game();
    PlaceMember(0, {100, 200});
    PlaceMember(1, {330, 40});
    const CResRef here = m_area->m_resRef;
    const std::vector<std::tuple<CResRef, int16_t, int16_t>> expected = {{here, 100, 200}, {here, 330, 40}};
    const auto places = [](const std::vector<CSavedGameStoredLocation>& list) {
        std::vector<std::tuple<CResRef, int16_t, int16_t>> seen;
        for (const CSavedGameStoredLocation& place : list) seen.emplace_back(place.area, place.x, place.y);
        return seen;
    };

    game.StorePartyLocations(CMessageUpdateStoredPartyLocations::POCKET_PLANE);
    Messages().AsynchronousUpdate();
    EXPECT_EQ(places(game.m_party.pocketPlaneLocations), expected);
    EXPECT_TRUE(game.m_party.storedLocations.empty()) << "the other list stays as it was";

    game.StorePartyLocations(CMessageUpdateStoredPartyLocations::PARTY);
    Messages().AsynchronousUpdate();
    EXPECT_EQ(places(game.m_party.storedLocations), expected);

    // Nobody has moved, so there is nobody to send back.
    EXPECT_EQ(game.RestorePartyToLocations(nullptr, CMessageUpdateStoredPartyLocations::PARTY),
              CGameAIBase::ACTION_DONE);
}

TEST_F(Party, GlobalsOfTheAreaAreMovedAndOthersStay) {
    CGameSprite& member = PlaceMember(0);
    CGameSprite& global = Stranger();
    CGameSprite& local = Stranger();
    for (CGameSprite* creature : {&member, &global}) creature->MakeGlobal(false);  // as joining the party makes it
    for (CGameSprite* creature : {&member, &global, &local}) creature->m_placement.m_removalTime = 5;
    // Only a creature that the move message reached is kept for ever.
    const auto kept = [&] {
        std::vector<bool> seen;
        for (CGameSprite* creature : {&member, &global, &local})
            seen.push_back(creature->m_placement.m_removalTime == SpritePlacement::NEVER);
        return seen;
    };

    Game().MoveGlobals("AR0009", "AR0002", {50, 60}, member.GetId());
    Messages().AsynchronousUpdate();
    EXPECT_EQ(kept(), (std::vector{false, false, false})) << "nobody stands in that area";

    Game().MoveGlobals(m_area->m_resRef, "AR0002", {50, 60}, member.GetId());
    Messages().AsynchronousUpdate();
    EXPECT_EQ(kept(), (std::vector{true, true, false}));
}

TEST_F(Party, AGlobalOutsideItsUnloadedAreaIsMovedFromItToo) {
    CGameSprite& member = PlaceMember(0);
    CGameSprite& away = Stranger();
    away.MakeGlobal(false);
    away.RemoveFromArea();
    away.m_presence.m_savedAreaName = "AR0009";
    Game().MoveGlobals("AR0002", m_area->m_resRef, {50, 60}, member.GetId());
    Messages().AsynchronousUpdate();
    EXPECT_EQ(away.GetArea(), nullptr) << "it waits for another area";

    Game().MoveGlobals("AR0009", m_area->m_resRef, {50, 60}, member.GetId());
    Messages().AsynchronousUpdate();
    EXPECT_EQ(away.GetArea(), m_area);
    EXPECT_EQ(away.m_presence.m_savedAreaName, m_area->m_resRef);
}

TEST_F(Party, TheTravelRegionIsSetForTheCharacterSlotsOnly) {
    CGameSprite& member = PlaceMember(2);
    CGameSprite& stranger = Stranger();
    Game().SetPartyTriggerID(77);
    EXPECT_EQ(member.m_movement.travelRegionId, 77);
    EXPECT_EQ(stranger.m_movement.travelRegionId, NO_OBJECT);
}

TEST_F(Party, KillsAreCountedOverTheMembersAndStopAtTheTop) {
    CGameSprite& first = PlaceMember(0);
    CGameSprite& second = PlaceMember(1);
    Stranger().m_stats.m_nGameKillsCount = 1000;
    first.m_stats.m_nGameKillsCount = 12;
    second.m_stats.m_nGameKillsCount = 30;
    EXPECT_EQ(Game().GetTotalPartyKillsNumber(), 42u);
    second.m_stats.m_nGameKillsCount = UINT32_MAX - 5;
    EXPECT_EQ(Game().GetTotalPartyKillsNumber(), UINT32_MAX);
}

}  // namespace
