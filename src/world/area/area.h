// One loaded area. Its objects live in the registry; the area keeps their ids in four draw lists, and owns the maps,
// the view, the variables and the sounds that belong to the place.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "foundation/bytes.h"
#include "res/mem_ini.h"
#include "res/res_ref.h"
#include "sound/sound.h"
#include "world/area/area_header.h"
#include "world/area/area_state.h"
#include "world/area/object_query.h"
#include "world/objects/game_object.h"
#include "world/rules/variable_hash.h"

class CFloatMessage;
class CGameAreaNotes;
class CGameContainer;
class CGameEffect;
class CGameSprite;
class CResWED;
class CSearchBitmap;
class CSpawnFile;
class CTiledObject;
class CVidBitmap;
class CVisibilityMap;
class CZorbelin;
enum class FloatType : int32_t;
struct HeightAndLight;
struct SAreaFileCreatureWrapper;
struct SAreaFileWrapper;
struct SProjectileWrapper;

class CGameArea {
public:
    // m_nCharacters of an area that has just been loaded, or is being emptied.
    static constexpr uint8_t CHARACTERS_NOT_COUNTED = 255;
    static constexpr uint8_t INPUT_SETTLE_TICKS = 8;

    // The sections of the area's description that set variables, and those of the campaign's revival.
    static constexpr const char* LocalVarKey = "locals";
    static constexpr const char* ZorureziVarKey = "zorurezivar";
    static constexpr const char* ZorureziDeathKey = "zorurezi";
    static constexpr const char* ZorureziDeathAreaKey = "destare";
    static constexpr const char* ZorureziDeathPointKey = "point";  // "[x,y]"
    static constexpr const char* ZorureziDeathStateKey = "state";
    static constexpr const char* ZorureziDeathPartyKey = "partypoint";
    static constexpr const char* ZorureziDeathPartyAreaKey = "partyarea";
    // Without that section, these globals name the place.
    static constexpr const char* ZorureziDeathAreaLabel = "Zorurezi_death_area";
    static constexpr const char* ZorureziDeathStateLabel = "Zorurezi_death_state";
    static constexpr const char* ZorureziDeathXLabel = "Zorurezi_death_x";
    static constexpr const char* ZorureziDeathYLabel = "Zorurezi_death_y";
    static constexpr const char* ZorureziDeathPartyXLabel = "Zorurezi_death_party_x";
    static constexpr const char* ZorureziDeathPartyYLabel = "Zorurezi_death_party_y";
    static constexpr const char* ZorureziDeathPartyAreaLabel = "Zorurezi_death_party_area";

    enum SongType : int16_t {
        SONG_NONE = -1,
        SONG_DAY = 0,
        SONG_NIGHT = 1,
        SONG_WIN = 2,
        SONG_BATTLE = 3,
        SONG_LOSE = 4,
        SONG_FIXED = 11,
        SONG_DAY_OR_NIGHT = 256,
    };

    explicit CGameArea(uint8_t slot);
    ~CGameArea();
    CGameArea(const CGameArea&) = delete;
    CGameArea& operator=(const CGameArea&) = delete;

    // ---- What the area holds

    CZorbelin& GetView() const { return *m_view; }
    CSearchBitmap& GetSearchMap() const { return *m_searchMap; }
    CVisibilityMap& GetVisibility() const { return *m_visibility; }
    HeightAndLight& GetHeightAndLight() const { return *m_heightAndLight; }
    CGameAreaNotes& GetNotes() const { return *m_notes; }

    bool IsVisibleArea() const;
    bool GetEntryPoint(std::string_view name, CPoint& point, int16_t& facing) const;
    // Sets the global variables that the area's description names under "locals", and that exist.
    void InitVariableValues();

    // ---- Membership. Changes wait for SortLists, so that the draw lists stay as they are while they are searched.

