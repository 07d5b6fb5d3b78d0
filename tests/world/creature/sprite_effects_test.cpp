#include <gtest/gtest.h>

#include "support/game/test_game.h"
#include "world/animation/animation_type.h"
#include "world/creature/sprite.h"
#include "world/projectiles/attached_object.h"
#include "world/visuals/blood.h"
#include "writers/image_writers.h"

namespace {

// A picture of one sequence with that many frames.
Bytes CellOfFrames(int frames) {
    const Image dot(2, 2, 0xFF0000F0);
    AnimationArt art;
    for (int i = 0; i < frames; ++i) art.frames.push_back({dot, {1, 1}});
    return WriteBam(art);
}

class SpriteEffects : public testing::Test {
protected:
    static constexpr int IMPACT = 6;
    static constexpr int COVER = 5;

    SpriteEffects() {
        game.AddResource("spfirimp.bam", CellOfFrames(IMPACT));
        game.AddResource("spburn.bam", CellOfFrames(COVER));
        game.AddResource("bloods.bam", CellOfFrames(IMPACT));
        game.AddResource("bloodl.bam", CellOfFrames(IMPACT));
        game.AddResource("spshkimp.bam", CellOfFrames(120));
        game.AddResource("spsparks.bam", CellOfFrames(100));
        game.Start();
        creature.m_animation.Set(CGameAnimationType::SetAnimationType(0x7000, {}, 0));
    }

    const SpriteEffectState& Effect() const { return creature.m_spriteEffect; }

