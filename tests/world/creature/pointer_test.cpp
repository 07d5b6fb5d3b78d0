// A click on a creature, and the text that shows beside the pointer over it.
#include <gtest/gtest.h>

#include "foundation/lua.h"
#include "net/messages/message_handler.h"
#include "res/dimm.h"
#include "res/tlk_table.h"
#include "screens/view/cursor.h"
#include "screens/world/button_array.h"
#include "screens/world/world_screen.h"
#include "support/engine_mode.h"
#include "support/game/session.h"
#include "support/game/test_creature.h"
#include "support/game/test_rules.h"
#include "support/loopback.h"
#include "ui/draw/tooltip.h"
#include "video/vid_mode.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/game_options.h"
#include "world/rules/multiplayer_settings.h"
#include "world/script/group.h"
#include "writers/sound_writers.h"
#include "writers/talk_table_writer.h"

namespace {

class CreaturePointer : public CreatureTest {
protected:
    CGameSprite& Member() {
        CreatureFilePlan plan = MakeCreaturePlan(CAIObjectType::EA_PC);
        plan.hitPoints = 30;
        plan.maxHitPoints = 40;
        CGameSprite& member = AddCreature(plan, {100 + 30 * Game().GetNumCharacters(), 100});
        Game().m_party.characterSlots.at(Game().GetNumCharacters()) = member.GetId();
        Game().m_party.members.push_back(member.GetId());
        member.m_nVisibleTimer = 1;
        return member;
    }
};

}  // namespace

TEST_F(CreaturePointer, AClickOnAPartyMemberSelectsItAlone) {
    CGameSprite& first = Member();
    CGameSprite& second = Member();
    Game().GetButtonArray().m_nState = CZorButtonArray::STATE_NONE;
    first.OnActionButton(first.GetPos());
    EXPECT_TRUE(first.m_presence.m_bSelected);
    EXPECT_TRUE(Game().GetGroup().InList(first.GetId()));

    second.OnActionButton(second.GetPos());
    EXPECT_FALSE(first.m_presence.m_bSelected) << "without Ctrl or Shift the click starts the selection anew";
    EXPECT_TRUE(second.m_presence.m_bSelected);
    EXPECT_EQ(Game().GetGroup().GetCount(), 1);
}

TEST_F(CreaturePointer, ANamelessMembersTooltipIsItsNameAndHitPoints) {
    CGameSprite& member = Member();
    member.m_baseStats.m_name = UINT32_MAX;
    member.m_name = "Ysolde";
    member.m_derivedStats.SetAtOffset(CDerivedStats::OFFSET_MAXHITPOINTS, 40);
    EXPECT_EQ(member.GetCharacterToolTip(), "Ysolde\n30/40");
}

TEST_F(CreaturePointer, AStrangerShowsHowHurtItIsUnlessItIsNeutral) {
    const Bytes talk = WriteTalkTable(
        {{""}, {"dying"}, {"badly hurt"}, {"scratched"}, {"hurt"}, {"dead"}, {"lies still"}, {"unhurt"}});
    ASSERT_TRUE(TalkTable().SetTable(CTlkTable::TABLE_DEFAULT, ResBytes(talk)));
    // Engine strings 0x17 to 0x1D, in the order of the talk table above.
    const std::pair<int, int> words[] = {{0x17, 1}, {0x18, 2}, {0x19, 3}, {0x1B, 4}, {0x1A, 5}, {0x1C, 6}, {0x1D, 7}};
    CString engineStrings = "STRREF";
    for (int n = 0; n <= 0x1D; ++n) {
        int strref = -1;
        for (const auto& [number, ref] : words) strref = number == n ? ref : strref;
        engineStrings += FormatString("\n%d %d", n, strref);
    }
    ServeRuleTable("ENGINEST", engineStrings);
    TalkTable().LoadEngineStrings();
    Options().m_bShowEnemyHealth = true;

    struct Case {
        int current, maximum;
        uint32_t state;
        const char* word;
    };
    const Case cases[] = {{0, 0, 0, "unhurt"},   {5, 0, 0, "scratched"}, {76, 100, 0, "scratched"},
                          {75, 100, 0, "hurt"},  {51, 100, 0, "hurt"},   {26, 100, 0, "badly hurt"},
                          {25, 100, 0, "dying"}, {0, 100, 0, "dead"},    {0, 100, 0x80, "lies still"},
                          {-3, 100, 0, "dead"}};
    for (const uint8_t allegiance : {CAIObjectType::EA_ENEMY, CAIObjectType::EA_ALLY}) {
        for (const Case& c : cases) {
            CGameSprite& stranger = AddCreature(MakeCreaturePlan(allegiance), {300, 300});
            stranger.m_name = "Wolf";
            stranger.m_baseStats.m_hitPoints = static_cast<int16_t>(c.current);
            stranger.m_baseStats.m_generalState = c.state;
            stranger.m_derivedStats.SetAtOffset(CDerivedStats::OFFSET_MAXHITPOINTS, c.maximum);
            EXPECT_EQ(stranger.GetCharacterToolTip(), CString("Wolf\n") + c.word)
                << c.current << "/" << c.maximum << " state " << c.state << " allegiance " << int(allegiance);
        }
    }
    CGameSprite& neutral = AddCreature(MakeCreaturePlan(CAIObjectType::EA_NEUTRAL), {300, 300});
    neutral.m_name = "Heron";
    EXPECT_EQ(neutral.GetCharacterToolTip(), "Heron");
    Options().m_bShowEnemyHealth = false;
    CGameSprite& enemy = AddCreature(MakeCreaturePlan(CAIObjectType::EA_ENEMY), {300, 300});
    enemy.m_name = "Wolf";
    EXPECT_EQ(enemy.GetCharacterToolTip(), "Wolf") << "the option is off";
}

