// Putting items into an object: into a creature's pack, a container, or at last the ground at its feet. The item
// actions, the party's equipment and the create-item effect all place their items through here.
#include "net/messages/item_messages.h"
#include "world/creature/inventory/slots.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/objects/ai_base.h"
#include "world/objects/container.h"
#include "world/rules/item.h"

namespace {

// How one placement treats what does not fit, and whom it tells.
struct Placement {
    bool direct = false;        // straight into the slot, with no further checks or messages
    bool dropWhenFull = false;  // what finds no room falls, or leaves play, instead of staying with the caller
    bool tellOwner = false;     // a creature that another player controls hears of its new item
};

int16_t FreePackSlot(const CGameSprite& creature) {
    for (const InventorySlot& slot : SlotsOf(SLOT_INVENTORY)) {
        if (!creature.m_equipment.GetItem(slot.offset)) return static_cast<int16_t>(slot.offset);
    }
    return NO_SLOT;
}

bool IsRegistered(const CGameObject& object) { return FindObject(object.GetId()) == &object; }

// Into the creature's pack. A full pack lets the item fall at its feet when the placement allows it.
bool PlaceInPack(CGameSprite& creature, std::unique_ptr<CItem>& item, const Placement& how) {
    const int16_t slot = FreePackSlot(creature);
    if (slot == NO_SLOT) {
        if (how.dropWhenFull) creature.PutItemGround(std::move(item));
        return false;
    }
    if (how.direct) {
        creature.m_equipment.m_items[slot] = std::move(item);
        return true;
    }
    if (!IsRegistered(creature)) {
        // Leaving the game, so nobody can take it any more.
        Game().AddDisposableItem(std::move(item));
        return true;
    }
    if (how.tellOwner && !creature.IsControlledHere()) {
        PostMessage(CMessageAddItem(MessageItem(*item), creature.GetId(), creature.GetId()));
    }
    creature.m_equipment.m_items[slot] = std::move(item);
    return true;
}

bool PlaceOne(CGameAIBase& holder, std::unique_ptr<CItem>& item, const Placement& how, bool feedback) {
    if (!item) return true;
    item->m_dwFlags |= CItem::FLAG_UNSTEALABLE;

    CZorGame& game = Game();
    const int32_t id = holder.GetId();
    // A familiar carries nothing of its own: its master's machine gives the item to the master.
    if (game.IsFamiliar(id)) {
        PostMessage(CMessageAddItem(MessageItem(*item), id, game.GetProtagonist()));
        game.AddDisposableItem(std::move(item));
        return true;
    }
    if (auto* creature = ObjectAs<CGameSprite>(&holder)) {
        if (!game.IsPartyMember(id) && feedback) game.FeedBack(CZorGame::FEEDBACK_ITEMLOST, 0);
        return PlaceInPack(*creature, item, how);
    }
    if (auto* container = ObjectAs<CGameContainer>(&holder)) {
        container->PlaceItemInBlankSlot(std::move(item), true, CGameContainer::NEW_SLOT, true);
        return true;
    }
    if (how.dropWhenFull) game.AddDisposableItem(std::move(item));
    return false;
}

// The copies first and then the item itself, each placed once: a count of n is n items.
bool PlaceCount(CGameAIBase& holder, std::unique_ptr<CItem>& item, const Placement& how, uint32_t count,
                bool feedback) {
    if (!item) return true;
    for (uint32_t copy = 1; copy < count; ++copy) {
        auto extra = std::make_unique<CItem>(*item);
        // There is only the one item for the caller to keep.
        if (!PlaceOne(holder, extra, how, true) && extra) Game().AddDisposableItem(std::move(extra));
    }
    return PlaceOne(holder, item, how, feedback);
}

}  // namespace

bool CGameAIBase::PlaceItem(std::unique_ptr<CItem>& item, bool direct, bool dropWhenFull, uint32_t count,
                            bool feedback) {
    return PlaceCount(*this, item, {.direct = direct, .dropWhenFull = dropWhenFull, .tellOwner = true}, count,
                      feedback);
}

bool CGameAIBase::PlaceTakenItem(CGameAIBase& taker, std::unique_ptr<CItem> item, uint32_t count, bool feedback) {
    // What a taker has no room for lies at its feet, and one that holds no items at all does away with it: so area
    // scripts take quest items out of play.
    return PlaceCount(taker, item, {.dropWhenFull = true}, count, feedback);
}
