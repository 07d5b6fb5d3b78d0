// CTavoshMessage: whole characters travel between machines. The player who controls a character slot is the authority
// on its character. A demand fetches a character as a saved party member, to fill an empty slot; an update fetches the
// live state of one that is there, which then takes the old one's place, id and all.
#include <optional>

#include "app/cache_status.h"
#include "app/tavosh_mivrel.h"
#include "foundation/clock.h"
#include "foundation/log.h"
#include "net/host/host_fields.h"
#include "net/host/host_messages.h"
#include "net/transport/network.h"
#include "res/tlk_table.h"
#include "screens/world/world_screen.h"
#include "world/animation/animation_type.h"
#include "world/area/area.h"
#include "world/area/search/grid.h"
#include "world/creature/file/party_record.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/game/object_array.h"
#include "world/game/remote_object_array.h"
#include "world/objects/variable.h"
#include "world/rules/multiplayer_settings.h"

namespace {

using M = CTavoshMessage;

constexpr int SLOTS = CMultiplayerSettings::MAX_CHARACTERS;
// A character's name as the talk table's override holds it, under a fixed engine string for each slot.
constexpr uint32_t FIRST_SLOT_NAME = EngineString(13);
constexpr uint32_t STRREF_DEMANDING = EngineString(500);
constexpr uint32_t STRREF_SENDING = EngineString(501);
constexpr int32_t PROGRESS_PER_SLOT = 500000;
// A controller that answers none of four demands, each 8 seconds apart, is put out of the session by the host.
constexpr uint32_t DEMAND_PERIOD_MS = 8000;
constexpr int DEMANDS_BEFORE_KICK = 4;
constexpr std::string_view NO_SCRIPT = "None";
constexpr int16_t DEFAULT_SCRIPT = CGameAIBase::SCRIPT_LEVEL_CLASS;

// Where the demand reply's record puts the creature data, counted from the payload's start: after the slot, the
// present flag and the record. The receiver counts from the packet's start, three bytes earlier.
constexpr uint32_t DEMAND_DATA_OFFSET = sizeof(int16_t) + sizeof(uint8_t) + CSavedGamePartyCreature::SIZE;

struct SlotHeader {
    int16_t slot = 0;
    uint8_t present = 0;

