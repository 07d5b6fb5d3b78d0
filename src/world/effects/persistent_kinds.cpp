// The persistent effects that act every tick or every few seconds: colours, fades, pushes, incited attacks, prayers,
// the detection of evil and the babbling curse.
#include <algorithm>
#include <cmath>

#include "res/tlk_table.h"
#include "sound/sound.h"
#include "world/animation/animation_type.h"
#include "world/area/area.h"
#include "world/area/search/search_bitmap.h"
#include "world/creature/sprite.h"
#include "world/effects/effect.h"
#include "world/effects/effect_services.h"
#include "world/effects/persistent_effect.h"
#include "world/game/globals.h"
#include "world/projectiles/cone.h"
#include "world/script/action.h"
#include "world/visuals/float_message.h"

namespace {

// A point that many units away along one of the 16 facings: facing 0 points down the screen, facing 4 to the left.
CPoint Along(CPoint from, int16_t facing, int32_t length) {
    const size_t at = static_cast<size_t>(facing) & 15;
    return {from.x + length * CProjectileConeOfCold::CLOCKX2[at] / 1000,
            from.y + length * CProjectileConeOfCold::CLOCKY2[at] / 1000};
}

// Shown while the creature looks for evil.
constexpr uint32_t STATE_DETECTING_EVIL = 0x1000000;

// The alignments that count as evil, whatever their order.
bool IsEvil(uint8_t alignment) { return alignment == 0x13 || alignment == 0x23 || alignment == 0x33; }

// A countdown that lets a pulse through every `period` + 1 updates, the first at once.
bool Pulse(int16_t& countdown, int16_t period) {
    if (countdown > 0) {
        --countdown;
        return false;
    }
    countdown = period;
    return true;
}

// A record that does not last beyond the next pulse.
std::unique_ptr<CGameEffect> PulseEffect(uint16_t opcode, int32_t amount, int16_t period, bool ignoreResistance) {
    Item_effect_st record{
        .opcode = opcode,
        .power = 3,
        .param1 = amount,
        .timing = static_cast<uint16_t>(CGameEffect::EFFECTTYPE_TIME | CGameEffect::ITEM_EFFECTTYPE_DISPELLABLE),
        .duration = period / TICKS_PER_SECOND + 1};
    if (ignoreResistance) record.timing |= CGameEffect::ITEM_EFFECTTYPE_IGNOREMAGICRESISTANCE;
    return CGameEffect::DecodeEffect(record);
}

void AddAtOnce(CGameSprite& target, std::unique_ptr<CGameEffect> effect) {
    target.AddEffect(std::move(effect), CGameAIBase::EFFECT_LIST_TIMED, true, true);
}

}  // namespace

// ---- Colour

CPersistantEffectColorEffect::CPersistantEffectColorEffect(uint32_t color, int16_t steps, Mode mode)
    : m_colorMode(mode) {
    m_type = TYPE_COLOR;
    m_period = std::max<int16_t>(1, steps);
    for (size_t i = 0; i < m_channels.size(); ++i) {
        m_channels[i].target = static_cast<uint8_t>(color >> (8 * i));
        // A pulse starts from black, a dissipating glow at full strength.
        m_channels[i].current = mode == MODE_PULSE ? 0 : m_channels[i].target;
    }
}

void CPersistantEffectColorEffect::AIUpdate(CGameSprite* creature, int32_t) {
    const uint32_t shown =
        uint32_t{m_channels[0].current} | uint32_t{m_channels[1].current} << 8 | uint32_t{m_channels[2].current} << 16;
    if (creature->m_animation) creature->m_animation->SetColorEffectAll(m_colorMode, shown, 0);

    const int32_t update = m_tickCount++;
    if (update == 0) {
        for (Channel& channel : m_channels) {
            const int32_t span = m_colorMode == MODE_DARKEN ? 255 - channel.target : channel.target;
            channel.step = static_cast<uint8_t>(span / m_period);
        }
    }
    if (update + 1 > 2 * m_period) {
        m_done = true;
        if (m_clearAtEnd) {
            if (creature->m_animation) creature->m_animation->ClearColorEffectsAll();
            creature->m_rebuild.m_bEffectsChanged = true;
        }
        return;
    }
    // Darkening and dissipating go down first, a pulse goes up first.
    const bool downFirst = m_colorMode == MODE_DARKEN || m_colorMode == MODE_DISSIPATE;
    const bool add = downFirst == (update + 1 > m_period);
    for (Channel& channel : m_channels) {
        channel.current = static_cast<uint8_t>(add ? channel.current + channel.step : channel.current - channel.step);
    }
}

// ---- Fade

CPersistantEffectFadeEffect::CPersistantEffectFadeEffect(int16_t start, int16_t mode, int16_t step)
    : m_current(start), m_mode(mode), m_step(step) {
    m_type = TYPE_COLOR;
}

