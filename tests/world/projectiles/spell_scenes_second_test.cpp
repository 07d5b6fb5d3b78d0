// The second half of the campaign's spell scenes in a running game: each one's main course, and each way out of it
// leaving the view, the freeze and the creatures as it found them.
#include <algorithm>
#include <set>

#include "campaign/multi_fire_shots.h"
#include "campaign/ostravelle.h"
#include "screens/view/cursor.h"
#include "screens/view/zorbelin.h"
#include "screens/world/world_screen.h"
#include "support/engine_mode.h"
#include "support/game/test_creature.h"
#include "video/frame_picture.h"
#include "video/vid_mode.h"
#include "world/animation/animation_type.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/effects/effect.h"
#include "world/effects/opcodes.h"
#include "world/projectiles/ice_knife.h"
#include "world/projectiles/projectile.h"
#include "world/projectiles/scenes/conflagration.h"
#include "world/projectiles/scenes/death_bolt.h"
#include "world/projectiles/scenes/fire_and_ice.h"
#include "world/projectiles/scenes/power_words.h"
#include "world/projectiles/scenes/vossmir.h"
#include "world/rules/game_options.h"
#include "world/rules/game_save.h"
#include "world/visuals/screen_flash.h"
#include "writers/image_writers.h"

#include "marked_effects.h"

namespace {

// A picture of one sequence that ends on the given frame.
Bytes EndingOn(int16_t lastFrame) {
    AnimationArt art;
    std::vector<ArtFrame> frames;
    for (int16_t i = 0; i <= lastFrame; ++i) frames.push_back({Image(4, 4, 0xFFFFFFFFu), {2, 2}});
    art.AddSequence(frames);
    return WriteBam(art);
}

constexpr int16_t RUNE_SOUND_FRAME = 38;

class SecondScenes : public CreatureTest {
protected:
    void SetUp() override {
        // The power words' pictures end on the frame of their strike.
        m_game.AddResource("s085pwbd.bam", EndingOn(COvSpellPowerWordBlind::STRIKE_FRAME));
        m_game.AddResource("s099blad.bam", EndingOn(COvSpellPowerWordKill::STRIKE_FRAME));
        // Fire columns that end on the frame of the translucency and on that of the strike.
        m_game.AddResource("column6.bam", EndingOn(6));
        m_game.AddResource("column50.bam", EndingOn(50));
        // A globe that ends on its last sound, and the rune on its own.
        m_game.AddResource("globe60.bam", EndingOn(COvSpellGlobeOfInvulnerability::THIRD_SOUND_FRAME));
        m_game.AddResource("s914rune.bam", EndingOn(RUNE_SOUND_FRAME));
        CreatureTest::SetUp();
    }

    CGameSprite& Caster() { return AddCreature(MakeCreaturePlan(CAIObjectType::EA_PC), {300, 300}); }
    CGameSprite& Enemy(CPoint at, int16_t hitPoints = 10) {
        CGameSprite& creature = AddCreature(MakeCreaturePlan(CAIObjectType::EA_ENEMY), at);
        creature.m_baseStats.m_hitPoints = hitPoints;
        return creature;
    }

    // The view follows a bystander.
    void Follow() {
        const int32_t watcher = AddCreature(MakeCreaturePlan(CAIObjectType::EA_PC), {200, 200}).GetId();
        WorldScreen().m_camera.m_nScrollLockId = watcher;
        WorldScreen().m_camera.m_nCenteringId = NO_OBJECT;
        m_game.App().GetObjectCursor()->m_bInitialized = true;
        m_followed = watcher;
    }

    bool Frozen() const { return g_OVK && g_OVK->m_bGameFrozen; }
    int32_t Followed() const { return WorldScreen().m_camera.m_nScrollLockId; }
    bool TintGone() {
        return TickUntil([this] { return m_area->GetView().m_pFlashTint == nullptr; }, 600);
    }
    // Ticks with the world's clock running, for what ends at a game time.
    void TickTime(int frames) {
        for (int i = 0; i < frames; ++i) ++Game().m_worldTime.m_gameTime, Tick();
    }

