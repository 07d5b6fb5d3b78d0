#include "message_fixture.h"
#include "net/host/host_messages.h"
#include "net/messages/area_messages.h"
#include "net/messages/item_messages.h"
#include "support/game/test_area.h"
#include "support/game/test_rules.h"
#include "world/objects/container.h"
#include "world/objects/door.h"
#include "world/rules/item.h"
#include "world/script/group.h"
#include "writers/item_writers.h"

namespace {

class ItemRuns : public MessageTest {
protected:
    static constexpr int32_t WEAPON = 2;
    static constexpr int32_t PACK = 4;  // and the two after it

    static constexpr const char* LAYOUT = R"(TYPE OFFSET COUNT BUTTON SAVE
                                             ARMOR  1    0      1     0      0
                                             FIST   9    1      1     -1     -1
                                             WEAPON 14   2      2     1      1
                                             PACK   12   4      3     3      3
                                             GROUND 22   7      2     8      -1)";

    explicit ItemRuns(const char* layout = LAYOUT) {
        AddRuleTable(game, CRuleTables::ITMSLOTS, layout);
        game.Start();
        Messages().AsynchronousUpdate();
        constexpr uint32_t DROPPABLE = ItemHeader::FLAG_MOVABLE;
        constexpr uint32_t CRITICAL = ItemHeader::FLAG_CRITICAL;
        Define("ARROW", {.flags = DROPPABLE, .type = ITEM_ARROW, .maxStack = 20});
        Define("SWORD", {.flags = DROPPABLE, .type = ITEM_LONG_SWORD});
        Define("ROCK", {.flags = 0});
        Define("AMULET", {.flags = CRITICAL});
        Define("WAND", {.flags = DROPPABLE, .type = ITEM_WAND},
               {{{.attackType = Item_ability_st::ATTACK_MAGICAL, .maxCharges = 10}}});
    }

    static void Define(const CResRef& name, const ItemHeader& header,
                       const std::vector<ItemAbilityPlan>& abilities = {}) {
        dimmServiceFromMemory(name, RES_ITM, WriteItem(header, abilities));
    }

    static MessageItem Item(const CResRef& name, uint16_t count = 1) { return MessageItem(CItem(name, count)); }

    // What lies in each slot, as "NAME count", or "" for an empty one.
    static std::vector<std::string> Slots(const CGameSprite& creature, int32_t first, int32_t count) {
        std::vector<std::string> slots;
        for (int32_t slot = first; slot < first + count; ++slot) {
            const CItem* item = creature.m_equipment.GetItem(slot);
            slots.push_back(item ? std::string(item->GetResRef().View()) + " " + std::to_string(item->m_nUsageCount1)
                                 : "");
        }
        return slots;
    }
    static std::vector<std::string> Pack(const CGameSprite& creature) { return Slots(creature, PACK, 3); }

    // What the pile at the creature's feet holds, by name.
    static std::vector<std::string> Ground(const CGameSprite& creature) {
        std::vector<std::string> names;
        const auto* pile = FindObject<CGameContainer>(Game().GetGroundPile(creature.GetId()));
        for (const auto& item : pile->GetSlots()) names.emplace_back(item ? item->GetResRef().View() : "");
        return names;
    }

    // A creature standing in an area, each on a spot of its own, with those items in its pack.
    CGameSprite& Carrying(const std::vector<CResRef>& items) {
        if (!m_area) m_area = &MakeTestArea("FIELD");
        CGameSprite& creature = Spawn();
        creature.m_pArea = m_area;
        creature.m_pos = {m_nextX += 40, 200};
        for (int32_t slot = PACK; const CResRef& name : items) {
            if (name.IsValid()) creature.m_equipment.m_items[slot] = std::make_unique<CItem>(name, 1);
            ++slot;
        }
        m_standing.push_back(creature.GetId());
        return creature;
    }

    CGameContainer& Chest() { return *CGameContainer::CreatePile(*m_area, {m_nextX += 40, 300, m_nextX + 10, 310}); }

