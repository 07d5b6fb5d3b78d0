#include <set>

#include "foundation/random.h"
#include "message_fixture.h"
#include "net/messages/action_messages.h"
#include "net/messages/appearance_messages.h"
#include "net/messages/area_messages.h"
#include "net/messages/creature_messages.h"
#include "net/messages/dialog_messages.h"
#include "net/messages/effect_messages.h"
#include "net/messages/game_messages.h"
#include "net/messages/item_messages.h"
#include "net/messages/message_kinds.h"
#include "net/messages/movement_messages.h"
#include "net/messages/scene_messages.h"
#include "net/messages/script_messages.h"
#include "net/messages/sound_messages.h"
#include "net/messages/sprite_update.h"
#include "net/messages/store_messages.h"
#include "net/messages/text_messages.h"
#include "support/damage.h"
#include "support/game/test_area.h"
#include "world/area/search/search_request.h"

namespace {

using u8 = uint8_t;
using i16 = int16_t;

constexpr RemoteObjectId ME = {100, 7};
constexpr RemoteObjectId YOU = {200, 9};
constexpr RemoteObjectId NOBODY = {0, -1};

Bytes Body(const auto&... fields) { return EncodeFields(fields...); }
Bytes Text(std::string_view text) { return Body(static_cast<i16>(text.size()), text); }
Bytes Name(std::string_view text) { return Body(static_cast<u8>(text.size()), text); }
Bytes Raw(const char* name) { return Body(CResRef(name)); }

class Wire : public MessageTest {
protected:
    struct Example {
        std::shared_ptr<CMessage> message;
        Bytes body;
    };
    static Example Row(auto message, const auto&... fields) {
        return {std::make_shared<decltype(message)>(std::move(message)), Body(fields...)};
    }

    // Every kind, with its body as the peers expect it.
    std::vector<Example> Examples();
    void AddScriptExamples(std::vector<Example>& rows);
    void AddCreatureExamples(std::vector<Example>& rows);
    void AddSceneExamples(std::vector<Example>& rows);
    void AddItemExamples(std::vector<Example>& rows);
    void AddWorldExamples(std::vector<Example>& rows);

    // The same two creatures as another machine has them, under other local ids.
    void BecomeReceiver() {
        Game().GetObjectArray().Delete(std::exchange(me, Spawn(ME).GetId()));
        Game().GetObjectArray().Delete(std::exchange(you, Spawn(YOU).GetId()));
    }

    CAIObjectType Selector() const { return {1, 2, 3, 4, 5, 6, 7, you, {8, 9}, "Ann"}; }
    const Bytes IDENTIFIERS = {1, 2, 3, 4, 5, 6, 7};
    const Bytes FUNCTIONS = {8, 9, 0, 0, 0};
    const Bytes SELECTOR = Body(Text("Ann"), IDENTIFIERS, YOU, FUNCTIONS);
    const Bytes ANYONE = Body(Text(""), Padding{7}, NOBODY, Padding{5});

    CAIAction Action() const {
        CAIAction action(23, {50, 60}, 11, 12);
        action.m_target = Selector();
        action.m_nParam3 = 13;
        action.m_sString1 = "one";
        action.m_sString2 = "two";
        return action;
    }
    const Bytes ACTION = Body(i16{23}, ANYONE, SELECTOR, ANYONE, 11, 12, 13, Text("one"), Text("two"), 50, 60);

