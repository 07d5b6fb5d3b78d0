// The actions that take items out of the party into the acting object, move a container's contents anywhere in the
// world, and change a store's stock. What leaves a member goes by message to the machine that controls it; what the
// actor receives it keeps at once.
#include <algorithm>
#include <limits>
#include <vector>

#include "net/messages/item_messages.h"
#include "res/2da.h"
#include "res/dimm.h"
#include "screens/world/world_screen.h"
#include "world/area/area.h"
#include "world/area/search/grid.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/objects/ai_base.h"
#include "world/objects/container.h"
#include "world/rules/item.h"
#include "world/rules/slot_layout.h"

namespace {

using A = CAIAction;

constexpr int32_t ABILITIES_PER_SLOT = 3;  // the quick buttons that one slot's item can fill
constexpr uint8_t TOOLBAR_ALL = 255;
constexpr int32_t RANGE_CELLS = 10;
// Every copy that a member's bags hold.
constexpr int32_t EVERY_COPY = 32767;
constexpr size_t AREA_NAME_LENGTH = 8;
constexpr char CONTAINER_SEPARATOR = '*';

CResRef NameOf(std::string_view text) { return CResRef(text); }

// Sends the item in the member's slot away from it, and takes it off its quick buttons; the copy is the taker's.
std::unique_ptr<CItem> TakeFromSlot(const CGameAIBase& taker, CGameSprite& member, int16_t slot) {
    auto copy = std::make_unique<CItem>(*member.m_equipment.GetItem(slot));
    PostMessage(CMessageRemoveItem(slot, taker.GetId(), member.GetId()));
    for (int16_t ability = 0; ability < ABILITIES_PER_SLOT; ++ability) {
        member.CheckQuickLists({.m_nKind = CAbilityId::KIND_ITEM, .m_nSlot = slot, .m_nAbility = ability}, 0, true);
    }
    member.UpdateToolbar(TOOLBAR_ALL);
    return copy;
}

// Within ten search cells of the actor, in its area.
bool InRange(const CGameAIBase& actor, const CGameSprite& member) {
    if (member.GetArea() != actor.GetArea()) return false;
    const int32_t dx =
        member.GetPos().x / SearchGrid::GRID_SQUARE_SIZEX - actor.GetPos().x / SearchGrid::GRID_SQUARE_SIZEX;
    const int32_t dy =
        member.GetPos().y / SearchGrid::GRID_SQUARE_SIZEY - actor.GetPos().y / SearchGrid::GRID_SQUARE_SIZEY;
    return dx * dx + dy * dy <= RANGE_CELLS * RANGE_CELLS;
}

// A stack counts by its charges towards a wanted number of items.
int32_t Units(const CItem& item) { return item.GetMaxStackable() >= 2 ? item.m_nUsageCount1 : 1; }

// Charges that have been used come back, where the item's abilities have any to come back.
void Refill(CItem& item) {
    for (int ability = 0; ability < CItem::USAGE_COUNTS; ++ability) {
        if (const uint16_t full = item.GetMaxUsageCount(ability); full != 0) item.SetUsageCount(ability, full);
    }
}

std::unique_ptr<CItem> Refilled(const CResRef& name) {
    auto item = std::make_unique<CItem>(name, 1);
    Refill(*item);
    return item;
}

// An area and a container of it, as "AREA*CONTAINER"; without an area, the actor's own.
struct ContainerReference {
    CResRef area;
    CString container;
};

ContainerReference Split(const CGameAIBase& actor, std::string_view text) {
    const size_t separator = text.find(CONTAINER_SEPARATOR);
    if (separator == std::string_view::npos || separator == 0) {
        const CGameArea* own = actor.GetArea();
        return {own ? own->m_resRef : CResRef(), CString(separator == 0 ? text.substr(1) : text)};
    }
    return {NameOf(text.substr(0, std::min(separator, AREA_NAME_LENGTH))), CString(text.substr(separator + 1))};
}

// Areas that an action loads for a while, unloaded again however it ends, with the game's own area put back.
class BorrowedAreas {
public:
    BorrowedAreas() : m_master(Game().m_pMasterArea), m_visible(Game().m_visibleArea) {}
    ~BorrowedAreas() {
        for (CGameArea* area : m_loaded) WorldScreen().DeleteArea(area);
        Game().m_pMasterArea = m_master;
        Game().m_visibleArea = m_visible;
    }
    BorrowedAreas(const BorrowedAreas&) = delete;
    BorrowedAreas& operator=(const BorrowedAreas&) = delete;