    // They were never in the area's lists, and so must not leave them.
    ~ItemRuns() override {
        for (const int32_t id : m_standing) {
            if (auto* creature = FindObject<CGameSprite>(id)) creature->m_pArea = nullptr;
        }
    }

    CGameArea* m_area = nullptr;
    int32_t m_nextX = 0;
    std::vector<int32_t> m_standing;
};

TEST_F(ItemRuns, WithoutASessionAnItemComesAndADoorOpensAtTheNextUpdate) {
    CGameSprite& creature = Carrying({});
    const int32_t id = creature.GetId();
    CGameDoor& door = *Game().GetObjectArray().Add(std::make_unique<CGameDoor>(SAreaFileDoorWrapper{}));
    door.m_pArea = m_area;

    PostMessage(CMessageAddItem(Item("SWORD"), id, id));
    PostMessage(CMessageDoorOpen(true, id, door.GetId()));
    EXPECT_EQ(Pack(creature), (std::vector<std::string>{"", "", ""}));
    EXPECT_FALSE(door.IsOpen());

    game.Step();
    EXPECT_EQ(Pack(creature), (std::vector<std::string>{"SWORD 1", "", ""}));
    EXPECT_TRUE(door.IsOpen());
    EXPECT_EQ(Messages().GetCount(), 0u);
    door.m_pArea = nullptr;
}

TEST_F(ItemRuns, AnItemJoinsAStackOnlyBelowItsSizeAndAnEmptySlotAheadWins) {
    struct Case {
        std::vector<CResRef> carried;
        uint16_t stack;
        const char* added;
        uint16_t count;
        std::vector<std::string> pack;
    };
    const Case cases[] = {
        {{"", "ARROW"}, 14, "ARROW", 5, {"ARROW 5", "ARROW 14", ""}},
        {{"SWORD", "ARROW"}, 14, "ARROW", 5, {"SWORD 1", "ARROW 19", ""}},
        {{"SWORD", "ARROW"}, 15, "ARROW", 5, {"SWORD 1", "ARROW 15", "ARROW 5"}},
        {{"SWORD", "SWORD"}, 1, "SWORD", 1, {"SWORD 1", "SWORD 1", "SWORD 1"}},
    };
    for (const Case& each : cases) {
        CGameSprite& creature = Carrying(each.carried);
        creature.m_equipment.m_items[PACK + 1]->m_nUsageCount1 = each.stack;
        const int32_t id = creature.GetId();
        PostAndRun(CMessageAddItem(Item(each.added, each.count), id, id));
        EXPECT_EQ(Pack(creature), each.pack) << each.added << " " << each.stack;
    }
}

TEST_F(ItemRuns, AFullPackDropsOneItemAndLosesNone) {
    struct Case {
        std::vector<CResRef> carried;
        const char* added;
        std::vector<std::string> pack;
        const char* dropped;
    };
    // Rock and amulet may not be dropped; the amulet is also one that the party must keep.
    const Case cases[] = {
        {{"ROCK", "SWORD", "WAND"}, "ARROW", {"ROCK 1", "ARROW 1", "WAND 1"}, "SWORD"},
        {{"AMULET", "ROCK", "WAND"}, "AMULET", {"AMULET 1", "ROCK 1", "AMULET 1"}, "WAND"},
        {{"ROCK", "ROCK", "AMULET"}, "SWORD", {"ROCK 1", "ROCK 1", "SWORD 1"}, "AMULET"},
    };
    for (const Case& each : cases) {
        CGameSprite& creature = Carrying(each.carried);
        const int32_t id = creature.GetId();
        PostAndRun(CMessageAddItem(Item(each.added), id, id));
        EXPECT_EQ(Pack(creature), each.pack) << each.added;
        EXPECT_EQ(Ground(creature), std::vector<std::string>{each.dropped}) << each.added;
    }
}

