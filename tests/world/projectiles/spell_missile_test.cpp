// The campaign's spell missiles: the adder and its body, speak with dead, the force missile and its further shots,
// and the shroud of shadows.
#include <utility>

#include "campaign/multi_fire_shots.h"
#include "support/engine_mode.h"
#include "support/game/test_creature.h"
#include "world/animation/animation_type.h"
#include "world/area/area.h"
#include "world/effects/effect.h"
#include "world/effects/opcodes.h"
#include "world/game/game.h"
#include "world/game/object_array.h"
#include "world/projectiles/animating_object.h"
#include "world/projectiles/spell_missiles.h"
#include "world/rules/variable_hash.h"
#include "writers/image_writers.h"
#include "writers/item_writers.h"

namespace {

constexpr uint16_t ADDER = 39;
constexpr uint16_t SPEAK_WITH_DEAD = 205;
constexpr uint16_t FORCE_MISSILE = 227;

class SpellMissiles : public CreatureTest {
protected:
    void SetUp() override {
        // The force missile's spell: an ability from level 1, 10 and 15, each leaving a mark of its level.
        std::vector<SpellAbilityPlan> abilities;
        for (uint16_t level : {1, 10, 15}) {
            abilities.push_back({.record = {.minCasterLevel = level},
                                 .effects = {{.opcode = OPCODE_BLUR,
                                              .targetType = CGameEffect::TARGET_BY_PROJECTILE,
                                              .param1 = level,
                                              .duration = 60}}});
        }
        m_game.AddResource("spwi405.spl", WriteSpell({.type = SpellHeader::TYPE_WIZARD, .level = 4}, abilities));
        // The shroud's sphere, which opens, loops and closes: a part of two frames each.
        AnimationArt sphere;
        for (int part = 0; part < 3; ++part)
            sphere.AddSequence({{Image(4, 4, 0xFFFFFFFFu), {2, 2}}, {Image(4, 4, 0xFFFFFFFFu), {2, 2}}});
        m_game.AddResource("s048sphr.bam", WriteBam(sphere));
        CreatureTest::SetUp();
    }

    static size_t Count(const CGameEffectList& list) {
        return static_cast<size_t>(std::distance(list.begin(), list.end()));
    }
    static const CGameEffect& First(const CGameEffectList& list) { return **list.begin(); }

