#include <functional>

#include "message_fixture.h"
#include "net/host/host_messages.h"
#include "net/messages/action_messages.h"
#include "net/messages/area_messages.h"
#include "net/messages/creature_messages.h"
#include "net/messages/effect_messages.h"
#include "net/messages/game_messages.h"
#include "net/messages/movement_messages.h"
#include "net/messages/sound_messages.h"
#include "support/game/test_area.h"
#include "world/area/search/search_request.h"
#include "world/effects/opcodes.h"
#include "world/objects/ambient_sound.h"
#include "world/objects/static_animation.h"

namespace {

// A message of a real kind that notes each time it is marshalled, which is to say sent.
struct Watched final : CMessage {
    Watched(std::unique_ptr<CMessage> message, int& marshalled)
        : CMessage(message->m_sourceId, message->m_targetId), m_message(std::move(message)), m_marshalled(marshalled) {}

    CommType GetCommType() const override { return m_message->GetCommType(); }
    uint8_t GetMsgSubType() const override { return m_message->GetMsgSubType(); }
    Bytes MarshalMessage() override { return ++m_marshalled, m_message->MarshalMessage(); }
    void Run() override { m_message->Run(); }

    std::unique_ptr<CMessage> m_message;
    int& m_marshalled;
};

class StateRun : public MessageTest {
protected:
    struct Case {
        const char* name;
        // Made, and the changed world told apart from the one before it.
        std::function<std::unique_ptr<CMessage>(int32_t target)> make;
        std::function<bool(const CGameObject&)> changed;
        std::function<CGameObject&()> spawn = []() -> CGameObject& { return Spawn(); };
    };

    template <class Message>
    static auto Make(auto... values) {
        return [=](int32_t target) -> std::unique_ptr<CMessage> {
            return std::make_unique<Message>(values..., target, target);
        };
    }
    static const CGameSprite& Creature(const CGameObject& object) { return static_cast<const CGameSprite&>(object); }
    static CGameStatic& SpawnStatic() {
        return *Game().GetObjectArray().Add(std::make_unique<CGameStatic>(CGameStatic::Record{.flags = 1}));
    }

