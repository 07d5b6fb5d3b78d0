// How Abyssal Fury takes its target off the stage, sinks its copy into the portal, throws and beats it or carries it
// off to its death, and how every way out gives the view and the creatures back.
#include "world/projectiles/scenes/abyssal_fury.h"

#include <algorithm>
#include <memory>

#include "campaign/ostravelle.h"
#include "foundation/random.h"
#include "net/messages/message.h"
#include "net/messages/scene_messages.h"
#include "screens/view/zorbelin.h"
#include "video/ranged_palette.h"
#include "world/animation/animation_type.h"
#include "world/area/area.h"
#include "world/area/object_query.h"
#include "world/creature/sprite.h"
#include "world/effects/effect.h"
#include "world/effects/opcodes.h"
#include "world/effects/opcodes/damage.h"
#include "world/effects/opcodes/death.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/game/object_array.h"
#include "world/projectiles/builtin_projectiles.h"
#include "world/projectiles/scenes/scene_pieces.h"
#include "world/rules/spell.h"
#include "world/script/action_ids.h"
#include "world/visuals/screen_flash.h"

namespace {

constexpr uint8_t SCENE_MASK = 2;
constexpr int16_t CENTRING_SPEED = 128;
constexpr uint16_t TINT_RUNS = 75;
constexpr int32_t PORTAL_BELOW = 10;
constexpr uint32_t PORTAL_OPENED_LOOPS = 998;
constexpr int32_t OPENING_RUNS = 16;
constexpr int32_t SINK_STEP = 8;
constexpr int32_t SUNK = -29;
constexpr int32_t RISE_STEP = 4;
constexpr int32_t HIGHEST_RISE = 36;
constexpr int32_t BEATING_WAIT = 46;
constexpr int32_t MOST_A_BLOW = 5;
constexpr uint32_t BLOW_KIND = 0x400000;
constexpr int32_t CARRY_PAUSE = 20;
constexpr int32_t CARRIED_END = 60;
constexpr int16_t PORTAL_SPEED = 100;
constexpr int16_t DIRECTIONS = 16;
constexpr uint32_t RECAST_STATE = 188;
constexpr uint32_t RECAST_GENERAL_BITS = 0xBC;
constexpr const char* RECAST_SPELL = "SPWI912";
constexpr uint8_t DEATH_SAVE = 4;
constexpr int32_t TRAIL_STEP = 16;
constexpr int32_t FIRST_TRANSLUCENCY = 250;
constexpr int32_t TRANSLUCENCY_STEP = 20;
constexpr uint16_t SEQ_READY = 7;

}  // namespace

// ---- The portal

CAbyssalFuryPortal::CAbyssalFuryPortal()
    : CProjectileOVKGameAnimatingObjectMotionBlur(CResRef("S077CRVS"), false, 1, 0, 0, START_LOOP_END,
                                                  COvSpellAbyssalFury::LONGEST_TRAIL, 0) {
    m_trailCount = 1;
    m_targetId = NO_OBJECT;
    m_nLoopLimit = LOOPS;
}

CAbyssalFuryPortal::~CAbyssalFuryPortal() = default;

void CAbyssalFuryPortal::OnArrival() {
    m_speed = 0;
    PostMessage(std::make_unique<CMessageScreenShake>(8, 16, 16, true, m_nId, m_nId));
    PlaySound(CResRef("ABYSS07"), false, true, SOUND_CHANNEL, true, SOUND_RANGE);
}

// ---- The spell

COvSpellAbyssalFury::COvSpellAbyssalFury() = default;

COvSpellAbyssalFury::~COvSpellAbyssalFury() = default;

CAbyssalFuryPortal* COvSpellAbyssalFury::Portal() const {
    return dynamic_cast<CAbyssalFuryPortal*>(FindObject(m_portal));
}

CGameSprite* COvSpellAbyssalFury::Target() const { return FindObject<CGameSprite>(m_targetId); }

void COvSpellAbyssalFury::Shake(uint16_t ticks, int8_t strength) const {
    PostMessage(std::make_unique<CMessageScreenShake>(ticks, strength, strength, true, m_nId, m_nId));
}