    static size_t Segments() {
        size_t count = 0;
        for (int32_t id : Game().GetObjectArray().GetIds())
            count += dynamic_cast<CProjectileOVKGameAnimatingObject*>(FindObject(id)) != nullptr;
        return count;
    }
    CGameSprite& Caster(CPoint at = {300, 300}) { return AddCreature(MakeCreaturePlan(CAIObjectType::EA_PC), at); }
    CGameSprite& Enemy(CPoint at) { return AddCreature(MakeCreaturePlan(CAIObjectType::EA_ENEMY), at); }
};

TEST_F(SpellMissiles, AnAdderSwingsAcrossTheWayToItsTarget) {
    ScopedEngineMode campaign(3);
    // The test is T.x - caster x < T.y - caster y.
    const std::pair<CPoint, std::array<int32_t, 2>> cases[] = {
        {{0, 100}, {9, 11}}, {{100, 0}, {8, 10}}, {{100, -50}, {8, 10}}, {{-100, -120}, {8, 10}}};
    for (auto [offset, modes] : cases) {
        CGameSprite& caster = Caster();
        CGameSprite& target = Enemy(caster.GetPos() + offset);
        auto* adder = dynamic_cast<CProjectileAdder*>(CProjectile::DecodeProjectile(ADDER, &caster, 1, nullptr));
        ASSERT_NE(adder, nullptr);
        ASSERT_TRUE(adder->Fire(m_area, caster.GetId(), target.GetId(), target.GetPos(), 0, 0));
        EXPECT_TRUE(adder->m_wobbleMode == modes[0] || adder->m_wobbleMode == modes[1])
            << offset.x << "," << offset.y << ": " << adder->m_wobbleMode;
        EXPECT_EQ(adder->m_wobbleAmplitude, 24);
        adder->RemoveSelf();
        caster.Destroy();
        target.Destroy();
        Tick(1);
    }
}

// Its twenty segments are area objects of their own: however the adder ends, they go with it.
TEST_F(SpellMissiles, AnAdderTakesItsBodyWithItOnEveryEnd) {
    ScopedEngineMode campaign(3);
    enum class End { Struck, TargetGone, CasterGone };
    for (End end : {End::Struck, End::TargetGone, End::CasterGone}) {
        SCOPED_TRACE(static_cast<int>(end));
        CGameSprite& caster = Caster();
        CGameSprite& target = Enemy({500, 320});
        const size_t registered = Registered();
        auto* adder = dynamic_cast<CProjectileAdder*>(CProjectile::DecodeProjectile(ADDER, &caster, 1, nullptr));
        ASSERT_NE(adder, nullptr);
        adder->AddEffect(CGameEffect::Create(
            {.opcode = OPCODE_BLUR, .targetType = CGameEffect::TARGET_BY_PROJECTILE, .duration = 60}));
        ASSERT_TRUE(adder->Fire(m_area, caster.GetId(), target.GetId(), target.GetPos(), 0, 0));
        const int32_t id = adder->GetId();
        // It coils for some forty updates, every other tick, and grows its body meanwhile.
        ASSERT_TRUE(TickUntil([&] { return adder->m_body.size() == CProjectileAdder::BODY_LENGTH; }, 200));
        EXPECT_EQ(Segments(), CProjectileAdder::BODY_LENGTH);
        size_t gone = 0;
        if (end == End::TargetGone) target.Destroy(), gone = 1;
        if (end == End::CasterGone) caster.Destroy(), gone = 1;
        if (end == End::Struck) {
            // A swing that never narrows comes onto its target only by chance.
            ASSERT_TRUE(TickUntil([&] { return adder->m_launched; }, 200));
            adder->m_amplitudeDecay = 1;
            ASSERT_TRUE(TickUntil([&] { return adder->m_arrivalCount > 0; }, 400));
            // The head delivers on its first arrival and hides; the body gathers on for a while.
            EXPECT_TRUE(adder->GetEffects().IsEmpty());
            EXPECT_FALSE(adder->m_visible);
            Tick(2);
            ASSERT_TRUE(FindObject(id));
            EXPECT_EQ(Segments(), CProjectileAdder::BODY_LENGTH);
        }
        EXPECT_TRUE(TickUntil([&] { return !FindObject(id); }, 600));
        Tick(1);
        EXPECT_EQ(Segments(), 0u);
        EXPECT_EQ(Registered(), registered - gone);
        if (end != End::CasterGone) caster.Destroy();
        if (end != End::TargetGone) target.Destroy();
        Tick(1);
    }
}

TEST_F(SpellMissiles, SpeakWithDeadOpensTheCreatureOnlyOnceAndOnlyOneOfTheRightKind) {
    ScopedEngineMode campaign(3);
    struct Case {
        uint32_t flags;
        int32_t speaking;  // the variable before
        bool speaks;
    };
    constexpr uint32_t ALL_THREE = CCreatureFileHeader::FLAGS_PER_CLASS_XP;
    const Case cases[] = {{ALL_THREE, 0, true}, {ALL_THREE, 1, false}, {0x18, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "flags " << c.flags << ", speaking " << c.speaking);
        Game().GetVariables().SetKeyValue("Speak_with_Dead", c.speaking);
        CGameSprite& caster = Caster();
        CreatureFilePlan plan = MakeCreaturePlan(CAIObjectType::EA_NEUTRAL);
        plan.flags = c.flags;
        CGameSprite& target = AddCreature(plan, {420, 360});
        CProjectile* shadow = CProjectile::DecodeProjectile(SPEAK_WITH_DEAD, &caster, 1, nullptr);
        ASSERT_TRUE(shadow->Fire(m_area, caster.GetId(), target.GetId(), target.GetPos(), 0, 0));
        EXPECT_TRUE(TickUntil([] { return Projectiles() == 0; }, 1000));
        size_t opened = 0;
        for (const auto& effect : target.m_timedEffectList) opened += effect->m_opcode == OPCODE_SPEAK_WITH_DEAD;
        EXPECT_EQ(opened, c.speaks ? 1u : 0u);
        EXPECT_EQ(Game().GetVariables().PeekValue("Speak_with_Dead"), c.speaks ? 1 : c.speaking);
        caster.Destroy();
        target.Destroy();
        Tick(1);
    }
}

TEST_F(SpellMissiles, AForceMissileGivesFurtherShotsByItsPowerAndCarriesTheAbilityOfIt) {
    ScopedEngineMode campaign(3);
    // The level override is the factory's level; the power is never below the first ability's level. A power under
    // seven gives no shots rather than taking some away.
    const std::array<int32_t, 3> cases[] = {{19, 6, 15}, {25, 6, 15}, {8, 0, 1}, {12, 2, 10}, {3, 0, 1}};
    for (auto [level, shots, ability] : cases) {
        SCOPED_TRACE(level);
        CGameSprite& caster = Caster();
        CGameSprite& target = Enemy({900, 300});
        caster.m_nMultiFireCount = 0;
        auto* missile =
            dynamic_cast<COvSpellForceMissile*>(CProjectile::DecodeProjectile(FORCE_MISSILE, &caster, level, nullptr));
        ASSERT_NE(missile, nullptr);
        ASSERT_TRUE(missile->Fire(m_area, caster.GetId(), target.GetId(), target.GetPos(), 0, 0));
        EXPECT_EQ(caster.m_nMultiFireCount, shots);
        ASSERT_EQ(Count(missile->GetEffects()), 1u);
        EXPECT_EQ(First(missile->GetEffects()).m_param1, ability);
        EXPECT_EQ(First(missile->GetEffects()).m_sourceRes, CResRef("SPWI405"));
        missile->RemoveSelf();
        caster.Destroy();
        target.Destroy();
        Tick(1);
    }
}

TEST_F(SpellMissiles, AForceMissileHurtsThoseNearWhereItLandsAndLetsAPartyCasterPickTheNext) {
    ScopedEngineMode campaign(3);
    CGameSprite& caster = Caster({200, 300});
    ASSERT_TRUE(Game().AddCharacterToParty(caster.GetId(), 0));
    CGameSprite& target = Enemy({500, 300});
    CGameSprite& near = Enemy({540, 300});
    CGameSprite& far = Enemy({700, 300});
    CProjectile* missile = CProjectile::DecodeProjectile(FORCE_MISSILE, &caster, 12, nullptr);
    ASSERT_TRUE(missile->Fire(m_area, caster.GetId(), target.GetId(), target.GetPos(), 0, 0));
    ASSERT_EQ(caster.m_nMultiFireCount, 2);
    ASSERT_TRUE(TickUntil([] { return Projectiles() == 0; }, 400));
    Tick(2);
    const auto damaged = [](const CGameSprite& creature) { return creature.m_baseStats.m_hitPoints < 10; };
    EXPECT_TRUE(damaged(target));
    EXPECT_TRUE(damaged(near));
    EXPECT_FALSE(damaged(far));
    EXPECT_FALSE(damaged(caster)) << "the caster stands beyond the splash";
    EXPECT_EQ(Game().m_pointer.mode, PointerMode::PickObject);
    EXPECT_EQ(Game().m_pointer.iconIndex, 20);

    // The further shot waits unseen for its caster, and then takes the spell's effects and flies.
    COvSpellForceMissile* shot =
        dynamic_cast<COvSpellForceMissile*>(MultiFireShots::MakeForceMissileShot(MultiFireShots::FORCE_MISSILE));
    ASSERT_NE(shot, nullptr);
    EXPECT_FALSE(shot->m_firstMissile);
    EXPECT_TRUE(shot->GetLRMirroring());
    EXPECT_EQ(MultiFireShots::MakeForceMissileShot(2207), nullptr);
    ASSERT_TRUE(shot->Fire(m_area, caster.GetId(), far.GetId(), far.GetPos(), 0, 0));
    EXPECT_FALSE(shot->m_visible);
    EXPECT_EQ(shot->m_speed, 0);
    EXPECT_TRUE(shot->GetEffects().IsEmpty());
    EXPECT_EQ(caster.m_nMultiFireCount, 2) << "a further shot gives no more";
    Tick(1);
    EXPECT_TRUE(shot->m_visible);
    EXPECT_GE(shot->m_speed, 30);
    EXPECT_EQ(Count(shot->GetEffects()), 1u);
    EXPECT_TRUE(TickUntil([] { return Projectiles() == 0; }, 400));
    Tick(2);
    EXPECT_TRUE(damaged(far));
    EXPECT_FALSE(damaged(caster)) << "a further shot that waited beside its caster splashes only where it lands";
}

// Rounds of 51 ticks for one test, given back however the test ends.
struct ShortRounds {
    const int32_t saved = std::exchange(CGameAnimationType::ROUND_LENGTH, 51);
    ShortRounds() = default;
    ShortRounds(const ShortRounds&) = delete;
    ShortRounds& operator=(const ShortRounds&) = delete;
    ~ShortRounds() { CGameAnimationType::ROUND_LENGTH = saved; }
};

TEST_F(SpellMissiles, AShroudOfThreeShadowsIsSixThatCloseInAndItsLeaderProtectsForTheRoundsOfIt) {
    ScopedEngineMode campaign(3);
    ShortRounds rounds;
    CGameSprite& caster = Caster();
    CGameSprite& target = Enemy({500, 300});
    auto* leader = new COvSpellShroudOfShadows(CResRef("S048CRTR"));
    leader->m_shadowCount = 3;
    ASSERT_TRUE(leader->Fire(m_area, caster.GetId(), target.GetId(), target.GetPos(), 0, 0));
    EXPECT_EQ(Projectiles(), 6u);
    ASSERT_EQ(Count(leader->GetEffects()), 4u);
    for (const auto& effect : leader->GetEffects()) EXPECT_EQ(effect->m_duration, 10) << effect->m_opcode;
    EXPECT_TRUE(TickUntil([] { return Projectiles() == 0; }, 600));
    size_t protections = 0;
    for (const auto& effect : target.m_timedEffectList) protections += effect->m_opcode == OPCODE_SKILL_STEALTH;
    EXPECT_EQ(protections, 1u);

    // Spreading out, from the creature: no protection, and each goes beyond the ring.
    auto* spreading = new COvSpellShroudOfShadows(CResRef("S048CRTR"));
    spreading->m_shadowCount = 3;
    ASSERT_TRUE(spreading->Fire(m_area, caster.GetId(), target.GetId(), target.GetPos(), 0,
                                COvSpellShroudOfShadows::SPREADING));
    EXPECT_EQ(Projectiles(), 6u);
    EXPECT_TRUE(spreading->GetEffects().IsEmpty());
    EXPECT_TRUE(TickUntil([] { return Projectiles() == 0; }, 200));
}

TEST_F(SpellMissiles, TheSphereThatAShroudLeavesOnItsCreatureSpreadsTheShadowsOutAgainWhenItsRoundsAreOver) {
    ScopedEngineMode campaign(3);
    ShortRounds rounds;
    CGameSprite& caster = Caster();
    CGameSprite& target = Enemy({500, 300});
    auto* leader = new COvSpellShroudOfShadows(CResRef("S048CRTR"));
    leader->m_shadowCount = 3;
    ASSERT_TRUE(leader->Fire(m_area, caster.GetId(), target.GetId(), target.GetPos(), 0, 0));
    ASSERT_TRUE(TickUntil([] { return Projectiles() == 0; }, 600));
    EXPECT_EQ(target.m_status.m_attachedObjects.count, 1) << "the sphere";

    // The rest of its three rounds, counted at the creature's updates, and a ring of two to each of its three to six
    // shadows spreads out from the creature till it is gone beyond its reach.
    EXPECT_TRUE(TickUntil([] { return Projectiles() >= 6; }, 400));
    EXPECT_TRUE(TickUntil([] { return Projectiles() == 0; }, 200));
    EXPECT_EQ(target.m_status.m_attachedObjects.count, 0);
}

}  // namespace
