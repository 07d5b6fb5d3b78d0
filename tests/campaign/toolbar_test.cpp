// The special toolbar of the party's leader: which innate abilities take its slots, and what its clicks do.
#include <gtest/gtest.h>

#include "campaign/ostravelle.h"
#include "foundation/lua.h"
#include "res/dimm.h"
#include "screens/world/button_array.h"
#include "support/environment.h"
#include "support/game/test_creature.h"
#include "world/script/group.h"
#include "writers/item_writers.h"

namespace {

using B = CZorButtonArray;
using Types = std::array<int32_t, COstravelle::SPECIAL_BUTTONS>;
constexpr int32_t X = B::BUTTON_NONE;
constexpr int32_t S = B::BUTTON_SPECIAL;
constexpr const char* INNATE[] = {"SPIN101", "SPIN102", "SPIN103", "SPIN104", "SPIN107", "SPIN108"};

class SpecialToolbar : public CreatureTest {
protected:
    void SetUp() override {
        CreatureTest::SetUp();
        for (const char* name : INNATE) {
            Spell_ability_st ability;
            ability.icon = CResRef(name);
            ability.targetType = 1;
            dimmServiceFromMemory(name, RES_SPL,
                                  WriteSpell({.type = SpellHeader::TYPE_INNATE, .level = 1}, {{.record = ability}}));
        }
    }

    CGameSprite& Leader(const char* scriptName, uint8_t klass, const std::vector<const char*>& abilities) {
        CreatureFilePlan plan = MakeCreaturePlan();
        plan.scriptName = scriptName;
        plan.klass = klass;
        CGameSprite& leader = AddCreature(plan);
        for (const char* spell : abilities) leader.AddSpecialAbility(CResRef(spell), false);
        CAIGroup& group = Game().GetGroup();
        const auto members = group.GetGroupList();
        for (const int32_t id : std::vector<int32_t>(members.begin(), members.end())) group.Remove(id);
        group.Add(leader.GetId());
        return leader;
    }

