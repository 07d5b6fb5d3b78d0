// The base of the game's screens: an engine with menus over it, a selected character and a left panel.
#pragma once

#include <cstdint>

#include "app/warp.h"
#include "foundation/string.h"

class CResRef;

// The buttons of the left panel, as the menus number them.
enum class LeftPanelButton : uint32_t {
    World,
    Map,
    Journal,
    Inventory,
    Character,
    MageBook,
    PriestBook,
    Options,
    MultiPlayer,
};

class CTavoshEngine : public CWarp {
public:
    static constexpr uint32_t COLOR_DIALOG_OVK = 0x7DA58C;
    // Laid over the area behind the in-game screens.
    static constexpr uint32_t COLOR_DITHER = 0xB0000000;

    static constexpr const char* RESREF_SOUND_MAGEBOOK = "GAM_05";
    static constexpr const char* RESREF_SOUND_WINDOWCLOSE = "GAM_04";
    static constexpr const char* RESREF_SOUND_EQUIP_DROP_SCROLL = "GAM_25B";

    static constexpr int FULL_KEYBOARD_KEYS = 104;
    static constexpr int SMALL_KEYBOARD_KEYS = 5;
    static constexpr int32_t NO_CHARACTER = -1;

    // ---- Services

    // The text of a string reference, with its tokens filled in; empty when there is none.
    static CString FetchString(uint32_t strref);
    static CString FetchDialogString(uint32_t strref) { return FetchString(strref); }
    static void PlayGUISound(const CResRef& name);
    // Each fills at most `count` entries.
    static void SetupFullKeyboardInput(CKeyInfo* keys, int count);
    static void SetupSmallKeyboardInput(CKeyInfo* keys, int count);

    // ---- Switching screens. Whichever screen is asked, it is the active one that is left.

    void SelectEngine(CWarp* engine) override;
    // The button of the active screen returns to the world.
    void OnLeftPanelButtonClick(LeftPanelButton button);
    void OnLeftPanelButtonClick(uint32_t button) { OnLeftPanelButtonClick(LeftPanelButton{button}); }
    // Called on the active screen just before another is selected.
    virtual void CancelEngine() {}
    // A player has left the session. If they led this screen for everybody, the host leads it now.
    virtual void OnLeaderDropped(int32_t /*playerId*/) {}
    // The chat line that is being typed goes from screen to screen.
    virtual void GetChatEditBoxStatus(CString& /*text*/, bool& /*active*/) {}
    virtual void SetChatEditBoxStatus(const CString& /*text*/, bool /*active*/) {}
    virtual void ClearChatMessages() {}

    // ---- The menus

    bool OnEvent(SDL_Event* event) override;
    void RenderUI() override;

    // ---- Characters, by their place in the portrait order

    virtual int32_t GetSelectedCharacter();
    virtual void SetSelectedCharacter(int32_t portrait) { m_nSelectedCharacter = portrait; }
    virtual int32_t GetPickedCharacter() { return m_nPickedCharacter; }
    virtual void SetPickedCharacter(int32_t portrait) { m_nPickedCharacter = portrait; }
    virtual void OnPortraitLClick(uint32_t portrait) { m_nSelectedCharacter = static_cast<int32_t>(portrait); }
    virtual void OnPortraitLDblClick(uint32_t /*portrait*/) {}

    // ---- What the game tells the active screen

    // Refreshes that creature's portrait and gives its place, which is negative outside the party.
    virtual int32_t UpdateCharacterStatus(int32_t objectId);
    // Slot -1 is the whole list.
    virtual void UpdateContainerStatus(int32_t /*containerId*/, int16_t /*slot*/) {}
    virtual void UpdatePersonalItemStatus(int32_t /*objectId*/) {}
    virtual void UpdateGroundItems() {}
    virtual void UpdatePartyGoldStatus() {}
    virtual void UpdateCursorShape(uint8_t shape);
    virtual void OnRestButtonClick() {}
    // True keeps the visible area from starting its music while this screen is active.
    virtual bool StopMusic() { return false; }

    int32_t m_nSelectedCharacter = 0;
    // The portrait under the pointer.
    int32_t m_nPickedCharacter = NO_CHARACTER;

private:
    static bool IsJournalShown();
    static void ShowJournal(bool show);
};