// Pack slots that no creature has: one at -1, one far past the slots there are.
class ItemRunsOnAStrangeLayout : public ItemRuns {
protected:
    ItemRunsOnAStrangeLayout()
        : ItemRuns(R"(TYPE OFFSET COUNT BUTTON SAVE
                      ARMOR  1    0      1     0      0
                      FIST   9    1      1     -1     -1
                      LOST   12   -1     1     3      3
                      FAR    12   40     1     4      4
                      PACK   12   2      1     5      5)") {}
};

TEST_F(ItemRunsOnAStrangeLayout, ThePackIsOnlyTheSlotsACreatureHas) {
    CGameSprite& creature = Carrying({});
    const int32_t id = creature.GetId();
    const auto slots = static_cast<int32_t>(creature.m_equipment.m_items.size());
    ASSERT_LT(slots, 40);

    PostAndRun(CMessageAddItem(Item("SWORD"), id, id));
    std::vector<std::string> expected(slots);
    expected[2] = "SWORD 1";
    EXPECT_EQ(Slots(creature, 0, slots), expected);
    PostAndRun(CMessageAddItem(Item("ROCK"), id, id));
    PostAndRun(CMessageReplaceItem(Item("WAND"), "NOTHING", id, id));
    expected[2] = "WAND 1";
    EXPECT_EQ(Slots(creature, 0, slots), expected);
    EXPECT_EQ(Ground(creature), (std::vector<std::string>{"SWORD", "ROCK"}));
}

TEST_F(ItemRuns, AReplacementTakesTheOldItemsSlotOrMakesRoomForItself) {
    // A party member, though none leads: what it drops lies in one pile all the same.
    CGameSprite& armed = Carrying({"ARROW", "SWORD", ""});
    const int32_t id = armed.GetId();
    Game().m_party.members = {id};
    ASSERT_FALSE(Game().GetGroup().IsPartyLeader());
    PostAndRun(CMessageReplaceItem(Item("WAND"), "SWORD", id, id));
    EXPECT_EQ(Pack(armed), (std::vector<std::string>{"ARROW 1", "WAND 1", ""}));
    PostAndRun(CMessageReplaceItem(Item("ROCK"), "NOTHING", id, id));
    EXPECT_EQ(Pack(armed), (std::vector<std::string>{"ARROW 1", "WAND 1", "ROCK 1"}));

    // A critical one pushes out the first that is not, without stacking; any other, the last.
    PostAndRun(CMessageReplaceItem(Item("AMULET"), "NOTHING", id, id));
    EXPECT_EQ(Pack(armed), (std::vector<std::string>{"AMULET 1", "WAND 1", "ROCK 1"}));
    PostAndRun(CMessageReplaceItem(Item("ARROW"), "NOTHING", id, id));
    EXPECT_EQ(Pack(armed), (std::vector<std::string>{"AMULET 1", "WAND 1", "ARROW 1"}));
    EXPECT_EQ(Ground(armed), (std::vector<std::string>{"ARROW", "ROCK"}));
}

TEST_F(ItemRuns, AFamiliarsGiftGoesToTheProtagonistAlone) {
    CGameSprite& master = Carrying({});
    CGameSprite& familiar = Carrying({});
    const int32_t id = familiar.GetId();
    Game().m_party.familiars.push_back(id);

    Game().m_party.members = {master.GetId()};
    PostAndRun(CMessageAddItem(Item("SWORD"), id, id));
    EXPECT_EQ(Pack(master), (std::vector<std::string>{"SWORD 1", "", ""}));
    EXPECT_EQ(Pack(familiar), (std::vector<std::string>{"", "", ""}));

    Game().m_party.members.clear();
    PostAndRun(CMessageAddItem(Item("ARROW"), id, id));
    EXPECT_EQ(Pack(familiar), (std::vector<std::string>{"ARROW 1", "", ""})) << "with no protagonist to take it";
    EXPECT_EQ(Pack(master), (std::vector<std::string>{"SWORD 1", "", ""}));
}

