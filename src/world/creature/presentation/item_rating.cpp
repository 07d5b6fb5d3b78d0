// Rating a creature, and what the item on the inventory screen's pointer would make of it. A rating is the sum of the
// creature's statistics weighed by the rules' table of worth, so the data decide what counts as better. An item is
// tried on a copy of the creature, which goes again before the answer is given.
#include <memory>

#include "app/tavosh_mivrel.h"
#include "foundation/lua.h"
#include "net/messages/message_handler.h"
#include "screens/ingame/inventory_screen.h"
#include "world/animation/animation_type.h"
#include "world/creature/inventory/slots.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/item.h"

namespace {

constexpr const char* TEXT_NO_ITEM = "No Item";

// Ammunition rates only whether something the creature holds can shoot it.
struct Shot {
    uint16_t ammunition;
    uint16_t launcher;
};
constexpr Shot SHOTS[] = {{ITEM_ARROW, ITEM_BOW}, {ITEM_BOLT, ITEM_CROSSBOW}, {ITEM_BULLET, ITEM_SLING}};

bool IsLauncher(uint16_t type) { return type == ITEM_BOW || type == ITEM_SLING || type == ITEM_CROSSBOW; }

// The last weapon slot that holds an item of the type; NO_SLOT when none does.
int32_t LastWeaponSlotHolding(const CGameSprite& creature, uint16_t type) {
    int32_t found = NO_SLOT;
    for (const InventorySlot& slot : SlotsOf(SLOT_WEAPON)) {
        const CItem* item = creature.m_equipment.GetItem(slot.offset);
        if (item && item->GetItemType() == type) found = slot.offset;
    }
    return found;
}

// Takes off what the item in the slot gives, and its launcher's when it is the weapon in hand.
void unequipSlotEffects(CGameSprite& creature, int32_t slot) { creature.ReleaseSlotForRemoval(slot); }

// Puts the item into the copy's slot. A quick item that does not fit the first quick slot is tried in each of them.
bool PlaceOnCopy(CGameSprite& copy, int32_t slot, std::unique_ptr<CItem>& item) {
    const auto place = [&](int32_t at) {
        uint32_t reason = 0;
        return Game().SwapItemPersonal(-1, at, item, reason, CZorGame::WHOLE_STACK, 0, &copy);
    };
    if (place(slot)) return true;
    if (slot != FirstSlotOf(SLOT_QUICK_ITEM)) return false;
    return std::ranges::any_of(SlotsOf(SLOT_QUICK_ITEM),
                               [&](const InventorySlot& quick) { return place(quick.offset); });
}

void WriteTempStats(const CGameSprite& creature, CGameSprite& copy, const CItem& held, const CScreenInventory& screen) {
    const int32_t slot = screen.MapButtonIdToInventoryId(screen.GetSlotIdForTempItem(), false);
    const CItem* own = creature.m_equipment.GetItem(slot);
    const CDerivedStats& stats = copy.GetActiveStats();
    LuaTable::OpenGlobal("tempStats")
        .NewTable(creature.GetId())
        .Set("dmgMax", copy.GetMaxDamage(false))
        .Set("dmgMin", copy.GetMinDamage(false))
        .Set("AC", stats.GetAtOffset(CDerivedStats::OFFSET_ARMORCLASS))
        .Set("THAC0", copy.GetTHAC0())
        .Set("currentHP", copy.m_baseStats.m_hitPoints)
        .Set("maxHP", stats.GetAtOffset(CDerivedStats::OFFSET_MAXHITPOINTS))
        .Set("equippedItem", own ? CTavoshEngine::FetchString(own->GetGenericName()) : CString(TEXT_NO_ITEM))
        .Set("tempItem", CTavoshEngine::FetchString(held.GetGenericName()));
}

}  // namespace

