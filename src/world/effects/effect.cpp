// Records, copies and comparison.
#include "world/effects/effect.h"

#include "foundation/containers.h"
#include "sound/sound.h"
#include "world/effects/opcode_table.h"
#include "world/script/object_type.h"

namespace {

using Effect = CGameEffect;

// With these timings an effect is the same one whatever its duration holds.
constexpr int32_t ENDLESS_TIMINGS[] = {Effect::EFFECTTYPE_PERMANENT, Effect::EFFECTTYPE_EQUIPED,
                                       Effect::EFFECTTYPE_STARTEDDELAYPERMANENT, Effect::EFFECTTYPE_STARTEDDELAYEQUIPED,
                                       Effect::EFFECTTYPE_MORETHANPERMANENT};

bool AreAlike(const Effect& a, const Effect& b) {
    return a.m_opcode == b.m_opcode && a.m_param1 == b.m_param1 && a.m_param2 == b.m_param2 &&
           a.m_timing == b.m_timing && a.m_targetType == b.m_targetType && a.m_power == b.m_power &&
           a.m_probability1 == b.m_probability1 && a.m_probability2 == b.m_probability2;
}

bool HaveSameSender(const Effect& a, const Effect& b) {
    return a.m_sourcePoint == b.m_sourcePoint && a.m_sourceId == b.m_sourceId;
}

CAIObjectType OnlyClass(uint8_t classId) {
    CAIObjectType type;
    type.m_nClass = classId;
    return type;
}

}  // namespace

CGameEffect::CGameEffect() = default;
CGameEffect::~CGameEffect() = default;

CGameEffect::CGameEffect(const CGameEffect& other) : CGameEffect() { *this = other; }

CGameEffect& CGameEffect::operator=(const CGameEffect& other) {
    m_sourceId = other.m_sourceId;
    m_sourceTargetId = other.m_sourceTargetId;
    m_done = other.m_done;
    m_forceRepass = other.m_forceRepass;
    m_matchOpcode = other.m_matchOpcode;
    m_matchParam1 = other.m_matchParam1;
    m_matchParam2 = other.m_matchParam2;
    m_matchResource = other.m_matchResource;
    CopyFromBase(other.GetRecord());
    return *this;
}

std::unique_ptr<CGameEffect> CGameEffect::FromItemEffect(const Item_effect_st& record, bool asDice, CPoint source,
                                                         int32_t sourceId, CPoint target) {
    const OpcodeDescriptor& descriptor = DescribeOpcode(record.opcode);
    auto effect = descriptor.make(descriptor.opcode);
    effect->m_opcode = record.opcode;
    effect->m_targetType = record.targetType;
    effect->m_power = record.power;
    effect->m_param1 = record.param1;
    effect->m_param2 = record.param2;
    effect->m_timing = record.timing & ~(ITEM_EFFECTTYPE_DISPELLABLE | ITEM_EFFECTTYPE_IGNOREMAGICRESISTANCE);
    if (record.timing & ITEM_EFFECTTYPE_DISPELLABLE) effect->m_resistFlags |= RESIST_DISPELLABLE;
    if (record.timing & ITEM_EFFECTTYPE_IGNOREMAGICRESISTANCE) effect->m_resistFlags |= RESIST_IGNORE_MAGIC_RESISTANCE;
    effect->m_duration = effect->m_baseDuration = record.duration;
    effect->m_probability1 = record.probability1;
    effect->m_probability2 = record.probability2;
    effect->m_resource = record.resource;
    (asDice ? effect->m_diceCount : effect->m_maxLevel) = record.diceCount;
    (asDice ? effect->m_diceSize : effect->m_minLevel) = record.diceSize;
    effect->m_saveType = record.saveType;
    effect->m_saveBonus = record.saveBonus;
    effect->m_special = record.special;
    effect->m_sourcePoint = source;
    effect->m_sourceId = sourceId;
    effect->m_targetPoint = target;
    return effect;
}

