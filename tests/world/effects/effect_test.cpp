#include "world/effects/effect.h"

#include <gtest/gtest.h>

#include <typeinfo>

#include "foundation/bytes.h"
#include "foundation/containers.h"
#include "support/damage.h"
#include "support/engine_mode.h"
#include "world/effects/opcodes/damage.h"
#include "world/effects/opcodes/death.h"
#include "world/effects/opcodes/embalming.h"
#include "world/effects/opcodes/hit_points.h"
#include "world/effects/opcodes/unimplemented.h"
#include "world/script/object_type.h"

namespace {

constexpr int DECODED_AS_DICE[] = {12, 17, 18, 218, 331, 333, 348, 349, 350, 351, 370, 371, 372, 373, 383};
// Opcode 127 is one of these because the sample record's special value is set.
constexpr int LEVELS_CALLED_DICE[] = {22, 127, 269, 353, 354, 357, 369, 374, 375};
constexpr int COPIED_SHORT[] = {355, 357, 369, 370, 371, 372, 373, 374, 375, 376, 378, 379, 380, 381, 382, 383};

Bytes ShortRecord(uint16_t opcode) {
    Bytes bytes = {0,   0,   2,   3,   4, 0, 0, 0, 5, 0, 0, 0, 0x01, 0x03, 6, 0, 0,  0, 90, 10, 'S', 'P', 'A', 'R',
                   'K', 'L', 'E', 'S', 7, 0, 0, 0, 8, 0, 0, 0, 9,    0,    0, 0, 10, 0, 0,  0,  11,  0,   0,   0};
    bytes[0] = static_cast<uint8_t>(opcode);
    bytes[1] = static_cast<uint8_t>(opcode >> 8);
    return bytes;
}

// Every word holds its own offset, but for the names and what is reserved.
Bytes FullRecord(int32_t opcode) {
    ByteWriter writer;
    for (int32_t offset = 0; offset < 204; offset += 4) writer(offset);
    writer(Padding{60});
    writer.Patch(0, FixedString<8>("EFF V2.0"));
    writer.Patch(8, opcode);
    writer.Patch(72, 0);
    for (auto [offset, name] : {std::pair{40, "FIRST"}, {104, "SECOND"}, {112, "THIRD"}, {140, "source"}}) {
        writer.Patch(offset, FixedString<8>(name));
    }
    return writer.Take();
}

std::unique_ptr<CGameEffect> ReadShort(ByteSpan bytes) {
    ByteReader reader(bytes);
    return CGameEffect::ReadItemEffect(reader);
}

std::unique_ptr<CGameEffect> ReadFull(ByteSpan bytes) {
    ByteReader reader(bytes);
    return CGameEffect::ReadRecord(reader);
}

Bytes Stored(const CGameEffect& effect) { return EncodeFields(effect.GetRecord()); }

}  // namespace

TEST(EffectRecords, ShortFormFillsTheEffect) {
    const auto effect = ReadShort(ShortRecord(OPCODE_BLUR));
    EXPECT_EQ(std::tuple(effect->m_targetType, effect->m_power, effect->m_param1, effect->m_param2),
              std::tuple(2, 3, 4, 5));
    EXPECT_EQ(std::tuple(effect->m_timing, effect->m_resistFlags, effect->m_duration, effect->m_baseDuration),
              std::tuple(1, 3, 6, 6));
    EXPECT_EQ(std::tuple(effect->m_probability1, effect->m_probability2), std::tuple(90, 10));
    EXPECT_EQ(effect->m_resource.View(), "SPARKLES");
    EXPECT_EQ(std::tuple(effect->m_saveType, effect->m_saveBonus, effect->m_special), std::tuple(9, 10, 11));
    EXPECT_EQ(std::tuple(effect->m_itemSlot, effect->m_firstCall), std::tuple(-1, 1));
    EXPECT_EQ(CGameEffect::DecodeEffect({.timing = 0x1000})->m_timing, CGameEffect::EFFECTTYPE_EXPIRE);
}

