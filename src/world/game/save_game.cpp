// Saving: what the game is now, as a slot folder of the save root.
#include <chrono>

#include "app/cache_status.h"
#include "app/platform.h"
#include "app/tavosh_mivrel.h"
#include "campaign/vodiru_maze.h"
#include "foundation/engine_settings.h"
#include "foundation/files.h"
#include "foundation/log.h"
#include "foundation/options.h"
#include "foundation/util.h"
#include "net/host/host_messages.h"
#include "res/dimm.h"
#include "res/packages.h"
#include "res/res_types.h"
#include "res/tlk_table.h"
#include "res/working_set.h"
#include "screens/front/multiplayer_screen.h"
#include "screens/front/start_screen.h"
#include "screens/world/world_screen.h"
#include "video/bitmap.h"
#include "video/image.h"
#include "video/vid_mode.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/game_file.h"
#include "world/game/globals.h"
#include "world/game/save_files.h"
#include "world/game/slot_folder.h"
#include "world/rules/game_options.h"
#include "world/rules/journal.h"
#include "world/rules/variable_hash.h"
#include "world/rules/world_map.h"

namespace {

// A saved game's screenshot is this wide; its height keeps the screen's shape.
constexpr int SCREENSHOT_WIDTH = 320;

// Only the host saves a session. A client may still ask the host to change the party: the lobby lets this refusal
// through.
constexpr uint32_t CLIENT_CANNOT_SAVE = EngineString(912);

bool Refuse(uint32_t& reason, uint32_t strref) {
    reason = strref;
    return false;
}

std::optional<SavedCreature> SavedCreatureOf(int32_t id) {
    CGameSprite* creature = FindObject<CGameSprite>(id);
    if (!creature) return std::nullopt;
    SavedCreature saved;
    creature->Marshal(saved.record, saved.file, false);
    return saved;
}

uint32_t GameFlags(const CZorGame& game) {
    const CampaignState& campaign = game.m_campaign;
    uint32_t flags = 0;
    if (campaign.m_bExpansionPack) flags |= GameFileHeader::FLAG_EXPANSION;
    if (campaign.expansionStart) flags |= GameFileHeader::FLAG_EXPANSION_START;
    if (campaign.m_bonusCampaign) flags |= GameFileHeader::FLAG_BONUS_CAMPAIGN;
    if (campaign.m_hostRuleFlag) flags |= GameFileHeader::FLAG_ARENA;
    if (campaign.tutorial) flags |= GameFileHeader::FLAG_TUTORIAL;
    if (game.m_party.partyAI) flags |= GameFileHeader::FLAG_PARTY_AI;
    if (game.m_familiar.m_bHasFamiliar) flags |= GameFileHeader::FLAG_HAS_FAMILIAR;
    return flags;
}

// Everything of the game file but the check of the archive.
SavedGame Describe(CZorGame& game) {
    SavedGame saved;
    GameFileHeader& header = saved.header;
    header.version = game.m_campaign.m_bExpansionPack ? GameFileHeader::VERSION_EXPANSION : GameFileHeader::VERSION;
    header.gameSeconds = game.m_worldTime.m_gameTime / CTimerWorld::TIMESCALE_MSEC_PER_SEC;
    header.gameTicks = static_cast<uint16_t>(game.m_worldTime.m_gameTime % CTimerWorld::TIMESCALE_MSEC_PER_SEC);
    header.formation = static_cast<uint16_t>(game.m_party.formation);
    header.quickFormations = game.m_party.quickFormations;
    header.reputation = game.m_party.reputation;
    header.gold = game.m_party.gold;
    header.realTimeTicks = game.m_realTimeTicks;
    header.flags = GameFlags(game);
    if (const CGameArea* area = game.GetVisibleArea()) header.visibleArea = area->m_resRef;
    if (game.m_pMasterArea) header.masterArea = game.m_pMasterArea->m_resRef;
    header.worldMap = game.GetWorldMap().GetResRef();
    header.campaign = game.m_campaign.name;
    header.protagonistSlot = game.GetCharacterSlotFromId(game.m_party.protagonistId);
    header.familiarSummoner = game.m_familiar.m_familiarSummoner;

    const std::vector<int32_t>& members = game.m_party.members;
    for (size_t portrait = 0; portrait < members.size(); ++portrait) {
        std::optional<SavedCreature> member = SavedCreatureOf(members[portrait]);
        if (!member) continue;
        header.memberSlots[saved.party.size()] = static_cast<int8_t>(game.GetCharacterSlotFromId(members[portrait]));
        saved.party.push_back(std::move(*member));
    }
    for (const int32_t id : game.m_party.globalCreatures) {
        if (game.IsPartyMember(id)) continue;
        if (std::optional<SavedCreature> creature = SavedCreatureOf(id)) saved.globals.push_back(std::move(*creature));
    }
    saved.variables = game.GetVariables().Marshal();
    saved.journal = game.GetJournal().Marshal();
    saved.storedLocations = game.m_party.storedLocations;
    saved.pocketPlaneLocations = game.m_party.pocketPlaneLocations;
    return saved;
}

// Areas, stores and the world map keep their changes in the working set, which the save archive carries.
bool WriteBackWorkingSet(CZorGame& game) {
    for (CGameArea* area : game.GetLoadedAreas()) {
        if (!area->Marshal()) {
            Log("The area %s cannot be saved", area->m_resRef.GetResRefStr().c_str());
            return false;
        }
    }
    game.MarshalServerStores();
    if (game.GetWorldMap().GetNumMaps() > 0) game.GetWorldMap().Marshal();
    game.GetVodiruMaze().Marshal();
    return true;
}

Bytes ExpansionMarker() { return EncodeBmp(Image(1, 1)); }

std::optional<Image> Screenshot(CZorGame& game) {
    CVidMode* mode = g_pTavoshMivrel ? g_pTavoshMivrel->GetVideoMode() : nullptr;
    CGameArea* area = game.GetVisibleArea();
    if (!mode || !area) return std::nullopt;
    mode->EnableScissoring();
    area->RenderZoomed();
    const Image screen = mode->ReadScreen();
    if (screen.IsEmpty()) return std::nullopt;
    const int height = std::max(1, screen.height * SCREENSHOT_WIDTH / std::max(1, screen.width));
    return screen.Resampled(screen.Bounds(), {SCREENSHOT_WIDTH, height});
}

// As a dropped package of that kind would be named, so that another installation takes it in as a save.
CString ExportPackageName(std::string_view root, std::string_view slot) {
    const std::string_view kind = FileNameOf(root);
    const bool known = kind == "save" || kind == "mpsave" || kind == "qjsave" || kind == "mpqjsave";
    if (!known) return {};
    const char* edition = g_engineMode == 3 && kind == "save" ? "ovk" : g_engineMode == 2 ? "tq2" : "tq1";
    const size_t dash = slot.find('-');
    const std::string_view name = dash == std::string_view::npos ? slot : slot.substr(dash + 1);
    return CString("home:/") + name + "." + edition + kind;
}

uint64_t SecondsNow() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::seconds>(now).count());
}

}  // namespace

