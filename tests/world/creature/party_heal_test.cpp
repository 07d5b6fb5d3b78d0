// The party's cures while it rests: which copies heal, which are spent, when it stops, and the estimate beforehand.
#include "equipped_fixture.h"
#include "world/effects/opcodes.h"
#include "world/effects/opcodes/heal.h"

namespace {

constexpr uint16_t READY = CCreatureFileMemorizedSpell::FLAG_READY;
constexpr uint16_t SPENT = 0;

constexpr uint8_t AIMED = CGameEffect::TARGET_BY_PROJECTILE;
constexpr uint8_t ON_ITSELF = CGameEffect::TARGET_CREATURE;

Item_effect_st Heal(int32_t points, uint8_t target = AIMED, int32_t mode = 0,
                    uint16_t timing = CGameEffect::EFFECTTYPE_PERMANENT) {
    return {.opcode = OPCODE_HEAL, .targetType = target, .param1 = points, .param2 = mode, .timing = timing};
}

class PartyHeal : public EquippedTest {
protected:
    void SetUp() override {
        EquippedTest::SetUp();
        Spell("CURE", SpellHeader::TYPE_PRIEST, {Heal(8)});
        Spell("BLESS", SpellHeader::TYPE_PRIEST, {{.opcode = OPCODE_LUCK, .targetType = 2, .timing = 1}});
        Spell("SELFCURE", SpellHeader::TYPE_PRIEST, {Heal(8, ON_ITSELF)});
        Spell("LAYHANDS", SpellHeader::TYPE_INNATE, {Heal(6)});
        m_wounded = &Creature(10);
        m_caster = &Creature(40);
    }

    static void Spell(const char* name, uint16_t type, const std::vector<Item_effect_st>& effects) {
        dimmServiceFromMemory(name, RES_SPL, WriteSpell({.type = type, .level = 1}, {{{}, effects}}));
    }

    CGameSprite& Creature(int16_t hitPoints) {
        CGameSprite& creature = PlaceCreature(CAIObjectType::EA_PC);
        creature.m_baseStats.m_hitPoints = hitPoints;
        creature.GetActiveStats().SetAtOffset(CDerivedStats::OFFSET_MAXHITPOINTS, 40);
        return creature;
    }

    static std::vector<bool> Ready(const SpellBookLevel& level) {
        std::vector<bool> ready;
        for (const auto& copy : level.memorized) ready.push_back((copy.m_flags & READY) != 0);
        return ready;
    }

