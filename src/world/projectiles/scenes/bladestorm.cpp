#include "world/projectiles/scenes/bladestorm.h"

#include <algorithm>
#include <cmath>

#include "campaign/ostravelle.h"
#include "foundation/random.h"
#include "net/messages/message.h"
#include "net/messages/scene_messages.h"
#include "screens/view/zorbelin.h"
#include "world/area/area.h"
#include "world/area/object_query.h"
#include "world/creature/sprite.h"
#include "world/effects/opcodes.h"
#include "world/effects/opcodes/damage.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/game/object_array.h"
#include "world/projectiles/animating_object.h"
#include "world/projectiles/builtin_projectiles.h"
#include "world/projectiles/scenes/scene_pieces.h"
#include "world/rules/rule_tables.h"
#include "world/visuals/screen_flash.h"

namespace {

constexpr int32_t SEARCH_RANGE = 400;
constexpr uint8_t SCENE_MASK = 2;  // two ticks of every four
constexpr uint8_t EVERY_TICK = 0;
constexpr int16_t SCROLL_SPEED = 1024;
constexpr float ZOOM = 0.75f;
constexpr CRect VIEW_PORT{0, 0, 640, 480};
constexpr int32_t OPENING_STEP = -8;
constexpr int32_t CLOSING_STEP = -16;
constexpr uint32_t TINT_PASSES = 2;  // to black and back
constexpr uint8_t TINT_EXEMPTION = CScreenRangeFlashTint::EXEMPT_ALL;
constexpr uint8_t BLADE_FADE_STEP = 8;
constexpr uint32_t BLADE_RENDER_FLAGS = 1;
constexpr int32_t TO_HIT = 11;  // in place of the caster's own
constexpr uint32_t DAMAGE_MAGIC = 0x4000000;
constexpr int32_t CRITICAL_DICE = 2;
constexpr int32_t CRITICAL_DIE = 10;
constexpr uint16_t SHAKE_TICKS = 10;
constexpr const char* BLADE_SOUNDS[] = {"BLADE5a", "BLADE5b", "BLADE5c"};
constexpr int EVEN_CHANNEL = 15;
constexpr int ODD_CHANNEL = 2;

CPoint Stretched(CPoint point) { return {point.x, point.y * 4 / 3}; }

// A damage effect of dice of magic, as the spell hands it over.
std::unique_ptr<CGameEffect> MagicDamage(int32_t dice, int32_t die, int32_t casterId, int32_t targetId) {
    Item_effect_st fields;
    CGameEffect::ClearItemEffect(&fields, OPCODE_DAMAGE);
    fields.param2 = static_cast<int32_t>(DAMAGE_MAGIC);
    fields.targetType = CGameEffect::TARGET_BY_PROJECTILE;
    fields.timing = CGameEffect::EFFECTTYPE_PERMANENT | CGameEffect::ITEM_EFFECTTYPE_DISPELLABLE;
    fields.saveType = CGameEffect::SAVE_SPELL;
    std::unique_ptr<CGameEffect> effect = CGameEffect::Create(fields, CGameEffect::NO_POINT, NO_OBJECT);
    if (auto* damage = dynamic_cast<CGameEffectDamage*>(effect.get())) damage->CheckForIncreasedSpellLevel();
    effect->m_diceCount = dice;
    effect->m_diceSize = die;
    effect->m_sourceId = casterId;
    effect->m_sourceTargetId = targetId;
    return effect;
}

}  // namespace

COvSpellBladestorm::COvSpellBladestorm(int16_t diceCount, CGameAIBase* caster, const CResRef&)
    : m_diceCount(diceCount) {
    m_affectedType = caster && caster->IsOfType(TYPE_SPRITE) ? caster->GetAIType().GetEnemyOf() : CAIObjectType::ANYONE;
    m_excludedType = CAIObjectType::NOONE;
}

bool COvSpellBladestorm::Fire(CGameArea* area, int32_t casterId, int32_t targetId, CPoint point, int32_t, int16_t) {
    if (!area) return Discard();
    if (!Game().GetObjectArray().Add(std::unique_ptr<CProjectile>(this))) return false;
    CGameObject::AddToArea(area, point, 0, LIST_BACK);
    m_casterId = casterId;
    m_targetId = targetId;
    m_scene.Attach(area, m_nId);
    m_savedZoom = area->GetView().m_fZoom;

    const CGameArea* shown = Game().GetVisibleArea();
    const CSize viewport = (shown ? shown : area)->GetView().m_rectView.Size();
    m_targetPoint = {point.x - viewport.cx / 2, point.y - viewport.cy / 2};
    m_scene.StartScroll(m_targetPoint, SCROLL_SPEED);

    const ObjectQuery query{
        .type = m_affectedType, .range = SEARCH_RANGE, .terrain = m_terrainTable, .checkSight = true};
    for (const int32_t id : area->GetAllInRange(m_pos, query)) {
        const CGameObject* object = FindObject(id);
        if (!object) continue;
        const CPoint at = object->GetPos();
        const double dx = at.x - m_pos.x;
        const double dy = at.y - m_pos.y;
        const auto distance = static_cast<int32_t>(std::sqrt(dx * dx + dy * dy));
        if (distance <= REACH) m_targets.push_back({distance, id});
    }
    m_bladeSoundCount = 0;
    m_nextTarget = 0;
    return true;
}