    static void Fields(auto& io, auto& self) { io(self.slot, self.present); }
};

CGameSprite* CharacterIn(int slot) {
    return slot >= 0 && slot < SLOTS ? FindObject<CGameSprite>(Game().GetCharacterSlot(slot)) : nullptr;
}

// The name that the override holds for the character; empty when it holds none.
CString OverrideName(const CGameSprite& creature) {
    STR_RES name;
    return TalkTable().m_override.Fetch(creature.m_baseStats.m_name, name) ? name.text : CString();
}

void WriteName(ByteWriter& writer, const CString& name) {
    writer(static_cast<int32_t>(name.GetLength()));
    writer.WriteText(name.View());
}

void WriteVariables(ByteWriter& writer, const CGameSprite& creature) {
    const std::vector<CVariable> variables = creature.m_localVariables.Marshal();
    const auto count = static_cast<uint16_t>(std::min<size_t>(variables.size(), UINT16_MAX));
    writer(count);
    writer.WriteRecords(std::span(variables).first(count));
}

// The record and its creature file, the file placed where the record says.
void WriteCharacter(ByteWriter& writer, CGameSprite& creature, uint32_t dataOffset) {
    CSavedGamePartyCreature record;
    Bytes file;
    creature.Marshal(record, file, false);
    record.fileOffset = dataOffset;
    record.fileSize = static_cast<uint32_t>(file.size());
    writer(record);
    writer.WriteBytes(file);
}

// What a reply carries of one character.
struct ReceivedCharacter {
    CSavedGamePartyCreature record;
    ByteSpan file;
    std::vector<CVariable> variables;
    CString name;
    // The update's live state.
    ByteSpan stats;
    uint16_t animationId = 0;
    CString script;
    std::vector<int32_t> icons;
};

// The record, then the creature data where the record puts it; the reader goes on after them. The offset indexes the
// whole packet.
bool ReadCharacter(ByteReader& reader, ByteSpan packet, ReceivedCharacter& character) {
    if (!reader(character.record)) return false;
    const uint64_t offset = uint64_t{character.record.fileOffset} + CNetwork::SPEC_MSG_HEADER_LENGTH;
    ByteReader data = ByteReader(packet).At(offset);
    character.file = data.ReadBytes(character.record.fileSize);
    reader.Skip(character.record.fileSize);
    return data.Ok() && reader.Ok();
}

bool ReadVariables(ByteReader& reader, ReceivedCharacter& character) {
    character.variables = reader.ReadRecords<CVariable>(reader.Read<uint16_t>());
    return reader.Ok();
}

bool ReadName(ByteReader& reader, ReceivedCharacter& character) {
    const auto length = reader.Read<int32_t>();
    if (length < 0) return false;
    character.name = reader.ReadText(static_cast<uint64_t>(length));
    return reader.Ok();
}

void AddVariables(CGameSprite& creature, std::vector<CVariable>& variables) {
    for (CVariable& variable : variables) creature.m_localVariables.AddKey(variable);
}

CGameSprite* MakeCharacter(const ReceivedCharacter& character) {
    const auto facing = static_cast<int16_t>(character.record.facing & 0xFFFF);
    CGameSprite* creature =
        CGameSprite::Create(character.file, {}, facing, true, CString(character.record.name.View()));
    if (!creature) Log("A character sent by another player cannot be made");
    return creature;
}

// A transfer loop's caption and bar.
class TransferProgress {
public:
    TransferProgress(bool shown, uint32_t caption) : m_shown(shown), m_caption(caption) {}
    ~TransferProgress() {
        if (!m_started) return;
        g_pTavoshMivrel->m_progressBar.m_bWaiting = false;
        g_pTavoshMivrel->GetCacheStatus().InvalidateScreen();
    }