    void AddObject(int32_t id, uint8_t listType);
    // The object stops counting as listed at once.
    void RemoveObject(int32_t id, uint8_t listType);
    void SortLists();
    // The next SortLists sorts the front list whether or not a sort is due: for one that has gone far since the last
    // sort and whose searches start from its own place in it.
    void AskFrontListSort() { m_frontListSortAsked = true; }
    // The creatures whose circles the area's two marker objects draw.
    void AddToMarkers(int32_t id) { m_markedIds.push_back(id); }
    void RemoveFromMarkers(int32_t id);
    // Whether an object of the draw lists may answer to the allegiance of a pattern. A search for a pattern that none
    // may answer to finds nobody, and ends before it walks a list.
    bool MayListAllegiance(uint8_t pattern) const;

    // ---- Searches. The ranked ones answer NO_OBJECT for nobody at rank 0, but 0 at a higher rank.

    int32_t GetNearest(int32_t searcherId, const ObjectQuery& query) const;
    int32_t GetNearest(CPoint point, const ObjectQuery& query) const;
    int32_t GetFarthest(int32_t searcherId, const ObjectQuery& query) const;
    // Among the doors that have none of those flags.
    int32_t GetNearestDoor(int32_t searcherId, const ObjectQuery& query, uint32_t excludedFlags) const;
    int32_t GetNearestAreaTransition(int32_t searcherId, const ObjectQuery& query, bool skipPartyOnly) const;
    // For these four a negative range is no limit.
    int32_t GetNearestTransitionPoint(int32_t searcherId, const CResRef& destination, int32_t range) const;
    int32_t GetNearestDialogMatch(int32_t searcherId, const CResRef& dialog, int32_t range) const;
    int32_t GetNearestDialogBackgroundMatch(int32_t searcherId, const CResRef& dialog, int32_t range) const;
    // The creature that carries an item with that dialogue.
    int32_t GetNearestDialogItemHost(int32_t searcherId, const CResRef& dialog, int32_t range) const;
    // Where there are too few for the rank, the farthest of them.
    int32_t GetNearestPile(CPoint point, const ObjectQuery& query) const;

    std::vector<int32_t> GetAllInRange(CPoint point, const ObjectQuery& query) const;
    // The same, found faster from an object of the front list near the point.
    std::vector<int32_t> GetAllInRange(const CGameObject& neighbour, CPoint point, const ObjectQuery& query) const;
    // Outwards from a node of the front list, which is left out.
    std::vector<int32_t> GetAllInRange(DrawListPosition from, CPoint point, const ObjectQuery& query) const;
    std::vector<int32_t> GetAllInRangeBack(CPoint point, const ObjectQuery& query) const;
    std::vector<int32_t> GetAllInPoly(const CRect& bounds, std::span<const CPoint> polygon,
                                      const CAIObjectType& type) const;
    std::vector<int32_t> GetAllInPolyBack(const CRect& bounds, std::span<const CPoint> polygon) const;
    std::vector<int32_t> GetAllTypeInArea(const CAIObjectType& type, bool includeNonCreatures = false) const;
    std::vector<int32_t> GetAllObjectsInArea() const;

    // ---- Sight lines

    // A range of 0 is the area's usual one. With `checkFog` the party must know the way, and see its end.
    bool CheckLOS(CPoint from, CPoint to, const TerrainTable& terrain, bool checkFog = false, int32_t range = 0) const;
    // What CheckLOS answers with the usual range for a line that it has just found clear, with some range, on the same
    // terrain and without the fog: the walk along the line is the same whatever the range, so only the reach is left.
    bool CheckLOSReach(CPoint from, CPoint to) const;
    bool CheckWalkable(CPoint from, CPoint to, const TerrainTable& terrain, uint8_t personalSpace, bool checkFog) const;
    // How many cells on the line have a creature in them.
    int32_t GetLOSDifficulty(CPoint from, CPoint to) const;
    // Each moves a target cell towards the start cell, by fewer than `steps`, until it can be stood on.
    bool AdjustTarget(CPoint start, CPoint& target, uint8_t personalSpace, int16_t steps) const;
    bool SnapshotAdjustTarget(CPoint start, CPoint& target, bool movingPassable, int16_t steps) const;

    // ---- Clairvoyance