bool CZorGame::CanSaveGame(uint32_t& reason, bool allowClient, bool restCheck, bool combatCheck) {
    reason = STRREF_NO_REASON;
    if (IsSessionClient() && !allowClient) return Refuse(reason, CLIENT_CANNOT_SAVE);
    if (!m_lifecycle.initialized || m_lifecycle.loading || m_lifecycle.destroying)
        return Refuse(reason, STRREF_CANNOT_SAVE_NOW);
    if (m_gameSave.InDialog() || m_gameSave.InCutScene() || m_scene.cutScene || m_scene.partyDeathTicks > 0)
        return Refuse(reason, STRREF_CANNOT_SAVE_NOW);
    if (FilterSounds()) return Refuse(reason, STRREF_CANNOT_SAVE_NOW);
    for (const CGameArea* area : GetLoadedAreas()) {
        if (!area->CanSaveGame(reason, restCheck, combatCheck)) return false;
    }
    reason = STRREF_NO_REASON;
    return true;
}

bool CZorGame::SaveGame(bool, bool, bool, bool exportCopy) {
    const CString root = GetDirSaveRoot(0);
    const CString name = m_lifecycle.saveName;
    if (root.IsEmpty() || !IsSlotFolderName(name)) {
        Log("\"%s\" is no name for a saved game", name.c_str());
        return false;
    }
    if (!m_lifecycle.initialized || IsSessionClient()) {
        Log("There is no game here to save");
        return false;
    }
    // A save that is still to get its pictures belongs to the game as it was then.
    FinishPendingSave();
    // What the players who have left controlled is saved as the host's.
    if (IsSessionHost()) HostMessages().PurgeDroppedPlayers();

    // The host holds the game still for everybody, and asks every client to say that it has got this far; the
    // world ends the hold once all have. The lobby's start hands its game over by signals of its own.
    CScreenWorld* world = g_pTavoshMivrel ? g_pTavoshMivrel->GetEngineWorld() : nullptr;
    const CScreenMultiPlayer* lobby = g_pTavoshMivrel ? g_pTavoshMivrel->GetEngineMultiPlayer() : nullptr;
    const bool holdSession = IsSessionHost() && world && !(lobby && lobby->m_bStartInProgress);
    if (holdSession) world->StartSaveGameMultiplayerHost();
    const bool saved = [&] {
        if (!WriteBackWorkingSet(*this)) return false;
        // The players' own texts, their notes in the journal and on the maps, go with the game.
        TalkTable().m_override.Save();
        SavedGame description = Describe(*this);
        const Bytes archive = dimmCompressResources();
        description.header.archiveSize = static_cast<uint32_t>(archive.size());
        description.header.archiveChecksum = CUtil::Checksum(archive);

        std::vector<SlotFile> files = {{SaveFiles::GAME, WriteGameFile(std::move(description))},
                                       {SaveFiles::ARCHIVE, archive}};
        if (m_campaign.m_bExpansionPack) files.emplace_back(SaveFiles::EXPANSION_MARKER, ExpansionMarker());
        if (!WriteSlotFolder(root, name, files)) {
            Log("The game could not be saved as %s", name.c_str());
            return false;
        }
        m_pendingSave = {root, JoinPath(root, name), exportCopy};
        if (InSession()) ServeSessionGame(JoinPath(root, name));
        if (g_pTavoshMivrel) g_pTavoshMivrel->GetCacheStatus().InvalidateScreen();
        // The start screen offers to continue it.
        TQWritePrivateProfileString("Game Options", CScreenStart::GetContinueSaveGameName().View(), name.View());
        return true;
    }();
    if (holdSession) HostMessages().RequestClientSignal(CTavoshMessage::SIGNAL_END_MAJOR_EVENT);
    return saved;
}

