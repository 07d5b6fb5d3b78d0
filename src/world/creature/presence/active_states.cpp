// Whether a creature takes part in the world: its schedule, its AI and its freedom; and what an area's record of it
// adds to its file.
#include "app/tavosh_mivrel.h"
#include "foundation/containers.h"
#include "foundation/engine_settings.h"
#include "world/animation/animation_type.h"
#include "world/area/area.h"
#include "world/area/file/area_file.h"
#include "world/area/file/area_records.h"
#include "world/area/search/grid.h"
#include "world/creature/services/sprite_services.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/item.h"
#include "world/rules/rule_tables.h"

namespace {

// An action with this flag lets no special state take over.
constexpr int32_t ACTION_FLAG_HOLDS_STATES = 0x1;

// Off: the creature gives up its path, its cells and its circle; on, it takes them again where it stands.
void Switch(CGameSprite& creature, bool on) {
    CGameArea& area = *creature.GetArea();
    const CPoint cell = SearchGrid::CellOf(creature.GetPos());
    const uint32_t state = creature.GetActiveStats().m_generalState;
    const uint8_t list = creature.GetVertListType();
    if (!on) {
        creature.DropPath();
        creature.DropSearchRequest();
    }
    if (list == CGameObject::LIST_BACK && !(state & STATE_SLEEPING)) {
        if (on)
            area.IncrHeightDynamic(creature.GetPos());
        else
            area.DecrHeightDynamic(creature.GetPos());
        return;
    }
    if (list != CGameObject::LIST_FRONT && list != CGameObject::LIST_BACK) return;
    // A sleeper on the ground keeps its circle however it is; an upright creature only while it lives.
    const bool circled = list == CGameObject::LIST_BACK || !(state & STATE_DEAD);
    if (on) {
        if (circled && list == CGameObject::LIST_FRONT) area.AddToMarkers(creature.GetId());
        creature.AddObjectSearch(cell, false);
        if (list == CGameObject::LIST_BACK) area.AddToMarkers(creature.GetId());
        creature.JumpToPoint(creature.GetPos(), true, false, false);
    } else {
        if (circled) area.RemoveFromMarkers(creature.GetId());
        creature.RemoveObjectSearch(cell);
    }
}

}  // namespace

bool IsOwnedLocally(int32_t remotePlayerId) { return !InSession() || remotePlayerId == LocalPlayerId(); }

void CGameSprite::SetActiveAI(bool on) {
    SpritePresence& presence = m_presence;
    if (presence.m_bActiveAI == on) return;
    presence.m_bActiveAI = on;
    // A creature that is out of its schedule or imprisoned has none of these to give up or take back.
    if (m_pArea && presence.m_bActive && presence.m_bActiveImprisonment) Switch(*this, on);
}

void CGameSprite::SetActiveImprisonment(bool on) {
    SpritePresence& presence = m_presence;
    if (presence.m_bActiveImprisonment == on) return;
    presence.m_bActiveImprisonment = on;
    if (m_pArea && presence.m_bActive && presence.m_bActiveAI) Switch(*this, on);
}

void CGameSprite::UpdateActive() {
    // Hours begin half an hour early, as the schedules in the area files count them.
    const uint32_t time = GameTime() + CTimerWorld::TIMESCALE_MSEC_PER_HOUR / 2;
    const uint32_t hour = time % CTimerWorld::TIMESCALE_MSEC_PER_DAY / CTimerWorld::TIMESCALE_MSEC_PER_HOUR;
    m_presence.m_bActive = (m_placement.m_dwSchedule >> hour & 1) != 0;
}

bool CGameSprite::AllowSpecialStates() const {
    if (Game().m_scene.cutScene || m_talk.m_nDialogWait != 0) return false;
    return (m_curAction.m_nFlags & ACTION_FLAG_HOLDS_STATES) == 0;
}