void CPersistantEffectFadeEffect::AIUpdate(CGameSprite* creature, int32_t) {
    creature->m_baseStats.m_translucency = static_cast<uint8_t>(m_current);
    creature->m_derivedStats.SetAtOffset(CDerivedStats::OFFSET_TRANSLUCENT, m_current & 0xFF);
    // It ends once the last value has been shown.
    const int16_t last = m_mode == MODE_FADE_IN ? 255 : 0;
    if (m_current == last) {
        m_done = true;
        return;
    }
    const int32_t next = m_mode == MODE_FADE_IN ? m_current + m_step : m_current - m_step;
    m_current = static_cast<int16_t>(m_mode == MODE_FADE_IN ? std::min(next, 255) : std::max(next, 0));
}

// ---- An incited attack

CPersistantEffectSetAIScript::CPersistantEffectSetAIScript(int32_t sourceId, int32_t ticks) : m_remaining(ticks) {
    m_type = TYPE_SET_AI_SCRIPT;
    m_sourceId = sourceId;
}

void CPersistantEffectSetAIScript::AIUpdate(CGameSprite* creature, int32_t ticks) {
    m_remaining -= static_cast<int16_t>(ticks);
    const auto* source = FindObject<CGameSprite>(m_sourceId);
    if (!source || source->GetActiveStats().HasState(STATE_DEAD) || m_remaining <= 0) {
        creature->ClearActions();
        creature->m_curAction = CAIAction::NULL_ACTION;
        creature->DropPath();
        creature->DropSearchRequest();
        m_done = true;
        return;
    }
    // The source by its id alone: a selector that also named a general would find a source only of that general, and
    // the creature would run at nobody.
    CAIAction attack(CAIAction::RUNNINGATTACK);
    attack.m_target = CAIObjectType(0, 0, 0, 0, 0, 0, 0, m_sourceId);
    // Once is enough: it stays at the head of the queue until it is done.
    const auto same = [&](const CAIAction& action) {
        return action.OfType(CAIAction::RUNNINGATTACK) && action.m_target.m_nInstance == m_sourceId;
    };
    if (same(creature->m_curAction) ||
        std::any_of(creature->m_queuedActions.begin(), creature->m_queuedActions.end(), same)) {
        return;
    }
    creature->AddAction(attack);
}

// ---- Prayer

CPersistantEffectPrayer::CPersistantEffectPrayer(int32_t ticks, int32_t amount) : m_remaining(ticks), m_amount(amount) {
    m_type = TYPE_PRAYER;
}

void CPersistantEffectPrayer::AIUpdate(CGameSprite* creature, int32_t ticks) {
    m_remaining -= ticks;
    if (m_remaining <= 0) m_done = true;
    if (!Pulse(m_countdown, m_pulsePeriod) || !creature->GetArea()) return;

    const ObjectQuery query{.range = m_radius, .terrain = creature->GetTerrainTable()};
    for (int32_t id : creature->GetArea()->GetAllInRange(creature->GetPos(), query)) {
        auto* other = FindObject<CGameSprite>(id);
        if (!other) continue;
        const bool enemy = creature->GetAIType().IsEnemyOf(other->GetAIType());
        AddAtOnce(*other, enemy ? PulseEffect(OPCODE_NON_CUMULATIVE_CURSE, m_amount, m_pulsePeriod, false)
                                : PulseEffect(OPCODE_NON_CUMULATIVE_BLESS, m_amount, m_pulsePeriod, true));
    }
}

// ---- Detecting evil

CPersistantEffectDetectEvil::CPersistantEffectDetectEvil(int32_t ticks) : m_remaining(ticks) {
    m_type = TYPE_DETECT_EVIL;
}

CPersistantEffectDetectEvil::~CPersistantEffectDetectEvil() = default;

void CPersistantEffectDetectEvil::Init(CGameSprite* creature) {
    const Item_effect_st record{
        .opcode = OPCODE_COLOR_GLOW_PULSE,
        .power = 1,
        .param1 = static_cast<int32_t>(0xAA14AA00),
        .param2 = 0x00140014,
        .timing = static_cast<uint16_t>(CGameEffect::EFFECTTYPE_TIME | CGameEffect::ITEM_EFFECTTYPE_DISPELLABLE),
        .duration = m_pulsePeriod / TICKS_PER_SECOND + 6};
    m_marker = CGameEffect::DecodeEffect(record, creature->GetPos(), m_sourceId, creature->GetPos());
}

