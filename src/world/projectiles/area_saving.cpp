// Traps in the area's file: each writes one record and its effects, and is rebuilt from its projectile resource when
// the area is read again, placed, with its timers and the party slot of whoever laid it.
#include <iterator>

#include "foundation/log.h"
#include "res/projectile_file.h"
#include "res/res_helper.h"
#include "world/area/area.h"
#include "world/area/file/area_file.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/game/object_array.h"
#include "world/projectiles/projectile_area.h"

void CProjectileArea::Marshal(SProjectileWrapper* wrapper) {
    CAreaFileProjectileObject& record = wrapper->record;
    // One still in flight is kept where it was going.
    record.position = CAreaPoint::From(m_placed ? m_pos : m_targetPoint);
    record.height = static_cast<int16_t>(m_nHeight);
    record.ticksToCheck = m_countdown;
    record.repetitions = static_cast<uint16_t>(m_repetitions);
    record.targetAllegiance = m_affectedType.m_nEA;
    record.projectile = m_resourceName;

    // The record counts the bytes of its effects in 16 bits: what does not fit is left behind whole.
    const size_t count = static_cast<size_t>(std::distance(m_effectList.begin(), m_effectList.end()));
    CGameEffectList kept;
    const CGameEffectList* saved = &m_effectList;
    if (count > MOST_SAVED_EFFECTS) {
        Log("The trap %s keeps %zu of its %zu effects in the area's file", m_resourceName.GetResRefStr().c_str(),
            MOST_SAVED_EFFECTS, count);
        size_t copied = 0;
        for (auto effect = m_effectList.begin(); copied < MOST_SAVED_EFFECTS; ++effect, ++copied) {
            kept.AddTail((*effect)->Copy());
        }
        saved = &kept;
    }
    wrapper->effects = saved->Marshal(CGameEffectList::Form::Full, CGameEffectList::Selection::All);
    record.effectsSize = static_cast<uint16_t>(wrapper->effects.size());
    record.casterPortrait = static_cast<uint8_t>(Game().GetCharacterPortraitNum(m_casterId));
    record.missile = static_cast<uint16_t>(m_projectileType + 1);
}

CProjectileArea* CProjectileArea::CreateObject(CGameArea* area, const CAreaFileProjectileObject& record,
                                               ByteSpan effects, uint32_t elapsed) {
    const CResHelper<CResPRO> holder(record.projectile);
    const CResPRO* resource = holder.DemandRes();
    if (!resource) return nullptr;
    const CProjectileBAMFileFormat& pro = resource->GetRecord();
    if (pro.common.kind != CProjectileFileCommon::KIND_AREA) return nullptr;
    // Only traps outlive a long absence.
    if (elapsed > LONGEST_HARMLESS_SKIP && !(pro.area.areaFlags & AREA_NEEDS_TARGETS)) return nullptr;

    auto trap = std::make_unique<CProjectileArea>(pro, nullptr, record.projectile);
    trap->m_countdown = record.ticksToCheck;
    trap->m_repetitions = static_cast<int16_t>(record.repetitions);
    trap->m_affectedType.m_nEA = record.targetAllegiance;
    trap->m_effectList.Unmarshal(effects, nullptr, CGameEffectList::Form::Full);
    trap->m_rebindCaster = true;
    trap->m_casterPortrait = static_cast<int8_t>(record.casterPortrait);
    if (record.missile != 0) trap->m_projectileType = static_cast<uint16_t>(record.missile - 1);
    trap->m_placed = true;
    if (!trap->m_shownWhileWaiting) trap->m_visible = false;
    // It strikes where it lies: the record keeps no target point, and one left unset would move the blast to the
    // corner of the map. It strikes for nobody until its caster's slot is bound again.
    trap->m_targetPoint = record.position;
    trap->m_casterId = NO_OBJECT;
    trap->m_targetId = NO_OBJECT;

    CProjectileArea* placed = Game().GetObjectArray().Add(std::move(trap));
    if (!placed) return nullptr;
    placed->AddToArea(area, record.position, static_cast<uint16_t>(record.height), placed->m_drawList);
    return placed;
}
