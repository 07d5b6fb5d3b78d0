// The later stages of Celestial Host: the phoenix, the sun, the glory and its arrows, the blast, and the return.
#include "world/projectiles/scenes/celestial_host.h"

#include <algorithm>
#include <memory>

#include "app/tavosh_mivrel.h"
#include "campaign/ostravelle.h"
#include "foundation/random.h"
#include "net/messages/message.h"
#include "net/messages/scene_messages.h"
#include "screens/view/cursor.h"
#include "screens/view/zorbelin.h"
#include "screens/world/world_screen.h"
#include "world/area/area.h"
#include "world/area/fog_of_war/visibility_map.h"
#include "world/area/object_query.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/game/object_array.h"
#include "world/projectiles/builtin_projectiles.h"
#include "world/projectiles/scenes/celestial_host_steps.h"
#include "world/visuals/screen_flash.h"
#include "world/visuals/star.h"

using namespace celestial_host;

namespace {

constexpr uint16_t INSTANT = 1;
constexpr int16_t HATCH_OPEN_FRAME = 19;
constexpr int16_t PHOENIX_CRY_FRAME = 20;
constexpr int16_t PHOENIX_FREE_FRAME = 40;  // the hatch goes, and the targets come back
constexpr int16_t PHOENIX_RISE_FRAME = 50;
constexpr int16_t APPROACH_GLORY_FRAME = 39;
constexpr int16_t GLORY_CHIME_FRAME = 60;
constexpr int16_t GLORY_FLASH_FRAME = 120;
constexpr int16_t ARROWS_HIT_FRAME = 15;
constexpr uint32_t BLAST_LOOPS = 1000;
constexpr uint32_t BLAST_FLASHED = 998;
constexpr uint16_t DELIVERY_RUNS = 14;
constexpr uint16_t RETURN_RUNS = 75;
constexpr int32_t DELIVERY_HEIGHT = 45;
constexpr int32_t RETURN_TRANSLUCENCY_STEP = 2;
constexpr float RETURN_ZOOM_STEPS = 24;
constexpr uint32_t GLORY_FLASH = 0xFF8080;
constexpr int16_t DIRECTIONS = 16;

}  // namespace

void COvSpellCelestialHost::FadeToPhoenix() {
    NextStage(11);
    FadeOut();
}

void COvSpellCelestialHost::HatchPhoenix() {
    if (m_scene.WaitDark(m_stageRuns, TINT_RUNS)) return;
    NextStage(12);
    TakeOut(m_targets);
    Sight(true);
    MoveTo(m_place);
    Picture* phoenix = Make("S091PHNX", 1, PLAY_ONCE_HIDE);
    m_phoenix = Place(phoenix, m_place);
    if (Picture* placed = PictureOf(m_phoenix)) placed->m_bPlaying = placed->m_visible = false;
    m_hatch = Place(Make("S091HTCH", Picture::RENDER_FADING_CELL, PLAY_ONCE_HIDE), m_place);
    PlaySound(CResRef("CELH203"), false, false);
}

void COvSpellCelestialHost::PhoenixOpens() {
    if (!Played(m_hatch) && FrameOf(m_hatch) <= HATCH_OPEN_FRAME) return;
    NextStage(13);
    if (Picture* phoenix = PictureOf(m_phoenix)) phoenix->m_bPlaying = phoenix->m_visible = true;
}

void COvSpellCelestialHost::PhoenixRises() {
    const int16_t frame = FrameOf(m_phoenix);
    // The phoenix steps a frame each tick and the scene looks only on some of them: each step comes on the first look
    // at or past its frame, where a look for the frame alone would pass it by, and the hatch and the targets with it.
    if (frame >= PHOENIX_CRY_FRAME && m_stageRuns == 0) {
        SceneSound(m_hatch, "CELH204");
        m_stageRuns = 1;
    }
    if (frame >= PHOENIX_FREE_FRAME && PictureOf(m_hatch)) {
        Remove(m_hatch);
        ShowAll(m_targets);
        m_scene.RestoreTint();
        Sight(false);
    }
    if (frame >= PHOENIX_RISE_FRAME && m_stageRuns <= 1) {
        SceneSound(m_phoenix, "CELH205");
        m_stageRuns = 2;
    }
    if (!Played(m_phoenix)) return;
    NextStage(14);
    Remove(m_phoenix);
    Remove(m_hatch);
    ForTargets([](CGameSprite& creature) {
        creature.SetSequence(CGameSprite::SEQ_DAMAGE);
        creature.SetFacing(static_cast<int16_t>(Rand() % DIRECTIONS));
    });
}

