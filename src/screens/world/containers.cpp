// The container panel, with the container's items above the looter's pack, and the lighter quick-loot panel of the
// ground items near the leader. The game moves the items; every move falls back to where the item came from, then to
// any slot of its holder, and at last to the game's rescue, so that nothing is ever lost.
#include <lua.hpp>

#include <algorithm>
#include <memory>

#include "app/tavosh_mivrel.h"
#include "foundation/engine_settings.h"
#include "foundation/lua.h"
#include "net/messages/item_messages.h"
#include "net/messages/sound_messages.h"
#include "res/tlk_table.h"
#include "screens/ingame/inventory_screen.h"
#include "screens/world/world_screen.h"
#include "ui/input.h"
#include "ui/menu_stack.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/objects/container.h"
#include "world/rules/item.h"
#include "world/rules/rule_tables.h"
#include "world/rules/slot_layout.h"
#include "world/script/group.h"

namespace {

constexpr uint32_t STRREF_INVENTORY_FULL = 0xF00000 + 59;
constexpr uint32_t FULL_TEXT_NAME_COLOR = 0xFFFFFF;
constexpr uint32_t FULL_TEXT_COLOR = 0x0000FF;
constexpr int32_t FULL_TEXT_DURATION = 52;

// Buttons 0 to 9 are the container's slots on screen, 10 to 29 the looter's pack.
constexpr uint32_t FIRST_GROUP_BUTTON = 10;
constexpr uint32_t LAST_GROUP_BUTTON = 29;

int ContainerColumns() { return IsCampaignMode() ? CScreenWorld::COLS_CONTAINER_OVK : CScreenWorld::COLS_CONTAINER; }
int GroupColumns() { return IsCampaignMode() ? CScreenWorld::COLS_GROUP_OVK : CScreenWorld::COLS_GROUP; }

int GroupSlotCount() { return Rules().GetInventorySlotTotalCountFromType(SLOT_INVENTORY); }
int16_t GroupSlotOffset(int index) {
    return static_cast<int16_t>(Rules().GetInventorySlotEquipmentOffsetFromType(SLOT_INVENTORY, index));
}

// The container panel's open and close sounds, and its icon, by the container's kind.
CString ContainerCell(const CGameContainer& container, int column) {
    return Rules().Table(CRuleTables::CONTAINER_ICONS).GetAt(column, container.GetRecord().type);
}

void PlayContainerSound(const CGameContainer& container, int column) {
    const CString sound = ContainerCell(container, column);
    if (!sound.IsEmpty() && sound != "*") CTavoshEngine::PlayGUISound(CResRef(sound.View()));
}

void ShowInventoryFull() {
    WorldScreen().DisplayText({}, TalkTable().FetchText(STRREF_INVENTORY_FULL), FULL_TEXT_NAME_COLOR, FULL_TEXT_COLOR,
                              -1, 0, 0, false, 0, NO_OBJECT, true, FULL_TEXT_DURATION);
}

// The holder compacts its slots once the move has been carried out on the machine that controls it.
void SendCompaction(CGameContainer& holder) {
    const int32_t id = holder.GetId();
    PostMessage(CMessageContainerAddItem(MessageItem{}, CGameContainer::NEW_SLOT, true, id, id));
}

// Back where it was taken from, else anywhere in the same holder, else the game rescues it.
void ReturnToHolder(std::unique_ptr<CItem>& hand, int32_t holderId, int16_t slot, int32_t ownerId) {
    CZorGame& game = Game();
    uint32_t reason = 0;
    if (!game.SwapItemGround(holderId, slot, hand, reason) || hand) {
        if (hand) game.SwapItemGround(holderId, CGameContainer::NEW_SLOT, hand, reason);
    }
    if (hand) game.PanicRescueItem(std::move(hand), ownerId);
}

bool IsGold(const CItem& item) { return item.GetResRef() == CITEM_RANDOM_GOLD_RESREF; }

void TakeGold(std::unique_ptr<CItem> gold) {
    CZorGame& game = Game();
    game.AddPartyGold(gold->GetUsageCount(0));
    game.AddDisposableItem(std::move(gold));
}

// Onto a stack that has room for all of it; true when one took it. Else `freeSlot` is the first empty pack slot, if
// one comes before any stack that would do.
bool StackInPack(CGameSprite& looter, CItem& item, int& freeSlot) {
    freeSlot = -1;
    for (int index = 0; index < GroupSlotCount(); ++index) {
        CItem* held = looter.m_equipment.GetItem(GroupSlotOffset(index));
        if (!held) {
            freeSlot = index;
            return false;
        }
        const int room = held->GetMaxStackable();
        const int sum = held->GetUsageCount(0) + item.GetUsageCount(0);
        const bool sameFlag = (held->m_dwFlags & CItem::FLAG_IDENTIFIED) == (item.m_dwFlags & CItem::FLAG_IDENTIFIED);
        if (held->GetResRef() == item.GetResRef() && room > 1 && sum <= room && sameFlag) {
            held->SetUsageCount(0, static_cast<uint16_t>(sum));
            return true;
        }
    }
    return false;
}

// The pack's view scrolls to the slot that the item went to.
void ShowGroupSlot(CScreenWorld& world, int index) {
    int32_t& top = world.m_panels.m_nTopGroupItem;
    const int columns = GroupColumns();
    if (index >= top * columns && index < top * columns + 2 * columns) return;
    // A pack of fewer than two rows has only its first.
    top = std::max(std::min(index / columns, world.GetNumGroupRows() - 2), 0);
}

enum class Taken { Nothing, Moved, Kept };

// The item from the hand goes into the looter's pack. Kept: it went back to its holder, and nothing changed.
Taken PutInPack(CGameSprite& looter, std::unique_ptr<CItem>& hand, int32_t holderId, int16_t slot, bool showSlot) {
    CZorGame& game = Game();
    int freeSlot = -1;
    if (StackInPack(looter, *hand, freeSlot)) {
        CScreenInventory::PlaySwapSound(nullptr, hand.get());
        game.AddDisposableItem(std::move(hand));
        return Taken::Moved;
    }
    if (freeSlot < 0) return Taken::Nothing;
    if (showSlot) ShowGroupSlot(WorldScreen(), freeSlot);
    const CItem* moved = hand.get();
    uint32_t reason = 0;
    if (!game.SwapItemPersonalInventory(game.GetCharacterPortraitNum(looter.GetId()), hand, GroupSlotOffset(freeSlot),
                                        reason, CZorGame::WHOLE_STACK, 0, true)) {
        ReturnToHolder(hand, holderId, slot, looter.GetId());
        return Taken::Kept;
    }
    CScreenInventory::PlaySwapSound(nullptr, moved);
    // The slot was free when it was chosen; should it hold something by now, that goes where the item came from.
    if (hand) ReturnToHolder(hand, holderId, slot, looter.GetId());
    return Taken::Moved;
}

// From the container into the looter's pack. True when the container's slots changed.
bool TakeFromContainer(CGameSprite& looter, CGameContainer& container, int16_t slot) {
    CZorGame& game = Game();
    std::unique_ptr<CItem> hand;
    uint32_t reason = 0;
    if (!game.SwapItemGround(container.GetId(), slot, hand, reason) || !hand) return false;
    if (IsGold(*hand)) {
        CScreenInventory::PlaySwapSound(nullptr, hand.get());
        TakeGold(std::move(hand));
        return true;
    }
    switch (PutInPack(looter, hand, container.GetId(), slot, true)) {
        case Taken::Moved: return true;
        case Taken::Kept: return false;
        case Taken::Nothing: break;
    }
    ShowInventoryFull();
    ReturnToHolder(hand, container.GetId(), slot, looter.GetId());
    return false;
}

// From the looter's pack into the container, after its last item.
void GiveToContainer(CScreenWorld& world, CGameSprite& looter, CGameContainer& container, int packIndex) {
    CZorGame& game = Game();
    const int16_t portrait = game.GetCharacterPortraitNum(looter.GetId());
    const int16_t packSlot = GroupSlotOffset(packIndex);
    std::unique_ptr<CItem> hand;
    uint32_t reason = 0;
    game.SwapItemPersonalInventory(portrait, hand, packSlot, reason, CZorGame::WHOLE_STACK, 0, true);
    if (!hand) return;

    const auto& slots = container.GetSlots();
    const auto count = std::find(slots.begin(), slots.end(), nullptr) - slots.begin();
    int32_t& top = world.m_panels.m_nTopContainerItem;
    const int columns = ContainerColumns();
    if (count < top * columns || count >= top * columns + 2 * columns) top = static_cast<int32_t>(count) / columns;

    const CItem* given = hand.get();
    const bool placed =
        game.SwapItemGround(container.GetId(), static_cast<int16_t>(count), hand, reason) ||
        game.SwapItemGround(container.GetId(), CGameContainer::NEW_SLOT, hand, reason) ||
        game.SwapItemPersonalInventory(portrait, hand, packSlot, reason, CZorGame::WHOLE_STACK, 0, true);
    if (placed && !hand) {
        CScreenInventory::PlaySwapSound(given, nullptr);
        return;
    }
    if (hand) game.PanicRescueItem(std::move(hand), looter.GetId());
}

}  // namespace

