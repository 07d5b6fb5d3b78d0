#include "world/creature/equipped_fixture.h"
#include "world/game/game.h"
#include "world/objects/container.h"
#include "world/objects/door.h"

namespace {

class ItemTriggers : public EquippedTest {
protected:
    void SetUp() override {
        EquippedTest::SetUp();
        Define("POTION", {.maxStack = 10});
        Define("SWORD", {.type = ITEM_LONG_SWORD});
        Define("DAGGER", {.type = ITEM_DAGGER});
        Define("RING", {.flags = ItemHeader::FLAG_CRITICAL, .type = ITEM_RING});
    }

    // Armed with a sword in hand and a dagger beside it, five potions and a ring in the pack.
    CGameSprite& Armed() {
        CGameSprite& creature = PlaceCreature(CAIObjectType::EA_ENEMY);
        Give(creature, WEAPON, "SWORD");
        Give(creature, WEAPON + 1, "DAGGER");
        Give(creature, PACK, "POTION", 5);
        Give(creature, PACK + 1, "RING");
        creature.m_equipment.m_selectedWeapon = WEAPON;
        return creature;
    }

    CGameDoor& Door(uint32_t flags) {
        CGameDoor& door = *Game().GetObjectArray().Add(std::make_unique<CGameDoor>(SAreaFileDoorWrapper{}));
        door.CGameObject::AddToArea(m_area, {50, 50}, 0, CGameObject::LIST_FRONT);
        door.m_flags = flags;
        return door;
    }
};

struct Case {
    int16_t id;
    int32_t param1;
    const char* item;
    bool expected;
    int32_t param2 = 0;
};

void ExpectAnswers(CGameAIBase& asker, const CGameObject& about, std::initializer_list<Case> cases) {
    for (const Case& row : cases) {
        CAITrigger trigger(row.id, row.param1);
        trigger.m_object = CAIObjectType::WithInstance(about.GetId());
        trigger.m_nParam2 = row.param2;
        trigger.m_sString1 = row.item;
        EXPECT_EQ(asker.EvaluateStatusTrigger(trigger), row.expected) << row.id << " " << row.param1 << " " << row.item;
    }
}

TEST_F(ItemTriggers, ACreatureIsAskedAboutItsSlots) {
    CGameSprite& creature = Armed();
    ExpectAnswers(creature, creature,
                  {
                      {CAITrigger::HASITEM, 0, "sword", true},
                      {CAITrigger::HASITEM, 0, "axe", false},
                      {CAITrigger::HASITEM, ItemHeader::FLAG_CRITICAL, "", true},
                      {CAITrigger::HASITEM, ItemHeader::FLAG_CRITICAL, "", false, 1},  // critical ones skipped
                      {CAITrigger::HASITEMEQUIPED, 0, "dagger", true},
                      {CAITrigger::HASITEMEQUIPED, 0, "ring", false},  // only in the pack
                      {CAITrigger::HASITEMINUSE, 0, "sword", true},
                      {CAITrigger::HASITEMINUSE, 0, "dagger", false},
                      {CAITrigger::NUMITEMS, 5, "potion", true},
                      {CAITrigger::NUMITEMSGT, 4, "potion", true},
                      {CAITrigger::NUMITEMSLT, 5, "potion", false},
                      {CAITrigger::NUMITEMS, 0, "axe", true},
                      {CAITrigger::HASITEMOFTYPE, ITEM_DAGGER, "", true},
                      {CAITrigger::HASITEMOFTYPE, ITEM_DAGGER, "", false, 1},  // worn: only the weapon in hand
                      {CAITrigger::SLOTFILLED, PACK, "", true},
                      {CAITrigger::SLOTFILLED, PACK + 2, "", false},
                      {CAITrigger::SLOTFILLED, 99, "", false},
                      {CAITrigger::SLOTFILLED, -1, "", false},
                      {CAITrigger::SLOTHOLDSITEM, WEAPON + 1, "DAGGER", true},
                      {CAITrigger::SLOTHOLDSITEM, WEAPON + 1, "SWORD", false},
                      {CAITrigger::SELECTEDWEAPONIS, 0, "sword", true},
                      {CAITrigger::SELECTEDWEAPONIS, 0, "dagger", false},
                      {CAITrigger::HASWEAPONEQUIPED, 0, "", true},
                      {CAITrigger::PACKFULL, 0, "", false},
                      {CAITrigger::CONTAINS, 0, "sword", false},  // not a container
                  });

    Give(creature, PACK + 2, "RING");
    Give(creature, PACK + 3, "RING");
    creature.m_equipment.m_selectedWeapon = FIST;
    ExpectAnswers(creature, creature,
                  {{CAITrigger::PACKFULL, 0, "", true},
                   {CAITrigger::HASWEAPONEQUIPED, 0, "", false},
                   {CAITrigger::SELECTEDWEAPONIS, 0, "sword", false}});
}

TEST_F(ItemTriggers, AContainerIsAskedAboutItsOwnSlotsAndADoorHasNone) {
    CGameSprite& asker = Armed();
    CGameContainer& chest = *CGameContainer::CreatePile(*m_area, {200, 200, 220, 220});
    std::vector<std::unique_ptr<CItem>> slots;
    slots.push_back(std::make_unique<CItem>("POTION", 3));
    slots.push_back(nullptr);
    slots.push_back(std::make_unique<CItem>("DAGGER", 1));
    chest.ReplaceItems(std::move(slots));
    chest.m_flags = CGameContainer::FLAG_LOCKED;
    ExpectAnswers(asker, chest,
                  {
                      {CAITrigger::HASITEM, 0, "dagger", true},
                      {CAITrigger::HASITEM, 0, "sword", false},  // the asker's, not the chest's
                      {CAITrigger::NUMITEMS, 3, "potion", true},
                      {CAITrigger::NUMITEMSLT, 1, "sword", true},
                      {CAITrigger::HASITEMOFTYPE, ITEM_DAGGER, "", true},
                      {CAITrigger::CONTAINS, 0, "dagger", true},
                      {CAITrigger::CONTAINS, 0, "ring", false},
                      {CAITrigger::ISLOCKED, 0, "", true},
                      {CAITrigger::OPENSTATE, 0, "", false},
                  });

    CGameDoor& door = Door(CGameDoor::FLAG_OPEN | CGameDoor::FLAG_LOCKED);
    ExpectAnswers(asker, door,
                  {
                      {CAITrigger::HASITEM, 0, "sword", false},
                      {CAITrigger::NUMITEMS, 0, "sword", false},
                      {CAITrigger::OPENSTATE, 5, "", true},
                      {CAITrigger::OPENSTATE, 0, "", false},
                      {CAITrigger::ISLOCKED, 0, "", true},
                      {CAITrigger::SECRETDOORFOUND, 0, "", true},  // not found yet
                      {CAITrigger::SECRETDOORFOUND, 1, "", false},
                  });
    door.m_flags = CGameDoor::FLAG_FOUND;
    ExpectAnswers(asker, door,
                  {{CAITrigger::OPENSTATE, 0, "", true},
                   {CAITrigger::ISLOCKED, 0, "", false},
                   {CAITrigger::SECRETDOORFOUND, 3, "", true},
                   {CAITrigger::SECRETDOORFOUND, 0, "", false}});
}

TEST_F(ItemTriggers, ThePartyCountsOverItsMembersAndAMissingOneSpoilsTheAnswer) {
    CGameSprite& first = PlaceMember(0);
    CGameSprite& second = PlaceMember(1);
    Give(first, PACK, "POTION", 2);
    Give(second, PACK, "POTION", 3);
    CItem& sword = Give(second, WEAPON, "SWORD");
    sword.m_dwFlags = 0;
    const Case cases[] = {
        {CAITrigger::PARTYHASITEM, 0, "potion", true},
        {CAITrigger::PARTYHASITEM, 0, "ring", false},
        {CAITrigger::NUMITEMSPARTY, 5, "potion", true},
        {CAITrigger::NUMITEMSPARTYGT, 4, "potion", true},
        {CAITrigger::NUMITEMSPARTYLT, 1, "ring", true},
        {CAITrigger::PARTYKNOWSITEM, 0, "sword", false},  // not identified
    };
    for (const Case& row : cases) ExpectAnswers(first, first, {row});
    sword.m_dwFlags = CItem::FLAG_IDENTIFIED;
    ExpectAnswers(first, first, {{CAITrigger::PARTYKNOWSITEM, 0, "sword", true}});

    // A member that has left the registry: the counts have no answer, the search for the item stops there.
    Game().m_party.members.insert(Game().m_party.members.begin(), 987654);
    ExpectAnswers(first, first,
                  {{CAITrigger::NUMITEMSPARTY, 5, "potion", false},
                   {CAITrigger::NUMITEMSPARTYLT, 100, "potion", false},
                   {CAITrigger::PARTYHASITEM, 0, "potion", false},
                   {CAITrigger::PARTYKNOWSITEM, 0, "sword", true}});
    Game().m_party.members.erase(Game().m_party.members.begin());
}

}  // namespace
