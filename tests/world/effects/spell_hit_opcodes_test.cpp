// The opcodes that show or sound something and change no statistic.
#include <algorithm>
#include <iterator>

#include "net/messages/message_handler.h"
#include "support/game/test_objects.h"
#include "world/area/area.h"
#include "world/objects/static_animation.h"
#include "world/projectiles/projectile.h"
#include "writers/projectile_writers.h"

namespace {

class SpellHitOpcodes : public ObjectsTest {
protected:
    void SetUp() override {
        // The glow of the kind 12, as the data gives it.
        m_game.AddResource("projectl.ids", "IDS V1.0\n113 GLOW\n");
        CProjectileBAMFileFormat glow;
        glow.common.kind = CProjectileFileCommon::KIND_BAM;
        glow.bam.animation = "GLOW";
        glow.bam.directionCount = 1;
        m_game.AddResource("glow.pro", WritePro(glow));
        ObjectsTest::SetUp();
        m_creature = &PlaceCreature(CAIObjectType::EA_PC);
    }

    static std::unique_ptr<CGameEffect> Make(Opcode opcode, int32_t param1 = 0, int32_t param2 = 0) {
        return CGameEffect::DecodeEffect({.opcode = static_cast<uint16_t>(opcode), .param1 = param1, .param2 = param2});
    }

    // Whether one application ends it.
    bool Ends(Opcode opcode, int32_t param1 = 0, int32_t param2 = 0) {
        const auto effect = Make(opcode, param1, param2);
        EXPECT_TRUE(effect->ApplyEffect(m_creature));
        return effect->m_done;
    }

