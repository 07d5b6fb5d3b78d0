// Immunities, bounces and spell traps: what they keep off, what they send back, and how they wear off.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "net/messages/message_handler.h"
#include "support/engine_mode.h"
#include "support/game/test_creature.h"
#include "world/creature/spells/spell_book.h"
#include "world/effects/opcodes.h"
#include "writers/item_writers.h"

namespace {

using Effect = CGameEffect;
using T = CAIObjectType;

constexpr uint16_t TIMED = Effect::EFFECTTYPE_TIME;
constexpr uint8_t AIMED = Effect::TARGET_BY_PROJECTILE;
constexpr uint16_t INSTANT = 1;
constexpr uint32_t SECOND = 15;  // ticks
constexpr int32_t LEVEL = 3;

// A mark that the spell leaves where it lands, for a minute.
Item_effect_st Mark(int32_t mark, uint8_t power = LEVEL) {
    return {
        .opcode = OPCODE_LUCK, .targetType = AIMED, .power = power, .param1 = mark, .timing = TIMED, .duration = 60};
}

void DefineSpell(const char* name, std::vector<Item_effect_st> effects, uint16_t level = LEVEL) {
    const SpellAbilityPlan ability{.record = {.range = 30, .minCasterLevel = 1, .projectile = INSTANT},
                                   .effects = std::move(effects)};
    dimmServiceFromMemory(name, RES_SPL, WriteSpell({.type = SpellHeader::TYPE_WIZARD, .level = level}, {ability}));
}

std::vector<int32_t> Marks(const CGameSprite& creature) {
    std::vector<int32_t> marks;
    for (const auto& effect : creature.m_timedEffectList)
        if (effect->m_opcode == OPCODE_LUCK) marks.push_back(effect->m_param1);
    return marks;
}

class ImmunityOpcodes : public CreatureTest {
protected:
    void SetUp() override {
        CreatureTest::SetUp();
        m_caster = &AddCreature(MakeCreaturePlan(T::EA_PC), {100, 100});
        m_target = &AddCreature(MakeCreaturePlan(T::EA_ENEMY), {160, 100});
        m_caster->m_pose.m_nDirection = m_caster->GetDirection(m_target->GetPos());
    }

    Effect& Protect(uint16_t opcode, int32_t param1, int32_t param2, const char* resource = "") {
        auto effect = Effect::Create({.opcode = opcode,
                                      .param1 = param1,
                                      .param2 = param2,
                                      .timing = TIMED,
                                      .duration = 600,
                                      .resource = resource});
        Effect& given = *effect;
        m_target->AddEffect(std::move(effect), CGameAIBase::EFFECT_LIST_TIMED, true, true);
        Settle(*m_target);
        return given;
    }

    static void Settle(CGameSprite& creature) {
        creature.m_rebuild.m_bEffectsChanged = true;
        creature.ProcessEffectList(true);
    }

    // Cast at the target, then a few seconds of the area's world for what comes back.
    void Cast(const char* spell) {
        m_caster->FireSpell(CResRef(spell), m_target, false, UINT32_MAX, nullptr, false, true);
        Messages().AsynchronousUpdate();
        Tick(3 * SECOND);
    }

    void Tick(uint32_t ticks) {
        for (uint32_t tick = 0; tick < ticks; ++tick) {
            m_area->AIUpdate();
            Messages().AsynchronousUpdate();
            ++Game().m_worldTime.m_gameTime;
        }
    }

    int Listed(const CGameSprite& creature, uint16_t opcode) const {
        int count = 0;
        for (const auto& effect : creature.m_timedEffectList) count += effect->m_opcode == opcode;
        return count;
    }

    CGameSprite* m_caster = nullptr;
    CGameSprite* m_target = nullptr;
};

}  // namespace

TEST_F(ImmunityOpcodes, ALevelBounceSendsTheSpellBackAndWearsDownByItsLevel) {
    DefineSpell("SPBOUNCE", {Mark(1)});
    Effect& bounce = Protect(OPCODE_BOUNCE_LEVEL_DECREMENT, 5, LEVEL);
    EXPECT_TRUE(m_target->IsOnPortraitIconList(65));

    Cast("SPBOUNCE");
    EXPECT_TRUE(Marks(*m_target).empty());
    EXPECT_EQ(Marks(*m_caster), std::vector<int32_t>{1}) << "back at its caster";
    EXPECT_EQ(bounce.m_param1, 2);
}

