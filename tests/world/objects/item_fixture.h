// Creatures, members and containers with items to hand round, and what each of them holds, for the tests of the
// actions that give, take and place items.
#pragma once

#include <string>
#include <vector>

#include "world/creature/equipped_fixture.h"
#include "world/game/game.h"
#include "world/objects/container.h"
#include "world/rules/store_file.h"

class ItemFixture : public EquippedTest {
protected:
    static constexpr int PACK_SIZE = 4;

    void SetUp() override {
        EquippedTest::SetUp();
        Define("SWORD", {.type = ITEM_LONG_SWORD});
        Define("ARROW", {.type = ITEM_ARROW, .maxStack = 20});
        Define("WAND", {.type = ITEM_WAND, .maxStack = 1},
               {{{.attackType = Item_ability_st::ATTACK_MAGICAL, .maxCharges = 10}}});
        Define("GEM", {.maxStack = 0});
    }

    // Each on a spot of its own, so that each has a pile of its own.
    CGameSprite& Stranger() { return PlaceCreature(CAIObjectType::EA_NEUTRAL, NextSpot()); }
    CGameSprite& Member() { return PlaceMember(static_cast<int>(Game().m_party.members.size()), NextSpot()); }
    CGameContainer& Chest() {
        const CPoint at = NextSpot();
        return *CGameContainer::CreatePile(*m_area, {at.x, at.y + 40, at.x + 10, at.y + 50});
    }
    static void FillPack(CGameSprite& creature, const CResRef& name = "GEM") {
        for (int16_t slot = PACK; slot < PACK + PACK_SIZE; ++slot) Give(creature, slot, name);
    }

    // A bag of its own name in the slot, holding that many single copies of the item.
    static void GiveBag(CGameSprite& creature, int16_t slot, const CResRef& bag, const CResRef& item, int count) {
        Define(bag, {.type = ITEM_BAG});
        dimmServiceFromMemory(bag, RES_STO, WriteStore({.header = {.type = StoreHeader::TYPE_CONTAINER}}));
        Give(creature, slot, bag);
        for (int copy = 0; copy < count; ++copy) Game().AddItemToStore(bag, CItem(item, 1));
    }

    // The items, by name, in slot order; a stack counts as its charges.
    static int Count(const std::vector<const CItem*>& items, const CResRef& name) {
        int count = 0;
        for (const CItem* item : items) {
            if (item && item->GetResRef() == name) count += item->GetMaxStackable() > 1 ? item->m_nUsageCount1 : 1;
        }
        return count;
    }
    static std::vector<const CItem*> Held(const CGameSprite& creature) {
        std::vector<const CItem*> items;
        for (const auto& item : creature.m_equipment.m_items) items.push_back(item.get());
        return items;
    }
    static std::vector<const CItem*> Held(const CGameContainer& container) {
        std::vector<const CItem*> items;
        for (const auto& item : container.GetSlots()) items.push_back(item.get());
        return items;
    }
    // In its own slots, and with bags what its bags hold too.
    static int Carried(const CGameSprite& creature, const CResRef& name) { return Count(Held(creature), name); }
    static int InBags(const CGameSprite& creature, const CResRef& name) { return creature.CountItemBags(name); }
    static int Inside(const CGameContainer& container, const CResRef& name) { return Count(Held(container), name); }
    // What lies at the object's feet; nothing when there is no pile there yet.
    static int OnGround(const CGameObject& object, const CResRef& name) {
        const CGameArea* area = object.GetArea();
        const auto* pile = area ? FindObject<CGameContainer>(area->GetGroundPile(object.GetPos())) : nullptr;
        return pile ? Inside(*pile, name) : 0;
    }

    // The current action, run for one step.
    static int16_t Run(CGameAIBase& actor, const CAIAction& action) {
        actor.SetCurrAction(action);
        return actor.ExecuteAction();
    }

private:
    CPoint NextSpot() { return {m_nextX += 64, 120}; }
    int32_t m_nextX = 0;
};
