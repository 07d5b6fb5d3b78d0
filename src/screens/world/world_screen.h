// The screen on which the game is played. It runs the world's ticks, turns input into orders, and every other in-game
// screen returns to it. Reach it through WorldScreen() in world/game/globals.h.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "app/tavosh_engine.h"
#include "foundation/engine_settings.h"
#include "screens/world/world_screen_state.h"
#include "world/dialog/dialog_sprite.h"

class CAIObjectType;
class CGameArea;
class CGameSprite;
class CWeather;
class CZorbelin;
enum class ScrollKey;

// Pushes the menus' global `loot`, which it makes when there is none.
void PushLootTable();
// Adds a line to a box of the menus, kept in a text global with its count of entries in another. The oldest entries
// go to keep the count within "String Buffer".
void AppendToMessageBox(const char* textGlobal, const char* lengthGlobal, const CString& line);

// While one lives, the lines that the world's message box takes are gathered, and its text is handed to Lua once, when
// the outermost goes: a fight tells several lines a tick, and the box holds hundreds of entries.
class MessageBoxBatch {
public:
    MessageBoxBatch();
    ~MessageBoxBatch();
    MessageBoxBatch(const MessageBoxBatch&) = delete;
    MessageBoxBatch& operator=(const MessageBoxBatch&) = delete;
};

// Empties the world's message box, and what a batch holds for it.
void ClearMessageBox();

class CScreenWorld : public CTavoshEngine {
public:
    // The timing of the companions' banter, until the rules give their own.
    static inline int32_t INTERACTION_FREQUENCY = 600;
    static inline int32_t INTERACTION_PROBABILITY = 10;
    static inline int32_t INTERACTION_REPLY_DELAY = 150;
    static inline int32_t INTERACTION_SPECIALPROBABILITY = 25;
    static constexpr int32_t AMBIANCE_FREQUENCY = 600;
    static constexpr int32_t AMBIANCE_PROBABILITY = 15;  // percent
    // Ticks of a quiet world before a bored party member says so: the option "Bored Timeout" when it is missing.
    static constexpr uint32_t BORED_TIME = 3000;
    // Ticks of silence before the first reaction to a death.
    static constexpr int32_t DEATH_SOUND_DELAY = 36;
    // Ticks after one creature's battle cry before the next outside the party may cry.
    static constexpr int32_t BATTLECRYTIMEOUT = 30;

    static constexpr int32_t PARTYSIZECHECKDELAY = 6;
    static constexpr int32_t CUTSCENE_DEADZONE = 15;
    // In logic ticks.
    static constexpr int32_t PAUSE_ANNOUNCE_INTERVAL = 450;
    static constexpr int32_t FADE_HOLD_TICKS = 300;

    CScreenWorld();
    ~CScreenWorld() override;

    // ---- Life (lifecycle.cpp)

    void EngineActivated() override;
    void EngineDeactivated() override;
    void EngineGameInit() override;
    void EngineGameUninit() override;
    // Keeps the zoom as near its limits as it was; the size is read from the video mode.
    void WindowResized(int width, int height) override;
    // The visible area's view, or the whole screen.
    CRect GetNewViewSize() const;

    // ---- Menus (menus.cpp)

    void HideInterface();
    void UnhideInterface();
    // While the player has hidden the menus, a panel that needs them shows them until it closes; panels nest.
    void BeginUnhide();
    void EndUnhide();
    // No panel is open, and no text edit has the keyboard.
    bool IsUIClear() const;
    void FocusChatEditBox();
    // The world screen forces no chat box on the player, and no panel of its own sets an input mode.
    void ForceChatEditBox() {}
    void CheckPanelInputMode(uint32_t /*mode*/, uint32_t /*mask*/) {}
    // Closes the console.
    void StopCommand();
    // Opens the console.
    void StartCommand();
    void RenderFrameTimes();
    // The menus still call it as they leave the start menu; the world screen has nothing to do then.
    void ExitStartMenu() {}

    // ---- Movies and the end of the game (movies.cpp)