bool COvSpellAbyssalFury::Fire(CGameArea* area, int32_t casterId, int32_t targetId, CPoint target, int32_t, int16_t) {
    if (!area) return Discard();
    if (!Game().GetObjectArray().Add(std::unique_ptr<CProjectile>(this))) return false;
    CGameObject::AddToArea(area, target, 0, LIST_FRONT);
    m_casterId = casterId;
    m_targetId = targetId;
    m_home = m_previous = m_targetPoint = target;
    m_scene.Attach(area, m_nId);
    m_initialZoom = area->GetView().m_fZoom;
    m_zoomStep = (CZorbelin::MAXZOOM_IN - m_initialZoom) / 10;
    return true;
}

void COvSpellAbyssalFury::TakeOut(int32_t id) {
    auto* creature = FindObject<CGameSprite>(id);
    if (!creature) return;
    if (Game().GetCharacterPortraitNum(id) != -1) {
        creature->DropPath();
        creature->DropSearchRequest();
    }
    m_scene.HoldCreature(id);
}

void COvSpellAbyssalFury::EndPortal() const {
    if (auto* portal = Portal()) portal->m_nLoopLimit = 0;
}

void COvSpellAbyssalFury::Start(CGameSprite& target) {
    m_pos = {target.GetPos().x, target.GetPos().y - target.m_nHeight};
    m_precisePos = {m_pos.x << 10, (m_pos.y << 10) * 4 / 3};
    m_heading = target.m_pose.m_nDirection;
    AnimColorData colors;
    target.ExtractColorData(colors);
    uint16_t look = target.m_animation ? target.m_animation->GetAnimationId() : target.m_baseStats.m_animationId;
    if (target.m_animation && target.m_animation->IsFalseColor()) look ^= 0x8000;
    m_copy = CGameAnimationType::SetAnimationType(look, target.m_baseStats.m_colors, m_heading, &colors, false);
    m_copy->SetSequence(SEQ_READY);
    target.SetSequence(SEQ_READY);
    if (g_OVK) g_OVK->SendHitTrigger(m_casterId, m_targetId, 0);
    TakeOut(m_targetId);
    m_scene.StopCentering();
    const CSize view = m_pArea->GetView().m_rectView.Size();
    m_scene.StartScroll({m_targetPoint.x - view.cx / 2, m_targetPoint.y - view.cy / 2}, CENTRING_SPEED);
}