TEST(EffectRecords, FullFormHasEachFieldAtItsOffset) {
    const auto e = ReadFull(FullRecord(OPCODE_BLUR));
    const std::pair<int32_t, int32_t> fields[] = {
        {e->m_targetType, 12},     {e->m_power, 16},           {e->m_param1, 20},       {e->m_param2, 24},
        {e->m_timing, 28},         {e->m_duration, 32},        {e->m_probability1, 36}, {e->m_diceCount, 48},
        {e->m_diceSize, 52},       {e->m_saveType, 56},        {e->m_saveBonus, 60},    {e->m_special, 64},
        {e->m_school, 68},         {e->m_minLevel, 76},        {e->m_maxLevel, 80},     {e->m_resistFlags, 84},
        {e->m_param3, 88},         {e->m_param4, 92},          {e->m_param5, 96},       {e->m_creationTime, 100},
        {e->m_sourcePoint.x, 120}, {e->m_targetPoint.y, 132},  {e->m_sourceType, 136},  {e->m_sourceFlags, 148},
        {e->m_itemSlot, 156},      {e->m_projectileType, 152}, {e->m_casterLevel, 192}, {e->m_firstCall, 196},
        {e->m_secondaryType, 200},
    };
    for (auto [value, offset] : fields) EXPECT_EQ(value, offset);
    EXPECT_EQ(e->m_resource2.View(), "SECOND");
    EXPECT_EQ(e->m_parentSpell.View(), "source");
}

TEST(EffectRecords, ReadingUpperCasesThreeNamesAndDropsTheReservedBytes) {
    Bytes bytes = FullRecord(OPCODE_BLUR);
    bytes[40] = 'f';
    bytes[104] = 's';
    bytes[112] = 't';
    bytes[72] = bytes[204] = bytes[263] = 1;
    EXPECT_EQ(Stored(*ReadFull(bytes)), FullRecord(OPCODE_BLUR));
}

TEST(EffectRecords, EveryOpcodeSurvivesBothForms) {
    for (uint16_t opcode = 0; opcode < OPCODE_COUNT; ++opcode) {
        SCOPED_TRACE(opcode);
        EXPECT_EQ(Stored(*ReadFull(FullRecord(opcode))), FullRecord(opcode));

        const auto effect = ReadShort(ShortRecord(opcode));
        const bool dice = Contains(DECODED_AS_DICE, opcode);
        EXPECT_EQ(std::tuple(effect->m_diceCount, effect->m_diceSize, effect->m_maxLevel, effect->m_minLevel),
                  dice ? std::tuple(7, 8, 0, 0) : std::tuple(0, 0, 7, 8));
        EXPECT_EQ(effect->UsesDice(), dice || Contains(LEVELS_CALLED_DICE, opcode));

        Bytes expected = ShortRecord(opcode);
        if (Contains(LEVELS_CALLED_DICE, opcode)) expected[28] = expected[32] = 0;
        if (opcode == 359) expected[4] = 359 % 256, expected[5] = 1;
        EXPECT_EQ(EncodeFields(effect->GetItemEffect()), expected);
    }
}

TEST(EffectFactory, SomeOpcodesChooseBetweenDiceAndLevels) {
    const struct {
        int mode;
        uint16_t opcode;
        int32_t param2;
        bool dice;
        int32_t special;
    } cases[] = {{0, 6, 0, false, 0},  {3, 6, 0, true, 0},    {0, 218, 0, false, 0},
                 {0, 218, 2, true, 0}, {0, 127, 0, false, 0}, {0, 331, 0, true, 1}};
    for (auto [mode, opcode, param2, dice, special] : cases) {
        const ScopedEngineMode flavour(mode);
        const auto effect = CGameEffect::DecodeEffect({.opcode = opcode, .param2 = param2, .diceCount = 7});
        EXPECT_EQ(effect->UsesDice(), dice) << opcode;
        EXPECT_EQ(dice ? effect->m_diceCount : effect->m_maxLevel, 7) << opcode;
        EXPECT_EQ(effect->m_special, special) << opcode;
    }
}

TEST(EffectFactory, KeepsThePartiesAndMendsTheCallersRecord) {
    Item_effect_st record{.opcode = OPCODE_DAMAGE, .diceSize = -1};
    const auto effect = CGameEffect::DecodeEffect(&record, {1, 2}, 3, {4, 5}, 6);
    EXPECT_EQ(record.diceSize, 0);
    EXPECT_EQ(effect->m_diceSize, 0);
    EXPECT_EQ(
        std::tuple(effect->m_sourcePoint.y, effect->m_sourceId, effect->m_targetPoint.x, effect->m_sourceTargetId),
        std::tuple(2, 3, 4, 6));
}