namespace {

// Orders, pointers and tooltips with two members of the party, both chosen, and the strangers a test adds.
class CreatureClick : public CreaturePointer {
protected:
    void SetUp() override {
        CreaturePointer::SetUp();
        m_first = &Member();
        m_second = &Member();
        Game().SelectCharacter(m_first->GetId(), false);
        Game().SelectCharacter(m_second->GetId(), false);
        Game().GetButtonArray().m_nState = CZorButtonArray::STATE_FIGHTER;
        Options().m_nEffectTextLevel = 0xFF;
        Messages().ClearMessages();
    }

    CGameSprite& Stranger(uint8_t allegiance) {
        CGameSprite& stranger = AddCreature(MakeCreaturePlan(allegiance), {300, 300});
        stranger.m_name = "Wolf";
        stranger.m_nVisibleTimer = 1;
        return stranger;
    }

    // The orders that the click posted, as each member of the party would take them, as ids.
    std::vector<int16_t> Orders(CGameSprite& target) {
        for (CGameSprite* member : {m_first, m_second}) member->m_queuedActions.clear();
        target.OnActionButton(target.GetPos());
        Messages().AsynchronousUpdate();
        std::vector<int16_t> ids;
        for (const CAIAction& action : m_first->m_queuedActions) {
            ids.push_back(action.m_nActionID);
            EXPECT_EQ(action.m_target.m_nInstance, target.GetId()) << action.m_nActionID;
        }
        return ids;
    }

    // The pointer's number, and whether it is dimmed; -1 for the test's marker when nothing changed.
    std::pair<int, bool> Pointer(CGameSprite& creature, int32_t hover = 0) {
        CZorCursor& cursor = *m_game.App().GetObjectCursor();
        cursor.SetCursor(CZorCursor::CURSOR_BLOCKED);
        creature.SetCursor(hover);
        const int shown = cursor.m_nCurrentCursor == CZorCursor::CURSOR_BLOCKED ? -1 : cursor.m_nCurrentCursor;
        return {shown, CVidMode::Current()->m_pointerFlags == CVidMode::POINTER_GREY};
    }

    static CString Published() { return LuaGetGlobal<CString>("currentCharacterTooltip"); }

    CGameSprite* m_first = nullptr;
    CGameSprite* m_second = nullptr;
};

using Ids = std::vector<int16_t>;

}  // namespace