void COvSpellAbyssalFury::AIUpdate() {
    if (!m_pArea) return;
    if (m_stage == STAGE_FREEZE) {
        if (!m_scene.TakeFreeze(*this)) return;
        m_stage = STAGE_DARKEN;
        m_nAISpeed = SCENE_MASK;
        CGameSprite* target = Target();
        if (!target) {
            m_scene.Abort();
            return RemoveSelf();
        }
        return Start(*target);
    }
    if (!m_started) {
        const CZorbelin& view = *m_scene.GetView();
        if (view.m_pFlashTint && !m_scene.CutSceneAtStart() && Game().m_gameSave.m_mode != CGameSave::MODE_CUTSCENE) {
            m_scene.RestoreTint();
            return;
        }
        return Darken();
    }

    if (!m_targetLost && !m_aborted) {
        CGameSprite* target = Target();
        if (!target) {
            m_targetLost = true;
            m_stage = STAGE_RESTORE;
            m_scene.SetFog(true);
            m_stageCounter = 0;
            // Left to itself the portal would go on through its thousand loops, long after the scene, over nobody.
            EndPortal();
        } else if (m_scene.IsAbortRequested()) {
            m_aborted = true;
            if (!target->m_presence.m_bRenderable) {
                target->JumpToPoint(m_targetPoint, true, false, false);
                m_scene.ShowCreature(m_targetId);
            }
            if (m_stage <= STAGE_CARRIED) m_stage = STAGE_RESTORE;
            m_scene.SetZoom(m_initialZoom);
            // The same for a portal left open by an abort.
            EndPortal();
        }
    }

    // A scene that has lost its target or been cut short only gives back what it took: its copy stands still.
    const bool ending = m_targetLost || m_aborted;
    if (m_drawing && m_copy && !ending) {
        m_copy->IncrementFrame();
        if (m_copy->IsEndOfSequence()) m_copy->SetSequence(SEQ_READY);
        if (m_trailOn) {
            m_trailCount =
                m_targetPoint == m_previous ? std::max(m_trailCount - 1, 1) : std::min(m_trailCount + 1, LONGEST_TRAIL);
            m_previous = m_targetPoint;
        }
    }

    if (ending) {
        if (m_stage < STAGE_RESTORE) m_stage = STAGE_RESTORE;
    }
    switch (m_stage) {
        case STAGE_DARKEN: return OpenPortal();
        case STAGE_PORTAL: return Sink();
        case STAGE_SINK:
            if (m_stageCounter >= SUNK) {
                m_targetPoint.y += SINK_STEP;
                m_stageCounter -= SINK_STEP;
                if (m_stageCounter <= 0) m_trailOn = false;
                return;
            }
            return SavingThrow();
        case STAGE_THROWN:
            if (m_stageCounter < HIGHEST_RISE) {
                m_stageCounter += RISE_STEP;
                m_targetPoint.y -= m_stageCounter;
                if (m_targetPoint.y <= m_pos.y) {
                    m_trailOn = true;
                    m_trailCount = 1;
                    m_previous = m_targetPoint;
                }
                return;
            }
            m_stage = STAGE_DROPPED;
            m_stageCounter = 0;
            return;
        case STAGE_DROPPED:
            if (m_targetPoint.y < m_pos.y) {
                m_stageCounter += RISE_STEP;
                m_targetPoint.y += m_stageCounter;
                return;
            }
            m_stage = STAGE_BEATEN;
            m_stageCounter = 0;
            m_scene.ShowCreature(m_targetId);
            m_drawing = false;
            if (const CGameSprite* target = Target()) m_targetPoint = target->GetPos();
            Shake(8, 16);
            PlaySound(CResRef("ABYSS07"), false, true);
            return;
        case STAGE_BEATEN: {
            if (m_stageCounter < BEATING_WAIT) {
                ++m_stageCounter;
                return;
            }
            CGameSprite* target = Target();
            if (!target || m_blowsLeft <= 0 || (target->m_baseStats.m_generalState & STATE_DEAD)) {
                m_stage = STAGE_RESTORE;
                Restore();
                return Finish();
            }
            // A damage sequence that never ends, as one without pictures, would hold the beating and the freeze for
            // good: it holds them no longer than a tint.
            if (target->m_pose.m_nSequence == CGameSprite::SEQ_DAMAGE && ++m_damageWait <= TINT_RUNS) return;
            m_damageWait = 0;
            return Blow(*target);
        }
        case STAGE_CARRIED: return CarryOff();
        case STAGE_RESTORE: Restore(); [[fallthrough]];
        case STAGE_END: return Finish();
        default: return;
    }
}

void COvSpellAbyssalFury::Darken() {
    m_drawing = true;
    m_started = true;
    // The scene restores the tint itself, so it has no end time of its own.
    m_scene.Darken(RangeFlashType::Hold, 1, -4, -8, -8, m_targetId, 1, CScreenRangeFlashTint::EXEMPT_FIRST, false);
    m_scene.HideMarkers();
}

