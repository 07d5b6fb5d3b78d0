// The first stages of Celestial Host: the caster fades, the gate opens, and the deva rises, flies and strikes.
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

constexpr uint8_t IDLE_MASK = 255;
constexpr int32_t OPAQUE = 255;
constexpr int32_t FADE_RUNS = 16;
constexpr int32_t GATE_HEIGHT = 134;
constexpr int32_t DEVA_HOME_BELOW = 280;
constexpr int16_t DEVA_RISEN_FRAME = 27;
constexpr int16_t DEVA_SHAKEN_FRAME = 57;
constexpr int16_t DEVA_FLIGHT_SPEED = 30;
constexpr CPoint DEVA_DRIFT = {4096, 3184};
constexpr uint16_t DEVA_DRIFT_DECAY = 100;
constexpr int16_t DEVA_RETURN_SPEED = 40;
constexpr uint32_t WHITE = 0xFFFFFF;

}  // namespace

// ---- The stages

void COvSpellCelestialHost::Fizzle() {
    if (CGameObject* caster = FindObject(m_casterId)) {
        auto* fizzle = Make("SE10FIZZ", Picture::RENDER_FADING_CELL, PLAY_ONCE_REMOVE);
        fizzle->AddToArea(caster->GetArea(), caster->GetPos(), caster->m_nHeight, LIST_FLIGHT, CResRef("MAGIC01"),
                          SOUND_CHANNEL, false, 1);
        if (CGameArea* visible = Game().GetVisibleArea()) visible->SetScreenFlash(1, 0, 0);
    }
    // The free scrolling goes off again: left on, the view could be scrolled off the area for the rest of the game.
    m_scene.Abort();
    RemoveSelf();
}

void COvSpellCelestialHost::Begin() {
    if (!m_scene.TakeFreeze(*this)) return;
    const ObjectQuery targets{
        .type = m_affectedType, .range = TARGET_RANGE, .terrain = m_terrainTable, .checkSight = true};
    m_targets = m_pArea->GetAllInRange(m_pos, targets);
    if (m_targets.empty()) return Fizzle();

    NextStage(1);
    m_nAISpeed = EVERY_TICK;
    m_scene.HideMarkers();
    m_scene.HidePointer();
    const ObjectQuery around{.range = BYSTANDER_RANGE, .terrain = m_terrainTable};
    for (const int32_t id : m_pArea->GetAllInRange(m_pos, around)) {
        const auto* creature = FindObject<CGameSprite>(id);
        if (!creature || std::find(m_targets.begin(), m_targets.end(), id) != m_targets.end()) continue;
        if (creature->m_presence.m_bActive && creature->m_presence.m_bRenderable) m_bystanders.push_back(id);
    }

    int32_t divisor = 1;
    m_translucencyStep = OPAQUE;
    if (const auto* caster = FindObject<CGameSprite>(m_casterId)) {
        m_casterFades = true;
        m_initialTranslucency = m_translucency =
            caster->GetActiveStats().GetAtOffset(CDerivedStats::OFFSET_TRANSLUCENT);
        // Sixteen runs to opaque, or one for what is left when that is less than a step.
        const int32_t left = OPAQUE - m_translucency;
        divisor = left > FADE_RUNS - 1 ? FADE_RUNS : 1;
        m_translucencyStep = left / divisor;
    }
    m_initialZoom = m_zoom = m_scene.GetView()->m_fZoom;
    m_zoomStep = (m_zoom - CZorbelin::MAXZOOM_IN) / static_cast<float>(divisor);
    m_savedView = View();
}

void COvSpellCelestialHost::FadeCaster() {
    CGameObject* caster = FindObject(m_casterId);
    // Without its caster the fade never ends: waiting for it would keep the game frozen for good.
    if (!caster) return Abort();
    auto* creature = ObjectAs<CGameSprite>(caster);
    if (creature && creature->IsDead()) {
        m_scene.RequestAbort();
        return;
    }
    m_translucency = m_casterFades ? std::min(m_translucency + m_translucencyStep, OPAQUE) : OPAQUE;
    SetCasterTranslucency(m_translucency);
    m_zoom -= m_zoomStep;
    m_scene.SetZoom(m_zoom);
    Centre(m_pos);
    if (m_translucency < OPAQUE) return;

    NextStage(2);
    m_nAISpeed = SCENE_MASK;
    if (creature) {
        creature->DropPath();
        creature->DropSearchRequest();
        m_scene.HoldCreature(m_casterId);
    }
    FadeOut();
    m_scene.StopCentering();
    const CPoint v = View();
    m_scene.StartScroll({std::max(0, v.x - 1280), std::max(0, v.y - 816)}, 18);
    TakeOut(m_bystanders);
    Sight(true);
    PlaySound(CResRef("CELH102"), false, false);
}

void COvSpellCelestialHost::OpenGate() {
    if (m_scene.WaitDark(m_stageRuns, TINT_RUNS)) return;
    NextStage(3);
    m_nAISpeed = EVERY_TICK;
    m_scene.StartScroll(NO_SCROLL, 0);
    m_scene.SetFog(false);
    const CPoint v = View();
    MoveTo({v.x + NOMINAL_VIEW.cx / 2, v.y});
    m_scene.SetZoom(CZorbelin::MAXZOOM_IN);
    m_scene.SetViewPosition(v);
    Picture* gate = Make("S091GATE", 1, LOOP_COUNTED);
    gate->m_nAISpeed = IDLE_MASK;
    gate->m_bPlaying = false;
    gate->m_bTintedByView = true;
    m_gate = Place(gate, {v.x + NOMINAL_VIEW.cx / 2, v.y + ViewSize().cy}, GATE_HEIGHT, LIST_FRONT);
    m_devaHome = {v.x + NOMINAL_VIEW.cx / 2, v.y + DEVA_HOME_BELOW};
    auto* deva = new CCelestialHostDeva();
    deva->m_bPlaying = false;
    deva->m_visible = false;
    m_deva = Place(deva, m_devaHome);
    m_scene.RestoreTint();
    m_scene.SetBackground(CResRef("VOSSMIR"));
}

