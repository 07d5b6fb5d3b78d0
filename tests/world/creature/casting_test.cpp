// A creature casts from its book, at a creature and at a point: the casting time, the spent copy, the disruption, the
// release with its triggers, and the targets that an order leaves behind.
#include <gtest/gtest.h>

#include "net/messages/message_handler.h"
#include "support/game/test_objects.h"
#include "world/creature/feedback/feedback_ids.h"
#include "world/creature/stat_ids.h"
#include "world/effects/effect.h"
#include "world/effects/opcodes.h"
#include "world/game/globals.h"
#include "world/rules/button_data.h"
#include "world/script/group.h"
#include "writers/item_writers.h"

namespace {

using A = CAIAction;
using T = CAIObjectType;
using B = CGameAIBase;
using Stats = CDerivedStats;

constexpr uint16_t READY = CCreatureFileMemorizedSpell::FLAG_READY;
constexpr uint8_t AIMED = CGameEffect::TARGET_BY_PROJECTILE;
constexpr uint8_t ON_CASTER = CGameEffect::TARGET_CREATURE;
constexpr uint16_t INSTANT = 1;

// A luck effect that carries a mark, so that one can tell which cast or ability it came from.
Item_effect_st Mark(int32_t mark, uint8_t target = AIMED, uint16_t timing = CGameEffect::EFFECTTYPE_TIME,
                    int32_t duration = 60) {
    return {.opcode = OPCODE_LUCK, .targetType = target, .param1 = mark, .timing = timing, .duration = duration};
}

SpellAbilityPlan Ability(uint16_t minLevel, std::vector<Item_effect_st> effects, uint16_t castingSpeed = 0,
                         uint16_t range = 30) {
    return {.record = {.range = range, .minCasterLevel = minLevel, .castingSpeed = castingSpeed, .projectile = INSTANT},
            .effects = std::move(effects)};
}

void DefineSpell(const char* name, SpellHeader header, const std::vector<SpellAbilityPlan>& abilities) {
    dimmServiceFromMemory(name, RES_SPL, WriteSpell(header, abilities));
}

std::vector<int32_t> Marks(const CGameSprite& creature) {
    std::vector<int32_t> marks;
    for (const auto& effect : creature.m_timedEffectList)
        if (effect->m_opcode == OPCODE_LUCK) marks.push_back(effect->m_param1);
    return marks;
}

int ReadyCopies(const SpellBookLevel& level) {
    int ready = 0;
    for (const auto& copy : level.memorized) ready += (copy.m_flags & READY) != 0;
    return ready;
}

bool Heard(const CGameAIBase& object, int16_t trigger) {
    for (const CAITrigger& pending : object.m_pendingTriggers)
        if (pending.m_nTriggerID == trigger) return true;
    return false;
}

class Casting : public ObjectsTest {
protected:
    void SetUp() override {
        ObjectsTest::SetUp();
        // Two tenths of a round to cast: 20 ticks.
        DefineSpell("SPWI101", {.type = SpellHeader::TYPE_WIZARD, .level = 1}, {Ability(1, {Mark(7)}, 2)});
        m_caster = &PlaceCreature(T::EA_PC, {100, 100});
        m_target = &PlaceCreature(T::EA_ENEMY, {160, 100});
        m_caster->m_pose.m_nDirection = m_caster->GetDirection(m_target->GetPos());
    }

    void Memorize(SpellBookLevel& level, const char* spell, int copies = 1) {
        level.memorized.clear();
        for (int i = 0; i < copies; ++i) level.memorized.push_back({spell, READY});
    }

    // One action step after another until the action ends; how many it took, or -1.
    int RunToEnd(CGameSprite& creature, int limit = 150) {
        for (int ticks = 1; ticks <= limit; ++ticks) {
            ++m_game.App().m_nAsyncCounter;
            creature.DoAction();
            Messages().AsynchronousUpdate();
            if (creature.IsIdle()) return ticks;
        }
        return -1;
    }

