#include "screens/view/cursor.h"
#include "screens/world/button_array.h"
#include "support/game/session.h"
#include "support/game/test_objects.h"
#include "world/game/remote_object_array.h"
#include "world/objects/script_holders.h"

namespace {

using GameObject = ObjectsTest;

TEST_F(GameObject, IsPlacedOnceAndTakesTurnsByItsSpeed) {
    CGameObject& object = Place<CGameObject>({10, 20});
    object.AddToArea(m_area, {30, 40}, 5, CGameObject::LIST_BACK);
    EXPECT_EQ(object.GetPos(), CPoint(10, 20));
    EXPECT_FALSE(object.CompressTime(1));
    EXPECT_EQ(object.GetPos(), CPoint(-1, -1));
    EXPECT_FALSE(object.OnSearchMap());

    CGameObject slow;
    slow.m_nId = 5;
    slow.m_nAISpeed = CGameObject::AI_SPEED_SLOWED;
    for (uint32_t tick = 0; tick < 12; ++tick) EXPECT_EQ(slow.DoAIUpdate(true, tick), tick % 4 == 1);
    EXPECT_FALSE(slow.DoAIUpdate(false, 1));
}

TEST_F(GameObject, OnlyTheGamesHolderOutlivesItsArea) {
    CGameAIBase* holders[] = {&Place<CGameAIArea>(), &Place<CGameAIGame>()};
    for (CGameAIBase* holder : holders) {
        uint32_t reason = 0;
        EXPECT_TRUE(holder->CanSaveGame(reason, true, true));
        EXPECT_EQ(reason, UINT32_MAX);
        holder->RemoveFromArea();
        EXPECT_EQ(FindObject(holder->GetId()), ObjectAs<CGameAIGame>(holder));
    }
}

TEST_F(GameObject, AStaleIdNeverResolves) {
    CGameObjectArray& registry = Game().GetObjectArray();
    CGameObject* found = nullptr;
    int32_t previous = NO_OBJECT;
    // One slot, often enough for the serial to wrap.
    for (int i = 0; i < 0x8100; ++i) {
        CGameObject* object = registry.Add(std::make_unique<CGameObject>());
        const int32_t id = object->GetId();
        ASSERT_GT(id, 0);
        ASSERT_EQ(FindObject(id), object);
        ASSERT_EQ(FindObject(previous), nullptr);
        ASSERT_EQ(registry.Delete(id), CGameObjectArray::SUCCESS);
        ASSERT_EQ(registry.GetShare(id, &found), CGameObjectArray::STALE);
        registry.FreeDeleted();
        previous = id;
    }
    for (const int32_t id : {0, -1, INT32_MIN, 0x7FFF0001})
        EXPECT_EQ(registry.GetShare(id, &found), CGameObjectArray::INVALID);
}

TEST_F(GameObject, AnIdThatWasNeverIssuedIsInvalidNotStale) {
    CGameRemoteObjectArray remote;
    CGameObjectArray registry(remote);
    const int32_t id = registry.Add(std::make_unique<CGameObject>())->GetId();
    CGameObject* found = nullptr;
    EXPECT_EQ(registry.GetShare(id + 1, &found), CGameObjectArray::INVALID)
        << "the next serial, in a slot that is used";
    EXPECT_EQ(found, nullptr);
    ASSERT_EQ(registry.Delete(id), CGameObjectArray::SUCCESS);
    EXPECT_EQ(registry.GetShare(id, &found), CGameObjectArray::STALE);
}

TEST_F(GameObject, ControlChangesTravelAndOldNamesStillResolve) {
    OpenSession(true);
    CGameRemoteObjectArray& host = Game().GetRemoteObjectArray();
    CGameObject& object = Place<CGameObject>();
    const RemoteObjectId first = {1, object.GetId()};
    const RemoteObjectId second = {2, 77};
    EXPECT_TRUE(object.IsControlledHere());
    EXPECT_FALSE(host.ChangeControl({9, 9}, second, false));
    EXPECT_TRUE(host.ChangeControl(first, second, false));
    EXPECT_FALSE(object.IsControlledHere());
    const Bytes changes = host.MarshalControlChanges();
    EXPECT_TRUE(host.MarshalControlChanges().empty());

    CGameRemoteObjectArray client;
    CGameObject& twin = Place<CGameObject>();
    client.InitiateControl(first, twin);
    EXPECT_FALSE(client.UnmarshalControlChanges(ByteSpan(changes).first(changes.size() - 1)));
    EXPECT_EQ(twin.GetRemoteId(), first);
    EXPECT_TRUE(client.UnmarshalControlChanges(changes));
    EXPECT_EQ(twin.GetRemoteId(), second);

    int32_t id = NO_OBJECT;
    EXPECT_TRUE(host.Find(first.playerId, first.objectId, id));
    EXPECT_EQ(id, object.GetId());
    host.RemovePlayer(2);
    EXPECT_TRUE(object.IsControlledHere());
    object.Destroy();
    EXPECT_FALSE(host.Find(second.playerId, second.objectId, id));
}

// Each machine of a session builds the host's saved game: the same build gives the same ids on every one, and what a
// client builds of it is the host's.
TEST_F(GameObject, AClientBuildsTheHostsGameUnderTheHostsNamesAndIds) {
    PretendSession(1);
    CGameRemoteObjectArray remote;
    CGameObjectArray registry(remote);
    const auto build = [&] {
        std::vector<RemoteObjectId> names;
        for (int i = 0; i < 3; ++i) names.push_back(registry.Add(std::make_unique<CGameObject>())->GetRemoteId());
        return names;
    };
    Game().m_lifecycle.loading = true;
    const std::vector<RemoteObjectId> first = build();
    registry.RestartIds();
    EXPECT_EQ(registry.GetCount(), 3u) << "not while objects remain";
    registry.Clean();
    registry.RestartIds();
    EXPECT_EQ(build(), first);
    EXPECT_EQ(first.front().playerId, 11) << "the host's";
    Game().m_lifecycle.loading = false;
    EXPECT_EQ(registry.Add(std::make_unique<CGameObject>())->GetRemoteId().playerId, 22) << "made here afterwards";
    Network().m_bSessionOpen = false;
    Network().m_players = {};
}

// What the load of an area makes: that many objects, as the area's own.
std::vector<CGameObject*> LoadObjects(CGameArea& area, int count) {
    CZorGame& game = Game();
    std::vector<CGameObject*> made;
    game.m_lifecycle.areaBeingRead = &area;
    for (int i = 0; i < count; ++i) made.push_back(game.GetObjectArray().Add(std::make_unique<CGameObject>()));
    game.m_lifecycle.areaBeingRead = nullptr;
    game.GetRemoteObjectArray().EndAreaLoad(area);
    return made;
}

std::vector<RemoteObjectId> NamesOf(const std::vector<CGameObject*>& objects) {
    std::vector<RemoteObjectId> names;
    for (const CGameObject* object : objects) names.push_back(object->GetRemoteId());
    return names;
}

// The objects of an area loaded in the middle of a session go by the area and their order until the host has named
// them: then the client's copies go by the names of the host's, whatever their ids here. An object that the host no
// longer has, and an area whose load made another number of objects here, keep the names they had.
TEST_F(GameObject, AnAreaLoadedDuringASessionNamesItsObjectsAsTheHostDoes) {
    CZorGame& game = Game();
    CGameRemoteObjectArray& remote = game.GetRemoteObjectArray();
    PretendSession(0);
    CGameArea& cellar = MakeTestArea("CELLAR");
    CGameArea& attic = MakeTestArea("ATTIC");
    const std::vector<CGameObject*> host = LoadObjects(cellar, 3);
    LoadObjects(attic, 2);
    EXPECT_EQ(NamesOf(host),
              (std::vector<RemoteObjectId>{{11, host[0]->GetId()}, {11, host[1]->GetId()}, {11, host[2]->GetId()}}));
    EXPECT_EQ(cellar.m_session.m_nLoadingPlayer, 11);
    game.GetObjectArray().Take(host[2]->GetId());
    const Bytes naming = remote.MarshalControlChanges();
    EXPECT_TRUE(remote.MarshalControlChanges().empty()) << "told once";
    remote.AddAreaToQueue(cellar);
    EXPECT_FALSE(remote.MarshalControlChanges().empty()) << "and again for a machine that loads it now";

    // The client: the same areas in other slots, and objects that have other ids.
    PretendSession(1);
    remote.Clean();
    game.DeleteArea(cellar.m_id);
    game.DeleteArea(attic.m_id);
    MakeTestArea("VILLAGE");
    CGameArea& ownCellar = MakeTestArea("CELLAR");
    CGameArea& ownAttic = MakeTestArea("ATTIC");
    game.GetObjectArray().Add(std::make_unique<CGameObject>());
    const std::vector<CGameObject*> client = LoadObjects(ownCellar, 3);
    const std::vector<CGameObject*> clientAttic = LoadObjects(ownAttic, 3);
    const RemoteObjectId unnamed = {ownCellar.GetOwnerId(), 2};
    EXPECT_EQ(client[2]->GetRemoteId(), unnamed) << "until the host tells";
    EXPECT_TRUE(game.FindAreaID(ownCellar.GetOwnerId()));
    EXPECT_FALSE(game.FindAreaID(ownCellar.m_id)) << "a player's id";

    ASSERT_TRUE(remote.UnmarshalControlChanges(naming));
    EXPECT_EQ(NamesOf(client), (std::vector<RemoteObjectId>{host[0]->GetRemoteId(), host[1]->GetRemoteId(), unnamed}));
    EXPECT_NE(client[0]->GetId(), host[0]->GetId());
    int32_t found = NO_OBJECT;
    EXPECT_TRUE(remote.Find(11, host[1]->GetId(), found));
    EXPECT_EQ(found, client[1]->GetId());
    EXPECT_EQ(ownCellar.m_session.m_nLoadingPlayer, 11);
    EXPECT_EQ(clientAttic[0]->GetRemoteId(), (RemoteObjectId{ownAttic.GetOwnerId(), 0}));
    EXPECT_EQ(ownAttic.m_session.m_nLoadingPlayer, -1);
    Network().m_bSessionOpen = false;
    Network().m_players = {};
}

// Once the host has written the area anew, a machine that loads it reads the new file, and the host numbers its
// objects in the order of that file; a machine that has named them already keeps their names.
TEST_F(GameObject, AnAreaWrittenAnewIsNamedInTheOrderOfItsNewFile) {
    CZorGame& game = Game();
    CGameRemoteObjectArray& remote = game.GetRemoteObjectArray();
    PretendSession(0);
    CGameArea& cellar = MakeTestArea("CELLAR");
    const std::vector<CGameObject*> host = LoadObjects(cellar, 3);
    remote.MarshalControlChanges();
    const auto rewrite = [&](std::vector<int32_t> order) {
        remote.RenumberAreaObjects(cellar, order);
        remote.AddAreaToQueue(cellar);
        return remote.MarshalControlChanges();
    };
    const Bytes naming = rewrite({NO_OBJECT, host[2]->GetId(), host[0]->GetId()});
    const Bytes later = rewrite({NO_OBJECT, host[0]->GetId(), host[2]->GetId()});

    PretendSession(1);
    remote.Clean();
    game.DeleteArea(cellar.m_id);
    CGameArea& own = MakeTestArea("CELLAR");
    const std::vector<CGameObject*> client = LoadObjects(own, 3);
    const std::vector<RemoteObjectId> expected = {
        {own.GetOwnerId(), 0}, host[2]->GetRemoteId(), host[0]->GetRemoteId()};
    ASSERT_TRUE(remote.UnmarshalControlChanges(naming));
    EXPECT_EQ(NamesOf(client), expected);
    ASSERT_TRUE(remote.UnmarshalControlChanges(later));
    EXPECT_EQ(NamesOf(client), expected) << "named once";
    Network().m_bSessionOpen = false;
    Network().m_players = {};
}

TEST_F(GameObject, ACreatureNewToASessionIsToldOfInFull) {
    OpenSession(true);
    const CGameSprite& creature = PlaceCreature(CAIObjectType::EA_ENEMY);
    EXPECT_TRUE(creature.m_lastUpdate.fullUpdate);
    EXPECT_TRUE(creature.m_network.m_bSendSpriteUpdate);
}

TEST_F(GameObject, EachGameHasOneScriptHolder) {
    const int32_t first = Game().GetGameAI()->GetId();
    EXPECT_EQ(Game().GetGameAI()->GetId(), first);
    Game().GetObjectArray().Clean();
    EXPECT_NE(Game().GetGameAI()->GetId(), first);
    EXPECT_EQ(FindObject(Game().m_gameAIId), Game().GetGameAI());
}

TEST_F(GameObject, IsGroundToThePointer) {
    CGameObject& object = Place<CGameObject>();
    PointerState& pointer = Game().m_pointer;
    const struct {
        PointerMode mode;
        uint8_t icon;
        int cursor;
    } cases[] = {{PointerMode::Normal, 12, 0},
                 {PointerMode::PickPoint, 12, 12},
                 {PointerMode::PickPoint, 0xFF, 20},
                 {PointerMode::PickObject, 14, 14},
                 {PointerMode::PickGuard, 12, 16}};
    for (const auto& row : cases) {
        pointer.mode = row.mode;
        pointer.iconIndex = row.icon;
        object.SetCursor(0);
        EXPECT_EQ(m_game.App().GetObjectCursor()->m_nCurrentCursor, row.cursor);
    }

    Game().GetButtonArray().m_nSelectedType = 3;
    object.OnActionButton({5, 6});
    EXPECT_EQ(pointer.mode, PointerMode::Normal);
    EXPECT_EQ(Game().GetButtonArray().m_nSelectedType, 100);
    object.OnActionButton({5, 6});
    EXPECT_EQ(pointer.lastClick.point, CPoint(5, 6));
    pointer.mode = PointerMode::PickObject;
    object.OnActionButton({7, 8});
    EXPECT_EQ(pointer.lastClick.point, CPoint(-1, -1));
    object.OnFormationButton({});
    EXPECT_EQ(pointer.mode, PointerMode::Normal);
}

}  // namespace
