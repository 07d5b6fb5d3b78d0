// The game object: everything about the game being played that belongs to no one area or creature. There is one for the
// whole run; reach it through Game() in globals.h.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "foundation/containers.h"
#include "world/game/game_state.h"
#include "world/rules/game_save.h"
#include "world/rules/timer_world.h"

class CAIAction;
class CAIGroup;
class CAIIdList;
class CGameAIGame;
class CGameArea;
class CGameJournal;
class CGameObjectArray;
class CGameOptions;
class CGamePermission;
class CGameRemoteObjectArray;
class CGameSprite;
class CItem;
class CMemINI;
class CMoveList;
class CMultiplayerSettings;
class CRuleTables;
struct CSaveGameSlot;
class CStore;
class CVariableHash;
class CVidBitmap;
class CVidCell;
class CZorPaletteLibrary;
class CVodiruMaze;
class CVRamPool;
class CWorldMap;
class CZorButtonArray;
class SearchQueue;
struct ServerStores;
struct TravellingPiles;

class CZorGame {
public:
    static constexpr int MAX_AREAS = 12;
    static constexpr int REPUTATION_MULTIPLIER = 10;
    // A scripted pointer moves this many pixels of the world a tick across, at speed 1.
    static constexpr int32_t MIN_CURSOR_SPEED = 4;

    static constexpr int32_t PROGRESSBAR_AREA_ADDITIONAL = 3'000'000;
    static constexpr int32_t PROGRESSBAR_CACHING_ADDITIONAL = 3'000'000;
    static constexpr int32_t PROGRESSBAR_GAME_ADDITIONAL = 5'000'000;

    static constexpr uint32_t STRREF_CANNOT_SAVE_NOW = 0xF00378;
    static constexpr uint32_t STRREF_NO_REASON = UINT32_MAX;

    static constexpr const char* CHAPTER_GLOBAL = "CHAPTER";
    static constexpr const char* DREAM_GLOBAL = "DREAM";
    static constexpr const char* SILHOUETTE_PORTRAIT_SM = "noportls";

    enum SaveSlot {
        SAVESLOT_AUTO,
        SAVESLOT_QUICK,
        SAVESLOT_FINAL,
        SAVESLOT_AUTO_MHX,
        SAVESLOT_QUICK_MHX,
        SAVESLOT_FINAL_MHX
    };
    // How many slots have a name of their own: the rows of "SAVENAME".
    static inline int32_t SAVESLOT_NUMBER = 6;

    CZorGame();
    ~CZorGame();
    CZorGame(const CZorGame&) = delete;
    CZorGame& operator=(const CZorGame&) = delete;

    // Set once the members stand, and until they begin to go.
    static CZorGame* Instance() { return s_instance; }

    // ---- What the game holds

    CRuleTables& GetRuleTables() const { return *m_rules; }
    CGameOptions& GetOptions() const { return *m_options; }
    CGameObjectArray& GetObjectArray() const { return *m_objects; }
    CGameRemoteObjectArray& GetRemoteObjectArray() const { return *m_remoteObjects; }
    CVariableHash& GetVariables() const { return *m_variables; }
    // The script name of each global creature, with its id as the value.
    CVariableHash& GetNamedCreatures() const { return *m_namedCreatures; }
    // The events whose object a script can name as LastTrigger.
    const CAIIdList& GetLastTriggerList() const { return *m_lastTriggerList; }
    CAIGroup& GetGroup() const { return *m_group; }
    CZorButtonArray& GetButtonArray() const { return *m_buttonArray; }
    // The holder of the game's own script, made at the first call in each game. Null while the registry is full.
    CGameAIGame* GetGameAI();

    CGameJournal& GetJournal() const { return *m_journal; }
    CWorldMap& GetWorldMap() const { return *m_worldMap; }
    CMultiplayerSettings& GetMultiplayerSettings() const { return *m_multiplayerSettings; }
    CGamePermission& GetLocalPermissions() const { return *m_localPermissions; }
    CMoveList& GetDelayedMoves() const { return *m_delayedMoves; }
    CMoveList& GetWaitingMoves() const { return *m_waitingMoves; }

    CVRamPool& GetVRamPool() const { return *m_vramPool; }
    SearchQueue& GetSearchQueue() const { return *m_searchQueue; }
    CVodiruMaze& GetVodiruMaze() const { return *m_maze; }
    // "resdata": what the campaign's rules know of each creature animation, such as the armour that a blow sounds on.
    const CMemINI& GetResourceData() const { return *m_resourceData; }

    // "MPALETTE": each row is a gradient that a colour range can take.
    const CVidBitmap& GetRangeColorBitmap() const { return *m_rangeColors; }
    CZorPaletteLibrary& GetPaletteLibrary() const { return *m_paletteLibrary; }

    // Frees the objects and items that left the game in the frame before.
    void FreeDiscarded();
    // The clock of the scripts' real-time timers, which pauses do not stop: a tick on every second timer update, while
    // a game is set up and not being loaded or torn down.
    void CountRealTime(uint32_t updateCounter);