    int32_t m_followed = NO_OBJECT;
};

// The campaign's rules for the length of a test: a freeze that another holds, hit triggers that are sent.
struct CampaignRules {
    COstravelle rules;
    COstravelle* before = std::exchange(g_OVK, &rules);
    ~CampaignRules() { g_OVK = before; }
};

CProjectile* Make(uint16_t id, CGameSprite& caster, int32_t level = 10) {
    return CProjectile::DecodeProjectile(id, &caster, level, nullptr);
}

// ---- The power words

TEST_F(SecondScenes, TheBlindWordsPoolTakesTheWeakestWhileItLastsAndSkipsTheDeadAndTheStrong) {
    ScopedEngineMode campaign(3);
    // 10, 20 and 90: the pool is 30, and the third is spared; 100 and more, or below -9, are never counted.
    const int32_t a = Enemy({400, 300}, 20).GetId();
    const int32_t b = Enemy({410, 300}, 90).GetId();
    const int32_t c = Enemy({420, 300}, 10).GetId();
    const int32_t strong = Enemy({430, 300}, 100).GetId();
    int32_t pool = -1;
    bool spared = false;
    const std::vector<int32_t> blinded = COvSpellPowerWordBlind::Blinded({a, b, c, strong}, pool, &spared);
    EXPECT_EQ(pool, 30);
    EXPECT_EQ(blinded, (std::vector<int32_t>{c, a}));
    // The pool ran out before the third: the word leaves the light as it is.
    EXPECT_TRUE(spared);
    EXPECT_EQ(COvSpellPowerWordBlind::Blinded({a, c}, pool, &spared), (std::vector<int32_t>{c, a}));
    EXPECT_FALSE(spared);
    // One that could never be blinded is not one that the pool spared.
    EXPECT_TRUE(COvSpellPowerWordBlind::Blinded({strong}, pool, &spared).empty());
    EXPECT_EQ(pool, 0);
    EXPECT_FALSE(spared);
}

TEST_F(SecondScenes, TheBlindWordRestoresARunningTintOnlyWhenItsPoolCoveredEveryoneItFound) {
    ScopedEngineMode campaign(3);
    CampaignRules rules;
    CZorbelin& view = m_area->GetView();
    // 10 and 20 both go blind; with 90 beside them the pool runs out and the light is left as it is.
    const std::pair<std::vector<int16_t>, bool> cases[] = {{{10, 20}, true}, {{10, 20, 90}, false}};
    for (const auto& [hitPoints, restored] : cases) {
        SCOPED_TRACE(testing::Message() << hitPoints.size() << " creatures");
        CGameSprite& caster = Caster();
        std::vector<CGameSprite*> near;
        for (size_t i = 0; i < hitPoints.size(); ++i)
            near.push_back(&Enemy({420 + 10 * static_cast<int32_t>(i), 330}, hitPoints[i]));
        const uint32_t light = view.GetGlobalLighting();
        view.m_pFlashTint = std::make_shared<CScreenRangeFlashTint>(&view, RangeFlashType::Hold, 1, light, 0, light, -1,
                                                                    -1, -1, 0, -1, -1, 0, true);
        CProjectile* word = Make(252, caster);
        ASSERT_TRUE(word->Fire(m_area, caster.GetId(), near[0]->GetId(), near[0]->GetPos(), 0, 0));
        const int32_t wordId = word->GetId();
        ASSERT_TRUE(TickUntil([&] { return !FindObject(wordId); }, 1000));
        ASSERT_NE(view.m_pFlashTint, nullptr);
        EXPECT_EQ(view.m_pFlashTint->GetType() == RangeFlashType::Jump, restored);
        view.m_pFlashTint.reset();
        caster.Destroy();
        for (CGameSprite* creature : near) creature->Destroy();
        Tick(2);
    }
}

TEST_F(SecondScenes, EitherPowerWordSwitchesCentringBackOnAtItsEndAndAtAnAbort) {
    ScopedEngineMode campaign(3);
    for (uint16_t id : {uint16_t{252}, uint16_t{265}}) {
        for (bool aborted : {false, true}) {
            SCOPED_TRACE(testing::Message() << "word " << id << (aborted ? ", broken off" : ", to its end"));
            CGameSprite& caster = Caster();
            CGameSprite& target = Enemy({420, 330});
            Follow();
            const float zoom = m_area->GetView().m_fZoom;
            CProjectile* word = Make(id, caster);
            ASSERT_TRUE(word->Fire(m_area, caster.GetId(), target.GetId(), target.GetPos(), 0, 0));
            const int32_t wordId = word->GetId();
            ASSERT_TRUE(TickUntil([&] { return Followed() == NO_OBJECT || !FindObject(wordId); }, 200));
            if (aborted) Game().m_scene.partyDeathTicks = 5;
            EXPECT_TRUE(TickUntil([&] { return !FindObject(wordId); }, 1000));
            Game().m_scene.partyDeathTicks = 0;
            EXPECT_EQ(Followed(), m_followed);
            EXPECT_FALSE(Frozen());
            EXPECT_EQ(m_area->GetView().m_fZoom, zoom);
            caster.Destroy();
            target.Destroy();
            Tick(2);
        }
    }
}

TEST_F(SecondScenes, AWordWhoseStrikeFrameIsItsLastStrikesOnceAndEnds) {
    ScopedEngineMode campaign(3);
    CampaignRules rules;
    for (uint16_t id : {uint16_t{252}, uint16_t{265}}) {
        SCOPED_TRACE(testing::Message() << "word " << id);
        CGameSprite& caster = Caster();
        CGameSprite& target = Enemy({420, 330}, 10);
        CProjectile* word = Make(id, caster);
        ASSERT_TRUE(word->Fire(m_area, caster.GetId(), target.GetId(), target.GetPos(), 0, 0));
        const int32_t wordId = word->GetId();
        EXPECT_TRUE(TickUntil([&] { return !FindObject(wordId); }, 1000));
        EXPECT_FALSE(Frozen());
        if (id == 252) {
            size_t blindings = 0;
            for (const auto& effect : target.m_timedEffectList) blindings += effect->m_opcode == OPCODE_BLINDNESS;
            EXPECT_EQ(blindings, 1u);
        }
        caster.Destroy();
        target.Destroy();
        Tick(2);
    }
}

TEST_F(SecondScenes, AKillWordAtAStrongCreatureIsResistedAndOneAtAGoneCreatureFreesItself) {
    ScopedEngineMode campaign(3);
    CGameSprite& caster = Caster();
    const std::pair<int16_t, bool> cases[] = {{121, true}, {120, false}};
    for (auto [hitPoints, resisted] : cases) {
        CGameSprite& target = Enemy({420, 330}, hitPoints);
        auto* word = dynamic_cast<COvSpellPowerWordKill*>(Make(265, caster));
        ASSERT_NE(word, nullptr);
        ASSERT_TRUE(word->Fire(m_area, caster.GetId(), target.GetId(), target.GetPos(), 0, 0));
        EXPECT_EQ(word->Resisted(), resisted) << hitPoints;
        word->RemoveSelf();
        target.Destroy();
        Tick(2);
    }
    const size_t registered = Registered();
    EXPECT_FALSE(Make(265, caster)->Fire(m_area, caster.GetId(), 9999, {0, 0}, 0, 0));
    EXPECT_EQ(Registered(), registered);
}

TEST_F(SecondScenes, TheGlobePulsesOnceARoundAfterAFullRoundAndDissolvesAtItsEndTime) {
    ScopedEngineMode campaign(3);
    const int32_t round = CGameAnimationType::ROUND_LENGTH;
    CGameAnimationType::ROUND_LENGTH = 51;
    CGameSprite& caster = Caster();
    auto* globe = dynamic_cast<COvSpellGlobeOfInvulnerability*>(Make(266, caster, 2));
    ASSERT_NE(globe, nullptr);
    EXPECT_EQ(globe->m_endTime, Game().m_worldTime.m_gameTime + 150);
    ASSERT_TRUE(globe->Fire(m_area, caster.GetId(), caster.GetId(), {0, 0}, 0, 0));
    EXPECT_EQ(globe->GetPos(), caster.GetPos());
    const int32_t id = globe->GetId();
    int pulses = 0;
    for (int update = 1; update <= 140 && FindObject(id); ++update) {
        globe->AIUpdate();
        if (globe->m_pulseCountdown == 51 && update > 1) {
            ++pulses;
            EXPECT_TRUE(update == 52 || update == 104) << update;
        }
    }
    EXPECT_EQ(pulses, 2);
    TickTime(200);
    EXPECT_EQ(FindObject(id), nullptr);
    CGameAnimationType::ROUND_LENGTH = round;
}

// ---- Conflagration and Death Bolt

TEST_F(SecondScenes, ConflagrationWithItsCasterGoneBeforeTheAuraEndsAtOnceAndGivesTheFreezeBack) {
    ScopedEngineMode campaign(3);
    CGameSprite& caster = Caster();
    CGameSprite& target = Enemy({420, 330});
    Follow();
    auto* scene = dynamic_cast<COvSpellConflagration*>(Make(270, caster));
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(scene->Fire(m_area, caster.GetId(), target.GetId(), target.GetPos(), 0, 0));
    const int32_t id = scene->GetId();
    ASSERT_TRUE(TickUntil([&] { return scene->m_stage == COvSpellConflagration::AURA; }, 200));
    caster.Destroy();
    EXPECT_TRUE(TickUntil([&] { return !FindObject(id); }, 40));
    EXPECT_FALSE(Frozen());
    EXPECT_EQ(Followed(), m_followed);
    EXPECT_TRUE(TickUntil([] { return Projectiles() == 0; }, 100)) << "the aura goes with it";
}

TEST_F(SecondScenes, ConflagrationSpinsTheCameraTheOtherWayRoundForAnEvilCaster) {
    ScopedEngineMode campaign(3);
    CGameSprite& caster = Caster();
    CGameSprite& target = Enemy({420, 330});
    // Lawful, neutral and chaotic evil; lawful good and true neutral.
    const std::pair<uint8_t, int32_t> cases[] = {{19, -15}, {35, -15}, {51, -15}, {17, 15}, {34, 15}};
    for (auto [alignment, step] : cases) {
        caster.SetAIType(CAIObjectType(CAIObjectType::EA_PC, 0, 0, 0, 0, 0, alignment, caster.GetId()), true, true);
        auto* scene = dynamic_cast<COvSpellConflagration*>(Make(270, caster));
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(scene->m_orbitStep, 0) << "set only as it is fired";
        ASSERT_TRUE(scene->Fire(m_area, caster.GetId(), target.GetId(), target.GetPos(), 0, 0));
        EXPECT_EQ(scene->m_orbitStep, step) << int{alignment};
        scene->RemoveSelf();
        Tick(2);
    }
}

TEST_F(SecondScenes, ConflagrationAsksForTheFreezeAtItsOwnRateWhileAnotherHoldsIt) {
    ScopedEngineMode campaign(3);
    CampaignRules rules;
    CGameSprite& caster = Caster();
    CGameSprite& target = Enemy({420, 330});
    constexpr int32_t OTHER = 9001;
    g_OVK->SetGameFreeze(m_area, 1, false, OTHER);
    auto* scene = dynamic_cast<COvSpellConflagration*>(Make(270, caster));
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(scene->Fire(m_area, caster.GetId(), target.GetId(), target.GetPos(), 0, 0));
    Tick(40);
    EXPECT_EQ(scene->m_stage, COvSpellConflagration::FREEZE);
    EXPECT_EQ(scene->m_nAISpeed, 180);
    g_OVK->SetGameFreeze(m_area, 0, false, OTHER);
    EXPECT_TRUE(TickUntil([&] { return scene->m_stage != COvSpellConflagration::FREEZE; }, 300));
    EXPECT_EQ(scene->m_nAISpeed, 2);
}

TEST_F(SecondScenes, ConflagrationClearsTheStageKeepingTheTargetAndAnAbortGivesTheLightAndTheCreaturesBack) {
    ScopedEngineMode campaign(3);
    CGameSprite& caster = Caster();
    CGameSprite& target = Enemy({420, 330});
    CGameSprite& bystander = Enemy({500, 330});
    Follow();
    auto* scene = dynamic_cast<COvSpellConflagration*>(Make(270, caster));
    ASSERT_TRUE(scene->Fire(m_area, caster.GetId(), target.GetId(), target.GetPos(), 0, 0));
    const int32_t id = scene->GetId();
    // The caster may be of either side; an evil one spins the other way round.
    EXPECT_EQ(scene->m_orbitStep, 15);
    ASSERT_TRUE(TickUntil([&] { return scene->m_stage >= COvSpellConflagration::MOVIE; }, 1500));
    EXPECT_FALSE(bystander.m_presence.m_bActive);
    EXPECT_TRUE(target.m_presence.m_bActive);
    ASSERT_NE(m_area->GetView().m_pFlashTint, nullptr);
    Game().m_scene.cutScene = true;
    EXPECT_TRUE(TickUntil([&] { return !FindObject(id); }, 10));
    Game().m_scene.cutScene = false;
    EXPECT_TRUE(bystander.m_presence.m_bActive);
    EXPECT_TRUE(caster.m_presence.m_bActive);
    EXPECT_TRUE(TintGone()) << "the darkening does not stay at its bound";
    EXPECT_FALSE(Frozen());
    EXPECT_EQ(Followed(), m_followed);
    EXPECT_FALSE(m_area->m_bHideMarkers);
}

TEST_F(SecondScenes, ConflagrationGoesOnWithoutAMovieInACutScenesInputModeAndBurnsToItsEnd) {
    ScopedEngineMode campaign(3);
    CGameSprite& caster = Caster();
    CGameSprite& target = Enemy({420, 330});
    Follow();
    Game().m_gameSave.m_mode = CGameSave::MODE_CUTSCENE;
    auto* scene = dynamic_cast<COvSpellConflagration*>(Make(270, caster));
    ASSERT_TRUE(scene->Fire(m_area, caster.GetId(), target.GetId(), target.GetPos(), 0, 0));
    const int32_t id = scene->GetId();
    EXPECT_TRUE(TickUntil([&] { return !FindObject(id); }, 3000));
    Game().m_gameSave.m_mode = 0;
    EXPECT_TRUE(TintGone());
    EXPECT_EQ(Followed(), m_followed);
    EXPECT_TRUE(m_game.App().GetObjectCursor()->m_bInitialized);
}

TEST_F(SecondScenes, AFireColumnWhoseLastFrameIsAMarkStillEndsTheSceneAndEachMarkActsOnce) {
    ScopedEngineMode campaign(3);
    CGameSprite& caster = Caster();
    Follow();
    Game().m_gameSave.m_mode = CGameSave::MODE_CUTSCENE;
    // A column of 7 frames ends on the translucency and never reaches the strike; one of 51 ends on the strike.
    const std::pair<const char*, size_t> cases[] = {{"COLUMN6", 0}, {"COLUMN50", 1}};
    // What the strike carries, told apart from the column's own translucency of 128.
    constexpr int32_t STRUCK = 5;
    int16_t y = 300;
    for (const auto& [column, strikes] : cases) {
        CGameSprite& target = Enemy({420, y += 40});
        auto* scene = new COvSpellConflagration(CResRef(column));
        scene->AddEffect(Marked(STRUCK, CGameEffect::TARGET_BY_PROJECTILE, OPCODE_TRANSLUCENT));
        ASSERT_TRUE(scene->Fire(m_area, caster.GetId(), target.GetId(), target.GetPos(), 0, 0));
        const int32_t id = scene->GetId();
        ASSERT_TRUE(TickUntil([&] { return scene->m_stage == COvSpellConflagration::FIRE_COLUMN; }, 1500)) << column;
        // Every effect that comes to the target, by its kind, seen as it comes.
        std::set<const CGameEffect*> translucent, struck;
        const auto look = [&] {
            for (const auto& effect : target.m_timedEffectList) {
                if (effect->m_opcode != OPCODE_TRANSLUCENT) continue;
                (effect->m_param1 == STRUCK ? struck : translucent).insert(effect.get());
            }
        };
        // Drawn on every frame, which brings a looping picture's frame back round.
        for (int i = 0; i < 300 && FindObject(id); ++i) scene->m_animation->GetPicture(0), Tick(), look();
        EXPECT_EQ(FindObject(id), nullptr) << column;
        for (int i = 0; i < 10; ++i) Tick(), look();
        EXPECT_EQ(translucent.size(), 1u) << column;
        EXPECT_EQ(struck.size(), strikes) << column;
    }
    Game().m_gameSave.m_mode = 0;
    EXPECT_FALSE(Frozen());
    EXPECT_EQ(Followed(), m_followed);
}

TEST_F(SecondScenes, ADeathBoltBrokenOffDuringItsDescentStillArrivesAndGivesZoomFogAndLightBack) {
    ScopedEngineMode campaign(3);
    CGameSprite& caster = Caster();
    CGameSprite& target = Enemy({420, 330});
    Follow();
    const CZorbelin& view = m_area->GetView();
    const float zoom = view.m_fZoom;
    auto* bolt = dynamic_cast<COvSpellDeathBolt*>(Make(250, caster));
    ASSERT_TRUE(bolt->Fire(m_area, caster.GetId(), target.GetId(), target.GetPos(), 0, 0));
    const int32_t id = bolt->GetId();
    ASSERT_TRUE(TickUntil([&] { return bolt->m_stage >= COvSpellDeathBolt::DESCENT; }, 500));
    EXPECT_FALSE(view.m_bFogEnabled);
    EXPECT_EQ(view.m_fZoom, CZorbelin::MAXZOOM_IN);
    EXPECT_FALSE(target.m_presence.m_bActive);
    Game().m_scene.partyDeathTicks = 3;
    Tick(3);
    Game().m_scene.partyDeathTicks = 0;
    EXPECT_EQ(FindObject(id), nullptr);
    EXPECT_TRUE(view.m_bFogEnabled);
    EXPECT_EQ(view.m_fZoom, zoom);
    EXPECT_TRUE(target.m_presence.m_bActive);
    EXPECT_TRUE(TintGone());
    EXPECT_FALSE(Frozen());
    EXPECT_TRUE(TickUntil([] { return Projectiles() == 0; }, 100)) << "clouds, stars and flash go with it";
}

// The zoom it gives back is the one from before its scene, not one the player chose during the rise.
TEST_F(SecondScenes, ADeathBoltBrokenOffGivesBackTheZoomFromBeforeItsScene) {
    ScopedEngineMode campaign(3);
    CGameSprite& caster = Caster();
    CGameSprite& target = Enemy({420, 330});
    CZorbelin& view = m_area->GetView();
    const float zoom = view.m_fZoom;
    auto* bolt = dynamic_cast<COvSpellDeathBolt*>(Make(250, caster));
    ASSERT_TRUE(bolt->Fire(m_area, caster.GetId(), target.GetId(), target.GetPos(), 0, 0));
    const int32_t id = bolt->GetId();
    ASSERT_TRUE(TickUntil([&] { return bolt->m_sceneStarted; }, 500));
    ASSERT_EQ(bolt->m_stage, COvSpellDeathBolt::RISE);
    view.SetZoom(0.9f, true);
    ASSERT_TRUE(TickUntil([&] { return bolt->m_stage >= COvSpellDeathBolt::DESCENT; }, 500));
    Game().m_scene.partyDeathTicks = 3;
    EXPECT_TRUE(TickUntil([&] { return !FindObject(id); }, 10));
    Game().m_scene.partyDeathTicks = 0;
    EXPECT_FLOAT_EQ(view.m_fZoom, zoom);
}

// ---- The rune and the axe

// Each is drawn on every frame, which brings a looping picture's frame back round.
TEST_F(SecondScenes, AGlobeAndARuneWhosePicturesEndOnTheirLastSoundStillStopPlaying) {
    ScopedEngineMode campaign(3);
    CGameSprite& caster = Caster();
    CGameSprite& target = Enemy({420, 330});
    auto* globe = new COvSpellGlobeOfInvulnerability(100, CResRef("GLOBE60"));
    ASSERT_TRUE(globe->Fire(m_area, caster.GetId(), NO_OBJECT, caster.GetPos(), 0, 0));
    EXPECT_TRUE(TickUntil(
        [&] {
            globe->m_animation->GetPicture(0);
            return !globe->m_bPlaying;
        },
        200));
    globe->RemoveSelf();
    Tick(2);

    auto* rune = dynamic_cast<COvSpellRuneOfVossmir*>(Make(300, caster));
    ASSERT_TRUE(rune->Fire(m_area, caster.GetId(), target.GetId(), target.GetPos(), 0, 0));
    const int32_t id = rune->GetId();
    EXPECT_TRUE(TickUntil(
        [&] {
            if (!FindObject(id)) return true;
            rune->m_animation->GetPicture(0);
            return rune->m_globesShown > 0;
        },
        1500));
    ASSERT_NE(FindObject(id), nullptr);
    EXPECT_GT(rune->m_globesShown, 0) << "its globes come once it has played";
    Game().m_scene.cutScene = true;
    EXPECT_TRUE(TickUntil([&] { return !FindObject(id); }, 10));
    Game().m_scene.cutScene = false;
}

TEST_F(SecondScenes, TheRuneCallsUpItsGlobesOnTheTablePlacesAndAnAbortGivesZoomTintAndLightBack) {
    ScopedEngineMode campaign(3);
    CGameSprite& caster = Caster();
    CGameSprite& target = Enemy({420, 330});
    Follow();
    CVidMode& mode = *m_game.App().GetVideoMode();
    mode.m_gamma = 1.4f;
    Options().m_nGamma = 140;  // what a flash goes back to as it ends
    const float zoom = m_area->GetView().m_fZoom;
    auto* rune = dynamic_cast<COvSpellRuneOfVossmir*>(Make(300, caster));
    ASSERT_TRUE(rune->Fire(m_area, caster.GetId(), target.GetId(), target.GetPos(), 0, 0));
    const int32_t id = rune->GetId();
    ASSERT_TRUE(TickUntil([&] { return rune->m_globesShown == 4; }, 1500));
    std::vector<CPoint> places;
    for (int32_t globe : rune->m_globeIds) {
        ASSERT_NE(FindObject(globe), nullptr);
        places.push_back(FindObject(globe)->GetPos() - rune->GetPos());
    }
    for (int k = 0; k < 4; ++k) {
        const CPoint place{COvSpellRuneOfVossmir::X_OFFSET[k], COvSpellRuneOfVossmir::Y_OFFSET[k]};
        EXPECT_NE(std::find(places.begin(), places.end(), place), places.end()) << k;
    }
    ASSERT_TRUE(TickUntil([&] { return rune->m_phase > 16; }, 100));
    EXPECT_NE(m_area->GetView().m_pFlashGamma, nullptr);
    Game().m_scene.cutScene = true;
    Tick(4);
    Game().m_scene.cutScene = false;
    EXPECT_EQ(FindObject(id), nullptr);
    EXPECT_EQ(m_area->GetView().m_fZoom, zoom);
    EXPECT_TRUE(TintGone());
    // The flash runs out by itself, and gives the gamma back as it ends.
    EXPECT_TRUE(TickUntil([&] { return m_area->GetView().m_pFlashGamma == nullptr; }, 400));
    EXPECT_EQ(mode.m_gamma, 1.4f);
    EXPECT_EQ(Followed(), m_followed);
    EXPECT_FALSE(Frozen());
    EXPECT_TRUE(TickUntil([] { return Projectiles() == 0; }, 100)) << "the globes and the glow go with it";
}

TEST_F(SecondScenes, TheAxeFizzlesOnAnAllyAndItsHitSoundsStopAtTheLast) {
    ScopedEngineMode campaign(3);
    CGameSprite& caster = Caster();
    CGameSprite& ally = AddCreature(MakeCreaturePlan(CAIObjectType::EA_PC), {420, 330});
    const size_t registered = Registered();
    EXPECT_FALSE(Make(241, caster)->Fire(m_area, caster.GetId(), ally.GetId(), ally.GetPos(), 0, 0));
    Tick(1);
    EXPECT_EQ(Registered(), registered + 1) << "only the fizzle";
    COvSpellAxOfVossmir axe(9, caster.GetAIType(), CResRef("S031AXST"));
    std::vector<const CSound*> used;
    for (int i = 0; i < 8; ++i) used.push_back(&axe.NextHitSound());
    for (int i = 0; i < 6; ++i) EXPECT_EQ(used[i], &axe.m_hitSounds[i]);
    EXPECT_EQ(used[7], &axe.m_hitSounds[5]);
}

// ---- Fire and Ice, and the Stygian Ice Storm

TEST_F(SecondScenes, FireAndIceThrowsBothBallsSparesTheCasterAndEndsWithTheLightBack) {
    ScopedEngineMode campaign(3);
    CGameSprite& caster = Caster();
    CGameSprite& target = Enemy({420, 330});
    Follow();
    auto* spell = dynamic_cast<COvSpellFireAndIce*>(Make(245, caster));
    ASSERT_NE(spell, nullptr);
    const int32_t firstAngle = spell->m_angle;
    ASSERT_TRUE(spell->Fire(m_area, caster.GetId(), target.GetId(), target.GetPos(), 0, 0));
    const int32_t id = spell->GetId();
    ASSERT_TRUE(TickUntil([&] { return spell->BallsDone() == 1; }, 1500));
    const int32_t turned = (spell->m_angle - firstAngle + 360) % 360;
    EXPECT_GE(turned, 120);
    EXPECT_LE(turned, 240);
    EXPECT_EQ(spell->m_burstAnimation, CResRef("S056ICBM"));
    EXPECT_TRUE(TickUntil([&] { return !FindObject(id); }, 1500));
    EXPECT_FALSE(Frozen());
    EXPECT_EQ(Followed(), m_followed);
}

// Each of the two bursts strikes the target and the one beside it, and the spell's target hears of both, each time.
// Both stand the fire and the ice, and their scripts are held, so that what they are told waits to be read.
TEST_F(SecondScenes, EachFireAndIceBurstTellsTheSpellsTargetOfEveryoneItStrikes) {
    ScopedEngineMode campaign(3);
    CampaignRules rules;
    CGameSprite& caster = Caster();
    CGameSprite& target = Enemy({420, 330}, 100);
    CGameSprite& bystander = Enemy({470, 350}, 100);
    for (CGameSprite* creature : {&target, &bystander}) creature->m_bAIDisabled = true;
    auto* spell = dynamic_cast<COvSpellFireAndIce*>(Make(245, caster));
    ASSERT_NE(spell, nullptr);
    ASSERT_TRUE(spell->Fire(m_area, caster.GetId(), target.GetId(), target.GetPos(), 0, 0));
    const int32_t id = spell->GetId();
    ASSERT_TRUE(TickUntil([&] { return !FindObject(id); }, 3000));
    Tick(2);
    // The spell's own word carries no kind of damage.
    const auto told = [&](const CGameSprite& creature) {
        return std::ranges::count_if(creature.m_pendingTriggers, [&](const CAITrigger& trigger) {
            return trigger.m_nTriggerID == CAITrigger::HITBY && trigger.m_nParam1 == 0 &&
                   trigger.m_object.m_nInstance == caster.GetId();
        });
    };
    EXPECT_EQ(told(target), 4);
    EXPECT_EQ(told(bystander), 0);
    EXPECT_FALSE(Frozen());
}

// Another holds the freeze throughout: the blind word, Fire and Ice, the rune and the axe ask for it at their slow
// rate, and play on meanwhile to their ends, leaving the other's freeze as it was.
TEST_F(SecondScenes, TheScenesThatPlayOnWhileTheyAskForTheFreezeEndWithoutIt) {
    ScopedEngineMode campaign(3);
    CampaignRules rules;
    constexpr int32_t OTHER = 9001;
    g_OVK->SetGameFreeze(m_area, 1, false, OTHER);
    const std::pair<uint16_t, const char*> kinds[] = {
        {252, "blind word"}, {245, "fire and ice"}, {300, "rune"}, {241, "axe"}};
    for (const auto& [kind, name] : kinds) {
        SCOPED_TRACE(name);
        CGameSprite& caster = Caster();
        CGameSprite& target = Enemy({420, 330});
        CProjectile* spell = Make(kind, caster);
        ASSERT_TRUE(spell->Fire(m_area, caster.GetId(), target.GetId(), target.GetPos(), 0, 0));
        const int32_t id = spell->GetId();
        EXPECT_TRUE(TickUntil([&] { return spell->m_nAISpeed == CSpellScene::FREEZE_ASKING_MASK; }, 10));
        EXPECT_TRUE(TickUntil([&] { return !FindObject(id); }, 8000));
        EXPECT_EQ(g_OVK->m_freezeOwnerId, OTHER);
        if (kind == 252) {
            EXPECT_EQ(std::ranges::count_if(target.m_timedEffectList,
                                            [](const auto& effect) { return effect->m_opcode == OPCODE_BLINDNESS; }),
                      1);
        }
        caster.Destroy();
        target.Destroy();
        Tick(2);
    }
    g_OVK->SetGameFreeze(m_area, 0, false, OTHER);
}

TEST_F(SecondScenes, AStygianIceStormInACutSceneSkipsTheFreezeAndStillZoomsAndComesBack) {
    ScopedEngineMode campaign(3);
    CGameSprite& caster = Caster();
    CGameSprite& target = Enemy({420, 330});
    const CZorbelin& view = m_area->GetView();
    const float zoom = view.m_fZoom;
    Game().m_scene.cutScene = true;
    auto* storm = dynamic_cast<COvSpellStygianIceStorm*>(Make(248, caster));
    ASSERT_TRUE(storm->Fire(m_area, caster.GetId(), target.GetId(), target.GetPos(), 0, 0));
    const int32_t id = storm->GetId();
    // The darkening counts from the very update that starts the scene.
    storm->AIUpdate();
    EXPECT_TRUE(storm->m_sceneStarted);
    EXPECT_EQ(storm->m_counter, 1);
    Tick(2);
    EXPECT_FALSE(Frozen());
    EXPECT_LT(view.m_fZoom, zoom);
    EXPECT_TRUE(TickUntil([&] { return !FindObject(id); }, 2000));
    Game().m_scene.cutScene = false;
    EXPECT_EQ(view.m_fZoom, zoom);
    EXPECT_TRUE(view.m_bWallPolys);
}

// ---- The ice knife

TEST_F(SecondScenes, AFirstKnifeGivesFurtherThrowsByLevelAndTheMultiFireShotWaitsForTheCasting) {
    const std::pair<int16_t, int32_t> cases[] = {{3, 0}, {4, 1}, {5, 1}, {6, 2}, {9, 3}, {10, 4}, {20, 4}};
    for (auto [level, throws] : cases) EXPECT_EQ(COvSpellIceKnife::ExtraThrows(level), throws) << level;
    std::unique_ptr<COvSpellIceKnife> shot(MultiFireShots::MakeIceKnifeShot(MultiFireShots::ICE_KNIFE));
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->m_transferFlag, 0u);
    EXPECT_EQ(MultiFireShots::MakeIceKnifeShot(MultiFireShots::FORCE_MISSILE), nullptr);
}