    // True when it was started here and now. `announced` is for a client that the host has told to; `defer` leaves it
    // to the next tick.
    bool ReadyMovie(const CResRef& movie, bool announced = false, bool defer = false);
    // The host plays it for everybody, and holds the game until all have seen it.
    void StartMovieMultiplayerHost(const CResRef& movie);
    // Exports the characters and waits for every player to reach the end; a client asks the host. The argument is not
    // used.
    bool ReadyEndCredits(bool unused);

    // ---- The ticks (logic_tick.cpp, render_tick.cpp)

    void TimerAsynchronousUpdate() override { AsynchronousUpdate(true); }
    // The world's tick, which the other in-game screens run under themselves with `worldScreen` false.
    void AsynchronousUpdate(bool worldScreen);
    void TimerSynchronousUpdate() override;
    // Publishes the open container's items and the looter's to the menus.
    void UpdateLua();
    // Switches drawing and sound off while the frame rate falls short.
    static void CheckAutomatedSpeedOptions();
    CString GetCurrentTimeString() const;
    bool SelectedReadyToLevelUp();

    // ---- Pause (pause.cpp)

    // On behalf of that player; 0 is the local one. False when it is refused.
    bool TogglePauseGame(bool acceptOrders, bool viaSession, int32_t playerId, bool showFeedback, bool lockForClients);
    void RequestPause() override { TogglePauseGame(true, true, 0, true, false); }
    // The host tells every player to take the opposite hard pause.
    bool ToggleHardPauseGame();
    // The start of a hard pause, and the word to everybody of what they wait for (none for 0) with the pause.
    void StartHardPause();
    void AnnounceHardPause(uint32_t text);
    // Lifts the hard pause once every player has signalled the end of the event.
    void CheckEndOfHardPause();
    // Into the game's quick-save slot, when the game allows. `exportCopy` writes a package of the save as well.
    void OnQuickSaveButtonClick(bool exportFlag);

    bool CheckInputBlockedPaused() const {
        return m_pause.m_bHardPaused || (m_pause.m_bPaused && !m_pause.m_bPauseAcceptsInput);
    }
    bool CheckIfPaused() const { return m_pause.m_bPaused; }
    bool GetHardPaused() const { return m_pause.m_bHardPaused; }

    // ---- Mouse and events (mouse_input.cpp)

    bool OnEvent(SDL_Event* event) override;
    bool CheckMouseMove() override { return true; }
    void OnMouseMove(CPoint point) override;
    bool CheckMouseLButton() override { return true; }
    void OnLButtonDown(CPoint point) override;
    void OnLButtonUp(CPoint point) override;
    void OnLButtonDblClk(CPoint point) override;
    bool CheckMouseMButton() override { return true; }
    void OnMButtonDown(CPoint point) override;
    void OnMButtonUp(CPoint point) override;
    bool CheckMouseRButton() override { return true; }
    void OnRButtonDown(CPoint point) override;
    void OnRButtonUp(CPoint point) override;
    void OnRButtonDblClk(CPoint point) override;
    bool CheckMouseWheel() override { return true; }
    void OnMouseWheel(bool up, int notches) override;

    // The leader's portrait, else the first member this player controls.
    int32_t GetSelectedCharacter() override;
    void OnPortraitLClick(uint32_t portrait) override;
    void OnSelectionButtonClick();
    bool SelectionModeEnabled() const;
    void CancelPendingAction();
    // Locks the view on the selected character, or a second time unlocks it. Gives the lock's id.
    int32_t LockScrollSelected();
    bool GetScrollLocked() const { return m_camera.m_nScrollLockId != NO_OBJECT; }
    bool IsAutoZooming() const { return m_camera.m_bAutoZooming; }
    bool ScrollLockMoving() const;
    // The animated zoom out to the whole area under the map, and back.
    void ZoomToMap(bool saveStart);
    void ResetZoom();

    // ---- Keys

