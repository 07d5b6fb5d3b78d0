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
    // Items put down and picked up on the inventory screen, and wherever else an item changes hands.
    static constexpr const char* RESREF_SOUND_EQUIP_DROP_AMULET = "GAM_14B";
    static constexpr const char* RESREF_SOUND_EQUIP_TAKE_AMULET = "GAM_14A";
    static constexpr const char* RESREF_SOUND_EQUIP_DROP_BELT = "GAM_18B";
    static constexpr const char* RESREF_SOUND_EQUIP_TAKE_BELT = "GAM_18A";
    static constexpr const char* RESREF_SOUND_EQUIP_DROP_BOOTS = "GAM_18B";
    static constexpr const char* RESREF_SOUND_EQUIP_TAKE_BOOTS = "GAM_18A";
    static constexpr const char* RESREF_SOUND_EQUIP_DROP_ARROWS = "GAM_20B";
    static constexpr const char* RESREF_SOUND_EQUIP_TAKE_ARROWS = "GAM_20A";
    static constexpr const char* RESREF_SOUND_EQUIP_DROP_GLOVES = "GAM_18B";
    static constexpr const char* RESREF_SOUND_EQUIP_TAKE_GLOVES = "GAM_18A";
    static constexpr const char* RESREF_SOUND_EQUIP_DROP_LEATHER_OSTRAVELLE = "INT_12A1";
    static constexpr const char* RESREF_SOUND_EQUIP_TAKE_LEATHER_OSTRAVELLE = "INT_12A";
    static constexpr const char* RESREF_SOUND_EQUIP_DROP_HELMET = "GAM_22B";
    static constexpr const char* RESREF_SOUND_EQUIP_TAKE_HELMET = "GAM_22A";
    static constexpr const char* RESREF_SOUND_EQUIP_DROP_KEY = "GAM_23B";
    static constexpr const char* RESREF_SOUND_EQUIP_TAKE_KEY = "GAM_23A";
    static constexpr const char* RESREF_SOUND_EQUIP_DROP_KEY_OSTRAVELLE = "Z_KEY2";
    static constexpr const char* RESREF_SOUND_EQUIP_TAKE_KEY_OSTRAVELLE = "Z_KEY1";
    static constexpr const char* RESREF_SOUND_EQUIP_DROP_POTION = "GAM_38B";
    static constexpr const char* RESREF_SOUND_EQUIP_TAKE_POTION = "GAM_38A";
    static constexpr const char* RESREF_SOUND_EQUIP_DROP_POTION_OSTRAVELLE = "Z_DRINK2";
    static constexpr const char* RESREF_SOUND_EQUIP_TAKE_POTION_OSTRAVELLE = "Z_DRINK1";
    static constexpr const char* RESREF_SOUND_EQUIP_DROP_RING = "GAM_43B";
    static constexpr const char* RESREF_SOUND_EQUIP_TAKE_RING = "GAM_43A";
    static constexpr const char* RESREF_SOUND_EQUIP_DROP_SCROLL = "GAM_25B";
    static constexpr const char* RESREF_SOUND_EQUIP_TAKE_SCROLL = "GAM_25A";
    static constexpr const char* RESREF_SOUND_EQUIP_DROP_SHIELD = "GAM_26B";
    static constexpr const char* RESREF_SOUND_EQUIP_TAKE_SHIELD = "GAM_26A";
    static constexpr const char* RESREF_SOUND_EQUIP_DROP_SLINGAMMO = "GAM_27B";
    static constexpr const char* RESREF_SOUND_EQUIP_TAKE_SLINGAMMO = "GAM_27A";
    static constexpr const char* RESREF_SOUND_EQUIP_DROP_BOW = "GAM_28B";
    static constexpr const char* RESREF_SOUND_EQUIP_TAKE_BOW = "GAM_28A";
    static constexpr const char* RESREF_SOUND_EQUIP_DROP_DAGGER = "GAM_29B";
    static constexpr const char* RESREF_SOUND_EQUIP_TAKE_DAGGER = "GAM_29A";
    static constexpr const char* RESREF_SOUND_EQUIP_DROP_DAGGER_OSTRAVELLE = "Z_DAGGR2";
    static constexpr const char* RESREF_SOUND_EQUIP_TAKE_DAGGER_OSTRAVELLE = "Z_DAGGR1";
    static constexpr const char* RESREF_SOUND_EQUIP_DROP_MACE = "GAM_30B";
    static constexpr const char* RESREF_SOUND_EQUIP_TAKE_MACE = "GAM_30A";
    static constexpr const char* RESREF_SOUND_EQUIP_DROP_SLING = "GAM_31B";
    static constexpr const char* RESREF_SOUND_EQUIP_TAKE_SLING = "GAM_31A";
    static constexpr const char* RESREF_SOUND_EQUIP_DROP_SMALLSWORD = "GAM_41B";
    static constexpr const char* RESREF_SOUND_EQUIP_TAKE_SMALLSWORD = "GAM_41A";
    static constexpr const char* RESREF_SOUND_EQUIP_DROP_LARGESWORD = "GAM_41B";
    static constexpr const char* RESREF_SOUND_EQUIP_TAKE_LARGESWORD = "GAM_41A";
    static constexpr const char* RESREF_SOUND_EQUIP_DROP_WARHAMMER = "GAM_33B";
    static constexpr const char* RESREF_SOUND_EQUIP_TAKE_WARHAMMER = "GAM_33A";
    static constexpr const char* RESREF_SOUND_EQUIP_DROP_MORNINGSTAR = "GAM_34B";
    static constexpr const char* RESREF_SOUND_EQUIP_TAKE_MORNINGSTAR = "GAM_34A";
    static constexpr const char* RESREF_SOUND_EQUIP_DROP_FLAIL = "GAM_34B";
    static constexpr const char* RESREF_SOUND_EQUIP_TAKE_FLAIL = "GAM_34A";
    static constexpr const char* RESREF_SOUND_EQUIP_DROP_AXE = "GAM_33B";
    static constexpr const char* RESREF_SOUND_EQUIP_TAKE_AXE = "GAM_33A";
    static constexpr const char* RESREF_SOUND_EQUIP_DROP_STAFF = "GAM_39B";
    static constexpr const char* RESREF_SOUND_EQUIP_TAKE_STAFF = "GAM_39A";
    static constexpr const char* RESREF_SOUND_EQUIP_DROP_XBOW = "GAM_40B";
    static constexpr const char* RESREF_SOUND_EQUIP_TAKE_XBOW = "GAM_40A";
    static constexpr const char* RESREF_SOUND_EQUIP_DROP_XBOW_OSTRAVELLE = "Z_DEDE4";
    static constexpr const char* RESREF_SOUND_EQUIP_TAKE_XBOW_OSTRAVELLE = "Z_DEDE3";
    static constexpr const char* RESREF_SOUND_EQUIP_DROP_SPEAR = "GAM_39B";
    static constexpr const char* RESREF_SOUND_EQUIP_TAKE_SPEAR = "GAM_39A";
    static constexpr const char* RESREF_SOUND_EQUIP_DROP_HALBERD = "GAM_32B";
    static constexpr const char* RESREF_SOUND_EQUIP_TAKE_HALBERD = "GAM_32A";
    static constexpr const char* RESREF_SOUND_EQUIP_DROP_CLOAK = "GAM_36B";
    static constexpr const char* RESREF_SOUND_EQUIP_TAKE_CLOAK = "GAM_36A";
    static constexpr const char* RESREF_SOUND_EQUIP_DROP_GOLD = "GAM_37B";
    static constexpr const char* RESREF_SOUND_EQUIP_TAKE_GOLD = "GAM_37A";
    static constexpr const char* RESREF_SOUND_EQUIP_DROP_GOLD_OSTRAVELLE = "Z_COIN2";
    static constexpr const char* RESREF_SOUND_EQUIP_TAKE_GOLD_OSTRAVELLE = "Z_COIN1";
    static constexpr const char* RESREF_SOUND_EQUIP_DROP_GEM = "GAM_24B";
    static constexpr const char* RESREF_SOUND_EQUIP_TAKE_GEM = "GAM_24A";
    static constexpr const char* RESREF_SOUND_EQUIP_DROP_GEM_OSTRAVELLE = "Z_GEM2B";
    static constexpr const char* RESREF_SOUND_EQUIP_TAKE_GEM_OSTRAVELLE = "Z_GEM2A";
    static constexpr const char* RESREF_SOUND_EQUIP_DROP_WAND = "GAM_39B";
    static constexpr const char* RESREF_SOUND_EQUIP_TAKE_WAND = "GAM_39A";
    static constexpr const char* RESREF_SOUND_EQUIP_DROP_WAND_OSTRAVELLE = "Z_GEM1B";
    static constexpr const char* RESREF_SOUND_EQUIP_TAKE_WAND_OSTRAVELLE = "Z_GEM1A";
    static constexpr const char* RESREF_SOUND_EQUIP_DROP_TATTOO = "INT_12K1";
    static constexpr const char* RESREF_SOUND_EQUIP_TAKE_TATTOO = "INT_12K";
    static constexpr const char* RESREF_SOUND_EQUIP_DROP_LENS = "Z_METAL4";
    static constexpr const char* RESREF_SOUND_EQUIP_TAKE_LENS = "Z_METAL3";
    static constexpr const char* RESREF_SOUND_EQUIP_DROP_ORGAN = "INT_12L1";
    static constexpr const char* RESREF_SOUND_EQUIP_TAKE_ORGAN = "INT_12L";
    static constexpr const char* RESREF_SOUND_EQUIP_DROP_METAL_SM = "INT_12C1";
    static constexpr const char* RESREF_SOUND_EQUIP_TAKE_METAL_SM = "INT_12C";
    static constexpr const char* RESREF_SOUND_EQUIP_DROP_BONE = "INT_12P1";
    static constexpr const char* RESREF_SOUND_EQUIP_TAKE_BONE = "INT_12P";
    static constexpr const char* RESREF_SOUND_EQUIP_DROP_BRACELET = "Z_METAL8";
    static constexpr const char* RESREF_SOUND_EQUIP_TAKE_BRACELET = "Z_METAL7";
    static constexpr const char* RESREF_SOUND_EQUIP_DROP_CHAINARMOR = "GAM_16B";
    static constexpr const char* RESREF_SOUND_EQUIP_TAKE_CHAINARMOR = "GAM_16A";
    static constexpr const char* RESREF_SOUND_EQUIP_DROP_PLATEARMOR = "GAM_17B";
    static constexpr const char* RESREF_SOUND_EQUIP_TAKE_PLATEARMOR = "GAM_17A";
    static constexpr const char* RESREF_SOUND_EQUIP_DROP_LEATHERARMOR = "GAM_15B";
    static constexpr const char* RESREF_SOUND_EQUIP_TAKE_LEATHERARMOR = "GAM_15A";
    static constexpr const char* RESREF_SOUND_EQUIP_DROP_GENERIC = "GAM_21B";
    static constexpr const char* RESREF_SOUND_EQUIP_TAKE_GENERIC = "GAM_21A";
    static constexpr const char* RESREF_SOUND_EQUIP_DROP_GENERIC_OSTRAVELLE = "INT_12R1";
    static constexpr const char* RESREF_SOUND_EQUIP_TAKE_GENERIC_OSTRAVELLE = "INT_12R";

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