void COvSpellCelestialHost::FadeToSky() {
    NextStage(15);
    m_nAISpeed = EVERY_TICK;
    const CPoint v = View();
    m_scene.StartScroll({v.x - 1280, v.y + 1224}, 12);
    FadeOut();
}

void COvSpellCelestialHost::RaiseSun() {
    if (m_scene.WaitDark(m_stageRuns, TINT_RUNS)) return;
    NextStage(16);
    m_scene.SetFog(false);
    m_scene.StartScroll(NO_SCROLL, 0);
    TakeOut(m_targets);
    Sight(true);
    const CPoint v = View();
    m_arrows = Place(Make("S091ARRS", Picture::RENDER_FADING_CELL, PLAY_ONCE_HIDE),
                     {m_targetPoint.x + NOMINAL_VIEW.cx / 2, m_targetPoint.y + 240});
    if (Picture* arrows = PictureOf(m_arrows)) arrows->m_bPlaying = arrows->m_visible = false;
    MoveTo({v.x + NOMINAL_VIEW.cx / 2, v.y + 208});
    m_sun = Place(Make("S091ASUN", 1, LOOP_COUNTED), {v.x, v.y + 412});
    SceneSound(m_sun, "DBOLT03");
    m_approachToPlace.reset(Make("S091APPR", Picture::RENDER_FADING_CELL, PLAY_ONCE_HIDE));
    m_gloryToPlace.reset(Make("S091GRLY", 1, PLAY_ONCE_HOLD));
    // The place first, then the drift, then what placing the star draws.
    for (size_t i = 0; i < STARS; ++i) {
        const int32_t r1 = Rand();
        const int32_t r2 = Rand();
        auto star = std::make_unique<CGameObjectStar>(CGameObjectStar::STREAM_JITTER, CSparkle::COLORTYPE_BLUE,
                                                      CSparkleCluster::TYPE_TRAVEL, CSparkle::DEFAULT_CONJURE_DURATION);
        if (i < 2) {
            star->m_direction.y = -75 - Rand() % 76;
            star->m_direction.x = 100 + Rand() % 101;
        } else {
            star->m_direction = {20, -15};
        }
        CGameObjectStar* placed = Game().GetObjectArray().Add(std::move(star));
        if (!placed) continue;
        placed->AddToArea(m_pArea, {v.x + r2 % NOMINAL_VIEW.cx, v.y + r1 % NOMINAL_VIEW.cy}, 0, LIST_BACK);
        m_stars[i] = placed->GetId();
    }
}

void COvSpellCelestialHost::SunRises() {
    if (Picture* sun = PictureOf(m_sun)) {
        SetPosition(*sun, sun->GetPos() + CPoint{4, -3});
        if (sun->GetPos().x < m_pos.x || sun->GetPos().y > m_pos.y) return;
    }
    NextStage(17);
    const CPoint v = View();
    MoveTo({v.x + NOMINAL_VIEW.cx / 2, v.y + NOMINAL_VIEW.cy / 2});
    if (m_approachToPlace) m_approach = Place(m_approachToPlace.release(), m_pos);
    SceneSound(m_approach, "CELH302");
    for (size_t i = 2; i < STARS; ++i) {
        if (auto* star = dynamic_cast<CGameObjectStar*>(FindObject(m_stars[i]))) star->m_bActive = false;
    }
}

void COvSpellCelestialHost::Approach() {
    if (m_stageRuns == 0 && FrameOf(m_approach) > APPROACH_GLORY_FRAME && m_gloryToPlace) {
        m_stageRuns = 1;
        m_glory = Place(m_gloryToPlace.release(), {m_pos.x + 70, m_pos.y - 30}, 0, LIST_FRONT);
        SceneSound(m_glory, "CELH303");
    }
    if (!Played(m_approach)) return;
    NextStage(18);
    Remove(m_approach);
}