    void Sending() {
        if (!m_shown || std::exchange(m_started, true)) return;
        g_pTavoshMivrel->m_progressBar.m_bWaiting = true;
        g_pTavoshMivrel->m_progressBar.m_nWaitingReason = static_cast<int32_t>(m_caption);
    }
    void SlotVisited() {
        if (m_shown) g_pTavoshMivrel->m_progressBar.AddActionProgress(PROGRESS_PER_SLOT);
    }

private:
    bool m_shown = false;
    uint32_t m_caption = 0;
    bool m_started = false;
};

// Whom a slot was asked of, whose answer is then taken; an answer of that player's ends it.
void NoteAsked(std::array<int32_t, SLOTS>& askedOf, int16_t slot, int32_t playerId) {
    if (slot >= 0 && slot < SLOTS) askedOf[static_cast<size_t>(slot)] = playerId;
}

void NoteAnswered(std::array<int32_t, SLOTS>& askedOf, int16_t slot, int32_t playerSlot) {
    int32_t& asked = askedOf[static_cast<size_t>(slot)];
    if (asked == Network().GetRawPlayerID(playerSlot)) asked = 0;
}

// The opening of a player's answer about a slot, which is then no longer waited for from that player; nothing when it
// is cut short or names no slot.
std::optional<SlotHeader> ReadAnswer(ByteReader& reader, std::array<int32_t, SLOTS>& askedOf, int32_t playerSlot) {
    reader.Skip(CNetwork::SPEC_MSG_HEADER_LENGTH);
    SlotHeader header;
    if (!reader(header) || header.slot < 0 || header.slot >= SLOTS) return std::nullopt;
    NoteAnswered(askedOf, header.slot, playerSlot);
    return header;
}

template <class Each>
void ForSlots(bool all, int16_t slot, Each each) {
    const int first = all ? 0 : slot;
    const int last = all ? SLOTS - 1 : slot;
    for (int index = first; index <= last; ++index) each(static_cast<int16_t>(index));
}

bool ControlledHere(const CGameSprite& creature) {
    return !InSession() || IsSessionHost() || creature.m_nOwnerPlayerId == LocalPlayerId();
}

// What a replaced character had that its successor keeps.
struct Predecessor {
    bool selected = false;
    RemoteObjectId owner;
    CResRef resRef;
    CGameArea* area = nullptr;
    CPoint position;
    uint8_t listType = 0;
    DrawListPosition listPosition;
    bool countedInfravision = false;
    int16_t sequence = 0;
    int16_t direction = 0;
    int16_t hitPoints = 0;
    CResRef script;
    bool hadScript = false;
};

Predecessor TakeOut(CGameSprite& old) {
    Predecessor was;
    was.selected = old.m_presence.m_bSelected;
    if (was.selected) old.Unselect();
    was.owner = old.GetRemoteId();
    was.resRef = old.m_resRef;
    was.area = old.GetArea();
    was.position = old.GetPos();
    was.listType = old.GetVertListType();
    was.listPosition = old.GetVertListPos();
    was.countedInfravision = old.m_presence.m_bCountedInfravision;
    was.sequence = old.m_pose.m_nSequence;
    was.direction = old.m_pose.m_nDirection;
    was.hitPoints = static_cast<int16_t>(old.m_baseStats.m_hitPoints);
    if (const CAIScript* script = old.m_pScripts[DEFAULT_SCRIPT].get()) {
        was.script = script->m_cResRef;
        was.hadScript = true;
    }
    if (was.area) old.RemoveReplacementFromArea();
    // A conversation held in its own dialogue goes on from the world screen's, as when a creature leaves for good: the
    // world screen would read on in the dialogue of a creature that is gone.
    CScreenWorld& world = WorldScreen();
    const SpriteTalk& talk = old.m_talk;
    if (world.m_pDialog == &talk.m_dialogHolder || world.m_pDialog == &talk.m_interactionDialogHolder)
        world.m_pDialog = &world.m_dialog;
    return was;
}

// Into the area where the predecessor stood, if it stood in one.
void PutInPlace(CGameSprite& creature, const Predecessor& was, bool& applyingAdd) {
    if (!was.area) return;
    const ApplyingScope applying(applyingAdd);
    creature.AddReplacementToArea(was.area, was.position, 0, was.listType, was.listPosition, was.countedInfravision);
}

// Going on as the predecessor was: its pose, its point and its selection.
void CarryOn(CGameSprite& creature, const Predecessor& was) {
    if (was.sequence != CGameSprite::SEQ_WALK) {
        creature.SetSequence(was.sequence);
        creature.m_pose.m_nDirection = creature.m_pose.m_nDesiredDirection = was.direction;
    }
    if (SearchGrid::CellOf(was.position) != SearchGrid::CellOf(creature.GetPos()) && was.hitPoints > 0)
        creature.JumpToPoint(was.position, false);
    if (was.selected) creature.Select();
}

void PutBack(CGameSprite& creature, const Predecessor& was, const ReceivedCharacter& character, bool& applyingAdd) {
    creature.SetRemoteId(was.owner);
    PutInPlace(creature, was, applyingAdd);
    // A sender always names the script, "None" included, which takes it away; a name left out keeps the old one.
    const bool keepOld = was.hadScript && character.script.IsEmpty();
    const bool none = character.script == NO_SCRIPT;
    creature.LoadScript(DEFAULT_SCRIPT, keepOld ? was.script : none ? CResRef() : CResRef(character.script.View()));
    CarryOn(creature, was);
}

// A demanded character that finds the slot taken takes the place of the one there, which is this machine's copy of
// him: on a client, one of the host's own creatures who joined the party there, whom the host's order put into the
// party here before his character came. He keeps the copy's id and the ids its owner knows it by, so that the order,
// the owner's messages and everything here that names the one names him, and he stands where it stood. Put into the
// slot beside it, he would be a second of the same character, and the copy would stay in the party with its slot gone.
CGameSprite& Succeed(CGameSprite& old, CGameSprite& creature, bool& applyingAdd) {
    CGameObjectArray& registry = Game().GetObjectArray();
    const int32_t id = old.GetId();
    const Predecessor was = TakeOut(old);
    // Where his record put him, for a copy that stood in no area.
    const Predecessor placed = TakeOut(creature);
    registry.ChangeEntry(id, registry.Take(creature.GetId()));
    Game().GetRemoteObjectArray().InitiateControl(was.owner, creature);
    if (was.area) {
        PutInPlace(creature, was, applyingAdd);
        CarryOn(creature, was);
        return creature;
    }
    // No place in an area is kept for him: he joins the one his record put him in afresh.
    if (placed.area) {
        const ApplyingScope applying(applyingAdd);
        creature.AddToArea(placed.area, placed.position, 0, placed.listType);
    }
    if (was.selected || placed.selected) creature.Select();
    return creature;
}

}  // namespace