    bool CheckSystemKeyCtrl() override { return true; }
    void SetSystemKeyCtrl(bool down) override { m_input.m_bCtrlKey = down; }
    bool GetCtrlKey() override { return m_input.m_bCtrlKey; }
    bool CheckSystemKeyShift() override { return true; }
    void SetSystemKeyShift(bool down) override { m_input.m_bShiftKey = down; }
    bool GetShiftKey() override { return m_input.m_bShiftKey; }
    bool CheckSystemKeyCapsLock() override { return true; }
    void SetSystemKeyCapsLock(bool on) override { m_input.m_bCapsLockKey = on; }
    bool GetCapsLockKey() override { return m_input.m_bCapsLockKey; }
    int GetNumVirtualKeys() override { return FULL_KEYBOARD_KEYS; }
    CKeyInfo* GetVirtualKeys() override { return m_pVirtualKeys.data(); }
    int32_t* GetVirtualKeysFlags() override { return m_pVirtualKeysFlags.data(); }
    bool HighlightEnabled() const { return m_camera.m_bHighlight; }
    void SetHighlightEnabled(bool enabled);

    // ---- Key commands (keyboard.cpp, key_commands.cpp, debug_keys.cpp)

    void OnKeyDown(int count) override;
    void OnKeyUp(int count) override;
    // The player's binding of the key, with or without the Control key; -1 for none.
    int FindKeyBinding(int32_t key, bool ctrl) const;
    void RunKeyCommand(int binding, bool actionBarShown);
    void RunKeyRelease(int binding);
    // Control and a key, with the debug keys on.
    void OnDebugKey(int32_t key);
    void OnRestButtonClick() override;

    // The keypad's repeat, which the input modes switch.
    void EnableKeyRepeat();
    void DisableKeyRepeat();
    // The arrows do not repeat while a text edit has the keyboard.
    void EnableEditKeys() override;
    void DisableEditKeys() override;

    // ---- Changes of the whole world in a session (world_changes.cpp)

    // In ticks: how long the host lets a player hold the right to talk without a conversation, and how long a forced
    // move of the party waits.
    static constexpr int32_t DIALOG_KILLORUSE_DELAY = 30;
    static constexpr uint32_t LEAVEAREALUA_PANIC_TIMER = 180;

    // The host keeps a client's request while the world is busy; each sets its change pending, nothing else. A chapter
    // above the last one clears the pending chapter.
    void SetPendingChapterChange(uint8_t chapter, const CResRef& text);
    void SetPendingTextScreenChange(const CResRef& text);
    void SetPendingMovie(const CResRef& movie);
    void SetPendingMapWorld(int32_t playerId, int16_t parameter);
    void SetPendingReformParty();
    // As the game's RestParty takes them.
    void SetPendingRest(int32_t hitPoints, bool atInn, bool announce, int32_t price);
    // The host's queued world-wide changes, started in their order while the world is not busy.
    void UpdatePendingMultiplayerChanges();
    // While a conversation runs or the host holds the world, nothing world-wide may begin.
    bool IsWorldBusy() const;

    // Each holds every player until all have come through.
    void StartSaveGameMultiplayerHost();
    void StartRestMultiplayerHost(int32_t hitPoints, bool atInn, bool announce, int32_t price);
    void StartMapWorldMultiplayerHost(int32_t playerId, int16_t parameter);
    void StartReformPartyMultiplayerHost();
    // The host's answer once every player has reached the synchronisation point.
    void CheckEndOfMultiplayerSynch();

    // ---- Areas (area_deletion.cpp)

    // Saves the area into the working set if need be, and frees it.
    void DeleteArea(CGameArea* area);
    // Lets go an area that the party has left: whoever was on the way out of it, or following somebody out, gets
    // there first.
    void UnloadArea(CGameArea* area);
    // The host's vote on unloading the areas nobody is in.
    void DeleteAreaMultiplayer();
    // A client's move out of an area, which the host carries out once its time has come.
    void LeaveAreaLuaPanic(CPoint point, int16_t direction, const CString& area, const CString& entry);

    // ---- Party death (party_death.cpp)

