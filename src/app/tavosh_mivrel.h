// The application object. Its game half owns the screens, the game object, the cursor, the talk tables and the message
// layer; the framework half is in app/mivrel.h.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "app/mivrel.h"
#include "app/tavosh_engine.h"
#include "foundation/containers.h"
#include "foundation/string.h"

class CCacheStatus;
class CMessageHandler;
class COstravelle;
class CResRef;
class CScreenAI;
class CScreenChapter;
class CScreenCharacter;
class CScreenConnection;
class CScreenCreateChar;
class CScreenCreateParty;
class CScreenInventory;
class CScreenJournal;
class CScreenLoad;
class CScreenMap;
class CScreenMovies;
class CScreenMultiPlayer;
class CScreenOptions;
class CScreenPriestSpell;
class CScreenSave;
class CScreenStart;
class CScreenStore;
class CScreenWizSpell;
class CScreenWorld;
class CScreenWorldMap;
class CTavoshMessage;
class CTavoshProjector;
class CTlkTable;
class CZorCursor;
class CZorGame;

// Names a screen where its header is not needed: to select it, or to ask whether it is the active one.
enum class Screen {
    StartUp,
    Splash,
    Start,
    Load,
    Save,
    Options,
    CreateChar,
    Character,
    CreateParty,
    Inventory,
    Journal,
    Map,
    PriestSpell,
    WizSpell,
    Store,
    World,
    WorldMap,
    Connection,
    MultiPlayer,
    Chapter,
    Movies,
    Projector,
    Count,
};

// Why the host refused this player, for the connection screen to show.
class CTavoshMivrel : public CMivrel {
public:
    static constexpr uint8_t SOUND_CHANNELS = 21;
    // Builds that are to find each other's sessions share it.
    static constexpr std::array<uint8_t, 16> APPLICATION_ID = {0x56, 0x61, 0x6E, 0x74, 0x67, 0x61, 0x72, 0x64,
                                                               0x9B, 0x41, 0xD2, 0x0E, 0x73, 0xC8, 0x15, 0xAF};

    explicit CTavoshMivrel(const CommandLine& commandLine);
    ~CTavoshMivrel() override;

    // False, with the reason logged, when the program cannot run.
    bool Init();
    void AsynchronousUpdate() override;
    void LoadOptions() override;
    void SaveOptions() override;

    // ---- What it owns

    CZorGame* GetObjectGame() const { return m_pObjectGame.get(); }
    CZorCursor* GetObjectCursor() const { return m_pObjectCursor.get(); }
    CMessageHandler* GetMessageHandler() const { return m_pMessageHandler.get(); }
    CTavoshMessage* GetTavoshMessage() const { return m_pTavoshMessage.get(); }
    CTlkTable& GetTlkTable() const { return *m_pTlkTable; }
    CCacheStatus& GetCacheStatus() const { return *m_pCacheStatus; }
    // Opens the talk tables of the current language.
    void LoadDialogFiles();

    // ---- Screens

    CTavoshEngine* GetActiveEngine() const { return static_cast<CTavoshEngine*>(GetActiveWarp()); }
    CTavoshEngine* GetScreen(Screen screen) const { return m_screens[static_cast<size_t>(screen)]; }
    bool IsActive(Screen screen) const { return GetActiveEngine() && GetActiveEngine() == GetScreen(screen); }
    template <class Engine>
    Engine* AddScreen(Screen screen, std::unique_ptr<Engine> engine) {
        m_screens[static_cast<size_t>(screen)] = engine.get();
        return AddEngine(std::move(engine));
    }

    CScreenAI* GetEngineSplash() const { return m_pEngineSplash; }
    CScreenStart* GetEngineStart() const { return m_pEngineStart; }
    CScreenLoad* GetEngineLoad() const { return m_pEngineLoad; }
    CScreenSave* GetEngineSave() const { return m_pEngineSave; }
    CScreenOptions* GetEngineOptions() const { return m_pEngineOptions; }
    CScreenCreateChar* GetEngineCreateChar() const { return m_pEngineCreateChar; }
    CScreenCharacter* GetEngineCharacter() const { return m_pEngineCharacter; }
    CScreenCreateParty* GetEngineCreateParty() const { return m_pEngineCreateParty; }
    // Null until a screen has been added for it.
    CScreenInventory* GetEngineInventory() const;
    CScreenJournal* GetEngineJournal() const { return m_pEngineJournal; }
    CScreenMap* GetEngineMap() const { return m_pEngineMap; }
    CScreenPriestSpell* GetEnginePriestSpell() const { return m_pEnginePriestSpell; }
    CScreenWizSpell* GetEngineWizSpell() const { return m_pEngineWizSpell; }
    CScreenStore* GetEngineStore() const { return m_pEngineStore; }
    CScreenWorld* GetEngineWorld() const { return m_pEngineWorld; }
    CScreenWorldMap* GetEngineWorldMap() const { return m_pEngineWorldMap; }
    CScreenConnection* GetEngineConnection() const { return m_pEngineConnection; }
    CScreenMultiPlayer* GetEngineMultiPlayer() const { return m_pEngineMultiPlayer; }
    CScreenChapter* GetEngineChapter() const { return m_pEngineChapter; }
    CScreenMovies* GetEngineMovies() const { return m_pEngineMovies; }
    CTavoshProjector* GetEngineProjector() const { return m_pEngineProjector; }