    // ---- Campaigns

    // Also takes the starting experience and its caps from the table.
    void SetStartArea2DA(const CResRef& table);
    // The table of the party that a new game of engine mode 2 begins with.
    void SetStartParty2DA(const CResRef& table);
    // Makes the campaign's rules those of the game. False, with no campaign at all, when the rules refuse it.
    bool SetCampaign(const CString& campaign);
    // The party moves on to the campaign's world map and world script.
    void MoveToCampaign(const CString& campaign);
    // The resource name of the world map that the game travels on.
    CResRef GetWorldmapName() const;

    // ---- Options

    void LoadOptions();
    void SaveOptions();
    // Hands the volumes to the mixer, or a share of them during a fade.
    void ApplyVolumeSliders(float share = 1);
    static bool Is3DSound(int channel);
    int32_t GetScrollSpeed() const;
    // Flips bit 0 to 7 of the health-bar settings, and gives the settings as they were.
    uint8_t ToggleHealthbar(int32_t bit);

    // ---- The world screen's frame

    // What the game does when the world screen comes and goes.
    void WorldEngineActivated();
    void WorldEngineDeactivated();

    // ---- Rest

    // The party rests now, here, whatever a session would say (rest.cpp): one night, or with "Heal Party on Rest" as
    // many as heal it, while an inn's price can be paid; a dream may follow. True when at least one night was rested.
    bool RestPartyPrivate(uint8_t dream, int32_t hitPoints, bool atInn, bool announce, int32_t price);

    // ---- Characters as files (character_files.cpp)

    // Of the string references in a creature's sound set, the one of its biography.
    static constexpr int SOUND_BIOGRAPHY = 74;
    // The player's own text that is the biography of the character in that slot.
    static constexpr uint32_t BiographyOfSlot(int slot) { return 0xF0000D + static_cast<uint32_t>(slot); }

    // Into the characters folder as NAME.chr, with its biography as NAME.bio; on a touch screen, with `package`, also
    // packed as one file to share. False, with nothing written, for a name that is no name of a character file: at
    // most eight characters, none of them . ? : < > | * / \ or a double quote.
    bool CharacterExport(int32_t id, const CString& name, int32_t package);
    // A new creature, in no area, from the character file of that name, and the file's version (VersionNumber). With
    // a character slot, the biography that came with it becomes that slot's. NO_OBJECT when it cannot be read or made.
    int32_t CharacterImport(const CString& name, int32_t& version, int32_t slot);
    // The names of the character files there are, sorted.
    CStringList GetImportCharacters() const;
    // Whether the sibling edition has saved games to take a party from.
    bool GetCanImportSavedGames() const;
    // What character creation offers (creation_lists.cpp): every creature script; the sound sets, each the name
    // that its sounds share but for their last letter, upper-cased; the player's own pictures in the portraits
    // folder, each size by its own name.
    CStringList GetScripts() const;
    CStringList GetSounds() const;
    CStringList GetPortraits() const;

    // ---- A new party (party_setup.cpp)

    // The party becomes the characters of the slots: those who stay keep their portraits and those who came into a
    // slot follow, in slot order; a member whose slot was emptied leaves.
    void UpdateCharacterSlots();
    // The members come into the world at the start points of the kind of game, and the party takes the starting
    // reputation of the protagonist's alignment. With `keepPlaces` a member who stands in an area stays there, as
    // when a campaign, the expansion or a session will place the party.
    void SetupCharacters(bool keepPlaces);
    // Also takes the first portrait, which outside engine mode 2 is what makes a protagonist.
    void MakeCharacterProtagonist(int32_t id);
    // Every character of the slots and the party is deleted, but for the protagonist with `keepProtagonist`.
    void DeleteCharacters(bool keepProtagonist);
    // The expansion is played from now on (expansion_upgrade.cpp). Its companions take its dialogues and dreams, and
    // every member its starting equipment. With `owed`, a member that was not `newCharacter` is given `experience`,
    // or with -1 what it lacks of the expansion's starting experience.
    void UpdatePartyToExpansionPack(bool newCharacter, bool owed, int32_t experience);
    // The text of the biography of the character in that slot. A client asks the host, which tells everybody.
    void ChangeBiography(uint8_t slot, const CString& text);

    // ---- The party's death

    // Sends the deaths that wait to be told.
    void DispatchCharacterDeathMessage();
    // Sets the countdown after which the sequence starts.
    void ReadyCharacterTerminationSequence();
    void StartCharacterTerminationSequence();

    // ---- A game's beginning, saving, loading and end

