// Alignment detection, tracking and the item drop; the campaign's attached pictures; the built-in strikes and the
// immunity to a spell for the creatures of a protection row. All on creatures of a running game.
#include <gtest/gtest.h>

#include "foundation/lua.h"
#include "support/engine_mode.h"
#include "support/game/test_creature.h"
#include "support/game/test_rules.h"
#include "world/effects/effect_list.h"
#include "world/effects/persistent_effect.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/projectiles/animating_object.h"
#include "world/projectiles/attached_object.h"
#include "world/rules/game_options.h"
#include "world/rules/item_file.h"
#include "world/rules/rule_tables.h"
#include "writers/item_writers.h"
#include "writers/talk_table_writer.h"

namespace {

using Effect = CGameEffect;
using Stats = CDerivedStats;
using Ids = CAIObjectType;

// Offsets: fist 0, then three places in the pack, and an amulet.
constexpr std::string_view SLOTS = R"(TYPE OFFSET COUNT BUTTON SAVE
    FIST     9  0  1 -1 -1
    PACK     12 1  3 7  0
    AMULET   0  4  1 -1 3)";
constexpr int SAVED_AMULET = 3;
// Rows of the protection table.
constexpr int32_t ROW_EVADES = 2, ROW_PEOPLE = 3;
// In the talk table, and the engine's string that the ward tells.
constexpr uint32_t WEARER_NAME = 1, WARDED_LINE = 2;
constexpr uint32_t WARDED_ENGINE_STRING = 0x80;

class DetectionAttachedImmunity : public CreatureTest {
protected:
    void SetUp() override {
        AddRuleTable(m_game, CRuleTables::ITMSLOTS, SLOTS);
        AddRuleTable(m_game, CRuleTables::SPELL_PROTECTIONS,
                     "STAT VALUE RELATION\nYES 0x101 0 0\nNO 0xFFFF 0 0\nEVADES 0x109 0 0\nPEOPLE 0x10B 1 1");
        m_game.AddResource("FIST.itm", WriteItem({.type = ITEM_FIST}));
        m_game.AddResource("KEEP.itm", WriteItem({}));
        m_game.AddResource("LOOSE.itm", WriteItem({.flags = ItemHeader::FLAG_MOVABLE}));
        m_game.AddResource("LOOSER.itm", WriteItem({.flags = ItemHeader::FLAG_MOVABLE}));
        // Guards the evasive, and the others, against one spell while worn.
        for (const auto& [name, row] : {std::pair{"EVADER.itm", ROW_EVADES}, std::pair{"WARDED.itm", ROW_PEOPLE}}) {
            const Item_effect_st ward{.opcode = OPCODE_IMMUNITY_SPELL_DVL_TEXT,
                                      .targetType = 1,
                                      .param2 = row,
                                      .timing = Effect::EFFECTTYPE_EQUIPED,
                                      .resource = "FIREBALL"};
            m_game.AddResource(name, WriteItem({.type = ITEM_AMULET}, {}, {ward}));
        }
        m_game.AddFile("lang/en_US/dialog.tlk", WriteTalkTable({{"-"}, {"Wren"}, {"Warded."}}));
        CString engineStrings = "STRREF\n";
        for (uint32_t row = 0; row <= WARDED_ENGINE_STRING; ++row)
            engineStrings +=
                FormatString("%u %d\n", row, row == WARDED_ENGINE_STRING ? static_cast<int>(WARDED_LINE) : -1);
        m_game.AddResource("ENGINEST.2da", RuleTableText(engineStrings.View(), "-1").View());
        CreatureTest::SetUp();
    }

    CGameSprite& Creature(CPoint point = {200, 200}, uint8_t alignment = Ids::NEUTRAL) {
        CreatureFilePlan plan = MakeCreaturePlan(CAIObjectType::EA_ENEMY);
        plan.hitPoints = plan.maxHitPoints = 40;
        plan.alignment = alignment;
        CGameSprite& creature = AddCreature(plan, point);
        m_game.Step();
        return creature;
    }

    static const CGameEffect* Find(const CGameSprite& creature, uint16_t opcode) {
        for (const auto& effect : creature.m_timedEffectList)
            if (effect->m_opcode == opcode) return effect.get();
        return nullptr;
    }

    static void Rebuild(CGameSprite& creature) {
        creature.m_rebuild.m_bEffectsChanged = true;
        creature.ProcessEffectList(true);
    }

