// Copies of a creature: a lasting one for a spell or another player's machine, and a throw-away one for an item to be
// tried on. The creature copied, and the item on the pointer, are left as they were.
#include "world/area/file/area_file.h"
#include "world/creature/file/party_record.h"
#include "world/creature/sprite.h"
#include "world/game/globals.h"
#include "world/rules/item.h"
#include "world/rules/rule_tables.h"
#include "world/script/script.h"

namespace {

constexpr uint32_t CREATURE_FLAG_COPY_CLEARED = 0x800;
constexpr uint32_t ITEM_UNDROPPABLE = 0x8;     // of the item's own flags
constexpr uint32_t ITEM_FILE_DROPPABLE = 0x4;  // of its file's

// A copy comes from nowhere: no area record, present at every hour, and nowhere to go.
constexpr SpritePlacement COPY_PLACEMENT = {.m_areaFlag = 0,
                                            .m_removalTime = SpritePlacement::NEVER,
                                            .m_randomWalkLimit = 0,
                                            .m_moveLimit = 0,
                                            .m_dwSchedule = 0x7FFFFFFF,
                                            .m_startPoint = {-1, -1}};

bool IsFistSlot(int32_t slot) { return Rules().GetInventorySlotTypeFromIndex(slot) == SLOT_FIST; }

void StripGoldAndUndroppables(CGameSprite& copy) {
    copy.m_baseStats.m_gold = 0;
    std::vector<std::unique_ptr<CItem>>& items = copy.m_equipment.m_items;
    for (int32_t slot = 0; slot < static_cast<int32_t>(items.size()); ++slot) {
        CItem* item = items[slot].get();
        if (!item || IsFistSlot(slot)) continue;
        if ((item->m_dwFlags & ITEM_UNDROPPABLE) == 0 && (item->GetFlagsFile() & ITEM_FILE_DROPPABLE) != 0) continue;
        item->Unequip(&copy, slot, true, false);
        items[slot].reset();
    }
}

}  // namespace

// Everything but what Copy then takes away or marks.
CGameSprite* CGameSprite::cloneSpriteForRating() {
    CGameSprite* copy = CopyOnly(true, false);
    if (copy) copy->m_presence.m_bGlobal = false;
    return copy;
}

CGameSprite* CGameSprite::Copy(bool undroppable, bool keepGold, bool exportWrite, bool loadScripts) {
    CGameSprite* copy = CopyOnly(exportWrite, loadScripts);
    if (!copy) return nullptr;
    if (!keepGold) StripGoldAndUndroppables(*copy);
    if (undroppable) {
        std::vector<std::unique_ptr<CItem>>& items = copy->m_equipment.m_items;
        for (int32_t slot = 0; slot < static_cast<int32_t>(items.size()); ++slot) {
            if (items[slot] && !IsFistSlot(slot)) items[slot]->m_dwFlags |= ITEM_UNDROPPABLE;
        }
    }
    copy->m_presence.m_bGlobal = false;
    return copy;
}

CGameSprite* CGameSprite::CopyOnly(bool exportWrite, bool loadScripts) {
    uint16_t facing = 0;
    // The writer's flag asks for the form of a character export; a lasting copy is written as a save keeps it.
    const Bytes file = Marshal(facing, !exportWrite, true);
    CGameSprite* copy = Create(file, COPY_PLACEMENT, 0, loadScripts);
    if (!copy) return nullptr;

    copy->m_bIsCopy = true;
    copy->m_nCopySourceId = m_nId;
    copy->SetResRef(m_resRef);
    copy->m_baseStats.m_flags &= ~CREATURE_FLAG_COPY_CLEARED;
    copy->SetScript(SCRIPT_LEVEL_DEFAULT, nullptr);
    copy->m_talk.m_joinDialog = CResRef();
    copy->m_talk.m_interactionDialog = CResRef();

    if (m_presence.m_bGlobal) {
        CSavedGamePartyCreature record;
        Bytes ignored;
        Marshal(record, ignored, false, true);
        copy->Unmarshal(record, false, false);
    } else {
        SAreaFileCreatureWrapper actor;
        Marshal(actor);
        copy->LoadAreaInformation(actor.record);
    }
    return copy;
}