void CScreenWorld::StartContainer() {
    CZorGame& game = Game();
    if (game.m_gameSave.m_mode == CGameSave::MODE_DIALOG_ANSWERING) return;
    if (g_pTavoshMivrel->IsActive(Screen::Map)) return;
    // Nothing stops or shows for a looter or container that is gone.
    const auto* container = FindObject<CGameContainer>(game.m_pointer.containerId);
    if (!container || !FindObject<CGameSprite>(game.m_pointer.containerUserId)) return;

    BeginUnhide();
    game.m_worldTime.StopTime();
    m_pause.m_bPaused = true;
    m_panels.m_nTopContainerItem = m_panels.m_nTopGroupItem = 0;
    PlayContainerSound(*container, CRuleTables::CONTAINER_COLUMN_SOUND);
    CString icon = ContainerCell(*container, CRuleTables::CONTAINER_COLUMN_BAM);
    if (icon == "*") icon = {};

    uiPop("WORLD_ACTIONBAR");
    uiPush("WORLD_CONTAINER");
    const LuaStackGuard guard;
    PushLootTable();
    LuaPushText(g_lua, icon.View());
    LuaSetFieldRaw(g_lua, -2, "containerIcon");
    m_panels.m_bContainerShown = true;
}

// Starting the clock ends the unhiding that stopping it began, and the end half here that of the opening; the menus
// that the player hid are hidden again, and the count is back where it was.
void CScreenWorld::StopContainer() {
    CZorGame& game = Game();
    game.m_worldTime.StartTime();
    m_pause.m_bPaused = false;
    if (auto* container = FindObject<CGameContainer>(game.m_pointer.containerId)) {
        PlayContainerSound(*container, CRuleTables::CONTAINER_COLUMN_CLOSE);
        game.CompressContainer(container->GetId());
    }
    EndUnhide();
    uiPop("WORLD_CONTAINER");
    uiPush("WORLD_ACTIONBAR");
    m_panels.m_bContainerShown = false;
}