void COvSpellCelestialHost::ShowDeva() {
    if (m_scene.WaitLight(m_stageRuns, TINT_RUNS)) return;
    NextStage(4);
    SceneSound(m_gate, "CELH103");
    if (Picture* deva = PictureOf(m_deva)) {
        const CPoint v = View();
        const CPoint centre = CentreOf(*deva);
        deva->m_bPlaying = true;
        deva->m_targetPoint = {v.x + NOMINAL_VIEW.cx + centre.x, v.y + NOMINAL_VIEW.cy + centre.y};
        deva->m_visible = true;
    }
}

void COvSpellCelestialHost::DevaRises() {
    if (!Played(m_deva) && FrameOf(m_deva) <= DEVA_RISEN_FRAME) return;
    NextStage(5);
}

void COvSpellCelestialHost::DevaShakes() {
    Picture* deva = PictureOf(m_deva);
    if (deva && deva->m_bPlaying && deva->m_animation->m_nCurrentFrame <= DEVA_SHAKEN_FRAME) {
        const int32_t k = ++m_stageRuns >> 2;
        const int32_t y = m_devaHome.y + Rand() % (2 * k + 1) - k;
        const int32_t x = m_devaHome.x + Rand() % (2 * k + 1) - k;
        SetPosition(*deva, {x, y});
        return;
    }
    NextStage(6);
    m_nAISpeed = SCENE_MASK;
    SceneSound(m_deva, "CELH204");
    if (deva) {
        SetPosition(*deva, m_devaHome);
        deva->m_nAISpeed = EVERY_TICK;
        deva->m_speed = DEVA_FLIGHT_SPEED;
        deva->m_drift = DEVA_DRIFT;
        deva->m_driftDecay = DEVA_DRIFT_DECAY;
        deva->m_tracksTargetHeight = true;
    }
}

void COvSpellCelestialHost::DevaFlies() {
    const Picture* deva = PictureOf(m_deva);
    if (deva && deva->m_visible) return;
    NextStage(7);
    m_nAISpeed = EVERY_TICK;
    if (Picture* flying = PictureOf(m_deva)) flying->m_speed = 0;
    FadeOut();
}

void COvSpellCelestialHost::DevaTurns() {
    if (m_scene.WaitDark(m_stageRuns, TINT_RUNS)) return;
    NextStage(8);
    m_nAISpeed = SCENE_MASK;
    Remove(m_gate);
    m_scene.StartScroll(NO_SCROLL, 0);
    m_scene.SetViewPosition(m_targetPoint);
    m_scene.SetFog(true);
    if (auto* deva = dynamic_cast<CCelestialHostDeva*>(FindObject(m_deva))) {
        const CResRef striking("S091DVAT");
        if (deva->m_animation->GetResRef() != striking) deva->m_animation->SetResRef(striking);
        SetPosition(*deva, {std::max(0, m_targetPoint.x - 40), std::max(0, m_targetPoint.y - 30)});
        deva->m_trailMaximum = 0;
        const CPoint centre = CentreOf(*deva);
        deva->m_targetPoint = {m_targetPoint.x + NOMINAL_VIEW.cx + centre.x,
                               m_targetPoint.y + NOMINAL_VIEW.cy + centre.y};
        CSize frame;
        deva->m_animation->GetCurrentFrameSize(frame);
        m_strikePoint = {m_place.x - frame.cx / 2, m_place.y - frame.cy / 2};
    } else {
        m_strikePoint = m_place;
    }
    m_scene.RestoreTint();
    Sight(false);
    m_scene.SetBackground(CResRef());
}

void COvSpellCelestialHost::DevaReturns() {
    if (m_scene.WaitLight(m_stageRuns, TINT_RUNS)) return;
    NextStage(9);
    SceneSound(m_deva, "CELH104");
    if (Picture* deva = PictureOf(m_deva)) {
        deva->m_bPlaying = true;
        deva->m_visible = true;
        deva->m_speed = DEVA_RETURN_SPEED;
        deva->m_drift = {0, 0};
        deva->m_driftDecay = 0;
        deva->m_tracksTargetHeight = false;
    }
}

void COvSpellCelestialHost::DevaStrikes() {
    const Picture* deva = PictureOf(m_deva);
    if (deva && deva->m_visible) {
        if (m_stageRuns == 0 && deva->GetPos().x >= m_strikePoint.x && deva->GetPos().y >= m_strikePoint.y) {
            m_stageRuns = 1;
            for (const int32_t id : m_targets) {
                auto* creature = FindObject<CGameSprite>(id);
                if (!creature) continue;
                Place(Make("S091SMHT", Picture::RENDER_FADING_CELL, PLAY_ONCE_REMOVE), creature->GetPos(),
                      creature->m_nHeight);
                creature->SetSequence(CGameSprite::SEQ_DAMAGE);
            }
            if (CGameArea* visible = Game().GetVisibleArea()) visible->SetScreenFlash(1, 0, WHITE);
            Shake(20);
        }
        s_railToggle = !s_railToggle;
        if (!s_railToggle) Place(Make("S091RAIL", Picture::RENDER_FADING_CELL, PLAY_ONCE_REMOVE), deva->GetPos());
        return;
    }
    NextStage(10);
    Remove(m_deva);
}