    // Lets the player pick the point on the area map.
    void AddClairvoyanceObject(CGameSprite* viewer, int32_t duration, uint8_t kind);
    void AddClairvoyanceObject(CGameSprite* viewer, CPoint point, int32_t duration);
    // Both answer whether they closed any.
    bool KillMyClairvoyanceObjects(const CGameSprite* viewer);
    bool KillOldClairvoyanceObjects();
    // Those that a viewpoint sees count as seen for a while.
    void ShowMonstersInArea(const CGameAreaClairvoyanceEntry& viewpoint) const;

    // ---- Height and light

    // -7 to 7 pixels.
    int32_t GetHeightOffset(CPoint point, uint8_t listType) const;
    // A body begins and ends to lie there; whoever stands on it stands higher.
    void IncrHeightDynamic(CPoint point);
    void DecrHeightDynamic(CPoint point);
    uint32_t GetTintColor(CPoint point, uint8_t listType) const;

    // ---- The area's file

    // False when the file, its layout or its light map cannot be used.
    bool Unmarshal(ByteSpan file, const CString& name);
    // Nothing on a client, and for an area that holds more of something than a file can count.
    std::optional<Bytes> MarshalToBytes(bool showProgress);
    // Into the working set.
    bool Marshal();
    static CResRef GetWedFromFile(const CResRef& area);
    static bool GetEntryPointFromFile(const CResRef& area, std::string_view name, CPoint& point, int16_t& facing);
    // Empties the area, and ends the objects in it.
    void ClearMarshal();

    // ---- Tick

    void AIUpdate();
    void CompressTime(uint32_t ticks);
    void StartMPSynchCounter(uint8_t signalType, uint8_t signalValue);
    bool TestMPSynchCounter();

    // ---- The whole area at once

    // Gives a copy to everything that stands upright, but for the party (if asked), `excluded`, and those whose
    // specific value is not the one given.
    void ApplyEffect(const CGameEffect& effect, bool skipParty, std::optional<uint8_t> specific,
                     const CGameObject* excluded);
    // Removes the lingering effects whose projectile numbers the table lists; by default, "ClearAir".
    void CleanAir(const CResRef& table);
    void DebugDump(const CString& label, bool enabled) const;

    // ---- Saving and resting. A refusal gives its text in `reason`.

    bool CanSaveGame(uint32_t& reason, bool restCheck, bool combatCheck) const;
    bool OVKCanRestParty(uint32_t& reason) const;
    // Nothing ever breaks a rest.
    static bool CheckRestEncounter(uint32_t& /*text*/) { return false; }
    int32_t GetRestEncounterMaximum() const;
    int32_t GetRestEncounterDifficulty(int32_t level) const;
    int32_t GetRestEncounterProbability(int32_t percent) const;
    int32_t GetRestEncounterCreatureType(int32_t totalWeight) const;

    // ---- Becoming the visible area

    void OnActivation();
    void OnDeactivation();

    // ---- Time of day, music and ambience

    void SetDay();
    void SetNight();
    // `daylight` is 0 at night and 255 by day.
    void SetDawn(uint8_t daylight, bool playMovie);
    void SetDusk(uint8_t daylight, bool playMovie);
    void ApplyWindToAmbients(uint8_t percent);

    int32_t GetSong(int16_t songType) const;
    void PlaySong(int16_t songType, uint32_t transition, bool broadcast);
    // Answers the slot; one outside the table changes nothing.
    uint8_t SetMusic(uint8_t songType, int32_t song);

    SoundAreaId GetSoundAreaId() const { return m_soundAreaId; }
    void SetListenPosition();
    // Has the view place the listener at its next frame, if this is the visible area and nobody listens anywhere yet.
    void PlaceListenerIfUnset();

    // ---- Drawing

    void RenderZoomed();
    bool Render(CVidMode* mode);
    // The walkable ground of the whole map, stretched over `rect`.
    void RenderSearchMap(CVidMode* mode, const CRect& rect) const;
    // A picture in place of the scenery; no name takes it away.
    void SetBackgroundBmp(const CResRef& name);
    void AddToFloaterList(std::unique_ptr<CFloatMessage> message, bool replaceOwner, bool toCombatLog);
    bool ReplaceTextOnFloater(int32_t ownerId, FloatType type, const CString& text);
    // Oldest first.
    const std::vector<std::unique_ptr<CFloatMessage>>& GetFloaters() const { return m_lFloatMessages; }

