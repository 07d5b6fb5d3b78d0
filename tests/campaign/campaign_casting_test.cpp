// The campaign's casts: a casting time of the ability's alone, any blow disrupts, a failure fizzles, and the memorized
// copy is known by its resource name.
#include <gtest/gtest.h>

#include "net/messages/message_handler.h"
#include "res/dimm.h"
#include "support/engine_mode.h"
#include "support/game/test_objects.h"
#include "video/image.h"
#include "world/actions/spell_casting.h"
#include "world/animation/animation_type.h"
#include "world/area/area.h"
#include "world/effects/effect.h"
#include "world/effects/opcodes.h"
#include "world/game/globals.h"
#include "world/projectiles/animating_object.h"
#include "writers/image_writers.h"
#include "writers/item_writers.h"

namespace {

using A = CAIAction;
using T = CAIObjectType;
using B = CGameAIBase;

constexpr uint16_t READY = CCreatureFileMemorizedSpell::FLAG_READY;
constexpr uint16_t INSTANT = 1;

Item_effect_st Mark(int32_t mark) {
    return {.opcode = OPCODE_LUCK,
            .targetType = CGameEffect::TARGET_BY_PROJECTILE,
            .param1 = mark,
            .timing = CGameEffect::EFFECTTYPE_TIME,
            .duration = 60};
}

// A mage's spell of that casting time, in eighths of a round.
void DefineSpell(const char* name, uint16_t castingTime) {
    const SpellAbilityPlan ability{
        .record = {.range = 30, .minCasterLevel = 1, .castingSpeed = castingTime, .projectile = INSTANT},
        .effects = {Mark(castingTime + 1)}};
    dimmServiceFromMemory(name, RES_SPL, WriteSpell({.type = SpellHeader::TYPE_WIZARD, .level = 1}, {ability}));
}

std::vector<int32_t> Marks(const CGameSprite& creature) {
    std::vector<int32_t> marks;
    for (const auto& effect : creature.m_timedEffectList)
        if (effect->m_opcode == OPCODE_LUCK) marks.push_back(effect->m_param1);
    return marks;
}

class CampaignCasting : public ObjectsTest {
protected:
    void SetUp() override {
        ObjectsTest::SetUp();
        m_campaign.emplace(ENGINE_MODE_CAMPAIGN);
        const std::vector<uint16_t> sequence = {0};
        dimmServiceFromMemory("SE10FIZZ", RES_BAM, WriteBam({{{Image(8, 8, 0xFFFFFFFF), {0, 8}}}, {sequence}}));
        DefineSpell("SPWI304", 8);
        DefineSpell("SPWI101", 1);
        DefineSpell("SPWI102", 0);
        m_caster = &PlaceCreature(T::EA_PC, {100, 100});
        m_target = &PlaceCreature(T::EA_ENEMY, {160, 100});
        m_caster->m_pose.m_nDirection = m_caster->GetDirection(m_target->GetPos());
    }
    void TearDown() override {
        for (const auto& list : m_area->m_lVertical) {
            for (const int32_t id : std::vector(list.begin(), list.end())) {
                if (dynamic_cast<CProjectileOVKGameAnimatingObject*>(FindObject(id)))
                    Game().GetObjectArray().Delete(id);
            }
        }
        m_campaign.reset();
        ObjectsTest::TearDown();
    }

    void Memorize(const char* spell, int copies = 1) {
        SpellBookLevel& level = m_caster->m_spellBook.mage[0];
        level.memorized.clear();
        for (int i = 0; i < copies; ++i) level.memorized.push_back({spell, READY});
        m_caster->m_action.roundTicks = SpriteActionState::ROUND_RESTING;
        m_caster->m_action.roundStarted = false;
    }
    int ReadyCopies() const {
        int ready = 0;
        for (const auto& copy : m_caster->m_spellBook.mage[0].memorized) ready += (copy.m_flags & READY) != 0;
        return ready;
    }

    // Action steps until the action ends, with what it ended with; the number of steps, or -1.
    int RunToEnd(int limit = 200) {
        for (int ticks = 1; ticks <= limit; ++ticks) {
            ++m_game.App().m_nAsyncCounter;
            m_last = m_caster->ExecuteAction();
            Messages().AsynchronousUpdate();
            if (m_last != B::ACTION_NORMAL && m_last != B::ACTION_INTERRUPTABLE) return ticks;
            ++m_caster->m_action.roundTicks;
        }
        return -1;
    }
    void Order(int16_t id, const char* spell) {
        CAIAction cast = id == A::SPELL ? MakeAimedAction(id, *m_target) : MakeAction(id);
        if (id != A::SPELL) cast.m_ptDest = m_target->GetPos();
        cast.m_sString1 = spell;
        m_caster->SetCurrAction(cast);
        Messages().AsynchronousUpdate();
    }
    bool Fizzled() const {
        m_area->SortLists();
        for (const int32_t id : m_area->m_lVertical[CGameObject::LIST_FLIGHT]) {
            if (auto* fizzle = dynamic_cast<CProjectileOVKGameAnimatingObject*>(FindObject(id)); fizzle) return true;
        }
        return false;
    }

