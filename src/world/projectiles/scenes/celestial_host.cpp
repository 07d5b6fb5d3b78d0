// How Celestial Host runs its scene, stage by stage, and how its end and every abort give the view, the caster and
// the creatures back and take every picture of the scene away.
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
#include "world/visuals/screen_flash.h"
#include "world/visuals/star.h"

namespace {

using Picture = CProjectileOVKGameAnimatingObject;

constexpr uint16_t INSTANT = 1;
constexpr uint8_t EVERY_TICK = 0;
constexpr uint8_t SCENE_MASK = 2;
constexpr uint8_t IDLE_MASK = 255;
constexpr int32_t OPAQUE = 255;
constexpr int32_t FADE_RUNS = 16;
constexpr uint16_t TINT_RUNS = 225;
constexpr CPoint NO_SCROLL{-1, -1};
constexpr int32_t GATE_HEIGHT = 134;
constexpr int32_t DEVA_HOME_BELOW = 280;
constexpr int16_t DEVA_RISEN_FRAME = 27;
constexpr int16_t DEVA_SHAKEN_FRAME = 57;
constexpr int16_t DEVA_FLIGHT_SPEED = 30;
constexpr CPoint DEVA_DRIFT = {4096, 3184};
constexpr uint16_t DEVA_DRIFT_DECAY = 100;
constexpr int16_t DEVA_RETURN_SPEED = 40;
constexpr int16_t HATCH_OPEN_FRAME = 19;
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
constexpr uint32_t WHITE = 0xFFFFFF;
constexpr int16_t DIRECTIONS = 16;

Picture* PictureOf(int32_t id) { return dynamic_cast<Picture*>(FindObject(id)); }

Picture* Make(const char* animation, uint32_t renderFlags, ProjectileOVKAnimObjLoop loop) {
    return new Picture(CResRef(animation), false, renderFlags, 0, 0, loop);
}

void SceneSound(int32_t id, const char* sound) {
    if (Picture* from = PictureOf(id)) {
        from->PlaySound(CResRef(sound), false, true, CProjectile::SOUND_CHANNEL, false, CProjectile::SOUND_RANGE);
    }
}

// A picture that has gone, or has played its sequence out, is done.
bool Played(int32_t id) {
    const Picture* picture = PictureOf(id);
    return !picture || !picture->m_bPlaying;
}

int16_t FrameOf(int32_t id) {
    const Picture* picture = PictureOf(id);
    return picture ? picture->m_animation->m_nCurrentFrame : 0;
}

CPoint CentreOf(const Picture& picture) {
    CPoint centre;
    picture.m_animation->GetCurrentCenterPoint(centre);
    return centre;
}

void SetPosition(CGameObject& object, CPoint at) {
    object.m_pos = at;
    if (auto* projectile = dynamic_cast<CProjectile*>(&object)) {
        projectile->m_precisePos = {at.x << 10, (at.y << 10) * 4 / 3};
    }
}

}  // namespace

// ---- The deva

CCelestialHostDeva::CCelestialHostDeva()
    : CProjectileOVKGameAnimatingObjectMotionBlur(CResRef("S091DEVA"), false, RENDER_FADING_CELL, 0, 0, PLAY_ONCE_HOLD,
                                                  3, 0) {
    m_trailCount = 1;
}

CCelestialHostDeva::~CCelestialHostDeva() = default;

void CCelestialHostDeva::AIUpdate() {
    if (!m_visible || !m_pArea) return;
    if (m_pos == m_previous) {
        m_trailCount = static_cast<uint8_t>(std::max(m_trailCount - 1, 1));
    } else {
        m_trailCount = static_cast<uint8_t>(std::min<int>(m_trailCount + 1, m_trailMaximum));
    }
    m_previous = m_pos;
    if (m_bPlaying) {
        m_animation->FrameAdvance();
        if (SequenceEnded()) m_bPlaying = false;
    }
    if (m_speed <= 0) return;
    const int64_t dx = int64_t{m_targetPoint.x} - m_pos.x;
    const int64_t dy = int64_t{m_targetPoint.y} - m_pos.y;
    const int64_t reach = int64_t{m_speed} + 1;
    if (dx * dx + dy * dy > reach * reach) {
        Move(m_targetPoint);
        m_sound.SetCoordinates(m_pos.x, m_pos.y, m_nHeight);
    } else {
        m_visible = false;
    }
}

// ---- The spell