float CGameSprite::GetRating(std::vector<StatRating>& ratings) {
    float total = GetActiveStats().GetRating(ratings);
    addStatRating(ratings, total, "DAMAGE_MIN", static_cast<float>(GetMinDamage(false)));
    addStatRating(ratings, total, "DAMAGE_MAX", static_cast<float>(GetMaxDamage(false)));
    addStatRating(ratings, total, "AVERT_CRIT", ShouldAvertCriticalHit() ? 1.0F : 0.0F);
    const CGameAnimationType* animation = m_animation.Get();
    const int32_t moveScale = animation ? animation->GetMoveScale() - animation->GetMoveScaleDefault() : 0;
    addStatRating(ratings, total, "MOVEMENT_SCALE", static_cast<float>(moveScale));
    return total;
}

bool CGameSprite::GetRatingWithItem(float& delta, CString& text, int32_t slot) {
    delta = 0;
    CScreenInventory* screen = g_pTavoshMivrel ? g_pTavoshMivrel->GetEngineInventory() : nullptr;
    if (slot == NO_SLOT || !screen || !screen->GetHeldItem()) return false;

    // The pointer takes a piece just like the one it held, which waits among the disposables to the end, as whatever
    // points at it may. Another piece goes onto the copy.
    std::unique_ptr<CItem> previous = screen->TakeHeldItem();
    CItem* const disposable = previous.get();
    screen->SetHeldItem(std::make_unique<CItem>(*previous));
    std::unique_ptr<CItem> tried = std::make_unique<CItem>(*previous);
    Game().AddDisposableItem(std::move(previous));
    const CItem& held = *screen->GetHeldItem();
    // What the copy's items do to it is only looked at: a ring that tells its wearer it wards him tells nobody.
    const CMessageHandler::Hush hush;
    CGameSprite* copy = cloneSpriteForRating();
    const auto finish = [&](bool rated) {
        CleanUpTempSprites(copy, static_cast<int16_t>(slot), disposable);
        return rated;
    };
    if (!copy) return finish(false);

    const uint16_t type = held.GetItemType();
    if (IsLauncher(type)) {
        const int32_t same = LastWeaponSlotHolding(*this, type);
        if (same != NO_SLOT) slot = same;
    }
    if ((held.GetFlagsFile() & ItemHeader::FLAG_TWO_HANDED) == 0) {
        for (const Shot& shot : SHOTS) {
            if (type != shot.ammunition) continue;
            delta = LastWeaponSlotHolding(*this, shot.launcher) != NO_SLOT ? 1.0F : 0.0F;
            return finish(true);
        }
        if (type == ITEM_SCROLL) {
            uint32_t reason = 0;
            if (!Game().CheckItemUsable(*this, held, reason, true)) return finish(false);
            // Whether its second ability would write a spell into the book.
            const std::unique_ptr<CGameEffect> learning = held.GetAbilityEffect(1, 0, this);
            delta = CanWriteSpellScroll(learning.get()) != 0 ? 1.0F : 0.0F;
            return finish(true);
        }
    } else {
        // Both hands go to it: whatever the other hand holds comes off the copy.
        for (const InventorySlot& offHand : SlotsOf(SLOT_SHIELD)) {
            if (!copy->m_equipment.GetItem(offHand.offset)) continue;
            unequipSlotEffects(*copy, offHand.offset);
            copy->m_equipment.m_items[offHand.offset].reset();
        }
    }

    if (!PlaceOnCopy(*copy, slot, tried)) return finish(false);
    if (IsSlotOf(slot, SLOT_WEAPON)) copy->SelectWeaponAbility(static_cast<uint8_t>(slot), 0, true, true);

    std::vector<StatRating> own, tryOn;
    const float before = GetRating(own);
    const float after = copy->GetRating(tryOn);
    for (size_t k = 0; k < own.size() && k < tryOn.size(); ++k) {
        // A NaN differs from everything, itself too.
        if (own[k].weightedValue == tryOn[k].weightedValue) continue;
        text += FormatString("%+.0f %s\n", tryOn[k].value - own[k].value, own[k].name.c_str());
    }
    delta = after - before;
    WriteTempStats(*this, *copy, held, *screen);
    return finish(true);
}
