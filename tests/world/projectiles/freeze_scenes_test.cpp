// Blacksphere and Elysium's meteors: how they take the game freeze, and how they give it back, and the centring
// with it, on the ways out that are not their normal end.
#include "campaign/ostravelle.h"
#include "screens/view/zorbelin.h"
#include "screens/world/world_screen.h"
#include "support/engine_mode.h"
#include "support/game/test_creature.h"
#include "world/area/area.h"
#include "world/game/game.h"
#include "world/game/object_array.h"
#include "world/projectiles/scenes/blacksphere.h"
#include "world/projectiles/scenes/elysium.h"
#include "writers/image_writers.h"

namespace {

constexpr uint16_t BLACKSPHERE = 301;
constexpr uint16_t ELYSIUMS_TEARS = 239;
constexpr int32_t OTHER_SCENE = 0x7000;  // the owner of a freeze that is not the spell's

class FreezeScenes : public CreatureTest {
protected:
    CGameSprite& Caster() { return AddCreature(MakeCreaturePlan(CAIObjectType::EA_PC), {300, 300}); }
    CGameSprite& Enemy(CPoint at) { return AddCreature(MakeCreaturePlan(CAIObjectType::EA_ENEMY), at); }
    static bool Frozen() { return g_OVK->m_bGameFrozen != 0; }

    void SetUp() override {
        CreatureTest::SetUp();
        m_before = std::exchange(g_OVK, &m_rules);
    }
    void TearDown() override {
        Game().m_scene.cutScene = false;
        m_rules.Init();
        g_OVK = m_before;
        CreatureTest::TearDown();
    }