Item_effect_st CGameEffect::GetItemEffect() const {
    auto timing = static_cast<uint16_t>(m_timing);
    if (m_resistFlags & RESIST_DISPELLABLE) timing |= ITEM_EFFECTTYPE_DISPELLABLE;
    if (m_resistFlags & RESIST_IGNORE_MAGIC_RESISTANCE) timing |= ITEM_EFFECTTYPE_IGNOREMAGICRESISTANCE;
    const bool dice = UsesDice();
    return {
        .opcode = static_cast<uint16_t>(m_opcode),
        .targetType = static_cast<uint8_t>(m_targetType),
        .power = static_cast<uint8_t>(m_power),
        .param1 = m_param1,
        .param2 = m_param2,
        .timing = timing,
        .duration = m_duration,
        .probability1 = static_cast<uint8_t>(m_probability1),
        .probability2 = static_cast<uint8_t>(m_probability2),
        .resource = m_resource,
        .diceCount = dice ? m_diceCount : m_maxLevel,
        .diceSize = dice ? m_diceSize : m_minLevel,
        .saveType = m_saveType,
        .saveBonus = m_saveBonus,
        .special = m_special,
    };
}

CGameEffectBase CGameEffect::GetRecord() const {
    CGameEffectBase record = *this;
    // While the delay runs, m_duration holds its end and nothing else in the record says how long the effect lasts.
    if (m_timing == EFFECTTYPE_STARTEDDELAYTIME) record.m_reserved2[0] = m_baseDuration;
    return record;
}

void CGameEffect::CopyFromBase(const CGameEffectBase& record) {
    CGameEffectBase taken = record;
    taken.m_reserved1 = m_reserved1;
    std::ranges::copy(m_reserved2, taken.m_reserved2);
    taken.m_resource.MakeUpper();
    taken.m_resource2.MakeUpper();
    taken.m_resource3.MakeUpper();
    CGameEffectBase::operator=(taken);

    m_parentSpell = m_sourceRes;
    if (m_timing == EFFECTTYPE_DELAYTIME) m_baseDuration = m_duration;
    if (m_timing == EFFECTTYPE_STARTEDDELAYTIME) m_baseDuration = record.m_reserved2[0];
}

bool CGameEffect::UsesDice() const {
    return DescribeOpcode(static_cast<uint16_t>(m_opcode)).UsesDice(m_param2, m_special);
}

std::unique_ptr<CGameEffect> CGameEffect::Copy() const {
    const Item_effect_st record = GetItemEffect();
    const OpcodeDescriptor& descriptor = DescribeOpcode(record.opcode);
    auto copy = FromItemEffect(record, descriptor.DecodesDice(m_param2), m_sourcePoint, m_sourceId, m_targetPoint);
    if (descriptor.copyForm != CopyForm::Short) copy->CopyFromBase(*this);
    if (descriptor.copyForm == CopyForm::FullWithParentSpell) copy->m_parentSpell = m_parentSpell;
    if (m_timing == EFFECTTYPE_STARTEDDELAYTIME) copy->m_baseDuration = m_baseDuration;
    CopyStateTo(*copy);
    return copy;
}

bool CGameEffect::operator==(const CGameEffect& other) const {
    return AreAlike(*this, other) && m_duration == other.m_duration && HaveSameSender(*this, other);
}

bool CGameEffect::Compare(const CGameEffect& other, bool strict) const {
    if (!AreAlike(*this, other)) return false;
    if (m_duration != other.m_duration && !Contains(ENDLESS_TIMINGS, m_timing)) return false;
    return !strict ||
           (HaveSameSender(*this, other) && m_sourceType == other.m_sourceType && m_sourceRes == other.m_sourceRes);
}

bool CGameEffect::EqualClass(const CAIObjectType& type) const {
    if (m_param1 == 0) return true;

    // A dual-classed creature counts as its new class alone until the old one comes back.
    uint8_t active = 0;
    uint8_t inactive = 0;
    type.GetActiveInactiveClasses(active, inactive);
    const bool relearning = active != inactive && !type.IsUsableSubClass(inactive);
    return OnlyClass(relearning ? active : type.GetClass()).OfType(OnlyClass(static_cast<uint8_t>(m_param1)));
}