// ---- The course of the scene

void COvSpellBladestorm::NextStage(uint8_t stage) {
    m_stage = stage;
    m_stageTicks = 0;
}

void COvSpellBladestorm::AIUpdate() {
    if (m_scene.IsOver()) return;
    ++m_stageTicks;
    if (m_scene.IsAbortRequested()) return Abort();
    switch (m_stage) {
        case FREEZE:
            if (!m_scene.TakeFreeze(*this)) return;
            return Start();
        case DARKENING:
            if (TintRuns() && TintPasses() != 1 && m_scene.GetTintColor() != 0 &&
                m_stageTicks <= CSpellScene::TINT_WAIT_RUNS)
                return;
            m_scene.SetBackground(CResRef("S057BACK"));
            NextStage(LIGHTENING);
            MakeBlades();
            m_scene.SetWallClipping(false);
            m_scene.RestoreTint();
            return;
        case LIGHTENING:
            if (StillDark()) return;
            NextStage(BLADES);
            if (const CGameObject* caster = FindObject(m_casterId)) {
                ScenePieces::ShowPicture(m_pArea, "S057FLSH", caster->GetPos(), caster->m_nHeight, LIST_FLIGHT);
            }
            return;
        case BLADES:
            TestTarget();
            if (m_stepDelay != 0) {
                --m_stepDelay;
                return;
            }
            return BladeStep();
        case CLOSING:
            if (TintRuns() && m_scene.GetTintColor() != 0 && m_stageTicks <= CSpellScene::TINT_WAIT_RUNS) return;
            NextStage(CLOSED);
            m_scene.SetBackground(CResRef());
            m_scene.RestoreTint();
            m_scene.SetWallClipping(true);
            return;
        default:
            if (StillDark()) return;
            return Finish();
    }
}

void COvSpellBladestorm::Start() {
    NextStage(DARKENING);
    m_nAISpeed = SCENE_MASK;
    const CGameObject* caster = FindObject(m_casterId);
    if (caster && !Game().m_scene.cutScene && caster->IsOfType(TYPE_SPRITE)) {
        m_scene.StopCentering();
        m_scene.SetZoom(ZOOM);
    }
    m_scene.Darken(RangeFlashType::Bounce, TINT_PASSES, OPENING_STEP, OPENING_STEP, OPENING_STEP, 0, 0, TINT_EXEMPTION,
                   true);
    m_scene.SetViewPort(VIEW_PORT);
    ScenePieces::ShowPicture(m_pArea, "EF01TPRT", m_pos, 0, LIST_FLIGHT, "BLADE02");
}

void COvSpellBladestorm::MakeBlades() {
    for (int i = 0; i < BLADES_IN_RING; ++i) {
        auto* blade =
            new CProjectileOVKGameAnimatingObject(CResRef("S057BLAD"), false, BLADE_RENDER_FLAGS, 0, 0, PLAY_ONCE_HOLD);
        blade->m_directionCount = BLADES_IN_RING;
        blade->SetLRMirroring(true);
        blade->m_bPlaying = false;
        blade->m_visible = false;
        blade->m_nAISpeed = EVERY_TICK;
        blade->m_fadeStep = BLADE_FADE_STEP;
        if (blade->AddToArea(m_pArea, m_pos, m_nHeight, LIST_FLIGHT, CResRef(), SOUND_CHANNEL, false, 1)) {
            m_blades.push_back(blade->GetId());
        }
    }
}

void COvSpellBladestorm::RemoveBlades() {
    for (const int32_t id : m_blades) {
        if (auto* blade = dynamic_cast<CProjectile*>(FindObject(id))) blade->RemoveSelf();
    }
    m_blades.clear();
}

// ---- The ring

void COvSpellBladestorm::TestTarget() {
    if (m_nextTarget >= m_targets.size()) return;
    if (m_nextDistance > m_radius && m_radius <= REACH) return;
    const TARGET_REC record = m_targets[m_nextTarget];
    if (m_radius < record.distance) {
        m_nextDistance = record.distance;
        return;
    }
    ++m_nextTarget;
    Strike(record);
}