    static std::unique_ptr<Effect> Made(Item_effect_st record, const CGameSprite* caster, const CGameSprite& target) {
        record.timing = Effect::EFFECTTYPE_PERMANENT;
        return Effect::DecodeEffect(record, caster ? caster->GetPos() : Effect::NO_POINT,
                                    caster ? caster->GetId() : NO_OBJECT, target.GetPos(), target.GetId());
    }

    static const SpriteAttachedObjects& Attached(const CGameSprite& creature) {
        return creature.m_status.m_attachedObjects;
    }
};

}  // namespace

TEST_F(DetectionAttachedImmunity, AlignmentDetectionPulsesOnlyOnTheKindAskedFor) {
    struct Case {
        int32_t kind;
        uint8_t alignment;
        uint32_t pulse;  // 0 for none
    };
    const Case cases[] = {
        {0, Ids::CHAOTIC_EVIL, 0x0000FF00}, {0, Ids::LAWFUL_GOOD, 0},     {1, Ids::NEUTRAL, 0xFF800000},
        {2, Ids::NEUTRAL_GOOD, 0x00FF0000}, {2, Ids::CHAOTIC_NEUTRAL, 0}, {7, Ids::CHAOTIC_EVIL, 0},
    };
    for (const Case& row : cases) {
        CGameSprite& creature = Creature({200, 200}, row.alignment);
        const size_t before = creature.m_standingPersistantEffects.size();
        auto detect = Made({.opcode = OPCODE_DETECT_ALIGNMENT, .param2 = row.kind}, nullptr, creature);
        EXPECT_TRUE(detect->ApplyEffect(&creature));
        EXPECT_TRUE(detect->m_done);
        // The pulse ends as soon as it lands and leaves its colour to a per-tick effect of thirty steps each way.
        EXPECT_FALSE(Find(creature, OPCODE_SINGLE_COLOR_PULSE_ALL));
        const auto& standing = creature.m_standingPersistantEffects;
        if (row.pulse == 0) {
            EXPECT_EQ(standing.size(), before) << row.kind << " " << int{row.alignment};
            continue;
        }
        ASSERT_EQ(standing.size(), before + 1) << row.kind << " " << int{row.alignment};
        const auto* pulse = dynamic_cast<const CPersistantEffectColorEffect*>(standing.back().get());
        ASSERT_TRUE(pulse);
        EXPECT_EQ(pulse->m_colorMode, CPersistantEffectColorEffect::MODE_PULSE);
        EXPECT_EQ(pulse->m_period, 30);
        const uint32_t rgb = row.pulse >> 8;  // the record's colour is 0xBBGGRR00
        for (int channel = 0; channel < 3; ++channel)
            EXPECT_EQ(pulse->m_channels[channel].target, (rgb >> (8 * channel)) & 0xFF) << row.kind << " " << channel;
    }
}

TEST_F(DetectionAttachedImmunity, TrackingMarksTheCreaturesInRangeButTheImmuneAndReportsNothingWithoutARow) {
    CGameSprite& tracker = Creature({200, 200});
    CGameSprite& near = Creature({240, 200});
    CGameSprite& immune = Creature({200, 240});
    CGameSprite& far = Creature({600, 200});
    immune.m_derivedStats.SetAtOffset(Stats::OFFSET_IMMUNETORACKING, 1);
    Game().m_worldTime.m_gameTime = 1000;

    auto tracking = Made({.opcode = OPCODE_TRACKING, .param1 = 0x70000 | 150}, nullptr, tracker);
    tracking->m_duration = 1090;
    EXPECT_TRUE(tracking->ApplyEffect(&tracker));
    EXPECT_TRUE(tracking->m_done);
    EXPECT_EQ(near.m_highlight.m_nTrackingTimer, 90);
    EXPECT_EQ(immune.m_highlight.m_nTrackingTimer, 0);
    EXPECT_EQ(far.m_highlight.m_nTrackingTimer, 0) << "out of range: only the low half of the first parameter counts";
    m_game.Step();
}