// ---- The demand transfer

bool CTavoshMessage::DemandCharacterSlot(int16_t slot, bool wait, int16_t playerSlot) {
    CNetwork& network = Network();
    if (!InSession()) return false;
    const CString to = wait ? network.GetHostPlayerName() : network.GetRawPlayerName(playerSlot);
    if (to.IsEmpty() || (wait && !IsSessionClient())) return false;
    if (!network.SendSpecificMessage(to, CNetwork::SEND_GUARANTEED, MSG_TYPE_PLAYERCHAR,
                                     MSG_SUBTYPE_PLAYERCHAR_DEMAND_SLOT, EncodeFields(slot)))
        return false;
    NoteAsked(m_characterAskedOf, slot, network.FindPlayerIDByName(to, true));
    if (!wait) return true;
    if (!WaitForReply(to, MSG_TYPE_PLAYERCHAR, MSG_SUBTYPE_PLAYERCHAR_DEMAND_REPLY)) return false;
    const Bytes reply =
        network.FetchSpecificMessage(to, MSG_TYPE_PLAYERCHAR, MSG_SUBTYPE_PLAYERCHAR_DEMAND_REPLY).value_or(Bytes());
    return DispatchMessage(network.m_nHostPlayerSlot, reply);
}

bool CTavoshMessage::OnDemandCharacterSlot(int32_t playerSlot, ByteSpan packet) {
    ByteReader reader(packet);
    reader.Skip(CNetwork::SPEC_MSG_HEADER_LENGTH);
    const auto slot = reader.Read<int16_t>();
    return DemandCharacterSlotReply(Network().GetRawPlayerName(playerSlot), slot, CharacterIn(slot) != nullptr);
}

bool CTavoshMessage::DemandCharacterSlotReply(const CString& player, int16_t slot, bool present) {
    if (!InSession() || player.IsEmpty()) return false;
    CGameSprite* creature = present ? CharacterIn(slot) : nullptr;
    ByteWriter payload;
    payload(SlotHeader{slot, uint8_t{creature != nullptr}});
    if (creature) {
        WriteCharacter(payload, *creature, DEMAND_DATA_OFFSET);
        WriteVariables(payload, *creature);
        WriteName(payload, OverrideName(*creature));
    }
    // The player may still be joining.
    return Network().SendSpecificMessage(player, CNetwork::SEND_GUARANTEED | CNetwork::SEND_JOINING_PLAYERS,
                                         MSG_TYPE_PLAYERCHAR, MSG_SUBTYPE_PLAYERCHAR_DEMAND_REPLY, payload.Take());
}

bool CTavoshMessage::BroadcastDemandCharacterSlotReply(bool all, int16_t slot, bool progress) {
    if (!InSession()) return false;
    CNetwork& network = Network();
    TransferProgress bar(progress, STRREF_SENDING);
    bool sent = false;
    ForSlots(all, slot, [&](int16_t index) {
        const CGameSprite* creature = CharacterIn(index);
        if (creature && ControlledHere(*creature)) {
            bar.Sending();
            for (int player = 0; player < CNetwork::MAX_PLAYERS; ++player) {
                const CString name = network.GetRawPlayerName(player);
                if (network.GetRawPlayerID(player) == 0 || name.IsEmpty() || player == network.m_nLocalPlayerSlot)
                    continue;
                sent |= DemandCharacterSlotReply(name, index, true);
            }
        }
        bar.SlotVisited();
    });
    return sent;
}

