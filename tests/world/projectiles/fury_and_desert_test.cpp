#include "app/tavosh_mivrel.h"
#include "campaign/ostravelle.h"
#include "screens/view/cursor.h"
#include "screens/view/zorbelin.h"
#include "screens/world/world_screen.h"
#include "support/game/test_creature.h"
#include "video/vid_mode.h"
#include "world/area/area.h"
#include "world/effects/effect.h"
#include "world/effects/opcodes.h"
#include "world/game/game.h"
#include "world/projectiles/scenes/desert_hell.h"
#include "world/projectiles/scenes/vuzar_fury.h"

#include "marked_effects.h"

namespace {

constexpr uint16_t DESERT_HELL = 244;
constexpr uint16_t VUZAR_FURY = 251;
constexpr uint16_t CHAIN_LIGHTNING_STORM = 246;
constexpr uint16_t STYGIAN_ICE_STORM = 248;
constexpr uint16_t BLADESTORM = 232;

class FuryAndDesert : public CreatureTest {
protected:
    CGameSprite& Creature(uint8_t allegiance, CPoint at) { return AddCreature(MakeCreaturePlan(allegiance), at); }

    // The player follows the first, with a gamma that is no whole number.
    void Prepare(const CGameSprite& followed) {
        WorldScreen().m_camera.m_nScrollLockId = followed.GetId();
        m_game.App().GetObjectCursor()->m_bInitialized = true;
        m_game.App().GetVideoMode()->m_gamma = 1.4f;
    }
    bool Ended(size_t before) {
        return TickUntil([&] { return Registered() == before; }, 2000);
    }
};

TEST_F(FuryAndDesert, VuzarFuryBurnsThoseInReachWithItsOwnFireAndGivesTheViewBack) {
    CGameSprite& caster = Creature(CAIObjectType::EA_PC, {100, 100});
    CGameSprite& near = Creature(CAIObjectType::EA_ENEMY, {420, 300});
    CGameSprite& far = Creature(CAIObjectType::EA_ENEMY, {900, 300});
    CGameSprite& ally = Creature(CAIObjectType::EA_PC, {400, 320});
    Prepare(caster);
    const size_t before = Registered();
    CProjectile* fury = CProjectile::DecodeProjectile(VUZAR_FURY, &caster, 7, nullptr);
    ASSERT_TRUE(fury->Fire(m_area, caster.GetId(), NO_OBJECT, {400, 300}, 0, 0));
    EXPECT_TRUE(TickUntil([&] { return m_area->m_bHideMarkers; }, 20));
    ASSERT_TRUE(Ended(before));
    Tick(2);
    // No effects of its own, yet the fire, delayed, of the caster's level.
    EXPECT_EQ(MarksIn(near, OPCODE_DAMAGE), std::vector<int32_t>{7});
    EXPECT_TRUE(MarksIn(far, OPCODE_DAMAGE).empty());
    EXPECT_TRUE(MarksIn(ally, OPCODE_DAMAGE).empty());
    EXPECT_FALSE(m_area->m_bHideMarkers);
    EXPECT_TRUE(m_game.App().GetObjectCursor()->m_bInitialized);
    EXPECT_EQ(WorldScreen().m_camera.m_nScrollLockId, caster.GetId());
}

// The carriers are plain projectiles, but the spells' own effects stay the spells': one who turns a spell's
// projectiles turns those alone, and Vuzar Fury's fire, which is the carrier's, still burns him.
TEST_F(FuryAndDesert, TheScenesHandOnTheirOwnEffectsAsTheirOwnProjectiles) {
    const std::pair<uint16_t, const char*> spells[] = {
        {VUZAR_FURY, "Vuzar Fury"}, {DESERT_HELL, "Desert Hell"}, {CHAIN_LIGHTNING_STORM, "Chain Lightning Storm"}};
    for (const auto& [spell, name] : spells) {
        SCOPED_TRACE(name);
        const int32_t ownType = spell - 1;
        CGameSprite& caster = Creature(CAIObjectType::EA_PC, {100, 100});
        CGameSprite& plain = Creature(CAIObjectType::EA_ENEMY, {420, 300});
        CGameSprite& turning = Creature(CAIObjectType::EA_ENEMY, {380, 300});
        turning.AddEffect(CGameEffect::Create({.opcode = OPCODE_BOUNCE_PROJECTILE,
                                               .param2 = ownType,
                                               .timing = CGameEffect::EFFECTTYPE_TIME,
                                               .duration = 6000}),
                          CGameAIBase::EFFECT_LIST_TIMED, true, true);
        turning.m_rebuild.m_bEffectsChanged = true;
        turning.ProcessEffectList(true);
        ASSERT_TRUE(turning.GetActiveStats().m_bounceProjectile.OnList(ownType));
        const size_t before = Registered();
        CProjectile* scene = CProjectile::DecodeProjectile(spell, &caster, 7, nullptr);
        scene->AddEffect(Marked(3, CGameEffect::TARGET_BY_PROJECTILE));
        ASSERT_TRUE(scene->Fire(m_area, caster.GetId(), NO_OBJECT, {400, 300}, 0, 0));
        ASSERT_TRUE(Ended(before));
        Tick(2);
        EXPECT_EQ(MarksIn(plain), std::vector<int32_t>{3});
        EXPECT_TRUE(MarksIn(turning).empty());
        if (spell == VUZAR_FURY) {
            EXPECT_EQ(MarksIn(turning, OPCODE_DAMAGE), std::vector<int32_t>{7});
        }
        for (CGameSprite* creature : {&caster, &plain, &turning}) creature->Destroy();
        Tick(2);
    }
}

TEST_F(FuryAndDesert, AnAbortedVuzarFuryShowsThePointerAndMarkersAndItsDarknessRunsOut) {
    CGameSprite& caster = Creature(CAIObjectType::EA_PC, {100, 100});
    Prepare(caster);
    const size_t before = Registered();
    CProjectile* fury = CProjectile::DecodeProjectile(VUZAR_FURY, &caster, 7, nullptr);
    ASSERT_TRUE(fury->Fire(m_area, caster.GetId(), NO_OBJECT, {400, 300}, 0, 0));
    Tick(6);
    ASSERT_NE(m_area->GetView().m_pFlashTint, nullptr);
    Game().m_scene.partyDeathTicks = 10;
    EXPECT_TRUE(TickUntil([&] { return Registered() == before; }, 10));
    Game().m_scene.partyDeathTicks = 0;
    EXPECT_FALSE(m_area->m_bHideMarkers);
    EXPECT_TRUE(m_game.App().GetObjectCursor()->m_bInitialized);
    EXPECT_TRUE(TickUntil([&] { return m_area->GetView().m_pFlashTint == nullptr; }, 300));
}

TEST_F(FuryAndDesert, TheDesertSparesOnlyThoseWhollyImmuneToFire) {
    CGameSprite& caster = Creature(CAIObjectType::EA_PC, {100, 100});
    CGameSprite& almost = Creature(CAIObjectType::EA_ENEMY, {420, 300});
    CGameSprite& immune = Creature(CAIObjectType::EA_ENEMY, {380, 300});
    CGameSprite& magicImmune = Creature(CAIObjectType::EA_ENEMY, {400, 280});
    CGameSprite& beyond = Creature(CAIObjectType::EA_ENEMY, {400, 320});
    almost.GetActiveStats().SetAtOffset(CDerivedStats::OFFSET_RESISTFIRE, 99);
    beyond.GetActiveStats().SetAtOffset(CDerivedStats::OFFSET_RESISTMAGICFIRE, 120);
    immune.GetActiveStats().SetAtOffset(CDerivedStats::OFFSET_RESISTFIRE, 100);
    magicImmune.GetActiveStats().SetAtOffset(CDerivedStats::OFFSET_RESISTMAGICFIRE, 100);
    const float zoom = m_area->GetView().m_fZoom;
    const size_t before = Registered();
    CProjectile* desert = CProjectile::DecodeProjectile(DESERT_HELL, &caster, 7, nullptr);
    desert->AddEffect(Marked(3, CGameEffect::TARGET_BY_PROJECTILE));
    ASSERT_TRUE(desert->Fire(m_area, caster.GetId(), NO_OBJECT, {400, 300}, 0, 0));
    ASSERT_TRUE(Ended(before));
    Tick(2);
    EXPECT_EQ(MarksIn(almost), std::vector<int32_t>{3});
    EXPECT_TRUE(MarksIn(immune).empty());
    EXPECT_TRUE(MarksIn(magicImmune).empty());
    EXPECT_TRUE(MarksIn(beyond).empty()) << "past wholly immune";
    EXPECT_FLOAT_EQ(m_area->GetView().m_fZoom, zoom);
    EXPECT_TRUE(m_area->GetView().m_bWallPolys);
}

TEST_F(FuryAndDesert, AnAbortAfterTheDesertCameGivesTheAreaItsOwnBackgroundAndTheGammaAsItWas) {
    CGameSprite& caster = Creature(CAIObjectType::EA_PC, {100, 100});
    Prepare(caster);
    CZorbelin& view = m_area->GetView();
    const float zoom = view.m_fZoom;
    const size_t before = Registered();
    auto* desert = dynamic_cast<COvSpellDesertHell*>(CProjectile::DecodeProjectile(DESERT_HELL, &caster, 7, nullptr));
    ASSERT_NE(desert, nullptr);
    ASSERT_TRUE(desert->Fire(m_area, caster.GetId(), NO_OBJECT, {400, 300}, 0, 0));
    ASSERT_TRUE(TickUntil([&] { return desert->m_stage >= COvSpellDesertHell::STAGE_DELIVER; }, 600));
    EXPECT_FALSE(view.m_bWallPolys);
    Tick(6);
    Game().m_scene.cutScene = true;
    EXPECT_TRUE(TickUntil([&] { return Registered() == before; }, 10));
    Game().m_scene.cutScene = false;
    EXPECT_TRUE(view.m_bWallPolys);
    EXPECT_FLOAT_EQ(view.m_fZoom, zoom);
    EXPECT_FLOAT_EQ(m_game.App().GetVideoMode()->m_gamma, 1.4f);
    EXPECT_TRUE(TickUntil([&] { return view.m_pFlashBrightness == nullptr; }, 600)) << "its pulse runs out";
    EXPECT_EQ(WorldScreen().m_camera.m_nScrollLockId, caster.GetId());
}

TEST_F(FuryAndDesert, AnAbortGivesTheZoomAtFiringBackNotTheOneWhenTheFreezeCame) {
    CGameSprite& caster = Creature(CAIObjectType::EA_PC, {100, 100});
    CGameSprite& enemy = Creature(CAIObjectType::EA_ENEMY, {420, 300});
    enemy.m_baseStats.m_hitPoints = 500;
    COstravelle rules;
    COstravelle* before = std::exchange(g_OVK, &rules);
    CZorbelin& view = m_area->GetView();
    const float zoom = view.m_fZoom;
    constexpr float PLAYERS = 0.9f;
    constexpr int32_t OTHER = 9001;
    const std::pair<uint16_t, const char*> spells[] = {{DESERT_HELL, "Desert Hell"},
                                                       {STYGIAN_ICE_STORM, "Stygian Ice Storm"},
                                                       {CHAIN_LIGHTNING_STORM, "Chain Lightning Storm"},
                                                       {BLADESTORM, "Bladestorm"}};
    for (const auto& [spell, name] : spells) {
        SCOPED_TRACE(name);
        rules.SetGameFreeze(m_area, 1, false, OTHER);
        CProjectile* scene = CProjectile::DecodeProjectile(spell, &caster, 7, nullptr);
        ASSERT_TRUE(scene->Fire(m_area, caster.GetId(), enemy.GetId(), {400, 300}, 0, 0));
        const int32_t id = scene->GetId();
        Tick(20);
        // The player zooms while the spell waits for the freeze that another holds.
        view.SetZoom(PLAYERS, true);
        rules.SetGameFreeze(m_area, 0, false, OTHER);
        ASSERT_TRUE(TickUntil([&] { return view.m_fZoom != PLAYERS; }, 600)) << "the scene zooms";
        Game().m_scene.cutScene = true;
        EXPECT_TRUE(TickUntil([&] { return !FindObject(id); }, 10));
        Game().m_scene.cutScene = false;
        EXPECT_FLOAT_EQ(view.m_fZoom, zoom);
        EXPECT_FALSE(rules.m_bGameFrozen);
        Tick(20);
    }
    g_OVK = before;
}

}  // namespace