    // Throws the running game away and sets up an empty one.
    void NewGame(bool progressBarRequired, bool progressBarInPlace);
    // What every game begins with, new or loaded: it is running, and the fog of war and the rules of who is seen are
    // back on, whatever the scripts of the game before had switched.
    void InitGame();
    // A refusal gives its text in `reason`.
    bool CanSaveGame(uint32_t& reason, bool allowClient, bool restCheck, bool combatCheck);
    // Into the slot folder m_lifecycle.saveName of the running game's save root. True once the game file, the save
    // archive and the expansion marker are all on disk; the old save of that name is replaced only then. The pictures
    // follow at the next SynchronousUpdate, or at FinishPendingSave.
    // A host's save holds a running session still until every client has signalled that it got that far.
    bool SaveGame(bool progressBarRequired, bool progressBarInPlace, bool allowDisplay, bool exportCopy);
    // Writes the screenshot and the portraits of the save just made, and its cloud copy.
    void FinishPendingSave();
    bool IsSavePending() const { return !m_pendingSave.folder.IsEmpty(); }
    // The save m_lifecycle.saveName. It is read and checked whole first: a save that is missing or damaged is refused
    // with the running game left as it was. Only then is that game replaced. False also when the new one cannot be
    // built; what was built of it is then for the caller to destroy.
    bool LoadGame(bool progressBarRequired, bool progressBarInPlace);
    void DestroyGame(bool progressBarRequired, bool progressBarInPlace);
    // The game's work in each frame that draws: the rest of a save, and the quitting that may follow it.
    void SynchronousUpdate();

    // ---- Saved games on disk

    // The folder of the saves: of the running kind of game (kind 0), of single play (1) or of a session (2). Empty
    // when the campaign's table names no usable folder.
    CString GetDirSaveRoot(int kind) const;
    // The folder of the running game's own save slot, under that root; empty when either names none.
    CString GetDirSave() const;
    // The folder of a save slot of its own (SAVESLOT_AUTO ...). Of several that take turns, `kind` 1 gives the one to
    // write next, 2 the one written last, 0 the first.
    CString GetSaveGameName(int slot, int kind) const;
    bool SaveGameExists(const CString& name, uint8_t root) const;
    // Only ever one slot folder under the root, with its cloud copy. False when it cannot be removed.
    bool DeleteSaveGame(const CString& name);
    // The slot folders that hold a game, in byte order with the slots of their own last. With Filter Games set,
    // `withoutMarker` keeps only saves of a game without the expansion, `withMarker` only those with it.
    CStringList GetSaveGames(bool fullPath, bool bothRoots, int unused, bool withoutMarker, bool withMarker,
                             bool sibling) const;
    // Paths of the saves that a new party may take characters from, of this edition and its sibling.
    CStringList GetImportableSaveGames() const;
    // Null when the folder holds no readable game.
    std::unique_ptr<CSaveGameSlot> BuildGameSlot(const CString& slotName, const CString& path, bool importing) const;
    // Its table, on the Lua stack.
    void PushGameSlot(const CSaveGameSlot& slot, int index) const;

    // ---- Areas

    // Null for an empty slot, or no slot at all.
    CGameArea* GetAreaInSlot(int slot) const;
    CGameArea* GetArea(const CResRef& name) const;
    CGameArea* GetVisibleArea() const { return GetAreaInSlot(m_visibleArea); }
    // Whether a loaded area goes by that id as an owner of objects.
    bool FindAreaID(int32_t id) const;
    std::vector<CGameArea*> GetLoadedAreas() const;
    // An empty area in the first free slot; null when there is none.
    CGameArea* CreateArea();
    void DeleteArea(int slot);
    // The loaded area of that name, loading it if need be; null when that fails.
    CGameArea* LoadArea(const CResRef& name);
    void SetVisibleArea(uint8_t slot) { m_visibleArea = slot; }
    // Outside engine mode 3, whether a loaded area has a layout of its own for the night.
    bool ExtendedDayNightAreaActive() const;
    // The caption under a loading picture that a script named: one engine string for every picture.
    uint32_t GetParchmentCaption(const CResRef& parchment) const;
    // The loading screen shows one of its random pictures, or at PARCHMENT_SPECIFIED, the first number past them, the
    // one that a script named.
    static constexpr int32_t PARCHMENT_SPECIFIED = 6;

    // ---- Party

    // Each answers -1 for an empty slot, or a creature that is no member.
    int32_t GetCharacterId(int portrait) const;
    int32_t GetCharacterSlot(int slot) const;
    int16_t GetCharacterPortraitNum(int32_t id) const;
    int16_t GetCharacterSlotFromId(int32_t id) const;
    int16_t GetFixedOrderCharacterPortraitNum(int32_t id) const { return GetCharacterSlotFromId(id); }
    // The weapon quick slots that the action bar offers the member at that portrait.
    int GetNumQuickWeaponSlots(int16_t portrait) const;
    // The item in a member's equipment slot, with its name, icon and resource name, and its count when it stacks. No
    // item for an unknown character or slot.
    void InventoryInfoPersonal(int16_t portrait, int16_t slot, CItem*& item, uint32_t& name, CResRef& icon,
                               CResRef& resRef, uint16_t& count) const;
    int32_t GetProtagonist() const;
    // The protagonist that engine mode 2 keeps; elsewhere the first portrait is the protagonist whatever is stored.
    void SetProtagonist(int32_t id);
    // A bit for each slot whose character the local player controls.
    uint8_t GetCharactersControlled() const;
    // The character leaves the party and the selection, and stays where it is as the game's own creature.
    void ClearCharacterSlot(int slot);
    // At that portrait, or after the others, and in the first free character slot; it stops being an ally or a
    // familiar. False when the party has no room for it, or it is no creature or a member already.
    bool AddCharacterToParty(int32_t id, int16_t portrait);
    // Out of its portrait and character slot, or else out of those who wait for room, which `fromOverflow` tells.
    // False when it is in neither.
    bool RemoveCharacterFromParty(int32_t id, bool& fromOverflow);
    // To wait for room in a full party, which it always may.
    void AddCharacterToOverflow(int32_t id);
    // Only the slot is written: a new character takes its place before the party is formed from the slots. Nothing
    // for a slot outside 0 to 5.
    void SetCharacterSlot(int slot, int32_t id);
    // The party becomes those of `order` that exist, in that order; those who leave it lose their slots and those who
    // join take free ones. The first `overflowCount` of `overflow` wait for room. The host then tells the others.
    void UpdateCharacterPartyOrder(const std::array<int32_t, MAX_PARTY_SIZE>& order, int overflowCount,
                                   const std::vector<int32_t>& overflow);
    // The two portrait places trade their characters; each keeps its character slot.
    void SwapCharacters(int32_t first, int32_t second);