bool CTavoshMessage::OnDemandCharacterSlotReply(int32_t playerSlot, ByteSpan packet) {
    if (!InSession()) return false;
    ByteReader reader(packet);
    const std::optional<SlotHeader> answer = ReadAnswer(reader, m_characterAskedOf, playerSlot);
    if (!answer) return false;
    const SlotHeader& header = *answer;
    CMultiplayerSettings& settings = Game().GetMultiplayerSettings();

    if (!header.present) {
        Game().ClearCharacterSlot(header.slot);
        if (IsSessionClient() &&
            settings.GetCharacterStatus(header.slot) == CMultiplayerSettings::CHARSTATUS_CHARACTER) {
            DemandCharacterSlot(header.slot, false, static_cast<int16_t>(Network().m_nHostPlayerSlot));
        }
        if (IsSessionHost())
            settings.SignalCharacterStatus(header.slot, CMultiplayerSettings::CHARSTATUS_SIGNAL_DELETED, true, true);
        return true;
    }

    ReceivedCharacter character;
    if (!ReadCharacter(reader, packet, character) || !ReadVariables(reader, character) || !ReadName(reader, character))
        return false;
    CGameSprite* creature = nullptr;
    {
        const ApplyingScope applying(m_applying.m_bApplyingObjectAdd);
        creature = MakeCharacter(character);
        if (!creature) return false;
        Game().EnablePortrait(header.slot, true);
        creature->Unmarshal(character.record, true, false);
    }
    // A party member is the game's own, and leaves its area without going.
    if (CGameSprite* old = CharacterIn(header.slot); old && old->m_presence.m_bGlobal) {
        creature = &Succeed(*old, *creature, m_applying.m_bApplyingObjectAdd);
    } else {
        Game().SetCharacterSlot(header.slot, creature->GetId());
    }
    if (IsSessionHost())
        settings.SignalCharacterStatus(header.slot, CMultiplayerSettings::CHARSTATUS_SIGNAL_IMPORTED, true, true);
    AddVariables(*creature, character.variables);
    if (!character.name.IsEmpty()) {
        const uint32_t strref = FIRST_SLOT_NAME + static_cast<uint32_t>(header.slot);
        creature->m_baseStats.m_name = strref;
        TalkTable().m_override.Add(strref, {character.name, {}});
    }
    return true;
}

// ---- The update transfer

bool CTavoshMessage::UpdateDemandCharacterSlot(int16_t slot, int32_t playerSlot, bool leaveScreen) {
    const CString to = Network().GetRawPlayerName(playerSlot);
    if (!InSession() || to.IsEmpty()) return false;
    if (!Network().SendSpecificMessage(to, CNetwork::SEND_GUARANTEED, MSG_TYPE_PLAYERCHAR,
                                       MSG_SUBTYPE_PLAYERCHAR_UPDATE_DEMAND, EncodeFields(slot, uint8_t{leaveScreen})))
        return false;
    NoteAsked(m_characterAskedOf, slot, Network().GetRawPlayerID(playerSlot));
    return true;
}

bool CTavoshMessage::OnUpdateDemandCharacterSlot(int32_t playerSlot, ByteSpan packet) {
    ByteReader reader(packet);
    reader.Skip(CNetwork::SPEC_MSG_HEADER_LENGTH);
    const auto slot = reader.Read<int16_t>();
    const auto leaveScreen = reader.Read<uint8_t>();
    CTavoshMivrel& app = *g_pTavoshMivrel;
    if (leaveScreen && (app.IsActive(Screen::Inventory) || app.IsActive(Screen::Store)))
        app.SelectEngine(&WorldScreen());
    return UpdateCharacterSlotReply(Network().GetRawPlayerName(playerSlot), slot, CharacterIn(slot) != nullptr);
}