    std::vector<Case> Cases();
};

std::vector<StateRun::Case> StateRun::Cases() {
    return {
        {"active", Make<CMessageSetActive>(0), [](auto& o) { return !Creature(o).m_presence.m_bActiveAI; }},
        // Out of sight, and out of play.
        {"renderable", Make<CMessageSetRenderable>(false), [](auto& o) { return !Creature(o).IsFullyActive(); }},
        {"published action", Make<CMessageSetCurrentActionId>(int16_t{CAIAction::STARTDIALOG}),
         [](auto& o) {
             return Creature(o).m_action.announcedAction == CAIAction::STARTDIALOG &&
                    Creature(o).m_curAction.m_nActionID == CAIAction::NO_ACTION;
         }},
        {"imprisoned", Make<CMessageSetActiveImprisonment>(false),
         [](auto& o) { return !Creature(o).m_presence.m_bActiveImprisonment; }},
        {"morale", Make<CMessageResetMorale>(1, 2),
         [](auto& o) { return Creature(o).m_baseStats.m_generalState == STATE_PANIC; }},
        {"expiry", Make<CMessageFakeExpireCheck>(0),
         [](auto& o) { return Creature(o).m_baseStats.m_morale == CGameSprite::MORALE_BASE; }},
        {"sound", Make<CMessageSetSound>(uint8_t{12}, 345u),
         [](auto& o) { return Creature(o).m_baseStats.m_soundSet[12] == 345; }},
        {"still", Make<CMessageStaticStart>(false),
         [](auto& o) { return static_cast<const CGameStatic&>(o).GetHeaderFlags() & CGameStatic::Record::FLAG_FROZEN; },
         []() -> CGameObject& { return SpawnStatic(); }},
        {"sequence", Make<CMessageStaticSequence>(int16_t{2}),
         [](auto& o) { return static_cast<const CGameStatic&>(o).GetRecord().sequence == 2; },
         [] { return std::ref<CGameObject>(SpawnStatic()); }},
        {"hidden", Make<CMessageSetActive>(0x10000),
         [](auto& o) {
             return !(static_cast<const CGameStatic&>(o).GetHeaderFlags() & CGameStatic::Record::FLAG_SHOWN);
         },
         [] { return std::ref<CGameObject>(SpawnStatic()); }},
        {"silent", Make<CMessageSetActive>(0), [](auto& o) { return !static_cast<const CGameSound&>(o).IsActive(); },
         []() -> CGameObject& {
             return *Game().GetObjectArray().Add(
                 std::make_unique<CGameSound>(CAreaFileSoundObject{.flags = CAreaFileSoundObject::FLAG_ACTIVE}));
         }},
    };
}

TEST_F(StateRun, WithoutASessionAKindTakesHoldAtTheNextUpdateAndIsNeverSent) {
    for (const Case& row : Cases()) {
        SCOPED_TRACE(row.name);
        CGameObject& object = row.spawn();
        ASSERT_FALSE(row.changed(object));
        int marshalled = 0;
        PostMessage(Watched(row.make(object.GetId()), marshalled));
        EXPECT_FALSE(row.changed(object)) << "not before the next update";
        Messages().AsynchronousUpdate();
        EXPECT_TRUE(row.changed(object));
        EXPECT_EQ(marshalled, 0);
    }
}

TEST_F(StateRun, AKindWhoseTargetIsGoneDoesNothing) {
    for (const Case& row : Cases()) {
        SCOPED_TRACE(row.name);
        CGameObject& bystander = row.spawn();
        CGameObject& gone = row.spawn();
        const int32_t id = gone.GetId();
        Game().GetObjectArray().Delete(id);
        PostAndRun(row.make(id));
        // What a message could reach by mistake: the object in the same slot of the registry, or the next one.
        EXPECT_FALSE(row.changed(bystander));
        EXPECT_EQ(FindObject(id), nullptr);
    }
}

TEST_F(StateRun, PartyGoldIsAddedDownToNothingOrSet) {
    using enum CMessagePartyGold::Mode;
    const std::tuple<int32_t, CMessagePartyGold::Mode, uint32_t> cases[] = {
        {25, ADD, 125}, {-100, ADD, 0}, {-150, ADD, 0}, {40, SET, 40}, {-40, SET, 0}};
    for (const auto& [amount, mode, expected] : cases) {
        Game().m_party.gold = 100;
        PostAndRun(CMessagePartyGold(amount, mode, true, NO_OBJECT, NO_OBJECT));
        EXPECT_EQ(Game().m_party.gold, expected) << amount;
    }
}

TEST_F(StateRun, AReputationChangeFromAnotherPlayerIsTakenOnceAndWithinBounds) {
    OpenSessionAs(GUEST);
    Game().m_party.reputation = 100;
    const int32_t teller = Spawn({HOST, 1}).GetId();
    const std::pair<int16_t, int16_t> cases[] = {{-20, 80}, {300, 200}, {-300, 10}};
    for (const auto& [change, expected] : cases) {
        const auto received =
            Receive<CMessageReputationChange>(PacketOf(CMessageReputationChange(change, teller, teller)));
        ASSERT_TRUE(received);
        received->Run();
        EXPECT_EQ(Game().m_party.reputation, expected) << change;
        EXPECT_FALSE(HostMessages().m_applying.m_bApplyingReputationChange);
    }
}

TEST_F(StateRun, AMoraleResetBreaksOrMendsIt) {
    CGameSprite& creature = Spawn();
    const int32_t id = creature.GetId();
    const auto panic = [&](Opcode opcode, int32_t icon) {
        creature.m_timedEffectList.AddTail(CGameEffect::DecodeEffect({.opcode = opcode, .param2 = icon}));
    };

    PostAndRun(CMessageResetMorale(1, 9, id, id));
    EXPECT_TRUE(creature.m_update.moraleFailure);
    EXPECT_EQ(creature.m_baseStats.m_moraleBreak, 1);
    EXPECT_EQ(creature.m_baseStats.m_morale, 0);
    EXPECT_EQ(creature.m_update.moraleAILevel, CGameSprite::MORALEAI_COCKY);
    EXPECT_TRUE(creature.m_baseStats.m_generalState & STATE_PANIC);
    EXPECT_TRUE(creature.m_derivedStats.m_generalState & STATE_PANIC);

    panic(OPCODE_PANIC, 0);
    panic(OPCODE_PORTRAIT_ICON, 36);
    panic(OPCODE_PORTRAIT_ICON, 35);
    PostAndRun(CMessageResetMorale(0, 0, id, id));
    EXPECT_FALSE(creature.m_update.moraleFailure);
    EXPECT_EQ(creature.m_baseStats.m_morale, CGameSprite::MORALE_BASE);
    EXPECT_EQ(creature.m_update.moraleAILevel, CGameSprite::MORALEAI_PANIC);
    EXPECT_FALSE((creature.m_baseStats.m_generalState | creature.m_derivedStats.m_generalState) & STATE_PANIC);
    ASSERT_EQ(std::distance(creature.m_timedEffectList.begin(), creature.m_timedEffectList.end()), 1);
    EXPECT_EQ((*creature.m_timedEffectList.begin())->m_param2, 35) << "another icon stays";
}

TEST_F(StateRun, ASoundSlotBeyondTheSetChangesNoEntry) {
    CGameSprite& creature = Spawn();
    const auto before = creature.m_baseStats.m_soundSet;
    PostAndRun(CMessageSetSound(100, 345, creature.GetId(), creature.GetId()));
    PostAndRun(CMessageSetSound(255, 345, creature.GetId(), creature.GetId()));
    EXPECT_EQ(creature.m_baseStats.m_soundSet, before);
}

TEST_F(StateRun, StoppingEndsWhatACreatureDoesAndWhereItGoes) {
    CGameSprite& creature = Spawn();
    CGameAIBase& other = Spawn<CGameAIBase>();
    for (CGameAIBase* object : {static_cast<CGameAIBase*>(&creature), &other}) {
        object->InsertAction(CAIAction(23));
        object->m_curAction = CAIAction(24);
    }
    creature.m_movement.path = {1, 2};
    creature.m_marking.SetDestMarker({40, 50});

    for (const int32_t id : {creature.GetId(), other.GetId()}) CMessageStopActions(id, id).Run();
    for (const CGameAIBase* object : {static_cast<CGameAIBase*>(&creature), &other}) {
        EXPECT_TRUE(object->m_queuedActions.empty());
        EXPECT_EQ(object->m_curAction, CAIAction::NULL_ACTION);
    }
    EXPECT_TRUE(creature.m_movement.path.empty());
    EXPECT_EQ(creature.m_marking.GetDestMarker(), CPoint(-1, -1));
}

TEST_F(StateRun, AWalkThatNoCreatureTakesIsLetGo) {
    CGameArea& area = MakeTestArea("FIELD");
    const auto walk = [&] {
        auto request = std::make_shared<CSearchRequest>();
        request->m_pSearchBitmap = &area.GetSearchMap();
        return request;
    };
    CGameSprite& creature = Spawn();
    auto request = walk();
    const Bytes body = CMessageSetTarget(request, 0, creature.GetId(), creature.GetId()).MarshalMessage();
    const size_t name = 5, entries = 0;
    EXPECT_EQ(body.size(), 85 + name + 8 * entries) << "as many bytes as there are fields";

    const std::weak_ptr<CSearchRequest> notTaken = request;
    const int32_t other = Spawn<CGameAIBase>().GetId();
    PostAndRun(CMessageSetTarget(std::move(request), 0, other, other));
    EXPECT_TRUE(notTaken.expired());

    const Bytes packet = PacketOf(CMessageSetTarget(walk(), 0, creature.GetId(), creature.GetId()));
    Game().GetObjectArray().Delete(creature.GetId());
    EXPECT_FALSE(CMessage::FromPacket(packet));
}

TEST_F(StateRun, StoredLocationsReplaceTheListTheyNameAlone) {
    using Locations = std::vector<CSavedGameStoredLocation>;
    PartyState& party = Game().m_party;
    const Locations before = {{"FIELD", 1, 2}, {"FIELD", 3, 4}};
    party.storedLocations = party.pocketPlaneLocations = before;
    const Locations sent = {{"CELLAR", 5, 6}};
    const int32_t member = Spawn({HOST, 1}).GetId();

    OpenSessionAs(HOST);
    const Bytes packet = PacketOf(
        CMessageUpdateStoredPartyLocations(CMessageUpdateStoredPartyLocations::POCKET_PLANE, sent, member, member));
    EXPECT_EQ(packet.size(), 3 + 10 + 12 * sent.size());
    OpenSessionAs(GUEST);
    const auto received = Receive<CMessageUpdateStoredPartyLocations>(packet);
    ASSERT_TRUE(received);
    received->Run();
    const auto values = [](const Locations& list) {
        std::vector<std::tuple<std::string, int16_t, int16_t>> rows;
        for (const auto& [area, x, y] : list) rows.emplace_back(area.GetResRefStr().str(), x, y);
        return rows;
    };
    EXPECT_EQ(values(party.pocketPlaneLocations), values(sent));
    EXPECT_EQ(values(party.storedLocations), values(before));
}

TEST_F(StateRun, OnlyAKeptCreatureBecomesAFamiliar) {
    CGameSprite& kept = Spawn();
    kept.m_presence.m_bGlobal = true;
    const int32_t loose = Spawn().GetId();
    for (const int32_t id : {kept.GetId(), loose, NO_OBJECT}) PostAndRun(CMessageFamiliarAdd(true, id, id));
    EXPECT_EQ(Game().m_party.familiars, std::list{kept.GetId()});
    EXPECT_EQ(kept.GetAIType().m_nEA, CAIObjectType::EA_FAMILIAR);

    PostAndRun(CMessageFamiliarAdd(false, kept.GetId(), kept.GetId()));
    EXPECT_TRUE(Game().m_party.familiars.empty());
    EXPECT_EQ(kept.GetAIType().m_nEA, CAIObjectType::EA_NEUTRAL);
}

TEST_F(StateRun, AFamiliarsNameLeavesItsPoolOnce) {
    auto& pool = Game().m_familiar.pools[4][2];
    pool = {"CAT", "OWL", "CAT"};
    const std::tuple<uint8_t, uint8_t, std::vector<CResRef>> cases[] = {
        {4, 2, {"OWL", "CAT"}}, {9, 2, {"OWL", "CAT"}}, {4, 9, {"OWL", "CAT"}}, {4, 2, {"OWL"}}};
    for (const auto& [alignment, level, left] : cases) {
        CMessageFamiliarRemoveResRef("CAT", alignment, level, NO_OBJECT, NO_OBJECT).Run();
        EXPECT_EQ(pool, left) << +alignment << " " << +level;
    }
}

TEST_F(StateRun, AGroupSlotLosesItsObject) {
    auto& slots = Game().m_party.groupSlots;
    const int32_t id = Spawn().GetId();
    slots[3] = id;
    for (const int16_t slot : {-1, 100, 2}) PostAndRun(CMessageClearGroupSlot(slot, NO_OBJECT, NO_OBJECT));
    EXPECT_TRUE(FindObject(id));
    PostAndRun(CMessageClearGroupSlot(3, NO_OBJECT, NO_OBJECT));
    EXPECT_EQ(slots[3], NO_OBJECT);
    EXPECT_FALSE(FindObject(id));
}

TEST_F(StateRun, TimeStandsStillAndOnlyItsOwnEffectGreysThePicture) {
    const int32_t caster = Spawn({HOST, 1}).GetId();
    PostAndRun(CMessageSetTimeStop(90, true, caster, caster));
    EXPECT_EQ(Game().m_timeStop.ticksLeft, 90);
    EXPECT_EQ(Game().m_timeStop.casterId, caster);
    EXPECT_EQ(Game().m_timeStop.greyTicks, 90);

    OpenSessionAs(GUEST);
    const auto received = Receive<CMessageSetTimeStop>(PacketOf(CMessageSetTimeStop(30, true, caster, caster)));
    ASSERT_TRUE(received);
    received->Run();
    EXPECT_EQ(Game().m_timeStop.ticksLeft, 30);
    EXPECT_EQ(Game().m_timeStop.greyTicks, 90);
}

}  // namespace
