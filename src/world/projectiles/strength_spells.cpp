#include "world/projectiles/strength_spells.h"

#include <algorithm>
#include <array>
#include <memory>

#include "campaign/ostravelle.h"
#include "foundation/random.h"
#include "net/messages/message.h"
#include "net/messages/sound_messages.h"
#include "world/animation/animation_type.h"
#include "world/creature/feedback/feedback_ids.h"
#include "world/creature/sprite.h"
#include "world/effects/opcodes.h"
#include "world/game/globals.h"
#include "world/projectiles/animating_object.h"
#include "world/projectiles/builtin_projectiles.h"
#include "world/rules/timer_world.h"

namespace {

using Rule = StrengthSpellRow::Rule;

constexpr int32_t HUMAN_MOST = 18;
constexpr int32_t EXCEPTIONAL_MOST = 100;
constexpr int32_t TOP_TIER = 5;
// The first exceptional value of each tier, and one past the last.
constexpr std::array<int32_t, 7> TIER_START = {0, 1, 51, 76, 91, 100, 101};

constexpr int32_t SECONDS_PER_HOUR = CTimerWorld::TIMESCALE_SEC_PER_MIN * CTimerWorld::TIMESCALE_MIN_PER_HOUR;
constexpr uint32_t ANIMATION_FLAGS = CProjectileOVKGameAnimatingObject::RENDER_FADING_CELL;
constexpr int32_t ANIMATION_DELAYS[] = {0, 5, 10};
constexpr int32_t FATIGUE = 100;
constexpr int32_t WARP_CHANNEL = 15;

int32_t Die(int32_t sides) { return Rand() % sides + 1; }

StrengthStep Strength(int32_t value) { return {OPCODE_STR, value}; }
StrengthStep Exceptional(int32_t value) { return {OPCODE_STR_EXTRA, value}; }

}  // namespace

int32_t ExceptionalTier(int32_t exceptional) {
    if (exceptional > 99) return 5;
    if (exceptional > 90) return 4;
    if (exceptional > 75) return 3;
    if (exceptional > 50) return 2;
    return exceptional > 0 ? 1 : 0;
}

std::vector<StrengthStep> ClimbStrength(int32_t strength, int32_t exceptional, int32_t direction, int32_t points,
                                        int32_t cap) {
    std::vector<StrengthStep> steps;
    int32_t s = strength;
    int32_t b = points;
    // Each pass stands on one rung: below 18, on 18 with its tiers, or above.
    for (;;) {
        if (s <= HUMAN_MOST - 1) {
            const int32_t v = s + direction * b;
            if (v <= 0) return steps.push_back(Strength(1)), steps;
            if (v <= HUMAN_MOST) return steps.push_back(Strength(v)), steps;
            steps.push_back(Exceptional(0));
            b = v - HUMAN_MOST;
            s = HUMAN_MOST;
        } else if (s == HUMAN_MOST) {
            const int32_t t = ExceptionalTier(exceptional);
            const int32_t n = t + direction * b;
            if (n < 0) {
                steps.push_back(Exceptional(0));
                b = b - t - 1;
                s = HUMAN_MOST - 1;
                if (b <= 0) return steps.push_back(Strength(s)), steps;
            } else if (n <= TOP_TIER) {
                // Where X lies inside its tier, it lies inside the new one.
                const int32_t value = TIER_START[n] + (exceptional - TIER_START[t]) *
                                                          (TIER_START[n + 1] - TIER_START[n]) /
                                                          (TIER_START[t + 1] - TIER_START[t]);
                steps.push_back(Strength(HUMAN_MOST));
                steps.push_back(Exceptional(value));
                return steps;
            } else {
                steps.push_back(Exceptional(0));
                b = b + t - (TOP_TIER + 1);
                s = HUMAN_MOST + 1;
                if (b <= 0) return steps.push_back(Strength(s)), steps;
            }
        } else {
            const int32_t v = s + direction * b;
            if (v > cap) return steps.push_back(Strength(cap)), steps;
            if (v > HUMAN_MOST) return steps.push_back(Strength(v)), steps;
            steps.push_back(Exceptional(EXCEPTIONAL_MOST));
            b = HUMAN_MOST - v;
            s = HUMAN_MOST;
            if (b <= 0) return steps.push_back(Strength(s)), steps;
        }
    }
}

