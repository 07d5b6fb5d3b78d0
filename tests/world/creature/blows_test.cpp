#include <gtest/gtest.h>

#include "foundation/lua.h"
#include "foundation/random.h"
#include "net/messages/effect_messages.h"
#include "net/messages/message_handler.h"
#include "support/engine_mode.h"
#include "support/game/test_creature.h"
#include "support/game/test_rules.h"
#include "video/color.h"
#include "world/animation/animation_type.h"
#include "world/creature/attack/strike.h"
#include "world/creature/creature_records.h"
#include "world/creature/inventory/slots.h"
#include "world/creature/stat_ids.h"
#include "world/effects/effect.h"
#include "world/effects/opcodes.h"
#include "world/game/game.h"
#include "world/rules/game_options.h"
#include "world/rules/item.h"
#include "world/rules/item_file.h"
#include "writers/image_writers.h"
#include "writers/item_writers.h"

namespace {

using A = CAIAction;
using T = CAIObjectType;
using Stats = CDerivedStats;

constexpr int16_t SHIELD = 0;
constexpr int16_t FIST = 1;
constexpr int16_t HELMET = 2;
constexpr int16_t WEAPON = 3;

constexpr uint16_t LONG_SWORD = 20;
constexpr uint16_t DAGGER_TYPE = 16;
constexpr uint16_t HELMET_TYPE = 7;
constexpr uint32_t HELMET_LEAVES_HEAD_BARE = 0x02000000;

ItemAbilityPlan Blade(uint8_t count, uint8_t sides, int16_t bonus, uint16_t damageType, uint32_t flags = 0) {
    return {{.attackType = Item_ability_st::ATTACK_MELEE,
             .usage = Item_ability_st::USAGE_WEAPON,
             .range = 1,
             .diceCount = count,
             .diceSides = sides,
             .damageBonus = bonus,
             .damageType = damageType,
             .flags = flags}};
}

// A seed whose first draws show these dice, each as (value, sides), and the generator set to it.
void SeedFor(std::initializer_list<std::pair<int, int>> dice) {
    for (uint64_t seed = 1;; ++seed) {
        SeedRandom(seed);
        bool shows = true;
        for (auto [value, sides] : dice) shows = shows && Rand() % sides + 1 == value;
        if (shows) return SeedRandom(seed);
    }
}

// Strength 18 adds 2 to the damage; every other row, nothing.
CString StrengthRows() {
    CString rows = "TO_HIT DAMAGE\n";
    for (int strength = 0; strength <= 18; ++strength)
        rows += FormatString("%d 0 %d\n", strength, strength == 18 ? 2 : 0).View();
    return rows;
}

class Blows : public CreatureTest {
protected:
    void SetUp() override {
        AddRuleTable(m_game, CRuleTables::ITMSLOTS, R"(TYPE OFFSET COUNT BUTTON SAVE
                                                  SHIELD 8  0  1 1  1
                                                  FIST   9  1  1 -1 -1
                                                  HELMET 6  2  1 2  2
                                                  WEAPON 14 3  2 4  4)");
        AddRuleTable(m_game, CRuleTables::STRENGTH_MODIFIERS, StrengthRows().View());
        CreatureTest::SetUp();
        Define("SWORD", {.type = LONG_SWORD}, {Blade(1, 8, 1, 3)});
        Define("STRONG", {.type = LONG_SWORD}, {Blade(1, 8, 0, 3, Item_ability_st::FLAG_ADD_STRENGTH)});
        Define("MACE", {.type = LONG_SWORD}, {Blade(1, 6, 0, 6)});
        Define("DAGGER", {.type = DAGGER_TYPE}, {Blade(1, 4, 0, 1)});
        Define("HELM", {.type = HELMET_TYPE});
        Define("HELMOPEN", {.flags = HELMET_LEAVES_HEAD_BARE, .type = HELMET_TYPE});
    }

    static void Define(const CResRef& name, ItemHeader header, const std::vector<ItemAbilityPlan>& abilities = {}) {
        dimmServiceFromMemory(name, RES_ITM, WriteItem(header, abilities));
    }
    static CItem& Give(CGameSprite& creature, int16_t slot, const CResRef& name, uint16_t uses = 1) {
        auto& held = creature.m_equipment.m_items.at(slot);
        held = std::make_unique<CItem>(name, uses);
        return *held;
    }

    // Sword in hand; the other stands ready with one too, so that no blow is an attack of opportunity.
    CGameSprite& Fighter(uint8_t allegiance, CPoint point, const CResRef& weapon = "SWORD", bool figure = false) {
        CGameSprite& creature =
            figure ? AddCreature(MakeCreaturePlan(allegiance), point) : PlaceCreature(allegiance, point);
        Give(creature, WEAPON, weapon);
        creature.m_equipment.m_selectedWeapon = WEAPON;
        creature.m_equipment.m_selectedAbility = 0;
        return creature;
    }

    static void SetStat(CGameSprite& creature, int16_t id, int32_t value) {
        creature.m_derivedStats.SetAtOffset(id, value);
    }

