// Spells cast at once or by force, the chant and glow of a cast, and the opcodes that cast from inside an effect.
#include <gtest/gtest.h>

#include "foundation/lua.h"
#include "net/messages/message_handler.h"
#include "res/tlk_table.h"
#include "screens/view/zorbelin.h"
#include "support/engine_mode.h"
#include "support/game/test_creature.h"
#include "support/game/test_objects.h"
#include "support/loopback.h"
#include "world/area/search/grid.h"
#include "world/creature/stat_ids.h"
#include "world/effects/effect.h"
#include "world/effects/opcodes.h"
#include "world/game/globals.h"
#include "world/rules/game_options.h"
#include "world/rules/spell.h"
#include "world/visuals/screen_flash.h"
#include "world/visuals/sparkle.h"
#include "writers/item_writers.h"
#include "writers/sound_writers.h"

namespace {

using A = CAIAction;
using T = CAIObjectType;
using B = CGameAIBase;
using Effect = CGameEffect;
using Stats = CDerivedStats;

constexpr uint8_t AIMED = Effect::TARGET_BY_PROJECTILE;
constexpr uint8_t ON_CASTER = Effect::TARGET_CREATURE;
constexpr uint16_t INSTANT = 1;
constexpr int32_t SECOND = 15;  // ticks

Item_effect_st Mark(int32_t mark, uint8_t target = AIMED, int32_t seconds = 60) {
    return {.opcode = OPCODE_LUCK,
            .targetType = target,
            .param1 = mark,
            .timing = Effect::EFFECTTYPE_TIME,
            .duration = seconds};
}

SpellAbilityPlan Ability(uint16_t minLevel, std::vector<Item_effect_st> effects, uint16_t castingSpeed = 0,
                         uint16_t range = 30) {
    return {.record = {.range = range, .minCasterLevel = minLevel, .castingSpeed = castingSpeed, .projectile = INSTANT},
            .effects = std::move(effects)};
}

void DefineSpell(const char* name, SpellHeader header, const std::vector<SpellAbilityPlan>& abilities,
                 const std::vector<Item_effect_st>& castingEffects = {}) {
    dimmServiceFromMemory(name, RES_SPL, WriteSpell(header, abilities, castingEffects));
}

std::vector<const Effect*> EffectsOf(const CGameSprite& creature, int32_t opcode) {
    std::vector<const Effect*> found;
    for (const auto& effect : creature.m_timedEffectList)
        if (effect->m_opcode == opcode) found.push_back(effect.get());
    return found;
}

std::vector<int32_t> Marks(const CGameSprite& creature) {
    std::vector<int32_t> marks;
    for (const Effect* effect : EffectsOf(creature, OPCODE_LUCK)) marks.push_back(effect->m_param1);
    return marks;
}

class SpellFiring : public ObjectsTest {
protected:
    void SetUp() override {
        ObjectsTest::SetUp();
        DefineSpell("SPLEVELS", {.type = SpellHeader::TYPE_WIZARD, .level = 1},
                    {Ability(1, {Mark(1)}), Ability(5, {Mark(5)}), Ability(10, {Mark(10)})});
        m_caster = &PlaceCreature(T::EA_PC, {100, 100});
        m_target = &PlaceCreature(T::EA_ENEMY, {160, 100});
        m_caster->m_pose.m_nDirection = m_caster->GetDirection(m_target->GetPos());
    }

    int16_t Force(int16_t id, const char* spell, int32_t level) {
        CAIAction cast = MakeAimedAction(id, *m_target, level);
        cast.m_sString1 = spell;
        m_caster->SetCurrAction(cast);
        const int16_t result = m_caster->ExecuteAction();
        Messages().AsynchronousUpdate();
        return result;
    }

