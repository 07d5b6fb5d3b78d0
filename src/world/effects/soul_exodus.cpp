// The soul's exodus: a copy of the creature in its own figure and colours rises out of the body in an arc, follows the
// creature about and strikes it from time to time, and at the end spirals back into the body.
#include <algorithm>
#include <cmath>
#include <utility>

#include "net/messages/action_messages.h"
#include "video/ranged_palette.h"
#include "world/animation/animation_type.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/effects/effect_services.h"
#include "world/effects/opcodes/departure.h"
#include "world/effects/persistent_effect.h"
#include "world/effects/soul_exodus.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/projectiles/animating_object.h"
#include "world/rules/angle_tables.h"
#include "world/script/action.h"

namespace {

using Effect = CGameEffect;
using Soul = CPersistantEffectSoulExodus;

constexpr int16_t RISING_STEPS = 45;
constexpr int16_t TURN_LOW_POINT = 22;  // the arc turns down again after this many steps
constexpr int32_t TICKS_PER_LEVEL = 75;
constexpr int16_t DIRECTIONS = 16;
constexpr int16_t TURN = 2;
constexpr int16_t FACING_AWAY = 8;
constexpr int32_t SEQUENCE_ATTACK = 0;
constexpr int32_t SEQUENCE_DAMAGE = 4;
constexpr uint32_t PROTECTED_FLAGS = 0x08 | 0x10 | 0x40;
constexpr uint16_t ANIMATION_THAT_FIZZLES = 0xF041;
constexpr int16_t LOWEST_HIT_POINTS = -9;
constexpr int32_t SOUL_EA = 255;
constexpr int32_t CELL_WIDTH = 16;
constexpr int32_t CELL_HEIGHT = 12;
constexpr int32_t CELLS_PER_RETURN_STEP = 45;

const CResRef SMOKE("S113SMOK");
const CResRef SMOKE_SOUND("MOP902");

// Where every soul is in its dance, in whole degrees.
int32_t& DanceAngle() {
    static int32_t angle = 0;
    return angle;
}

bool IsDead(const CGameSprite& creature) { return (creature.m_baseStats.m_generalState & STATE_DEAD) != 0; }

// In search-map cells, squared.
int32_t CellDistance(CPoint a, CPoint b) {
    const int32_t dx = a.x / CELL_WIDTH - b.x / CELL_WIDTH;
    const int32_t dy = a.y / CELL_HEIGHT - b.y / CELL_HEIGHT;
    return dx * dx + dy * dy;
}

void Turn(CGameSprite& soul, int16_t by) {
    soul.SetDirection(static_cast<int16_t>((soul.m_pose.m_nDirection + by) % DIRECTIONS));
}

void Order(CGameSprite& soul, const CAIAction& action) { soul.SetCurrAction(action); }

std::unique_ptr<Effect> Made(const Item_effect_st& record) { return Effect::Create(record); }

// Into the body's area beside it. A creature that is not global is freed as it leaves an area, unless it only passes
// to another.
void MoveSoul(CGameSprite& soul, CGameArea* area, CPoint at) {
    const bool deleteOnRemove = std::exchange(soul.m_presence.m_bDeleteOnRemove, false);
    if (soul.GetArea()) soul.RemoveFromArea();
    if (area) soul.AddToArea(area, at, 0, CGameObject::LIST_FRONT);
    soul.m_presence.m_bDeleteOnRemove = deleteOnRemove;
}

}  // namespace

// ---- The opcode (355)

bool CGameEffectSoulExodus::ApplyEffect(CGameSprite* creature) {
    m_done = true;
    if (!m_firstCall) return true;
    m_firstCall = 0;
    if (creature->m_baseStats.m_hitPoints < LOWEST_HIT_POINTS || IsDead(*creature)) return true;

    const bool protectedFigure = (creature->m_baseStats.m_flags & PROTECTED_FLAGS) == PROTECTED_FLAGS ||
                                 creature->m_baseStats.m_animationId == ANIMATION_THAT_FIZZLES;
    if (protectedFigure) {
        if (CGameArea* area = creature->GetArea()) {
            auto fizzle = std::make_unique<CProjectileOVKGameAnimatingObject>(
                CResRef("SE10FIZZ"), false, CProjectileOVKGameAnimatingObject::RENDER_FADING_CELL, 0, 0,
                PLAY_ONCE_REMOVE);
            fizzle.release()->AddToArea(area, creature->GetPos(), 0, CGameObject::LIST_FLIGHT, CResRef("MAGIC01"), 2,
                                        false, 1);
        }
        return true;
    }
    auto soul = std::make_unique<CPersistantEffectSoulExodus>(m_sourceId);
    soul->Init(creature);
    creature->m_standingPersistantEffects.push_back(std::move(soul));
    return true;
}

// ---- The persistent effect

CPersistantEffectSoulExodus::CPersistantEffectSoulExodus(int32_t sourceId) {
    m_type = TYPE_SOUL_EXODUS;
    m_sourceId = sourceId;
}