    // The death panel, or in the right places the protagonist's way back.
    void StartDeath();
    // The death panel, whatever the area says.
    void StartDeathModal();
    void StopDeath();
    void OnDeathLoad();
    void OnDeathQuit();
    // 0 when the party can no longer go on.
    int32_t CheckPartyValidity();
    // Engine mode 3 keeps the protagonist in the first place.
    void SwapPortraits(int32_t first, int32_t second);

    // The error panel, which the menus drive.
    static constexpr int ERROR_BUTTONS = 4;
    void SetErrorButtonText(int32_t index, uint32_t strRef);
    uint32_t GetErrorButtonText(int32_t index) const;
    void StartError(int32_t unused);
    void StopError();
    void OnErrorButtonClick(int32_t) {}

    // ---- Pick party (pick_party.cpp)

    // The panel in which the player sends members away until the waiting characters fit.
    void StartPickParty(bool unused);
    void StopPickParty();
    void OnPickPartyDoneButtonClick() { StopPickParty(); }
    // Builds the list of those who may be sent away, once after each close.
    void ResetPickParty();
    void UpdatePickParty() { UpdateGroundItems(); }
    bool IsPickPartyRemoveButtonClickable() const;
    bool IsPickPartyDoneButtonClickable() const;
    void OnPickPartyRemoveButtonClick() {}
    // Chooses the member, or a second time lets it be.
    void OnPickPartyPortraitButtonClick(int32_t index);
    int32_t GetPickPartyCharacterId(int32_t index) const;
    CString GetPickPartyPortrait(int32_t index) const;
    void RemovePickPartyCharacterId(int32_t id);
    bool IsPickPartySpriteDead(int32_t index) const;
    // Sends the chosen member away.
    void RemoveCharacterFromParty();

    // ---- Banter and reactions (interaction.cpp, ambiance.cpp, death_reactions.cpp)

    void HandleInteraction();
    void HandleAmbiance();
    // Queues the party's reactions to the death of the creature of that script name.
    void StartDeathReaction(const CString& deadName);
    // Plays the queue of reactions, one line at a time.
    void HandleDeathReaction();

    // ---- The message log (message_log.cpp)

    // Both in white. `name` may be empty.
    void DisplayText(const CString& name, const CString& text, int32_t marker = -1);
    // A `category` of 64 goes to the campaign's dialogue text; the float values are for engine mode 3.
    void DisplayText(const CString& name, const CString& text, uint32_t nameColor, uint32_t textColor, int32_t marker,
                     int32_t dialogFlag, uint32_t unused, bool appendToDialog, int32_t category, int32_t floatTargetId,
                     bool floatAtTop, int32_t floatDuration);
    void DisplayColoredText(const CString& name, const CString& text, uint32_t nameColor, uint32_t textColor);
    // A creature's line, which floats over the speaker in engine mode 3 for `channel` ticks (the feedback channel), or
    // not at all for 0.
    void DisplayText(const CString& name, const CString& text, uint32_t nameColor, uint32_t textColor,
                     int32_t speakerId, uint8_t channel);
    void AddMessageToCombatLog(const CString& text);
    void DisplayTextDebug(const CString& name, const CString& text);
    // Into the message box and the chat box.
    void DisplayChatMessage(const CString& line);
    void ClearChatMessages() override;
    // The menus' markup of a text in a colour (0xBBGGRR).
    static CString ApplyTextColor(uint32_t markupColor, const CString& text);
    // Floats the area's name and the point there; (-1, -1) is the centre of the view.
    void GenerateLocationMessage(int32_t x, int32_t y);

    // ---- Containers, stores and conversations