    bool ZoomIn(float zoom, bool forced);
    void SetScreenFlash(int16_t frames, int16_t fadeFrames, uint32_t color) {
        m_screenFlash = {frames, fadeFrames, color};
    }
    // The view has changed between the day's layout and the night's.
    void SetNewResWED(CResWED* layout);
    void OnLightningStrike();
    void ClearInfoText();

    // ---- Input. The handlers of the pointer take points of the view; all else, points of the world.

    // An x of -1 stands for no pointer.
    void OnMouseMove(CPoint point);
    void OnActionButtonDown(CPoint point);
    void OnActionButtonUp(CPoint point);
    void OnActionButtonDblClk(CPoint point);
    void OnFormationButtonDown(CPoint point);
    void OnFormationButtonUp(CPoint point);

    void OnActionButtonClickGround(CPoint point);
    void OnActionButtonClickTravel(CPoint point);
    void OnActionButtonClickObject(CPoint point);
    // In formation, turned as a formation drag has turned it.
    void WalkGroupTo(CPoint point, bool append) const;
    static void SetupPartyRunning();

    // Makes what it finds the object under the pointer.
    bool IsPointOverObject(CPoint point);
    int32_t FindObjectNear(CPoint point, int32_t radius) const;
    void ResetTooltip();
    void SetKeyScrollState(int32_t state);
    void SetSelectionEnabled(bool enabled);
    void ClearInput();

    // ---- Doors, containers and ground piles

    // Those that lock themselves when the party has left; answers how many doors there are.
    int32_t LockAndCloseDoors();
    // Any container under the point.
    int32_t GetGroundPile(CPoint point) const;
    // By its script name without blanks.
    CGameContainer* GetContainer(std::string_view name) const;
    // All into one pile at the point; with (0, 0), at the place of the first. For an area that is not loaded they wait.
    void CopyGroundPilesTo(const CResRef& areaName, CPoint point) const;
    void ReceivePiles(std::span<SAreaFileWrapper> piles, CPoint point);
    void DeleteGroundPiles() const;

    // ---- Regions and spawning

    // Each gives the number of creatures that it has made.
    int32_t EnterSpawn();
    int32_t ExitSpawn();

    // ---- Departures

    // Before the area is unloaded: completes the journeys of those who are leaving it, or chasing somebody who has.
    void ForceChaseCode();
    // Engine mode 3: restores the dead protagonist. False when no place is named for the party to go to.
    bool HandleZorureziDeath(CGameSprite& creature);
    void ResetTriggerScripts();

    // The owner of the objects that the area's load adds, until they pass to a player: an id that no player has.
    static constexpr int32_t FIRST_OWNER_ID = 0x40000000;
    int32_t GetOwnerId() const { return FIRST_OWNER_ID + m_id; }

    uint8_t m_id = 0;  // the slot in the game
    CResRef m_resRef;
    CResRef m_resRefAlt1;
    CResRef m_resRefAlt2;
    bool m_bAreaLoaded = false;
    bool m_bFrozen = false;     // engine mode 3: only the party runs until the area is activated
    bool m_bActivated = false;  // activated since it was loaded: takes the sound, the light and the music
    bool m_bPartyLeft = false;  // engine mode 3: the party has gone on from it
    bool m_bOVKFirstUpdateDone = false;
    bool m_bHideMarkers = false;  // engine mode 3: a spell's scene draws no circles in the area
    int32_t m_nAIId = NO_OBJECT;  // the holder of the area's script

    AreaHeader m_header;
    AreaSongs m_songs;
    AreaRestEncounters m_restEncounters;
    std::vector<CAreaFileCharacterEntryPoint> m_entrances;
    CMemINI m_iniFile;
    CResWED* m_pResWED = nullptr;
    uint8_t m_nWaterAlpha = 0;