    COstravelle m_rules;
};

TEST_F(SpecialToolbar, TheUsableAbilitiesTakeTheNextFreeSlotsAfterTheThievesSkills) {
    constexpr uint8_t FIGHTER = CAIObjectType::C_FIGHTER;
    constexpr uint8_t THIEF = CAIObjectType::C_THIEF;
    struct Case {
        const char* leader;
        uint8_t klass;
        std::vector<const char*> abilities;
        int filled;
        Types types;
        std::vector<const char*> inSlots;  // the abilities of the special slots, in order
    };
    const Case cases[] = {
        {"ZORUREZI",
         FIGHTER,
         {"SPIN108", "SPIN103", "SPIN104"},
         3,
         {S, S, S, X, X, X, X, X, X, X, X, X},
         {"SPIN104", "SPIN103", "SPIN108"}},
        {"ZORUREZI",
         THIEF,
         {"SPIN104", "SPIN103", "SPIN108"},
         6,
         {B::BUTTON_FIND_TRAPS, B::BUTTON_PICK_POCKETS, B::BUTTON_STEALTH, S, S, S, X, X, X, X, X, X},
         {"SPIN104", "SPIN103", "SPIN108"}},
        {"ZORUREZI", FIGHTER, {"SPIN108"}, 1, {S, X, X, X, X, X, X, X, X, X, X, X}, {"SPIN108"}},
        {"ZEZAR", FIGHTER, {"SPIN107"}, 1, {S, X, X, X, X, X, X, X, X, X, X, X}, {"SPIN107"}},
        {"ZODEZ", FIGHTER, {"SPIN102"}, 1, {S, X, X, X, X, X, X, X, X, X, X, X}, {"SPIN102"}},
        {"ZODEZ", FIGHTER, {"SPIN101", "SPIN102"}, 2, {S, S, X, X, X, X, X, X, X, X, X, X}, {"SPIN101", "SPIN102"}},
        // Only the campaign's own innate abilities of each leader.
        {"ZEZAR", FIGHTER, {"SPIN101"}, 0, {X, X, X, X, X, X, X, X, X, X, X, X}, {}},
        {"VEZERI", FIGHTER, {"SPIN104"}, 0, {X, X, X, X, X, X, X, X, X, X, X, X}, {}},
    };
    for (const Case& c : cases) {
        Leader(c.leader, c.klass, c.abilities);
        Types types{};
        EXPECT_EQ(m_rules.SetButtonArraySpecials(types.data()), c.filled) << c.leader << " " << c.abilities.front();
        EXPECT_EQ(types, c.types) << c.leader << " " << c.abilities.front();
        // Three companions offer the toolbar whatever they can use; the protagonist only what he can.
        const bool offered = c.filled > 0 || std::string_view(c.leader) == "ZEZAR";
        EXPECT_EQ(m_rules.SpecialAbilitiesContextClickable(), offered) << c.leader;
        size_t special = 0;
        for (size_t slot = 0; slot < types.size(); ++slot) {
            if (types[slot] != S || special >= c.inSlots.size()) continue;
            EXPECT_EQ(m_rules.m_specialButtons[slot].m_abilityId.m_resRef, CResRef(c.inSlots[special++])) << slot;
        }
        EXPECT_EQ(special, c.inSlots.size()) << c.leader;
    }
}

TEST_F(SpecialToolbar, AClickReadiesTheAbilityAndASecondTakesItBackButNotWithoutACount) {
    CGameSprite& leader = Leader("ZODEZ", CAIObjectType::C_FIGHTER, {"SPIN102"});
    Types types{};
    ASSERT_EQ(m_rules.SetButtonArraySpecials(types.data()), 1);
    B& bar = Game().GetButtonArray();
    CZorButtonSettings button;

    m_rules.UpdateSpecialButton(&button, 0, "F1");
    EXPECT_TRUE(button.m_bEnabled);
    EXPECT_EQ(button.m_nCount, 1);
    EXPECT_FALSE(button.m_bDisabled);

    button.m_nCount = 0;
    m_rules.OnSpecialButtonClick(&button, 0);
    EXPECT_FALSE(leader.m_quickUse.current.m_abilityId.m_resRef.IsValid()) << "no count, no click";

    button.m_nCount = 1;
    m_rules.OnSpecialButtonClick(&button, 0);
    EXPECT_EQ(leader.m_quickUse.current.m_abilityId.m_resRef, CResRef("SPIN102"));
    EXPECT_EQ(bar.m_nSelectedType, 0);

    leader.SetCurrAction(CAIAction(CAIAction::SPELL));
    leader.InsertAction(CAIAction(CAIAction::WAIT));
    m_rules.OnSpecialButtonClick(&button, 0);
    EXPECT_TRUE(leader.m_curAction.OfType(CAIAction::NO_ACTION));
    EXPECT_TRUE(leader.m_queuedActions.empty());
    EXPECT_EQ(bar.m_nSelectedType, B::BUTTON_NONE);
    EXPECT_EQ(Game().m_pointer.mode, PointerMode::Normal);
}

class CampaignToolbarChoice : public CreatureTest {
protected:
    void SetUp() override {
        m_game.SetEngineMode(3);
        CreatureTest::SetUp();
    }
};

// A new choice of toolbar ends a pick under way, and takes the weapons for one who had none.
TEST_F(CampaignToolbarChoice, BeginsWithNoPickAndNoButtonPressed) {
    CGameSprite& member = PlaceMember(0);
    Game().GetGroup().Add(member.GetId());
    B& bar = Game().GetButtonArray();
    bar.SetState(B::STATE_NONE);
    Game().SetState(PointerMode::PickObject, 0);
    bar.m_nSelectedType = 0;

    Game().SelectToolbar();
    EXPECT_EQ(Game().m_pointer.mode, PointerMode::Normal);
    EXPECT_EQ(bar.m_nSelectedType, B::BUTTON_NONE);
    EXPECT_EQ(bar.m_nState, B::STATE_OVK_WEAPONS);

    Game().GetGroup().Remove(member.GetId());
    Game().SelectToolbar();
    EXPECT_EQ(bar.m_nState, B::STATE_NONE);
}

// One member with nothing memorised leaves the spell toolbar nothing to show: the context bar closes, and what the
// menus' chunk does, failing included, is theirs and leaves no line in the log.
TEST_F(CampaignToolbarChoice, OneMemberWithNoSpellClosesTheContextBarQuietly) {
    CGameSprite& member = PlaceMember(0);
    Game().GetGroup().Add(member.GetId());
    B& bar = Game().GetButtonArray();
    bar.SetState(B::STATE_OVK_SPELLS);
    LuaRun("function Zorbelin_PopMenu(name) poppedMenu = name; error('no such menu') end");

    const LogCapture log;
    Game().SelectToolbar();
    EXPECT_EQ(LuaGetGlobal<CString>("poppedMenu"), "WORLD_CONTEXT_BAR");
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().View();
}

}  // namespace