bool ServeSessionGame(const CString& folder) {
    const std::optional<Bytes> file = ReadFile(JoinPath(folder, SaveFiles::GAME));
    if (!file) return false;
    return dimmServiceFromMemory(CResRef(SaveFiles::SESSION_GAME), RES_GAM, *file, true) != nullptr;
}

void CZorGame::FinishPendingSave() {
    if (!IsSavePending()) return;
    const PendingSave save = std::exchange(m_pendingSave, {});
    if (!FolderExists(save.folder)) return;

    // The pictures only adorn the list: a save without them is whole.
    if (const std::optional<Image> screenshot = Screenshot(*this)) {
        if (!WriteFile(JoinPath(save.folder, SaveFiles::SCREENSHOT), EncodeBmp(*screenshot)))
            Log("The save %s has no screenshot", save.folder.c_str());
    }
    for (int portrait = 0; portrait < MAX_PARTY_SIZE; ++portrait) {
        const CString file = JoinPath(save.folder, SaveFiles::Portrait(portrait));
        const CGameSprite* member = FindObject<CGameSprite>(GetCharacterId(portrait));
        const CResRef picture = member ? member->m_baseStats.m_smallPortrait : CResRef();
        CResHelper<CResBitmap> bitmap(picture);
        const CResBitmap* res = !picture.IsValid() ? nullptr : bitmap.DemandRes();
        if (!res || !WriteFile(file, res->GetBytes())) RemovePath(file);
    }

    if (Options().m_nCloudSaves) {
        const CString copy = dimmCopyToCloud(FileNameOf(save.root), FileNameOf(save.folder), SecondsNow());
        if (copy.IsEmpty() || !CPlatform::CloudSave(FileNameOf(copy)))
            Log("The cloud has no copy of %s", save.folder.c_str());
    }
    if (save.exportCopy) {
        const CString package = ExportPackageName(save.root, FileNameOf(save.folder));
        if (package.IsEmpty() || !dimmZipDirectory(save.folder, package))
            Log("The save %s could not be exported", save.folder.c_str());
    }
}
