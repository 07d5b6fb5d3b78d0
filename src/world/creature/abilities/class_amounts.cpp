// What a creature's classes give it at every rebuild, and its holy power over the undead.
#include <algorithm>

#include "foundation/random.h"
#include "net/messages/action_messages.h"
#include "net/messages/effect_messages.h"
#include "world/animation/animation_type.h"
#include "world/creature/sprite.h"
#include "world/effects/opcodes/death.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/rule_tables.h"
#include "world/script/trigger.h"

namespace {

constexpr uint8_t CLASS_PALADIN = 6;
constexpr int PALADIN_LEVELS_BEFORE_TURNING = 2;
constexpr int32_t CONTROL_DURATION = 60;  // seconds that an evil turner commands the undead
constexpr int32_t CONTROL_KIND = 4;
constexpr int32_t DESTROYED_DEATH_KIND = 8;

bool IsEvil(uint8_t alignment) { return alignment == 0x13 || alignment == 0x23 || alignment == 0x33; }

}  // namespace

// ---- The amounts of the classes. Called inside the rebuild, so the levels are those of the statistics before it.

int16_t CGameSprite::GetTurnUndeadLevel() const {
    const CDerivedStats& stats = GetActiveStats();
    // The live selector: the rebuild sets the current one afresh only after these are taken.
    const uint8_t classId = m_liveTypeAI.GetClass();
    int level = 0;
    if (classId == CLASS_PALADIN) {
        level = std::max(
            0, static_cast<uint8_t>(stats.GetLevel(CLASS_PALADIN, CLASS_PALADIN)) - PALADIN_LEVELS_BEFORE_TURNING);
    } else {
        level = stats.GetPriestLevel(classId);
    }
    return static_cast<int16_t>(level + m_baseStats.m_turnUndeadLevel);
}

int16_t CGameSprite::GetBackstabDamageMultiplier() const {
    return static_cast<int16_t>(Rules().GetBackstabMultiplier(m_liveTypeAI, m_derivedStats, m_baseStats.GetKit()));
}

int16_t CGameSprite::GetLayOnHandsAmount() const {
    return static_cast<int16_t>(CRuleTables::GetLayOnHandsAmount(m_liveTypeAI, GetActiveStats()));
}

// ---- Turning

bool CGameSprite::TryToTurn(CGameSprite& creature) {
    const int roll = Rand();  // drawn whatever follows, so that a replayed fight draws alike
    if (creature.m_derivedStats.GetAtOffset(CDerivedStats::OFFSET_IMMUNETOTURNUNDEAD) != 0 || Game().IsAlly(GetId()))
        return false;

    const int32_t undeadLevel = creature.GetActiveStats().GetAtOffset(CDerivedStats::OFFSET_LEVEL1);
    const int32_t chance = (roll >> 13) & 0x3;
    const int32_t power = GetActiveStats().GetAtOffset(CDerivedStats::OFFSET_TURNUNDEADLEVEL);
    const int32_t target = creature.GetId();

    if (chance + undeadLevel + 4 < power) {
        std::unique_ptr<CGameEffect> effect;
        if (IsEvil(GetAlignment(GetAIType()))) {
            Item_effect_st record;
            CGameEffect::ClearItemEffect(&record, OPCODE_CHARM_ALTERNATE);
            record.param2 = CONTROL_KIND;
            record.timing = CGameEffect::EFFECTTYPE_TIME;
            record.duration = CONTROL_DURATION;
            effect = CGameEffect::DecodeEffect(record, GetPos(), GetId(), CGameEffect::NO_POINT, NO_OBJECT);
        } else {
            auto destroy = std::make_unique<CGameEffectDeath>();
            destroy->m_param2 = DESTROYED_DEATH_KIND;
            destroy->m_sourceId = GetId();
            destroy->m_sourceTargetId = target;
            effect = std::move(destroy);
        }
        PostMessage(CMessageAddEffect(std::move(effect), false, GetId(), target));
        return true;
    }
    if (power >= undeadLevel + chance) {
        FeedBack(FEEDBACK_TURNUNDEADTURNED);
        Item_effect_st record;
        CGameEffect::ClearItemEffect(&record, OPCODE_VISUAL_SPELL_HIT);
        PostMessage(
            CMessageAddEffect(CGameEffect::DecodeEffect(record, GetPos(), GetId(), CGameEffect::NO_POINT, NO_OBJECT),
                              false, GetId(), target));
        PostMessage(CMessageSetTrigger(CAITrigger(CAITrigger::TURNEDBY, GetAIType(), 0), GetId(), target));
        CAIAction flee(CAIAction::RUNAWAYFROMNOINTERRUPTNOLEAVEAREA);
        flee.m_target = GetAIType();
        flee.m_nParam1 = power * CGameAnimationType::ROUND_LENGTH;
        PostMessage(CMessageAddAction(flee, GetId(), target));
    }
    return true;
}