void CPersistantEffectDetectEvil::AIUpdate(CGameSprite* creature, int32_t ticks) {
    m_remaining -= ticks;
    if (m_remaining < 1) m_done = true;
    creature->m_derivedStats.m_generalState |= STATE_DETECTING_EVIL;
    if (!Pulse(m_countdown, m_pulsePeriod) || !creature->GetArea() || !m_marker) return;

    // A cone ahead: from a short edge across the creature's front, out to the range.
    const CPoint at = creature->GetPos();
    const int16_t facing = creature->m_pose.m_nDirection;
    const int32_t lift = 45 - creature->m_nHeight;
    CPoint left = Along(at, static_cast<int16_t>(facing - 4), 60);
    CPoint right = Along(at, static_cast<int16_t>(facing + 4), 60);
    left.y += lift;
    right.y += lift;
    const CPoint farLeft = Along(left, facing, m_range);
    const CPoint farRight = Along(right, facing, m_range);
    const std::array<CPoint, 3> cone = {left, right, farLeft};
    const CRect bounds{
        std::min({left.x, right.x, farLeft.x, farRight.x}), std::min({left.y, right.y, farLeft.y, farRight.y}),
        std::max({left.x, right.x, farLeft.x, farRight.x}), std::max({left.y, right.y, farLeft.y, farRight.y})};

    for (int32_t id : creature->GetArea()->GetAllInPoly(bounds, cone, CAIObjectType::ANYONE)) {
        auto* other = FindObject<CGameAIBase>(id);
        if (!other || !IsEvil(other->GetAIType().m_nAlignment)) continue;
        bool markedBefore = false;
        if (auto* sprite = ObjectAs<CGameSprite>(other)) {
            for (const auto& effect : sprite->m_timedEffectList) {
                markedBefore |= effect->m_opcode == m_marker->m_opcode && effect->m_param2 == m_marker->m_param2 &&
                                effect->m_param1 == m_marker->m_param1 && effect->m_power == m_marker->m_power;
            }
        }
        other->AddEffect(m_marker->Copy(), CGameAIBase::EFFECT_LIST_TIMED, true, true);
        if (!markedBefore) FireAnimation("SP16DEVL", m_sourceId, *other);
    }
}

// ---- The babbling curse

void CPersistantEffectJumbleCurse::AIUpdate(CGameSprite* creature, int32_t) {
    if (!Pulse(m_countdown, 75)) return;
    creature->SetSequence(CGameSprite::SEQ_DAMAGE);
    STR_RES babble;
    TalkTable().Fetch(BABBLE, babble);
    if (CGameArea* area = creature->GetArea(); area && !babble.text.IsEmpty()) {
        auto message = std::make_unique<CFloatMessage>(babble.text, CPoint{-1, -1}, creature->GetId(), 0x19FF19, 0,
                                                       FloatType::Plain);
        message->SetFXFlags(3);
        message->SetDuration(26);
        area->AddToFloaterList(std::move(message), false, true);
    }
    if (babble.sound.IsValid()) {
        CSound sound;
        sound.SetResRef(babble.sound);
        sound.SetFireForget(true);
        sound.SetChannel(creature->GetChannel(),
                         creature->GetArea() ? creature->GetArea()->GetSoundAreaId() : SOUND_AREA_NONE);
        sound.Play(creature->GetPos().x, creature->GetPos().y, 0);
    }
}

// ---- Pushes and pulls

CPersistantEffectMove::CPersistantEffectMove(Mode mode, int32_t speed, CPoint point, int32_t followId)
    : m_mode(mode), m_speed(speed), m_point(point), m_followId(followId) {
    m_type = TYPE_MOVE;
}

void CPersistantEffectMove::AIUpdate(CGameSprite* creature, int32_t ticks) {
    if (HeldByTimeStop(*creature) || !creature->GetArea()) return;
    const int32_t half = ticks / 2;
    if (half == 0 && (m_tickCount & 1) != 0) return;
    const int64_t distance = int64_t{m_speed} * std::max(1, half);

    CPoint target = m_point;
    if (const CGameObject* followed = m_followId != NO_OBJECT ? FindObject(m_followId) : nullptr) {
        target = followed->GetPos();
    }
    // The ground is seen at a slant, so vertical distances count four thirds.
    const CPoint from = creature->GetPos();
    const int64_t fromY = int64_t{4} * from.y / 3;
    int64_t dx = target.x - from.x;
    int64_t dy = int64_t{4} * target.y / 3 - fromY;
    if (m_mode != MODE_PULL) {
        dx = -dx;
        dy = -dy;
    }

    CPoint next;
    if (m_mode == MODE_PULL && dx * dx + 16 * dy * dy / 9 <= (distance + 1) * (distance + 1)) {
        next = target;
    } else {
        int64_t length = std::llround(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
        if (length == 0) length = 1;
        const int64_t x = int64_t{from.x} * 1024 + dx * 1024 * distance / length;
        const int64_t y = fromY * 1024 + dy * 1024 * distance / length;
        next = {static_cast<int32_t>(x / 1024), static_cast<int32_t>(3 * y / 4 / 1024)};
    }
    // Its search map's cells are 16 by 12 pixels.
    const CSize cells = creature->GetArea()->GetSearchMap().GetSize();
    const int32_t width = cells.cx * 16;
    const int32_t height = cells.cy * 12;
    next.x = std::clamp(next.x, 33, std::max(33, width - 33));
    next.y = std::clamp(next.y, 25, std::max(25, 4 * height / 3 - 25));
    creature->JumpToPoint(next);
}
