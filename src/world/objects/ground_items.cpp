// What an object lets fall goes into the pile at its feet.
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/objects/ai_base.h"
#include "world/objects/container.h"
#include "world/rules/item.h"

void CGameAIBase::PutItemGround(std::unique_ptr<CItem> item) {
    if (!item) return;
    if (auto* pile = FindObject<CGameContainer>(Game().GetGroundPile(GetId()))) {
        pile->PlaceItemInBlankSlot(std::move(item), true, CGameContainer::NEW_SLOT, true);
    } else {
        // Nowhere to lie, as outside every area: the item leaves play.
        Game().AddDisposableItem(std::move(item));
    }
}