CPersistantEffectSoulExodus::~CPersistantEffectSoulExodus() {
    auto* soul = FindObject<CGameSprite>(m_soulId);
    if (!soul) return;
    // The soul forgets what it was doing and leaves, as a summoned creature does when its time is up.
    soul->m_bIsSoul = false;
    soul->ClearActions();
    soul->m_presence.m_bRemoveRequest = true;
}

void CPersistantEffectSoulExodus::Init(CGameSprite* creature) {
    // A source that has gone leaves the soul the shortest dance.
    int32_t level = 0;
    if (const auto* source = FindObject<CGameSprite>(m_sourceId))
        level = std::clamp(source->GetActiveStats().GetAverageLevel(source->GetAIType().GetClass()), 0, 255);
    m_counter = RISING_STEPS;
    m_remaining = level * TICKS_PER_LEVEL + RISING_STEPS;

    m_strike = Made({.opcode = OPCODE_DAMAGE,
                     .power = 10,
                     .param1 = 6,
                     .param2 = 0x100000,
                     .timing = Effect::EFFECTTYPE_DELAYPERMANENT,
                     .duration = 1,
                     .probability1 = 100,
                     .probability2 = 0,
                     .diceCount = 4,
                     .diceSize = 6});
    m_follow = std::make_unique<CAIAction>(CAIAction::RUNTOOBJECTFOLLOW);
    m_follow->m_target = creature->GetAIType();
    m_strikeAction = std::make_unique<CAIAction>(CAIAction::PLAYSEQUENCE, CPoint{-1, -1}, SEQUENCE_ATTACK, 0);
    m_phase = RISING_OR_RETURNING;

    CGameArea* area = creature->GetArea();
    CGameSprite* soul = area ? CGameSprite::Create(CResRef("CHARBASE"), {}, 0) : nullptr;
    if (!soul) {
        m_done = true;
        return;
    }
    soul->SetResRef(CResRef("CHARBASE"));
    AnimColorData colors;
    creature->ExtractColorData(colors);
    soul->m_baseStats.m_animationId = creature->m_baseStats.m_animationId;
    soul->m_animation.Set(CGameAnimationType::SetAnimationType(
        creature->m_baseStats.m_animationId, soul->m_baseStats.m_colors, soul->m_pose.m_nDirection, &colors, false));
    soul->AddToArea(area, creature->GetPos(), 0, CGameObject::LIST_FRONT);
    soul->m_movement.destination = creature->GetPos();
    soul->SetDirection(static_cast<int16_t>((creature->m_pose.m_nDirection + FACING_AWAY) % DIRECTIONS));
    soul->m_bIsSoul = true;
    soul->m_baseStats.m_flags &= ~PROTECTED_FLAGS;
    m_soulId = soul->GetId();

    if (creature->m_animation)
        m_stepCount = static_cast<int16_t>(std::lround(creature->m_animation->GetMoveScaleDefault() * 8.0));
    FireAnimation(SMOKE, creature->GetId(), *creature, SMOKE_SOUND);

    // Nobody's side and of no kind; it keeps its own id and name.
    CAIObjectType side = soul->GetAIType();
    side.m_nEA = SOUL_EA;
    side.m_nGeneral = side.m_nRace = side.m_nClass = side.m_nSpecific = side.m_nGender = side.m_nAlignment = 0;
    side.SetSpecialCase({});
    soul->SetAIType(side, true, true);

    Item_effect_st glow{.opcode = OPCODE_COLOR_GLOW_SOLID,
                        .param1 = 0x0AFF0A00,
                        .timing = Effect::EFFECTTYPE_TIME,
                        .duration = 3,
                        .probability1 = 100,
                        .probability2 = 0};
    creature->AddEffect(Made(glow), CGameAIBase::EFFECT_LIST_TIMED, true, true);
    glow.opcode = OPCODE_COLOR_GLOW_PULSE;
    glow.param2 = 0x00300018;
    glow.timing = Effect::EFFECTTYPE_PERMANENT;
    soul->AddEffect(Made(glow), CGameAIBase::EFFECT_LIST_TIMED, true, true);
    glow.opcode = OPCODE_BLUR;
    soul->AddEffect(Made(glow), CGameAIBase::EFFECT_LIST_TIMED, true, true);

    soul->m_baseStats.m_hitPoints = soul->m_baseStats.m_maxHitPoints = creature->m_baseStats.m_maxHitPoints;
    const CAIAction flinch(CAIAction::PLAYSEQUENCE, {-1, -1}, SEQUENCE_DAMAGE, 0);
    soul->AddAction(flinch);
    creature->AddAction(flinch);
}

void CPersistantEffectSoulExodus::AIUpdate(CGameSprite* creature, int32_t ticks) {
    auto* soul = FindObject<CGameSprite>(m_soulId);
    if (!soul) {
        // Nothing is left to dance or to come home; waiting for it, the effect would stay on the creature for good.
        m_done = true;
        return;
    }
    CGameArea* area = creature->GetArea();
    if (!area || soul->GetArea() != area) MoveSoul(*soul, area, creature->GetPos());
    if (m_phase != RISING_OR_RETURNING)
        Follow(*creature, *soul, ticks);
    else if (m_remaining >= 1)
        Rise(*creature, *soul);
    else
        Return(*creature, *soul);
}

