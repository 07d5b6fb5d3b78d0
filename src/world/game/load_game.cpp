// Loading: a slot folder of the save root, read and checked whole, and only then made the running game.
#include "app/tavosh_mivrel.h"
#include "campaign/vodiru_maze.h"
#include "foundation/files.h"
#include "foundation/log.h"
#include "res/dimm.h"
#include "res/res_types.h"
#include "res/tlk_table.h"
#include "res/working_set.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/creature/status/fatigue.h"
#include "world/game/game.h"
#include "world/game/game_file.h"
#include "world/game/globals.h"
#include "world/game/object_array.h"
#include "world/game/save_files.h"
#include "world/game/slot_folder.h"
#include "world/rules/journal.h"
#include "world/rules/variable_hash.h"
#include "world/rules/world_map.h"

namespace {

struct CheckedSave {
    SavedGame game;
    std::vector<SavedResource> archive;
};

std::optional<CheckedSave> ReadSave(const CString& folder) {
    const std::optional<Bytes> gameFile = ReadFile(JoinPath(folder, SaveFiles::GAME));
    if (!gameFile) {
        Log("The save %s has no game file", folder.c_str());
        return std::nullopt;
    }
    std::optional<SavedGame> game = ReadGameFile(*gameFile);
    if (!game) return std::nullopt;

    const std::optional<Bytes> archive = ReadFile(JoinPath(folder, SaveFiles::ARCHIVE));
    if (!archive || !ArchiveMatches(game->header, *archive)) {
        Log("The save archive of %s is missing or damaged", folder.c_str());
        return std::nullopt;
    }
    std::optional<std::vector<SavedResource>> resources = ReadSaveArchive(*archive);
    if (!resources) return std::nullopt;
    return CheckedSave{std::move(*game), std::move(*resources)};
}

// A client plays the game that the host sent, which waits in the resource manager. Its areas come from the host as
// they are loaded, so there is no archive.
std::optional<CheckedSave> ReadSessionGame() {
    CRes* resource = dimmGetResObject(CResRef(SaveFiles::SESSION_GAME), RES_GAM);
    if (!dimmDemand(resource)) {
        Log("The host's game has not come");
        return std::nullopt;
    }
    std::optional<SavedGame> game = ReadGameFile(resource->GetBytes().Span());
    if (!game) return std::nullopt;
    return CheckedSave{std::move(*game), {}};
}

void TakeHeader(CZorGame& game, const GameFileHeader& header) {
    game.m_worldTime.m_gameTime = header.gameSeconds * CTimerWorld::TIMESCALE_MSEC_PER_SEC + header.gameTicks;
    game.m_realTimeTicks = header.realTimeTicks;
    game.m_party.gold = header.gold;
    game.m_party.reputation = header.reputation;
    game.m_party.formation = static_cast<int16_t>(header.formation);
    game.m_party.quickFormations = header.quickFormations;
    game.m_party.partyAI = header.flags & GameFileHeader::FLAG_PARTY_AI;

    CampaignState& campaign = game.m_campaign;
    campaign.m_bExpansionPack = header.flags & GameFileHeader::FLAG_EXPANSION;
    campaign.expansionStart = header.flags & GameFileHeader::FLAG_EXPANSION_START;
    campaign.m_bonusCampaign = header.flags & GameFileHeader::FLAG_BONUS_CAMPAIGN;
    campaign.m_hostRuleFlag = header.flags & GameFileHeader::FLAG_ARENA;
    campaign.tutorial = header.flags & GameFileHeader::FLAG_TUTORIAL;
    game.m_familiar.m_bHasFamiliar = header.flags & GameFileHeader::FLAG_HAS_FAMILIAR;
    game.m_familiar.m_familiarSummoner = header.familiarSummoner;
}

void TakeTables(CZorGame& game, SavedGame& saved) {
    for (CVariable& variable : saved.variables) game.GetVariables().AddKey(variable);
    game.GetJournal().Unmarshal(saved.journal);
    game.m_party.storedLocations = std::move(saved.storedLocations);
    game.m_party.pocketPlaneLocations = std::move(saved.pocketPlaneLocations);
    if (saved.header.worldMap.IsValid()) game.GetWorldMap().SetResRef(saved.header.worldMap);
}

bool LoadAreaNamed(CZorGame& game, const CResRef& name, bool makeVisible) {
    if (!name.IsValid()) return true;
    CGameArea* area = game.LoadArea(name);
    if (!area) {
        Log("The area %s of the saved game cannot be loaded", name.GetResRefStr().c_str());
        return false;
    }
    if (makeVisible) game.SetVisibleArea(area->m_id);
    return true;
}

CGameSprite* MakeCreature(const SavedCreature& saved) {
    const auto facing = static_cast<int16_t>(saved.record.facing & 0xFFFF);
    CGameSprite* creature = CGameSprite::Create(saved.file, {}, facing, true, CString(saved.record.name.View()));
    if (!creature) {
        Log("A creature of the saved game cannot be made");
        return nullptr;
    }
    creature->SetResRef(saved.record.creature);
    // The game file keeps the fatigue but not the time it is counted from: the creature tires on from what it
    // was, not from the game's start.
    creature->m_status.m_nTimeOfLastRest = RestTimeForFatigue(creature->m_baseStats.m_fatigue);
    return creature;
}

// Members take their places in the party as they are made; the fixed slots are the saved ones.
bool TakeParty(CZorGame& game, std::vector<SavedCreature>& party, const GameFileHeader& header) {
    for (SavedCreature& member : party) {
        CGameSprite* creature = MakeCreature(member);
        if (!creature || !creature->Unmarshal(member.record, true, false)) return false;
        game.m_party.globalCreatures.push_back(creature->GetId());
        game.GetNamedCreatures().SetKeyValue(creature->m_szScriptName.View(), creature->GetId());
    }
    PartyState& state = game.m_party;
    std::array<int32_t, MAX_PARTY_SIZE> slots = {NO_OBJECT, NO_OBJECT, NO_OBJECT, NO_OBJECT, NO_OBJECT, NO_OBJECT};
    for (size_t portrait = 0; portrait < state.members.size(); ++portrait) {
        const int8_t slot = header.memberSlots[portrait];
        if (slot < 0 || slot >= MAX_PARTY_SIZE || slots[slot] != NO_OBJECT) return true;  // as the party made them
        slots[slot] = state.members[portrait];
    }
    state.characterSlots = slots;
    state.protagonistId = game.GetCharacterSlot(header.protagonistSlot);
    return true;
}

bool TakeGlobals(CZorGame& game, std::vector<SavedCreature>& globals) {
    for (SavedCreature& saved : globals) {
        CGameSprite* creature = MakeCreature(saved);
        if (!creature || !creature->Unmarshal(saved.record, false, false)) return false;
        game.m_party.globalCreatures.push_back(creature->GetId());
        game.GetNamedCreatures().SetKeyValue(creature->m_szScriptName.View(), creature->GetId());
        // The game file keeps no list of familiars: a familiar is known again by its side.
        if (creature->GetAIType().m_nEA == CAIObjectType::EA_FAMILIAR) game.AddCharacterToFamiliars(creature->GetId());
        if (saved.record.flags & CSavedGamePartyCreature::FLAG_NOT_PLACED) continue;
        CGameArea* area = game.LoadArea(saved.record.area);
        if (!area) {
            Log("The area %s of the creature %s cannot be loaded", saved.record.area.GetResRefStr().c_str(),
                creature->m_resRef.GetResRefStr().c_str());
            return false;
        }
        creature->AddToArea(area, {saved.record.x, saved.record.y}, 0, creature->GetStartingList());
    }
    return true;
}

bool Build(CZorGame& game, SavedGame& saved) {
    const GameFileHeader& header = saved.header;
    TakeHeader(game, header);
    TakeTables(game, saved);
    return LoadAreaNamed(game, header.visibleArea, true) && LoadAreaNamed(game, header.masterArea, false) &&
           TakeParty(game, saved.party, header) && TakeGlobals(game, saved.globals);
}

}  // namespace