    CGameSprite* m_wounded = nullptr;
    CGameSprite* m_caster = nullptr;
};

// 30 hit points missing: a threshold of 30 is covered by the first cast, one of 0 never is (nothing is restored until
// the healing opcode lands), so every ready copy goes.
TEST_F(PartyHeal, ReadyHealingCopiesAreSpentUntilTheWoundedIsHealedEnough) {
    for (auto [threshold, left] : {std::pair{30, std::vector{false, true}}, {0, std::vector{false, false}}}) {
        SpellBookLevel& level = m_caster->m_spellBook.priest[0];
        level.known = {{"CURE", 0, 0}};
        level.memorized = {{"CURE", READY}, {"CURE", READY}};
        EXPECT_TRUE(m_wounded->PartyHeal(m_caster->GetId(), threshold, true)) << threshold;
        EXPECT_EQ(Ready(level), left) << threshold;
    }
}

// Without casting as memorized, every ready copy of a level is spent as the level's healing spell.
TEST_F(PartyHeal, CopiesOfOtherSpellsAreCastAsTheLevelsHealingSpellUnlessCastAsMemorized) {
    for (bool castMemorized : {false, true}) {
        SpellBookLevel& level = m_caster->m_spellBook.priest[1];
        level.known = {{"BLESS", 1, 0}, {"CURE", 1, 0}};
        level.memorized = {{"BLESS", READY}, {"BLESS", READY}, {"BLESS", SPENT}};
        EXPECT_EQ(m_wounded->PartyHeal(m_caster->GetId(), 0, castMemorized), !castMemorized);
        const std::vector<bool> left =
            castMemorized ? std::vector{true, true, false} : std::vector{false, false, false};
        EXPECT_EQ(Ready(level), left);
    }
}

TEST_F(PartyHeal, ASpellOnTheCasterItselfHealsOnlyTheCaster) {
    for (CGameSprite* wounded : {m_wounded, m_caster}) {
        SpellBookLevel& level = m_caster->m_spellBook.priest[0];
        level.known = {{"SELFCURE", 0, 0}};
        level.memorized = {{"SELFCURE", READY}};
        m_caster->m_baseStats.m_hitPoints = 10;
        EXPECT_EQ(wounded->PartyHeal(m_caster->GetId(), 0, true), wounded == m_caster);
        EXPECT_EQ(Ready(level), std::vector{wounded != m_caster});
    }
}

// A caster whose priest spells always fail spends the copy and heals nothing.
TEST_F(PartyHeal, CertainSpellFailureSpendsTheCopyWithoutHealing) {
    m_caster->GetActiveStats().SetAtOffset(CDerivedStats::OFFSET_SPELLFAILUREPRIEST, 100);
    SpellBookLevel& level = m_caster->m_spellBook.priest[0];
    level.known = {{"CURE", 0, 0}};
    level.memorized = {{"CURE", READY}};
    EXPECT_FALSE(m_wounded->PartyHeal(m_caster->GetId(), 0, true));
    EXPECT_EQ(Ready(level), std::vector{false});
    EXPECT_TRUE(m_wounded->m_timedEffectList.IsEmpty());
}

// A spent innate ability heals nothing, yet counts when the wounded is healed enough in that pass.
TEST_F(PartyHeal, ASpentInnateAbilityCountsOnlyWhenTheWoundedEndsHealedEnough) {
    m_caster->m_spellBook.innate[0].memorized = {{"LAYHANDS", SPENT}};
    EXPECT_TRUE(m_wounded->PartyHeal(m_caster->GetId(), 30, true));
    EXPECT_FALSE(m_wounded->PartyHeal(m_caster->GetId(), 0, true));
    m_caster->m_spellBook.innate[0].memorized = {{"LAYHANDS", READY}};
    EXPECT_TRUE(m_wounded->PartyHeal(m_caster->GetId(), 0, true));
    EXPECT_EQ(Ready(m_caster->m_spellBook.innate[0]), std::vector{false});
}

TEST_F(PartyHeal, NoCasterOrOneThatTakesNoOrdersHealsNothing) {
    m_caster->m_spellBook.priest[0].known = {{"CURE", 0, 0}};
    m_caster->m_spellBook.priest[0].memorized = {{"CURE", READY}};
    EXPECT_FALSE(m_wounded->PartyHeal(NO_OBJECT, 30, true));
    EXPECT_FALSE(m_wounded->PartyHeal(0x7FFFFFFF, 30, true));
    m_caster->m_presence.m_bActiveAI = false;
    EXPECT_FALSE(m_wounded->PartyHeal(m_caster->GetId(), 30, true));
    EXPECT_EQ(Ready(m_caster->m_spellBook.priest[0]), std::vector{true});
}

// Every copy of a level counts as a cast of its healing spell; a level that knows none counts nothing.
TEST_F(PartyHeal, ThePotentialCountsEveryCopyOfALevelAsItsHealingSpell) {
    Spell("HALF", SpellHeader::TYPE_PRIEST, {Heal(50, 2, CGameEffectHeal::HEAL_PERCENTAGE)});
    Spell("DICE", SpellHeader::TYPE_PRIEST,
          {{.opcode = OPCODE_HEAL, .targetType = 1, .param1 = 2, .timing = 1, .diceCount = 2, .diceSize = 8}});
    Spell("OVERTIME", SpellHeader::TYPE_PRIEST, {Heal(8, 2, 0, CGameEffect::EFFECTTYPE_TIME)});
    SpellBook& book = m_caster->m_spellBook;
    book.priest[0].known = {{"BLESS", 0, 0}, {"CURE", 0, 0}};
    book.priest[0].memorized = {{"BLESS", SPENT}, {"BLESS", READY}, {"CURE", SPENT}};  // 3 x 8
    book.priest[1].known = {{"HALF", 1, 0}};
    book.priest[1].memorized = {{"HALF", READY}};  // half of 40
    book.priest[2].known = {{"DICE", 2, 0}};
    book.priest[2].memorized = {{"DICE", READY}};  // 2 + 2 x (8 / 2 + 1), on itself
    book.priest[3].known = {{"OVERTIME", 3, 0}, {"BLESS", 3, 0}};
    book.priest[3].memorized = {{"OVERTIME", READY}};  // no instant heal
    book.innate[0].memorized = {{"LAYHANDS", SPENT}};  // 6
    EXPECT_EQ(m_caster->CalculateHealingPotential(40), 24 + 20 + 12 + 0 + 6);
    EXPECT_EQ(m_wounded->CalculateHealingPotential(40), 0);
}

}  // namespace
