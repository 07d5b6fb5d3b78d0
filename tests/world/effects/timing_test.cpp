#include <gtest/gtest.h>

#include "foundation/bytes.h"
#include "support/engine_mode.h"
#include "world/creature/sprite.h"
#include "world/effects/effect.h"
#include "world/game/game.h"

namespace {

using Step = CGameEffect::TimingStep;

constexpr uint32_t START = 1000;
constexpr uint32_t NEVER = 2000;

struct Life {
    uint32_t firstApplied = NEVER;
    uint32_t ended = NEVER;
    int announcements = 0;

    bool operator==(const Life&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const Life& life) {
        return out << life.firstApplied << " to " << life.ended << ", announced " << life.announcements;
    }
};

using Handover = std::unique_ptr<CGameEffect> (*)(std::unique_ptr<CGameEffect>);

// Resolves the effect once a tick, handing it over before each.
Life Live(std::unique_ptr<CGameEffect> effect, Handover handover) {
    Life life;
    for (uint32_t now = START; now < NEVER && life.ended == NEVER; ++now) {
        effect = handover(std::move(effect));
        const Step step = effect->AdvanceTiming(now);
        if (step == Step::Begin) ++life.announcements;
        if (step == Step::Begin || step == Step::Apply) life.firstApplied = std::min(life.firstApplied, now);
        if (step == Step::End) life.ended = now;
        EXPECT_EQ(effect->m_done, step == Step::End);
    }
    return life;
}

}  // namespace

TEST(EffectTiming, EveryModeStartsAndEndsOnItsTickWhetherKeptSavedOrCopied) {
    const struct {
        int mode;
        uint16_t timing;
        int32_t duration, special;
        Life life;
    } cases[] = {
        {0, 0, 10, 0, {1000, 1150, 0}},      {0, 0, 0, 0, {1000, 1001, 0}},     {0, 0, -1, 0, {1000, 1001, 0}},
        {0, 1, 5, 0, {1000, NEVER, 0}},      {0, 2, 5, 0, {1000, NEVER, 0}},    {0, 9, 5, 0, {1000, NEVER, 0}},
        {0, 3, 6, 45, {1090, 1180, 1}},      {0, 4, 6, 0, {1090, NEVER, 1}},    {0, 5, 6, 0, {1090, NEVER, 1}},
        {0, 7, 1020, 0, {1020, NEVER, 1}},   {0, 10, 30, 0, {1000, 1030, 0}},   {0, 77, 5, 0, {1000, NEVER, 0}},
        {0, 4096, 1005, 0, {1000, 1005, 0}}, {0, 4096, 9, 0, {NEVER, 1000, 0}}, {3, 3, 2, 45, {1045, 1075, 1}},
        {3, 3, 20, 0, {1020, 1320, 1}},      {3, 4, 6, 45, {1006, NEVER, 1}},   {3, 5, 6, 0, {1090, NEVER, 1}},
    };
    const std::pair<const char*, Handover> handovers[] = {
        {"kept", [](std::unique_ptr<CGameEffect> effect) { return effect; }},
        {"copied", [](std::unique_ptr<CGameEffect> effect) { return effect->Copy(); }},
        {"saved",
         [](std::unique_ptr<CGameEffect> effect) {
             const Bytes saved = EncodeFields(effect->GetRecord());
             ByteReader reader(saved);
             return CGameEffect::ReadRecord(reader);
         }},
    };
    for (const auto& row : cases) {
        const ScopedEngineMode flavour(row.mode);
        for (auto [how, handover] : handovers) {
            auto effect = CGameEffect::DecodeEffect(
                {.opcode = OPCODE_BLUR, .timing = row.timing, .duration = row.duration, .special = row.special});
            EXPECT_EQ(Live(std::move(effect), handover), row.life)
                << "timing " << row.timing << " in mode " << row.mode << ", " << how;
        }
    }
}

TEST(EffectTiming, ADelayEndsInTheTimingItWaitedFor) {
    for (auto [delayed, running, final] : {std::array{3, 6, 0x1000}, {4, 7, 1}, {5, 8, 2}}) {
        const auto effect = CGameEffect::Create({.timing = static_cast<uint16_t>(delayed), .duration = 1});
        effect->AdvanceTiming(0);
        EXPECT_EQ(effect->m_timing, running);
        effect->AdvanceTiming(15);
        EXPECT_EQ(effect->m_timing, final);
    }
}

TEST(EffectTiming, ARunningDelayStoredWithoutItsDurationAppliesOnce) {
    CGameEffectBase record;
    record.m_timing = CGameEffect::EFFECTTYPE_STARTEDDELAYTIME;
    record.m_duration = 1100;
    EXPECT_EQ(Live(CGameEffect::DecodeRecord(record), [](auto effect) { return effect; }), (Life{1100, 1101, 1}));
}

TEST(EffectTiming, AHugeDurationIsClampedAndEndsWithoutSign) {
    const auto effect = CGameEffect::Create({.duration = 200'000'000});
    effect->AdvanceTiming(100);
    EXPECT_EQ(static_cast<uint32_t>(effect->m_duration), 0x7FFFFFF8u + 100);
    EXPECT_EQ(effect->AdvanceTiming(101), Step::Apply);
}

TEST(EffectTiming, CheckingExpirationStartsDurationsButNotDelays) {
    const auto timed = CGameEffect::Create({.duration = 2});
    EXPECT_FALSE(timed->CheckExpiration(100));
    EXPECT_FALSE(timed->CheckExpiration(129));
    EXPECT_TRUE(timed->CheckExpiration(130));
    EXPECT_FALSE(timed->m_done);

    const auto delayed = CGameEffect::Create({.timing = CGameEffect::EFFECTTYPE_DELAYTIME, .duration = 2});
    EXPECT_FALSE(delayed->CheckExpiration(500));
    delayed->AdvanceTiming(600);
    EXPECT_FALSE(delayed->CheckExpiration(629));
    EXPECT_TRUE(delayed->CheckExpiration(630));
}

TEST(EffectTiming, ResolvingFollowsTheGameClockAndAnnouncesTheEndOfADelay) {
    struct Witness : CGameEffect {
        void OnAdd(CGameSprite*) override { calls += "add "; }
        void DisplayString(CGameSprite*) override { calls += "show "; }
        bool ApplyEffect(CGameSprite*) override { return calls += "apply", false; }
        std::string calls;
    } effect;
    effect.m_timing = CGameEffect::EFFECTTYPE_DELAYTIME;
    effect.m_duration = effect.m_baseDuration = 1;
    CZorGame game;
    CGameSprite creature;

    const std::tuple<uint32_t, bool, std::string> ticks[] = {
        {100, true, ""}, {115, false, "add show apply"}, {129, false, "apply"}, {130, true, ""}};
    for (const auto& [now, result, calls] : ticks) {
        game.m_worldTime.m_gameTime = now;
        EXPECT_EQ(effect.ResolveEffect(&creature), result) << now;
        EXPECT_EQ(std::exchange(effect.calls, ""), calls) << now;
    }
    EXPECT_TRUE(effect.m_done);
    EXPECT_EQ(CGameEffect::DecodeEffect({.opcode = OPCODE_BLUR})->m_creationTime, 130);

    creature.SetAIType(CAIObjectType::NOT_SPRITE);
    EXPECT_FALSE(effect.ResolveEffect(&creature));
}