    TestGame game;
    CGameSprite creature;
};

TEST_F(SpriteEffects, CoversHaveASlotPerFrameForEachCellAColumnMayHold) {
    struct Case {
        uint8_t kind, intensity;
        size_t slots;
    };
    const Case cases[] = {{CGameSprite::EFFECT_FLAMES, CGameSprite::INTENSITY_LOW, 1 * COVER},
                          {CGameSprite::EFFECT_FLAMES, CGameSprite::INTENSITY_HIGH, 1 * COVER},
                          {CGameSprite::EFFECT_FLAMES, 7, 0},
                          {CGameSprite::EFFECT_COLD, CGameSprite::INTENSITY_LOW, 0},
                          {CGameSprite::EFFECT_REBUS, 0, 0}};
    for (const Case& c : cases) {
        creature.StartSpriteEffect(c.kind, c.intensity, 0);
        EXPECT_EQ(Effect().coverSlots.size(), c.slots) << int(c.kind) << " " << int(c.intensity);
        EXPECT_TRUE(std::ranges::all_of(Effect().coverSlots, [](int16_t slot) { return slot == -1; }));
    }
    creature.StartSpriteEffect(CGameSprite::EFFECT_FLAMES, CGameSprite::INTENSITY_MEDIUM, 3);
    EXPECT_EQ(Effect().m_nSpriteEffect, IMPACT + COVER + 3 - 2);
}

TEST_F(SpriteEffects, TheLengthNeitherWrapsNorGoesBelowNothing) {
    creature.StartSpriteEffect(CGameSprite::EFFECT_SPARKS, CGameSprite::INTENSITY_LOW, 128);
    EXPECT_EQ(Effect().m_nSpriteEffect, 255);
    creature.AddBlood(0, 3, CBlood::WHIFF_EFFECT);
    EXPECT_EQ(Effect().m_nSpriteEffect, 0);
    creature.StartSpriteEffect(CGameSprite::EFFECT_ACID, 0, 0);
    EXPECT_EQ(Effect().m_nSpriteEffect, 0);
}

TEST_F(SpriteEffects, AnUnknownBloodKindLeavesTheRunningEffectAlone) {
    creature.StartSpriteEffect(CGameSprite::EFFECT_FLAMES, CGameSprite::INTENSITY_LOW, 0);
    for (int16_t kind : {CBlood::SQUIRT_HIGH, CBlood::SQUIRT_LOW, int16_t{18}, int16_t{-1}, int16_t{300}}) {
        creature.AddBlood(0, 3, kind);
        EXPECT_EQ(Effect().m_nSpriteEffect, IMPACT + COVER - 2) << kind;
        EXPECT_EQ(Effect().coverSlots.size(), size_t{COVER}) << kind;
    }
}

TEST_F(SpriteEffects, ALesserWoundWaitsForTheGreaterOnesSpurt) {
    creature.AddBlood(0, 3, CBlood::GUSH_LOW);
    creature.UpdateSpriteEffect();
    const int left = Effect().m_nSpriteEffect;
    creature.AddBlood(0, 3, CBlood::GUSH_LOW);
    EXPECT_EQ(Effect().m_nSpriteEffect, left);

    creature.AddBlood(0, 3, CBlood::GUSH_HIGH);
    EXPECT_EQ(Effect().impactPriority, CBlood::GUSH_HIGH);
    EXPECT_EQ(Effect().impact.GetResRef(), CResRef("BLOODL"));
    EXPECT_EQ(Effect().m_nSpriteEffect, IMPACT - 1);

    while (Effect().m_nSpriteEffect > 0) creature.UpdateSpriteEffect();
    creature.AddBlood(0, 3, CBlood::GUSH_LOW);
    EXPECT_EQ(Effect().impactPriority, CBlood::GUSH_LOW);
}

TEST_F(SpriteEffects, AWhiffDoesNotHoldBackTheBloodThatFollows) {
    creature.AddBlood(0, 3, CBlood::WHIFF_EFFECT);
    creature.AddBlood(0, 3, CBlood::GUSH_MEDIUM);
    EXPECT_EQ(Effect().impactPriority, CBlood::GUSH_MEDIUM);
}

TEST_F(SpriteEffects, TheCoverFillsItsColumnsAsTheEffectRunsDown) {
    creature.StartSpriteEffect(CGameSprite::EFFECT_FLAMES, CGameSprite::INTENSITY_HIGH, 20);
    while (!Effect().impact.IsEndOfSequence()) creature.UpdateSpriteEffect();
    bool covered = false;
    for (int i = 0; i < 2 * COVER; ++i) {
        creature.UpdateSpriteEffect();
        covered = covered || std::ranges::any_of(Effect().coverSlots, [](int16_t slot) { return slot != -1; });
    }
    EXPECT_TRUE(covered);
    while (Effect().m_nSpriteEffect > 0) creature.UpdateSpriteEffect();
    creature.UpdateSpriteEffect();
    EXPECT_TRUE(Effect().coverSlots.empty());
}

}  // namespace

namespace {

TEST_F(SpriteEffects, AFinishedSpellPictureTakesItsMarksAndLeavesItsPlaceToTheLast) {
    SpriteAttachedObjects& attached = creature.m_status.m_attachedObjects;
    const auto attach = [&](uint8_t kind, bool done) {
        auto object = std::make_unique<CProjectileOVKSpriteAttachedObject>();
        object->m_kind = kind;
        object->m_bDone = done;
        attached.entries[attached.count++] = std::move(object);
    };
    creature.m_baseStats.m_attachedObjectFlags = 0x3;
    creature.m_auras.on[0] = true;
    attach(2, true);
    attach(9, false);
    attach(3, true);
    attach(1, false);

    creature.UpdateSpriteEffect();
    ASSERT_EQ(attached.count, 2);
    EXPECT_EQ(attached.entries[0]->m_kind, 1);
    EXPECT_EQ(attached.entries[1]->m_kind, 9);
    EXPECT_EQ(attached.entries[2], nullptr);
    EXPECT_EQ(creature.m_baseStats.m_attachedObjectFlags, 0x1);
    EXPECT_FALSE(creature.m_auras.on[0]);

    attached.entries[0]->m_bDone = true;
    creature.UpdateSpriteEffect();
    EXPECT_EQ(attached.count, 1);
    EXPECT_EQ(creature.m_baseStats.m_attachedObjectFlags, 0);
}

}  // namespace