bool CTavoshMessage::UpdateCharacterSlotReply(const CString& player, int16_t slot, bool present) {
    if (!InSession()) return false;
    CGameSprite* creature = present ? CharacterIn(slot) : nullptr;
    ByteWriter payload;
    payload(SlotHeader{slot, uint8_t{creature != nullptr}});
    if (creature) {
        payload.WriteBytes(creature->m_derivedStats.Marshal());
        WriteVariables(payload, *creature);
        const CAIScript* script = creature->m_pScripts[DEFAULT_SCRIPT].get();
        const CString scriptName = script ? CString(script->m_cResRef.View()) : CString(NO_SCRIPT);
        payload(creature->m_baseStats.m_animationId);
        WriteName(payload, scriptName);
        const std::vector<int32_t> icons = creature->GetPortraitIconIds();
        const auto count = static_cast<int16_t>(std::min<size_t>(icons.size(), INT16_MAX));
        payload(count);
        payload.WriteRecords(std::span(icons).first(static_cast<size_t>(count)));
        // The creature data stand right after the record.
        WriteCharacter(payload, *creature, payload.Position() + CSavedGamePartyCreature::SIZE);
        WriteName(payload, OverrideName(*creature));
    }
    const uint32_t flags =
        player.IsEmpty() ? CNetwork::SEND_ALL_PLAYERS | CNetwork::SEND_GUARANTEED : CNetwork::SEND_GUARANTEED;
    return Network().SendSpecificMessage(player, flags, MSG_TYPE_PLAYERCHAR, MSG_SUBTYPE_PLAYERCHAR_UPDATE_REPLY,
                                         payload.Take());
}

bool CTavoshMessage::BroadcastUpdateCharacterSlot(bool all, int16_t slot, bool progress) {
    if (!InSession()) return false;
    TransferProgress bar(progress, STRREF_SENDING);
    bool sent = false;
    ForSlots(all, slot, [&](int16_t index) {
        if (CGameSprite* creature = CharacterIn(index)) {
            creature->m_rebuild.m_bEffectsChanged = creature->m_rebuild.m_bStatsChanged = true;
            if (ControlledHere(*creature)) {
                bar.Sending();
                sent |= UpdateCharacterSlotReply({}, index, true);
            }
        }
        bar.SlotVisited();
    });
    return sent;
}

// Asks one player again and again, until it answers or leaves; the host puts out one that stays silent.
bool CTavoshMessage::AwaitCharacterUpdate(int16_t slot, int32_t playerSlot, bool leaveScreen, bool mayKick) {
    CNetwork& network = Network();
    const CString from = network.GetRawPlayerName(playerSlot);
    const int32_t playerId = network.GetRawPlayerID(playerSlot);
    const auto present = [&] { return InSession() && network.FindPlayerIDByName(from, true) == playerId; };
    int demands = 1;
    uint32_t demanded = ClockMilliseconds();
    while (present() && !network.PeekSpecificMessage(from, MSG_TYPE_PLAYERCHAR, MSG_SUBTYPE_PLAYERCHAR_UPDATE_REPLY)) {
        HandleBlockingMessages();
        g_pTavoshMivrel->m_bRedrawRequested = true;
        ClockSleep(1);
        if (ClockMilliseconds() - demanded < DEMAND_PERIOD_MS) continue;
        if (mayKick && IsSessionHost() && demands == DEMANDS_BEFORE_KICK) {
            network.KickPlayer(playerId, true);
            break;
        }
        ++demands;
        UpdateDemandCharacterSlot(slot, playerSlot, leaveScreen);
        demanded = ClockMilliseconds();
    }
    if (!present()) return false;
    const Bytes reply =
        network.FetchSpecificMessage(from, MSG_TYPE_PLAYERCHAR, MSG_SUBTYPE_PLAYERCHAR_UPDATE_REPLY).value_or(Bytes());
    DispatchMessage(playerSlot, reply);
    return true;
}