    int16_t GetNumCharacters() const { return static_cast<int16_t>(m_party.members.size()); }
    bool IsPartyMember(int32_t id) const { return GetCharacterPortraitNum(id) >= 0; }
    bool IsAlly(int32_t id) const;
    bool IsFamiliar(int32_t id) const;
    // A creature that is neither a member, an ally nor a familiar yet becomes an ally. Each answers whether the list
    // changed.
    bool AddCharacterToAllies(int32_t id);
    bool RemoveCharacterFromAllies(int32_t id);
    // Once each.
    void AddCharacterToFamiliars(int32_t id);
    bool RemoveCharacterFromFamiliars(int32_t id);
    // A familiar's name drawn from the pool of the summoner's alignment and level (1 to 9), which loses it; the
    // alignment's own familiar once the pool is empty. Nothing for an alignment without familiars.
    CResRef GetFamiliar(uint8_t level, uint8_t alignment);
    // The first of that name from the pool of an alignment and level, each 0 to 8; nothing for other indices.
    void RemoveFamiliarResRef(const CResRef& name, uint8_t alignment, uint8_t level);
    // The allies that count against the limit on summoning.
    int GetNumSummoned() const;
    // The allies that count against the limit on celestial servants, in an area or not.
    int GetNumSummonedDiva() const;
    // The members that exist, in portrait order.
    std::vector<CGameSprite*> GetPartyMembers() const;
    // The average of the members' highest class levels; an empty party has level 0.
    int32_t GetAveragePartyLevel() const;
    // Gives the new party-AI flag.
    bool ToggleAI();
    // The kills of the members over the whole game.
    uint32_t GetTotalPartyKillsNumber() const;

    // Rebuilds the party's list of where each member stands (CMessageUpdateStoredPartyLocations::PARTY), or the list
    // of the pocket plane, and tells the other players.
    void StorePartyLocations(int32_t list);
    // Sends each member who stands elsewhere back to its place of that list, `actor` last. ACTION_DONE once all are
    // on their way, else the answer of the move that is not.
    int16_t RestorePartyToLocations(CGameSprite* actor, int32_t list);
    // Every creature of the game's own that stands in area `from` goes to the point in area `to`.
    void MoveGlobals(const CResRef& from, const CResRef& to, CPoint point, int32_t actorId);
    // The travel region that the creatures of the character slots are crossing.
    void SetPartyTriggerID(int32_t id);
    // The host's moves between areas, for every player (area_travel.cpp): it tells the clients, which then run the
    // same move on their own copies. -1 stands for a creature or region that this machine does not know.
    void LeaveAreaLuaMultiplayer(int32_t creatureId, CPoint point, int16_t facing, const CResRef& area,
                                 const CResRef& parchment);
    void LeaveAreaNameMultiplayer(int32_t creatureId, int32_t regionId, const CResRef& area);
    // Of the selected member; 0 without one.
    int32_t GetSelectedCarried() const;
    int32_t GetSelectedMaxEncumbrance() const;

    // ---- Rest (rest.cpp)

    // False with the reason's text when the party may not rest now.
    bool CanRestParty(uint32_t& reason, uint8_t mode);
    // `dream` 255 lets the game choose; `hitPoints` are healed each period, and at an inn each period costs `price`.
    // A pause is lifted first, unless at an inn. In a session the host rests for all, and a client asks it to. 1 when
    // the party rested here, or the rest went to the host.
    int32_t RestParty(uint8_t dream, int32_t hitPoints, bool atInn, bool announce, int32_t price);
    // True when a member's dream script has something to say instead of the rest, and has begun to say it.
    bool CheckForInteractiveDream();
    // The engine string that asks whether to rest, and that an allowed rest leaves as its reason.
    static constexpr uint32_t STRREF_REST_ASK = 0xF0039F;