    std::optional<ScopedEngineMode> m_campaign;
    CGameSprite* m_caster = nullptr;
    CGameSprite* m_target = nullptr;
    int16_t m_last = 0;
};

// Of a round of 100 ticks: the counter starts at 0 on the loading tick, and the release comes when it gets there.
TEST_F(CampaignCasting, TheCastingTimeIsEighthsOfARound) {
    const int32_t roundLength = std::exchange(CGameAnimationType::ROUND_LENGTH, 100);
    const std::pair<const char*, int> cases[] = {{"SPWI304", 100}, {"SPWI101", 12}, {"SPWI102", 0}};
    for (auto [spell, ticks] : cases) {
        Memorize(spell);
        Order(A::SPELL, spell);
        EXPECT_EQ(RunToEnd(), ticks + 1) << spell;
        EXPECT_EQ(m_last, B::ACTION_DONE) << spell;
    }
    CGameAnimationType::ROUND_LENGTH = roundLength;
    EXPECT_EQ(Marks(*m_target), (std::vector<int32_t>{9, 2, 1}));
}

// The copy answers to the name as the script writes it: in lower case it answers not, and nothing is spent.
TEST_F(CampaignCasting, ASpellNamedInLowerCaseFindsNoMemorizedCopy) {
    Memorize("SPWI304");
    Order(A::SPELL, "spwi304");
    EXPECT_EQ(RunToEnd(), 1);
    EXPECT_EQ(m_last, B::ACTION_ERROR);
    EXPECT_EQ(ReadyCopies(), 1);
    Order(A::SPELL, "SPWI304");
    EXPECT_GT(RunToEnd(), 0);
    EXPECT_EQ(m_last, B::ACTION_DONE);
    EXPECT_EQ(ReadyCopies(), 0);
}

TEST_F(CampaignCasting, WithoutAReadyCopyNothingIsCastAndWithoutSpendingNothingIsSpent) {
    Memorize("SPWI101");
    m_caster->m_spellBook.mage[0].memorized.front().m_flags = 0;
    Order(A::SPELL, "SPWI101");
    EXPECT_EQ(RunToEnd(), 1);
    EXPECT_EQ(m_last, B::ACTION_ERROR);

    Memorize("SPWI101", 2);
    Order(A::SPELLPOINTNODEC, "SPWI101");
    EXPECT_GT(RunToEnd(), 0);
    EXPECT_EQ(m_last, B::ACTION_DONE);
    EXPECT_EQ(ReadyCopies(), 2);
}

TEST_F(CampaignCasting, AnyBlowDuringTheCastingTimeEndsItAndTheCopyStaysSpent) {
    Memorize("SPWI304");
    Order(A::SPELL, "SPWI304");
    for (int tick = 0; tick < 5; ++tick) {
        m_caster->ExecuteAction();
        ++m_caster->m_action.roundTicks;
    }
    m_caster->m_update.m_spellDisrupted = true;
    EXPECT_EQ(m_caster->ExecuteAction(), B::ACTION_DONE);
    EXPECT_EQ(ReadyCopies(), 0);
    EXPECT_TRUE(Marks(*m_target).empty());
}

TEST_F(CampaignCasting, ABlowAtTheReleaseFizzlesTheSpell) {
    Memorize("SPWI102");
    Order(A::SPELL, "SPWI102");
    m_caster->m_update.m_spellDisrupted = true;
    EXPECT_EQ(RunToEnd(), 1);
    EXPECT_EQ(m_last, B::ACTION_ERROR);
    EXPECT_TRUE(Fizzled());
    EXPECT_EQ(ReadyCopies(), 0);
    EXPECT_TRUE(Marks(*m_target).empty());
}

TEST_F(CampaignCasting, AnInvisibleTargetIsOutOfReach) {
    Memorize("SPWI101");
    m_target->GetActiveStats().m_generalState |= STATE_INVISIBLE;
    Order(A::SPELL, "SPWI101");
    EXPECT_EQ(RunToEnd(), 1);
    EXPECT_EQ(m_last, B::ACTION_ERROR);
    EXPECT_EQ(ReadyCopies(), 1);
}

// The book by the third letter, then the digits from the fifth to the seventh, as far as the name has them.
TEST(CampaignSpellNumber, ReadsOnlyTheLettersTheNameHas) {
    const std::pair<const char*, int32_t> cases[] = {
        {"SPPR101", 1101}, {"SPWI304", 2304}, {"SPIN108", 3108}, {"SPWI3041", 2304},
        {"SPWI3", 2003},   {"SPWI", 2000},    {"SP", 3000},      {"S", 3000},
    };
    for (auto [name, number] : cases) EXPECT_EQ(spellcast::NumberInName(name), number) << name;
}

}  // namespace