void COvSpellCelestialHost::Glory() {
    const int16_t frame = FrameOf(m_glory);
    // Once, on the first look at or past its frame: one that held on it, or went past between two looks, would chime
    // on every look or never.
    if (m_stageRuns == 0 && frame >= GLORY_CHIME_FRAME) {
        m_stageRuns = 1;
        SceneSound(m_glory, "CELH304");
    }
    if (m_stageRuns == 1 && frame >= GLORY_FLASH_FRAME) {
        m_stageRuns = 2;
        const CPoint v = View();
        MoveTo(v);
        m_scene.SetViewPosition({v.x + 40, v.y - 30});
        m_scene.StartScroll(v, 8);
        SceneSound(m_glory, "MOP504");
        if (CGameArea* visible = Game().GetVisibleArea()) visible->SetScreenFlash(1, 0, GLORY_FLASH);
    }
    if (!Played(m_glory)) return;
    NextStage(19);
    m_scene.SetFog(true);
    Remove(m_sun);
    Remove(m_glory);
    for (int32_t& id : m_stars) {
        if (auto* star = dynamic_cast<CGameObjectStar*>(FindObject(id))) {
            star->RemoveSelf();
            Game().GetObjectArray().Delete(id);
        }
        id = NO_OBJECT;
    }
    m_scene.StartScroll(NO_SCROLL, 0);
    Centre(m_place);
    MoveTo(m_place);
    m_scene.RestoreTint();
    ShowAll(m_targets);
    Sight(false);
    Shake(45);
}

void COvSpellCelestialHost::ArrowsReady() {
    if (m_scene.WaitLight(m_stageRuns, TINT_RUNS)) return;
    NextStage(20);
    Centre(m_place);
    if (Picture* arrows = PictureOf(m_arrows)) arrows->m_bPlaying = arrows->m_visible = true;
    SceneSound(m_arrows, "CELH306");
}

void COvSpellCelestialHost::ArrowsFly() {
    if (m_stageRuns == 0 && FrameOf(m_arrows) > ARROWS_HIT_FRAME) {
        m_stageRuns = 1;
        ForTargets([](CGameSprite& creature) { creature.SetSequence(CGameSprite::SEQ_DAMAGE); });
    }
    if (!Played(m_arrows)) return;
    NextStage(21);
    Remove(m_arrows);
}

void COvSpellCelestialHost::FadeToBlast() {
    NextStage(22);
    m_nAISpeed = SCENE_MASK;
    const CPoint v = View();
    m_scene.StartScroll({v.x, v.y - 816}, 10);
    FadeOut(-2);
    Sight(true);
}

void COvSpellCelestialHost::ReadyBlast() {
    if (m_scene.WaitDark(m_stageRuns, TINT_RUNS)) return;
    NextStage(23);
    Picture* blast = Make("S091BLST", Picture::RENDER_FADING_CELL, START_LOOP_END);
    blast->m_partLength = 1;
    blast->m_nLoopLimit = BLAST_LOOPS;
    blast->m_bPlaying = false;
    blast->m_visible = false;
    m_blast = Place(blast, m_place);
    WorldScreen().ReadyMovie(CResRef("DRAGON"), false, false);
}

void COvSpellCelestialHost::BlastAfterMovie() {
    // The movie screen shows the pointer again as it closes. A movie that never opens never shows it: waiting for it
    // would keep the game frozen for good.
    const CZorCursor* pointer = g_pTavoshMivrel ? g_pTavoshMivrel->GetObjectCursor() : nullptr;
    if (pointer && !pointer->m_bInitialized && CSpellScene::MovieRunning()) return;
    NextStage(24);
    Centre(m_place);
    MoveTo(m_place);
    m_scene.StartScroll(NO_SCROLL, 0);
    m_scene.RestoreTint();
    if (Picture* blast = PictureOf(m_blast)) blast->m_bPlaying = blast->m_visible = true;
    Shake(110);
    CSound sound(CResRef("CELH405"), 0);
    sound.SetChannel(SOUND_CHANNEL, m_pArea->GetSoundAreaId());
    sound.SetFireForget(true);
    sound.Play(m_pos.x, m_pos.y, m_nHeight);
}

