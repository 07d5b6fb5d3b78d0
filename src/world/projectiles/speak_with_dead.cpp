#include "world/projectiles/speak_with_dead.h"

#include <algorithm>
#include <cmath>

#include "foundation/random.h"
#include "sound/sound.h"
#include "world/area/area.h"
#include "world/area/search/grid.h"
#include "world/area/search/search_bitmap.h"
#include "world/creature/sprite.h"
#include "world/effects/effect.h"
#include "world/effects/opcodes.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/projectiles/animating_object.h"
#include "world/projectiles/builtin_projectiles.h"
#include "world/rules/variable_hash.h"

namespace {

constexpr int FRACTION_BITS = 10;
constexpr int32_t SPIRAL_RADIUS = 450;
constexpr int32_t SHADOW_TRANSLUCENCY = 128;
constexpr int32_t FADE_STEP = 2;
constexpr int32_t CONVERSATION_DURATION = 300;
constexpr int SOUND_CHANNEL = 15;
constexpr double PI = 3.1415926535;
constexpr const char* SPEAKING = "Speak_with_Dead";

int32_t Random(int32_t n) { return Rand() % n; }

CPoint ClampedInto(const CGameArea& area, CPoint point) {
    const CSize cells = area.GetSearchMap().GetSize();
    const int32_t width = cells.cx * SearchGrid::GRID_SQUARE_SIZEX;
    const int32_t height = cells.cy * SearchGrid::GRID_SQUARE_SIZEY;
    return {std::clamp(point.x, 0, std::max(width - 1, 0)), std::clamp(point.y, 0, std::max(height - 1, 0))};
}

// In 1/1024 pixel, with y stretched by 4/3 as the missile's path is.
CPoint Precise(CPoint point) { return {point.x << FRACTION_BITS, (point.y << (FRACTION_BITS + 2)) / 3}; }

}  // namespace

CProjectileSpeakWithDead::CProjectileSpeakWithDead() : CProjectileOVKMissile(CResRef("S003SHDW"), 0x2) {
    m_animation->SequenceSet(0);
    m_areaLit = false;
    m_followsGroundHeight = false;
    m_usesCastHeight = false;
    m_lightSpot = false;
    m_translucency = SHADOW_TRANSLUCENCY;
    m_shadow = false;
    m_directionCount = 16;
    SetLRMirroring(true);
    m_fireSound = CResRef("STORI04");
    m_wobbleMode = FIRST_OFFSET_MODE + Random(4);
    m_wobbleStep = 30;
    m_boundedByDistance = false;
    m_xAmplitudeShift = m_yAmplitudeShift = 0;
    m_wobbleAngle = Random(360);
}

// It starts on a circle round the target and spirals in, the path's own point already on the target.
bool CProjectileSpeakWithDead::Fire(CGameArea* area, int32_t casterId, int32_t targetId, CPoint target, int32_t,
                                    int16_t) {
    m_visible = false;
    if (!CProjectileOVKMissile::Fire(area, casterId, targetId, target, 0, CGameObject::LIST_BACK)) return false;
    m_wobbleAmplitude = SPIRAL_RADIUS;
    m_amplitudeDecay = 4 + Random(3);
    const double angle = m_wobbleAngle * PI / 180;
    const CPoint start =
        ClampedInto(*area, {target.x + static_cast<int32_t>(SPIRAL_RADIUS * std::cos(angle)),
                            target.y + static_cast<int32_t>(SPIRAL_RADIUS * std::sin(angle) * 3 * 0.25)});
    m_pos = start;
    m_precisePos = Precise(start);
    m_pathPos = target;
    m_precisePathPos = Precise(target);
    const int64_t dx = int64_t{start.x} - target.x, dy = int64_t{start.y} - target.y;
    m_launchDistance = static_cast<int32_t>(std::min<int64_t>(dx * dx + dy * dy, INT32_MAX));
    m_visible = true;
    return true;
}

void CProjectileSpeakWithDead::AIUpdate() {
    if (!m_pArea) return;
    m_animation->FrameAdvance();
    if (!m_bArrived) {
        const int64_t ax = int64_t{m_targetPoint.x} - m_pos.x, ay = int64_t{m_targetPoint.y} - m_pos.y;
        const int64_t reach = int64_t{m_speed} + 1;
        if (reach * reach >= ax * ax + ay * ay) {
            PlaySound(CResRef("STORI05"), false, true);
            m_bArrived = true;
            m_nAISpeed = 0;
            return;
        }
        CGameObject* target = FindTarget();
        if (!target || target->GetArea() != m_pArea) return RemoveSelf();
        if (!m_tracksTargetHeight) {
            const int64_t remaining = ax * ax + ay * ay;
            const auto sunk =
                static_cast<int16_t>(int64_t{m_launchHeightOffset} * remaining / std::max(m_launchDistance, 1));
            m_nHeight += sunk - m_heightOffset;
            m_heightOffset = sunk;
        }
        Move(target->GetPos());
        m_sound.SetCoordinates(m_pos.x, m_pos.y, m_nHeight);
        return;
    }

    // Arrived: it fades out, two steps a tick, and then the creature speaks or it fizzles.
    m_translucency += FADE_STEP;
    if (m_translucency <= 255) return;
    if (CGameObject* target = FindTarget()) {
        if (MaySpeak(target)) {
            OpenToConversation(*ObjectAs<CGameSprite>(target));
        } else {
            Fizzle(*target);
        }
    }
    RemoveSelf();
}

bool CProjectileSpeakWithDead::MaySpeak(CGameObject* target) {
    const auto* creature = ObjectAs<CGameSprite>(target);
    return creature && !creature->GetActiveStats().HasState(STATE_DEAD) && creature->GetActiveStats().m_perClassXP &&
           Game().GetVariables().GetKeyValue(SPEAKING, 0) != 1;
}

void CProjectileSpeakWithDead::Fizzle(CGameObject& target) {
    auto* fizzle = new CProjectileOVKGameAnimatingObject(CResRef("SE10FIZZ"), false, 0x40, 0, 0, PLAY_ONCE_REMOVE);
    fizzle->AddToArea(target.GetArea(), target.GetPos(), target.m_nHeight, CGameObject::LIST_FLIGHT, CResRef("MAGIC01"),
                      2, false, 1);
}

void CProjectileSpeakWithDead::OpenToConversation(CGameSprite& target) {
    CSound sound;
    sound.SetResRef(CResRef("STORI06"));
    sound.SetChannel(SOUND_CHANNEL, m_pArea->GetSoundAreaId());
    sound.SetFireForget(true);
    sound.Play(m_pos.x, m_pos.y, m_nHeight, false);

    Game().GetVariables().SetKeyValue(SPEAKING, 1);
    Item_effect_st record;
    CGameEffect::ClearItemEffect(&record, OPCODE_SPEAK_WITH_DEAD);
    record.timing = CGameEffect::EFFECTTYPE_TIME;
    record.duration = CONVERSATION_DURATION;
    target.AddEffect(CGameEffect::DecodeEffect(&record, {-1, -1}, NO_OBJECT, {-1, -1}, NO_OBJECT),
                     CGameAIBase::EFFECT_LIST_TIMED, true, true);
}

CProjectile* BuiltInProjectiles::SpeakWithDead(const BuiltInRequest&) { return new CProjectileSpeakWithDead(); }
