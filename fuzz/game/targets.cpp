// The game's readers: its resources, scripts, saved games and the messages of a peer. They run inside the sample
// game, continued from its saved game, so that every file has a party and an area to work on.
#include <optional>

#include "campaign/vodiru_maze.h"
#include "foundation/containers.h"
#include "foundation/util.h"
#include "fuzz/harness.h"
#include "net/host/host_messages.h"
#include "net/messages/appearance_messages.h"
#include "net/messages/item_messages.h"
#include "net/messages/message_handler.h"
#include "net/messages/message_kinds.h"
#include "net/messages/movement_messages.h"
#include "net/messages/sprite_update.h"
#include "net/transport/network.h"
#include "res/projectile_file.h"
#include "support/game/lobby_stanzas.h"
#include "support/game/test_game.h"
#include "support/game/transport_frames.h"
#include "support/game/tunnel_frames.h"
#include "world/area/area.h"
#include "world/area/file/area_file.h"
#include "world/creature/sprite.h"
#include "world/dialog/dialog_sprite.h"
#include "world/effects/effect.h"
#include "world/effects/effect_file.h"
#include "world/effects/effect_services.h"
#include "world/game/character_file.h"
#include "world/game/game.h"
#include "world/game/game_file.h"
#include "world/game/globals.h"
#include "world/game/object_array.h"
#include "world/projectiles/projectile_bam.h"
#include "world/rules/item.h"
#include "world/rules/item_file.h"
#include "world/rules/multiplayer_settings.h"
#include "world/rules/spell.h"
#include "world/rules/spell_file.h"
#include "world/rules/store.h"
#include "world/rules/store_file.h"
#include "world/rules/world_map.h"
#include "world/rules/world_map_file.h"
#include "world/script/id_list.h"
#include "world/script/script_file.h"
#include "world/visuals/visual_effect.h"
#include "writers/item_writers.h"

