// CLUAConsole: the commands that change the party and the world: areas, experience, screens, stores, creatures, items,
// spells, gold, the map and the real-time clock.
#include <algorithm>
#include <memory>

#include "lua/console.h"
#include "net/messages/area_messages.h"
#include "net/messages/effect_messages.h"
#include "res/dimm.h"
#include "screens/view/zorbelin.h"
#include "screens/world/world_screen.h"
#include "world/animation/animation_type.h"
#include "world/area/area.h"
#include "world/area/search/search_bitmap.h"
#include "world/creature/file/creature_file.h"
#include "world/creature/sprite.h"
#include "world/effects/effect.h"
#include "world/effects/opcodes.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/item.h"
#include "world/rules/rule_tables.h"

namespace {

constexpr CPoint CELL_SIZE = {16, 12};
// The console's creatures keep to no timetable.
constexpr uint32_t EVERY_HOUR = 0x7FFFFFFF;

CPoint ViewCentre(const CGameArea& area) {
    const CZorbelin& view = area.GetView();
    return view.m_ptViewPos + CPoint{view.m_rectView.Width() / 2, view.m_rectView.Height() / 2};
}

void NameInArea(CGameArea& area, const CGameSprite& creature) {
    CString name = creature.GetAIType().m_sName;
    if (name.TrimLeft().IsEmpty()) return;
    CVariable record;
    record.m_szName = creature.GetAIType().m_sName.View().substr(0, 32);
    record.m_nValue = creature.GetId();
    area.m_objectNames.AddKey(record);
}

// The first empty slot of the pack, or NO_SLOT.
int32_t FreePackSlot(const CGameSprite& member) {
    const CRuleTables& rules = Rules();
    const int32_t slots = rules.GetInventorySlotTotalCountFromType(SLOT_INVENTORY);
    for (int32_t n = 0; n < slots; ++n) {
        const int32_t slot = rules.GetInventorySlotEquipmentOffsetFromType(SLOT_INVENTORY, n);
        if (slot >= 0 && slot < static_cast<int32_t>(member.m_equipment.m_items.size()) &&
            !member.m_equipment.GetItem(slot))
            return slot;
    }
    return NO_SLOT;
}

}  // namespace

int32_t ConsoleTarget(int32_t position) {
    const auto place = static_cast<int16_t>(position);
    if (place == CLUAConsole::UNDER_POINTER) {
        const CGameArea* area = Game().GetVisibleArea();
        return area ? area->m_input.m_idUnderPointer : NO_OBJECT;
    }
    return place >= 0 && place < Game().GetNumCharacters() ? Game().GetCharacterId(place) : NO_OBJECT;
}

void CLUAConsole::MoveToArea(const CString& area) {
    if (!ConsoleResourceExists(area, RES_ARE)) return;
    Game().SelectAll(false);
    WorldScreen().MoveToArea(area);
}

void CLUAConsole::SetCurrentXP(uint32_t xp) { WorldScreen().SetCurrentXP(xp); }

void CLUAConsole::CreateEngine(int32_t kind) { WorldScreen().CreateEngine(kind); }

void CLUAConsole::StartStore(const CString& store) {
    if (!ConsoleResourceExists(store, RES_STO)) return;
    const CGameObject* protagonist = FindObject(Game().GetProtagonist());
    if (!protagonist) return;
    WorldScreen().StartStore(CAIObjectType(), protagonist->GetAIType(), CResRef(store), true, true, true);
}

void CLUAConsole::CreateCreature(const CString& name) {
    if (!ConsoleResourceExists(name, RES_CRE)) return;
    CGameArea* area = Game().GetVisibleArea();
    if (!area) return;
    const CPoint centre = ViewCentre(*area);
    const CPoint cell = {centre.x / CELL_SIZE.x, centre.y / CELL_SIZE.y};

    const CCreatureFile file{CResRef(name)};
    const SpritePlacement placement = {.m_removalTime = SpritePlacement::NEVER, .m_dwSchedule = EVERY_HOUR};
    CGameSprite* creature = CGameSprite::Create(file.GetBytes(), placement, 0, true);
    if (!creature) return;
    creature->SetResRef(CResRef(name));
    NameInArea(*area, *creature);

    const CPoint open = area->GetSearchMap().GetNearestOpenSquare(cell, CGameObject::DEFAULT_TERRAIN_TABLE,
                                                                  creature->GetPersonalSpace(), -1);
    creature->AddToArea(area, {open.x * CELL_SIZE.x, open.y * CELL_SIZE.y}, 0, creature->GetStartingList());
}

void CLUAConsole::CreateItem(const CString& name, uint16_t first, uint16_t second, uint16_t third, int32_t position) {
    if (!ConsoleResourceExists(name, RES_ITM)) return;
    const uint16_t usages[CItem::USAGE_COUNTS] = {first, second, third};
    const auto filter = static_cast<int16_t>(position);
    const int16_t members = Game().GetNumCharacters();
    for (int16_t place = 0; place < members; ++place) {
        if (filter != UNDER_POINTER && filter != place) continue;
        auto* member = FindObject<CGameSprite>(Game().GetCharacterId(place));
        if (!member) continue;
        const int32_t slot = FreePackSlot(*member);
        if (slot == NO_SLOT) continue;
        auto item = std::make_unique<CItem>(CResRef(name), first, second, third, 0, 0);
        for (int k = 0; k < CItem::USAGE_COUNTS; ++k) {
            if (const Item_ability_st* ability = item->GetAbility(k); ability && usages[k] == 0)
                item->SetUsageCount(k, ability->maxCharges);
        }
        member->m_equipment.m_items[slot] = std::move(item);
        return;
    }
}

void CLUAConsole::AddSpell(const CString& spell, int32_t position) {
    if (!ConsoleResourceExists(spell, RES_SPL)) return;
    const int32_t target = ConsoleTarget(position);
    Item_effect_st record;
    CGameEffect::ClearItemEffect(&record, OPCODE_LEARN_SPELL);
    record.timing = CGameEffect::EFFECTTYPE_PERMANENT;
    std::unique_ptr<CGameEffect> effect = CGameEffect::DecodeEffect(&record, {0, 0}, target, {-1, -1}, NO_OBJECT);
    effect->m_resource = CResRef(spell);
    PostMessage(CMessageAddEffect(std::move(effect), false, target, target));
}

void CLUAConsole::AddGold(uint32_t gold) { WorldScreen().AddGold(gold); }

void CLUAConsole::ExploreArea() {
    const CGameArea* area = Game().GetVisibleArea();
    PostMessage(CMessageExploreArea(area ? area->m_resRef : CResRef(), 0, 0));
}

void CLUAConsole::AdvanceRealTime(uint32_t ticks) { Game().m_realTimeTicks += ticks; }