TEST_F(DetectionAttachedImmunity, TheItemDropLetsFallOnlyTheFirstItemThatMayBeDropped) {
    CreatureFilePlan plan = MakeCreaturePlan(CAIObjectType::EA_ENEMY);
    plan.items = {{.item = "KEEP", .slot = 0}, {.item = "LOOSE", .slot = 1}, {.item = "LOOSER", .slot = 2}};
    CGameSprite& creature = AddCreature(plan, {200, 200});
    m_game.Step();
    for (int32_t slot : {1, 2, 3}) ASSERT_TRUE(creature.m_equipment.GetItem(slot)) << slot;

    auto drop = Made({.opcode = OPCODE_RANDOM_DROP}, nullptr, creature);
    drop->ApplyEffect(&creature);
    EXPECT_TRUE(drop->m_done);
    EXPECT_TRUE(creature.m_equipment.GetItem(1)) << "it may not be dropped";
    EXPECT_FALSE(creature.m_equipment.GetItem(2)) << "the first in slot order that may";
    EXPECT_TRUE(creature.m_equipment.GetItem(3));

    // Only weapons asked for, and none carried: nothing falls.
    auto weapons = Made({.opcode = OPCODE_RANDOM_DROP, .param2 = 1}, nullptr, creature);
    weapons->ApplyEffect(&creature);
    EXPECT_TRUE(creature.m_equipment.GetItem(3));
    m_game.Step();
}

TEST_F(DetectionAttachedImmunity, AnAttachedPictureTakesItsSetupsValues) {
    const ScopedEngineMode campaign(ENGINE_MODE_CAMPAIGN);
    CGameSprite& caster = Creature({120, 200});
    Game().m_worldTime.m_gameTime = 3000;

    // Sub-modes without a setup of their own: the defaults, and no end of the picture's own.
    for (int32_t mode : {9, 10, 17, -1}) {
        CGameSprite& creature = Creature();
        auto attach =
            Made({.opcode = OPCODE_ADD_ATTACHED_OBJECT, .param2 = mode, .resource = "GLOW"}, &caster, creature);
        EXPECT_TRUE(attach->ApplyEffect(&creature));
        EXPECT_TRUE(attach->m_done) << mode;
        ASSERT_EQ(Attached(creature).count, 1) << mode;
        const auto& object = *Attached(creature).entries[0];
        EXPECT_EQ(object.m_loopKind, LOOP_COUNTED) << mode;
        EXPECT_EQ(object.m_endTime, 0u) << mode;
        EXPECT_EQ(object.m_renderFlags, 64u) << mode;
    }

    // The ward: 3 to 12 points above the caster's level, for 75 ticks a level.
    {
        CGameSprite& creature = Creature();
        Made({.opcode = OPCODE_ADD_ATTACHED_OBJECT, .param2 = 0, .resource = "GLOW"}, &caster, creature)
            ->ApplyEffect(&creature);
        ASSERT_EQ(Attached(creature).count, 1);
        const uint32_t level = (Attached(creature).entries[0]->m_endTime - 3000) / 75;
        EXPECT_GE(level, 1u);
        EXPECT_GE(creature.m_visuals.m_cloakOfWarding, static_cast<int16_t>(level + 3));
        EXPECT_LE(creature.m_visuals.m_cloakOfWarding, static_cast<int16_t>(level + 12));
    }

    // The shine: 10 to 30 seconds of armour class, and 15 ticks of picture for each of them.
    {
        CGameSprite& creature = Creature();
        Made({.opcode = OPCODE_ADD_ATTACHED_OBJECT, .param2 = 2, .resource = "GLOW"}, &caster, creature)
            ->ApplyEffect(&creature);
        ASSERT_EQ(Attached(creature).count, 1);
        const int32_t ticks = Attached(creature).entries[0]->m_nDuration;
        EXPECT_GE(ticks, 150);
        EXPECT_LE(ticks, 450);
        EXPECT_EQ(ticks % 15, 0);
        EXPECT_TRUE(Find(creature, OPCODE_AC));
        EXPECT_TRUE(creature.m_baseStats.m_attachedObjectFlags & 0x2);
    }

    // A pain mirror on one that has one already only fizzles.
    {
        CGameSprite& creature = Creature();
        creature.m_visuals.m_painMirrorCount = 1;
        auto mirror = Made({.opcode = OPCODE_ADD_ATTACHED_OBJECT, .param2 = 3, .resource = "GLOW"}, &caster, creature);
        EXPECT_TRUE(mirror->ApplyEffect(&creature));
        EXPECT_TRUE(mirror->m_done);
        EXPECT_EQ(Attached(creature).count, 0);
        EXPECT_FALSE(Find(creature, OPCODE_COLOR_GLOW_PULSE));
    }

    // A caster that has gone: nothing is made, the rest of the list waits for the next pass, and the effect ends at
    // its next application.
    {
        CGameSprite& creature = Creature();
        auto orphan = Made({.opcode = OPCODE_ADD_ATTACHED_OBJECT, .param2 = 9}, nullptr, creature);
        orphan->m_sourceId = 987654;
        EXPECT_FALSE(orphan->ApplyEffect(&creature));
        EXPECT_FALSE(orphan->m_done);
        EXPECT_EQ(Attached(creature).count, 0);
        EXPECT_TRUE(orphan->ApplyEffect(&creature));
        EXPECT_TRUE(orphan->m_done);
        EXPECT_EQ(Attached(creature).count, 0);
    }
    m_game.Step();
}