    static bool Says(const StrikeOutputs& outputs, uint32_t feedback) {
        return std::ranges::any_of(outputs.items, [&](const auto& item) {
            const auto* line = std::get_if<StrikeFeedback>(&item);
            return line && line->id == feedback;
        });
    }
};

TEST_F(Blows, ToHitTotalsAndCriticals) {
    struct Row {
        const char* name;
        int roll;
        int thac0, armor, luck, hitBonus, rightHand, slashingArmor;
        const char* helmet;  // what the target wears, if anything
        int total, need;
        bool hit, critical;
    };
    const Row rows[] = {
        {"plain hit", 12, 15, 5, 0, 1, 2, 0, nullptr, 15, 10, true, false},
        {"plain miss", 5, 15, 2, 2, 1, 0, 0, nullptr, 8, 13, false, false},
        {"luck stops at 20", 19, 20, 2, 3, 0, 0, 0, nullptr, 20, 18, true, false},
        {"luck stops at 1", 2, 20, 10, -5, 0, 0, 0, nullptr, 1, 10, false, false},
        {"slashing armour", 8, 15, 5, 0, 0, 0, 2, nullptr, 10, 10, true, false},
        {"a natural 20 hits past need", 20, 25, -5, 0, 0, 0, 0, nullptr, 20, 30, true, true},
        {"the helmet averts it", 20, 25, -5, 0, 0, 0, 0, "HELM", 20, 30, true, false},
        {"an open helmet does not", 20, 25, -5, 0, 0, 0, 0, "HELMOPEN", 20, 30, true, true},
        {"a natural 1 misses past need", 1, 5, 10, 0, 6, 0, 0, nullptr, 7, -5, false, false},
    };
    for (const Row& row : rows) {
        CGameSprite& attacker = Fighter(T::EA_PC, {100, 100});
        CGameSprite& target = Fighter(T::EA_ENEMY, {116, 100});
        SetStat(attacker, Stats::OFFSET_THAC0, row.thac0);
        SetStat(attacker, Stats::OFFSET_LUCK, row.luck);
        SetStat(attacker, Stats::OFFSET_HITBONUS, row.hitBonus);
        SetStat(attacker, Stats::OFFSET_THAC0BONUSRIGHT, row.rightHand);
        SetStat(target, Stats::OFFSET_ARMORCLASS, row.armor);
        SetStat(target, Stats::OFFSET_ACSLASHINGMOD, row.slashingArmor);
        if (row.helmet) Give(target, HELMET, row.helmet);

        SeedFor({{row.roll, 20}});
        const ToHitRoll roll = RollToHit(attacker, target, attacker.m_equipment.GetItem(WEAPON), 0, false, {});
        EXPECT_EQ(roll.roll, row.roll) << row.name;
        EXPECT_EQ(roll.total, row.total) << row.name;
        EXPECT_EQ(roll.need, row.need) << row.name;
        EXPECT_EQ(roll.hit, row.hit) << row.name;
        EXPECT_EQ(roll.critical, row.critical) << row.name;
        EXPECT_EQ(Says(roll.outputs, CGameSprite::FEEDBACK_CRITICALHITAVOIDED),
                  row.helmet && CString("HELM") == row.helmet)
            << row.name;
        EXPECT_TRUE(Says(roll.outputs, CGameSprite::FEEDBACK_TOHIT)) << row.name;
        attacker.Destroy();
        target.Destroy();
    }
}

TEST_F(Blows, ToHitBreakdownNamesEveryModifierInItsPlace) {
    CGameSprite& attacker = Fighter(T::EA_PC, {100, 100});
    CGameSprite& target = Fighter(T::EA_ENEMY, {116, 100});
    SetStat(attacker, Stats::OFFSET_THAC0, 15);
    SetStat(attacker, Stats::OFFSET_HITBONUS, 1);
    SetStat(attacker, Stats::OFFSET_THAC0BONUSRIGHT, 2);
    attacker.m_combatTexts.mainToHit = "Proficiency:2";
    SeedFor({{12, 20}});
    const CombatState state{.extraCombatInfo = true};
    const ToHitRoll roll = RollToHit(attacker, target, attacker.m_equipment.GetItem(WEAPON), 0, false, state);
    EXPECT_EQ(roll.breakdown,
              "Roll:12 +Luck:0 +SpecialAC:0  +HitMod:1  +Attack of Opportunity:0  +Berserk:0  +Right:2 "
              "(Proficiency:2) +Invisible:0  +Invisible Target:0  +Range:0  +Hated Race:0  +Fist of Iron:0 "
              " +Special Target:0  +Protections:0 ");
    // The breakdown goes out before the roll's own line, and only with the option on.
    ASSERT_EQ(roll.outputs.items.size(), 2U);
    EXPECT_TRUE(std::holds_alternative<StrikeMessage>(roll.outputs.items[0]));
    const ToHitRoll quiet = RollToHit(attacker, target, attacker.m_equipment.GetItem(WEAPON), 0, false, {});
    EXPECT_EQ(quiet.outputs.items.size(), 1U);
}

TEST_F(Blows, DefencelessTargetsAreHitWithoutARollOfTheirOwn) {
    CGameSprite& attacker = Fighter(T::EA_PC, {100, 100});
    CGameSprite& target = Fighter(T::EA_ENEMY, {116, 100});
    SetStat(attacker, Stats::OFFSET_THAC0, 40);  // could never hit
    SeedFor({{5, 20}});
    const CombatState stopped{.timeStopped = true, .timeStopperId = attacker.GetId()};
    const ToHitRoll roll = RollToHit(attacker, target, attacker.m_equipment.GetItem(WEAPON), 0, false, stopped);
    EXPECT_TRUE(roll.hit);
    EXPECT_TRUE(roll.outputs.items.empty());
    // The one who stopped time is not defenceless in it.
    const CombatState ownStop{.timeStopped = true, .timeStopperId = target.GetId()};
    EXPECT_FALSE(RollToHit(attacker, target, attacker.m_equipment.GetItem(WEAPON), 0, false, ownStop).hit);
}

TEST_F(Blows, TheDeadTruceRaisesTheNeedOfTheUndead) {
    CGameSprite& undead = Fighter(T::EA_ENEMY, {100, 100});
    CAIObjectType type = undead.GetAIType();
    type.m_nGeneral = T::G_UNDEAD;
    undead.SetAIType(type);
    CGameSprite& member = Fighter(T::EA_PC, {116, 100});
    SetStat(undead, Stats::OFFSET_THAC0, 15);
    SetStat(member, Stats::OFFSET_ARMORCLASS, 5);
    for (const bool truce : {false, true}) {
        SeedFor({{12, 20}});
        const ToHitRoll roll =
            RollToHit(undead, member, undead.m_equipment.GetItem(WEAPON), 0, false, {.deadTruce = truce});
        EXPECT_EQ(roll.need, truce ? 14 : 10);
    }
}

TEST_F(Blows, CriticalWindowsWidenWithTheirBonusesAndIgnoreLuck) {
    struct Row {
        int roll, hitWindow, missWindow, luck, thac0;
        bool hit, critical, criticalMiss;
    };
    const Row rows[] = {
        {18, 2, 0, 0, 40, true, true, false},    // out of reach but for the window
        {17, 2, 0, 3, 40, false, false, false},  // luck lifts the total, not the roll
        {2, 0, 1, 0, 0, false, false, true},     // a miss whatever the need
        {3, 0, 1, -5, 0, true, false, false},    // luck cannot push the roll into the window
    };
    for (const Row& row : rows) {
        CGameSprite& attacker = Fighter(T::EA_PC, {100, 100});
        CGameSprite& target = Fighter(T::EA_ENEMY, {116, 100});
        SetStat(attacker, Stats::OFFSET_THAC0, row.thac0);
        SetStat(attacker, Stats::OFFSET_LUCK, row.luck);
        attacker.m_derivedStats.m_criticals.push_back({.m_kind = CCriticalEntry::HIT, .m_bonus = row.hitWindow});
        attacker.m_derivedStats.m_criticals.push_back({.m_kind = CCriticalEntry::MISS, .m_bonus = row.missWindow});
        SeedFor({{row.roll, 20}});
        const ToHitRoll roll = RollToHit(attacker, target, attacker.m_equipment.GetItem(WEAPON), 0, false, {});
        EXPECT_EQ(roll.hit, row.hit) << row.roll;
        EXPECT_EQ(roll.critical, row.critical) << row.roll;
        EXPECT_EQ(Says(roll.outputs, CGameSprite::FEEDBACK_CRITICALHIT), row.critical) << row.roll;
        EXPECT_EQ(Says(roll.outputs, CGameSprite::FEEDBACK_CRITICALMISS), row.criticalMiss) << row.roll;
        attacker.Destroy();
        target.Destroy();
    }
}

TEST_F(Blows, ShotsLoseByRangeBetweenCreaturesOfPersonalSpaceThree) {
    Define("ARROW", {.type = 5},
           {{{.attackType = Item_ability_st::ATTACK_RANGED, .range = 100, .diceCount = 1, .diceSides = 6}}});
    // Cells straight ahead; less the allowance of 1.
    const std::tuple<const char*, int, const char*> cases[] = {
        {"ARROW", 3, " +Range:-8 "},   // 8
        {"ARROW", 4, " +Range:-8 "},   // 15
        {"ARROW", 5, " +Range:0 "},    // 24
        {"ARROW", 40, " +Range:-2 "},  // 1599
        {"ARROW", 70, " +Range:-5 "},  // 4899
        {"SWORD", 70, " +Range:0 "},   // a blow never
    };
    for (auto [weapon, cells, piece] : cases) {
        CGameSprite& attacker = Fighter(T::EA_PC, {8, 100}, weapon);
        CGameSprite& target = Fighter(T::EA_ENEMY, {8 + 16 * cells, 100});
        for (CGameSprite* creature : {&attacker, &target}) {
            creature->m_animation.m_overrides |= CGameAnimation::OVERRIDE_PERSONAL_SPACE;
            creature->m_animation.m_personalSpace = 3;
        }
        const ToHitRoll roll = RollToHit(attacker, target, attacker.m_equipment.GetItem(WEAPON), 0, false, {});
        EXPECT_NE(roll.breakdown.View().find(piece), std::string_view::npos) << cells << ": " << roll.breakdown.View();
        attacker.Destroy();
        target.Destroy();
    }
}

TEST_F(Blows, AnAbilityThatAlwaysHitsSaysNothing) {
    Define("SURE", {.type = LONG_SWORD},
           {{{.attackType = Item_ability_st::ATTACK_MELEE, .thac0Bonus = CItem::THAC0_BONUS_AUTOHIT}}});
    CGameSprite& attacker = Fighter(T::EA_PC, {100, 100}, "SURE");
    CGameSprite& target = Fighter(T::EA_ENEMY, {116, 100});
    SetStat(attacker, Stats::OFFSET_THAC0, 40);
    SeedFor({{1, 20}});
    const ToHitRoll roll =
        RollToHit(attacker, target, attacker.m_equipment.GetItem(WEAPON), 0, false, {.extraCombatInfo = true});
    EXPECT_TRUE(roll.hit);
    EXPECT_FALSE(roll.critical);
    EXPECT_TRUE(roll.outputs.items.empty());
}

TEST_F(Blows, DamageTotalsWorkedOutByHand) {
    struct Row {
        const char* name;
        const char* weapon;
        int ability;  // 1 for a weapon without it: the bare 1d2 blow
        int die;
        int damageBonus, rightHand, strength;
        bool critical;
        int damage;
        uint32_t bits;
    };
    const Row rows[] = {
        {"sword 1d8+1", "SWORD", 0, 5, 2, 1, 10, false, 9, 0x1000000},
        {"doubled by a critical", "SWORD", 0, 5, 2, 1, 10, true, 18, 0x1000000},
        {"the bare blow deals at least 1", "SWORD", 1, 2, -5, 0, 10, false, 1, 0},
        {"and 2 on a critical", "SWORD", 1, 2, -5, 0, 10, true, 2, 0},
        {"strength counts where the ability asks", "STRONG", 0, 3, 0, 0, 18, false, 5, 0x1000000},
        {"and nowhere else", "SWORD", 0, 3, 0, 0, 18, false, 4, 0x1000000},
    };
    for (const Row& row : rows) {
        CGameSprite& attacker = Fighter(T::EA_PC, {100, 100}, row.weapon);
        CGameSprite& target = Fighter(T::EA_ENEMY, {116, 100});
        SetStat(attacker, Stats::OFFSET_DAMAGEBONUS, row.damageBonus);
        SetStat(attacker, Stats::OFFSET_DAMAGEBONUSRIGHT, row.rightHand);
        SetStat(attacker, Stats::OFFSET_STR, row.strength);
        SeedFor({{row.die, row.ability == 0 ? 8 : 2}});
        const DamageRoll roll = RollDamage(attacker, target, attacker.m_equipment.GetItem(WEAPON), nullptr, row.ability,
                                           row.critical, target.GetAIType(), 0, 8, false, {});
        EXPECT_EQ(roll.damage, row.damage) << row.name;
        EXPECT_EQ(roll.damageTypeBits, row.bits) << row.name;
        ASSERT_TRUE(roll.effect) << row.name;
        EXPECT_EQ(roll.effect->m_opcode, OPCODE_DAMAGE) << row.name;
        EXPECT_EQ(roll.effect->m_param1, row.damage) << row.name;
        EXPECT_EQ(roll.effect->m_sourceTargetId, target.GetId()) << row.name;
        attacker.Destroy();
        target.Destroy();
    }
}

TEST_F(Blows, ABackstabMultipliesWhatTheDiceAndBonusGaveFromBehindOnly) {
    // Facing 0: 14, 15, 0, 1 and 2 come from behind.
    const std::pair<int16_t, int> cases[] = {{0, 21}, {2, 21}, {14, 21}, {3, 7}, {8, 7}};
    for (auto [direction, damage] : cases) {
        CGameSprite& thief = Fighter(T::EA_PC, {100, 100});
        CGameSprite& target = Fighter(T::EA_ENEMY, {116, 100});
        thief.m_derivedStats.m_generalState |= STATE_INVISIBLE;
        SetStat(thief, Stats::OFFSET_BACKSTABDAMAGEMULTIPLIER, 3);
        SeedFor({{6, 8}});
        const DamageRoll roll = RollDamage(thief, target, thief.m_equipment.GetItem(WEAPON), nullptr, 0, false,
                                           target.GetAIType(), 0, direction, false, {});
        EXPECT_EQ(roll.damage, damage) << direction;
        EXPECT_EQ(Says(roll.outputs, CGameSprite::FEEDBACK_BACKSTAB), damage == 21) << direction;
        thief.Destroy();
        target.Destroy();
    }
}

// A thief of the first level with three sneak dice and one crippling strike.
class SneakAttacks : public Blows {
protected:
    void SetUp() override {
        AddRuleTable(m_game, CRuleTables::SNEAK_ATTACK, "1\nTHIEF 3");
        AddRuleTable(m_game, CRuleTables::CRIPPLING_STRIKE, "1\nTHIEF 1");
        Blows::SetUp();
    }