void COvSpellAbyssalFury::OpenPortal() {
    const CZorbelin& view = *m_scene.GetView();
    if (view.m_fZoom > CZorbelin::MAXZOOM_IN) {
        m_scene.SetZoom(std::max(CZorbelin::MAXZOOM_IN, view.m_fZoom + m_zoomStep));
        const CSize size = view.m_rectView.Size();
        m_scene.SetViewPosition({m_targetPoint.x - size.cx / 2, m_targetPoint.y - size.cy / 2});
    }
    ++m_stageCounter;
    if (view.m_pFlashTint && m_scene.GetTintColor() != 0 && m_stageCounter <= TINT_RUNS) return;

    m_stage = STAGE_PORTAL;
    m_stageCounter = -2;
    m_scene.SetWallClipping(false);
    auto* portal = new CAbyssalFuryPortal();
    if (portal->AddToArea(m_pArea, {m_targetPoint.x, m_targetPoint.y + PORTAL_BELOW}, m_nHeight, LIST_BACK,
                          CResRef("ABYSS02"), SOUND_CHANNEL, false, 1)) {
        portal->m_previous = portal->GetPos();
        m_portal = portal->GetId();
    }
    const ObjectQuery query{.range = BYSTANDER_RANGE, .terrain = DEFAULT_TERRAIN_TABLE};
    for (const int32_t id : m_pArea->GetAllInRange(GetVertListPos(), m_pos, query)) {
        const auto* creature = FindObject<CGameSprite>(id);
        if (!creature || id == m_targetId) continue;
        if (creature->m_presence.m_bActive && creature->m_presence.m_bRenderable) TakeOut(id);
    }
}

void COvSpellAbyssalFury::Sink() {
    const CAbyssalFuryPortal* portal = Portal();
    if (m_stageCounter == -2) {
        // A portal that is gone, or has no loop part to reach, has opened as far as it will. Its loop part is its
        // second sequence in a picture of three, and the first of the middle third in one of more: a portal of six
        // goes from its first sequence to its third, and waiting for the second would hold the freeze for good.
        if (portal && portal->m_partLength != 0 && portal->m_animation->m_nCurrentSequence != portal->m_partLength) {
            return;
        }
        PlaySound(CResRef("ABYSS03"), false, true);
        m_stageCounter = -1;
        return;
    }
    if (m_stageCounter == -1) {
        // Runs come on two ticks of every four: a short loop may count past its mark between two of them, and
        // waiting for the mark itself would hold the freeze for good.
        if (portal && portal->m_nLoopLimit > PORTAL_OPENED_LOOPS) return;
        auto* arm = new CProjectileOVKGameAnimatingObject(CResRef("S077BARM"), false, 1, 0, 0, PLAY_ONCE_REMOVE);
        arm->AddToArea(m_pArea, m_targetPoint, 0, LIST_FLIGHT, CResRef("ABYSS04"), 5, false, 1);
        m_stageCounter = 0;
        return;
    }
    if (++m_stageCounter <= OPENING_RUNS) return;
    m_stage = STAGE_SINK;
    m_trailOn = true;
    int32_t height = 0;
    if (CGameSprite* target = Target(); target && target->m_animation) {
        CRect fx;
        CPoint centre;
        target->m_animation->CalculateFxRect(fx, centre, target->m_nHeight);
        height = fx.Height();
    }
    m_fallDistance = height - (height >> 3);
    m_stageCounter = m_fallDistance;
}

void COvSpellAbyssalFury::SavingThrow() {
    CSaveRolls rolls;
    rolls.death = static_cast<uint8_t>(Rand() % 20 + 1);
    rolls.wands = static_cast<uint8_t>(Rand() % 20 + 1);
    rolls.polymorph = static_cast<uint8_t>(Rand() % 20 + 1);
    rolls.breath = static_cast<uint8_t>(Rand() % 20 + 1);
    rolls.spell = static_cast<uint8_t>(Rand() % 20 + 1);
    rolls.magicResistance = static_cast<uint8_t>(Rand() % 100 + 1);
    CGameEffectDeath roll;
    roll.m_saveType = DEATH_SAVE;
    CGameSprite* target = Target();
    const bool takesHold = target && roll.CheckSave(target, rolls);
    m_saved = !takesHold;
    if (takesHold && !target->m_baseStats.KeepsPerClassXP()) {
        m_stage = STAGE_CARRIED;
        m_drawing = false;
        m_blowsLeft = 3 + Rand() % 2;
        m_targetPoint.y = m_pos.y + m_fallDistance + 10;
        m_stageCounter = 0;
        m_nAISpeed = 0;
        return;
    }
    m_stage = STAGE_THROWN;
    m_trailOn = true;
    m_trailCount = 2;
    m_stageCounter = 1;
    m_targetPoint.y = m_pos.y + m_fallDistance;
    m_previous = m_targetPoint;
    m_blowsLeft = 5 + Rand() % 46;
    if (m_copy) {
        m_copy->SetSequence(SEQ_READY);
        m_copy->ChangeDirection(m_heading);
    }
    if (CAbyssalFuryPortal* portal = Portal()) {
        portal->m_nLoopLimit = 0;
        CSound sound(CResRef("ABYSS05"), 5000);
        sound.SetVolume(100);
        sound.SetFrequency(0);
        sound.SetChannel(15, m_pArea->GetSoundAreaId());
        sound.SetFireForget(true);
        sound.SetPriority(99);
        sound.Play(portal->GetPos().x, portal->GetPos().y, m_nHeight);
    }
}

