// The sample's mage and priest, as the first saved game brings them: their spells memorized and ready, and their
// quick-spell buttons set.
#include <gtest/gtest.h>

#include "support/game/test_game.h"
#include "world/creature/sprite.h"
#include "world/effects/effect.h"
#include "world/effects/opcodes.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/spell.h"

namespace {

CGameSprite* Member(const char* scriptName) {
    for (CGameSprite* member : Game().GetPartyMembers())
        if (member->GetAIType().m_sName == CString(scriptName)) return member;
    return nullptr;
}

std::vector<std::pair<std::string, int16_t>> QuickSpells(const CGameSprite& caster) {
    std::vector<std::pair<std::string, int16_t>> buttons;
    for (const CButtonData& button : caster.m_quickButtons.quickSpells)
        if (button.m_abilityId.m_resRef.IsValid())
            buttons.emplace_back(button.m_abilityId.m_resRef.View(), button.m_nCount);
    return buttons;
}

TEST(SampleCasters, TheMageAndThePriestComeWithTheirSpellsReady) {
    TestGame game;
    ASSERT_TRUE(game.ContinueSavedGame(SAMPLE_FOLDER));
    CGameSprite* mage = Member("mage");
    CGameSprite* priest = Member("priest");
    ASSERT_NE(mage, nullptr);
    ASSERT_NE(priest, nullptr);

    EXPECT_EQ(QuickSpells(*mage),
              (std::vector<std::pair<std::string, int16_t>>{{"SPWI101", 2}, {"SPWI301", 1}, {"SPWI104", 1}}));
    EXPECT_EQ(QuickSpells(*priest), (std::vector<std::pair<std::string, int16_t>>{{"SPPR101", 2}}));
    for (const char* spell : {"SPWI101", "SPWI104", "SPWI201", "SPWI202", "SPWI301"})
        EXPECT_TRUE(mage->HaveSpell(spell)) << spell;
    EXPECT_GE(mage->GetKnownSpellIndexMage("SPWI105", 0), 0) << "the sleep is in her book, for the contingency";
    EXPECT_TRUE(priest->HaveSpell("SPPR101"));
    // Her contingency is armed when she comes: the sleep, at the nearest foe, once she is below half her hit points.
    const CGameEffect* contingency = mage->m_timedEffectList.GetTypeOnList(OPCODE_CONTINGENCY_INSTANCE);
    ASSERT_NE(contingency, nullptr);
    EXPECT_EQ(contingency->m_resource, CResRef("SPWI105"));
    EXPECT_EQ(contingency->m_param2, 2) << "below half the hit points";

    // Each spell's pictures are its own, and the darts fly as a volley.
    std::set<CResRef> icons;
    for (const char* name : {"SPWI101", "SPWI104", "SPWI105", "SPWI201", "SPWI202", "SPWI301", "SPPR101"}) {
        const CSpell spell{CResRef(name)};
        ASSERT_TRUE(spell.Demand()) << name;
        ASSERT_GT(spell.GetAbilityCount(), 0) << name;
        icons.insert(spell.GetAbility(0)->icon);
    }
    EXPECT_EQ(icons.size(), 7u);
    const CSpell darts{CResRef("SPWI101")};
    EXPECT_EQ(darts.GetAbility(darts.GetAbilityForLevel(mage->GetCasterLevel(&darts, true)))->projectile, 69);

    // The quick button goes down with a cast, and the copy is spent: for a character of the player's own, as character
    // creation marks them.
    priest->m_quickUse.m_bPlayerCharacter = true;
    const CSpell cure{CResRef("SPPR101")};
    clearMemorizedFlag(*priest, &cure);
    EXPECT_EQ(QuickSpells(*priest), (std::vector<std::pair<std::string, int16_t>>{{"SPPR101", 1}}));
}

}  // namespace