TEST_F(ImmunityOpcodes, AWornOutLevelBounceEndsAndLetsTheNextSpellThrough) {
    DefineSpell("SPBOUNCE", {Mark(1)});
    Protect(OPCODE_BOUNCE_LEVEL_DECREMENT, 2, LEVEL);
    Cast("SPBOUNCE");
    EXPECT_EQ(Marks(*m_caster).size(), 1u) << "two levels left still turn a spell of three";
    Settle(*m_target);
    EXPECT_EQ(Listed(*m_target, OPCODE_BOUNCE_LEVEL_DECREMENT), 0);

    Cast("SPBOUNCE");
    EXPECT_EQ(Marks(*m_target), std::vector<int32_t>{1});
    EXPECT_EQ(Marks(*m_caster).size(), 1u);

    Protect(OPCODE_BOUNCE_LEVEL_DECREMENT, 0, LEVEL);
    EXPECT_EQ(Listed(*m_target, OPCODE_BOUNCE_LEVEL_DECREMENT), 0) << "nothing left: it ends at once";
    EXPECT_FALSE(m_target->GetActiveStats().m_bounceLevelDecrement[LEVEL].m_active);
}

TEST_F(ImmunityOpcodes, ASpellTrapAbsorbsTheSpellAndGivesBackAMemorisedOne) {
    SpellBookLevel& third = m_target->m_spellBook.mage[LEVEL - 1];
    third.memorization = CCreatureFileMemorizedSpellLevel{.m_level = LEVEL - 1, .m_baseCount = 1, .m_count = 1};
    third.memorized.push_back({.m_spell = "SPWI301"});  // cast already
    DefineSpell("SPTRAPPED", {Mark(1)});
    Effect& trap = Protect(OPCODE_SPELL_TRAP_LEVEL_DECREMENT, 9, LEVEL);
    EXPECT_TRUE(m_target->IsOnPortraitIconList(117));

    Cast("SPTRAPPED");
    EXPECT_TRUE(Marks(*m_target).empty());
    EXPECT_TRUE(Marks(*m_caster).empty()) << "a trap sends nothing back";
    EXPECT_EQ(trap.m_param1, 6);
    EXPECT_TRUE(third.memorized.front().m_flags & CCreatureFileMemorizedSpell::FLAG_READY);
}

// One roll of the creature's serves every effect of the spell, and the windows do not overlap.
TEST_F(ImmunityOpcodes, ASpellWithTwoHalvesOfTheChanceLandsExactlyOneOfThem) {
    Item_effect_st low = Mark(1);
    low.probability1 = 49;
    low.probability2 = 0;
    Item_effect_st high = Mark(2);
    high.probability1 = 99;
    high.probability2 = 50;
    DefineSpell("SPCHANCE", {low, high});

    std::set<int32_t> seen;
    for (int cast = 0; cast < 20; ++cast) {
        Cast("SPCHANCE");
        const std::vector<int32_t> landed = Marks(*m_target);
        ASSERT_EQ(landed.size(), 1u) << cast;
        seen.insert(landed.front());
        m_target->m_timedEffectList.RemoveAllOfType(m_target, OPCODE_LUCK);
    }
    EXPECT_EQ(seen, (std::set<int32_t>{1, 2})) << "each half comes up in twenty casts";
}