TEST_F(ItemRuns, ChargesRunOutAtNothingAndOnlyInRange) {
    CGameSprite& creature = Carrying({"WAND"});
    CItem& wand = *creature.m_equipment.m_items[PACK];
    wand.m_nUsageCount1 = 3;
    const int32_t id = creature.GetId();

    PostAndRun(CMessageUseItemCharges(PACK, 2, 0, id, id));
    EXPECT_EQ(wand.GetUsageCount(0), 1);
    for (const auto& [slot, ability] : {std::pair{-1, 0}, {PACK, 3}, {PACK, -1}, {200, 0}}) {
        PostAndRun(CMessageUseItemCharges(static_cast<int16_t>(slot), 5, static_cast<int16_t>(ability), id, id));
        EXPECT_EQ(wand.GetUsageCount(0), 1) << slot << " " << ability;
    }
    creature.m_equipment.m_items[PACK]->m_nUsageCount1 = 3;
    PostAndRun(CMessageUseItemCharges(PACK, 5, 0, id, id));
    EXPECT_EQ(creature.m_equipment.GetItem(PACK) ? creature.m_equipment.GetItem(PACK)->GetUsageCount(0) : 0, 0);
}

TEST_F(ItemRuns, ASlotIsEmptiedOrRemadeAndAnItemRenamedKeepsItsCharges) {
    CGameSprite& creature = Carrying({"WAND", "SWORD"});
    creature.m_equipment.m_items[PACK]->m_nUsageCount1 = 7;
    const int32_t id = creature.GetId();

    PostAndRun(CMessageRemoveItem(PACK + 1, id, id));
    PostAndRun(CMessageTransformItem(Item("ROCK"), "WAND", id, id));
    PostAndRun(CMessageTransformItemSlot(PACK + 2, "ARROW", 12, 0, 0, id, id));
    EXPECT_EQ(Pack(creature), (std::vector<std::string>{"ROCK 7", "", "ARROW 12"}));
    PostAndRun(CMessageRemoveItem(999, id, id));
    PostAndRun(CMessageTransformItemSlot(-1, "ARROW", 1, 0, 0, id, id));
    EXPECT_EQ(Pack(creature), (std::vector<std::string>{"ROCK 7", "", "ARROW 12"}));

    CGameContainer& chest = Chest();
    chest.SetItem(0, std::make_unique<CItem>("WAND", 4));
    PostAndRun(CMessageTransformItem(Item("SWORD"), "WAND", id, chest.GetId()));
    EXPECT_EQ(chest.GetSlots()[0]->GetResRef(), CResRef("SWORD"));
    EXPECT_EQ(chest.GetSlots()[0]->m_nUsageCount1, 4);
}

TEST_F(ItemRuns, AContainerSlotIsFilledOrEmptiedAndTheWholeListReplacesTheOld) {
    const int32_t id = Carrying({}).GetId();
    CGameContainer& chest = Chest();
    const auto contents = [&] {
        std::vector<std::string> names;
        for (const auto& item : chest.GetSlots()) {
            names.push_back(item ? std::string(item->GetResRef().View()) + " " + std::to_string(item->m_nUsageCount1)
                                 : "");
        }
        return names;
    };
    for (int16_t slot = 0; const char* name : {"ROCK", "SWORD", "WAND"})
        chest.SetItem(slot++, std::make_unique<CItem>(name, 1));

    chest.m_bTransferPending = true;
    PostAndRun(CMessageContainerAddItem(MessageItem(), 1, false, id, chest.GetId()));
    EXPECT_EQ(contents(), (std::vector<std::string>{"ROCK 1", "", "WAND 1"}));
    EXPECT_FALSE(chest.m_bTransferPending) << "the answer has come";
    PostAndRun(CMessageContainerAddItem(Item("ARROW", 3), 1, true, id, chest.GetId()));
    PostAndRun(CMessageContainerAddItem(MessageItem(), 0, true, id, chest.GetId()));
    EXPECT_EQ(contents(), (std::vector<std::string>{"ARROW 3", "WAND 1"})) << "compressed";

    // As the container's owner sends it: fewer slots than there are here empty the rest.
    CMessageContainerItems list;
    list.m_targetId = chest.GetId();
    list.m_slotCount = 1;
    list.m_items = {{0, Item("ROCK", 2)}};
    list.Run();
    EXPECT_EQ(contents(), (std::vector<std::string>{"ROCK 2"}));
    Game().FreeDiscarded();
}