    COstravelle m_rules;
    COstravelle* m_before = nullptr;
};

TEST_F(FreezeScenes, BlacksphereReachesFartherFromPowerTen) {
    const std::pair<int32_t, int16_t> cases[] = {{10, 480}, {25, 480}, {9, 360}, {1, 360}};
    for (auto [power, reach] : cases) {
        COvSpellBlacksphere sphere(CResRef("S041WAVE"), power, 2, 100, CGameObject::LIST_BACK);
        EXPECT_EQ(sphere.m_explosionRange, reach) << power;
    }
}

// The casting picture has frames enough to pass the tenth, where a strong sphere shakes the screen.
class BlacksphereCasting : public FreezeScenes {
protected:
    void SetUp() override {
        AnimationArt art;
        std::vector<ArtFrame> frames;
        for (int i = 0; i < 14; ++i) frames.push_back({Image(4, 4, 0xFFFFFFFF), {2, 2}});
        art.AddSequence(frames);
        m_game.AddResource("s041cast.bam", WriteBam(art));
        FreezeScenes::SetUp();
    }
};

TEST_F(BlacksphereCasting, OnlyAPowerAboveNineShakesTheScreen) {
    ScopedEngineMode campaign(3);
    for (const int32_t power : {10, 9}) {
        CGameSprite& caster = Caster();
        CZorbelin& view = m_area->GetView();
        view.m_bShake = false;
        auto* sphere =
            dynamic_cast<COvSpellBlacksphere*>(CProjectile::DecodeProjectile(BLACKSPHERE, &caster, power, nullptr));
        ASSERT_NE(sphere, nullptr);
        ASSERT_TRUE(sphere->Fire(m_area, caster.GetId(), NO_OBJECT, {400, 300}, 0, 0));
        bool shook = false;
        ASSERT_TRUE(TickUntil(
            [&] {
                shook = shook || view.m_bShake;
                return sphere->m_stage >= COvSpellBlacksphere::PASS;
            },
            400));
        EXPECT_EQ(sphere->m_castingId, NO_OBJECT) << power << ": the casting passed its tenth frame";
        EXPECT_EQ(shook, power > 9) << power;
        ASSERT_TRUE(TickUntil([] { return Projectiles() == 0; }, 1000));
        caster.Destroy();
        Tick(2);
    }
}

// While another scene holds the game it only asks; the casting picture comes once, with the freeze.
TEST_F(FreezeScenes, BlacksphereShowsItsCastingOnceAsTheFreezeItAskedForIsGranted) {
    ScopedEngineMode campaign(3);
    CGameSprite& caster = Caster();
    g_OVK->SetGameFreeze(m_area, 1, false, OTHER_SCENE);
    ASSERT_TRUE(Frozen());
    auto* sphere = dynamic_cast<COvSpellBlacksphere*>(CProjectile::DecodeProjectile(BLACKSPHERE, &caster, 10, nullptr));
    ASSERT_NE(sphere, nullptr);
    ASSERT_TRUE(sphere->Fire(m_area, caster.GetId(), NO_OBJECT, {400, 300}, 0, 0));
    const int32_t id = sphere->GetId();
    Tick(4);
    const size_t registered = Registered();
    Tick(200);
    ASSERT_TRUE(FindObject(id));
    EXPECT_EQ(sphere->m_stage, COvSpellBlacksphere::FREEZE);
    EXPECT_EQ(sphere->m_castingId, NO_OBJECT);
    EXPECT_LE(Registered(), registered) << "nothing piles up while it waits";

    g_OVK->SetGameFreeze(m_area, 0, false, OTHER_SCENE);
    ASSERT_TRUE(TickUntil([&] { return sphere->m_stage != COvSpellBlacksphere::FREEZE; }, 100));
    EXPECT_EQ(g_OVK->m_freezeOwnerId, id);
    EXPECT_NE(sphere->m_castingId, NO_OBJECT);
    EXPECT_LE(Registered(), registered + 1);
    EXPECT_TRUE(TickUntil([&] { return !FindObject(id); }, 1000));
    EXPECT_FALSE(Frozen());
    EXPECT_TRUE(TickUntil([] { return Projectiles() == 0; }, 200));
}

TEST_F(FreezeScenes, BlacksphereCastInACutSceneShowsNoCastingAndTakesNoFreeze) {
    ScopedEngineMode campaign(3);
    CGameSprite& caster = Caster();
    Game().m_scene.cutScene = true;
    CProjectile* sphere = CProjectile::DecodeProjectile(BLACKSPHERE, &caster, 10, nullptr);
    ASSERT_TRUE(sphere->Fire(m_area, caster.GetId(), NO_OBJECT, {400, 300}, 0, 0));
    const size_t registered = Registered();
    Tick(4);
    EXPECT_EQ(dynamic_cast<COvSpellBlacksphere*>(sphere)->m_stage, COvSpellBlacksphere::CASTING);
    EXPECT_EQ(Registered(), registered);
    EXPECT_FALSE(Frozen());
    EXPECT_TRUE(TickUntil([] { return Projectiles() == 0; }, 1000));
}

// The controller has gone by then: the last meteor, cut short, is the one to give back the freeze and the centring
// that the launch took away.
TEST_F(FreezeScenes, ALastMeteorCutShortGivesBackTheFreezeAndTheCentring) {
    ScopedEngineMode campaign(3);
    CGameSprite& caster = Caster();
    CGameSprite& target = Enemy({420, 330});
    const int32_t watcher = AddCreature(MakeCreaturePlan(CAIObjectType::EA_PC), {200, 200}).GetId();
    WorldScreen().m_camera.m_nScrollLockId = watcher;
    ASSERT_EQ(Game().GetVisibleArea(), m_area);
    // The level is the number of meteors.
    CProjectile* tears = CProjectile::DecodeProjectile(ELYSIUMS_TEARS, &caster, 1, nullptr);
    ASSERT_TRUE(tears->Fire(m_area, caster.GetId(), target.GetId(), target.GetPos(), 0, 0));
    const int32_t id = tears->GetId();
    ASSERT_TRUE(TickUntil([&] { return !FindObject(id); }, 400));
    ASSERT_EQ(Projectiles(), 1u);
    EXPECT_TRUE(Frozen());
    EXPECT_EQ(WorldScreen().m_camera.m_nScrollLockId, NO_OBJECT) << "the launch scrolls to the meteors";

    Game().m_scene.cutScene = true;
    EXPECT_TRUE(TickUntil([] { return Projectiles() == 0; }, 20));
    EXPECT_FALSE(Frozen());
    EXPECT_EQ(WorldScreen().m_camera.m_nScrollLockId, watcher);
}

}  // namespace