    CAIAction CastAt(const CGameObject& target, const char* spell = "SPWI101") const {
        CAIAction cast = MakeAimedAction(A::SPELL, target);
        cast.m_sString1 = spell;
        return cast;
    }

    void Order(const CAIAction& action) {
        m_caster->SetCurrAction(action);
        Messages().AsynchronousUpdate();
    }

    CGameSprite* m_caster = nullptr;
    CGameSprite* m_target = nullptr;
};

TEST_F(Casting, AMemorizedSpellIsSpentAtOnceAndLandsAfterItsCastingTimeWithItsTriggers) {
    CGameSprite& neighbour = PlaceCreature(T::EA_NEUTRAL, {110, 110});
    Memorize(m_caster->m_spellBook.mage[0], "SPWI101");
    Order(CastAt(*m_target));

    m_caster->DoAction();
    Messages().AsynchronousUpdate();
    EXPECT_FALSE(m_caster->m_spellBook.mage[0].memorized.front().m_flags & READY);
    EXPECT_TRUE(Marks(*m_target).empty());

    const int ticks = RunToEnd(*m_caster);
    // The counter starts at 0 on the tick that loads the spell, and the release comes when it reaches 20.
    EXPECT_EQ(ticks, 20);
    EXPECT_EQ(Marks(*m_target), std::vector<int32_t>{7});
    EXPECT_TRUE(Heard(neighbour, CAITrigger::WIZARDSPELLCAST));
    EXPECT_TRUE(Heard(*m_target, CAITrigger::TARGETEDBYSPELL));
}

// A spell's screen tint lasts while its caster is casting: from the first tick of the casting time to the release,
// or to the next action when the cast is cut short.
TEST_F(Casting, TheCasterIsCastingFromItsFirstCastingTickToTheRelease) {
    Memorize(m_caster->m_spellBook.mage[0], "SPWI101", 2);
    EXPECT_FALSE(m_caster->m_visuals.casting);
    Order(CastAt(*m_target));
    for (int tick = 0; tick < 2; ++tick) m_caster->DoAction();
    EXPECT_TRUE(m_caster->m_visuals.casting);
    ASSERT_GT(RunToEnd(*m_caster), 0);
    EXPECT_FALSE(m_caster->m_visuals.casting) << "released";

    m_caster->m_action.roundTicks = SpriteActionState::ROUND_RESTING;
    Order(CastAt(*m_target));
    for (int tick = 0; tick < 3; ++tick) m_caster->DoAction();
    EXPECT_TRUE(m_caster->m_visuals.casting);
    m_caster->SetCurrAction(MakeAction(A::WAIT, 1));
    EXPECT_FALSE(m_caster->m_visuals.casting) << "cut short";
}

TEST_F(Casting, WithoutAReadyCopyOrWithTheBookBarredNothingIsCast) {
    for (bool barred : {false, true}) {
        Memorize(m_caster->m_spellBook.mage[0], "SPWI101");
        if (!barred) m_caster->m_spellBook.mage[0].memorized.front().m_flags = 0;
        m_caster->GetActiveStats().m_disabledSpellTypes[Stats::SPELLS_ARCANE] = barred;
        m_caster->m_action.roundTicks = SpriteActionState::ROUND_RESTING;
        Order(CastAt(*m_target));
        EXPECT_EQ(m_caster->ExecuteAction(), B::ACTION_ERROR) << barred;
    }
}

// A hit while the chant goes on breaks the spell when concentration fails, which it always does without a rule.
TEST_F(Casting, AHitDuringTheChantEndsTheCastAndTheCopyStaysSpent) {
    Memorize(m_caster->m_spellBook.mage[0], "SPWI101");
    Order(CastAt(*m_target));
    for (int tick = 0; tick < 5; ++tick) m_caster->DoAction();
    m_caster->m_update.m_spellDisrupted = true;
    m_caster->DoAction();
    Messages().AsynchronousUpdate();
    EXPECT_TRUE(m_caster->IsIdle());
    EXPECT_FALSE(m_caster->m_spellBook.mage[0].memorized.front().m_flags & READY);
    RunToEnd(*m_caster, 30);
    EXPECT_TRUE(Marks(*m_target).empty());
}

// One spell a round: the next waits for the round to run out, interruptibly for the good, unless its caster's aura
// cleanses it of the round.
TEST_F(Casting, ASecondSpellInTheSameRoundWaitsUnlessTheAuraCleanses) {
    const std::pair<uint8_t, int16_t> waits[] = {{T::EA_PC, B::ACTION_INTERRUPTABLE}, {T::EA_ENEMY, B::ACTION_NORMAL}};
    for (auto [allegiance, waiting] : waits) {
        CAIObjectType type = m_caster->GetAIType();
        type.m_nEA = allegiance;
        m_caster->SetAIType(type);
        Memorize(m_caster->m_spellBook.mage[0], "SPWI101", 2);
        m_caster->m_action.roundTicks = SpriteActionState::ROUND_RESTING;
        Order(CastAt(*m_target));
        ASSERT_EQ(RunToEnd(*m_caster), 21);

        Order(CastAt(*m_target));
        EXPECT_EQ(m_caster->ExecuteAction(), waiting) << int{allegiance};
        EXPECT_EQ(ReadyCopies(m_caster->m_spellBook.mage[0]), 1) << int{allegiance};
    }
    m_caster->GetActiveStats().SetAtOffset(Stats::OFFSET_AURACLEANSING, 1);
    Order(CastAt(*m_target));
    EXPECT_EQ(m_caster->ExecuteAction(), B::ACTION_NORMAL);
    EXPECT_EQ(ReadyCopies(m_caster->m_spellBook.mage[0]), 0);
}

// The book and level that a spell is spent from, whatever its header claims.
TEST_F(Casting, ACopyIsSpentFromTheLevelThatTheSpellsLevelComesTo) {
    struct Case {
        uint16_t type;
        uint16_t level;
        SpellBook::Kind book;
        int bookLevel;
    };
    const Case cases[] = {{SpellHeader::TYPE_PRIEST, 9, SpellBook::PRIEST, 6},
                          {SpellHeader::TYPE_WIZARD, 12, SpellBook::MAGE, 8},
                          {SpellHeader::TYPE_WIZARD, 0, SpellBook::MAGE, 0},
                          {SpellHeader::TYPE_INNATE, 3, SpellBook::INNATE, 0}};
    for (const Case& c : cases) {
        DefineSpell("SPTEST", {.type = c.type, .level = c.level}, {Ability(1, {Mark(1)})});
        SpellBookLevel& level = *m_caster->m_spellBook.Level(c.book, c.bookLevel);
        Memorize(level, "SPTEST");
        m_caster->m_action.roundTicks = SpriteActionState::ROUND_RESTING;
        CAIAction cast = MakeAimedAction(A::SPELL, *m_target);
        cast.m_sString1 = "SPTEST";
        Order(cast);
        EXPECT_GT(RunToEnd(*m_caster), 0) << c.level;
        EXPECT_FALSE(level.memorized.front().m_flags & READY) << c.level;
        level.memorized.clear();
    }
}

// The two spells that need no copy need one when they are cast at a point.
TEST_F(Casting, TheUnspentSpellsAreSpentAtAPoint) {
    DefineSpell("SPIN101", {.type = SpellHeader::TYPE_INNATE, .level = 1}, {Ability(1, {Mark(2, ON_CASTER)})});
    CAIAction atObject = MakeAimedAction(A::SPELL, *m_target);
    atObject.m_sString1 = "SPIN101";
    Order(atObject);
    EXPECT_GT(RunToEnd(*m_caster), 0);
    EXPECT_EQ(Marks(*m_caster), std::vector<int32_t>{2});

    m_caster->m_action.roundTicks = SpriteActionState::ROUND_RESTING;
    CAIAction atPoint(A::SPELLPOINT, m_target->GetPos(), 0, 0);
    atPoint.m_sString1 = "SPIN101";
    Order(atPoint);
    EXPECT_EQ(m_caster->ExecuteAction(), B::ACTION_ERROR);
    Messages().AsynchronousUpdate();
    EXPECT_EQ(Marks(*m_caster), std::vector<int32_t>{2});
}

// Silence stops a cast at an object on any tick, and a cast at a point only until its spell is loaded.
TEST_F(Casting, SilenceAfterTheLoadStopsACastAtAnObjectButNotOneAtAPoint) {
    DefineSpell("SPWI102", {.type = SpellHeader::TYPE_WIZARD, .level = 1}, {Ability(1, {Mark(3, ON_CASTER)}, 2)});
    CAIAction atObject = CastAt(*m_target, "SPWI102");
    CAIAction atPoint(A::SPELLPOINT, m_target->GetPos(), 0, 0);
    atPoint.m_sString1 = "SPWI102";
    const std::pair<CAIAction, size_t> cases[] = {{atObject, 0}, {atPoint, 1}};
    for (const auto& [cast, marks] : cases) {
        Memorize(m_caster->m_spellBook.mage[0], "SPWI102");
        m_caster->m_action.roundTicks = SpriteActionState::ROUND_RESTING;
        m_caster->m_timedEffectList.ClearAll();
        m_caster->GetActiveStats().m_generalState &= ~STATE_SILENCED;
        Order(cast);
        m_caster->DoAction();
        ASSERT_EQ(ReadyCopies(m_caster->m_spellBook.mage[0]), 0) << "loaded and spent";
        m_caster->GetActiveStats().m_generalState |= STATE_SILENCED;
        EXPECT_GT(RunToEnd(*m_caster), 0);
        EXPECT_EQ(Marks(*m_caster).size(), marks) << cast.m_nActionID;
    }
}

// An order at three points casts at the action's point and at the first two of its list, and leaves the list empty.
TEST_F(Casting, FurtherPointsOfAnOrderTakeTheSameSpellButTheLast) {
    DefineSpell("SPWI102", {.type = SpellHeader::TYPE_WIZARD, .level = 1}, {Ability(1, {Mark(3, ON_CASTER)})});
    Memorize(m_caster->m_spellBook.mage[0], "SPWI102");
    m_caster->m_quickUse.furtherTargetPoints = {{150, 100}, {150, 110}, {150, 120}};
    CAIAction cast(A::SPELLPOINT, {150, 120}, 0, 0);
    cast.m_sString1 = "SPWI102";
    m_caster->m_pose.m_nDirection = m_caster->GetDirection(cast.m_ptDest);
    Order(cast);
    EXPECT_GT(RunToEnd(*m_caster), 0);
    EXPECT_EQ(Marks(*m_caster), (std::vector<int32_t>{3, 3, 3}));
    EXPECT_TRUE(m_caster->m_quickUse.furtherTargetPoints.empty());
}

// Picked targets are for the cast they were picked for; a cast that never reaches its release leaves none behind.
TEST_F(Casting, ACastThatFailsOrIsCutShortForgetsTheFurtherTargets) {
    CGameSprite& other = PlaceCreature(T::EA_ENEMY, {170, 120});
    m_caster->m_quickUse.furtherTargets = {other.GetId(), m_target->GetId()};
    Order(CastAt(*m_target));  // no copy is memorized
    EXPECT_EQ(m_caster->ExecuteAction(), B::ACTION_ERROR);
    EXPECT_TRUE(m_caster->m_quickUse.furtherTargets.empty());

    Memorize(m_caster->m_spellBook.mage[0], "SPWI101");
    m_caster->m_action.roundTicks = SpriteActionState::ROUND_RESTING;
    Order(CastAt(*m_target));
    m_caster->DoAction();
    m_caster->m_quickUse.furtherTargets = {other.GetId(), m_target->GetId()};
    m_caster->SetCurrAction(MakeAction(A::WAIT, 1));
    EXPECT_TRUE(m_caster->m_quickUse.furtherTargets.empty());
}

// The haste bit lets the round's counter gain only on every other update, which evens out the doubled steps of a
// hasted creature: at one step an update the same casting time takes about twice the steps.
TEST_F(Casting, AHastedCasterTakesTwiceTheStepsForTheSameCastingTime) {
    const std::pair<uint32_t, int> cases[] = {{0, 21}, {STATE_HASTED, 40}};
    for (const auto& [state, steps] : cases) {
        Memorize(m_caster->m_spellBook.mage[0], "SPWI101");
        m_caster->GetActiveStats().m_generalState = state;
        m_caster->m_action.roundTicks = SpriteActionState::ROUND_RESTING;
        Order(CastAt(*m_target));
        m_game.App().m_nAsyncCounter = static_cast<uint32_t>(m_caster->GetId());
        // The first step loads the spell; the counter's first step it always takes.
        EXPECT_EQ(RunToEnd(*m_caster), steps) << state;
    }
}

// Targets that the player picks while a cast goes on are for the order that follows: the cast that ends, whether it
// is released or cut short for the order, neither takes them nor forgets them.
TEST_F(Casting, TargetsPickedDuringACastWaitForTheirOrder) {
    CGameSprite& other = PlaceCreature(T::EA_ENEMY, {170, 110});
    Game().GetGroup().Add(m_caster->GetId());
    const auto pickBoth = [&] {
        m_caster->m_quickUse.current = {
            .m_abilityId = {.m_nKind = CAbilityId::KIND_SPELL, .m_resRef = "SPWI101", .m_nTargetCount = 2}};
        Game().m_pointer.targetsLeft = 2;
        EXPECT_FALSE(Game().UseMagicOnObject(other.GetId()));
        EXPECT_TRUE(Game().UseMagicOnObject(m_target->GetId()));
    };
    Memorize(m_caster->m_spellBook.mage[0], "SPWI101", 3);

    Order(CastAt(*m_target));
    for (int tick = 0; tick < 3; ++tick) m_caster->DoAction();
    pickBoth();  // while the first is chanted: it is released before the order begins
    while (Marks(*m_target).empty()) {
        ASSERT_FALSE(m_caster->IsIdle());
        m_caster->DoAction();
        Messages().AsynchronousUpdate();
    }
    EXPECT_TRUE(Marks(other).empty());
    EXPECT_EQ(m_caster->m_quickUse.furtherTargets.size(), 2u);
    ASSERT_GT(RunToEnd(*m_caster), 0);
    EXPECT_EQ(Marks(other), std::vector<int32_t>{7});
    EXPECT_EQ(Marks(*m_target), (std::vector<int32_t>{7, 7}));

    // A cast that waits out the round gives way to the order, which keeps its targets.
    m_caster->m_action.roundTicks = 1;
    Order(CastAt(*m_target));
    EXPECT_EQ(m_caster->ExecuteAction(), B::ACTION_INTERRUPTABLE);
    pickBoth();
    m_caster->DoAction();
    EXPECT_TRUE(m_caster->m_queuedActions.empty()) << "the order has begun";
    EXPECT_EQ(m_caster->m_quickUse.furtherTargets.size(), 2u);
    ASSERT_GT(RunToEnd(*m_caster), 0);
    EXPECT_EQ(Marks(other), (std::vector<int32_t>{7, 7}));
}

// A caster that cannot see the invisible gives up on a target that has turned invisible, and says so.
TEST_F(Casting, AnInvisibleTargetIsGivenUpOn) {
    Memorize(m_caster->m_spellBook.mage[0], "SPWI101");
    m_target->GetActiveStats().m_generalState |= STATE_INVISIBLE;
    m_caster->m_visuals.casting = false;
    Order(CastAt(*m_target));
    EXPECT_EQ(m_caster->ExecuteAction(), B::ACTION_ERROR);
    Messages().AsynchronousUpdate();
    EXPECT_TRUE(m_caster->m_spellBook.mage[0].memorized.front().m_flags & READY);
    EXPECT_TRUE(Heard(*m_caster, CAITrigger::TARGETUNREACHABLE));
}

}  // namespace