    CGameSprite* m_creature = nullptr;
};

TEST_F(SpellHitOpcodes, WhatNeedsAnAreaWaitsForOne) {
    m_creature = Game().GetObjectArray().Add(std::make_unique<CGameSprite>());
    ASSERT_EQ(m_creature->GetArea(), nullptr);
    for (const Opcode opcode : {OPCODE_CASTING_GLOW, OPCODE_VISUAL_SPELL_HIT, OPCODE_VISUAL_EFFECT,
                                OPCODE_VISUAL_SPELL_HIT_DVL, OPCODE_CHANGE_STATIC})
        EXPECT_FALSE(Ends(opcode)) << opcode;
    // Sparkles are simply not made.
    EXPECT_TRUE(Ends(OPCODE_SPARKLE, 3, 2));
}

TEST_F(SpellHitOpcodes, ASequenceAndATextWaitWhileTheCreatureIsDead) {
    m_creature->m_tempStats.m_generalState |= STATE_DEAD;
    EXPECT_FALSE(Ends(OPCODE_SET_SEQUENCE, 0, CGameSprite::SEQ_DAMAGE));
    EXPECT_FALSE(Ends(OPCODE_DISPLAY_STRING, 5));
    m_creature->m_tempStats.m_generalState &= ~STATE_DEAD;
    EXPECT_TRUE(Ends(OPCODE_SET_SEQUENCE, 0, 0x100 | CGameSprite::SEQ_DAMAGE));
    EXPECT_TRUE(Ends(OPCODE_DISPLAY_STRING, -1));
}

TEST_F(SpellHitOpcodes, TheHitsAndGlowsEndOnceShown) {
    for (const int32_t hit : {0, 30, 31, 33, 35, 37, 38, 39, 40, -1})
        EXPECT_TRUE(Ends(OPCODE_VISUAL_SPELL_HIT, 0, hit));
    EXPECT_TRUE(Ends(OPCODE_CASTING_GLOW, 0, 12));
    EXPECT_TRUE(Ends(OPCODE_VISUAL_SPELL_HIT_DVL, 1, 0x1234));
    // Only the overlay lasts with its effect.
    EXPECT_FALSE(Ends(OPCODE_VISUAL_EFFECT, 0, 1));
    EXPECT_FALSE(Ends(OPCODE_VISUAL_EFFECT, 0, 4));
    EXPECT_TRUE(Ends(OPCODE_VISUAL_EFFECT, 0, 2));
    m_creature->m_aiStep.deathCountdown = 1;
    m_creature->m_derivedStats.m_generalState |= STATE_DEAD;
    EXPECT_TRUE(Ends(OPCODE_VISUAL_EFFECT, 0, 1)) << "a body's last tick ends it";
}

// The glow lasts as long as the cast whose end the effect holds, and is hasted with its caster.
TEST_F(SpellHitOpcodes, TheCastingGlowLastsUntilTheEndOfTheCast) {
    const auto effect = Make(OPCODE_CASTING_GLOW, 0, 12);
    effect->m_duration = static_cast<int32_t>(GameTime()) + 40;
    m_creature->m_derivedStats.m_generalState |= STATE_HASTED | STATE_SLOWED;
    EXPECT_TRUE(effect->ApplyEffect(m_creature));
    EXPECT_TRUE(effect->m_done);
    std::vector<const CProjectile*> glows;
    for (const int32_t id : Game().GetObjectArray().GetIds()) {
        if (auto* projectile = dynamic_cast<const CProjectile*>(FindObject(id))) glows.push_back(projectile);
    }
    ASSERT_EQ(glows.size(), 1u);
    EXPECT_EQ(glows.front()->GetProjectileType(), 113);
    EXPECT_EQ(glows.front()->m_timeLeft, 40);
    EXPECT_EQ(glows.front()->m_nAISpeed, CGameObject::AI_SPEED_HASTED);
}

// Air, earth and water come in eight strengths each; the numbers past them are the fixed hits. The type is what the
// other players are told to build.
TEST_F(SpellHitOpcodes, EachSpellHitNumberShowsTheHitOfItsElementAndStrength) {
    const std::pair<int32_t, uint16_t> cases[] = {
        {0, 118},  {1, 119},  {2, 120},  {4, 121},  {6, 123},  {29, 140}, {30, 141},
        {32, 142}, {33, 143}, {34, 144}, {35, 145}, {36, 146}, {37, 147},
    };
    for (auto [hit, type] : cases) {
        const std::vector<int32_t> before = Game().GetObjectArray().GetIds();
        EXPECT_TRUE(Ends(OPCODE_VISUAL_SPELL_HIT, 0, hit));
        std::vector<uint16_t> shown;
        for (const int32_t id : Game().GetObjectArray().GetIds()) {
            if (std::ranges::find(before, id) != before.end()) continue;
            if (auto* projectile = dynamic_cast<const CProjectile*>(FindObject(id)))
                shown.push_back(projectile->GetProjectileType());
        }
        EXPECT_EQ(shown, std::vector<uint16_t>{type}) << hit;
    }
}

// Only statics whose script name begins with the effect's resource, within its radius of the point, are changed; each
// is struck by the projectile, and told of new flags only when they differ.
TEST_F(SpellHitOpcodes, ChangingStaticsTouchesOnlyTheNamedOnesNearThePoint) {
    const auto place = [&](const char* name, CPoint at, uint32_t flags) {
        CGameStatic::Record record{.position = CAreaPoint::From(at), .flags = flags};
        record.name = name;
        return CGameStatic::Create(*m_area, record);
    };
    ASSERT_TRUE(place("LampEast", {200, 200}, 0x5));  // matching, with bit 0: struck and told
    ASSERT_TRUE(place("lampwest", {210, 200}, 0x4));  // matching without regard to case, no bit 0: struck only
    ASSERT_TRUE(place("Fountain", {205, 200}, 0x1));  // another name
    ASSERT_TRUE(place("LampFar", {900, 900}, 0x1));   // out of reach
    m_area->SortLists();
    Messages().ClearMessages();

    auto effect = Make(OPCODE_CHANGE_STATIC, (0x0001 << 16) | 4, 1);
    effect->m_resource = "LAMP";
    effect->m_special = 100;
    effect->m_targetPoint = {200, 200};
    EXPECT_TRUE(effect->ApplyEffect(m_creature));
    EXPECT_TRUE(effect->m_done);
    EXPECT_EQ(Messages().GetCount(), 3u) << "two projectiles and one change";
    Messages().ClearMessages();
}

TEST_F(SpellHitOpcodes, PlainSparklesRiseOnBothSidesOfTheBody) {
    const auto placed = [&] {
        size_t count = 0;
        for (const auto& list : m_area->m_lVertical) count += std::distance(list.begin(), list.end());
        for (const auto& list : m_area->m_lPendingAdd) count += list.size();
        return count;
    };
    const size_t before = placed();
    EXPECT_TRUE(Ends(OPCODE_SPARKLE, 3, 2));
    EXPECT_EQ(placed(), before + 2);
    EXPECT_TRUE(Ends(OPCODE_SPARKLE, 3, 1));
    EXPECT_EQ(placed(), before + 3);
    EXPECT_TRUE(Ends(OPCODE_SPARKLE, 3, 7));
    EXPECT_EQ(placed(), before + 3);
}

TEST_F(SpellHitOpcodes, TakingAPortraitIconAwayTakesOnlyThatIcon) {
    for (const int32_t icon : {4, 9, 4}) m_creature->m_timedEffectList.AddTail(Make(OPCODE_PORTRAIT_ICON, 0, icon));
    m_creature->m_equipedEffectList.AddTail(Make(OPCODE_PORTRAIT_ICON, 0, 4));
    EXPECT_TRUE(Ends(OPCODE_REMOVE_PORTRAIT_ICON, 0, 4));
    std::vector<int32_t> left;
    for (const auto& effect : m_creature->m_timedEffectList) left.push_back(effect->m_param2);
    EXPECT_EQ(left, std::vector<int32_t>{9});
    EXPECT_TRUE(m_creature->m_equipedEffectList.IsEmpty());
}

TEST_F(SpellHitOpcodes, ARepeatingTextComesBackUntilItsStarterEnds) {
    auto made = Make(OPCODE_FLOAT_TEXT, 0, 1);
    made->m_timing = CGameEffect::EFFECTTYPE_TIME;
    made->m_duration = 600;
    // Only a starter on the creature's list starts: its repetitions must come after it there.
    EXPECT_TRUE(made->ApplyEffect(m_creature));
    EXPECT_TRUE(m_creature->m_timedEffectList.IsEmpty());
    CGameEffect* starter = made.get();
    m_creature->m_equipedEffectList.AddTail(std::move(made));
    EXPECT_TRUE(starter->ApplyEffect(m_creature));
    EXPECT_FALSE(starter->m_done);
    EXPECT_EQ(starter->m_param3, 24916) << "a text of 0 is the default one";
    EXPECT_EQ(starter->m_special, 12);
    EXPECT_TRUE(m_creature->m_derivedStats.GetSpellState(255));

    std::vector<const CGameEffect*> repetitions;
    for (const auto& effect : m_creature->m_timedEffectList) repetitions.push_back(effect.get());
    ASSERT_EQ(repetitions.size(), 1u);
    const CGameEffect& next = *repetitions.front();
    EXPECT_EQ(next.m_param2, 2);
    EXPECT_GE(next.m_duration, 20) << "seconds of delay";

    // Only on the first application.
    starter->ApplyEffect(m_creature);
    EXPECT_EQ(std::distance(m_creature->m_timedEffectList.begin(), m_creature->m_timedEffectList.end()), 1);

    // Once the starter has gone, the next repetition only ends.
    const auto repetition = next.Copy();
    const auto again = next.Copy();
    m_creature->m_timedEffectList.ClearAll();
    m_creature->m_derivedStats.ResetSpellState(255);
    EXPECT_TRUE(repetition->ApplyEffect(m_creature));
    EXPECT_TRUE(repetition->m_done);
    EXPECT_TRUE(m_creature->m_timedEffectList.IsEmpty());

    m_creature->m_derivedStats.SetSpellState(255);
    again->ApplyEffect(m_creature);
    EXPECT_TRUE(again->m_done);
    EXPECT_FALSE(m_creature->m_timedEffectList.IsEmpty()) << "and while it lasts, one more follows";
    EXPECT_EQ(again->m_param4, 1);
}

// As a draught gives it: filed by AddEffect, then carried through the rebuilds as the game clock runs.
TEST_F(SpellHitOpcodes, ARepeatingTextFiledAsADraughtGivesItRepeatsWhileItLasts) {
    constexpr uint32_t SECOND = 15;
    const auto lastingSeconds = 200;
    auto starter = CGameEffect::DecodeEffect({.opcode = static_cast<uint16_t>(OPCODE_FLOAT_TEXT),
                                              .param1 = 7,
                                              .param2 = 1,
                                              .timing = CGameEffect::EFFECTTYPE_TIME,
                                              .duration = lastingSeconds,
                                              .special = 1});
    m_creature->AddEffect(std::move(starter), CGameAIBase::EFFECT_LIST_TIMED, true, true);
    const auto pending = [&] {
        int count = 0;
        for (const auto& effect : m_creature->m_timedEffectList) count += effect->m_param2 == 2;
        return count;
    };
    const auto rebuild = [&] {
        m_creature->m_rebuild.m_bEffectsChanged = true;
        m_creature->ProcessEffectList(true);
    };
    rebuild();
    ASSERT_EQ(pending(), 1);

    // Each repetition shows its line and leaves the next one behind it: one is always waiting.
    const auto deadline = [&] {
        for (const auto& effect : m_creature->m_timedEffectList) {
            if (effect->m_param2 == 2) return effect->m_duration;
        }
        return 0;
    };
    int shown = 0;
    int32_t waiting = deadline();
    for (uint32_t second = 1; second <= 130; ++second) {
        Game().m_worldTime.m_gameTime += SECOND;
        rebuild();
        ASSERT_EQ(pending(), 1) << "at second " << second;
        if (deadline() != waiting) ++shown;
        waiting = deadline();
    }
    EXPECT_GE(shown, 2) << "a repetition every 20 to 59 seconds";

    // Once the starter has run out the one waiting only ends, and none follows it.
    Game().m_worldTime.m_gameTime += 200 * SECOND;
    rebuild();
    rebuild();
    EXPECT_EQ(pending(), 0);
    EXPECT_FALSE(m_creature->m_derivedStats.GetSpellState(255));
}

}  // namespace