TEST_F(SecondScenes, AKnifeThatFireCannotPlaceIsFreedAndTouchedNoMore) {
    ScopedEngineMode campaign(3);
    CGameSprite& caster = Caster();
    const size_t registered = Registered();
    // At a creature that is gone, and from a caster that is gone: the sanitizers watch what happens after.
    EXPECT_FALSE(Make(221, caster)->Fire(m_area, caster.GetId(), 9999, {400, 300}, 0, 0));
    EXPECT_FALSE(Make(221, caster)->Fire(m_area, 9999, NO_OBJECT, {400, 300}, 0, 0));
    EXPECT_EQ(Registered(), registered);
}

TEST_F(SecondScenes, AMissedKnifeLandsAndChillsWhoeverStepsNearOrMelts) {
    ScopedEngineMode campaign(3);
    for (bool somebodyComes : {true, false}) {
        SCOPED_TRACE(somebodyComes ? "somebody steps near" : "nobody comes");
        CGameSprite& caster = Caster();
        CGameSprite& target = Enemy({420, 330});
        auto* knife = dynamic_cast<COvSpellIceKnife*>(Make(221, caster));
        ASSERT_NE(knife, nullptr);
        ASSERT_TRUE(knife->Fire(m_area, caster.GetId(), target.GetId(), target.GetPos(), 0, 0));
        const int32_t id = knife->GetId();
        // Without the campaign's attack roll every throw misses, and flies on past.
        ASSERT_TRUE(TickUntil([&] { return !FindObject(id) || knife->m_targetId == NO_OBJECT; }, 200));
        ASSERT_NE(FindObject(id), nullptr);
        EXPECT_NE(knife->m_endTime, 0u);
        ASSERT_TRUE(TickUntil([&] { return !FindObject(id) || knife->m_nHeight == 0; }, 200));
        ASSERT_NE(FindObject(id), nullptr) << "it lies on the ground";
        const CPoint lying = knife->GetPos();
        if (somebodyComes) {
            const int32_t comer = Enemy(lying).GetId();
            // It runs one tick in sixteen on the ground.
            EXPECT_TRUE(TickUntil([&] { return !FindObject(id); }, 40));
            // The carrier delivers as it is fired: the comer takes the cold and the lowered THAC0 for the time left.
            Tick(2);
            bool chilled = false;
            if (auto* creature = FindObject<CGameSprite>(comer)) {
                for (const auto& effect : creature->m_timedEffectList)
                    chilled = chilled || effect->m_opcode == OPCODE_THAC0;
            }
            EXPECT_TRUE(chilled) << "the cold and the THAC0 are on their way to whoever came";
        } else {
            TickTime(10 * static_cast<int>(COvSpellIceKnife::TICKS_PER_LEVEL) + 40);
            EXPECT_EQ(FindObject(id), nullptr) << "it melts";
        }
        // Its trail of frost goes by the clock.
        for (int i = 0; i < 400 && Projectiles() != 0; ++i) TickTime(1);
        EXPECT_EQ(Projectiles(), 0u);
        caster.Destroy();
        target.Destroy();
        Tick(2);
    }
}

}  // namespace