std::vector<StrengthStep> StrengthByTens(int32_t strength, int32_t exceptional, int32_t direction, int32_t roll) {
    if (strength <= HUMAN_MOST - 1) {
        const int32_t v = strength + direction * roll;
        if (v <= 0) return {Strength(1)};
        if (v <= HUMAN_MOST) return {Strength(v)};
        return {Strength(HUMAN_MOST), Exceptional(exceptional + 10 * (v - HUMAN_MOST))};
    }
    if (exceptional == 0) {
        const int32_t v = HUMAN_MOST + direction * roll;
        if (v <= HUMAN_MOST) return {Strength(std::max(v, 1))};
        return {Strength(HUMAN_MOST), Exceptional(10 * (v - HUMAN_MOST))};
    }
    const int32_t e = exceptional + 10 * direction * roll;
    if (e > EXCEPTIONAL_MOST) return {Strength(HUMAN_MOST), Exceptional(EXCEPTIONAL_MOST)};
    if (e >= 0) return {Exceptional(e)};
    return {Strength(std::clamp(HUMAN_MOST + e / 10, 1, HUMAN_MOST)), Exceptional(0)};
}

// ---- The three spells

const StrengthSpellRow COvSpellStrength::ROW = {
    .spell = "SPWI211",
    .secondsPerLevel = SECONDS_PER_HOUR,
    .mage = {Rule::PLAIN, 4, HUMAN_MOST},
    .priestOrThief = {Rule::PLAIN, 6, HUMAN_MOST},
    .other = {Rule::BY_TENS, 8, 0},
    .glow1 = 0x1000B200,
    .glow2 = 0x300018,
};

const StrengthSpellRow COvSpellPowerOfOne::ROW = {
    .spell = "SPWI219",
    .secondsPerLevel = SECONDS_PER_HOUR / 2,
    .mage = {Rule::PLAIN, 4, 20},
    .priestOrThief = {Rule::PLAIN, 6, 20},
    .other = {Rule::CLIMBING, 8, 20},
    .bonus = 1,
    .glow1 = 0xBCA47E00,
    .glow2 = 0x600018,
};

const StrengthSpellRow COvSpellImprovedStrength::ROW = {
    .spell = "SPWI406",
    .secondsPerLevel = 5,
    .climbsAbove18 = true,
    .mage = {Rule::CLIMBING, 4, 21},
    .priestOrThief = {Rule::CLIMBING, 6, 23},
    .other = {Rule::CLIMBING, 8, 25},
    .bonus = 4,
    .glow1 = 0x1000B200,
    .glow2 = 0x180018,
    .tires = true,
};

std::vector<StrengthStep> COvSpellStrengthBase::Steps(uint8_t classId, int32_t strength, int32_t exceptional,
                                                      int32_t direction) const {
    const StrengthSpellRow::ClassRule& rule = classId == CAIObjectType::C_MAGE ? m_row.mage
                                              : classId == CAIObjectType::C_CLERIC || classId == CAIObjectType::C_THIEF
                                                  ? m_row.priestOrThief
                                                  : m_row.other;
    const int32_t roll = Die(rule.die);
    switch (rule.rule) {
        case Rule::PLAIN: return {Strength(std::clamp(strength + direction * (roll + m_row.bonus), 1, rule.cap))};
        case Rule::BY_TENS: return StrengthByTens(strength, exceptional, direction, roll);
        default: return ClimbStrength(strength, exceptional, direction, roll + m_row.bonus, rule.cap);
    }
}

