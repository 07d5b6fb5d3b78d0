// The world screen's action bar: twelve buttons whose meaning follows the selection. A toolbar state places a button
// type in each position; the type decides what the button shows, what a click does and how it is drawn. The game object
// holds the one there is; the menus draw its buttons and hand their clicks on.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "foundation/geometry.h"
#include "foundation/string.h"
#include "video/cell.h"
#include "world/rules/button_data.h"

class CGameSprite;

// One position of the bar as it is shown now.
struct CZorButtonSettings {
    bool m_bEnabled = false;  // a live button; one that is not is neither drawn nor clicked
    bool m_bShowIcon = false;
    bool m_bUseFrame = false;  // the face is a frame of the action-button art
    int32_t m_nFrame = -1;     // pressed is the next frame
    int32_t m_nFrameSelected = -1;
    CVidCell m_icon;
    CVidCell m_launcherIcon;  // drawn under the icon
    bool m_bSelected = false;
    bool m_bHighlighted = false;  // an active mode
    uint16_t m_nCount = 0;
    uint16_t m_nCount2 = 0;    // charges
    bool m_bDisabled = false;  // greyed, and deaf to left clicks
};

class CZorButtonArray {
public:
    static constexpr int BUTTON_COUNT = 12;
    // Stands for no button wherever a position is passed.
    static constexpr int NO_POSITION = 12;

    // ---- Toolbar states. Those up to 21 are the classes' own.

    static constexpr int32_t STATE_NONE = 0;
    static constexpr int32_t STATE_MAGE = 1;
    static constexpr int32_t STATE_FIGHTER = 2;
    static constexpr int32_t STATE_CLERIC = 3;
    static constexpr int32_t STATE_THIEF = 4;
    static constexpr int32_t STATE_BARD = 5;
    static constexpr int32_t STATE_PALADIN = 6;
    static constexpr int32_t STATE_FIGHTERMAGE = 7;
    static constexpr int32_t STATE_FIGHTERCLERIC = 8;
    static constexpr int32_t STATE_FIGHTERTHIEF = 9;
    static constexpr int32_t STATE_FIGHTERMAGETHIEF = 10;
    static constexpr int32_t STATE_DRUID = 11;
    static constexpr int32_t STATE_RANGER = 12;
    static constexpr int32_t STATE_MAGETHIEF = 13;
    static constexpr int32_t STATE_CLERICMAGE = 14;
    static constexpr int32_t STATE_CLERICTHIEF = 15;
    static constexpr int32_t STATE_FIGHTERDRUID = 16;
    static constexpr int32_t STATE_FIGHTERMAGECLERIC = 17;
    static constexpr int32_t STATE_CLERICRANGER = 18;
    static constexpr int32_t STATE_MONK = 20;
    static constexpr int32_t STATE_SHAMAN = 21;
    static constexpr int32_t STATE_WEAPON_CONFIGURE = 101;
    static constexpr int32_t STATE_SPELL_CONFIGURE = 102;
    static constexpr int32_t STATE_SPELL_SELECT = 103;
    static constexpr int32_t STATE_ITEM_CONFIGURE = 104;
    static constexpr int32_t STATE_ITEM_SELECT = 105;
    static constexpr int32_t STATE_ABILITY_SELECT = 106;
    static constexpr int32_t STATE_FORMATION_CONFIGURE = 107;
    static constexpr int32_t STATE_FORMATION_SELECT = 108;
    static constexpr int32_t STATE_GROUP = 109;
    static constexpr int32_t STATE_BLANK = 110;
    static constexpr int32_t STATE_INTERNAL_LIST = 111;
    static constexpr int32_t STATE_CONTROLLED = 112;
    static constexpr int32_t STATE_MULTI_SPELL_SELECT = 113;
    static constexpr int32_t STATE_MULTI_SPELL_CONFIGURE = 114;
    // Engine mode 3.
    static constexpr int32_t STATE_OVK_WEAPONS = 115;
    static constexpr int32_t STATE_OVK_SPELLS = 116;
    static constexpr int32_t STATE_OVK_ITEMS = 117;
    static constexpr int32_t STATE_OVK_SPECIAL = 118;
    static constexpr int32_t STATE_OVK_FORMATION = 119;
    static constexpr int32_t STATE_OVK_TABLET_FOOTBALL = 120;
    static constexpr int32_t STATE_OVK_TABLET_MISC = 121;