bool CTavoshMessage::UpdateDemandCharacters(bool all, int16_t slot, int32_t progress, bool leaveScreen) {
    if (!InSession()) return false;
    CNetwork& network = Network();
    TransferProgress bar(progress != 0, STRREF_DEMANDING);
    bool demandedAny = false;
    ForSlots(all, slot, [&](int16_t index) {
        if (CharacterIn(index)) {
            const int controller = Game().GetMultiplayerSettings().GetCharacterControlledByPlayer(index);
            if (controller != -1 && controller != network.m_nLocalPlayerSlot) {
                bar.Sending();
                demandedAny = true;
                UpdateDemandCharacterSlot(index, controller, leaveScreen);
                // A controller who has gone leaves the host to tell.
                if (!AwaitCharacterUpdate(index, controller, leaveScreen, true) && IsSessionClient()) {
                    const int host = network.m_nHostPlayerSlot;
                    if (host != -1 && UpdateDemandCharacterSlot(index, host, leaveScreen))
                        AwaitCharacterUpdate(index, host, leaveScreen, false);
                }
            }
        }
        bar.SlotVisited();
    });
    return demandedAny;
}

bool CTavoshMessage::OnUpdateCharacterSlotReply(int32_t playerSlot, ByteSpan packet) {
    if (!InSession()) return false;
    ByteReader reader(packet);
    const std::optional<SlotHeader> answer = ReadAnswer(reader, m_characterAskedOf, playerSlot);
    if (!answer) return false;
    const SlotHeader& header = *answer;
    if (!header.present) return true;

    ReceivedCharacter character;
    character.stats = reader.ReadBytes(CDerivedStats::IMAGE_SIZE);
    if (!ReadVariables(reader, character)) return false;
    character.animationId = reader.Read<uint16_t>();
    const auto scriptLength = static_cast<uint16_t>(reader.Read<int32_t>() & 0xFFFF);
    character.script = reader.ReadText(scriptLength);
    const auto iconCount = reader.Read<int16_t>();
    if (iconCount < 0 || !reader.Ok()) return false;
    character.icons = reader.ReadRecords<int32_t>(static_cast<uint64_t>(iconCount));
    if (!ReadCharacter(reader, packet, character) || !ReadName(reader, character)) return false;

    // Made before the old one leaves, which stays as it is when the new one cannot be made.
    CGameSprite* creature = nullptr;
    {
        const ApplyingScope applying(m_applying.m_bApplyingObjectAdd);
        creature = MakeCharacter(character);
        if (!creature) return false;
        Game().EnablePortrait(header.slot, true);
        creature->Unmarshal(character.record, false, false);
    }
    CGameObjectArray& registry = Game().GetObjectArray();
    const int32_t slotId = Game().GetCharacterSlot(header.slot);
    CGameSprite* old = CharacterIn(header.slot);
    std::optional<Predecessor> was;
    if (old) {
        was = TakeOut(*old);
        creature->SetResRef(was->resRef);
        // It takes the old one's id, which every other object knows it by.
        registry.ChangeEntry(slotId, registry.Take(creature->GetId()));
    } else {
        Game().SetCharacterSlot(header.slot, creature->GetId());
    }

    creature->m_derivedStats.Unmarshal(character.stats);
    AddVariables(*creature, character.variables);
    creature->UnequipAll(true);
    creature->m_baseStats.m_animationId = character.animationId;
    creature->m_animation.Set(CGameAnimationType::SetAnimationType(
        character.animationId, creature->m_baseStats.m_colors, creature->m_pose.m_nDirection));
    creature->EquipAll(true);
    creature->SetAIType(creature->GetAIType(), true, true);

    if (was) PutBack(*creature, *was, character, m_applying.m_bApplyingObjectAdd);
    creature->m_status.m_portraitIcons.clear();
    for (const int32_t icon : character.icons) creature->AddPortraitIcon(icon);
    if (!character.name.IsEmpty()) TalkTable().m_override.Add(creature->m_baseStats.m_name, {character.name, {}});
    if (CTavoshEngine* screen = g_pTavoshMivrel->GetActiveEngine()) screen->UpdateCharacterStatus(creature->GetId());
    return true;
}