    CGameSprite& Thief() {
        CGameSprite& thief = Fighter(T::EA_PC, {100, 100});
        CAIObjectType type = thief.GetAIType();
        type.m_nClass = T::C_THIEF;
        thief.SetAIType(type);
        thief.m_derivedStats.SetLevel(T::C_THIEF, 0, 1);
        return thief;
    }
};

TEST_F(SneakAttacks, FromBehindTheDiceShowNoughtToFiveAndTheTargetIsMarked) {
    struct Row {
        const char* name;
        int16_t direction;
        bool immune;
        int damage;
        uint32_t says;
    };
    // The sword shows 5 (and adds 1); the sneak dice 2, 0 and 5.
    const Row rows[] = {
        {"from behind", 1, false, 13, CGameSprite::FEEDBACK_SNEAK_ATTACK},
        {"face to face: nothing, and nothing said", 8, false, 6, 0},
        {"an immune target", 0, true, 6, CGameSprite::FEEDBACK_SNEAK_AVOIDED},
    };
    for (const Row& row : rows) {
        CGameSprite& thief = Thief();
        CGameSprite& target = Fighter(T::EA_ENEMY, {116, 100});
        if (row.immune) SetStat(target, Stats::OFFSET_IMMUNITYTOBACKSTAB, 1);
        SeedFor({{5, 8}, {3, 6}, {1, 6}, {6, 6}});
        const DamageRoll roll = RollDamage(thief, target, thief.m_equipment.GetItem(WEAPON), nullptr, 0, false,
                                           target.GetAIType(), 0, row.direction, false, {.sneakAttack = true});
        EXPECT_EQ(roll.damage, row.damage) << row.name;
        std::vector<uint32_t> said;
        std::vector<const CGameEffect*> sent;
        for (const auto& item : roll.outputs.items) {
            if (const auto* line = std::get_if<StrikeFeedback>(&item)) {
                said.push_back(line->id);
                if (line->id == CGameSprite::FEEDBACK_SNEAK_ATTACK) {
                    EXPECT_EQ(line->first, 1) << row.name;  // the crippling strikes
                }
            } else if (const auto* add =
                           dynamic_cast<const CMessageAddEffect*>(std::get<StrikeMessage>(item).message.get())) {
                sent.push_back(add->m_effect.get());
            }
        }
        EXPECT_EQ(said, row.says ? std::vector{row.says} : std::vector<uint32_t>{}) << row.name;
        ASSERT_EQ(sent.size(), row.says == CGameSprite::FEEDBACK_SNEAK_ATTACK ? 1U : 0U) << row.name;
        if (!sent.empty()) {
            EXPECT_EQ(sent[0]->m_opcode, 333) << row.name;
            EXPECT_EQ(sent[0]->m_param2, 2) << row.name;
            EXPECT_EQ(sent[0]->m_resource, CResRef("BACKSTAB")) << row.name;
        }
        thief.Destroy();
        target.Destroy();
    }
}

TEST_F(Blows, MixedDamageTypesFollowTheResistances) {
    struct Row {
        const char* weapon;
        int crushing, piercing, slashing;
        uint32_t bits;
    };
    Define("FLAIL", {.type = LONG_SWORD}, {Blade(1, 6, 0, 8)});
    const Row rows[] = {
        {"MACE", 20, 20, 0, 0x100000},    // type 6, equal: piercing
        {"MACE", 10, 20, 0, 0},           // the lower, crushing
        {"FLAIL", 10, 0, 20, 0x1000000},  // type 8 takes the higher: slashing
        {"FLAIL", 20, 0, 10, 0},          // crushing
        {"FLAIL", 15, 0, 15, 0x1000000},  // equal: slashing
    };
    for (const Row& row : rows) {
        CGameSprite& attacker = Fighter(T::EA_PC, {100, 100}, row.weapon);
        CGameSprite& target = Fighter(T::EA_ENEMY, {116, 100});
        SetStat(target, Stats::OFFSET_RESISTCRUSHING, row.crushing);
        SetStat(target, Stats::OFFSET_RESISTPIERCING, row.piercing);
        SetStat(target, Stats::OFFSET_RESISTSLASHING, row.slashing);
        const DamageRoll roll = RollDamage(attacker, target, attacker.m_equipment.GetItem(WEAPON), nullptr, 0, false,
                                           target.GetAIType(), 0, 8, false, {});
        EXPECT_EQ(roll.damageTypeBits, row.bits) << row.weapon << " " << row.crushing << " " << row.slashing;
        attacker.Destroy();
        target.Destroy();
    }
}

TEST_F(Blows, TheSizeAllowanceIsNeverNegative) {
    const std::tuple<uint8_t, uint8_t, int32_t> cases[] = {{1, 1, 0}, {2, 2, 0}, {1, 3, 0}, {3, 3, 1}, {5, 7, 4}};
    for (auto [own, other, allowance] : cases) EXPECT_EQ(SizeAllowance(own, other), allowance) << int{own};
}

// A round of attack frames for a count of two: the first marker at 10, a strike at 20, the second marker at 30 and a
// strike at 40; nothing on the other frames, at every speed.
Bytes TwoAttackRound() {
    const int width = CGameAnimationType::ROUND_LENGTH + 1;
    const int height = 11;
    Bytes pixels(static_cast<size_t>(width * height), 1);
    for (int row = 0; row < height; ++row) {
        uint8_t* line = pixels.data() + row * width;
        line[10] = 10;
        line[20] = 9;
        line[30] = 11;
        line[40] = 9;
    }
    std::vector<tagRGBQUAD> colors(256);
    return WriteIndexedBmp({width, height}, pixels, colors, 8);
}

class Rounds : public Blows {
protected:
    void SetUp() override {
        Blows::SetUp();
        dimmServiceFromMemory("RNDBASE2", RES_BMP, TwoAttackRound());
        Define("CSWORD", {.type = LONG_SWORD}, {Charged(Blade(1, 8, 0, 3))});
        Define("CDAGGER", {.type = DAGGER_TYPE}, {Charged(Blade(1, 4, 0, 1))});
    }