TEST_F(CreatureClick, AClickOnAnEnemyAttacksItOnceAndAForcedClickAgain) {
    CGameSprite& wolf = Stranger(CAIObjectType::EA_ENEMY);
    EXPECT_EQ(Orders(wolf), Ids{CAIAction::ATTACK});
    EXPECT_EQ(Game().m_pointer.lastClick.targetId, wolf.GetId());
    EXPECT_EQ(Orders(wolf), Ids{}) << "it is the party's target already";
    EXPECT_EQ(Orders(wolf), Ids{}) << "and stays so";

    Game().m_pointer.forcedTarget = true;
    EXPECT_EQ(Orders(wolf), Ids{CAIAction::ATTACK});
    EXPECT_FALSE(Game().m_pointer.forcedTarget);

    CGameSprite& bandit = Stranger(CAIObjectType::EA_GOODBUTRED);
    EXPECT_EQ(Orders(bandit), Ids{CAIAction::ATTACK}) << "good, but turned against the party";
    EXPECT_EQ(Orders(wolf), Ids{CAIAction::ATTACK}) << "another target was clicked in between";
}

// One of the party is sent at the enemy that the others attack already: the one chosen since then has had no order.
TEST_F(CreatureClick, AMemberChosenAfterTheAttackOrderTakesItOnTheSameEnemy) {
    CGameSprite& wolf = Stranger(CAIObjectType::EA_ENEMY);
    Game().UnselectAll();
    Game().SelectCharacter(m_first->GetId(), false);
    EXPECT_EQ(Orders(wolf), Ids{CAIAction::ATTACK});

    Game().UnselectAll();
    Game().SelectCharacter(m_second->GetId(), false);
    const auto ordersOfSecond = [&] {
        m_second->m_queuedActions.clear();
        wolf.OnActionButton(wolf.GetPos());
        Messages().AsynchronousUpdate();
        Ids ids;
        for (const CAIAction& action : m_second->m_queuedActions) ids.push_back(action.m_nActionID);
        return ids;
    };
    EXPECT_EQ(ordersOfSecond(), Ids{CAIAction::ATTACK}) << "the newly chosen member is sent at the same enemy";
    EXPECT_EQ(ordersOfSecond(), Ids{}) << "and a second click on it changes nothing";
}

TEST_F(CreatureClick, AClickOnAStrangerTalksToItAndWithNobodyChosenOnlyPlaysItsSound) {
    CGameSprite& heron = Stranger(CAIObjectType::EA_NEUTRAL);
    EXPECT_EQ(Orders(heron), Ids{CAIAction::PLAYERDIALOG});
    EXPECT_EQ(Orders(heron), Ids{CAIAction::PLAYERDIALOG}) << "talking is not remembered as a target";

    Game().UnselectAll();
    Messages().ClearMessages();
    dimmServiceFromMemory("HERON", RES_WAV, WriteWav(Tone(440, 100)));
    heron.m_sounds.m_commonStrings[0] = {"Hm?", "HERON"};
    const int16_t before = heron.m_voice.m_nSelectCommonIndex;
    heron.OnActionButton(heron.GetPos());
    EXPECT_EQ(heron.m_voice.m_nSelectCommonIndex, before + 1) << "its next selection line";
    EXPECT_EQ(Messages().GetCount(), 0u);
}

TEST_F(CreatureClick, AnOrderFromTheActionBarGoesByItsCursor) {
    CGameSprite& heron = Stranger(CAIObjectType::EA_NEUTRAL);
    struct Case {
        PointerMode mode;
        uint8_t icon;
        bool onMember;  // the click is on the first member, the only one chosen
        Ids orders;
        bool ended;  // the pick is used up or cancelled
    };
    const Case cases[] = {
        {PointerMode::PickObject, CZorCursor::CURSOR_ATTACK, false, {CAIAction::ATTACK}, true},
        {PointerMode::PickObject, CZorCursor::CURSOR_ATTACK, true, {}, false},
        {PointerMode::PickObject, 18, false, {CAIAction::PLAYERDIALOG}, true},
        {PointerMode::PickObject, CZorCursor::CURSOR_THIEVE, false, {CAIAction::PICKPOCKETS}, true},
        {PointerMode::PickObject, 40, false, {CAIAction::PICKPOCKETS}, true},
        {PointerMode::PickObject, 40, true, {}, false},
        {PointerMode::PickObject, CZorCursor::CURSOR_PICK_LOCK, false, {}, true},
        {PointerMode::PickGuard, 0, false, {CAIAction::PROTECTOBJECT}, false},
    };
    for (const Case& c : cases) {
        Game().UnselectAll();
        Game().SelectCharacter(m_first->GetId(), false);
        if (!c.onMember) Game().SelectCharacter(m_second->GetId(), false);
        Game().SetState(c.mode, 0);
        Game().m_pointer.iconIndex = c.icon;
        Game().GetButtonArray().m_nSelectedType = 3;
        CGameSprite& target = c.onMember ? *m_first : heron;
        EXPECT_EQ(Orders(target), c.orders) << int(c.mode) << " " << int(c.icon);
        EXPECT_EQ(Game().m_pointer.mode, c.ended ? PointerMode::Normal : c.mode) << int(c.icon);
        if (c.ended) {
            EXPECT_EQ(Game().GetButtonArray().m_nSelectedType, CZorButtonArray::BUTTON_NONE);
        }
    }
}