void COvSpellAbyssalFury::Blow(CGameSprite& target) {
    const int32_t amount = std::min(Rand() % m_blowsLeft + 1, MOST_A_BLOW);
    m_blowsLeft -= amount;
    auto damage = std::make_unique<CGameEffectDamage>();
    CGameEffectBase& record = *damage;
    record.m_opcode = OPCODE_DAMAGE;
    record.m_param1 = amount;
    record.m_param2 = static_cast<int32_t>(BLOW_KIND);
    record.m_timing = CGameEffect::EFFECTTYPE_PERMANENT;
    record.m_duration = 0;
    record.m_sourcePoint = m_pos;
    record.m_targetType = CGameEffect::TARGET_BY_PROJECTILE;
    record.m_probability1 = 100;
    record.m_probability2 = 9;
    damage->m_sourceId = m_casterId;
    damage->CheckForIncreasedSpellLevel();
    target.AddEffect(std::move(damage), CGameAIBase::EFFECT_LIST_TIMED, true, true);
    Shake(5, 5);
    ScenePieces::ShowPicture(m_pArea, "S077SCRT", target.GetPos(), target.m_nHeight, LIST_FLIGHT, "ABYSS06");
    target.SetFacing(static_cast<int16_t>(Rand() % DIRECTIONS));
}

void COvSpellAbyssalFury::CarryOff() {
    m_scene.SetFog(false);
    CAbyssalFuryPortal* portal = Portal();
    if (m_blowsLeft >= 0) {
        if (portal && portal->m_speed != 0) return;
        if (m_stageCounter++ == 0) {
            if (CGameSprite* target = Target()) {
                target->SetSequence((Rand() & 1) ? CGameSprite::SEQ_DIE : CGameSprite::SEQ_DAMAGE);
            }
        }
        if (m_stageCounter <= CARRY_PAUSE) return;
        m_stageCounter = 0;
        const bool last = m_blowsLeft == 0;
        --m_blowsLeft;
        if (!portal) return;
        const CZorbelin& view = *m_scene.GetView();
        const CSize size = view.m_rectView.Size();
        const int32_t r1 = Rand();
        const int32_t r2 = Rand();
        portal->m_targetPoint = last ? m_home
                                     : CPoint{view.m_ptViewPos.x + r2 % std::max(size.cx, 1),
                                              view.m_ptViewPos.y + r1 % std::max(size.cy, 1)};
        portal->m_speed = PORTAL_SPEED;
        return;
    }
    if (++m_stageCounter <= CARRIED_END) return;
    m_stage = STAGE_RESTORE;
    const CPoint at = portal ? portal->GetPos() : m_home;
    m_targetPoint = at;
    if (CGameSprite* target = Target()) {
        target->JumpToPoint(at, true, false, false);
        CGameEffectDeath death;
        death.ApplyEffect(target);
    }
    EndPortal();
    ScenePieces::ShowPicture(m_pArea, "S077SPT2", at, portal ? portal->m_nHeight : 0, LIST_BACK, "ABYSS05", true, 1, 1);
    Shake(8, 8);
}