    static ItemAbilityPlan Charged(ItemAbilityPlan plan) {
        plan.record.maxCharges = 10;
        return plan;
    }

    // Sword in the hand, dagger in the other, one and a half attacks a round; blows always land.
    CGameSprite& TwoWeaponFighter(CPoint point) {
        CGameSprite& creature = Fighter(T::EA_PC, point, "CSWORD", true);
        Give(creature, WEAPON, "CSWORD", 10);
        Give(creature, SHIELD, "CDAGGER", 10);
        SetStat(creature, Stats::OFFSET_NUMBEROFATTACKS, 7);
        return creature;
    }

    void Fight(CGameSprite& attacker, CGameSprite& target, int ticks) {
        attacker.SetCurrAction(MakeAimedAction(A::ATTACK, target));
        for (int tick = 0; tick < ticks; ++tick) {
            attacker.DoAction();
            Messages().AsynchronousUpdate();
        }
    }
};

TEST_F(Rounds, OneAndAHalfAttacksStrikeThreeTimesInTwoRounds) {
    CGameSprite& fighter = TwoWeaponFighter({100, 100});
    CGameSprite& target = Fighter(T::EA_ENEMY, {116, 100}, "SWORD", true);
    // It outlives both rounds, whatever the blows roll.
    target.m_baseStats.m_hitPoints = target.m_baseStats.m_maxHitPoints = 1000;
    SetStat(target, Stats::OFFSET_MAXHITPOINTS, 1000);
    Fight(fighter, target, 2 * CGameAnimationType::ROUND_LENGTH - 20);
    // Each counted strike spends a charge, hit or miss: the off hand's last whole attack twice, the half attack of the
    // main hand in the first round only.
    EXPECT_EQ(fighter.m_equipment.GetItem(SHIELD)->GetUsageCount(0), 8);
    EXPECT_EQ(fighter.m_equipment.GetItem(WEAPON)->GetUsageCount(0), 9);
    EXPECT_EQ(fighter.m_swing.halfAttackRounds, 2);
}

TEST_F(Rounds, ThrownWeaponsAreUsedUpAndAPlayersCharacterSeesItOnItsButton) {
    ItemAbilityPlan thrown = Blade(1, 3, 0, 1);
    thrown.record.attackType = Item_ability_st::ATTACK_RANGED;
    thrown.record.range = 10;
    thrown.record.maxCharges = 1;
    Define("DARTS", {.type = ITEM_DART, .maxStack = 40}, {thrown});
    for (const bool playerMade : {true, false}) {
        CreatureFilePlan plan = MakeCreaturePlan(T::EA_PC);
        if (playerMade) plan.flags |= CCreatureFileHeader::FLAG_PLAYER_CHARACTER;
        CGameSprite& thrower = AddCreature(plan, {100, 100});
        EXPECT_EQ(thrower.m_quickUse.m_bPlayerCharacter, playerMade);
        Give(thrower, WEAPON, "DARTS", 20);
        thrower.m_equipment.m_selectedWeapon = WEAPON;
        thrower.m_equipment.m_selectedAbility = 0;
        SetStat(thrower, Stats::OFFSET_NUMBEROFATTACKS, 2);
        ASSERT_EQ(thrower.GetQuickWeapon(0).m_nCount, 20);
        CGameSprite& target = Fighter(T::EA_ENEMY, {116, 100}, "SWORD", true);
        Fight(thrower, target, CGameAnimationType::ROUND_LENGTH - 20);

        // Both darts of the round are gone, hit or miss; only a player's character has its button follow.
        EXPECT_EQ(thrower.m_equipment.GetItem(WEAPON)->GetUsageCount(0), 18) << playerMade;
        EXPECT_EQ(thrower.GetQuickWeapon(0).m_nCount, playerMade ? 18 : 20);
        thrower.Destroy();
        target.Destroy();
    }
}

TEST_F(Rounds, OneSeedAndOneOrderGiveTheSameFightTwice) {
    Options().m_bDisplayExtraCombatInfo = 1;
    Game().m_lifecycle.initialized = true;  // the log takes lines
    const auto fight = [&](uint64_t seed) {
        LuaSetGlobal("worldMessageBoxText", std::string_view());
        LuaSetGlobal("worldMessageBoxLength", 0);
        CGameSprite& fighter = TwoWeaponFighter({100, 100});
        CGameSprite& target = Fighter(T::EA_ENEMY, {116, 100}, "SWORD", true);
        SetStat(fighter, Stats::OFFSET_THAC0, 15);
        SetStat(target, Stats::OFFSET_ARMORCLASS, 5);
        SeedRandom(seed);
        Fight(fighter, target, 2 * CGameAnimationType::ROUND_LENGTH);
        fighter.Destroy();
        target.Destroy();
        return LuaGetGlobal<CString>("worldMessageBoxText");
    };
    // The first cry of a fight holds back the next fight's, yet the draws stay the same.
    const CString first = fight(7);
    EXPECT_NE(first.View().find("Roll:"), std::string_view::npos);
    EXPECT_EQ(fight(7), first);
    EXPECT_NE(fight(8), first);
}

// A figure that does not burrow has no emerging to wait out, whatever sequence it shows: its round begins.
TEST_F(Rounds, AFigureThatDoesNotBurrowBeginsItsRoundWhateverItShows) {
    CGameSprite& fighter = Fighter(T::EA_PC, {100, 100}, "SWORD", true);
    CGameSprite& target = Fighter(T::EA_ENEMY, {116, 100}, "SWORD", true);
    fighter.m_pose.m_nSequence = SpriteSequences::SEQ_EMERGE;
    fighter.m_swing.frame = SpriteSwing::ROUND_STARTS;
    fighter.Swing(&target);
    EXPECT_EQ(fighter.m_swing.frame, 0);
}

// In the campaign a creature so marked strikes back at whoever hits it, unless it wears the guardian's mantle; the
// spell state alone, without the mantle, holds nothing back.
TEST_F(Rounds, InTheCampaignAMarkedCreatureStrikesBackUnlessItWearsTheMantle) {
    const ScopedEngineMode campaign(ENGINE_MODE_CAMPAIGN);
    for (const bool mantle : {false, true}) {
        CGameSprite& fighter = Fighter(T::EA_PC, {100, 100}, "SWORD", true);
        CGameSprite& target = Fighter(T::EA_ENEMY, {116, 100}, "SWORD", true);
        fighter.m_baseStats.m_hitPoints = fighter.m_baseStats.m_maxHitPoints = 100;
        SetStat(fighter, Stats::OFFSET_MAXHITPOINTS, 100);
        target.m_baseStats.m_hitPoints = target.m_baseStats.m_maxHitPoints = 100;  // it outlives the blow
        SetStat(target, Stats::OFFSET_MAXHITPOINTS, 100);
        SetStat(fighter, Stats::OFFSET_NUMBEROFATTACKS, 2);
        SetStat(fighter, Stats::OFFSET_THAC0, 0);
        target.m_baseStats.m_attachedObjectFlags |= 0x2;
        if (mantle) {
            target.m_visuals.m_guardianMantle = true;
        } else {
            target.m_derivedStats.SetSpellState(182);
        }
        // The strike frame of the round, with a blow that counts.
        fighter.SetCurrAction(MakeAimedAction(A::ATTACK, target));
        fighter.m_swing.frame = 20;
        fighter.m_swing.speed = 0;
        fighter.m_swing.strikeCounts = true;
        SeedFor({{10, 20}});
        ASSERT_EQ(fighter.Swing(&target), CGameAIBase::ACTION_NORMAL);
        Messages().AsynchronousUpdate();
        EXPECT_EQ(fighter.m_baseStats.m_hitPoints < 100, !mantle) << mantle;
        fighter.Destroy();
        target.Destroy();
    }
}

}  // namespace