bool CZorGame::LoadGame(bool progressBarRequired, bool progressBarInPlace) {
    const CString root = GetDirSaveRoot(0);
    const CString name = m_lifecycle.saveName;
    const bool client = IsSessionClient();
    if (!client && (root.IsEmpty() || !IsSlotFolderName(name))) {
        Log("\"%s\" is no name of a saved game", name.c_str());
        return false;
    }
    if (!client) RecoverSlotFolder(root, name);
    std::optional<CheckedSave> save = client ? ReadSessionGame() : ReadSave(JoinPath(root, name));
    if (!save) {
        Log("The saved game %s is refused, and the game goes on as it was", name.c_str());
        return false;
    }

    DestroyGame(progressBarRequired, progressBarInPlace);
    // Every machine of a session builds the game alike, and so names its objects alike.
    if (InSession()) m_objects->RestartIds();
    InitGame();
    m_lifecycle.loading = true;
    dimmAddToWorkingSet(std::move(save->archive));
    // A client has the players' texts from the host once the game has come.
    if (!client) TalkTable().m_override.Load();
    // The players of a session fetch the game from here.
    if (!client && InSession()) ServeSessionGame(JoinPath(root, name));
    GetVodiruMaze().Unmarshal();
    const bool built = Build(*this, save->game);
    m_lifecycle.loading = false;
    m_lifecycle.loaded = built;
    if (!built) {
        Log("The saved game %s could not be built whole", name.c_str());
        return false;
    }
    // The members come back chosen as they were saved, and the action bar offers what they can do.
    SelectToolbar();
    return true;
}