const std::array<COvSpellCelestialHost::Step, COvSpellCelestialHost::LAST_STAGE + 1> COvSpellCelestialHost::STAGES = {
    &COvSpellCelestialHost::Begin,         &COvSpellCelestialHost::FadeCaster,
    &COvSpellCelestialHost::OpenGate,      &COvSpellCelestialHost::ShowDeva,
    &COvSpellCelestialHost::DevaRises,     &COvSpellCelestialHost::DevaShakes,
    &COvSpellCelestialHost::DevaFlies,     &COvSpellCelestialHost::DevaTurns,
    &COvSpellCelestialHost::DevaReturns,   &COvSpellCelestialHost::DevaStrikes,
    &COvSpellCelestialHost::FadeToPhoenix, &COvSpellCelestialHost::HatchPhoenix,
    &COvSpellCelestialHost::PhoenixOpens,  &COvSpellCelestialHost::PhoenixRises,
    &COvSpellCelestialHost::FadeToSky,     &COvSpellCelestialHost::RaiseSun,
    &COvSpellCelestialHost::SunRises,      &COvSpellCelestialHost::Approach,
    &COvSpellCelestialHost::Glory,         &COvSpellCelestialHost::ArrowsReady,
    &COvSpellCelestialHost::ArrowsFly,     &COvSpellCelestialHost::FadeToBlast,
    &COvSpellCelestialHost::ReadyBlast,    &COvSpellCelestialHost::BlastAfterMovie,
    &COvSpellCelestialHost::Blast,         &COvSpellCelestialHost::Deliver,
    &COvSpellCelestialHost::Return,
};

COvSpellCelestialHost::COvSpellCelestialHost(CGameAIBase* caster) {
    m_nAISpeed = SCENE_MASK;
    m_stars.fill(NO_OBJECT);
    // Only a creature has enemies to strike and a translucency to fade; anybody else has neither.
    if (const auto* creature = ObjectAs<CGameSprite>(caster)) {
        m_affectedType = creature->GetAIType().GetEnemyOf();
        m_initialTranslucency = m_translucency =
            creature->GetActiveStats().GetAtOffset(CDerivedStats::OFFSET_TRANSLUCENT);
    }
}

COvSpellCelestialHost::~COvSpellCelestialHost() = default;

bool COvSpellCelestialHost::Fire(CGameArea* area, int32_t casterId, int32_t targetId, CPoint point, int32_t, int16_t) {
    if (!area) return Discard();
    if (!Game().GetObjectArray().Add(std::unique_ptr<CProjectile>(this))) return false;
    CGameObject::AddToArea(area, point, 0, LIST_FRONT);
    m_casterId = casterId;
    m_targetId = targetId;
    m_place = point;
    m_targetPoint = {point.x - NOMINAL_VIEW.cx / 2, point.y - NOMINAL_VIEW.cy / 2};
    m_scene.Attach(area, m_nId);
    m_scene.SetFreeScroll(true);
    if (g_OVK) g_OVK->DisableMap();
    return true;
}

// ---- Steps that many stages share

CPoint COvSpellCelestialHost::View() const { return m_scene.GetView()->m_ptViewPos; }

CSize COvSpellCelestialHost::ViewSize() const { return m_scene.GetView()->m_rectView.Size(); }

void COvSpellCelestialHost::NextStage(uint8_t stage) {
    m_stage = stage;
    m_stageRuns = 0;
}

void COvSpellCelestialHost::MoveTo(CPoint point) { SetPosition(*this, point); }

void COvSpellCelestialHost::Centre(CPoint point) {
    const CSize size = ViewSize();
    m_scene.SetViewPosition({point.x - size.cx / 2, point.y - size.cy / 2});
}

void COvSpellCelestialHost::FadeOut(int32_t step) { m_scene.Darken(RangeFlashType::Hold, 1, step, step, step); }

void COvSpellCelestialHost::Sight(bool on) {
    CVisibilityMap& sight = m_pArea->GetVisibility();
    sight.m_bSightOverride = on;
    if (on) sight.m_nSightOverride = CVisibilityMap::EXPLORED_RANGE_0;
}

void COvSpellCelestialHost::TakeOut(const std::vector<int32_t>& ids) {
    for (const int32_t id : ids) {
        auto* creature = FindObject<CGameSprite>(id);
        if (!creature) continue;
        if (Game().GetCharacterPortraitNum(id) != -1) {
            creature->DropPath();
            creature->DropSearchRequest();
        }
        m_scene.HoldCreature(id);
    }
}

void COvSpellCelestialHost::ShowAll(const std::vector<int32_t>& ids) {
    for (const int32_t id : ids) m_scene.ShowCreature(id);
}

void COvSpellCelestialHost::Shake(uint16_t ticks) const {
    PostMessage(std::make_unique<CMessageScreenShake>(ticks, 1, 1, true, m_nId, m_nId));
}

void COvSpellCelestialHost::ForTargets(void (*act)(CGameSprite&)) {
    for (const int32_t id : m_targets) {
        if (auto* creature = FindObject<CGameSprite>(id)) act(*creature);
    }
}