// The harm picture's first blow each round falls on its target, the creature it rides on.
TEST_F(DetectionAttachedImmunity, TheHarmPictureKnowsItsCasterAndTheCreatureItHurts) {
    const ScopedEngineMode campaign(ENGINE_MODE_CAMPAIGN);
    CGameSprite& caster = Creature({120, 200});
    for (const int32_t mode : {13, 7}) {
        CGameSprite& creature = Creature();
        Made({.opcode = OPCODE_ADD_ATTACHED_OBJECT, .param2 = mode, .resource = "GLOW"}, &caster, creature)
            ->ApplyEffect(&creature);
        ASSERT_EQ(Attached(creature).count, 1) << mode;
        const auto& object = *Attached(creature).entries[0];
        EXPECT_EQ(object.m_casterId, caster.GetId()) << mode;
        EXPECT_EQ(object.m_targetId, creature.GetId()) << mode;
        // Lively from its making, but the shield, which stands still.
        EXPECT_EQ(object.m_bActive, mode != 7) << mode;
        EXPECT_EQ(Attached(creature).activeCount, mode != 7 ? 1 : 0) << mode;
    }
    m_game.Step();
}

TEST_F(DetectionAttachedImmunity, TheMantleHoldsItsStateUntilItsFlagIsCleared) {
    const ScopedEngineMode campaign(ENGINE_MODE_CAMPAIGN);
    CGameSprite& caster = Creature({120, 200});
    CGameSprite& creature = Creature();
    creature.AddEffect(Made({.opcode = OPCODE_ADD_ATTACHED_OBJECT, .param2 = 4, .resource = "GLOW"}, &caster, creature),
                       CGameAIBase::EFFECT_LIST_TIMED, true, true);
    for (int rebuild = 0; rebuild < 2; ++rebuild) {
        Rebuild(creature);
        EXPECT_TRUE(creature.m_derivedStats.GetSpellState(182)) << rebuild;
        EXPECT_TRUE(Find(creature, OPCODE_ADD_ATTACHED_OBJECT)) << rebuild;
    }
    creature.m_visuals.m_guardianMantle = false;
    Rebuild(creature);
    Rebuild(creature);
    EXPECT_FALSE(creature.m_derivedStats.GetSpellState(182));
    EXPECT_FALSE(Find(creature, OPCODE_ADD_ATTACHED_OBJECT));
}

TEST_F(DetectionAttachedImmunity, ASpellImmunityLastsWhileItsRowHolds) {
    CGameSprite& creature = Creature();
    for (uint16_t opcode : {OPCODE_IMMUNITY_SPELL_DVL, OPCODE_IMMUNITY_SPELL_DVL_TEXT}) {
        creature.AddEffect(Made({.opcode = opcode, .param2 = 0, .resource = "FIREBALL"}, nullptr, creature),
                           CGameAIBase::EFFECT_LIST_TIMED, true, true);
        creature.AddEffect(Made({.opcode = opcode, .param2 = 1, .resource = "BOLT"}, nullptr, creature),
                           CGameAIBase::EFFECT_LIST_TIMED, true, true);
        for (int rebuild = 0; rebuild < 2; ++rebuild) {
            Rebuild(creature);
            const CImmunitySpell* entry = creature.m_derivedStats.m_immunitySpell.FindRes(CResRef("FIREBALL"), true);
            ASSERT_TRUE(entry) << opcode << " " << rebuild;
            EXPECT_TRUE(entry->m_alsoNonSpell) << "it blocks what no spell sent, too";
            EXPECT_FALSE(creature.m_derivedStats.m_immunitySpell.OnList(CResRef("BOLT"), true)) << opcode;
        }
        int listed = 0;
        for (const auto& effect : creature.m_timedEffectList) listed += effect->m_opcode == opcode;
        EXPECT_EQ(listed, 1) << opcode << ": the one whose row does not hold is gone";
        creature.m_timedEffectList.RemoveAllOfType(&creature, opcode);
    }
    m_game.Step();
}