    // Whether the party may talk among itself now: banter is not blocked and no banter is under way.
    bool CanPartyInteract() const;
    // A door's or a region's conversation with the creature that spoke to it, which answers itself; the object speaks
    // under `name`. `noName` and `loadValue` go to the holder as `StartDialog` takes them.
    void StartObjectDialog(CGameSprite& talker, const CResRef& dialog, CPoint point, const CString& name, bool noName,
                           int32_t loadValue);
    // Opens the store screen, if the screen's rules let it open here. `announce` tells the other players (stores.cpp).
    void StartStore(const CAIObjectType& owner, const CAIObjectType& customer, const CResRef& storeRef, bool announce,
                    bool merchant, bool checkPermission);
    void StopStore();
    // True when the conversation runs.
    bool StartDialog(CGameSprite* gabber, CGameSprite* target, bool playerInitiated, bool interaction,
                     const CString& dialog, int32_t holderMode, int32_t loadValue, CPoint point, const CResRef& resRef,
                     const CString& text);
    void EndDialog(bool force, bool unused);
    // The talk-table tokens that the dialogue's texts use.
    void SetDialogTokens(CGameSprite* speaker);
    void ActivateDialogMenu();
    // The speaker's small portrait, beside its text. The number is not used.
    void SetDialogPortrait(const CResRef& portrait, int32_t unused = 0);
    // Those marked as talking in the conversation, who are let go as it ends.
    void AddTalker(int32_t id);
    // All but `keepId` leave the dialogue state.
    void ResetDialogStates(int32_t keepId);

    // ---- The container panel and quick loot (containers.cpp)

    // Items in a row of the container panel and of the looter's inventory beside it, and in engine mode 3.
    static constexpr int32_t ROWS_CONTAINER = 2;
    static constexpr int32_t COLS_CONTAINER = 3;
    static constexpr int32_t COLS_CONTAINER_OVK = 5;
    static constexpr int32_t ROWS_GROUP = 2;
    static constexpr int32_t COLS_GROUP = 2;
    static constexpr int32_t COLS_GROUP_OVK = 8;

    // For the game's open container and its looter, which must both be there; the world stops meanwhile.
    void StartContainer();
    void StopContainer();
    // Buttons 0 to 9 are the container's visible items, 10 to 29 the looter's inventory slots 0 to 19.
    void OnContainerButtonClick(uint32_t button);
    // The leader takes the item in that slot of the pile. `resRef` is the item that the list showed there, which may
    // be gone by now.
    void OnGroundButtonClick(int32_t slot, int32_t pileId, const char* resRef);
    int32_t GetNumContainerRows(int32_t containerId) const;
    int32_t GetTopContainerItem() const;
    int32_t GetNumGroupRows() const;
    int32_t GetTopGroupItem() const {
        return m_panels.m_nTopGroupItem * (IsCampaignMode() ? COLS_GROUP_OVK : COLS_GROUP);
    }
    // Each scroll moves only to a row within its panel, and gives the panel's row count.
    bool ContainerScrollEnabled(int32_t rows) const;
    int32_t OnContainerScroll(int32_t rows);
    bool GroupScrollEnabled(int32_t rows) const;
    int32_t OnGroupScroll(int32_t rows);
    // The quick-loot list of the group leader's ground items, in pages.
    bool GroundScrollEnabled(int32_t pages) const;
    void OnGroundScroll(int32_t pages);
    int32_t GetTopGroundItem() const;
    void StartGroundItems();
    void StopGroundItems();

    // The conversation panel's replies, and the history of what was said.
    void OnDialogReplyClick(int32_t marker);
    void StepDialog();
    bool GetInControlOfDialog() const { return m_conversation.m_bInControlOfDialog; }
    void StartDialogHistory();
    void StopDialogHistory();
    // Closes the panels that a cut-scene must not show.
    void ClearMenus();

    // ---- The view

    void StartScroll(CPoint destination, int16_t speed);
    // While it is off, the view does not follow the character that it was set to follow.
    void EnableCharacterCentering(bool enable);

    // ---- Areas

    CWeather& GetWeather() const { return *m_weather; }

    // ---- Area moves and small services (area_moves.cpp)

    // The selected group leaves for that area.
    void MoveToArea(const CString& area);
    // Draws the area, or the visible one, once for a picture of it.
    void SaveScreen(CGameArea* gameArea);
    // The experience of each selected member: of the class the creature's file keeps apart, or its only one.
    void SetCurrentXP(uint32_t xp);
    void AddGold(uint32_t gold);
    // 0: the session's lobby; 1: the first chapter's text.
    void CreateEngine(int32_t status);