void CScreenWorld::OnContainerButtonClick(uint32_t button) {
    CZorGame& game = Game();
    auto* looter = FindObject<CGameSprite>(game.m_pointer.containerUserId);
    auto* container = FindObject<CGameContainer>(game.m_pointer.containerId);
    if (!looter || !container) return;
    if (InSession() && looter->m_nOwnerPlayerId != LocalPlayerId()) return;
    if (container->m_bTransferPending) return;

    if (button < FIRST_GROUP_BUTTON) {
        // Container buttons count from the top row shown; the menus give the pack's buttons as absolute slots.
        const auto slot = static_cast<int16_t>(m_panels.m_nTopContainerItem * ContainerColumns() + button);
        if (!TakeFromContainer(*looter, *container, slot)) return;
        container->m_bTransferPending = true;
        SendCompaction(*container);
    } else if (button <= LAST_GROUP_BUTTON && static_cast<int>(button - FIRST_GROUP_BUTTON) < GroupSlotCount()) {
        GiveToContainer(*this, *looter, *container, static_cast<int>(button - FIRST_GROUP_BUTTON));
    }
}

// The menus' row may be older than the pile, so the name that they pass decides nothing: the item taken does.
void CScreenWorld::OnGroundButtonClick(int32_t slot, int32_t pileId, const char* /*resRef*/) {
    CZorGame& game = Game();
    auto* leader = FindObject<CGameSprite>(game.GetGroup().GetGroupLeader());
    auto* pile = FindObject<CGameContainer>(pileId);
    if (!leader || !game.IsPartyMember(leader->GetId()) || !pile) return;
    std::unique_ptr<CItem> hand;
    uint32_t reason = 0;
    const auto from = static_cast<int16_t>(slot);
    if (!game.SwapItemGround(pileId, from, hand, reason) || !hand) return;
    CScreenInventory::PlaySwapSound(nullptr, hand.get());

    if (IsGold(*hand)) {
        TakeGold(std::move(hand));
        pile->CompressContainer();
    } else {
        switch (PutInPack(*leader, hand, pileId, from, false)) {
            case Taken::Moved: break;
            case Taken::Kept: return;
            case Taken::Nothing: {
                const int32_t id = leader->GetId();
                PostMessage(CMessagePlaySound(SpriteVoiceGroups::SOUND_INVENTORY_FULL, true, false, true, id, id));
                ShowInventoryFull();
                ReturnToHolder(hand, pileId, from, id);
                return;
            }
        }
    }
    SendCompaction(*pile);
}