TEST_F(CreatureClick, AReadiedSpellIsCastAtTheClickedCreatureAndThePointerEndsWithTheLastTarget) {
    CGameSprite& heron = Stranger(CAIObjectType::EA_NEUTRAL);
    const std::pair<int32_t, int> cases[] = {{-1, 1}, {1, 1}, {2, 2}, {3, 3}};  // targets asked for, clicks taken
    for (auto [targets, clicks] : cases) {
        Game().UnselectAll();
        Game().SelectCharacter(m_first->GetId(), false);
        m_first->m_quickUse.current = {.m_abilityId = {.m_nKind = CAbilityId::KIND_SPELL, .m_resRef = "SPWI101"}};
        Game().SetState(PointerMode::PickObject, 0);
        Game().m_pointer.iconIndex = CZorCursor::CURSOR_CAST;
        Game().m_pointer.targetsLeft = targets;
        for (int click = 1; click < clicks; ++click) {
            EXPECT_EQ(Orders(heron), Ids{}) << targets << " targets, click " << click;
            EXPECT_EQ(Game().m_pointer.mode, PointerMode::PickObject) << targets << " targets, click " << click;
        }
        EXPECT_EQ(Orders(heron), Ids{CAIAction::SPELL}) << targets << " targets";
        EXPECT_EQ(Game().m_pointer.mode, PointerMode::Normal) << "a further click would cast again";
        EXPECT_EQ(m_first->m_quickUse.furtherTargets.size(), static_cast<size_t>(clicks));
    }
}

// Once its body has stopped twitching a fallen member is in no area, and only its portrait is left to click.
TEST_F(CreatureClick, AFallenMemberOutOfTheAreaIsPickedByItsPortraitOnlyForAUseOnTheLivingOrTheDead) {
    CGameSprite& fallen = Member();
    fallen.m_derivedStats.m_generalState |= STATE_DEAD;
    fallen.m_presence.m_bGlobal = true;  // as every member is: the object outlives its place
    fallen.RemoveFromArea();
    ASSERT_EQ(fallen.GetArea(), nullptr);
    const int16_t portrait = Game().GetCharacterPortraitNum(fallen.GetId());
    const std::pair<int32_t, Ids> cases[] = {{0, {}}, {1, {CAIAction::SPELL}}};  // the pick's parameter, the orders
    for (const auto& [parameter, orders] : cases) {
        Game().UnselectAll();
        Game().SelectCharacter(m_first->GetId(), false);
        m_first->m_queuedActions.clear();
        m_first->m_quickUse.current = {.m_abilityId = {.m_nKind = CAbilityId::KIND_SPELL, .m_resRef = "SPPR202"}};
        Game().SetState(PointerMode::PickObject, parameter);
        Game().m_pointer.iconIndex = CZorCursor::CURSOR_CAST;
        Game().OnPortraitLClick(portrait);
        Messages().AsynchronousUpdate();
        Ids given;
        for (const CAIAction& action : m_first->m_queuedActions) {
            given.push_back(action.m_nActionID);
            EXPECT_EQ(action.m_target.m_nInstance, fallen.GetId());
        }
        EXPECT_EQ(given, orders) << "parameter " << parameter;
        EXPECT_EQ(Game().m_pointer.mode, orders.empty() ? PointerMode::PickObject : PointerMode::Normal);
    }
}

TEST_F(CreatureClick, TheFirstMemberSaysWhomItAttacks) {
    CGameSprite& wolf = Stranger(CAIObjectType::EA_ENEMY);
    // Each member gets its order as a message, and the line is one more.
    Game().SetState(PointerMode::PickObject, 0);
    Game().m_pointer.iconIndex = CZorCursor::CURSOR_ATTACK;
    Messages().ClearMessages();
    wolf.OnActionButton(wolf.GetPos());
    EXPECT_EQ(Messages().GetCount(), 3u);
}