    std::array<DrawList, CGameObject::LIST_COUNT> m_lVertical;
    std::array<std::vector<int32_t>, CGameObject::LIST_COUNT> m_lPendingAdd;
    std::array<std::vector<int32_t>, CGameObject::LIST_COUNT> m_lPendingRemove;
    bool m_frontListSortAsked = false;
    std::vector<int32_t> m_markedIds;
    std::vector<CTiledObject*> m_lTiledObjects;  // those of the doors too
    std::vector<int32_t> m_lOverlayObjects;      // have asked to be drawn after the scaled pass

    CVariableHash m_variables{512};
    CVariableHash m_objectNames{512};  // the script name of each named object, with its id as the value

    TerrainTable m_terrainTable = CGameObject::DEFAULT_TERRAIN_TABLE;
    TerrainTable m_visibleTerrainTable = CGameObject::DEFAULT_VISIBLE_TERRAIN_TABLE;
    int32_t m_nPathNodeBudget = 0;  // for creatures outside the party

    AreaCensus m_census;
    mutable ListedAllegiances m_listedAllegiances;  // SortLists marks it stale
    AreaInput m_input;
    AreaMusic m_music;
    AreaScreenFlash m_screenFlash;
    AreaActivity m_activity;
    AreaWriteBack m_writeBack;
    AreaSession m_session;

    // The reverberation of the area's sounds, which a save interrupts.
    void SetSoundEnvironment();

private:
    void HandOverVisibility();

    static bool FindEntrance(std::span<const CAreaFileCharacterEntryPoint> entrances, std::string_view name,
                             CPoint& point, int16_t& facing);

    // Steps of loading and saving.
    void CreateMarkers();
    void LoadSpawnFile();
    void LoadActor(const SAreaFileCreatureWrapper& actor, uint32_t elapsed);
    void CreateScriptHolder(const CResRef& script);
    void ProgressBarCallback(int32_t amount, bool reset);

    // Steps of the tick.
    void UpdateScreenFlashes();
    // Whether the pointer is over the area, and not over a menu.
    bool UpdatePointerFeedback(CPoint pointer);
    bool UpdateCursor(CPoint pointer);
    void FollowScrolling(CPoint pointer);
    void ShowGroundCursor(CPoint pointer, bool explored);
    void DetectHover(CGameObject& object, CPoint pointer);
    void ResetPointerTarget(bool pointerOverArea);
    void UpdateCreatureTooltips();
    void UpdateSpawns();
    void UpdateObjects(uint8_t listType, std::optional<CPoint> pointer);
    void UpdateFloatMessages();
    void UpdateMusic();
    void SendQueuedContainers();

    bool IsListedAsMaster() const;

    // Steps of the input.
    bool IsOpenToPointer(CPoint point) const;
    bool IsTravelEdge(CPoint point) const;
    // False while the pointer is still too near the press to give a direction.
    bool TurnFormation(CPoint pointer);
    void ScrollAtEdge(CPoint point);
    bool HoldScrollWhileSettling();
    void Click(CPoint release);
    void GuardPressedPoint(CPoint release);
    void SelectDragged();

    // Steps of the drawing.
    void ScrollView();
    void RenderOverTiles(CVidMode* mode);
    void RenderObjects(CVidMode* mode);
    void RenderDrag();

    // Steps of the activation.
    void BecomeMasterArea();
    void TakeOverWeather();
    void ChooseMusicOnArrival();
    void MixAmbients(uint8_t daylight);
    void PlayAmbient(CSound& sound, const CResRef& name, uint16_t level, bool onlyIfAudible);

    std::unique_ptr<CZorbelin> m_view;
    std::unique_ptr<CSearchBitmap> m_searchMap;
    std::unique_ptr<CVisibilityMap> m_visibility;
    std::unique_ptr<HeightAndLight> m_heightAndLight;
    std::unique_ptr<CGameAreaNotes> m_notes;
    std::unique_ptr<CSpawnFile> m_pSpawnFile;
    std::unique_ptr<CVidBitmap> m_pBackgroundBmp;
    std::vector<std::unique_ptr<CFloatMessage>> m_lFloatMessages;
    std::vector<CGameAreaClairvoyanceEntry> m_lClairvoyance;

    SoundAreaId m_soundAreaId = SOUND_AREA_NONE;
    CSound m_dayAmbient;
    CSound m_nightAmbient;
};