// ---- Rows and scrolling

int32_t CScreenWorld::GetNumContainerRows(int32_t containerId) const {
    const int columns = ContainerColumns();
    return (Game().GetNumGroundSlots(containerId) + columns - 1) / columns;
}

int32_t CScreenWorld::GetTopContainerItem() const { return m_panels.m_nTopContainerItem * ContainerColumns(); }

int32_t CScreenWorld::GetNumGroupRows() const {
    const int columns = GroupColumns();
    return (GroupSlotCount() + columns - 1) / columns;
}

bool CScreenWorld::ContainerScrollEnabled(int32_t delta) const {
    const int32_t containerId = Game().m_pointer.containerId;
    if (!m_panels.m_bContainerShown || containerId == NO_OBJECT) return false;
    const int32_t row = m_panels.m_nTopContainerItem + delta;
    return row >= 0 && row < GetNumContainerRows(containerId);
}

int32_t CScreenWorld::OnContainerScroll(int32_t delta) {
    if (ContainerScrollEnabled(delta)) m_panels.m_nTopContainerItem += delta;
    return GetNumContainerRows(Game().m_pointer.containerId);
}

bool CScreenWorld::GroupScrollEnabled(int32_t delta) const {
    const int32_t row = m_panels.m_nTopGroupItem + delta;
    return m_panels.m_bContainerShown && row >= 0 && row < GetNumGroupRows();
}

int32_t CScreenWorld::OnGroupScroll(int32_t delta) {
    if (GroupScrollEnabled(delta)) m_panels.m_nTopGroupItem += delta;
    return GetNumGroupRows();
}

// ---- Quick loot

namespace {

SpriteGroundItems* LeadersGroundItems() {
    auto* leader = FindObject<CGameSprite>(Game().GetGroup().GetGroupLeader());
    return leader ? &leader->m_groundItems : nullptr;
}

bool GroundRowInRange(const SpriteGroundItems& ground, int32_t row) {
    return row >= 0 && int64_t{row} * SpriteGroundItems::PAGE_SIZE < static_cast<int64_t>(ground.items.size());
}

}  // namespace

bool CScreenWorld::GroundScrollEnabled(int32_t delta) const {
    const SpriteGroundItems* ground = LeadersGroundItems();
    return ground && GroundRowInRange(*ground, ground->page + delta);
}

void CScreenWorld::OnGroundScroll(int32_t delta) {
    SpriteGroundItems* ground = LeadersGroundItems();
    if (ground && GroundRowInRange(*ground, ground->page + delta)) ground->page += delta;
}

int32_t CScreenWorld::GetTopGroundItem() const {
    const SpriteGroundItems* ground = LeadersGroundItems();
    return ground ? ground->page * SpriteGroundItems::PAGE_SIZE : 0;
}

void CScreenWorld::StartGroundItems() {
    UpdateGroundItems();
    LuaSetGlobal("quickLootToggle", 1);
    uiPush("WORLD_QUICKLOOT");
}

void CScreenWorld::StopGroundItems() {
    LuaSetGlobal("quickLootToggle", 0);
    uiPop("WORLD_QUICKLOOT");
}