TEST_F(CreatureClick, ThePointerSaysWhatAClickWouldDo) {
    CGameSprite& wolf = Stranger(CAIObjectType::EA_ENEMY);
    CGameSprite& bandit = Stranger(CAIObjectType::EA_GOODBUTRED);
    CGameSprite& heron = Stranger(CAIObjectType::EA_NEUTRAL);
    Game().m_pointer.targetsLeft = 2;
    struct Case {
        PointerMode mode;
        uint8_t icon;
        CGameSprite* over;
        bool onlyFirstChosen;
        int cursor;  // -1: unchanged
        bool grey;
    };
    const Case cases[] = {
        {PointerMode::PickPoint, PointerState::CUSTOM_ICON, &heron, false, CZorCursor::CURSOR_CAST, false},
        {PointerMode::PickPoint, CZorCursor::CURSOR_PICK_LOCK, &heron, false, CZorCursor::CURSOR_PICK_LOCK, false},
        {PointerMode::PickObject, CZorCursor::CURSOR_ATTACK, &wolf, false, CZorCursor::CURSOR_ATTACK, false},
        {PointerMode::PickObject, CZorCursor::CURSOR_ATTACK, m_first, true, CZorCursor::CURSOR_ATTACK, true},
        {PointerMode::PickObject, CZorCursor::CURSOR_ATTACK, m_first, false, CZorCursor::CURSOR_ATTACK, false},
        {PointerMode::PickObject, 18, &heron, false, 18, false},
        {PointerMode::PickObject, CZorCursor::CURSOR_THIEVE, &heron, false, 40, false},
        {PointerMode::PickObject, 40, m_first, false, 40, true},
        {PointerMode::PickObject, PointerState::CUSTOM_ICON, &heron, false, CZorCursor::CURSOR_CAST, false},
        {PointerMode::PickObject, CZorCursor::CURSOR_DOOR, &heron, false, CZorCursor::CURSOR_DOOR, false},
        {PointerMode::PickGuard, 0, &heron, false, CZorCursor::CURSOR_GUARD, false},
        {PointerMode(4), 0, &heron, false, -1, false},
        {PointerMode::Normal, 0, &wolf, false, CZorCursor::CURSOR_ATTACK, false},
        {PointerMode::Normal, 0, &bandit, false, CZorCursor::CURSOR_ATTACK, false},
        {PointerMode::Normal, 0, &heron, false, 18, false},
        {PointerMode::Normal, 0, m_second, false, CZorCursor::CURSOR_ARROW, false},
    };
    for (const Case& c : cases) {
        Game().UnselectAll();
        Game().SelectCharacter(m_first->GetId(), false);
        if (!c.onlyFirstChosen) Game().SelectCharacter(m_second->GetId(), false);
        Game().m_pointer.mode = c.mode;
        Game().m_pointer.iconIndex = c.icon;
        EXPECT_EQ(Pointer(*c.over), std::pair(c.cursor, c.grey)) << int(c.mode) << " " << int(c.icon);
    }

    Game().m_pointer.mode = PointerMode::Normal;
    Game().UnselectAll();
    EXPECT_EQ(Pointer(wolf).first, CZorCursor::CURSOR_ARROW) << "nobody to order";
    Game().SelectCharacter(m_first->GetId(), false);
    Game().SetState(PointerMode::PickObject, 0);
    Game().m_pointer.iconIndex = 18;
    Game().UnselectAll();
    EXPECT_EQ(Pointer(heron), std::pair(18, true)) << "nobody of the party to speak";
    Game().GetButtonArray().m_nState = CZorButtonArray::STATE_NONE;
    EXPECT_EQ(Pointer(wolf).first, CZorCursor::CURSOR_ARROW) << "the action bar has nothing to give";
}

TEST_F(CreatureClick, AnotherPlayersCreatureTakesNoOrdersUnlessItIsAnArenaGame) {
    PretendSession(1);
    m_second->m_nOwnerPlayerId = 33;
    EXPECT_EQ(Pointer(*m_second).first, 46);
    {
        const ScopedEngineMode campaign(3);
        EXPECT_EQ(Pointer(*m_second).first, CZorCursor::CURSOR_TRAVEL);
    }
    Game().m_campaign.m_hostRuleFlag = true;
    EXPECT_EQ(Pointer(*m_second).first, 18) << "a rival, to be talked to";
    m_first->m_nOwnerPlayerId = 22;
    EXPECT_EQ(Pointer(*m_first).first, CZorCursor::CURSOR_ARROW) << "this player's own";
}