void COvSpellBladestorm::Strike(const TARGET_REC& record) {
    auto* target = FindObject<CGameSprite>(record.id);
    if (!target || !FindObject(m_casterId) || target->IsDead() || !g_OVK) return;
    g_OVK->SendHitTrigger(m_casterId, record.id, 0);
    int32_t critical = 0;
    if (!g_OVK->ProjectileRollToHit(nullptr, m_casterId, record.id, critical, 0, TO_HIT, 0)) return;
    target->AddEffect(MagicDamage(m_diceCount, 8, m_casterId, record.id), CGameAIBase::EFFECT_LIST_TIMED, true, true);
    if (critical != 1) return;
    target->AddEffect(MagicDamage(CRITICAL_DICE, CRITICAL_DIE, m_casterId, record.id), CGameAIBase::EFFECT_LIST_TIMED,
                      true, true);
    PostMessage(std::make_unique<CMessageScreenShake>(SHAKE_TICKS, 1, 1, true, m_nId, m_nId));
    if (CGameArea* shown = Game().GetVisibleArea()) shown->SetScreenFlash(1, 0, 0xFFFFFF);
}

void COvSpellBladestorm::BladeStep() {
    const int sound = Rand() % 3;
    const CZorbelin& view = m_pArea->GetView();
    int angle = 0;
    for (const int32_t id : m_blades) {
        const AngleValues& onCircle = Rules().GetAngle(angle);
        angle += 360 / BLADES_IN_RING;
        auto* blade = dynamic_cast<CProjectileOVKGameAnimatingObject*>(FindObject(id));
        if (!blade) continue;
        const int32_t x = std::clamp(m_pos.x + static_cast<int32_t>(m_radius * onCircle.cosine), 0,
                                     std::max(view.m_nAreaWidth - 1, 0));
        const int32_t y = std::clamp(m_pos.y + static_cast<int32_t>(m_radius * onCircle.squashedSine), 0,
                                     std::max(view.m_nAreaHeight - 1, 0));
        blade->m_pos = {x, y};
        blade->m_precisePos = {x << 10, ((y << 10) * 4) / 3};
        blade->SetNewDirection(CGameSprite::GetDirection(Stretched(m_pos), Stretched({x, y})));
        if (blade->m_animation) blade->m_animation->FrameSet(0);
        blade->m_bPlaying = true;
        blade->m_visible = true;
    }
    ScenePieces::PlayLoose(*m_pArea, BLADE_SOUNDS[sound], m_bladeSoundCount % 2 == 0 ? EVEN_CHANNEL : ODD_CHANNEL,
                           &m_pos);
    ++m_bladeSoundCount;
    if (m_radius <= REACH) {
        m_radius += RADIUS_STEP;
    } else if (m_nextTarget >= m_targets.size()) {
        return Close();
    }
    m_stepDelay = static_cast<uint8_t>(m_stepPeriod - 1);
}

// ---- The ends

void COvSpellBladestorm::Close() {
    NextStage(CLOSING);
    ScenePieces::ShowPicture(m_pArea, "EF01TPRT", m_pos, 0, LIST_FLIGHT, "BLADE02");
    m_scene.Darken(RangeFlashType::Bounce, TINT_PASSES, CLOSING_STEP, CLOSING_STEP, CLOSING_STEP, 0, 0, TINT_EXEMPTION,
                   true);
    RemoveBlades();
}

// The view port comes back with the zoom, at the end as at an abort: left at 640 by 480, the view would fill only
// that corner of a larger screen for the rest of the game.
void COvSpellBladestorm::Finish() {
    if (CZorbelin* view = m_scene.GetView()) view->SetZoom(m_savedZoom, true);
    m_scene.End(CSpellScene::SAVED_VIEW_PORT);
    m_targets.clear();
    RemoveSelf();
}

void COvSpellBladestorm::Abort() {
    RemoveBlades();
    m_targets.clear();
    m_scene.Abort();
    if (CZorbelin* view = m_scene.GetView()) view->SetZoom(m_savedZoom, true);
    RemoveSelf();
}

bool COvSpellBladestorm::TintRuns() const {
    const CZorbelin* view = m_scene.GetView();
    return view && view->m_pFlashTint;
}

uint32_t COvSpellBladestorm::TintPasses() const {
    return TintRuns() ? m_scene.GetView()->m_pFlashTint->GetCyclesLeft() : 0;
}

// Still on the way back to the light that the tint began in.
bool COvSpellBladestorm::StillDark() const {
    if (!TintRuns() || m_stageTicks > CSpellScene::TINT_WAIT_RUNS) return false;
    return ScenePieces::Luminance(m_scene.GetTintColor()) <
           ScenePieces::Luminance(m_scene.GetView()->m_pFlashTint->GetSavedLighting());
}

// ---- The maker

namespace BuiltInProjectiles {

CProjectile* Bladestorm(const BuiltInRequest& request) {
    return new COvSpellBladestorm(static_cast<int16_t>(request.casterLevel), request.caster,
                                  CResRef(request.row->names[0]));
}

}  // namespace BuiltInProjectiles