int32_t COvSpellCelestialHost::Place(Picture* picture, CPoint at, int32_t height, uint8_t list) {
    if (!picture->AddToArea(m_pArea, at, height, list, CResRef(), SOUND_CHANNEL, false, 1)) return NO_OBJECT;
    return picture->GetId();
}

void COvSpellCelestialHost::Remove(int32_t& id) {
    if (Picture* picture = PictureOf(id)) picture->RemoveSelf();
    id = NO_OBJECT;
}

// The gate, the sun and the stars stand for good, and a picture that hid itself stays in the area: none outlives it.
void COvSpellCelestialHost::RemovePictures() {
    for (int32_t* id : {&m_deva, &m_gate, &m_hatch, &m_phoenix, &m_sun, &m_approach, &m_glory, &m_arrows, &m_blast}) {
        Remove(*id);
    }
    for (int32_t& id : m_stars) {
        if (auto* star = dynamic_cast<CGameObjectStar*>(FindObject(id))) {
            star->RemoveSelf();
            Game().GetObjectArray().Delete(id);
        }
        id = NO_OBJECT;
    }
    m_approachToPlace.reset();
    m_gloryToPlace.reset();
}

void COvSpellCelestialHost::SetCasterTranslucency(int32_t value) const {
    if (auto* caster = FindObject<CGameSprite>(m_casterId); caster && m_casterFades) {
        caster->GetActiveStats().SetAtOffset(CDerivedStats::OFFSET_TRANSLUCENT, value);
    }
}

void COvSpellCelestialHost::Abort() {
    RemovePictures();
    SetCasterTranslucency(m_initialTranslucency);
    Sight(false);
    m_scene.Abort();
    m_targets.clear();
    m_bystanders.clear();
    RemoveSelf();
}

void COvSpellCelestialHost::AIUpdate() {
    if (!m_pArea) return;
    if (m_scene.IsAbortRequested()) return Abort();
    if (m_stage <= LAST_STAGE) (this->*STAGES[m_stage])();
}

// ---- The stages

void COvSpellCelestialHost::Fizzle() {
    if (CGameObject* caster = FindObject(m_casterId)) {
        auto* fizzle = Make("SE10FIZZ", Picture::RENDER_FADING_CELL, PLAY_ONCE_REMOVE);
        fizzle->AddToArea(caster->GetArea(), caster->GetPos(), caster->m_nHeight, LIST_FLIGHT, CResRef("MAGIC01"),
                          SOUND_CHANNEL, false, 1);
        if (CGameArea* visible = Game().GetVisibleArea()) visible->SetScreenFlash(1, 0, 0);
    }
    // Nothing else of the view stays changed, the free scrolling included.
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
        if (creature->m_presence.m_bScheduled && creature->m_presence.m_bActive) m_bystanders.push_back(id);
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
    // Without its caster the scene has nothing to wait for.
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
    if (frame == 20 && m_stageRuns == 0) {
        SceneSound(m_hatch, "CELH204");
        m_stageRuns = 1;
    } else if (frame == 40 && PictureOf(m_hatch)) {
        Remove(m_hatch);
        ShowAll(m_targets);
        m_scene.RestoreTint();
        Sight(false);
    } else if (frame == 50 && m_stageRuns <= 1) {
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
    if (frame == GLORY_CHIME_FRAME) SceneSound(m_glory, "CELH304");
    if (m_stageRuns == 0 && frame >= GLORY_FLASH_FRAME) {
        m_stageRuns = 1;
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
    // The movie screen shows the pointer again as it closes; a movie that never opens leaves nothing to wait for.
    const CZorCursor* pointer = g_pTavoshMivrel->GetObjectCursor();
    if (!pointer->m_bInitialized && CSpellScene::MovieRunning()) return;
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
        m_scene.OwnFlashes();
        CZorbelin& view = *m_scene.GetView();
        const float gamma = m_scene.GetSavedGamma();
        const uint8_t brightness = m_scene.GetSavedBrightness();
        view.m_pFlashGamma = std::make_shared<CScreenRangeFlashGamma>(&view, RangeFlashType::Bounce, 2, gamma, gamma,
                                                                      gamma + 16, 0.8f, 0, 0);
        view.m_pFlashBrightness = std::make_shared<CScreenRangeFlashBrightness>(
            m_pArea, RangeFlashType::Wrap, 1, brightness, brightness, static_cast<uint8_t>(brightness + 16), 0,
            CResRef(), 0, 100, 0, 0);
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
    m_scene.End(CSpellScene::SAVED_NONE);
    RemoveSelf();
}

// ---- Making

namespace BuiltInProjectiles {

CProjectile* CelestialHost(const BuiltInRequest& request) { return new COvSpellCelestialHost(request.caster); }

}  // namespace BuiltInProjectiles