    // ---- Button types

    static constexpr int32_t BUTTON_SONG = 2;
    static constexpr int32_t BUTTON_SPELLS = 3;
    static constexpr int32_t BUTTON_FIND_TRAPS = 4;
    static constexpr int32_t BUTTON_TALK = 5;
    static constexpr int32_t BUTTON_GUARD = 7;
    static constexpr int32_t BUTTON_ATTACK = 8;
    static constexpr int32_t BUTTON_ABILITIES = 10;
    static constexpr int32_t BUTTON_STEALTH = 11;
    static constexpr int32_t BUTTON_PICK_POCKETS = 12;
    static constexpr int32_t BUTTON_TURN_UNDEAD = 13;
    static constexpr int32_t BUTTON_ITEMS = 14;
    static constexpr int32_t BUTTON_STOP = 15;
    static constexpr int32_t BUTTON_FORMATION = 16;        // to 20, by formation slot
    static constexpr int32_t BUTTON_QUICK_ITEM = 21;       // to 25
    static constexpr int32_t BUTTON_QUICK_SPELL = 26;      // to 28
    static constexpr int32_t BUTTON_QUICK_WEAPON = 29;     // to 33
    static constexpr int32_t BUTTON_LIST_ENTRY = 34;       // to 44 for the first eleven positions of a page
    static constexpr int32_t BUTTON_LIST_ENTRY_LAST = 56;  // the twelfth
    static constexpr int32_t BUTTON_PAGE_LEFT = 46;
    static constexpr int32_t BUTTON_PAGE_RIGHT = 47;
    static constexpr int32_t BUTTON_SECOND_GROUP = 67;
    static constexpr int32_t BUTTON_FIRST_GROUP = 69;
    static constexpr int32_t BUTTON_SPECIAL = 70;
    static constexpr int32_t BUTTON_NONE = 100;
    static constexpr int32_t NO_BUTTON = BUTTON_NONE;

    // The creature's modal states, as the bar reads them.
    static constexpr uint8_t MODAL_NONE = 0;
    static constexpr uint8_t MODAL_BATTLESONG = 1;
    static constexpr uint8_t MODAL_DETECTTRAPS = 2;
    static constexpr uint8_t MODAL_STEALTH = 3;
    static constexpr uint8_t MODAL_TURNUNDEAD = 4;
    static constexpr uint8_t MODAL_SHAMANDANCE = 5;

    CZorButtonArray();
    ~CZorButtonArray();
    CZorButtonArray(const CZorButtonArray&) = delete;
    CZorButtonArray& operator=(const CZorButtonArray&) = delete;

    // ---- States (action_bar/states.cpp)

    // Places the state's buttons and refreshes them; false when the refresh stopped early.
    bool SetState(int32_t state);
    // The current state again, keeping the state a chooser returns to.
    void UpdateState();
    bool ResetState();
    // The first position of that type that is not greyed, else -1.
    int GetButtonId(int32_t type) const;
    // One more than the last live position.
    int GetNumberOccupiedSlots() const;
    // The button list of the selection's first member, or null: kind 1 a slot's weapon abilities, 2 spells, 3 items, 4
    // special abilities, 5 its internal list.
    static std::unique_ptr<CGameButtonList> GetData(int32_t slot, int kind, bool flag);
    static void ClearList();
    bool SetConfigure(int32_t, int32_t, int32_t) { return true; }
    static uint8_t GetSelectedModalMode();