void COvSpellCelestialHost::Blast() {
    const Picture* blast = PictureOf(m_blast);
    const uint32_t loops = blast ? blast->m_nLoopLimit : 0;
    if (loops > BLAST_FLASHED) return;
    if (m_stageRuns == 0) {
        m_stageRuns = 1;
        m_scene.SaveLight();
        CZorbelin& view = *m_scene.GetView();
        const float gamma = m_scene.GetSavedGamma();
        const uint8_t brightness = m_scene.GetSavedBrightness();
        view.m_pFlashGamma = std::make_shared<CScreenRangeFlashGamma>(&view, RangeFlashType::Bounce, 2, gamma, gamma,
                                                                      gamma + 16, 0.8f, 0, 0);
        view.m_pFlashBrightness = std::make_shared<CScreenRangeFlashBrightness>(
            // At the top of the byte, a bound 16 above would wrap to near 0, and the flash turn the screen dark.
            m_pArea, RangeFlashType::Wrap, 1, brightness, brightness,
            static_cast<uint8_t>(std::min(brightness + 16, 255)), 0, CResRef(), 0, 100, 0, 0);
    }
    if (loops >= BLAST_FLASHED) return;
    Remove(m_blast);
    NextStage(25);
    std::vector<int32_t> others = m_bystanders;
    std::erase(others, m_casterId);
    ShowAll(others);
    Sight(false);
    CSound sound(CResRef("CELH406"), 0);
    sound.SetChannel(SOUND_CHANNEL, m_pArea->GetSoundAreaId());
    sound.SetFireForget(true);
    sound.Play(m_pos.x, m_pos.y, m_nHeight);
}

void COvSpellCelestialHost::Deliver() {
    if (++m_stageRuns <= DELIVERY_RUNS) return;
    NextStage(26);
    for (const int32_t id : m_targets) {
        CProjectile* strike = DecodeProjectile(INSTANT, nullptr, 1, nullptr);
        strike->LoadEffects(m_effectList, UINT32_MAX);
        strike->m_sendsHitTrigger = m_sendsHitTrigger;
        strike->Fire(m_pArea, m_casterId, id, m_pos, DELIVERY_HEIGHT, 0);
    }
}

void COvSpellCelestialHost::Return() {
    if (++m_stageRuns < RETURN_RUNS) return;
    if (m_stageRuns == RETURN_RUNS) {
        m_nAISpeed = EVERY_TICK;
        m_stageRuns = RETURN_RUNS + 1;
        m_zoom = m_scene.GetView()->m_fZoom;
        m_zoomStep = (m_zoom - m_initialZoom) / RETURN_ZOOM_STEPS;
        return;
    }
    if (auto* caster = FindObject<CGameSprite>(m_casterId)) {
        if (!caster->IsDead()) m_scene.ShowCreature(m_casterId);
        m_translucency = std::max(m_initialTranslucency, m_translucency - RETURN_TRANSLUCENCY_STEP);
        SetCasterTranslucency(m_translucency);
        const bool passes = m_zoom - m_zoomStep > m_initialZoom && m_zoom < m_initialZoom;
        m_zoom = std::min(m_zoom - m_zoomStep, m_initialZoom);
        m_scene.SetZoom(m_zoom);
        if (passes) m_scene.SetViewPosition(m_savedView);
    } else {
        m_translucency = m_initialTranslucency;
    }
    if (m_translucency != m_initialTranslucency) return;

    m_scene.SetZoom(m_initialZoom);
    m_scene.SetViewPosition(m_savedView);
    m_targets.clear();
    m_bystanders.clear();
    RemovePictures();
    m_scene.SetFreeScroll(false);
    // Every creature it took off the stage comes back, a caster that died meanwhile too: left off, its body could
    // never be seen or reached again.
    m_scene.End(CSpellScene::SAVED_NONE);
    RemoveSelf();
}