namespace {

using Attacks = Blows;

// Steps that need no area are taken still: a dead target ends the attack at once.
TEST_F(Attacks, OutsideAnAreaAnAttackJudgesItsTargetButWaitsToReachIt) {
    const auto lost = [&] {
        CGameSprite* creature = MakeCreature(MakeCreaturePlan(T::EA_ENEMY));
        EXPECT_NE(creature, nullptr);
        Give(*creature, WEAPON, "SWORD");
        creature->m_equipment.m_selectedWeapon = WEAPON;
        creature->m_equipment.m_selectedAbility = 0;
        return creature;
    };
    CGameSprite& target = Fighter(T::EA_PC, {116, 100});
    CGameSprite* waiting = lost();
    waiting->SetCurrAction(MakeAimedAction(A::ATTACK, target));
    for (int step = 1; step <= 150; ++step) {
        ASSERT_EQ(waiting->Attack(&target), CGameAIBase::ACTION_INTERRUPTABLE) << step;
    }
    EXPECT_EQ(waiting->Attack(&target), CGameAIBase::ACTION_ERROR);
    EXPECT_EQ(waiting->AttackReevaluate(), CGameAIBase::ACTION_ERROR);

    CGameSprite* late = lost();
    late->SetCurrAction(MakeAimedAction(A::ATTACK, target));
    target.m_derivedStats.m_generalState |= STATE_DEAD;
    EXPECT_EQ(late->Attack(&target), CGameAIBase::ACTION_DONE);
}

// Each of the four is needed: there by the hour, its AI on, shown, and free.
constexpr bool SpritePresence::*PRESENCE_FLAGS[] = {&SpritePresence::m_bActive, &SpritePresence::m_bActiveAI,
                                                    &SpritePresence::m_bRenderable,
                                                    &SpritePresence::m_bActiveImprisonment};

TEST_F(Attacks, ATargetThatIsNotFullyPresentCannotBeReached) {
    for (bool SpritePresence::*flag : PRESENCE_FLAGS) {
        CGameSprite& attacker = Fighter(T::EA_PC, {100, 100});
        CGameSprite& target = Fighter(T::EA_ENEMY, {116, 100});
        target.m_presence.*flag = false;
        attacker.SetCurrAction(MakeAimedAction(A::ATTACK, target));
        EXPECT_EQ(attacker.Attack(&target), CGameAIBase::ACTION_ERROR);
        attacker.Destroy();
        target.Destroy();
    }
}

TEST_F(Attacks, OneselfAndTheDeadAreNoTargets) {
    CGameSprite& attacker = Fighter(T::EA_PC, {100, 100});
    CGameSprite& target = Fighter(T::EA_ENEMY, {116, 100});
    attacker.SetCurrAction(MakeAimedAction(A::ATTACK, target));
    EXPECT_EQ(attacker.Attack(&attacker), CGameAIBase::ACTION_ERROR);
    EXPECT_EQ(attacker.Attack(nullptr), CGameAIBase::ACTION_ERROR);
    Game().m_pointer.lastClick.targetId = target.GetId();
    target.m_derivedStats.m_generalState |= STATE_DEAD;
    EXPECT_EQ(attacker.Attack(&target), CGameAIBase::ACTION_DONE);
    EXPECT_EQ(Game().m_pointer.lastClick.targetId, NO_OBJECT);
}

TEST_F(Attacks, AReevaluatedAttackTurnsToTheNearestOneItCanStillSee) {
    CGameSprite& attacker = Fighter(T::EA_PC, {100, 100});
    CGameSprite& near = Fighter(T::EA_ENEMY, {132, 100});
    CGameSprite& far = Fighter(T::EA_ENEMY, {196, 100});
    CAIAction attack = MakeAction(A::ATTACKREEVALUATE, 10);
    attack.m_target = CAIObjectType(T::EA_ENEMY, 0, 0, 0, 0, 0, 0, NO_OBJECT);
    attacker.SetCurrAction(attack);
    EXPECT_GE(attacker.AttackReevaluate(), CGameAIBase::ACTION_NORMAL);
    const auto aimedAt = [&] {
        return attacker.GetTargetShareType(attacker.m_curAction.m_target2, CGameObject::TYPE_SPRITE);
    };
    EXPECT_EQ(aimedAt(), &near);

    near.m_derivedStats.m_generalState |= STATE_INVISIBLE;
    attacker.m_nActionTicks = 1;
    EXPECT_EQ(attacker.AttackReevaluate(), CGameAIBase::ACTION_INTERRUPTABLE);
    EXPECT_EQ(aimedAt(), &far);

    // No one left to see: the attack is over.
    far.m_derivedStats.m_generalState |= STATE_INVISIBLE;
    EXPECT_EQ(attacker.AttackReevaluate(), CGameAIBase::ACTION_DONE);
}

class ItemUse : public Blows {
protected:
    static constexpr int16_t WAND_SLOT = WEAPON + 1;