TEST_F(ImmunityOpcodes, ImmunityToAnOpcodeMatchesItsTemplateAndEndsWithItsEffectAtOnce) {
    const auto lands = [&](uint16_t opcode, int32_t param1, int32_t param2, const char* resource = "") {
        auto effect = Effect::DecodeEffect(
            {.opcode = opcode, .param1 = param1, .param2 = param2, .probability1 = 100, .resource = resource},
            Effect::NO_POINT, m_caster->GetId());
        return effect->CheckAdd(m_target, m_target->m_saveRolls, true);
    };
    Protect(OPCODE_IMMUNITY_TO_EFFECT, 0, OPCODE_PANIC);
    Protect(OPCODE_IMMUNITY_TO_PORTRAIT_ICON, 0, 5);
    Protect(OPCODE_IMMUNITY_TO_DISPLAY_STRING, 4000, 0);
    Protect(OPCODE_IMMUNITY_TO_VISUAL_EFFECT, 0, 0, "SPARKLE");
    Protect(OPCODE_IMMUNITY_TO_EFFECT, 0, OPCODE_BLINDNESS);

    EXPECT_FALSE(lands(OPCODE_PANIC, 0, 0));
    EXPECT_TRUE(lands(OPCODE_PANIC, 0, 1)) << "outside the campaign, only the plain kind";
    EXPECT_FALSE(lands(OPCODE_PORTRAIT_ICON, 0, 5));
    EXPECT_TRUE(lands(OPCODE_PORTRAIT_ICON, 0, 6));
    EXPECT_FALSE(lands(OPCODE_DISPLAY_STRING, 4000, 0));
    EXPECT_TRUE(lands(OPCODE_DISPLAY_STRING, 4001, 0));
    EXPECT_FALSE(lands(OPCODE_VISUAL_EFFECT, 0, 0, "SPARKLE"));
    EXPECT_TRUE(lands(OPCODE_VISUAL_EFFECT, 0, 0, "GLOW"));
    EXPECT_FALSE(lands(OPCODE_BLINDNESS, 3, 3));

    m_target->m_timedEffectList.RemoveOneOfType(m_target, OPCODE_IMMUNITY_TO_EFFECT, OPCODE_BLINDNESS);
    EXPECT_TRUE(lands(OPCODE_BLINDNESS, 3, 3)) << "before any rebuild";

    {
        ScopedEngineMode campaign(ENGINE_MODE_CAMPAIGN);
        Settle(*m_target);
        EXPECT_FALSE(lands(OPCODE_PANIC, 0, 1));
    }
}

TEST_F(ImmunityOpcodes, ProtectionsByIdOrLevelFillTheirOwnListsAndShowTheirIcons) {
    using Stats = CDerivedStats;
    struct Case {
        uint16_t opcode;
        const CIdList Stats::*list;
        int32_t icon;
    };
    const Case cases[] = {
        {OPCODE_IMMUNITY_TO_PROJECTILE, &Stats::m_immunityProjectile, -1},
        {OPCODE_BOUNCE_PROJECTILE, &Stats::m_bounceProjectile, -1},
        {OPCODE_IMMUNITY_SCHOOL, &Stats::m_immunitySchool, -1},
        {OPCODE_IMMUNITY_SECONDARY_TYPE, &Stats::m_immunitySecondary, -1},
        {OPCODE_BOUNCE_SCHOOL, &Stats::m_bounceSchool, 67},
        {OPCODE_BOUNCE_SECONDARY_TYPE, &Stats::m_bounceSecondary, 67},
    };
    bool seenBounce = false;
    for (const Case& c : cases) {
        Protect(c.opcode, 0, 7);
        EXPECT_TRUE((m_target->GetActiveStats().*c.list).OnList(7)) << c.opcode;
        EXPECT_EQ(m_target->IsOnPortraitIconList(67), c.icon >= 0 || seenBounce) << c.opcode;
        seenBounce = seenBounce || c.icon >= 0;
    }

    Protect(OPCODE_IMMUNITY_TO_SPELL_LEVEL, 10, 0);
    Protect(OPCODE_IMMUNITY_TO_SPELL_LEVEL, 9, 0);
    Protect(OPCODE_BOUNCE_LEVEL, 2, 0);
    Protect(OPCODE_IMMUNITY_SCHOOL_DECREMENT, 2, 5);
    Protect(OPCODE_BOUNCE_SECONDARY_TYPE_DECREMENT, 4, 6);
    Protect(OPCODE_IMMUNITY_LEVEL_DECREMENT, 4, 12);
    const Stats& stats = m_target->GetActiveStats();
    EXPECT_EQ(std::count(stats.m_immunityLevel.begin(), stats.m_immunityLevel.end(), true), 1);
    EXPECT_TRUE(stats.m_immunityLevel[9]);
    EXPECT_TRUE(stats.m_bounceLevel[2]);
    ASSERT_EQ(stats.m_immunitySchoolDecrement.size(), 1u);
    EXPECT_EQ(stats.m_immunitySchoolDecrement[0].m_id, 5);
    EXPECT_EQ(stats.m_immunitySchoolDecrement[0].m_remaining, 2);
    EXPECT_TRUE(m_target->IsOnPortraitIconList(73));
    EXPECT_TRUE(stats.m_bounceSecondaryDecrement.OnList(6));
    EXPECT_TRUE(std::ranges::none_of(stats.m_immunityLevelDecrement, &CSpellLevelDecrementing::m_active))
        << "there is no level 12";
    EXPECT_EQ(Listed(*m_target, OPCODE_IMMUNITY_LEVEL_DECREMENT), 1);

    m_target->m_timedEffectList.RemoveAllEffects(m_target, {});
    Settle(*m_target);
    EXPECT_FALSE(m_target->GetActiveStats().m_immunitySchool.OnList(7));
    EXPECT_FALSE(m_target->GetActiveStats().m_immunityLevel[9]);
}