void COvSpellAbyssalFury::Restore() {
    m_stage = STAGE_END;
    m_stageCounter = 0;
    m_scene.SetWallClipping(true);
    m_scene.RestoreTint();
    m_scene.SetFog(true);
    // The bystanders come back now; the target, if still held, with the end. A target carried off and left off the
    // stage would stay unseen for good, its body and what it carries out of reach.
    for (const int32_t id : std::vector(m_scene.GetHeldCreatures())) {
        if (id != m_targetId) m_scene.ShowCreature(id);
    }
}

void COvSpellAbyssalFury::Finish() {
    ++m_stageCounter;
    const CZorbelin& view = *m_scene.GetView();
    if (view.m_fZoom < m_initialZoom) m_scene.SetZoom(std::min(m_initialZoom, view.m_fZoom - m_zoomStep));
    if (view.m_pFlashTint &&
        ScenePieces::Luminance(m_scene.GetTintColor()) < ScenePieces::Luminance(view.m_rgbFlashBase) &&
        m_stageCounter <= TINT_RUNS) {
        return;
    }
    Recast();
    m_scene.End(CSpellScene::SAVED_ZOOM);
    m_scene.GetView()->SetZoom(m_initialZoom, true);
    RemoveSelf();
}

void COvSpellAbyssalFury::Recast() {
    auto* caster = FindObject<CGameSprite>(m_casterId);
    const CGameSprite* target = Target();
    if (!caster || !target || !caster->GetActiveStats().GetSpellState(RECAST_STATE) ||
        !(caster->m_baseStats.m_generalState & RECAST_GENERAL_BITS)) {
        return;
    }
    CAIAction action(CAIAction::FORCESPELL, target->GetPos(), 0, 0);
    action.m_sString1 = RECAST_SPELL;
    action.m_target2 = target->GetAIType();
    const CSpell spell{CResRef(RECAST_SPELL)};
    action.m_nParam1 = caster->GetCasterLevel(&spell, true);
    caster->SetCurrAction(action);
}

void COvSpellAbyssalFury::Render(CGameArea*, CVidMode*) {
    if (!m_drawing || !m_copy || !m_pArea) return;
    CZorbelin& view = m_pArea->GetView();
    CRect fx;
    CPoint centre;
    m_copy->CalculateFxRect(fx, centre, m_nHeight);
    CPoint at = m_targetPoint;
    at.y += m_pArea->GetHeightOffset(at, m_drawList);
    if (m_stage == STAGE_SINK || m_stage == STAGE_THROWN) {
        const int32_t limit = m_stage == STAGE_SINK ? m_stageCounter : m_pos.y + m_fallDistance - m_targetPoint.y;
        if (limit < 0) return;
        fx.bottom = std::min(fx.bottom, fx.top + limit);
    }
    const CRect visible = CRect::FromSize(view.m_ptViewPos, view.m_rectView.Size());
    const auto draw = [&](CPoint point, int32_t translucency) {
        AnimationDraw figure{point, m_nHeight, fx, centre};
        figure.transparency = static_cast<uint8_t>(std::clamp(translucency, 0, 255));
        figure.rGCBounds = m_copy->CalculateGCBoundsRect(point, centre, m_nHeight, fx.Size());
        if (figure.rGCBounds.Intersects(visible)) m_copy->Render(view, figure);
    };
    if (!m_trailOn || m_trailCount <= 1) return draw(at, 0);
    const CPoint step{std::clamp(m_targetPoint.x - m_previous.x, -TRAIL_STEP, TRAIL_STEP),
                      std::clamp(m_targetPoint.y - m_previous.y, -TRAIL_STEP, TRAIL_STEP)};
    const int32_t n = m_trailCount - 1;
    for (int32_t i = 0; i <= n; ++i) {
        draw({at.x - (n - i) * step.x, at.y - (n - i) * step.y}, FIRST_TRANSLUCENCY - TRANSLUCENCY_STEP * i);
    }
}

// ---- Making

namespace BuiltInProjectiles {

CProjectile* AbyssalFury(const BuiltInRequest&) { return new COvSpellAbyssalFury(); }

}  // namespace BuiltInProjectiles