    CGameArea* Load(const CResRef& name) {
        if (!name.IsValid()) return nullptr;
        if (CGameArea* loaded = Game().GetArea(name)) return loaded;
        CGameArea* area = Game().LoadArea(name);
        if (!area) return nullptr;
        m_loaded.push_back(area);
        // What the file placed joins the area's lists at its first update, which this one does not wait for.
        area->SortLists();
        return area;
    }

private:
    CGameArea* m_master;
    uint8_t m_visible;
    std::vector<CGameArea*> m_loaded;
};

}  // namespace

int16_t CGameAIBase::TakePartyItem() {
    const CAIAction& action = m_curAction;
    const CResRef name = NameOf(action.m_sString1.View());
    const bool all = action.OfType(A::TAKEPARTYITEMALL);
    const bool counted = action.OfType(A::TAKEPARTYITEMNUM);
    int32_t wanted = counted ? action.m_nParam1 : 1;
    if (Game().m_party.members.empty()) return ACTION_ERROR;
    if (wanted <= 0) return ACTION_DONE;

    bool fromSlots = false;
    bool taken = false;
    for (const int32_t id : Game().m_party.members) {
        // A member that cannot be had now is passed over: starting again would take twice from the others.
        auto* member = FindObject<CGameSprite>(id);
        if (!member) continue;
        if (action.OfType(A::TAKEPARTYITEMRANGE) && !InRange(*this, *member)) continue;

        // The removals run later, by message, so the search walks on past the items already sent away.
        for (int n = 0;; ++n) {
            const int16_t slot = member->FindItemPersonal(name, n);
            if (slot == NO_SLOT) break;
            std::unique_ptr<CItem> item = TakeFromSlot(*this, *member, slot);
            fromSlots = taken = true;
            if (counted) {
                wanted -= Units(*item);
            } else if (!all) {
                --wanted;
            }
            if (counted && wanted < 0) {
                // The stack held more than was wanted: the rest goes back.
                const auto excess = static_cast<uint16_t>(-wanted);
                item->m_nUsageCount1 = static_cast<uint16_t>(item->m_nUsageCount1 - excess);
                CItem rest(*item);
                rest.m_nUsageCount1 = excess;
                PostMessage(CMessageAddItem(MessageItem(rest), GetId(), id));
            }
            PlaceTakenItem(*this, std::move(item), 1, true);
            if (!all && !(counted && wanted > 0)) return ACTION_DONE;
        }

        if (!fromSlots || all || (counted && wanted > 0)) {
            if (const uint16_t count = member->TakeItemBags(name, all ? EVERY_COPY : wanted, NO_SLOT); count != 0) {
                PlaceTakenItem(*this, std::make_unique<CItem>(name, 1), count, true);
                taken = true;
                // Taking every one counts nothing down, so that every member gives up its own.
                if (!all) wanted -= count;
            }
            if (counted && wanted <= 0) return ACTION_DONE;
        }
        if (wanted <= 0) return ACTION_DONE;
    }
    if (all) return taken ? ACTION_DONE : ACTION_ERROR;
    return wanted > 0 && !fromSlots ? ACTION_ERROR : ACTION_DONE;
}