    CGameSprite* m_caster = nullptr;
    CGameSprite* m_target = nullptr;
};

// Abilities for levels 1, 5 and 10: the last one that the level reaches, and nothing below the first.
TEST_F(SpellFiring, TheAbilityIsTheLastThatTheCasterLevelReaches) {
    const std::pair<int32_t, std::vector<int32_t>> cases[] = {{9, {5}}, {10, {10}}, {4, {1}}};
    for (const auto& [level, marks] : cases) {
        EXPECT_EQ(Force(A::REALLYFORCESPELL, "SPLEVELS", level), B::ACTION_DONE) << level;
        EXPECT_EQ(Marks(*m_target), marks) << level;
        m_target->m_timedEffectList.ClearAll();
    }
    DefineSpell("SPHIGH", {.type = SpellHeader::TYPE_WIZARD, .level = 1}, {Ability(5, {Mark(5)})});
    EXPECT_EQ(Force(A::REALLYFORCESPELL, "SPHIGH", 3), B::ACTION_ERROR);
    EXPECT_TRUE(Marks(*m_target).empty());

    m_caster->GetActiveStats().m_generalState |= STATE_DEAD;
    EXPECT_EQ(Force(A::REALLYFORCESPELL, "SPLEVELS", 9), B::ACTION_ERROR);
}

// A range of 0 reaches the caster's own search cell and no further.
TEST_F(SpellFiring, TheRangeTestCountsSearchCells) {
    DefineSpell("SPNEAR", {.type = SpellHeader::TYPE_WIZARD, .level = 1}, {Ability(1, {Mark(1)}, 0, 0)});
    const std::pair<CPoint, int> cases[] = {{{104, 100}, B::ACTION_DONE}, {{116, 100}, B::ACTION_ERROR}};
    for (auto [at, result] : cases) {
        CGameSprite& target = PlaceCreature(T::EA_ENEMY, at);
        EXPECT_EQ(m_caster->FireSpell(CResRef("SPNEAR"), &target, true, UINT32_MAX, nullptr, false, true), result);
        Messages().AsynchronousUpdate();
        EXPECT_EQ(Marks(target).size(), result == B::ACTION_DONE ? 1u : 0u) << at.x;
    }
}

// 150 percent makes ten seconds fifteen, at an object and at a point alike, in the campaign too, and never 22.
TEST_F(SpellFiring, TheCastersMeasureOfDurationsCountsOnce) {
    DefineSpell("SPLONG", {.type = SpellHeader::TYPE_WIZARD, .level = 1}, {Ability(1, {Mark(1, ON_CASTER, 10)})});
    for (const int32_t mode : {0, 3}) {
        ScopedEngineMode engine(mode);
        m_caster->m_timedEffectList.ClearAll();
        m_caster->GetActiveStats().SetAtOffset(Stats::OFFSET_SPELLDURATIONMODMAGE, 150);
        m_caster->m_derivedStats.SetAtOffset(Stats::OFFSET_SPELLDURATIONMODMAGE, 150);
        m_caster->FireSpell(CResRef("SPLONG"), m_target, false, UINT32_MAX, nullptr, false, true);
        m_caster->FireSpellPoint(CResRef("SPLONG"), {150, 100}, false, UINT32_MAX, nullptr, false, true);
        Messages().AsynchronousUpdate();
        const auto landed = EffectsOf(*m_caster, OPCODE_LUCK);
        ASSERT_EQ(landed.size(), 2u) << mode;
        for (const Effect* effect : landed)
            EXPECT_EQ(effect->m_duration - static_cast<int32_t>(GameTime()), 15 * SECOND) << mode;
    }
}

// A forced cast by a creature still conjures for its casting time, and fires once at its end.
TEST_F(SpellFiring, AForcedCastWaitsForItsCastingTimeThenFiresOnce) {
    DefineSpell("SPSLOW", {.type = SpellHeader::TYPE_WIZARD, .level = 1}, {Ability(1, {Mark(4)}, 1)});
    CAIAction cast = MakeAimedAction(A::FORCESPELL, *m_target, 1);
    cast.m_sString1 = "SPSLOW";
    m_caster->SetCurrAction(cast);
    int ticks = 0;
    while (!m_caster->IsIdle() && ticks < 50) {
        m_caster->DoAction();
        Messages().AsynchronousUpdate();
        ++ticks;
        if (!m_caster->IsIdle()) {
            EXPECT_TRUE(Marks(*m_target).empty()) << ticks;
        }
    }
    EXPECT_EQ(ticks, 11);  // one tenth of a round, counted from the action's first tick
    EXPECT_EQ(Marks(*m_target), std::vector<int32_t>{4});
}

// In the campaign a forced cast at a creature tells of its spell alone, and lets go of the tint that runs in its area,
// whoever's cast holds it.
TEST_F(SpellFiring, TheCampaignsForcedCastNamesNoTargetAndEndsTheAreasTint) {
    ScopedEngineMode campaign(3);
    Options().m_bDisableDisplayText = 0;
    Options().m_nEffectTextLevel = 0xFF;
    m_target->m_baseStats.m_name = UINT32_MAX;
    m_target->m_name = "Grimbold";
    CGameSprite& other = PlaceCreature(T::EA_PC, {200, 200});
    other.m_visuals.casting = true;
    CZorbelin& view = m_area->GetView();
    view.m_pFlashTint = std::make_shared<CScreenRangeFlashTint>(
        &view, RangeFlashType::Jump, 0, 0x808080, 0x202020, 0xFFFFFF, 1, 1, 1, 0, other.GetId(), NO_OBJECT, 0, false);
    const uint32_t name = TalkTable().m_override.AddUserEntry("Frost Bolt");
    DefineSpell("SPNAMED", {.name = name, .type = SpellHeader::TYPE_WIZARD, .level = 1}, {Ability(1, {Mark(1)})});
    // The campaign's lines go to its combat log.
    LuaRun("told = '' function addCombatLogLine(line) told = told .. line end");

    EXPECT_EQ(Force(A::FORCESPELL, "SPNAMED", 1), B::ACTION_DONE);
    EXPECT_EQ(Marks(*m_target), std::vector<int32_t>{1});
    const CString told = LuaGetGlobal<CString>("told");
    EXPECT_NE(told.View().find("Frost Bolt"), std::string_view::npos) << told.View();
    EXPECT_EQ(told.View().find("Grimbold"), std::string_view::npos) << told.View();
    EXPECT_FALSE(other.m_visuals.casting);
    view.m_pFlashTint = nullptr;
}

// The chant by voice, book and casting animation.
TEST_F(SpellFiring, TheChantIsNamedByVoiceBookAndAnimation) {
    struct Case {
        uint8_t sex;
        uint16_t type;
        uint16_t castingSpeed;
        const char* chant;
    };
    const Case cases[] = {{T::SEX_FEMALE, SpellHeader::TYPE_WIZARD, 5, "CHA_FM02"},
                          {T::SEX_MALE, SpellHeader::TYPE_PRIEST, 5, "CHA_MP02"},
                          {T::SEX_FEMALE, SpellHeader::TYPE_WIZARD, 2, "CHA_SM02"},
                          {T::SEX_NIETHER, SpellHeader::TYPE_PRIEST, 5, "CHA_SP02"}};
    for (const Case& c : cases) {
        dimmServiceFromMemory(c.chant, RES_WAV, WriteWav(Tone(440, 50)));
        DefineSpell("SPCHANT", {.type = c.type, .castingAnimation = 12, .level = 1}, {Ability(1, {}, c.castingSpeed)});
        CSpell spell(CResRef("SPCHANT"));
        ASSERT_TRUE(spell.Demand());
        m_caster->m_baseStats.m_sex = c.sex;
        m_caster->ApplyCastingEffect(&spell, spell.GetAbility(0), m_target->GetPos(), m_target);
        EXPECT_EQ(m_caster->m_sounds.m_castingSound.GetResRef(), CResRef(c.chant)) << c.chant;
    }
}

// A sparkling cast of no time makes no chant but still sparkles; an invisible caster, or glows switched off, sparkle
// not.
TEST_F(SpellFiring, TheGlowFollowsTheAnimationUnlessTheCasterIsUnseenOrGlowsAreOff) {
    dimmServiceFromMemory("CHA_SM05", RES_WAV, WriteWav(Tone(440, 50)));  // what it would chant
    DefineSpell("SPSPARK", {.type = SpellHeader::TYPE_WIZARD, .castingAnimation = 20, .level = 1}, {Ability(1, {})});
    CSpell spell(CResRef("SPSPARK"));
    ASSERT_TRUE(spell.Demand());
    const auto sparkles = [&] {
        m_caster->GetArea()->SortLists();  // newcomers join the lists here
        size_t count = 0;
        for (const int32_t id : m_caster->GetArea()->GetAllObjectsInArea())
            count += dynamic_cast<CSparkleCluster*>(FindObject(id)) != nullptr;
        return count;
    };
    enum class Hide { None, Invisible, Switched };
    for (Hide hide : {Hide::None, Hide::Invisible, Hide::Switched}) {
        m_caster->m_timedEffectList.ClearAll();
        m_caster->GetActiveStats().m_generalState = hide == Hide::Invisible ? STATE_INVISIBLE : 0;
        Options().m_bDisableCastingGlows = hide == Hide::Switched;
        m_caster->m_sounds.m_castingSound.SetResRef({});
        const size_t before = sparkles();
        m_caster->ApplyCastingEffect(&spell, spell.GetAbility(0), m_target->GetPos(), m_target);
        Messages().AsynchronousUpdate();
        EXPECT_FALSE(m_caster->m_sounds.m_castingSound.GetResRef().IsValid());
        EXPECT_EQ(sparkles() > before, hide == Hide::None);
    }
}

// The casting effects go where their target type says; one for the target, cast at nobody, goes to the caster.
TEST_F(SpellFiring, CastingEffectsForTheTargetGoToTheCasterWithoutOne) {
    DefineSpell("SPOWN", {.type = SpellHeader::TYPE_WIZARD, .level = 1}, {Ability(1, {})}, {Mark(8, AIMED)});
    CSpell spell(CResRef("SPOWN"));
    ASSERT_TRUE(spell.Demand());
    m_caster->ApplyCastingEffect(&spell, spell.GetAbility(0), m_target->GetPos(), m_target);
    m_caster->ApplyCastingEffect(&spell, spell.GetAbility(0), {150, 100}, nullptr);
    Messages().AsynchronousUpdate();
    EXPECT_EQ(Marks(*m_target), std::vector<int32_t>{8});
    EXPECT_EQ(Marks(*m_caster), std::vector<int32_t>{8});
}

// About fifteen pixels from where it stands toward the point, each part cut toward zero; at its own feet, nowhere.
TEST_F(SpellFiring, TheHandPointsFifteenPixelsTowardTheTarget) {
    // The caster stands at (100, 100).
    const std::pair<CPoint, CPoint> cases[] = {
        {{130, 140}, {9, 12}}, {{100, 60}, {0, -15}}, {{90, 100}, {-15, 0}},
        {{103, 104}, {9, 12}}, {{70, 61}, {-9, -11}}, {{100, 100}, {0, 0}},
    };
    for (auto [target, expected] : cases) {
        CPoint offset{77, 77};
        m_caster->ApproximateHandOffset(offset, target);
        EXPECT_EQ(offset, expected) << target.x << "," << target.y;
    }
}

// ---- The opcodes

std::unique_ptr<Effect> Opcode(uint16_t opcode, const char* spell, int32_t param1, int32_t param2, int32_t source) {
    Item_effect_st record{.opcode = opcode, .param1 = param1, .param2 = param2, .resource = CResRef(spell)};
    auto effect = Effect::DecodeEffect(record);
    effect->m_sourceId = source;
    return effect;
}

// Without a source the creature casts at itself, through a forced cast at the back of its own queue; the campaign
// raises the level to what the spell's first ability asks and keeps it.
TEST_F(SpellFiring, CastSpellWithoutASourceQueuesAForcedCastOnTheCreatureItself) {
    DefineSpell("SPFIVE", {.type = SpellHeader::TYPE_WIZARD, .level = 1}, {Ability(5, {Mark(5)})});
    for (int32_t mode : {0, ENGINE_MODE_CAMPAIGN}) {
        ScopedEngineMode engine(mode);
        m_target->ClearActions();
        m_target->InsertAction(MakeAction(A::WAIT, 1));
        auto effect = Opcode(OPCODE_CAST_SPELL, "SPFIVE", 1, 0, NO_OBJECT);
        EXPECT_TRUE(effect->ApplyEffect(m_target));
        Messages().AsynchronousUpdate();
        EXPECT_TRUE(effect->m_done);
        ASSERT_EQ(m_target->m_queuedActions.size(), 2u);
        const CAIAction& queued = m_target->m_queuedActions.back();
        EXPECT_EQ(queued.m_nActionID, A::FORCESPELL);
        EXPECT_EQ(queued.m_sString1, CString("SPFIVE"));
        const int32_t level = mode == ENGINE_MODE_CAMPAIGN ? 5 : 1;
        EXPECT_EQ(queued.m_nParam1, level) << mode;
        EXPECT_EQ(effect->m_param1, level) << mode;
    }
}

// The source's queued cast is aimed at the creature that bore the effect, and lands there, not on whoever stands
// nearer the source.
TEST_F(SpellFiring, CastSpellQueuesAForcedCastOfTheSourceAtTheCreature) {
    CGameSprite& bystander = PlaceCreature(T::EA_ENEMY, {120, 100});
    m_caster->ClearActions();
    auto effect = Opcode(OPCODE_CAST_SPELL, "SPLEVELS", 1, 0, m_caster->GetId());
    EXPECT_TRUE(effect->ApplyEffect(m_target));
    Messages().AsynchronousUpdate();
    ASSERT_EQ(m_caster->m_queuedActions.size(), 1u);
    m_caster->SetCurrAction(m_caster->m_queuedActions.front());
    m_caster->m_queuedActions.clear();
    for (int tick = 0; tick < 50 && !m_caster->IsIdle(); ++tick) {
        m_caster->DoAction();
        Messages().AsynchronousUpdate();
    }
    EXPECT_EQ(Marks(*m_target), std::vector<int32_t>{1});
    EXPECT_TRUE(Marks(bystander).empty());
}

// Any mode but 0 and 2 has the source cast at once.
TEST_F(SpellFiring, CastSpellThroughTheSourceCastsAtOnce) {
    auto effect = Opcode(OPCODE_CAST_SPELL, "SPLEVELS", 1, 3, m_caster->GetId());
    EXPECT_TRUE(effect->ApplyEffect(m_target));
    Messages().AsynchronousUpdate();
    Messages().AsynchronousUpdate();
    EXPECT_EQ(Marks(*m_target), std::vector<int32_t>{1});
}

// A point out of the ability's reach takes nothing, and the effect still ends.
TEST_F(SpellFiring, CastSpellPointOutOfReachCastsNothing) {
    DefineSpell("SPSHORT", {.type = SpellHeader::TYPE_WIZARD, .level = 1}, {Ability(1, {Mark(2, ON_CASTER)}, 0, 1)});
    auto effect = Opcode(OPCODE_CAST_SPELL_POINT, "SPSHORT", 1, 1, m_caster->GetId());
    effect->m_targetPoint = {400, 100};
    EXPECT_TRUE(effect->ApplyEffect(m_caster));
    Messages().AsynchronousUpdate();
    EXPECT_TRUE(effect->m_done);
    EXPECT_TRUE(Marks(*m_caster).empty());
}

// The spell that waits for a walk stays while the creature stands, and lands once as it starts to walk.
TEST_F(SpellFiring, ApplySpellOnMoveWaitsForAWalk) {
    DefineSpell("SPWALK", {.type = SpellHeader::TYPE_WIZARD, .level = 1}, {Ability(1, {Mark(6, ON_CASTER)})});
    auto effect = Opcode(OPCODE_APPLY_SPELL_ON_MOVE, "SPWALK", 0, 0, m_target->GetId());
    EXPECT_TRUE(effect->ApplyEffect(m_target));
    EXPECT_FALSE(effect->m_done);
    EXPECT_TRUE(m_target->m_rebuild.m_bMoveEffectsPending);
    Messages().AsynchronousUpdate();
    EXPECT_TRUE(Marks(*m_target).empty());

    m_target->m_movement.path = {1, 2};
    EXPECT_TRUE(effect->ApplyEffect(m_target));
    EXPECT_TRUE(effect->m_done);
    Messages().AsynchronousUpdate();
    EXPECT_EQ(Marks(*m_target), std::vector<int32_t>{6});
}

class WalkingSpell : public CreatureTest {};

// Carried by a creature that stands, it waits through the rebuilds; the first update of a walk lands it, though no
// other effect has changed.
TEST_F(WalkingSpell, LandsAtTheFirstUpdateOfAWalk) {
    DefineSpell("SPWALK", {.type = SpellHeader::TYPE_WIZARD, .level = 1}, {Ability(1, {Mark(6, ON_CASTER)})});
    CGameSprite& walker = AddCreature();
    auto waiting = Opcode(OPCODE_APPLY_SPELL_ON_MOVE, "SPWALK", 0, 0, walker.GetId());
    waiting->m_timing = Effect::EFFECTTYPE_PERMANENT;
    walker.AddEffect(std::move(waiting), B::EFFECT_LIST_TIMED, true, true);
    Tick(20);
    ASSERT_TRUE(Marks(walker).empty());
    ASSERT_EQ(EffectsOf(walker, OPCODE_APPLY_SPELL_ON_MOVE).size(), 1u);
    ASSERT_TRUE(walker.m_rebuild.m_bMoveEffectsPending);

    const CPoint cell = SearchGrid::CellOf(walker.GetPos());
    walker.m_movement.path = {SearchGrid::KeyOf(cell + CPoint{1, 0}), SearchGrid::KeyOf(cell + CPoint{2, 0})};
    walker.AIUpdate();
    Messages().AsynchronousUpdate();
    EXPECT_EQ(Marks(walker), std::vector<int32_t>{6});
}

}  // namespace