void CGameSprite::CheckSequence(uint8_t& sequence) const {
    if (sequence != SEQ_ATTACK && sequence != SEQ_SHOOT) return;
    const CItem* weapon = m_equipment.GetItem(m_equipment.m_selectedWeapon);
    const Item_ability_st* ability = weapon ? weapon->GetAbility(m_equipment.m_selectedAbility) : nullptr;
    if (IsCampaignMode()) {
        sequence = ability ? SEQ_ATTACK : SEQ_READY;
        return;
    }
    if (!ability)
        sequence = SEQ_READY;
    else
        sequence = ability->attackType == Item_ability_st::ATTACK_RANGED ? SEQ_SHOOT : SEQ_ATTACK;
}

void CGameSprite::LoadAreaInformation(const CAreaFileCreature& record) {
    m_talk.timesTalkedTo = record.timesTalkedTo;
    if (record.dialog.IsValid()) m_talk.m_dialog = record.dialog;

    const std::pair<const CResRef*, int16_t> scripts[] = {
        {&record.overrideScript, SCRIPT_LEVEL_OVERRIDE}, {&record.generalScript, SCRIPT_LEVEL_GENERAL},
        {&record.classScript, SCRIPT_LEVEL_CLASS},       {&record.raceScript, SCRIPT_LEVEL_RACE},
        {&record.defaultScript, SCRIPT_LEVEL_DEFAULT},   {&record.specificsScript, SCRIPT_LEVEL_SPECIFICS},
    };
    for (const auto& [name, level] : scripts) {
        std::string_view text = name->View();
        text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
        // SetScript also keeps the name in the file, so that the creature is saved with it.
        if (!text.empty()) LoadScript(level, CResRef(text));
    }

    if (record.flags & CAreaFileCreature::FLAG_USE_NAME) {
        m_szScriptName = record.name.View();
        const CString name(record.name.View());
        m_aiType.m_sName = m_liveTypeAI.m_sName = m_startTypeAI.m_sName = name;
    }
    m_resRefFirstLetter = record.firstLetter;
}

void CGameSprite::RemoveBags() {
    const int32_t slots = Rules().GetInventorySlotTotalCountFromType(SLOT_ALL);
    for (int32_t slot = 0; slot < slots; ++slot) {
        CItem* item = m_equipment.GetItem(slot);
        if (!item || item->GetItemType() != ITEM_BAG) continue;
        item->Unequip(this, slot, false, false);
        m_equipment.m_items[slot].reset();
        if (slot == m_equipment.m_selectedWeapon) {
            m_equipment.m_selectedWeapon =
                static_cast<uint8_t>(Rules().GetInventorySlotEquipmentOffsetFromType(SLOT_FIST, 0));
            m_equipment.m_selectedAbility = 0;
        }
    }
}

bool CGameSprite::IsSpellSchool(uint8_t school) const {
    constexpr uint32_t FIRST_SCHOOL_BIT = 0x40;
    constexpr uint32_t WILD_MAGIC_BIT = 0x80000000;
    if (school >= 1 && school <= 9) return (GetKitMask() & FIRST_SCHOOL_BIT << (school - 1)) != 0;
    return school == 10 && (GetKitMask() & WILD_MAGIC_BIT) != 0;
}

bool CGameSprite::HasWeaponType(uint16_t itemType) const {
    const CRuleTables& rules = Rules();
    for (int32_t i = 0; i < rules.GetInventorySlotTotalCountFromType(SLOT_WEAPON); ++i) {
        const CItem* item = m_equipment.GetItem(rules.GetInventorySlotEquipmentOffsetFromType(SLOT_WEAPON, i));
        if (item && item->GetItemType() == itemType) return true;
    }
    return false;
}

void CGameSprite::CleanUpTempSprites(CGameSprite* copy, int16_t slot, CItem* item) {
    // Whichever holds the item owns it, and lets it go at the end.
    std::unique_ptr<CItem> tried;
    if (copy && IsIndexOf(copy->m_equipment.m_items, slot)) tried = std::move(copy->m_equipment.m_items[slot]);
    const std::unique_ptr<CItem> disposable = item ? Game().RemoveDisposableItem(item) : nullptr;
    if (copy) copy->Destroy();
}

void CGameSprite::MarshalInto(AreaContents& file) {
    // The game's file keeps those that are global.
    if (m_presence.m_bGlobal) return;
    SAreaFileCreatureWrapper actor;
    Marshal(actor);
    file.actors.push_back(std::move(actor));
}