    CGameArea& area = MakeTestArea("FIELD");
    int32_t me = Spawn(ME).GetId();
    int32_t you = Spawn(YOU).GetId();
};

std::vector<Wire::Example> Wire::Examples() {
    std::vector<Example> rows;
    AddScriptExamples(rows);
    AddCreatureExamples(rows);
    AddSceneExamples(rows);
    AddItemExamples(rows);
    AddWorldExamples(rows);
    return rows;
}

void Wire::AddScriptExamples(std::vector<Example>& rows) {
    CAITrigger trigger(32, Selector(), 11);
    trigger.m_nFlags = 4, trigger.m_nParam2 = 12, trigger.m_nParam3 = 13, trigger.m_sString2 = "b";
    const CVariable variable{"KEY", 1, 2, 3, 4, 0.5, "text"};

    const Example more[] = {
        Row(CMessageAddAction(Action(), you, me), ME, ACTION),
        Row(CMessageInsertAction(Action(), you, me), ME, ACTION),
        Row(CMessageInsertResponse({100, 2, 3, 4, {Action(), Action()}}, false, true, you, me), ME, 0, 1, i16{100},
            i16{2}, i16{3}, i16{4}, i16{2}, ACTION, ACTION),
        Row(CMessageClearActions(you, me), ME),
        Row(CMessageStopActions(you, me), ME),
        Row(CMessageSetCurrentActionId(3, you, me), ME, i16{3}),
        Row(CMessageSetForceActionPick(true, you, me), ME, u8{1}),
        Row(CMessageSetTrigger(trigger, you, me), ME, i16{32}, 11, SELECTOR, 4, 12, 13, Text(""), Text("b")),
        Row(CMessageClearTriggers(you, me), ME),
        Row(CMessageSetLastObject(Selector(), 47, you, me), ME, Text("Ann"), IDENTIFIERS, i16{47}, YOU, FUNCTIONS),
        Row(CMessageSetLastAttacker(Selector(), you, me), ME, SELECTOR),
        Row(CMessageSetVariable("GLOBAL", "key", 5, CMessageSetVariable::ADD, you, me), ME, Text("key"), Text("GLOBAL"),
            5, u8{1}),
        Row(CMessageSetVariableAll("LOCALS", variable, you, me), ME, Text("LOCALS"), variable),
        Row(CMessageUpdateScript("GUARD", 4, you, me), ME, Raw("GUARD"), i16{4}),
        Row(CMessageSetAreaScript("GUARD", 4, you, me), ME, Name("GUARD"), i16{4}),
        Row(CMessageDreamScriptResRef("DREAM", you, me), ME, Name("DREAM")),
        Row(CMessageDisableAI(true, you, me), ME, u8{1}),
        Row(CMessageSetAISpeed(3, you, me), ME, u8{3}),
        Row(CMessageSetCommandPause(75, you, me), ME, i16{75}),
        Row(CMessageSetInCutScene(true, you, me), ME, 1),

        Row(CMessageLoadDialog("TALK", you, 5, you, me), ME, Text("TALK"), 5, YOU),
        Row(CMessageEnterDialogMode(you, me), ME),
        Row(CMessageExitDialogMode(true, NO_OBJECT, NO_OBJECT), NOBODY, u8{1}),
        Row(CMessageSetDialogPausing(true, you, me), ME, u8{1}),
        Row(CMessageEnterDialog(6, true, true, false, you, me), ME, 6, u8{1}, 1, 0),
        Row(CMessageRemoveReplies("Ann", 1, 2, 3, you, me), ME, Text("Ann"), 1, 2, 3),
        Row(CMessageClearDialogOnMachine(you, me), ME),
        Row(CMessageNonControlledDialogStart("TALK", you, you, me), ME, Text("TALK"), YOU),
        Row(CMessageNonControlledDialogReturn(true, you, me), ME, u8{1}),
        Row(CMessageSetInDialog(true, 2, you, me), ME, u8{1}, i16{2}),
        Row(CMessageSetDialogWait(150, you, you, me), ME, 150, YOU),
        Row(CMessageCheckForForcedDialogEnd(true, you, me), ME, u8{1}),
        Row(CMessageClearDialogActions(you, me), ME),
        Row(CMessageAllowDialogInterrupt(true, you, me), ME, u8{1}),
        Row(CMessageSetDialogResRef("EIGHTCHR", you, me), ME, Name("EIGHTCHR")),
        Row(CMessageSetNumTimesTalkedTo(3, you, me), ME, 3),
        Row(CMessageSetBanterBlockTime(3, you, me), ME, 3),
        Row(CMessageSetBanterBlockFlag(true, you, me), ME, u8{1}),
        Row(CMessageSetStateOverrideTime(3, you, me), ME, 3),
        Row(CMessageSetStateOverrideFlag(true, you, me), ME, u8{1}),
    };
    rows.insert(rows.end(), std::begin(more), std::end(more));
}

void Wire::AddCreatureExamples(std::vector<Example>& rows) {
    auto request = std::make_shared<CSearchRequest>();
    request->m_pSearchBitmap = &area.GetSearchMap();
    request->m_list = CSearchRequest::LIST_BACK;
    request->m_sourceId = me;
    request->m_groupIds = {you, me};
    request->m_targetIds = {you};
    request->m_targetPoints = {{30, 40}};
    request->m_nMinNodes = 1, request->m_nMaxNodes = 2, request->m_nMinNodesBack = 3, request->m_nMaxNodesBack = 4;

    CDerivedStats& stats = FindObject<CGameSprite>(me)->m_derivedStats;
    stats.m_colorRanges.assign({{1, 2}});
    stats.m_colorEffects.assign({{3, 4, 0x050607, 8}});
    stats.m_immunityWeapon.assign({{1, 2, 3, 4}});
    CImmunitiesAIType immunities;
    immunities.push_back(Selector());

    auto effect = CGameEffect::DecodeEffect({OPCODE_BLUR, 2, 3, 4, 5, 1, 6, 90, 10, "RES", 12, 7, 1, -2, 8}, {10, 20},
                                            you, {30, 40});
    effect->m_school = 21, effect->m_resistFlags = 3, effect->m_param3 = 22, effect->m_projectileType = 23;
    effect->m_casterLevel = 24, effect->m_secondaryType = 25, effect->m_sourceRes = "SPELL", effect->m_sourceType = 1;

    const Example more[] = {
        Row(CMessageSetPath(5, {6, 7}, 1, {8, 9}, you, me), ME, Name("NO_AREA"), 5, i16{2}, i16{1}, 8, 9, 6, 7),
        Row(CMessageDropPath(you, me), ME),
        Row(CMessageSetTarget({3, 4}, you, me), ME, u8{0}, u8{0}, 3, 4),
        Row(CMessageSetTarget(request, 2, you, me), ME, Bytes{2, 1, 2, 2, 1, 1}, 1, u8{2}, Name("FIELD"),
            Bytes(16, 0xFF), 0, 0, u8{0}, 0, ME, -1, -1, YOU, ME, YOU, 30, 40, 1, 2, 3, 4, 1),
        Row(CMessageForcePosition({3, 4}, you, me), ME, 3, 4),
        Row(CMessageStartFollow(you, me), ME),
        Row(CMessageStopFollow(you, me), ME),
        Row(CMessageChangeDirection(12, you, me), ME, i16{12}),
        Row(CMessageSetDirection({3, 4}, you, me), ME, 3, 4),
        Row(CMessageSetSequence(7, you, me), ME, u8{7}),
        Row(CMessageVisibilityMapMove(true, you, me), ME, u8{1}),
        Row(CMessageAddClairvoyance({3, 4}, 5, you, me), ME, 3, 4, 5),
        Row(CMessageEscapeArea(you, me), ME),
        Row(CMessageStopEscapeArea(you, me), ME),
        Row(CMessageMakeGlobal(you, me), ME),
        Row(CMessageMoveGlobal("FIELD", {3, 4}, you, me), ME, Name("FIELD"), 3, 4),
        Row(CMessageSetCurrentArea("", you, me), ME, Name("")),

        Row(CMessageSpriteDeath(8, you, me), ME, 8),
        Row(CMessageSpritePetrify(true, you, me), ME, u8{1}),
        Row(CMessageSetActive(0x10000, you, me), ME, 0x10000),
        Row(CMessageSetRenderable(true, you, me), ME, 1),
        Row(CMessageSetActiveImprisonment(true, you, me), ME, 1),
        Row(CMessageResetMorale(1, 4, you, me), ME, 1, 4),
        Row(CMessageSetHappiness(-80, you, me), ME, i16{-80}),
        Row(CMessageUpdateReaction(12, you, me), ME, 12),
        Row(CMessageLeaveParty(you, me), ME),
        Row(CMessageFamiliarAdd(true, you, me), ME, u8{1}),

        Row(CMessageAnimationChange(0xE400, you, me), ME, uint16_t{0xE400}),
        Row(CMessageColorChange({1, 2, 3, 4, 5, 6, 7}, true, you, me), ME, Bytes{1, 2, 3, 4, 5, 6, 7, 1}),
        Row(CMessageColorReset(you, me), ME),
        Row(CMessageColorUpdate(FindObject<CGameSprite>(me), you, me), ME, 2, Bytes{1, 2}, 12,
            Bytes{3, 4, 0, 0, 7, 6, 5, 0, 8, 0, 0, 0}),
        Row(CMessageSetPortraitLarge("FACEL", you, me), ME, Name("FACEL")),
        Row(CMessageSetPortraitSmall("FACES", you, me), ME, Name("FACES")),
        Row(CMessageVisualEffect(CMessageVisualEffect::CLOAK_OF_WARDING, 2, you, me), ME, Bytes{13, 2}),
        Row(CMessageStartVEF("GLOW", "FIELD", {1, 2}, {3, 4}, 5, you, me), ME, Name("GLOW"), Name("FIELD"), 1, 2, 3, 4,
            i16{5}),
        Row(CMessageAddVVCInternal("GLOW", you, me), ME, Name("GLOW")),
        Row(CMessageRemoveVVCInternal("GLOW", 2, you, me), ME, Bytes{4, 2, 'G', 'L', 'O', 'W'}),

        Row(CMessageAddEffect(std::move(effect), true, you, me), ME, i16{OPCODE_BLUR}, Bytes{2, 3}, 4, 5, i16{1}, 6,
            Bytes{90, 10}, Name("RES"), 12, 7, 1, -2, 8, 21, 3, 22, i16{23}, Bytes{24, 25}, Raw("SPELL"), 1, u8{1}, 10,
            20, YOU, 30, 40),
        Row(CMessageFakeExpireCheck(9, you, me), ME, 9),
        Row(CMessageFireSpell("SPELL", you, you, me), ME, Text("SPELL"), YOU),
        Row(CMessageFireProjectile(36, NO_OBJECT, {3, 4}, 5, you, me), ME, i16{37}, NOBODY, 3, 4, 5),
        Row(CMessageSetTimeStop(90, true, you, me), ME, 90),
        Row(CMessageWeaponImmumityUpdate(FindObject<CGameSprite>(me), you, me), ME, 16, 1, 2, 3, 4),
        Row(CMessageUpdateImmunities(immunities, you, me), ME, i16{1}, IDENTIFIERS),
    };
    rows.insert(rows.end(), std::begin(more), std::end(more));
}

void Wire::AddSceneExamples(std::vector<Example>& rows) {
    const LineStyle style = {1, 2, 3, true};
    CMessageDisplayText text("Ann", "Hello", style, you, me);
    text.m_floats = true;
    CMessageDisplayTextRef textRef(4, 5, style, you, me);
    textRef.m_floatMode = CMessageDisplayTextRef::FLOAT_ONLY;
    textRef.m_playSound = true;

    const Example more[] = {
        Row(std::move(text), ME, Text("Ann"), Text("Hello"), 1, 2, 3, Bytes{1, 1, 0}),
        Row(std::move(textRef), ME, 4, 5, 1, 2, 3, Bytes{1, 2, 1, 0}),
        Row(CMessageDisplayTextRefSend(4, 5, style, you, me), ME, 4, 5, 1, 2, 3, Bytes{1, 0}),
        Row(CMessageDisplayTextRefPoint(5, {3, 4}, you, me), ME, 5, 0, 3, 4),

        Row(CMessagePlaySound(40, true, false, true, you, me), ME, Bytes{40, 1, 0}),
        Row(CMessagePlaySoundRef("BELL", true, you, me), ME, Name("BELL"), Bytes{15, 1}),
        Row(CMessageVerbalConstant(61, true, "LOCAL", you, me), ME, 61, u8{1}),
        Row(CMessageSetSound(12, 345, you, me), ME, u8{12}, 345),
        Row(CMessageSetMusic("FIELD", 20, 3, you, me), Raw("FIELD"), 20, u8{3}),
        Row(CMessageStartSong(2, 3, you, me), 2, u8{3}, 0, 0),
        Row(CMessageStartCombatMusic(you, me), ME),

        Row(CMessageCutSceneModeStatus(true, you, me), ME, u8{1}),
        Row(CMessageCutSceneLite(true, you, me), ME, u8{1}),
        Row(CMessageStartScroll("FIELD", {1, 2}, {3, 4}, 5, you, me), ME, Name("FIELD"), 1, 2, 3, 4, u8{5}),
        Row(CMessageStartTextScreen("TALE", you, me), ME, Name("TALE")),
        Row(CMessageScreenShake(20, -1, 2, true, you, me), i16{20}, Bytes{0xFF, 2, 1}),
        Row(CMessageFadeColor(true, 30, 4, 5, you, me), Bytes{1, 30, 4, 5}),
    };
    rows.insert(rows.end(), std::begin(more), std::end(more));
}

void Wire::AddItemExamples(std::vector<Example>& rows) {
    const CCreatureFileItem item = {"SWORD", 4, {1, 2, 3}, 5};
    const Bytes block = Body(Name("SWORD"), i16{1}, i16{2}, i16{3}, i16{4}, 5);
    CMessageSpriteEquipment equipment;
    equipment.m_targetId = me, equipment.m_items = {{35, item}}, equipment.m_weaponSlot = 35,
    equipment.m_weaponAbility = 2;
    CMessageContainerItems contents;
    contents.m_targetId = me, contents.m_slotCount = 4, contents.m_items = {{1, item}, {3, item}};

    const Example more[] = {
        Row(CMessageAddItem(item, you, me), ME, block),
        Row(CMessageReplaceItem(item, "OLD", you, me), ME, block, Raw("OLD")),
        Row(CMessageTransformItem(item, "OLD", you, me), ME, block, Raw("OLD")),
        Row(CMessageTransformItemSlot(9, "AXE", 1, 2, 3, you, me), ME, 9, 1, 2, 3, 3, Bytes{'A', 'X', 'E'}),
        Row(CMessageRemoveItem(9, you, me), ME, i16{9}),
        Row(CMessageUseItemCharges(9, 2, 1, you, me), ME, i16{9}, i16{2}, i16{1}),
        Row(CMessageTakeCreatureItems(2, 12345, me), ME, 12345, 2),
        Row(std::move(equipment), ME, i16{1}, u8{35}, i16{2}, i16{35}, block),
        Row(CMessageContainerAddItem(item, 6, true, you, me), ME, i16{6}, u8{1}, block),
        Row(std::move(contents), ME, i16{4}, i16{2}, i16{1}, block, i16{3}, block),

        Row(CMessageStoreAddItem("INN", item, 6, you, me), Raw("INN"), Raw("SWORD"), i16{4}, i16{1}, i16{2}, i16{3}, 5,
            6),
        Row(CMessageStoreRemoveItem("INN", "ALE", -1, you, me), Raw("INN"), Raw("ALE"), -1),
        Row(CMessageStoreReplaceItem("INN", "ALE", "MEAD", you, me), Raw("INN"), Raw("ALE"), Raw("MEAD")),
        Row(CMessageChangeStoreMarkup("INN", 150, 40, you, me), Raw("INN"), 150, 40),
        Row(CMessageStoreDemand("INN", you, me), Raw("INN")),
        Row(CMessageStoreRelease("INN", you, me), Raw("INN")),
        Row(CMessageEnterStoreMode(Selector(), {}, "INN", you, me), ME, Name("INN"), SELECTOR, ANYONE),
        Row(CMessageExitStoreMode(you, me), ME),
        Row(CMessageSetInStore(true, you, me), ME, u8{1}),
    };
    rows.insert(rows.end(), std::begin(more), std::end(more));
}

void Wire::AddWorldExamples(std::vector<Example>& rows) {
    const Example more[] = {
        Row(CMessageDoorOpen(true, you, me), ME, YOU, u8{1}),
        Row(CMessageDoorStatus(true, {5, 1, 2}, you, me), ME, u8{1}, 5, i16{1}, i16{2}),
        Row(CMessageContainerStatus({5, 1, 2}, you, me), ME, 5, i16{1}, i16{2}),
        Row(CMessageTriggerStatus({5, 1, 2}, you, me), ME, 5, i16{1}, i16{2}),
        Row(CMessageUnlock(6, you, me), ME, 6),
        Row(CMessageSetDrawPoly(400, you, me), ME, i16{400}),
        Row(CMessageSpawnPtActivate(true, you, me), ME, u8{1}),
        Row(CMessageSpawnPtSpawn({3, 4}, you, me), ME, 3, 4),
        Row(CMessageStaticStart(true, you, me), ME, u8{1}),
        Row(CMessageStaticSequence(2, you, me), ME, i16{2}),
        Row(CMessageStaticPalette("RED", you, me), ME, Raw("RED")),
        Row(CMessageSetAreaFlag(6, true, you, me), ME, 6, u8{1}),
        Row(CMessageExploreArea("FIELD", you, me), Name("FIELD")),
        Row(CMessageCleanAir("FIELD", "CLOUDS", you, me), Raw("FIELD"), Raw("CLOUDS")),
        Row(CMessageSetRestEncounterProbability("FIELD", 30, true, you, me), ME, Raw("FIELD"), Bytes{1, 30}),

        Row(CMessagePartyGold(-50, CMessagePartyGold::ADD, false, you, me), -50, Bytes{1, 0}),
        Row(CMessageReputationChange(-10, you, me), ME, i16{-10}),
        Row(CMessageClearGroupSlot(3, you, me), i16{3}),
        Row(CMessageFamiliarRemoveResRef("CAT", 4, 5, you, me), Raw("CAT"), Bytes{4, 5}),
        Row(CMessageSetFamiliarSummoner(true, 2, you, me), 1, 2),
        Row(CMessageUpdateStoredPartyLocations(CMessageUpdateStoredPartyLocations::PARTY, {{"FIELD", 3, 4}}, you, me),
            ME, Bytes{1, 0}, Raw("FIELD"), i16{3}, i16{4}),
        Row(CMessageSetWorldmap("NORTH", you, me), Raw("NORTH")),
        Row(CMessageSetWorldmapAreaFlag("FIELD", 6, true, you, me), Raw("FIELD"), 6, 1),
        Row(CMessageForceRandomEncounter("FIELD", "West", you, me), Raw("FIELD"), Text("West")),
        Row(CMessageSetCampaign("SECOND", you, me), Raw("SECOND")),
        Row(CMessageSaveGame(5, you, me), u8{5}),
        Row(CMessageUpdateMachineState(-1, you, me), ME, -1),
    };
    rows.insert(rows.end(), std::begin(more), std::end(more));
}

TEST_F(Wire, EveryKindHasItsLayoutAndArrivesWhole) {
    const std::vector<Example> examples = Examples();
    std::set<int> covered = {MSG_SUBTYPE_CMESSAGE_SPRITE_UPDATE};
    for (const auto& [message, body] : examples) {
        EXPECT_EQ(message->MarshalMessage(), body) << typeid(*message).name();
        covered.insert(message->GetMsgSubType());
    }
    for (int subtype = 0; subtype <= UINT8_MAX; ++subtype) {
        EXPECT_EQ(FindMessageKind(subtype) != nullptr, covered.contains(subtype)) << subtype;
    }

    BecomeReceiver();
    for (const auto& [message, body] : examples) {
        SCOPED_TRACE(typeid(*message).name());
        const auto received = CMessage::FromPacket(PacketOf(message->GetMsgSubType(), body));
        ASSERT_TRUE(received);
        EXPECT_EQ(typeid(*received), typeid(*message));
        // The sender's ids resolve no more, so the same bytes come out only if each id has become the local one.
        EXPECT_EQ(received->MarshalMessage(), body);
    }
}

TEST_F(Wire, ABodyCutShortIsRefused) {
    for (const auto& [message, body] : Examples()) {
        const Bytes packet = PacketOf(message->GetMsgSubType(), body);
        for (size_t size = 0; size < packet.size(); ++size) {
            ASSERT_FALSE(CMessage::FromPacket(ByteSpan(packet).first(size))) << typeid(*message).name() << " " << size;
        }
    }
}

TEST_F(Wire, DamagedPacketsDoNoHarm) {
    std::vector<Bytes> packets;
    for (const auto& [message, body] : Examples()) packets.push_back(PacketOf(message->GetMsgSubType(), body));
    FindObject<CGameSprite>(me)->m_lastUpdate.Initialize(true);
    CMessageSpriteUpdate update;
    update.m_targetId = me;
    packets.push_back(PacketOf(std::move(update)));

    // A packet is dropped without a word, so there is no log line to look for.
    const auto read = [](ByteSpan packet) { return CMessage::FromPacket(packet), true; };
    for (const Bytes& packet : packets)
        ExpectSurvivesDamage(packet, read, {.rounds = 100, .largestAllocation = 1 << 20});
}

TEST_F(Wire, AMissingTargetIsHandledByKind) {
    const Bytes needed = PacketOf(CMessageDropPath(me, me));
    const Bytes neededToSend = PacketOf(CMessageEnterDialogMode(me, me));
    const Bytes optional = PacketOf(CMessageLeaveParty(me, me));
    Game().GetObjectArray().Delete(me);

    EXPECT_TRUE(CMessageDropPath(me, me).MarshalMessage().empty());
    EXPECT_TRUE(CMessageEnterDialogMode(me, me).MarshalMessage().empty());
    EXPECT_EQ(CMessageLeaveParty(me, me).MarshalMessage(), Body(NOBODY));

    EXPECT_FALSE(CMessage::FromPacket(needed));
    for (const Bytes& packet : {neededToSend, optional}) {
        const auto received = CMessage::FromPacket(packet);
        ASSERT_TRUE(received);
        EXPECT_EQ(received->m_targetId, NO_OBJECT);
    }
}

TEST_F(Wire, ASecondObjectIsKnownOrNone) {
    CAIAction relayed = Action();
    relayed.m_nFlags = CAIAction::FLAG_RELAYED;
    const Bytes action = PacketOf(CMessageInsertAction(relayed, you, me));
    const Bytes door = PacketOf(CMessageDoorOpen(true, you, me));
    auto request = std::make_shared<CSearchRequest>();
    request->m_pSearchBitmap = &area.GetSearchMap();
    request->m_groupIds = {you, me};
    const Bytes walk = PacketOf(CMessageSetTarget(request, 0, me, me));

    BecomeReceiver();
    EXPECT_EQ(Receive<CMessageInsertAction>(action)->m_value, Action()) << "with the local id, and without flags";

    Game().GetObjectArray().Delete(you);
    EXPECT_FALSE(CMessage::FromPacket(action));
    EXPECT_EQ(Receive<CMessageAddAction>(PacketOf(CMessageAddAction(Action(), you, me)))->m_value.m_target.m_nInstance,
              NO_OBJECT);
    EXPECT_EQ(CMessage::FromPacket(door)->m_sourceId, NO_OBJECT);
    EXPECT_EQ(Receive<CMessageSetTarget>(walk)->m_request->m_groupIds, std::vector{me});

    Game().DeleteArea(area.m_id);
    EXPECT_FALSE(CMessage::FromPacket(walk)) << "there is no search map to use";
}

// What a spell's effect does may hang on the spell that made it, so the receiver's copy knows it too: from the source
// that the effect names, as a saved effect does.
TEST_F(Wire, AnEffectArrivesKnowingTheSpellThatMadeIt) {
    auto effect = CGameEffect::DecodeEffect({.opcode = OPCODE_BLUR});
    effect->m_sourceRes = "SPWI309";
    effect->m_parentSpell = "SPWI309";
    const Bytes packet = PacketOf(CMessageAddEffect(std::move(effect), you, me));

    BecomeReceiver();
    const auto received = Receive<CMessageAddEffect>(packet);
    ASSERT_TRUE(received && received->m_effect);
    EXPECT_EQ(received->m_effect->m_parentSpell, CResRef("SPWI309"));
    EXPECT_EQ(received->m_effect->m_sourceRes, CResRef("SPWI309"));
}

TEST_F(Wire, LengthsAndSlotsOutOfRangeAreRefused) {
    const auto sized = [&](size_t length) {
        return CMessageFireSpell(std::string(length, 'x'), you, me, me).MarshalMessage();
    };
    EXPECT_EQ(sized(32767).size(), 32767u + 18);
    EXPECT_TRUE(sized(32768).empty());

    const std::pair<MessageSubtype, Bytes> malformed[] = {
        {MSG_SUBTYPE_CMESSAGE_FIRE_SPELL, Body(ME, i16{-1}, Padding{70000})},
        {MSG_SUBTYPE_CMESSAGE_SET_DIALOG_RESREF, Body(ME, Name("NINECHARS"))},
        {MSG_SUBTYPE_CMESSAGE_CONTAINER_ITEMS, Body(ME, i16{2}, i16{1}, i16{2}, Name("AXE"), Padding{12})},
        {MSG_SUBTYPE_CMESSAGE_COLOR_UPDATE, Body(ME, INT32_MAX, 0)},
    };
    for (const auto& [subtype, body] : malformed)
        EXPECT_FALSE(CMessage::FromPacket(PacketOf(subtype, body))) << +subtype;
}

// ---- The full-state update

class SpriteUpdateWire : public Wire {
protected:
    using Values = CGameSpriteLastUpdate;