    void SetUp() override {
        Blows::SetUp();
        ItemAbilityPlan zap{{.attackType = Item_ability_st::ATTACK_MAGICAL,
                             .usage = Item_ability_st::USAGE_ITEM,
                             .targetType = 1,
                             .range = 10,
                             .maxCharges = 5,
                             .depletion = Item_ability_st::DEPLETED_STAYS}};
        Define("WAND", {.type = 35}, {zap});
        Define("ROD", {.type = 35}, {zap});
    }

    // A wand used on oneself, by its slot, and run up to the tick on which it would fire.
    CGameSprite& Waiting() {
        CGameSprite& user = PlaceCreature(T::EA_PC, {100, 100});
        Give(user, WAND_SLOT, "WAND", 5);
        CAIAction use = MakeAction(A::USEITEM, WAND_SLOT, 0);
        use.m_sString2 = "WAND";
        user.SetCurrAction(use);
        user.m_pose.m_nDirection = user.GetDirection(user.GetPos());
        for (; user.m_nActionTicks < 2 * CGameAnimationType::ROUND_LENGTH / 10; ++user.m_nActionTicks)
            EXPECT_EQ(user.UseItem(&user), CGameAIBase::ACTION_INTERRUPTABLE) << user.m_nActionTicks;
        return user;
    }
};

TEST_F(ItemUse, AWandFiresAfterItsDelayAndSpendsACharge) {
    CGameSprite& user = Waiting();
    EXPECT_EQ(user.UseItem(&user), CGameAIBase::ACTION_DONE);
    EXPECT_EQ(user.m_equipment.GetItem(WAND_SLOT)->GetUsageCount(0), 4);
}

TEST_F(ItemUse, APotionIsDrunkOnTheFirstTickThatTheRoundAllows) {
    Define("POTION", {.type = ITEM_POTION},
           {{{.attackType = Item_ability_st::ATTACK_MAGICAL,
              .usage = Item_ability_st::USAGE_ITEM,
              .targetType = 1,
              .maxCharges = 1}}});
    CGameSprite& user = PlaceCreature(T::EA_PC, {100, 100});
    Give(user, WAND_SLOT, "POTION", 1);
    user.SetCurrAction(MakeAction(A::USEITEM, WAND_SLOT, 0));
    user.m_pose.m_nDirection = user.GetDirection(user.GetPos());
    EXPECT_EQ(user.UseItem(&user), CGameAIBase::ACTION_DONE);
}

TEST_F(ItemUse, AMagicalItemUnderTheSpoilingStateFizzlesAndKeepsItsCharge) {
    ItemAbilityPlan zap{{.attackType = Item_ability_st::ATTACK_MAGICAL,
                         .usage = Item_ability_st::USAGE_ITEM,
                         .targetType = 1,
                         .range = 10,
                         .maxCharges = 5}};
    Define("WAND", {.flags = ItemHeader::FLAG_MAGICAL, .type = 35}, {zap});
    CGameSprite& user = Waiting();
    user.m_derivedStats.SetSpellState(134);
    EXPECT_EQ(user.UseItem(&user), CGameAIBase::ACTION_ERROR);
    EXPECT_EQ(user.m_equipment.GetItem(WAND_SLOT)->GetUsageCount(0), 5);
}

TEST_F(ItemUse, AnItemTakenAwayDuringTheWaitIsNotFired) {
    CGameSprite& user = Waiting();
    user.m_equipment.m_items.at(WAND_SLOT).reset();
    EXPECT_EQ(user.UseItem(&user), CGameAIBase::ACTION_ERROR);
}

TEST_F(ItemUse, AnItemNamedByTheActionMustAlsoBeTheOneExpected) {
    CGameSprite& user = PlaceCreature(T::EA_PC, {100, 100});
    Give(user, WAND_SLOT, "WAND", 5);
    CAIAction use = MakeAction(A::USEITEM, NO_SLOT, 0);
    use.m_sString1 = "WAND";
    use.m_sString2 = "ROD";
    user.SetCurrAction(use);
    EXPECT_EQ(user.UseItem(&user), CGameAIBase::ACTION_ERROR);
}

// The campaign's round is shorter, but a use still waits twenty ticks; an ability without effects then ends it
// without spending a charge.
TEST_F(ItemUse, InTheCampaignAUseWaitsTwentyTicksWhateverTheRound) {
    const ScopedEngineMode campaign(ENGINE_MODE_CAMPAIGN);
    const int32_t round = std::exchange(CGameAnimationType::ROUND_LENGTH, 51);
    CGameSprite& user = PlaceCreature(T::EA_PC, {100, 100});
    Give(user, WAND_SLOT, "WAND", 5);
    user.SetCurrAction(MakeAction(A::USEITEM, WAND_SLOT, 0));
    for (; user.m_nActionTicks < 20; ++user.m_nActionTicks)
        EXPECT_EQ(user.UseItem(&user), CGameAIBase::ACTION_INTERRUPTABLE) << user.m_nActionTicks;
    EXPECT_EQ(user.UseItem(&user), CGameAIBase::ACTION_DONE);
    EXPECT_EQ(user.m_equipment.GetItem(WAND_SLOT)->GetUsageCount(0), 5);
    CGameAnimationType::ROUND_LENGTH = round;
}

TEST_F(ItemUse, ACreatureThatIsNotFullyPresentCannotBeUsedOn) {
    for (bool SpritePresence::*flag : PRESENCE_FLAGS) {
        CGameSprite& user = PlaceCreature(T::EA_PC, {100, 100});
        CGameSprite& target = PlaceCreature(T::EA_ENEMY, {116, 100});
        Give(user, WAND_SLOT, "WAND", 5);
        user.SetCurrAction(MakeAction(A::USEITEM, WAND_SLOT, 0));
        target.m_presence.*flag = false;
        EXPECT_EQ(user.UseItem(&target), CGameAIBase::ACTION_ERROR);
        user.Destroy();
        target.Destroy();
    }
}

TEST_F(ItemUse, AnotherItemPutInTheSlotIsNeitherFiredNorSpent) {
    CGameSprite& user = Waiting();
    Give(user, WAND_SLOT, "ROD", 5);
    EXPECT_EQ(user.UseItem(&user), CGameAIBase::ACTION_ERROR);
    EXPECT_EQ(user.m_equipment.GetItem(WAND_SLOT)->GetUsageCount(0), 5);
}

}  // namespace