void SendSoulsAfterBodies(const CGameArea& leaving) {
    for (int portrait = 0; portrait < Game().GetNumCharacters(); ++portrait) {
        auto* body = FindObject<CGameSprite>(Game().GetCharacterId(portrait));
        CGameArea* area = body ? body->GetArea() : nullptr;
        if (!area || area == &leaving) continue;
        for (const auto& effect : body->m_standingPersistantEffects) {
            if (effect->m_type != CPersistantEffect::TYPE_SOUL_EXODUS) continue;
            auto* soul = FindObject<CGameSprite>(static_cast<const CPersistantEffectSoulExodus&>(*effect).m_soulId);
            if (soul && soul->GetArea() == &leaving) MoveSoul(*soul, area, body->GetPos());
        }
    }
}

// Up and to the left of the body for 24 steps, and down again for 21.
void CPersistantEffectSoulExodus::Rise(CGameSprite& creature, CGameSprite& soul) {
    soul.m_movement.destination = soul.GetPos();
    const int32_t c = m_counter;
    const int32_t a = 46 - c;
    const int32_t b = c < TURN_LOW_POINT ? c : 46 - c;
    const CPoint at = creature.GetPos();
    soul.JumpToPoint({at.x - 2 * a, at.y - 4 * b}, true, false, false);
    Turn(soul, TURN);
    if (--m_counter > 0) return;
    soul.MoveToFront();
    m_counter = m_counterReload;
    const int32_t space = creature.GetPersonalSpace();
    // Kept in a byte, a larger square would wrap, or read as the mark of the rising and returning phases.
    m_phase = static_cast<uint8_t>(std::min(space * space, RISING_OR_RETURNING - 1));
}

void CPersistantEffectSoulExodus::Follow(CGameSprite& creature, CGameSprite& soul, int32_t ticks) {
    const AngleTables& angles = Angles();
    if (soul.m_pose.m_nSequence == CGameSprite::SEQ_READY) {
        int32_t& angle = DanceAngle();
        const int32_t r = m_remaining % 10;
        soul.m_movement.destination.x += static_cast<int32_t>(std::lround(r * angles.m_cosTable[angle]));
        soul.m_movement.destination.y += static_cast<int32_t>(std::lround(r * angles.m_sinTableScaled[angle]));
        angle = ((angle + m_remaining) % AngleTables::DEGREES + AngleTables::DEGREES) % AngleTables::DEGREES;
    }

    m_remaining -= ticks;
    if (m_remaining < 1) {
        m_phase = RISING_OR_RETURNING;
        const int32_t d = CellDistance(creature.GetPos(), soul.GetPos());
        m_counter = static_cast<int16_t>(d);
        m_stepCount = static_cast<int16_t>(d / CELLS_PER_RETURN_STEP);
        if (d < 2) m_counter = m_stepCount = 1;
        if (d / CELLS_PER_RETURN_STEP < 2) m_stepCount = 1;
        soul.MoveToFront();
        FireAnimation(SMOKE, soul.GetId(), soul, SMOKE_SOUND);
    } else if (IsDead(creature) || IsDead(soul)) {
        m_done = true;
        return;
    }

    if (m_counter != 0) {
        --m_counter;
        if (soul.m_pose.m_nSequence != CGameSprite::SEQ_ATTACK &&
            soul.m_curAction.m_nActionID != m_follow->m_nActionID) {
            Order(soul, *m_follow);
            if (soul.m_animation) soul.m_animation->SetMoveScale(static_cast<uint8_t>(m_stepCount));
        }
        return;
    }
    if (creature.GetArea()) {
        m_counter = m_counterReload;
        if (CellDistance(creature.GetPos(), soul.GetPos()) <= m_phase) {
            Order(soul, *m_strikeAction);
            soul.SetDirection(soul.GetDirection(creature.GetPos()));
            creature.AddEffect(m_strike->Copy(), CGameAIBase::EFFECT_LIST_TIMED, true, true);
        }
    }
    soul.m_movement.destination = soul.GetPos();
}

void CPersistantEffectSoulExodus::Return(CGameSprite& creature, CGameSprite& soul) {
    soul.m_movement.destination = soul.GetPos();
    // The count of steps is kept in 16 bits: a soul so far away that it wraps comes home at once, where the steps
    // would divide by a count of none or less.
    if (m_counter <= 0) {
        m_done = true;
        return;
    }
    const CPoint at = creature.GetPos();
    const CPoint from = soul.GetPos();
    soul.JumpToPoint({at.x + (at.x - from.x) / m_counter, at.y + (at.y - from.y) / m_counter}, true, false, false);
    Turn(soul, TURN);
    m_counter = static_cast<int16_t>(m_counter - m_stepCount);
    if (m_counter <= m_stepCount) m_done = true;
}