    enum Criterion {
        GROUP_WEAKEST = 1,
        GROUP_STRONGEST,
        GROUP_MOSTDAMAGED,
        GROUP_LEASTDAMAGED,
        GROUP_STRONGEST_MALE,
        GROUP_WORSTAC,
        GROUP_BESTAC
    };
    // The living member who fits best; of equals, the first in portrait order.
    int32_t GetCharacterCriteria(Criterion criterion) const;

    // As CAIGroup::GroupAction, for the whole party.
    void PartyAction(const CAIAction& action, bool clearFirst, const CAIAction* leaderAction = nullptr);

    // In tenths of a point, by that much or `absolute`ly to that, within the bounds of reputation. The other players
    // hear of it, unless it came from them.
    void ReputationAdjustment(int16_t change, bool absolute);
    // To whole `points`; with `clamp` within 1 to 20 of them.
    void SetReputation(int16_t points, bool clamp);
    // The change that the reputation table gives for a kind of deed at the present reputation, in whole points. A
    // kind outside the table takes the table's default.
    static constexpr int16_t KILL_INNOCENT = 0;
    static constexpr int16_t KILL_FIST = 3;
    static constexpr int16_t MONEY_CHURCH = 4;
    static constexpr int16_t KILL_WATCHER = 9;
    static constexpr int16_t KILL_SOLDIER = 10;
    static constexpr int16_t KILL_GUARD = 11;
    void ChangeReputation(int16_t kind);
    // The column of the reputation table that holds the gift a temple takes as generous at each step.
    static constexpr int16_t BASE_CHURCH = 8;
    // Shared evenly among the living members.
    void AddPartyXP(int32_t experience);
    // Takes the difficulty that the options give as the game's modifier, in percent, and tells the scripts of it.
    void InitDifficulty();
    int32_t GetDifficultyModifier() const { return m_difficultyModifier; }

    // Engine mode 3: what the protagonist is dressed as; 0 for nothing. Putting on a disguise is for his figure to
    // allow; with `refresh` he also stops what he was doing, and taking it off takes off the robe as well.
    int32_t GetZorureziDisguise() const;
    void SetZorureziDisguise(int32_t disguise, bool refresh);
    // Engine mode 3: the factions that the party has joined, as bits that add to a creature's own faction. While the
    // cache is in use these are the ones it took, so that a screen which asks for every item of every member on every
    // frame reads no variables.
    uint8_t GetZorureziFactionFlags() const;
    void CacheZorureziFactionFlags();
    void UseCachedZorureziFactionFlags(bool use);

    // Whether one of the party carries an effect that forbids saving.
    bool FilterSounds() const;

    // ---- Feedback

    // What the party as a whole is told of, with the value that each kind takes.
    static constexpr uint16_t FEEDBACK_GOLD = 1;        // the amount, negative for a loss
    static constexpr uint16_t FEEDBACK_EXPERIENCE = 2;  // the amount
    static constexpr uint16_t FEEDBACK_ITEMGAINED = 3;
    static constexpr uint16_t FEEDBACK_ITEMLOST = 4;
    static constexpr uint16_t FEEDBACK_TIMEPASSEDJOURNEY = 6;  // in ticks
    static constexpr uint16_t FEEDBACK_INVENTORYFULL_ITEMDROPPED = 8;
    static constexpr uint16_t FEEDBACK_JOURNAL = 9;  // the entry's text
    static constexpr uint16_t FEEDBACK_MAPREVEALED = 10;
    static constexpr uint16_t FEEDBACK_WIZARD_SPELLS_DISABLED = 11;  // the creature
    static constexpr uint16_t FEEDBACK_PRIEST_SPELLS_DISABLED = 12;  // the creature
    static constexpr uint16_t FEEDBACK_JOURNAL_PLAIN = 13;           // the entry's text
    // The text reference of a kind of feedback line. Engine mode 3 gives each companion lines of its own, by script
    // name; otherwise the name does not matter. -1 for a kind without a line.
    uint32_t GetFeedback(const CString& scriptName, int32_t kind) const;

    // A line in the message log, for every player or for those whom it concerns. An unknown kind shows nothing.
    void FeedBack(uint16_t kind, int32_t value);

    // ---- Tokens (tokens.cpp)

