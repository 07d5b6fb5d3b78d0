// From a record to a live effect of the opcode's class.
#include "foundation/bytes.h"
#include "foundation/log.h"
#include "world/effects/effect.h"
#include "world/effects/opcode_table.h"
#include "world/game/globals.h"

std::unique_ptr<CGameEffect> CGameEffect::DecodeEffect(Item_effect_st* record, CPoint source, int32_t sourceId,
                                                       CPoint target, int32_t sourceTargetId) {
    if (record->diceSize == -1) record->diceSize = 0;

    const OpcodeDescriptor& descriptor = DescribeOpcode(record->opcode);
    auto effect = FromItemEffect(*record, descriptor.DecodesDice(record->param2), source, sourceId, target);
    if (descriptor.opcode == OPCODE_UNIMPLEMENTED) effect->m_param1 = record->opcode;
    if (descriptor.pairUse == PairUse::DiceWithSpecial) effect->m_special |= 1;
    effect->m_sourceTargetId = sourceTargetId;
    effect->m_creationTime = static_cast<int32_t>(GameTime());
    return effect;
}

std::unique_ptr<CGameEffect> CGameEffect::DecodeEffect(Item_effect_st record, CPoint source, int32_t sourceId,
                                                       CPoint target, int32_t sourceTargetId) {
    return DecodeEffect(&record, source, sourceId, target, sourceTargetId);
}

std::unique_ptr<CGameEffect> CGameEffect::DecodeRecord(const CGameEffectBase& record) {
    auto effect = Create({.opcode = static_cast<uint16_t>(record.m_opcode)});
    effect->CopyFromBase(record);
    return effect;
}

std::unique_ptr<CGameEffect> CGameEffect::Create(const Item_effect_st& fields, CPoint source, int32_t sourceId) {
    return FromItemEffect(fields, true, source, sourceId, NO_POINT);
}

std::unique_ptr<CGameEffect> CGameEffect::ReadItemEffect(ByteReader& reader) {
    if (Item_effect_st record; reader(record)) return DecodeEffect(record);
    Log("A short effect record is incomplete");
    return nullptr;
}

std::unique_ptr<CGameEffect> CGameEffect::ReadRecord(ByteReader& reader) {
    if (CGameEffectBase record; reader(record)) return DecodeRecord(record);
    Log("An effect record is incomplete");
    return nullptr;
}