    // Hides the menus and the cursor again if a cut-scene is running.
    void RestoreHidden();
    bool FontRectOutline() const { return m_bFontRectOutline; }

    // ---- Sound and movies

    uint8_t GetNumberSoundChannels() override { return SOUND_CHANNELS; }
    void OnMixerInitialize() override;
    bool CutsceneModeActive() override;
    bool GetEAXActive() override;
    bool Is3DSound(int channel) override;
    // Starts the front end's song unless one is playing.
    void CheckGUISong();

    void AddPlayedMovie(const CResRef& movie);
    CStringList GetPlayedMovies() const;

    // ---- Multiplayer

    bool MessageCallback(const uint8_t* data, uint32_t size) override;
    void OnMultiplayerSessionOpen(CString& first, CString& kickText, CString& third) override;
    void OnMultiplayerSessionToClose() override;
    void OnMultiplayerSessionClose() override;
    void OnMultiplayerPlayerJoin(int32_t playerId, const CString& name) override;
    void OnMultiplayerPlayerVisible(int32_t playerId) override;
    void OnMultiplayerPlayerLeave(int32_t playerId, const CString& name) override;
    void ClearChatMessages();

    // How long the host waits for the others to arrive in a new area.
    uint32_t m_nAreaTransitionWaitSeconds = 120;

    // ---- State

    // Until the start screen has been shown once.
    bool m_bAutoStart = true;
    // The world screen is active, with a game running.
    bool m_bWorldActive = false;
    bool m_bMoviePlaying = false;
    bool m_bDisableMovies = false;
    bool m_bDisplaySubtitles = true;
    bool m_bInterfaceHideAllowed = true;
    // Party members are addressed by character slot, not by portrait order.
    bool m_bFixedPartyOrder = false;

    // What the debug keys switch.
    bool m_bEffectDebug = false;
    bool m_bFontRectOutline = false;
    std::array<int32_t, 2> m_debugWords = {};

private:
    // The Lua API and the scripts, then the menus that use them.
    void LoadScripts();
    void LoadMenus();
    void UnloadMenus();
    void TickMenus();
    // The cursor, the screens, the game object and the campaign's rules, in that order.
    void CreateGameObjects();
    void ApplyVolumeSliders() override;

    std::unique_ptr<CTlkTable> m_pTlkTable;
    std::unique_ptr<CCacheStatus> m_pCacheStatus;
    std::unique_ptr<CTavoshMessage> m_pTavoshMessage;
    std::unique_ptr<CMessageHandler> m_pMessageHandler;
    std::unique_ptr<CZorCursor> m_pObjectCursor;
    std::unique_ptr<CZorGame> m_pObjectGame;
    std::unique_ptr<COstravelle> m_pCampaignRules;

    std::array<CTavoshEngine*, static_cast<size_t>(Screen::Count)> m_screens = {};
    CScreenAI* m_pEngineSplash = nullptr;
    CScreenStart* m_pEngineStart = nullptr;
    CScreenLoad* m_pEngineLoad = nullptr;
    CScreenSave* m_pEngineSave = nullptr;
    CScreenOptions* m_pEngineOptions = nullptr;
    CScreenCreateChar* m_pEngineCreateChar = nullptr;
    CScreenCharacter* m_pEngineCharacter = nullptr;
    CScreenCreateParty* m_pEngineCreateParty = nullptr;
    CScreenJournal* m_pEngineJournal = nullptr;
    CScreenMap* m_pEngineMap = nullptr;
    CScreenPriestSpell* m_pEnginePriestSpell = nullptr;
    CScreenWizSpell* m_pEngineWizSpell = nullptr;
    CScreenStore* m_pEngineStore = nullptr;
    CScreenWorld* m_pEngineWorld = nullptr;
    CScreenWorldMap* m_pEngineWorldMap = nullptr;
    CScreenConnection* m_pEngineConnection = nullptr;
    CScreenMultiPlayer* m_pEngineMultiPlayer = nullptr;
    CScreenChapter* m_pEngineChapter = nullptr;
    CScreenMovies* m_pEngineMovies = nullptr;
    CTavoshProjector* m_pEngineProjector = nullptr;
};

extern CTavoshMivrel* g_pTavoshMivrel;
// The campaign's rules; null in the other engine modes.
extern COstravelle* g_OVK;