    WorldPause m_pause;
    WorldInput m_input;
    WorldCamera m_camera;
    WorldPanels m_panels;
    WorldConversation m_conversation;
    CGameDialogSprite m_dialog;  // for a dialogue that is not the speaker's own
    CGameDialogSprite* m_pDialog = &m_dialog;
    WorldBanter m_banter;
    WorldPending m_pending;
    // Set when a journey on the world map ends in an encounter.
    int32_t m_nEncounterCounter = 0;

    // While either holds, the effects that hide creatures stand back.
    bool m_bStateOverride = false;
    int32_t m_nStateOverrideTicks = 0;
    // The party follows the protagonist into the campaign's fixed area for a few ticks after it has arrived there.
    bool m_bProtagonistArrivedAR4000 = false;
    int32_t m_nProtagonistArrivalTicks = 0;

    std::array<CKeyInfo, FULL_KEYBOARD_KEYS> m_pVirtualKeys = {};
    std::array<int32_t, FULL_KEYBOARD_KEYS> m_pVirtualKeysFlags = {};

private:
    // Steps of the logic tick that need more than a few lines.
    void StepAnimatedZoom();
    void AnnouncePause();
    void UpdateTimeStop();
    void CheckPartySize();
    void CompressTimeInAreas(bool worldScreen);
    void UpdateDeadOutsideAreas();
    void UpdateGameScript();
    void UpdateAreas(bool worldScreen);
    void UpdatePortraitHover(CGameArea& area);
    void UpdateGroundItemsOfLeader();
    void UpdateQuickLootHover(CGameArea& area, bool worldScreen);
    // True when the area of that slot is gone.
    bool UnloadIfEmpty(int slot);
    void KeepArea(CGameArea& area);
    void UpdateIdleChatter();
    void FollowLockedObject();
    void RunReactions();
    void UpdateCharacterDeaths(bool& terminationHandled);
    void HandleAutoPause();
    void StartGameOverAfterMovie();
    void CheckPartyValidityAndCount(bool terminationHandled);
    void CenterPendingView();
    void UpdateFadeHold();
    // False while it waits for the other players, with the rest of the tick held.
    bool UpdateEndCredits();
    void MarkDayOrNight(const CResRef& movie);
    // The movie of m_pending.m_waitResRef, with the pointer hidden while it plays.
    void PlayWaitedMovie();
    void StartEndCredits();
    // Out of a session that has ended here: back to the connection screen, which says so.
    void LeaveEndedSession();
    void ReplayFling();
    // The steps of the keys.
    void OnKeyDownInCutScene(const int32_t* keys, int count);
    void OnKeyDownInDialog(const int32_t* keys, int count);
    void OnCommandKey(int32_t key, bool actionBarShown);
    void OnFixedKey(int32_t key, bool actionBarShown);
    void OnKeyReleased(int32_t key);
    void OnEscapeKey();
    void ShowHighlightOrTooltip(CGameArea& area);
    void TakeDialogReply();
    void ToggleConsole();
    static void RequestScreenshot();
    void ScrollByKey(bool press, ScrollKey key);
    // False when the action bar has no button of that type that may be pressed.
    bool PressActionBarType(int32_t type, bool rightWithShift);
    void PressActionBarPosition(int position);
    void PressThiefButton(int32_t type, bool viaAbilities);
    void SelectPortraitByKey(int portrait);
    void SelectPortraitGroup(const std::vector<int16_t>& portraits);
    void QuickWeaponInCampaign(int slot);
    void QuickSpellByKey(int binding);
    void QuickLoad();
    void ShowDialogHistory();
    void EndSpecialMode();
    // Stops the clock and hands over to the store screen.
    void OpenStore(const CAIObjectType& owner, const CAIObjectType& customer, const CResRef& storeRef,
                   bool localCustomer, bool merchant);

    std::unique_ptr<CWeather> m_weather;
};