    SpriteUpdateWire() { Send({}); }

    // The body for these values, with a draw that does not ask for a full update.
    Bytes Send(const Values& values) {
        uint64_t seed = 1;
        while (SeedRandom(seed), Rand() < RANDOM_MAX / 2) ++seed;
        SeedRandom(seed);
        CMessageSpriteUpdate update;
        update.m_targetId = me;
        update.m_values = values;
        return update.MarshalMessage();
    }
    int GroupsOf(const Values& values) { return ByteReader(Send(values)).At(sizeof ME).Read<uint16_t>(); }
};

TEST_F(SpriteUpdateWire, SendsWhatHasChangedAndWhatGoesWithIt) {
    const std::pair<Values, int> cases[] = {
        {{}, 0},
        {{.pathPosition = 3}, 0},
        {{.path = {5}}, 0x703},
        {{.destination = {1, 1}}, 0x703},
        {{.moveScale = 9}, 0x703},
        {{.sequence = CGameSprite::SEQ_WALK}, 0x703},
        {{.sequence = CGameSprite::SEQ_READY}, 0x500},
        {{.position = {1, 1}}, 0x402},
        {{.direction = 4}, 0x600},
        {{.generalState = 1}, 0x404},
        {{.maxHitPoints = 1}, 0x408},
        {{.armorClass = {0, 1}}, 0x410},
        {{.selector = {0, 0, 1}}, 0x440},
        {{.hpBonus = 1}, 0x480},
        {{.states = {0, 1}}, 0x783},
    };
    for (const auto& [values, groups] : cases) {
        EXPECT_EQ(GroupsOf(values), groups);
        EXPECT_EQ(GroupsOf(values), 0) << "it has been sent";
        Send({});
    }

    Send({.sequence = CGameSprite::SEQ_WALK});
    EXPECT_EQ(GroupsOf({.sequence = CGameSprite::SEQ_WALK, .position = {1, 1}, .direction = 4}), 0);
}

TEST_F(SpriteUpdateWire, AFullUpdateHasEveryGroupAndIsAskedForOnce) {
    const Values values = {{5, 6},
                           1,
                           {7, 8},
                           9,
                           10,
                           {11, 12},
                           13,
                           14,
                           15,
                           16,
                           {1, 2, 3, 4, 5},
                           {},
                           {1, 2, 3, 4, 5},
                           {},
                           true,
                           17,
                           {1, 2, 3, 4, 5, 6}};
    FindObject<CGameSprite>(me)->m_lastUpdate.Initialize(true);
    const Bytes body = Send(values);
    EXPECT_EQ(body, Body(ME, i16{-1}, i16{2}, 5, 6, i16{1}, 7, 8, u8{9}, 11, 12, i16{10}, i16{13}, 14, i16{15}, i16{16},
                         values.armorClass, i16{0}, values.selector, u8{1}, 17, values.states, Name("NO_AREA")));
    EXPECT_TRUE(Send(values).empty());

    BecomeReceiver();
    const auto received = Receive<CMessageSpriteUpdate>(PacketOf(MSG_SUBTYPE_CMESSAGE_SPRITE_UPDATE, body));
    ASSERT_TRUE(received);
    EXPECT_EQ(received->m_targetId, me);
    EXPECT_TRUE(received->CorrectAreaTransition("ANY"));
    FindObject<CGameSprite>(me)->m_lastUpdate.Initialize(true);
    EXPECT_EQ(Send(received->m_values), body);
}

}  // namespace
