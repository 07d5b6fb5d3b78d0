// Every spell scene of the campaign and its projectiles, fired in a game without their pictures or movies, with
// their caster or target taken away midway: each ends, and leaves the game and the view as it found them.
#include "campaign/ostravelle.h"
#include "support/engine_mode.h"
#include "world/projectiles/projectile.h"
#include "world/projectiles/scene_view.h"
#include "world/projectiles/scenes/elysium.h"
#include "world/projectiles/scenes/meteor_storm.h"
#include "world/rules/game_options.h"
#include "world/visuals/screen_flash.h"

namespace {

class SpellSceneSurvival : public SceneViewTest {
protected:
    // With the campaign's rules, so that the scenes take and give back a freeze of their own.
    void SetUp() override {
        CreatureTest::SetUp();
        m_before = std::exchange(g_OVK, &m_rules);
    }
    void TearDown() override {
        m_rules.Init();
        g_OVK = m_before;
        CreatureTest::TearDown();
    }

    // What a scene must give back, whichever way it ends. The view's place is not among them: scenes that scroll to
    // their target leave the view there. Nor is the tint: one that a scene turned back runs out by itself.
    SceneView GivenBack() const {
        SceneView view = Now();
        view.position = {};
        view.tinted = false;
        return view;
    }

    CGameSprite& Caster() { return AddCreature(MakeCreaturePlan(CAIObjectType::EA_PC), {300, 300}); }
    CGameSprite& Enemy(CPoint at) { return AddCreature(MakeCreaturePlan(CAIObjectType::EA_ENEMY), at); }

    // The view follows a bystander.
    void Prepare() {
        if (m_watcherId == NO_OBJECT)
            m_watcherId = AddCreature(MakeCreaturePlan(CAIObjectType::EA_PC), {200, 200}).GetId();
        Follow(m_watcherId);
        Options().m_nGamma = 140;  // what a flash goes back to as it ends
    }

    // A tint that a scene turned back at its end runs out by itself, and so does one that ends at a game time, such
    // as the howl's, once the world's clock runs again.
    bool TintRunsOut() {
        return TickUntil(
            [this] {
                ++Game().m_worldTime.m_gameTime;
                return m_area->GetView().m_pFlashTint == nullptr;
            },
            600);
    }