    // ---- Refresh (action_bar/refresh.cpp)

    // What each button shows, from the group leader as it is now. False when it stopped early.
    bool UpdateButtons();
    // False when an effect on the leader has switched that type off.
    static bool CheckActivation(int32_t type);
    static bool CannotCast(const CResRef& spell, const CGameSprite& caster);
    // Kind 1 a quick weapon, 2 a quick spell, 3 a quick item of the selection's first member.
    static void GetQuickSlotData(int32_t slot, CButtonData& out, int kind);
    static void GetSelectedQuickWeaponData(CButtonData& out);

    // ---- Clicks (action_bar/clicks.cpp, choosers.cpp, right_clicks.cpp)

    // Each false for a position beyond the bar.
    bool OnLButtonPressed(int position);
    bool OnRButtonPressed(int position);
    // The hot keys' form of the thief's toggles; false when the leader does not resolve. A negative `refresh` skips the
    // refresh.
    bool ProcessActionButton(int32_t type, int32_t refresh);
    static bool PickItem(const CButtonData* data, bool flag);
    static bool PickSpell(const CButtonData* data, bool flag);
    static bool PickAbility(const CButtonData* data);
    static bool PickOffInternalList(const CButtonData* data, bool flag);
    static void PickQuickSlot(int32_t slot, int kind);
    static void SetQuickSlot(const CButtonData* data, int32_t slot, int kind);

    // ---- Drawing (action_bar/drawing.cpp)

    // The button's face. False when the caller is to draw its empty slot under it.
    bool PreRenderButton(CPoint position, const CRect& clip, bool pressed, int index);
    // Its icons, numbers and marks. False for a live button without icons, or with no video mode.
    bool PostRenderButton(CPoint position, const CRect& clip, bool pressed, int index);
    // Into the Lua table `actionBarTooltip` at that position; `text` of -1 gives the prefix alone.
    void SetTooltip(const CString& label, uint32_t text, int32_t key1, int32_t key2, int position) const;

    std::array<CZorButtonSettings, BUTTON_COUNT> m_buttons;
    // The last entry stays -1, so that position 12 holds no button.
    std::array<int32_t, BUTTON_COUNT + 1> m_buttonTypes;
    int32_t m_nState = STATE_NONE;
    int32_t m_nLastState = STATE_NONE;  // where a chooser returns to
    CVidCell m_highlightCell;           // the selected face of a button without a frame of its own
    CVidCell m_frameCell;
    int32_t m_nChooserSlot = 0;  // the quick slot or formation slot that a chooser works on
    int32_t m_nFirstEntry = 0;   // the chooser list's scroll position
    // In its selected mode: a pick that waits, or an active mode. Whoever uses the pick up resets it.
    int32_t m_nSelectedType = BUTTON_NONE;
    int32_t m_nGroupSplit = 0;  // in the grouped spell choosers, where the second group begins
    bool m_bFirstGroup = true;
    int32_t m_nLastButtonId = 0;

    // The entries of the open chooser.
    static inline std::unique_ptr<CGameButtonList> pList;

private:
    struct Refresh;
    void RefreshQuickWeapon(Refresh& refresh, int position);
    void RefreshListEntries(int first, int last, const CResRef& placeholder, bool entryDisabled, bool charges,
                            bool byName, uint32_t fallbackText);
    void ApplyStateRefresh();
    void ClickByType(int position);
    void ClickByState(int position);
    void ClickListChooser(int position);
    void ClickAbilityChooser(int position);
    void EndChoice(bool chosen);
    // A page of a chooser's list forward or back; false for any other button.
    bool TurnPage(int32_t type, int32_t count, int32_t step);
    void ClickGroup(int32_t type);
    void ClickTablet(int position);
    void Describe(int position);
    void ConfigureQuickSlot(int32_t type);
};