int16_t CGameAIBase::TakePartyItemList() {
    const CAIAction& action = m_curAction;
    const C2DArray table(NameOf(action.m_sString1.View()));
    const bool limited = action.OfType(A::TAKEITEMLISTNUM);
    int32_t names = action.m_nParam1;

    for (int row = 0; row < table.GetHeight(); ++row) {
        const CResRef name = NameOf(table.GetAt(0, row).View());
        bool anyTaken = false;
        for (const int32_t id : Game().m_party.members) {
            auto* member = FindObject<CGameSprite>(id);
            if (!member) continue;
            for (int n = 0;; ++n) {
                const int16_t slot = member->FindItemPersonal(name, n);
                if (slot == NO_SLOT) break;
                std::unique_ptr<CItem> item = TakeFromSlot(*this, *member, slot);
                Refill(*item);
                PlaceTakenItem(*this, std::move(item), 1, false);
                anyTaken = true;
            }
            if (const uint16_t count = member->TakeItemBags(name, EVERY_COPY, NO_SLOT); count != 0) {
                PlaceTakenItem(*this, Refilled(name), count, false);
                anyTaken = true;
            }
        }
        if (limited && anyTaken && --names == 0) return ACTION_DONE;
    }

    // A party that had none of them gets the table's spare item in their place.
    if (limited && names == action.m_nParam1) {
        const CResRef spare = NameOf(ToUpper(table.GetDefault().View()).View());
        if (dimmResourceExists(spare, RES_ITM)) PlaceTakenItem(*this, Refilled(spare), 1, false);
    }
    return ACTION_DONE;
}

int16_t CGameAIBase::MoveContainerContents(const CString& from, const CString& to) {
    const ContainerReference source = Split(*this, from.View());
    const ContainerReference destination = Split(*this, to.View());
    BorrowedAreas areas;
    CGameArea* sourceArea = areas.Load(source.area);
    CGameArea* destinationArea = areas.Load(destination.area);
    CGameContainer* giver = sourceArea ? sourceArea->GetContainer(source.container.View()) : nullptr;
    CGameContainer* taker = destinationArea ? destinationArea->GetContainer(destination.container.View()) : nullptr;
    if (!giver || !taker) return ACTION_ERROR;

    // Taken from the last, each appended, so that they arrive the other way round.
    for (auto slot = static_cast<int16_t>(giver->GetSlots().size() - 1); slot >= 0; --slot) {
        std::unique_ptr<CItem> item = giver->TakeItem(slot);
        if (item) taker->SetItem(static_cast<int16_t>(taker->GetSlots().size()), std::move(item));
    }
    giver->CompressContainer();
    return ACTION_DONE;
}

int16_t CGameAIBase::RemoveStoreItem() {
    const CAIAction& action = m_curAction;
    const CResRef store = NameOf(action.m_sString1.View());
    const CResRef item = NameOf(action.m_sString2.View());
    if (!dimmResourceExists(store, RES_STO) || !dimmResourceExists(item, RES_ITM)) return ACTION_ERROR;
    const int32_t count = action.m_nParam1 > 0 ? action.m_nParam1 : Game().FindItemInStore(store, item, 0);
    Game().TakeItemFromStore(store, item, count);
    return ACTION_DONE;
}

int16_t CGameAIBase::AddStoreItem() {
    const CAIAction& action = m_curAction;
    const CResRef store = NameOf(action.m_sString1.View());
    const CResRef item = NameOf(action.m_sString2.View());
    if (!dimmResourceExists(store, RES_STO) || !dimmResourceExists(item, RES_ITM) || action.m_nParam1 < 0)
        return ACTION_ERROR;
    // A count beyond what a charge holds is the most it holds, not the unlimited stock of 0 that it would wrap to.
    const auto count = static_cast<uint16_t>(std::min<int32_t>(action.m_nParam1, std::numeric_limits<uint16_t>::max()));
    Game().SetItemToStore(store, item, count, static_cast<uint32_t>(action.m_nParam2));
    return ACTION_DONE;
}