bool COvSpellStrengthBase::Fire(CGameArea* area, int32_t casterId, int32_t targetId, CPoint point, int32_t, int16_t) {
    const std::unique_ptr<COvSpellStrengthBase> self(this);
    auto* target = FindObject<CGameSprite>(targetId);
    if (!target || target->IsDead()) return false;

    int32_t direction = +1;
    CGameObject* caster = FindObject(casterId);
    if (caster && g_OVK && g_OVK->IsInZevezuz(caster)) {
        CMessagePlaySoundRef warped(CResRef("MAGIC02"), true, NO_OBJECT, NO_OBJECT);
        warped.m_channel = WARP_CHANNEL;
        warped.m_positioned = false;
        PostMessage(std::move(warped), true);
        if (auto* creature = ObjectAs<CGameSprite>(caster)) {
            creature->FeedBack(CGameSprite::FEEDBACK_SPELLWARPED, 0, 0, 0, UINT32_MAX, 0, CString());
        }
        direction = -1;
    }

    if (m_row.tires && area) {
        for (const int32_t delay : ANIMATION_DELAYS) {
            auto* shown = new CProjectileOVKGameAnimatingObject(CResRef("S046ISTM"), true, ANIMATION_FLAGS, 0, 0,
                                                                PLAY_ONCE_REMOVE);
            shown->m_startDelay = delay;
            shown->m_visible = false;
            shown->AddToArea(area, point, 0, LIST_FLIGHT, CResRef(), SOUND_CHANNEL, false, 1);
        }
    }

    const int32_t strength = target->m_baseStats.m_strength;
    const int32_t exceptional = target->m_baseStats.m_strengthExtra;
    Item_effect_st record;
    CGameEffect::ClearItemEffect(&record, OPCODE_STR);
    record.targetType = CGameEffect::TARGET_BY_PROJECTILE;
    record.timing = CGameEffect::EFFECTTYPE_TIME | CGameEffect::ITEM_EFFECTTYPE_DISPELLABLE;
    record.param2 = 1;
    record.param1 = strength;
    record.duration = m_casterLevel * m_row.secondsPerLevel;
    const auto add = [&](Item_effect_st fields, const CResRef& source) {
        std::unique_ptr<CGameEffect> effect = CGameEffect::DecodeEffect(&fields, point, casterId, point, NO_OBJECT);
        if (!effect) return;
        effect->m_sourceRes = source;
        AddEffect(std::move(effect));
    };

    if (strength <= HUMAN_MOST || m_row.climbsAbove18) {
        const CResRef spell(m_row.spell);
        for (const StrengthStep& step : Steps(target->GetAIType().GetClass(), strength, exceptional, direction)) {
            Item_effect_st fields = record;
            fields.opcode = step.opcode;
            fields.param1 = step.value;
            add(fields, spell);
        }
        Item_effect_st glow = record;
        glow.opcode = OPCODE_COLOR_GLOW_PULSE;
        glow.param1 = static_cast<int32_t>(m_row.glow1);
        glow.param2 = static_cast<int32_t>(m_row.glow2);
        add(glow, CResRef());
        if (m_row.tires) {
            Item_effect_st fatigue = glow;
            fatigue.opcode = OPCODE_FATIGUE;
            fatigue.param1 = FATIGUE;
            fatigue.param2 = 1;
            fatigue.timing = CGameEffect::EFFECTTYPE_DELAYTIME | CGameEffect::ITEM_EFFECTTYPE_DISPELLABLE;
            fatigue.duration = (5 * (Rand() % 3) + 5) * 2 * CGameAnimationType::ROUND_LENGTH;
            fatigue.special = 15 * fatigue.duration;
            add(fatigue, CResRef());
        }
    }

    m_casterId = casterId;
    m_targetId = targetId;
    m_pArea = area;
    m_pos = m_targetPoint = point;
    DeliverEffects();
    m_pArea = nullptr;
    return false;
}

// ---- The makers

namespace BuiltInProjectiles {

CProjectile* Strength(const BuiltInRequest& request) {
    return new COvSpellStrength(static_cast<int16_t>(request.casterLevel));
}

CProjectile* PowerOfOne(const BuiltInRequest& request) {
    return new COvSpellPowerOfOne(static_cast<int16_t>(request.casterLevel));
}

CProjectile* ImprovedStrength(const BuiltInRequest& request) {
    return new COvSpellImprovedStrength(static_cast<int16_t>(request.casterLevel));
}

}  // namespace BuiltInProjectiles
