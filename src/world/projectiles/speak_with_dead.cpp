// Speak with dead: a shadow spirals in onto a creature from far off, fades there, and then either opens the creature
// to conversation or fizzles.
#include <algorithm>
#include <cmath>

#include "foundation/random.h"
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
#include "world/projectiles/spell_missiles.h"
#include "world/rules/variable_hash.h"

namespace {

constexpr double PI = 3.1415926535;
constexpr const char* SPEAKING = "Speak_with_Dead";
constexpr int32_t FADED = 255;
constexpr int32_t FADE_STEP = 2;
constexpr int32_t SPEAKING_DURATION = 300;

int32_t Random(int32_t n) { return static_cast<int32_t>(Rand() % n); }

CPoint ClampedInto(const CGameArea& area, CPoint point) {
    const CSize cells = area.GetSearchMap().GetSize();
    const int32_t width = cells.cx * SearchGrid::GRID_SQUARE_SIZEX;
    const int32_t height = cells.cy * SearchGrid::GRID_SQUARE_SIZEY;
    return {std::clamp(point.x, 0, std::max(width - 1, 0)), std::clamp(point.y, 0, std::max(height - 1, 0))};
}

int16_t ToInt16(int64_t value) { return static_cast<int16_t>(std::clamp<int64_t>(value, INT16_MIN, INT16_MAX)); }

}  // namespace

CProjectileSpeakWithDead::CProjectileSpeakWithDead() : CProjectileOVKMissile(CResRef("S003SHDW"), 0x2) {
    m_animation->SequenceSet(0);
    m_areaLit = false;
    m_followsGroundHeight = false;
    m_usesCastHeight = false;
    m_lightSpot = false;
    m_translucency = 128;
    m_shadow = false;
    m_directionCount = 16;
    m_mirrorLeftRight = true;
    m_fireSound = CResRef("STORI04");
    m_wobbleMode = FIRST_OFFSET_MODE + Random(4);
    m_wobbleStep = 30;
    m_boundedByDistance = false;
    m_xAmplitudeShift = 0;
    m_yAmplitudeShift = 0;
    m_wobbleAngle = Random(360);
}

bool CProjectileSpeakWithDead::Fire(CGameArea* area, int32_t casterId, int32_t targetId, CPoint target, int32_t,
                                    int16_t) {
    m_visible = false;
    if (!CProjectileOVKMissile::Fire(area, casterId, targetId, target, 0, LIST_BACK)) return false;
    m_wobbleAmplitude = START_RADIUS;
    m_amplitudeDecay = 4 + Random(3);
    // The shadow starts far out on the circle round the target; with the path already at the target and an offset
    // swing it spirals in.
    const double radians = m_wobbleAngle * PI / 180.0;
    const CPoint start{target.x + static_cast<int32_t>(START_RADIUS * std::cos(radians)),
                       target.y + static_cast<int32_t>(START_RADIUS * std::sin(radians) * 3 * 0.25)};
    m_pos = ClampedInto(*m_pArea, start);
    m_precisePos = {m_pos.x << 10, (m_pos.y << 10) * 4 / 3};
    m_pathPos = target;
    m_precisePathPos = {target.x << 10, (target.y << 12) / 3};
    const int64_t dx = int64_t{m_pos.x} - target.x;
    const int64_t dy = int64_t{m_pos.y} - target.y;
    m_launchDistance = static_cast<int32_t>(std::min<int64_t>(dy * dy + dx * dx, INT32_MAX));
    m_visible = true;
    return true;
}

void CProjectileSpeakWithDead::AIUpdate() {
    if (!m_pArea) return;
    m_animation->FrameAdvance();
    if (!m_bArrived) {
        const int64_t reach = int64_t{m_speed} + 1;
        const int64_t dx = int64_t{m_targetPoint.x} - m_pos.x;
        const int64_t dy = int64_t{m_targetPoint.y} - m_pos.y;
        if (reach * reach >= dx * dx + dy * dy) {
            PlaySound(CResRef("STORI05"), false, true);
            m_bArrived = true;
            m_nAISpeed = 0;
            return;
        }
        const CGameObject* target = FindTarget();
        if (!target || target->GetArea() != m_pArea) return RemoveSelf();
        if (!m_tracksTargetHeight) {
            const auto sunk =
                ToInt16(int64_t{m_launchHeightOffset} * (dx * dx + dy * dy) / std::max(m_launchDistance, 1));
            m_nHeight += sunk - m_heightOffset;
            m_heightOffset = sunk;
        }
        Move(target->GetPos());
        m_sound.SetCoordinates(m_pos.x, m_pos.y, m_nHeight);
        return;
    }
    m_translucency += FADE_STEP;
    if (m_translucency <= FADED) return;
    Speak();
    RemoveSelf();
}

void CProjectileSpeakWithDead::Speak() {
    CGameObject* target = FindTarget();
    if (!target) return;
    auto* creature = ObjectAs<CGameSprite>(target);
    CVariableHash& variables = Game().GetVariables();
    const bool refused = !creature || creature->IsDead() || !creature->GetActiveStats().m_perClassXP ||
                         variables.PeekValue(SPEAKING) == 1;
    if (refused) {
        auto* fizzle = new CProjectileOVKGameAnimatingObject(CResRef("SE10FIZZ"), false, RENDER_FADING_CELL, 0, 0,
                                                             PLAY_ONCE_REMOVE);
        fizzle->AddToArea(m_pArea, target->GetPos(), target->m_nHeight, LIST_FLIGHT, CResRef("MAGIC01"), SOUND_CHANNEL,
                          false, 1);
        return;
    }
    CSound sound;
    sound.SetResRef(CResRef("STORI06"));
    sound.SetChannel(15, m_pArea->GetSoundAreaId());
    sound.SetFireForget(true);
    sound.Play(m_pos.x, m_pos.y, m_nHeight);
    variables.SetKeyValue(SPEAKING, 1);
    Item_effect_st record;
    CGameEffect::ClearItemEffect(&record, OPCODE_SPEAK_WITH_DEAD);
    record.timing = CGameEffect::EFFECTTYPE_TIME;
    record.duration = SPEAKING_DURATION;
    creature->AddEffect(CGameEffect::DecodeEffect(&record, {-1, -1}, NO_OBJECT, {-1, -1}, NO_OBJECT),
                        CGameAIBase::EFFECT_LIST_TIMED, true, true);
}

// ---- The maker

namespace BuiltInProjectiles {

CProjectile* SpeakWithDead(const BuiltInRequest&) { return new CProjectileSpeakWithDead(); }

}  // namespace BuiltInProjectiles