TEST_F(ItemRuns, AMessageForATargetThatIsGoneDoesNothingAndLeaksNothing) {
    CGameSprite& creature = Carrying({});
    CGameContainer& chest = Chest();
    chest.SetItem(0, std::make_unique<CItem>("ROCK"));
    const Bytes contents = PacketOf(CMessageContainerItems(&chest, chest.GetId(), chest.GetId()));
    const Bytes gift = PacketOf(CMessageAddItem(Item("SWORD"), creature.GetId(), creature.GetId()));

    PostMessage(CMessageAddItem(Item("SWORD"), creature.GetId(), creature.GetId()));
    PostMessage(CMessageContainerItems(&chest, chest.GetId(), chest.GetId()));
    Game().GetObjectArray().Delete(chest.GetId());
    creature.m_pArea = nullptr;
    Game().GetObjectArray().Delete(creature.GetId());
    Messages().AsynchronousUpdate();

    // This machine no longer knows them: the items that came with the packets are never made.
    auto received = Receive<CMessageContainerItems>(contents);
    ASSERT_TRUE(received);
    EXPECT_EQ(received->m_targetId, NO_OBJECT);
    received->Run();
    EXPECT_FALSE(Receive<CMessageAddItem>(gift)) << "refused";
    Game().FreeDiscarded();
}

TEST_F(ItemRuns, AnUnlockGivesADoorOrContainerItsFlagsAndPassesOthersBy) {
    CGameSprite& picker = Carrying({});
    CGameDoor& door = *Game().GetObjectArray().Add(std::make_unique<CGameDoor>(SAreaFileDoorWrapper{}));
    CGameContainer& chest = Chest();
    door.m_flags = CGameDoor::FLAG_LOCKED;
    chest.m_flags = CGameContainer::FLAG_LOCKED;

    PostAndRun(CMessageUnlock(CGameDoor::FLAG_TRAP_RESETS, picker.GetId(), door.GetId()));
    PostAndRun(CMessageUnlock(CGameContainer::FLAG_DISABLED, picker.GetId(), chest.GetId()));
    PostAndRun(CMessageUnlock(CGameContainer::FLAG_DISABLED, picker.GetId(), picker.GetId()));
    EXPECT_EQ(door.m_flags, CGameDoor::FLAG_TRAP_RESETS);
    EXPECT_EQ(chest.m_flags, CGameContainer::FLAG_DISABLED);

    // Flags made before the door was opened leave it open: it swings only by being toggled.
    door.m_flags |= CGameDoor::FLAG_OPEN;
    PostAndRun(CMessageUnlock(CGameDoor::FLAG_LOCKED, picker.GetId(), door.GetId()));
    EXPECT_EQ(door.m_flags, CGameDoor::FLAG_LOCKED | CGameDoor::FLAG_OPEN);
    EXPECT_TRUE(door.IsOpen());
}

// Shown on every machine, but announced only by the one where it was drawn.
TEST_F(ItemRuns, AnOutlineFromAnotherPlayerShowsWithoutBeingAnnouncedAgain) {
    OpenSessionAs(GUEST);
    CGameDoor& door = *Game().GetObjectArray().Add(std::make_unique<CGameDoor>(SAreaFileDoorWrapper{}));
    Game().GetRemoteObjectArray().InitiateControl({HOST, 7}, door);
    const auto received = Receive<CMessageSetDrawPoly>(PacketOf(CMessageSetDrawPoly(400, door.GetId(), door.GetId())));
    ASSERT_TRUE(received);

    received->Run();
    EXPECT_EQ(door.m_nOutlineTicks, 400);
    EXPECT_FALSE(HostMessages().m_applying.m_bApplyingDrawPoly) << "the guard is down again";
}

}  // namespace
