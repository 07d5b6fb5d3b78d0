#include "res/dimm.h"
#include "support/game/test_objects.h"
#include "world/area/area.h"
#include "world/rules/spell.h"
#include "world/script/object_ids.h"
#include "writers/item_writers.h"

namespace {

constexpr uint16_t READY = CCreatureFileMemorizedSpell::FLAG_READY;

class Readying : public ObjectsTest {
protected:
    void SetUp() override {
        ObjectsTest::SetUp();
        m_creature = &PlaceMember(0);
        CAIObjectType type = m_creature->GetAIType();
        type.m_nClass = CAIObjectType::C_MAGE;
        m_creature->SetAIType(type);
    }

    // One ability for each level given, its icon named by that level.
    static void Define(const char* name, uint16_t type, std::vector<uint16_t> levels, uint8_t targetType = 1,
                       uint8_t targetCount = 0) {
        std::vector<SpellAbilityPlan> abilities;
        for (uint16_t level : levels) {
            abilities.push_back({{.icon = CResRef(FormatString("ICON%d", level).View()),
                                  .targetType = targetType,
                                  .targetCount = targetCount,
                                  .minCasterLevel = level}});
        }
        dimmServiceFromMemory(name, RES_SPL, WriteSpell({.name = 77, .type = type, .level = 1}, abilities));
    }

    static CButtonData Button(const char* spell, uint8_t targetType, int16_t kind = CAbilityId::KIND_SPELL) {
        return {.m_abilityId = {.m_nKind = kind, .m_resRef = CResRef(spell), .m_nTargetType = targetType}};
    }