TEST(EffectFactory, AnUnknownOpcodeBecomesOneThatReportsItself) {
    for (uint16_t opcode : {359, 384, 400, 65535}) {
        const auto copy = CGameEffect::DecodeEffect({.opcode = opcode})->Copy();
        EXPECT_TRUE(dynamic_cast<CGameEffectUnimplemented*>(copy.get())) << opcode;
        EXPECT_EQ(copy->m_param1, opcode);
    }
}

TEST(EffectFactory, OpcodesGetTheClassOfTheirOwnOrOfTheOneTheyShare) {
    const auto classOf = [](uint16_t opcode) -> const std::type_info& {
        const auto effect = CGameEffect::DecodeEffect({.opcode = opcode});
        return typeid(*effect);
    };
    const std::pair<uint16_t, uint16_t> shared[] = {{5, 241},   {122, 255}, {126, 176}, {127, 331},
                                                    {175, 185}, {318, 324}, {370, 373}};
    for (auto [first, second] : shared) EXPECT_TRUE(classOf(first) == classOf(second)) << first << " " << second;
    const std::pair<uint16_t, uint16_t> apart[] = {{12, 13}, {16, 40}, {241, 242}, {338, 364}, {369, 370}};
    for (auto [first, second] : apart) EXPECT_FALSE(classOf(first) == classOf(second)) << first << " " << second;
    EXPECT_TRUE(classOf(OPCODE_DAMAGE) == typeid(CGameEffectDamage));
}

TEST(EffectFactory, ADeathEffectCanStandAlone) {
    const CGameEffectDeath death;
    EXPECT_EQ(std::tuple(death.m_opcode, death.m_probability1, death.m_itemSlot, death.m_firstCall, death.m_sourceId,
                         death.m_sourceTargetId, death.m_done),
              std::tuple(OPCODE_DEATH, 100, -1, 1, -1, -1, false));
    EXPECT_EQ(death.m_sourcePoint, CGameEffect::NO_POINT);
    EXPECT_EQ(death.m_signature, FixedString<8>("EFF V2.0"));
}

TEST(EffectFactory, MarkersLetTheirListGoOn) {
    for (uint16_t opcode : {OPCODE_CANNOT_SAVE_OR_REST, OPCODE_OVERRIDE_PROJECTILE, OPCODE_SPEAK_WITH_DEAD}) {
        const auto effect = CGameEffect::Create({.opcode = opcode});
        EXPECT_TRUE(effect->ApplyEffect(nullptr)) << opcode;
        EXPECT_FALSE(effect->m_done) << opcode;
    }
}

TEST(EffectCopy, EveryOpcodeKeepsWhatItsFormKeeps) {
    for (uint16_t opcode = 0; opcode < OPCODE_COUNT; ++opcode) {
        SCOPED_TRACE(opcode);
        const auto effect = ReadFull(FullRecord(opcode));
        effect->m_sourceId = 7;
        effect->m_sourceTargetId = 8;
        effect->m_done = effect->m_forceRepass = true;
        effect->m_parentSpell = "PARENT";

        const auto copy = effect->Copy();
        const CGameEffect &from = *effect, &to = *copy;
        EXPECT_TRUE(typeid(from) == typeid(to));
        EXPECT_EQ(std::tuple(to.m_sourceId, to.m_sourceTargetId, to.m_baseDuration), std::tuple(7, -1, 32));
        EXPECT_FALSE(to.m_done || to.m_forceRepass);

        if (Contains(COPIED_SHORT, opcode)) {
            EXPECT_TRUE(to == from);
            EXPECT_EQ(std::tuple(to.m_param3, to.m_school, to.m_casterLevel, to.m_firstCall, to.m_itemSlot),
                      std::tuple(0, 0, 0, 1, -1));
            EXPECT_EQ(std::tuple(to.m_special, to.m_targetPoint.x), std::tuple(64, 128));
            EXPECT_FALSE(to.m_sourceRes.IsValid() || to.m_parentSpell.IsValid());
        } else {
            EXPECT_EQ(Stored(to), FullRecord(opcode));
            EXPECT_EQ(to.m_parentSpell.View(), opcode == OPCODE_DAMAGE ? "PARENT" : "source");
        }
    }
}