    // The speaker's tokens, which a conversation sets.
    static constexpr const char* TOKEN_GABBER = "GABBER";
    static constexpr const char* TOKEN_GABBER_SIRMAAM = "SIRMAAM";
    static constexpr const char* TOKEN_GABBER_GIRLBOY = "GIRLBOY";
    static constexpr const char* TOKEN_GABBER_BROTHERSISTER = "BROTHERSISTER";
    static constexpr const char* TOKEN_GABBER_LADYLORD = "LADYLORD";
    static constexpr const char* TOKEN_GABBER_MALEFEMALE = "MALEFEMALE";
    static constexpr const char* TOKEN_GABBER_HESHE = "HESHE";
    static constexpr const char* TOKEN_GABBER_HISHER = "HISHER";
    static constexpr const char* TOKEN_GABBER_RACE = "RACE";
    static constexpr const char* TOKEN_GABBER_HIMHER = "HIMHER";
    static constexpr const char* TOKEN_GABBER_MANWOMAN = "MANWOMAN";
    static constexpr const char* TOKEN_GABBER_SONDAUGHTER = "SONDAUGHTER";
    static constexpr const char* TOKEN_GABBER_CLASS = "CLASS";
    // The protagonist's, which character creation sets and UpdateTokens renews.
    static constexpr const char* TOKEN_HESHE = "PRO_HESHE";
    static constexpr const char* TOKEN_HISHER = "PRO_HISHER";
    static constexpr const char* TOKEN_HIMHER = "PRO_HIMHER";
    static constexpr const char* TOKEN_SIRMAAM = "PRO_SIRMAAM";
    static constexpr const char* TOKEN_GIRLBOY = "PRO_GIRLBOY";
    static constexpr const char* TOKEN_BROTHERSISTER = "PRO_BROTHERSISTER";
    static constexpr const char* TOKEN_LADYLORD = "PRO_LADYLORD";
    static constexpr const char* TOKEN_MALEFEMALE = "PRO_MALEFEMALE";
    static constexpr const char* TOKEN_MANWOMAN = "PRO_MANWOMAN";
    static constexpr const char* TOKEN_SONDAUGHTER = "PRO_SONDAUGHTER";
    static constexpr const char* TOKEN_MASTERMISTRESS = "PRO_MASTERMISTRESS";
    static constexpr const char* TOKEN_FAMILIAR_SUMMONER = "FAMILIAR_SUMMONER";
    static constexpr const char* TOKEN_CREATURE = "CREATURE";
    static constexpr const char* TOKEN_RESOURCE = "RESOURCE";
    static constexpr const char* TOKEN_GOLDAMOUNT = "GOLDAMOUNT";
    static constexpr const char* TOKEN_CHARNAME = "CHARNAME";  // the protagonist's name

    // The text that talk-table strings show for <NAME>.
    void SetToken(const CString& name, const CString& text);
    // The protagonist's tokens as that creature gives them, fetched anew: its name, the pronouns of its gender and the
    // rows of "TOKENTXT" that are the protagonist's. Nothing without a creature.
    void UpdateTokens(const CGameSprite* protagonist);
    // The rows of "TOKENTXT" about the protagonist, or those about a conversation partner: each sets its token to one
    // of its two texts, by a statistic of the creature.
    void ApplyTokenTexts(const CGameSprite& creature, bool protagonistRows);
    // A conversation partner's forms of address and pronouns (SIRMAAM ... SONDAUGHTER), by its sex.
    void SetGabberGenderTokens(const CGameSprite& creature);
    // Whether the journal's menu may lie over the active screen.
    bool GetJournalOpenable() const;

    // Fixes where the characters that are made in the coming arbitration will start.
    void MultiplayerSetCharacterCreationLocation();
    // The permissions and session settings that the "Multiplayer" options keep for a new session. Only the host
    // holds them; on a client both do nothing.
    void LoadMultiPlayerPermissions();
    void SaveMultiPlayerPermissions();

    // ---- The pointer

    void SetState(PointerMode mode, int32_t parameter = 0);
    void SetIconIndex(uint8_t icon);
    // The group leader's readied spell, item or ability takes the point or the object as a target. Each answers whether
    // the order has all its targets now, and then gives it; (-1, -1) and -1 end the picking with the targets so far.
    bool UseMagicOnGround(CPoint point);
    bool UseMagicOnObject(int32_t id);
    // While they are switched on, the creatures that the party sees in the visible area show their tooltips. The
    // area's tick switches them on for one frame at a time, which RenderCreatureTooltips draws.
    void ShowCreatureTooltips(bool shown);
    void RenderCreatureTooltips();

    // A creature that takes no orders now is not selected.
    void SelectCharacter(int32_t id, bool withSound);
    // A debug key's step of the leader's figure: '1' the next armour, '6' and '7' a frame back and on.
    void StepAnimation(uint8_t key);
    // Selects that member alone, or with Ctrl or Shift held adds it to the selection or takes it out. While an order
    // waits for its target, the member becomes the target instead.
    void OnPortraitLClick(int16_t portrait);
    void UnselectAll();
    // Every member in the visible area that takes orders, or with Shift held none of them; true when the selection
    // changed.
    bool SelectAll(bool withSound);
    // The action bar's toolbar for what is selected now.
    void SelectToolbar();
    // Selects the member and brings it into view, in its own area.
    void OnPortraitLDblClick(int16_t portrait);
    void CenterOnGroupLeader();
    // Back to plain play, with no button of the action bar held.
    void EndPicking();

    // ---- What the game draws into menu items