TEST_F(DetectionAttachedImmunity, AnAmuletForTheEvasiveHoldsFromItsFirstRebuildForAThiefWhoEvades) {
    struct Case {
        uint8_t klass, level;
        uint8_t saveVsBreath;  // 1: any roll evades; 21: none does
        bool holds;
    };
    for (const Case& c : {Case{Ids::C_THIEF, 7, 1, true}, Case{Ids::C_THIEF, 7, 21, false},
                          Case{Ids::C_THIEF, 6, 1, false}, Case{2, 9, 1, false}}) {
        CreatureFilePlan plan = MakeCreaturePlan(CAIObjectType::EA_ENEMY);
        plan.klass = c.klass;
        plan.levels = {c.level, 0, 0};
        plan.saves = {20, 20, 20, c.saveVsBreath, 20};
        plan.items = {{.item = "EVADER", .slot = SAVED_AMULET}};
        CGameSprite& creature = AddCreature(plan);
        for (int rebuild = 0; rebuild < 3; ++rebuild) {
            Rebuild(creature);
            EXPECT_EQ(creature.m_derivedStats.m_immunitySpell.OnList(CResRef("FIREBALL"), true), c.holds)
                << int(c.klass) << " " << int(c.level) << " " << int(c.saveVsBreath) << " " << rebuild;
        }
        int listed = 0;
        for (const auto& effect : creature.m_equipedEffectList)
            listed += effect->m_opcode == OPCODE_IMMUNITY_SPELL_DVL_TEXT;
        EXPECT_EQ(listed, c.holds ? 1 : 0) << int(c.klass) << " " << int(c.level) << " " << int(c.saveVsBreath);
        creature.RemoveFromArea();
    }
}

TEST_F(DetectionAttachedImmunity, TheWardsWordAtTheWearersFirstRebuildNamesTheWearer) {
    Game().m_lifecycle.initialized = true;
    Options().m_bDisableDisplayText = 0;
    // Named by the talk table, or, as a saved character is, by the name that it is made with.
    for (const auto& [reference, ownName] : {std::pair{WEARER_NAME, ""}, std::pair{UINT32_MAX, "Wren"}}) {
        LuaRun("worldMessageBoxText = '' worldMessageBoxLength = 0");
        CreatureFilePlan plan = MakeCreaturePlan(CAIObjectType::EA_ENEMY);
        plan.name = reference;
        plan.items = {{.item = "WARDED", .slot = SAVED_AMULET}};
        CGameSprite* creature = CGameSprite::Create(WriteCreature(plan), {}, 0, true, ownName);
        ASSERT_NE(creature, nullptr);
        creature->AddToArea(m_area, {100, 100}, 0, creature->GetStartingList());
        m_game.Step();
        ASSERT_TRUE(creature->m_derivedStats.m_immunitySpell.OnList(CResRef("FIREBALL"), true));
        const CString box = LuaGetGlobal<CString>("worldMessageBoxText");
        EXPECT_NE(box.View().find("Wren^-: ^0xffbed7d7Warded.^-"), std::string_view::npos) << reference << box.View();
        creature->RemoveFromArea();
    }
}

TEST_F(DetectionAttachedImmunity, TheRaiseDeadStrikeFiresAtTheDeadAndTheOthersSpareThem) {
    const ScopedEngineMode campaign(ENGINE_MODE_CAMPAIGN);
    CGameSprite& creature = Creature();
    creature.m_baseStats.m_generalState |= STATE_DEAD;
    const size_t before = Registered();
    for (int32_t mode : {0, 1, 5}) {
        auto strike = Made({.opcode = OPCODE_SPECIAL, .param2 = mode}, nullptr, creature);
        EXPECT_TRUE(strike->ApplyEffect(&creature));
        EXPECT_TRUE(strike->m_done);
        EXPECT_EQ(Registered(), before) << mode << ": nothing fired at the dead";
    }
    auto raise = Made({.opcode = OPCODE_SPECIAL, .param2 = 2}, nullptr, creature);
    raise->ApplyEffect(&creature);
    EXPECT_EQ(Registered(), before + 1) << "the raising is in the area";
    auto again = raise->Copy();
    again->m_firstCall = 0;
    again->ApplyEffect(&creature);
    EXPECT_EQ(Registered(), before + 1) << "once";
    m_game.Step();
}