    CGameSprite* m_creature = nullptr;
};

TEST_F(Readying, AQuickSpellButtonCountsTheReadyCopiesOfItsAbility) {
    Define("SPWI101", SpellHeader::TYPE_WIZARD, {1, 5, 10}, 4, 2);
    Define("SPWI102", SpellHeader::TYPE_WIZARD, {1});
    m_creature->m_derivedStats.SetAtOffset(CDerivedStats::OFFSET_LEVEL1, 7);
    m_creature->m_spellBook.mage[0].memorized = {{.m_spell = "SPWI101", .m_flags = READY}, {.m_spell = "SPWI101"}};

    CButtonData button{.m_abilityId = {.m_nSlot = 3}};
    m_creature->InitQuickSpellData("SPWI101", button);
    EXPECT_EQ(button.m_icon, CResRef("ICON5")) << "the last ability within the caster's level";
    EXPECT_EQ(button.m_abilityId.m_nKind, CAbilityId::KIND_SPELL);
    EXPECT_EQ(button.m_abilityId.m_resRef, CResRef("SPWI101"));
    EXPECT_EQ((std::pair{button.m_abilityId.m_nTargetType, button.m_abilityId.m_nTargetCount}),
              (std::pair<uint8_t, uint8_t>{4, 2}));
    EXPECT_EQ(button.m_nName, 77u);
    EXPECT_EQ(button.m_nCount, 1);
    EXPECT_FALSE(button.m_bDisabled);
    EXPECT_EQ(button.m_abilityId.m_nSlot, 3) << "what the spell does not say stays";

    m_creature->InitQuickSpellData("SPWI102", button);
    EXPECT_EQ(button.m_nCount, 0);
    EXPECT_TRUE(button.m_bDisabled) << "not memorized at all";

    const CButtonData before = button;
    m_creature->InitQuickSpellData("", button);
    m_creature->InitQuickSpellData("NOSUCH", button);
    EXPECT_EQ(button.m_abilityId.m_resRef, before.m_abilityId.m_resRef);
}

TEST_F(Readying, ASpellAtTheCasterIsOrderedUnlessOnlyReadied) {
    Define("SPPR101", SpellHeader::TYPE_PRIEST, {1}, 5);
    m_creature->InsertAction(CAIAction(CAIAction::NO_ACTION));

    EXPECT_FALSE(m_creature->ReadySpell(Button("SPPR101", 5), true));
    EXPECT_EQ(m_creature->m_queuedActions.size(), 1u);
    EXPECT_EQ(m_creature->m_quickUse.current.m_abilityId.m_resRef, CResRef("SPPR101"));
    EXPECT_EQ(m_creature->m_nReadiedSpellNumber, 1101);

    Game().m_pointer.lastClick = {{5, 5}, 9};
    EXPECT_FALSE(m_creature->ReadySpell(Button("SPPR101", 5), false));
    ASSERT_EQ(m_creature->m_queuedActions.size(), 1u);
    const CAIAction& order = m_creature->m_queuedActions.front();
    EXPECT_EQ(order.m_nActionID, CAIAction::SPELL);
    EXPECT_EQ(order.m_sString1, CString("SPPR101"));
    EXPECT_EQ(m_creature->m_quickUse.orderCountdown, SpriteQuickUse::ORDER_COUNTDOWN);
    EXPECT_EQ(Game().m_pointer.lastClick.targetId, NO_OBJECT);
    EXPECT_EQ(Game().m_pointer.mode, PointerMode::Normal);

    // One aimed at a creature waits for the pick.
    EXPECT_TRUE(m_creature->ReadySpell(Button("SPIN101", 1), false));
    EXPECT_EQ(Game().m_pointer.mode, PointerMode::PickObject);
    EXPECT_EQ(m_creature->m_nReadiedSpellNumber, 3101);
    EXPECT_TRUE(m_creature->ReadySpell(Button("SPWI304", 4), false));
    EXPECT_EQ(m_creature->m_nReadiedSpellNumber, 2304);
}

TEST_F(Readying, ASpellCastAtOnceSpendsACopy) {
    Define("SPIN101", SpellHeader::TYPE_INNATE, {1}, 7);
    m_creature->m_spellBook.innate[0].memorized = {{.m_spell = "SPIN101", .m_flags = READY}};
    m_creature->m_nMultiFireCount = 4;
    m_creature->m_quickButtons.quickSpells[1] = Button("SPIN101", 7);

    EXPECT_FALSE(m_creature->ReadySpell(int16_t{1}, false));
    EXPECT_EQ(m_creature->m_spellBook.innate[0].memorized.front().m_flags & READY, 0);
    EXPECT_EQ(m_creature->m_nMultiFireCount, 0);
    EXPECT_FALSE(m_creature->ReadySpell(int16_t{7}, false));
}

TEST_F(Readying, AnAreaWithoutMagicRefusesAMember) {
    m_area->m_header.flags |= 0x4;
    m_creature->InsertAction(CAIAction(CAIAction::NO_ACTION));
    EXPECT_FALSE(m_creature->ReadySpell(Button("SPPR101", 5), false));
    EXPECT_EQ(m_creature->m_quickUse.current.m_abilityId.m_resRef, CResRef("SPPR101"))
        << "the button is taken all the same";
    EXPECT_EQ(m_creature->m_queuedActions.size(), 1u);
    // The quick slots make no such test.
    m_creature->m_quickButtons.quickSpells[0] = Button("SPPR101", 5);
    EXPECT_FALSE(m_creature->ReadySpell(int16_t{0}, false));
    EXPECT_EQ(m_creature->m_queuedActions.front().m_nActionID, CAIAction::SPELL);
}

TEST_F(Readying, TheSpecialAbilitiesActByTheirKind) {
    m_creature->m_action.roundTicks = 40;
    EXPECT_FALSE(m_creature->ReadyOffInternalList(Button("SPIN102", 6, CAbilityId::KIND_SPELL_NODEC), false));
    ASSERT_EQ(m_creature->m_queuedActions.size(), 1u);
    EXPECT_EQ(m_creature->m_queuedActions.front().m_nActionID, CAIAction::SPELLNODEC);
    EXPECT_EQ(m_creature->m_action.roundTicks, SpriteActionState::ROUND_RESTING);

    EXPECT_FALSE(m_creature->ReadyOffInternalList(Button("SPIN102", 5, CAbilityId::KIND_FORCED_SPELL), false));
    EXPECT_EQ(m_creature->m_queuedActions.front().m_nActionID, CAIAction::FORCESPELL);
    EXPECT_FALSE(m_creature->ReadyOffInternalList(Button("SPIN102", 5, CAbilityId::KIND_SPELL), true));
    EXPECT_EQ(m_creature->m_queuedActions.front().m_nActionID, CAIAction::FORCESPELL);
}

TEST_F(Readying, ASpellReadiedByNameAimsAsItsAbilityAsks) {
    Define("SPWI201", SpellHeader::TYPE_WIZARD, {1}, 3, 3);
    Define("SPWI202", SpellHeader::TYPE_WIZARD, {1}, 4);
    Define("SPWI203", SpellHeader::TYPE_WIZARD, {9}, 4);

    EXPECT_TRUE(m_creature->ReadySpell(CString("SPWI201")));
    EXPECT_EQ(Game().m_pointer.mode, PointerMode::PickObject);
    EXPECT_EQ(Game().m_pointer.modeParameter, 0);
    EXPECT_EQ(Game().m_pointer.iconIndex, 20);
    EXPECT_EQ(Game().m_pointer.targetsLeft, 3);
    EXPECT_EQ(m_creature->m_nReadiedSpellNumber, 2201);

    EXPECT_TRUE(m_creature->ReadySpell(CString("SPWI202")));
    EXPECT_EQ(Game().m_pointer.mode, PointerMode::PickPoint);
    EXPECT_EQ(Game().m_pointer.targetsLeft, -1);
    EXPECT_EQ(m_creature->m_quickUse.current.m_abilityId.m_resRef, CResRef("SPWI202"));

    // Beyond the caster: nothing is readied.
    EXPECT_FALSE(m_creature->ReadySpell(CString("SPWI203")));
    EXPECT_EQ(m_creature->m_quickUse.current.m_abilityId.m_resRef, CResRef("SPWI202"));
}

}  // namespace