TEST(EffectCopy, FourOpcodesLoseTheirPairOfWords) {
    for (int opcode : COPIED_SHORT) {
        const auto copy = ReadShort(ShortRecord(static_cast<uint16_t>(opcode)))->Copy();
        const bool lost = opcode == 357 || opcode == 369 || opcode == 374 || opcode == 375;
        EXPECT_EQ(copy->m_diceCount + copy->m_maxLevel, lost ? 0 : 7) << opcode;
    }
}

TEST(EffectCopy, EmbalmingKeepsItsFlagsAndHitPointsStartAfresh) {
    const auto embalming = CGameEffect::DecodeEffect({.opcode = OPCODE_NON_CUMULATIVE_EMBALMING});
    dynamic_cast<CGameEffectNon_CumulativeEmbalming&>(*embalming).m_planeTested = true;
    const auto second = embalming->Copy();
    EXPECT_TRUE(dynamic_cast<CGameEffectNon_CumulativeEmbalming&>(*second).m_planeTested);
    EXPECT_FALSE(dynamic_cast<CGameEffectNon_CumulativeEmbalming&>(*second).m_cancelled);

    const auto hitPoints = CGameEffect::DecodeEffect({.opcode = OPCODE_HIT_POINTS});
    dynamic_cast<CGameEffectHitPoints&>(*hitPoints).m_firstApplication = false;
    EXPECT_TRUE(dynamic_cast<CGameEffectHitPoints&>(*hitPoints->Copy()).m_firstApplication);
}

TEST(EffectComparison, EachFormIgnoresItsOwnFields) {
    const struct {
        const char* differsIn;
        int32_t timing;
        void (*change)(CGameEffect&);
        bool equal, loosely, strictly;
    } cases[] = {
        {"resource, dice", 0, [](CGameEffect& e) { e.m_resource = "X", e.m_diceCount = 2; }, true, true, true},
        {"parameter", 0, [](CGameEffect& e) { e.m_param2 = 1; }, false, false, false},
        {"timed duration", 0, [](CGameEffect& e) { e.m_duration = 1; }, false, false, false},
        {"equipped duration", 2, [](CGameEffect& e) { e.m_duration = 1; }, false, true, true},
        {"source id", 0, [](CGameEffect& e) { e.m_sourceId = 1; }, false, true, false},
        {"source resource", 0, [](CGameEffect& e) { e.m_sourceRes = "X"; }, true, true, false},
    };
    for (const auto& row : cases) {
        CGameEffect a;
        a.m_timing = row.timing;
        CGameEffect b = a;
        row.change(b);
        EXPECT_EQ(std::tuple(a == b, a.Compare(b, false), a.Compare(b, true)),
                  std::tuple(row.equal, row.loosely, row.strictly))
            << row.differsIn;
    }
}

TEST(EffectComparison, TheClassFilterPassesItsClassOrEverybody) {
    CAIObjectType mage;
    mage.m_nClass = CAIObjectType::C_MAGE;
    for (auto [filter, passes] : {std::pair{0, true}, {1, true}, {0x101, true}, {2, false}}) {
        EXPECT_EQ(CGameEffect::Create({.param1 = filter})->EqualClass(mage), passes) << filter;
    }
}

TEST(Damage, EffectRecords) {
    const auto use = [](std::unique_ptr<CGameEffect> effect) {
        if (!effect) return false;
        for (uint32_t now : {0u, 1000u, UINT32_MAX}) {
            effect = ReadFull(Stored(*effect->Copy()));
            effect->AdvanceTiming(now);
        }
        return true;
    };
    ExpectSurvivesDamage(ShortRecord(OPCODE_DAMAGE), [&](ByteSpan bytes) { return use(ReadShort(bytes)); });
    ExpectSurvivesDamage(FullRecord(OPCODE_DAMAGE), [&](ByteSpan bytes) { return use(ReadFull(bytes)); });
    EXPECT_FALSE(ReadShort(Bytes(47)));
    EXPECT_FALSE(ReadFull(Bytes(263)));
}