TEST_F(CreatureClick, TheTooltipWaitsForItsDelayAndNinetyNineIsNever) {
    CGameSprite& heron = Stranger(CAIObjectType::EA_NEUTRAL);
    struct Case {
        uint32_t delay;
        int32_t buttons;
        int32_t hover;
        const char* published;
    };
    const Case cases[] = {
        {99, CZorButtonArray::STATE_NONE, 500, "stale"}, {99, CZorButtonArray::STATE_FIGHTER, 500, ""},
        {0, CZorButtonArray::STATE_NONE, 0, "Wolf"},     {0, CZorButtonArray::STATE_FIGHTER, 0, ""},
        {0, CZorButtonArray::STATE_FIGHTER, 1, "Wolf"},  {5, CZorButtonArray::STATE_FIGHTER, 4, ""},
        {5, CZorButtonArray::STATE_FIGHTER, 5, "Wolf"},  {5, CZorButtonArray::STATE_NONE, 4, "stale"},
    };
    for (const Case& c : cases) {
        Options().m_toolTips = c.delay;
        Game().GetButtonArray().m_nState = c.buttons;
        uiSetCharacterTooltip("stale", 0);
        Pointer(heron, c.hover);
        EXPECT_EQ(Published(), c.published) << c.delay << " " << c.buttons << " " << c.hover;
    }
}

TEST_F(CreatureClick, OtherPlayersHitPointsShowToTheHostAndToThoseAllowedOutsideAnArena) {
    m_second->m_name = "Ysolde";
    m_second->m_baseStats.m_name = m_second->m_baseStats.m_shortName = UINT32_MAX;
    m_second->m_derivedStats.SetAtOffset(CDerivedStats::OFFSET_MAXHITPOINTS, 40);
    m_second->m_nOwnerPlayerId = 33;
    struct Case {
        int localSlot;
        int permission;  // -1 none
        bool arena;
        const char* tip;
    };
    const Case cases[] = {
        {0, -1, false, "Ysolde\n30/40"},
        {0, -1, true, "Ysolde"},
        {1, -1, false, "Ysolde"},
        {1, CGamePermission::LEADER, false, "Ysolde\n30/40"},
        {1, CGamePermission::CHAR_RECORDS, false, "Ysolde\n30/40"},
        {1, CGamePermission::CHAR_RECORDS, true, "Ysolde"},
        {2, -1, true, "Ysolde\n30/40"},  // one's own, even in an arena
    };
    for (const Case& c : cases) {
        PretendSession(c.localSlot);
        CGamePermission& mine = Game().GetLocalPermissions();
        for (int id : {CGamePermission::LEADER, CGamePermission::CHAR_RECORDS}) mine.SetSinglePermission(id, false);
        if (c.permission >= 0) mine.SetSinglePermission(c.permission, true);
        Game().m_campaign.m_hostRuleFlag = c.arena;
        EXPECT_EQ(m_second->GetCharacterToolTip(), c.tip) << c.localSlot << " " << c.permission << " " << c.arena;
        EXPECT_EQ(m_second->GetPortraitToolTipText(), "Ysolde\n30/40") << "the portrait shows them to all";
    }
}

TEST_F(CreatureClick, AClickOnAnotherPlayersMemberFollowsItOrInAnArenaTalksToIt) {
    PretendSession(0);
    m_first->m_nOwnerPlayerId = 11;
    m_second->m_nOwnerPlayerId = 33;
    Game().UnselectAll();
    Game().SelectCharacter(m_first->GetId(), false);
    EXPECT_EQ(Orders(*m_second), Ids{CAIAction::MOVETOOBJECTFOLLOW});
    EXPECT_FALSE(m_second->m_presence.m_bSelected) << "another player's creature is not chosen";

    Game().m_campaign.m_hostRuleFlag = true;
    EXPECT_EQ(Orders(*m_second), Ids{CAIAction::PLAYERDIALOG}) << "a rival, like any other creature";
}