    // The colours that a choice of that kind (1 to 6) offers, as gradient chips in rows from the top left. There are
    // as many columns as make the chips nearest to square: round(sqrt(count x width / height)).
    void RenderPalette(const CRect& rect, int palette);
    // The colours that a choice of that kind (1 to 6) offers; -1 for another kind.
    int32_t GetPaletteSize(int32_t kind) const;
    // Nothing for a portrait without a member.
    void RenderPortrait(int portrait, const CRect& rect, bool onWorldScreen);
    // The member's hit points as a bar that fills from the bottom, or from the left when it lies on its side.
    void RenderHealthbar(int portrait, const CRect& rect);
    // The figure of the creature of that id, as the inventory shows it.
    void RenderAppearance(int id, const CRect& rect);
    // The edited character's colour of that kind.
    void RenderColorDisplay(const CRect& rect, int which, bool pressed);
    // Over the creature's head, while it is in the visible area of the world screen.
    void RenderCharacterTooltip(int32_t characterId, const CString& text);
    // The one being made while character creation is active, else the active screen's selected member.
    CGameSprite* GetEditedCharacter() const;
    // Eight directions, for the arrows at the edge of the view that point to creatures outside it.
    CVidCell& GetArrowCell();
    // Has the portrait's picture drawn anew; `reason` says what changed.
    void UpdatePortrait(int16_t portrait, uint32_t reason);
    // Shows or hides the portrait of that character slot.
    void EnablePortrait(int16_t slot, bool on);

    // ---- Keys

    // Makes the key, with Ctrl held or not, that binding's, and no other's.
    void LoadKey(int32_t key, int binding, bool needsCtrl = false);
    // Reads the player's bindings again, through the scripts' key-binding loader, which hands each to LoadKey. Without
    // a loader, or when it fails, the bindings stay as they were.
    void LoadKeymap();

    // ---- Items

    // Each gives the text of a refusal in `reason` (item_rules.cpp). A slot takes its kind of item, from a character
    // who may use it and has the hands free for it; any item goes into the pack. `creature` stands in for a portrait
    // of -1.
    bool CheckItemSlot(int16_t portrait, int32_t slot, const CItem& item, uint32_t& reason,
                       const CGameSprite* creature = nullptr);
    // Exchanges or stacks what is in the hand and what is in an equipment slot, or with an empty hand takes `count`
    // of the slot's item out. What leaves the slot is taken off first, and what comes in is put on. A cursed item
    // that is worn or in hand stays (item_swaps.cpp).
    static constexpr uint16_t WHOLE_STACK = 0xFFFF;
    bool SwapItemPersonal(int16_t portrait, int32_t slot, std::unique_ptr<CItem>& hand, uint32_t& reason,
                          uint16_t count = WHOLE_STACK, uint8_t mode = 0, CGameSprite* creature = nullptr);
    // The picture that shades an item which is unidentified, or of no use to the selected character; none for no item.
    CResRef GetItemTint(const CItem* item) const;
    // The kind of a container (CGameContainer::KIND_PILE for a ground pile); -1 for no container.
    int32_t GetContainerType(int32_t containerId) const;
    // Ground piles that wait for their area to be loaded.
    TravellingPiles& GetTransitionPiles() const { return *m_transitionPiles; }
    // Forgets the piles, and the area and point they were bound for.
    void ClearTransitionPiles();
    // The host's cache of the stores and bags that are in use, whose copies there are the true ones. A demand loads the
    // store, or with `writeBack` writes the held copy into the resources for a screen to load; false when the cache is
    // full. The last release writes the store back.
    static constexpr int MAX_SERVER_STORES = 12;
    CStore* GetServerStore(const CResRef& store) const;
    bool DemandServerStore(const CResRef& store, bool writeBack);
    void ReleaseServerStore(const CResRef& store);
    // Whether the party may go into a store now; a refusal gives its text in `reason` (store_entry.cpp).
    bool CanEnterStore(uint32_t& reason);
    // Writes every cached store into the working set, for a save.
    void MarshalServerStores();
    // Forgets them all, with the game.
    void ClearServerStores();

    // Containers and ground piles, by id. The slot NEW_SLOT of a container takes any free one. A swap with an empty
    // hand takes the slot's item out; false when nothing moved.
    bool SwapItemGround(int32_t containerId, int16_t slot, std::unique_ptr<CItem>& hand, uint32_t& reason,
                        uint16_t count = WHOLE_STACK, uint8_t mode = 0);
    // The same for a pack slot of the member at that portrait.
    bool SwapItemPersonalInventory(int16_t portrait, std::unique_ptr<CItem>& hand, int16_t slot, uint32_t& reason,
                                   uint16_t count = WHOLE_STACK, uint8_t mode = 0, bool stack = true);
    int32_t GetNumGroundSlots(int32_t containerId) const;
    // The item in a slot of a container or pile, as InventoryInfoPersonal gives it.
    void InventoryInfoGround(int32_t containerId, int16_t slot, CItem*& item, uint32_t& name, CResRef& icon,
                             CResRef& resRef, uint16_t& count) const;
    // The first empty pack slot of the member at that portrait; -1 when there is none.
    int16_t FindEmptyItemPersonalInventory(int16_t portrait) const;
    void CompressContainer(int32_t containerId);
    // An item that has no place left goes wherever it can near its owner, so that it is never lost.
    void PanicRescueItem(std::unique_ptr<CItem> item, int32_t ownerId);
    // Tells the players of it. The gold stops at its bounds instead of wrapping.
    void AddPartyGold(int32_t gold);