    int32_t m_watcherId = NO_OBJECT;
    COstravelle m_rules;
    COstravelle* m_before = nullptr;
};

enum class Removed { Caster, Target };

struct Row {
    uint16_t id = 0;
    int removeAfter = 0;  // ticks
    int endsWithin = 4000;
    // For those that end at a game time, or leave sparkles that fade after them: the world's clock goes on with the
    // ticks, and the wait lasts until whatever they left has gone too.
    bool lingers = false;
};

// Each scene and projectile of the campaign's spells, by its built-in id.
constexpr Row ROWS[] = {
    {249, 5},               // Meteor Storm Bombardment, before its launch
    {249, 120},             // and among its meteors
    {233, 5},               // Elysium's Fires, before the launch
    {233, 60},              // and while its meteors fall
    {239, 30},              // Elysium's Tears
    {280, 70},              // in its other colours
    {301, 20},              // Blacksphere
    {24, 4},                // the chromatic orb, as it forms
    {279, 12},              // and in flight
    {230, 40},              // the cloud kill's sweep
    {234, 10},              // Abyssal Fury, before its portal
    {234, 60},              // and while the copy sinks
    {244, 30},              // Desert Hell
    {246, 40},              // Chain Lightning Storm, while it zooms in
    {251, 10},              // Vuzar Fury
    {253, 30},              // the gearwork cannon, in its rise
    {254, 6},               // Celestial Host, while the caster fades
    {254, 200},             // and deep in its scene
    {260, 10},              // the spiritual hammer
    {261, 2},               // the called lightning
    {39, 10},               // the adder, coiling
    {39, 70},               // and struck
    {205, 30},              // speak with dead
    {227, 5},               // the force missile
    {281, 5},               // and its grenade
    {229, 20},              // the shroud of shadows
    {222, 10},              // Pacify
    {240, 5},               // Velka's Laughter
    {237, 5},               // Hold Undead
    {218, 5},               // Swarm Curse, flying
    {218, 60},              // and among its volleys
    {219, 2},               // a bolt of the swarm
    {270, 10},              // Conflagration, while the camera circles
    {270, 120},             // and once the stage is cleared
    {250, 30},              // Death Bolt, as the camera rises
    {250, 150},             // and in the storm
    {300, 20},              // the rune of Vossmir, before its globes
    {300, 150},             // and among them
    {241, 30},              // the axe of Vossmir
    {245, 30},              // Fire and Ice
    {248, 40},              // the Stygian Ice Storm
    {252, 20},              // the power word that blinds
    {265, 30},              // the power word that kills
    {266, 30, 4000, true},  // the globe of invulnerability
    {221, 3, 4000, true},   // the ice knife, in flight
    {232, 5},               // Bladestorm, before its blades
    {232, 60},              // and while its ring widens
    {231, 5},               // Howl of Pandemonium, before its volley
    {231, 140},             // and among its skulls
    {238, 5},               // Missile of Patience, the arrow before it flies
    {238, 40},              // and in flight
    {223, 0},               // Strength, Power of One and Improved Strength
    {287, 0},
    {228, 0},
    {263, 0},  // Vampiric Touch, Zezar's Kiss, Embalming and the Litany of Curses
    {288, 0},
    {289, 0},
    {204, 0},
};

TEST_F(SpellSceneSurvival, EveryKindEndsAndGivesTheViewBackWhenItsCasterOrTargetGoesMidway) {
    ScopedEngineMode campaign(3);
    for (const Row& row : ROWS) {
        for (Removed removed : {Removed::Caster, Removed::Target}) {
            SCOPED_TRACE(testing::Message()
                         << "projectile " << row.id << ", " << (removed == Removed::Caster ? "caster" : "target")
                         << " gone after " << row.removeAfter);
            CGameSprite& caster = Caster();
            CGameSprite& target = Enemy({420, 330});
            Prepare();
            const SceneView before = GivenBack();
            const size_t registered = Registered();
            CProjectile* made = CProjectile::DecodeProjectile(row.id, &caster, 10, nullptr);
            made->Fire(m_area, caster.GetId(), target.GetId(), target.GetPos(), 0, 0);
            Tick(row.removeAfter);
            CGameSprite& gone = removed == Removed::Caster ? caster : target;
            CGameSprite& stays = removed == Removed::Caster ? target : caster;
            gone.Destroy();
            EXPECT_TRUE(TickUntil(
                [&] {
                    if (!row.lingers) return Projectiles() == 0;
                    ++Game().m_worldTime.m_gameTime;
                    return Projectiles() == 0 && Registered() <= registered - 1;
                },
                row.endsWithin));
            EXPECT_TRUE(TintRunsOut());
            EXPECT_EQ(GivenBack(), before);
            EXPECT_EQ(Registered(), registered - 1);
            EXPECT_EQ(m_area->GetView().m_pFlashTint, nullptr);
            stays.Destroy();
            Tick(2);
        }
    }
}

// ---- Meteor Storm Bombardment

class MeteorStorm : public SpellSceneSurvival {};

TEST_F(MeteorStorm, ACutSceneAtAnyStageEndsTheSceneAndRestoresTheView) {
    ScopedEngineMode campaign(3);
    using Storm = COvSpellMeteorStormBombardment;
    for (uint8_t stage : {Storm::FREEZE, Storm::BEAM_RISES, Storm::DARKNESS, Storm::MOVIE, Storm::LAUNCH, Storm::STRIKE,
                          Storm::AFTERMATH, Storm::RECOVERY}) {
        SCOPED_TRACE(testing::Message() << "stage " << int{stage});
        CGameSprite& caster = Caster();
        CGameSprite& target = Enemy({420, 330});
        Prepare();
        const SceneView before = GivenBack();
        const size_t registered = Registered();
        auto* storm = dynamic_cast<Storm*>(CProjectile::DecodeProjectile(249, &caster, 10, nullptr));
        ASSERT_NE(storm, nullptr);
        EXPECT_GE(storm->m_meteorCount, 40);
        EXPECT_LE(storm->m_meteorCount, 60);
        ASSERT_TRUE(storm->Fire(m_area, caster.GetId(), target.GetId(), target.GetPos(), 0, 0));
        const int32_t id = storm->GetId();
        const auto inStage = [&] { return !FindObject(id) || storm->m_stage >= stage; };
        ASSERT_TRUE(TickUntil(inStage, 2000));
        ASSERT_TRUE(FindObject(id));
        ASSERT_EQ(storm->m_stage, stage);
        // Into the stage: the cut-scene begins.
        Tick(1);
        Game().m_scene.cutScene = true;
        Tick(8);
        EXPECT_EQ(FindObject(id), nullptr);
        EXPECT_TRUE(TickUntil([] { return Projectiles() == 0; }, 400)) << "the meteors go with it";
        Game().m_scene.cutScene = false;
        SceneView after = GivenBack();
        EXPECT_EQ(after, before);
        EXPECT_EQ(m_area->GetView().m_pFlashGamma, nullptr);
        EXPECT_TRUE(TintRunsOut());
        EXPECT_EQ(Registered(), registered);
        caster.Destroy();
        target.Destroy();
        Tick(2);
    }
}

TEST_F(MeteorStorm, EveryMeteorStrikesOnceAndTheSceneEndsWithTheFreezeGiven) {
    ScopedEngineMode campaign(3);
    CGameSprite& caster = Caster();
    CGameSprite& target = Enemy({420, 330});
    Prepare();
    const SceneView before = GivenBack();
    auto* storm =
        dynamic_cast<COvSpellMeteorStormBombardment*>(CProjectile::DecodeProjectile(249, &caster, 10, nullptr));
    ASSERT_NE(storm, nullptr);
    const uint8_t count = storm->m_meteorCount;
    ASSERT_TRUE(storm->Fire(m_area, caster.GetId(), target.GetId(), target.GetPos(), 0, 0));
    const int32_t id = storm->GetId();
    ASSERT_TRUE(TickUntil([&] { return storm->m_stage >= COvSpellMeteorStormBombardment::AFTERMATH; }, 2000));
    // Every meteor was fired, and each strike is counted once however often its update comes round again.
    EXPECT_EQ(storm->m_fired.size(), count);
    ASSERT_TRUE(
        TickUntil([&] { return !FindObject(id) || storm->m_stage >= COvSpellMeteorStormBombardment::RECOVERY; }, 2000));
    ASSERT_TRUE(FindObject(id));
    EXPECT_EQ(storm->m_struckCount, count);
    EXPECT_TRUE(TickUntil([] { return Projectiles() == 0; }, 1000));
    EXPECT_TRUE(TintRunsOut());
    SceneView after = GivenBack();
    after.brightness = before.brightness;  // the flash steps it back after the scene
    EXPECT_EQ(after, before);
}

// ---- Elysium's Tears

TEST_F(SpellSceneSurvival, ElysiumsTearsMakesAMeteorALevelUpToTenAndOneOfNoneStillEnds) {
    ScopedEngineMode campaign(3);
    const std::pair<int16_t, size_t> cases[] = {{12, 10}, {3, 3}, {0, 0}, {-4, 0}};
    for (auto [count, meteors] : cases) {
        COvSpellElysiumsTears tears(count, 0x20, 0x20, 0xFF);
        ASSERT_EQ(tears.m_meteors.size(), meteors) << count;
        for (size_t i = 0; i < meteors; ++i) EXPECT_EQ(tears.m_meteors[i]->IsLast(), i == meteors - 1) << count;
    }
    CGameSprite& caster = Caster();
    CGameSprite& target = Enemy({420, 330});
    Prepare();
    const SceneView before = GivenBack();
    CProjectile* none = new COvSpellElysiumsTears(0, 0x20, 0x20, 0xFF);
    ASSERT_TRUE(none->Fire(m_area, caster.GetId(), target.GetId(), target.GetPos(), 0, 0));
    EXPECT_TRUE(TickUntil([] { return Projectiles() == 0; }, 200));
    EXPECT_EQ(GivenBack(), before);
}

}  // namespace