namespace {

// Made once and never torn down: the process ends with it, after the statics it would need.
TestGame* g_game = nullptr;

CGameSprite& Member() { return *Game().GetPartyMembers().front(); }

// ---- Scripts

void ReadCompiledScript(ByteSpan bytes) {
    CAIScript script;
    script.Unmarshal(bytes);
    CAIScriptFile decompiler;
    decompiler.DecompileScript(script, &Member());
    decompiler.DecompileScript(AsText(bytes));
}

void ReadSourceScript(ByteSpan bytes) {
    CAIScriptFile compiler;
    compiler.ParseFileString(AsText(bytes));
    compiler.ParseResponseString(AsText(bytes));
    compiler.ParseConditionalString(AsText(bytes));
}

void ReadIdList(ByteSpan bytes) {
    CAIIdList list;
    list.LoadText(AsText(bytes), true);
    for (const CAIId& entry : list.GetEntries()) list.Find(entry.m_name);
}

// ---- Rules

void ReadItem(ByteSpan bytes) {
    ReadResource<CResItem>(bytes, [](CResItem& file) {
        const CItem item(file.GetResRef());
        for (int i = 0; i < item.GetAbilityCount(); ++i) item.GetAbilityEffect(i, 1, &Member());
        item.GetUsabilityText();
        item.TranslateAnimationType(&Member());
    });
}

void ReadSpell(ByteSpan bytes) {
    ReadResource<CResSpell>(bytes, [](CResSpell& file) {
        const CSpell spell(file.GetResRef());
        spell.GetAbilityEffect(spell.GetAbilityForLevel(1), 1, &Member());
        spell.GetCastingEffect(spell.GetCastingEffectNo() - 1);
    });
}

void ReadStore(ByteSpan bytes) {
    ReadResource<CResStore>(bytes, [](CResStore& file) {
        CStore store(file.GetResRef());
        store.ReplenishItems();
        CItem item;
        for (int32_t i = 0; i < store.GetNumEntries(); ++i) store.GetItem(i, item);
        store.GetItemSellValue(item);
        store.GetItemBuyValue(item, 9, 9);
        store.AddItem(item);
        store.CompressItems();
    });
}

void ReadWorldMap(ByteSpan bytes) {
    ReadResource<CResWorldMap>(bytes, [](CResWorldMap& res) {
        CWorldMap map(res.GetResRef());
        for (uint32_t i = 0; i < map.GetNumMaps(); ++i) {
            map.SetExplorable(i, 0, UINT32_MAX);
            for (uint32_t area = 0; area < std::min(map.GetNumAreas(i), 4u); ++area) map.GetShortestPath(i, 0, area);
        }
    });
}

void ReadEffect(ByteSpan bytes) {
    ReadResource<CResEffect>(bytes, [](CResEffect&) {
        if (const auto effect = LoadEffectFile("FUZZED")) effect->Copy();
    });
}

// ---- Creatures, areas and dialogues

void ReadCreature(ByteSpan bytes) {
    if (CGameSprite* creature = CGameSprite::Create(bytes, {}, 0, true)) {
        Game().GetObjectArray().Delete(creature->GetId());
    }
    Game().GetObjectArray().FreeDeleted();
}

void ReadCharacter(ByteSpan bytes) {
    if (const std::optional<CharacterFile> character = ReadCharacterFile(bytes)) ReadCreature(character->creature);
}

void ReadArea(ByteSpan bytes) { AreaContents::Read(bytes); }

void ReadDialog(ByteSpan bytes) {
    CGameSprite& member = Member();
    CGameDialogSprite holder;
    holder.Unmarshal(bytes, member.GetId(), member.GetId(), "FUZZED", false);
    for (const auto& state : holder.m_states) {
        for (const auto& reply : state->m_replies) reply->Hold(&member);
    }
}

void ReadCell(ByteSpan bytes) {
    dimmServiceFromMemory("FUZZED", RES_VVC, bytes);
    if (std::unique_ptr<CVEFVidCell> cell = CVEFVidCellFile("FUZZED").GetVEFVidCell()) {
        for (int tick = 0; tick < 40; ++tick) {
            cell->SetDirection({10, 10}, {0, 0}, {50, 90}, static_cast<int16_t>(tick % 16));
            cell->CalculatePos({100, 100});
            cell->SetDirectionSequence(tick % 16);
            cell->FrameAdvance(tick);
        }
    }
}

void ReadVisualEffect(ByteSpan bytes) {
    dimmServiceFromMemory("FUZZED", RES_VEF, bytes);
    CGameArea* area = Game().GetVisibleArea();
    const int32_t id = CVisualEffect::Load("FUZZED", area, {200, 200}, NO_OBJECT, {-1, -1}, 0, false, 3);
    for (int tick = 0; tick < 10; ++tick) {
        if (CVisualEffect* effect = dynamic_cast<CVisualEffect*>(FindObject(id))) effect->AIUpdate();
    }
    if (CVisualEffect* effect = dynamic_cast<CVisualEffect*>(FindObject(id))) effect->Destroy();
    Game().GetObjectArray().FreeDeleted();
}

// A projectile resource of the animated kind, fired from a member at a point and flown until it goes.
void ReadProjectile(ByteSpan bytes) {
    dimmServiceFromMemory("FUZZED", RES_PRO, bytes);
    const CResHelper<CResPRO> holder("FUZZED");
    const CResPRO* resource = holder.DemandRes();
    if (!resource || resource->GetRecord().common.kind != CProjectileFileCommon::KIND_BAM) return;
    auto* projectile = new CProjectileBAM(resource->GetRecord());
    CGameArea* area = Game().GetVisibleArea();
    if (projectile->Fire(area, Member().GetId(), NO_OBJECT, Member().GetPos() + CPoint{90, 40}, 0, 0)) {
        const int32_t id = projectile->GetId();
        for (int tick = 0; tick < 40 && FindObject(id); ++tick) projectile->AIUpdate();
        if (CGameObject* left = FindObject(id)) left->Destroy();
    }
    Game().GetObjectArray().FreeDeleted();
}

// ---- Saved games

// The same bytes with their checksum made right, so that what the fuzzer changes reaches the tables behind it.
Bytes WithChecksum(ByteSpan file) {
    Bytes bytes = ToBytes(file);
    const size_t at = WireSize<GameFileHeader>() - sizeof(uint32_t);
    if (bytes.size() < at + sizeof(uint32_t)) return bytes;
    std::fill_n(&bytes[at], sizeof(uint32_t), 0);
    const uint32_t checksum = CUtil::Checksum(bytes);
    for (size_t i = 0; i < sizeof checksum; ++i) bytes[at + i] = static_cast<uint8_t>(checksum >> (8 * i));
    return bytes;
}

void ReadGame(ByteSpan bytes) {
    if (const std::optional<GameFileHeader> header = ReadGameFileHeader(bytes)) {
        ReadGameFileVariable(bytes, *header, "CHAPTER", 0);
    }
    if (const std::optional<SavedGame> game = ReadGameFile(WithChecksum(bytes))) {
        for (const SavedCreature& member : game->party) ReadCreature(member.file);
        for (const SavedCreature& member : game->globals) ReadCreature(member.file);
    }
}

// ---- Messages from a peer

constexpr int32_t HOST = 100;
constexpr int32_t GUEST = 200;

void OpenSessionAs(int32_t player) {
    CNetwork& network = Network();
    network.m_players = {{{HOST, "Host", true}, {GUEST, "Guest", true}}};
    network.m_nHostPlayerSlot = 0;
    network.m_nLocalPlayerID = player;
    network.m_bIsHost = player == HOST;
    network.m_bSessionOpen = true;
}

Bytes PacketOf(CMessage&& message) {
    return EncodeFields(uint8_t{0xFF}, 'C', message.GetMsgSubType(), message.MarshalMessage());
}

void ReadMessage(ByteSpan packet) {
    // A kind that takes over the screen has none to take here.
    if (std::unique_ptr<CMessage> message = CMessage::FromPacket(packet);
        message && FindMessageKind(packet)->subtype != MSG_SUBTYPE_CMESSAGE_START_TEXT_SCREEN) {
        message->Run();
    }
    Messages().AsynchronousUpdate();
    Game().GetObjectArray().FreeDeleted();
}

std::vector<Bytes> Messages(const CString&) {
    CGameSprite& member = Member();
    const int32_t id = member.GetId();
    OpenSessionAs(HOST);
    std::vector<Bytes> packets;
    member.m_lastUpdate.Initialize(true);
    packets.push_back(PacketOf(CMessageSpriteUpdate(&member, id, id)));
    packets.push_back(PacketOf(CMessageSpriteEquipment(&member, id, id)));
    packets.push_back(PacketOf(CMessageColorUpdate(&member, id, id)));
    packets.push_back(PacketOf(CMessageSetDirection({150, 100}, id, id)));
    packets.push_back(PacketOf(CMessageAnimationChange(0x5000, id, id)));
    OpenSessionAs(GUEST);
    return packets;
}

std::vector<Bytes> TransportFrames(const CString&) { return {GoodTransportFrames()}; }

// ---- A player's requests, on the host

constexpr int GUEST_SLOT = 1;

Bytes Typed(uint8_t type, uint8_t subtype, const Bytes& payload) {
    Bytes packet = EncodeFields(uint8_t{0xFF}, type, subtype);
    packet.insert(packet.end(), payload.begin(), payload.end());
    return packet;
}

Bytes Counted(std::string_view text) {
    Bytes bytes = EncodeFields(static_cast<uint8_t>(text.size()));
    bytes.insert(bytes.end(), text.begin(), text.end());
    return bytes;
}

void ReadHostMessage(ByteSpan packet) {
    OpenSessionAs(HOST);
    CTavoshMessage& messages = HostMessages();
    const std::vector<int32_t> before = Game().GetObjectArray().GetIds();
    if (!packet.empty() && packet[0] != CNetwork::SPEC_MSG_FLAG_ENABLED)
        messages.OnChatMessage(GUEST_SLOT, packet);
    else
        messages.DispatchMessage(GUEST_SLOT, packet);

    // What an input made, sent or wrote goes again, or every input would leave more behind.
    for (CNetworkWindow& window : Network().m_window) window.RemoveAllFromQueues();
    messages.m_cChatBuffer.ClearMessages();
    messages.m_applying.m_bApplyingObjectDelete = true;
    for (const int32_t id : Game().GetObjectArray().GetIds()) {
        if (!Contains(before, id)) Game().GetObjectArray().Delete(id);
    }
    messages.m_applying.m_bApplyingObjectDelete = false;
    Game().GetObjectArray().FreeDeleted();
    OpenSessionAs(GUEST);
}

std::vector<Bytes> HostMessageSeeds(const CString&) {
    OpenSessionAs(HOST);
    CGameSprite& member = Member();
    const int16_t slot = Game().GetCharacterSlotFromId(member.GetId());
    Game().GetMultiplayerSettings().m_controllers[static_cast<size_t>(std::max<int16_t>(slot, 0))] = GUEST;
    std::vector<Bytes> packets;
    packets.push_back(Typed(CTavoshMessage::MSG_TYPE_PLAYERCHAR, CTavoshMessage::MSG_SUBTYPE_PLAYERCHAR_DEMAND_SLOT,
                            EncodeFields(slot)));
    // The state of the guest's character, as the guest would send it: the host's own reply to it.
    HostMessages().UpdateCharacterSlotReply("Guest", slot, true);
    if (const auto& sent = Network().m_window[GUEST_SLOT].Outgoing(); !sent.empty())
        packets.push_back(sent.back().data);
    Network().m_window[GUEST_SLOT].RemoveAllFromQueues();

    Bytes creature = Counted("DIALOGMO");
    const Bytes area = Counted(member.GetArea() ? member.GetArea()->m_resRef.View() : std::string_view());
    creature.insert(creature.end(), area.begin(), area.end());
    const Bytes place = EncodeFields(member.GetPos().x, member.GetPos().y, uint8_t{3});
    creature.insert(creature.end(), place.begin(), place.end());
    Bytes add = EncodeFields(GUEST, int32_t{70}, uint8_t{49}, static_cast<int32_t>(creature.size()));
    add.insert(add.end(), creature.begin(), creature.end());
    packets.push_back(Typed(CTavoshMessage::MSG_TYPE_OBJECT, CTavoshMessage::MSG_SUBTYPE_OBJECT_ADD, add));

    Bytes swap =
        EncodeFields(CTavoshMessage::SWAP_ITEM_PERSONAL, member.GetRemoteId(), int16_t{9}, uint16_t{1}, uint8_t{1});
    const Bytes item = Counted("SWORD");
    swap.insert(swap.end(), item.begin(), item.end());
    const Bytes counts = EncodeFields(uint16_t{1}, uint16_t{0}, uint16_t{0}, uint16_t{0}, uint32_t{0});
    swap.insert(swap.end(), counts.begin(), counts.end());
    packets.push_back(Typed(CTavoshMessage::MSG_TYPE_SWAPITEM, CTavoshMessage::MSG_SUBTYPE_SWAPITEM_REQUEST, swap));

    Bytes order = EncodeFields(member.GetRemoteId());
    order.resize(48);
    const Bytes waiting = EncodeFields(uint8_t{1}, member.GetRemoteId());
    order.insert(order.end(), waiting.begin(), waiting.end());
    packets.push_back(
        Typed(CTavoshMessage::MSG_TYPE_CHAR_PARTY, CTavoshMessage::MSG_SUBTYPE_CHAR_PARTY_REQUEST, order));

    Bytes line = Counted("Guest");
    const Bytes text = Counted("a line");
    line.insert(line.end(), text.begin(), text.end());
    packets.push_back(line);
    OpenSessionAs(GUEST);
    return packets;
}

std::vector<Bytes> TunnelFrames(const CString&) { return {GoodTunnelFrames()}; }

std::vector<Bytes> LobbyStanzas(const CString&) { return LobbyStanzaSeeds(); }

void ReadMultiplayerSettings(ByteSpan bytes) { CMultiplayerSettings().Unmarshal(bytes); }

std::vector<Bytes> MultiplayerSettings(const CString&) { return {Game().GetMultiplayerSettings().Marshal()}; }

// The campaign's maze from a saved game, asked what the area loader asks of it.
void ReadMazeRecord(ByteSpan bytes) {
    CVodiruMaze maze;
    if (!maze.FromRecord(bytes)) return;
    for (int x = -1; x <= CVodiruMaze::MAX_SIDE; ++x) {
        for (int y = -1; y <= CVodiruMaze::MAX_SIDE; ++y) maze.GetUnitExits(x, y), maze.GetTrapNum(x, y);
    }
    for (int room = 1; room <= 64; ++room) maze.IsRoomPopulated(FormatString("AR13%02d", room));
    maze.TraverseMaze();
}

std::vector<Bytes> MazeRecords(const CString&) {
    std::vector<Bytes> records;
    for (int difficulty = 0; difficulty < 3; ++difficulty) {
        CVodiruMaze maze;
        maze.GenerateMaze(difficulty);
        records.push_back(maze.ToRecord());
    }
    return records;
}

// ---- Seeds that the sample has no file for

std::vector<Bytes> Spells(const CString&) {
    Item_effect_st effect;
    effect.opcode = OPCODE_AC;
    effect.timing = CGameEffect::EFFECTTYPE_TIME;
    return {WriteSpell({}, {{{}, {effect}}, {}}, {effect})};
}

std::vector<Bytes> Effects(const CString&) {
    CGameEffectBase record;
    record.m_opcode = OPCODE_POISON;
    record.m_timing = CGameEffect::EFFECTTYPE_DELAYTIME;
    record.m_duration = 10;
    record.m_resource = "spwi101";
    return {EncodeFields(FixedString<8>("EFF V2.0"), record)};
}

std::vector<Bytes> Characters(const CString& sample) {
    std::vector<Bytes> files;
    for (Bytes& creature : SampleResources(sample, RES_CRE)) {
        CharacterFile character;
        character.header.name = "Aldo";
        character.record.name = "Aldo";
        character.creature = std::move(creature);
        files.push_back(WriteCharacterFile(std::move(character)));
    }
    return files;
}

// The sample's compiled scripts, decompiled.
std::vector<Bytes> SourceScripts(const CString& sample) {
    std::vector<Bytes> sources;
    for (const Bytes& compiled : SampleResources(sample, RES_BCS)) {
        CAIScript script;
        script.Unmarshal(compiled);
        CAIScriptFile decompiler;
        decompiler.DecompileScript(script, nullptr);
        sources.push_back(ToBytes(AsBytes(decompiler.m_sDecompileText.View())));
    }
    return sources;
}

constexpr char GAME_FILES[] = "first_start/save/*/*.GAM";

constexpr FuzzTarget TARGETS[] = {
    {"bcs", Resources<RES_BCS>, ReadCompiledScript},
    {"baf", SourceScripts, ReadSourceScript},
    {"ids", Resources<RES_IDS>, ReadIdList},
    {"itm", Resources<RES_ITM>, ReadItem},
    {"spl", Spells, ReadSpell},
    {"sto", Resources<RES_STO>, ReadStore},
    {"wmp", Resources<RES_WMP>, ReadWorldMap},
    {"eff", Effects, ReadEffect},
    {"cre", Resources<RES_CRE>, ReadCreature},
    {"chr", Characters, ReadCharacter},
    {"are", Resources<RES_ARE>, ReadArea},
    {"dlg", Resources<RES_DLG>, ReadDialog},
    {"vvc", Resources<RES_VVC>, ReadCell},
    {"vef", Resources<RES_VEF>, ReadVisualEffect},
    {"pro", Resources<RES_PRO>, ReadProjectile},
    {"gam", Files<GAME_FILES>, ReadGame},
    {"message", Messages, ReadMessage},
    {"multiplayer_settings", MultiplayerSettings, ReadMultiplayerSettings},
    {"host_message", HostMessageSeeds, ReadHostMessage},
    {"transport", TransportFrames, FeedTransportFrames},
    {"maze", MazeRecords, ReadMazeRecord},
    {"tunnel", TunnelFrames, FeedTunnelFrames},
    {"lobby_stanzas", LobbyStanzas, FeedLobbyStanzas},
};

}  // namespace

std::span<const FuzzTarget> FuzzTargets() { return TARGETS; }

void PrepareFuzzing(const CString& sample) {
    g_game = new TestGame;
    if (!g_game->ContinueSavedGame(sample)) {
        std::fprintf(stderr, "the sample's saved game does not go on\n");
        std::exit(1);
    }
}