    // The id of the ground pile where the creature stands, made if there is none; -1 when that fails.
    int32_t GetGroundPile(int32_t creatureId);
    // By the item's own rules, what the creature's effects forbid, its class, race, alignment and kit, and its
    // abilities; with `checkLevel` also its level.
    bool CheckItemUsable(const CGameSprite& creature, const CItem& item, uint32_t& reason, bool checkLevel);
    // The class alone, and the kit by its mask. Of a dual class the new class counts, and the old one once it may be
    // used again.
    bool CheckItemUsableByClass(const CItem& item, uint8_t classId, uint8_t activeClass, uint8_t inactiveClass,
                                bool formerUsable, uint32_t kitMask) const;

    // Bags: the store of the bag's name holds what is in it. In a session these ask the host. `mode` is passed on.
    int32_t FindItemInStore(const CResRef& bag, const CResRef& item, int32_t mode);
    // Not 0 when the bag took it.
    int32_t AddItemToStore(const CResRef& bag, const CItem& item);
    // At most `count`; the number taken.
    int32_t TakeItemFromStore(const CResRef& bag, const CResRef& item, int32_t count);
    // Takes one out, or gives null.
    std::unique_ptr<CItem> GetItemFromStore(const CResRef& bag, const CResRef& item);
    bool DrainItemInStore(const CResRef& bag, const CResRef& item, int32_t charges, int32_t mode);
    int32_t ReplaceItemInStore(const CResRef& bag, const CResRef& oldItem, const CResRef& newItem);
    // One item with every charge count `count` and those item flags; a count of 0 makes the stock of it unlimited.
    void SetItemToStore(const CResRef& store, const CResRef& item, uint16_t count, uint32_t flags);

    // Takes an item that has left play but may still be in use further up the stack.
    void AddDisposableItem(std::unique_ptr<CItem> item);
    std::unique_ptr<CItem> RemoveDisposableItem(const CItem* item);

    CTimerWorld m_worldTime;
    uint32_t m_realTimeTicks = 0;  // runs on through pauses
    CGameSave m_gameSave;
    int32_t m_gameAIId = NO_OBJECT;  // the holder of the game's own script

    uint8_t m_visibleArea = 0;
    CGameArea* m_pMasterArea = nullptr;

    PartyState m_party;
    FamiliarState m_familiar;
    CampaignState m_campaign;
    LifecycleState m_lifecycle;
    PointerState m_pointer;
    TimeStopState m_timeStop;
    SceneState m_scene;
    TravelState m_travel;
    PresentationState m_presentation;
    SessionState m_session;
    KeyMap m_keyMap;

private:
    static inline CZorGame* s_instance = nullptr;

    // A save whose pictures are yet to be written.
    struct PendingSave {
        CString root;
        CString folder;
        bool exportCopy = false;  // also as a package that another installation can take in
    };
    PendingSave m_pendingSave;
    // Engine mode 3.
    struct FactionCache {
        bool used = false;
        uint8_t flags = 0;
    };
    FactionCache m_factionCache;
    char m_debugArmor = 0;             // the last that StepAnimation showed
    int32_t m_difficultyModifier = 0;  // percent

    std::unique_ptr<CRuleTables> m_rules;
    std::unique_ptr<CGameOptions> m_options;
    std::unique_ptr<CGameJournal> m_journal;
    std::unique_ptr<CWorldMap> m_worldMap;
    std::unique_ptr<CMultiplayerSettings> m_multiplayerSettings;
    std::unique_ptr<CGamePermission> m_localPermissions;
    std::unique_ptr<CMoveList> m_delayedMoves;
    std::unique_ptr<CMoveList> m_waitingMoves;
    std::unique_ptr<CVariableHash> m_variables;
    std::unique_ptr<CVariableHash> m_namedCreatures;
    std::unique_ptr<CAIIdList> m_lastTriggerList;
    std::unique_ptr<CAIGroup> m_group;
    std::unique_ptr<CZorButtonArray> m_buttonArray;
    std::unique_ptr<CGameRemoteObjectArray> m_remoteObjects;
    std::unique_ptr<CGameObjectArray> m_objects;
    std::unique_ptr<CVRamPool> m_vramPool;
    std::unique_ptr<SearchQueue> m_searchQueue;
    std::unique_ptr<CVidBitmap> m_rangeColors;
    std::unique_ptr<CZorPaletteLibrary> m_paletteLibrary;
    std::unique_ptr<CVodiruMaze> m_maze;
    std::unique_ptr<CMemINI> m_resourceData;
    std::unique_ptr<TravellingPiles> m_transitionPiles;
    std::unique_ptr<ServerStores> m_serverStores;
    std::array<std::unique_ptr<CGameArea>, MAX_AREAS> m_areas;
    std::vector<std::unique_ptr<CItem>> m_disposableItems;
    std::unique_ptr<CVidCell> m_arrowCell;  // bound at its first use
};