TEST_F(ImmunityOpcodes, AWeaponImmunityCoversItsKindOrEverythingUpToItsEnchantment) {
    Protect(OPCODE_IMMUNE_TO_WEAPON, 2, 0);
    const CImmunitiesWeapon& immune = m_target->GetActiveStats().m_immunityWeapon;
    EXPECT_TRUE(immune.OnList({.m_enchantment = 2}));
    EXPECT_FALSE(immune.OnList({.m_enchantment = 3}));

    Protect(OPCODE_IMMUNE_TO_WEAPON, 0, 3);  // silver
    EXPECT_TRUE(immune.OnList({.m_flags = 0x100, .m_enchantment = 5}));
    EXPECT_FALSE(immune.OnList({.m_flags = 0x40, .m_enchantment = 5}));
}

TEST_F(ImmunityOpcodes, RemovingTheImmunityToOneSpellLeavesThoseToOthers) {
    Protect(OPCODE_IMMUNITY_SPELL, 0, 0, "SPONE");
    Protect(OPCODE_IMMUNITY_SPELL, 4000, 1, "SPTWO");
    Protect(OPCODE_BOUNCE_SPELL, 4000, 0, "SPONE");
    const CDerivedStats& stats = m_target->GetActiveStats();
    EXPECT_EQ(stats.m_immunitySpell.FindRes("SPONE", false)->m_message, NO_MESSAGE);
    EXPECT_EQ(stats.m_immunitySpell.FindRes("SPTWO", false)->m_message, 4000);
    EXPECT_EQ(stats.m_bounceSpell.FindRes("SPONE", false)->m_message, NO_MESSAGE);
    EXPECT_FALSE(stats.m_immunitySpell.OnList("SPTWO", true)) << "spells alone";

    Protect(OPCODE_REMOVE_SPELL_IMMUNITY, 0, 0, "SPONE");
    EXPECT_EQ(Listed(*m_target, OPCODE_IMMUNITY_SPELL), 1);
    EXPECT_EQ(Listed(*m_target, OPCODE_REMOVE_SPELL_IMMUNITY), 0);
    EXPECT_FALSE(stats.m_immunitySpell.OnList("SPONE", false));
    EXPECT_TRUE(stats.m_immunitySpell.OnList("SPTWO", false));
    EXPECT_TRUE(stats.m_bounceSpell.OnList("SPONE", false));
}

TEST_F(ImmunityOpcodes, ItemRestrictionsForbidEquippingOrUsing) {
    Protect(OPCODE_RESTRICT_EQUIP_ITEM_TYPE, 12, 0);
    Protect(OPCODE_RESTRICT_EQUIP_ITEM_TYPE, 13, 1);
    Protect(OPCODE_RESTRICT_EQUIP_ITEM, 4000, 0, "SWORD");
    Protect(OPCODE_RESTRICT_EQUIP_ITEM, 4000, 1, "BOW");
    const CDerivedStats& stats = m_target->GetActiveStats();
    EXPECT_TRUE(stats.m_unequippableItemTypes.OnList(12));
    EXPECT_FALSE(stats.m_unequippableItemTypes.OnList(13));
    EXPECT_TRUE(stats.m_unusableItemTypes.OnList(13));
    int32_t message = 0;
    std::unique_ptr<CGameEffect> effect;
    EXPECT_TRUE(stats.m_unequippableItems.OnList(CResRef("SWORD"), message, effect));
    EXPECT_EQ(message, 4000);
    EXPECT_FALSE(stats.m_unequippableItems.OnList(CResRef("BOW")));
    EXPECT_TRUE(stats.m_unusableItems.OnList(CResRef("BOW")));
}
