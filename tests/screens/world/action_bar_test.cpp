// The action bar over the sample's party, in a running game: the buttons each toolbar state places, what they show of
// the selected character, what their clicks order, and how they are drawn.
#include <gtest/gtest.h>

#include "foundation/lua.h"
#include "generator/art/places.h"
#include "res/dimm.h"
#include "res/res_types.h"
#include "screens/world/button_array.h"
#include "support/engine_mode.h"
#include "support/game/test_game.h"
#include "support/screen.h"
#include "ui/menu_stack.h"
#include "video/draw.h"
#include "world/area/area.h"
#include "world/creature/file/creature_file.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/item.h"
#include "world/rules/rule_tables.h"
#include "world/script/group.h"
#include "writers/canvas.h"
#include "writers/image_writers.h"
#include "writers/item_writers.h"

namespace {

using B = CZorButtonArray;
using Types = std::array<int32_t, B::BUTTON_COUNT>;
constexpr int32_t X = B::BUTTON_NONE;

// An art file of one sequence whose frame n is filled with red n, so that a pixel tells the frame that was drawn.
Bytes NumberedFrames(int count) {
    AnimationArt art;
    for (int n = 0; n < count; ++n) art.frames.push_back({Image(52, 52, Rgb(n * 4, 0, 0)), {0, 0}});
    return WriteBam(art);
}

class ActionBar : public testing::Test {
protected:
    ActionBar() {
        for (const char* icon : {"STONITEM", "STONSPEL", "STONWEAP", "STONFORM", "TACSTLTH", "TACPICK", "TACTRP",
                                 "TACGRD", "FORMB", "FORM3", "SPWI101C", "FIST", "II234"}) {
            dimmServiceFromMemory(icon, RES_BAM, WriteBam({{{Image(32, 32, Rgb(0, 0, 200)), {0, 0}}}}));
        }
        area = Game().LoadArea("HAMLET");
        fighter = &Join("fighter", 0);
        mage = &Join("mage", 1);
        thief = &Join("thief", 2);
    }

    CGameSprite& Join(const char* file, int slot) {
        const CCreatureFile bytes(file);
        CGameSprite* creature = CGameSprite::Create(bytes.GetBytes(), {.m_startPoint = VILLAGE_START}, 0, true);
        EXPECT_NE(creature, nullptr) << file;
        creature->AddToArea(area, VILLAGE_START, 0, creature->GetStartingList());
        Game().m_party.members.push_back(creature->GetId());
        Game().m_party.characterSlots.at(slot) = creature->GetId();
        return *creature;
    }

    void Select(std::initializer_list<CGameSprite*> members) {
        CAIGroup& group = Game().GetGroup();
        for (int32_t id : group.GetGroupList()) group.Remove(id);
        for (CGameSprite* member : members) group.Add(member);
    }

    static Types TypesOf(const B& bar) {
        Types types;
        std::copy_n(bar.m_buttonTypes.begin(), B::BUTTON_COUNT, types.begin());
        return types;
    }

    static CString Tooltip(int position) {
        LuaRun(FormatString("tip = actionBarTooltip[%d]", position).View());
        return LuaGetGlobal<CString>("tip");
    }

    // Entries that tell themselves apart by their count.
    static std::vector<CButtonData> Numbered(int count) {
        std::vector<CButtonData> entries(count);
        for (int i = 0; i < count; ++i) entries[i].m_nCount = static_cast<int16_t>(i + 1);
        return entries;
    }

    static B& Start(TestGame& game) {
        game.StartIn(BuildFolder() + "/sample");
        return Game().GetButtonArray();
    }

    TestGame game;
    B& bar = Start(game);
    CGameArea* area = nullptr;
    CGameSprite* fighter = nullptr;
    CGameSprite* mage = nullptr;
    CGameSprite* thief = nullptr;
};

TEST_F(ActionBar, EachStatePlacesItsButtonsAndKnowsWhereToReturn) {
    const B fresh;
    EXPECT_EQ(TypesOf(fresh), (Types{X, X, X, X, X, X, X, X, X, X, X, X}));
    EXPECT_EQ(fresh.m_buttonTypes[B::NO_POSITION], -1);

    Select({fighter});
    struct Case {
        int32_t state;
        Types types;
        int32_t lastState;
    };
    const Case cases[] = {
        {B::STATE_FIGHTER, {5, 29, 30, 31, 32, 7, X, 14, 21, 22, 23, 10}, B::STATE_FIGHTER},
        {B::STATE_THIEF, {5, 29, 30, 4, 12, 11, X, 14, 21, 22, 23, 10}, B::STATE_THIEF},
        {B::STATE_MAGE, {5, 29, 30, 26, 27, 28, 3, 14, 21, 22, 23, 10}, B::STATE_MAGE},
        {B::STATE_BLANK, {X, X, X, X, X, X, X, X, X, X, X, X}, B::STATE_MAGE},
        {B::STATE_GROUP, {5, 8, 15, X, X, X, X, 16, 17, 18, 19, 20}, B::STATE_GROUP},
        {B::STATE_FORMATION_SELECT, {34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 56}, B::STATE_GROUP},
        // Nothing lists as a row: the state stays.
        {19, {34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 56}, B::STATE_GROUP},
    };
    for (const Case& row : cases) {
        bar.SetState(row.state);
        EXPECT_EQ(TypesOf(bar), row.types) << row.state;
        EXPECT_EQ(bar.m_nLastState, row.lastState) << row.state;
    }
    EXPECT_EQ(bar.m_nState, B::STATE_FORMATION_SELECT);

    // Re-applying a chooser keeps its way back; a reset takes it.
    bar.UpdateState();
    EXPECT_EQ(bar.m_nLastState, B::STATE_GROUP);
    bar.ResetState();
    EXPECT_EQ(bar.m_nState, B::STATE_GROUP);

    // The last live position counts, not how many are live.
    bar.SetState(B::STATE_FIGHTER);
    EXPECT_EQ(bar.GetNumberOccupiedSlots(), 12);
    bar.SetState(B::STATE_OVK_TABLET_MISC);
    EXPECT_EQ(bar.GetNumberOccupiedSlots(), 6);
}

TEST_F(ActionBar, ButtonsShowTheSelectedCharacter) {
    Select({thief});
    bar.SetState(B::STATE_THIEF);
    const CZorButtonSettings& talk = bar.m_buttons[0];
    EXPECT_TRUE(talk.m_bEnabled && talk.m_bUseFrame);
    EXPECT_EQ(talk.m_nFrame, 4);
    EXPECT_EQ(talk.m_nFrameSelected, 6);
    EXPECT_EQ(bar.m_buttons[6].m_bEnabled, false);
    // The thief's first quick item slot holds the draught of vanishing, and the next the ratcatcher's wand.
    EXPECT_EQ(bar.m_buttons[8].m_icon.GetResRef(), CResRef("IVANISH"));
    EXPECT_EQ(bar.m_buttons[9].m_icon.GetResRef(), CResRef("IRATBANE"));

    CZorButtonSettings& stealth = bar.m_buttons[5];
    EXPECT_EQ(stealth.m_icon.GetResRef(), CResRef("TACSTLTH"));
    EXPECT_FALSE(stealth.m_bDisabled);
    thief->m_feedback.m_nHideCooldown = CGameSprite::STEALTH_GREYOUT;
    thief->m_nModalState = B::MODAL_STEALTH;
    bar.UpdateButtons();
    EXPECT_TRUE(stealth.m_bDisabled);
    EXPECT_TRUE(stealth.m_bHighlighted);
    EXPECT_FALSE(stealth.m_bSelected);
    EXPECT_EQ(bar.GetButtonId(B::BUTTON_STEALTH), -1) << "greyed";

    // The fighter carries a potion in its first quick slot, and the draught of the stone in the next.
    Select({fighter});
    bar.SetState(B::STATE_FIGHTER);
    EXPECT_NE(bar.m_buttons[8].m_icon.GetResRef(), CResRef("STONITEM"));
    EXPECT_EQ(bar.m_buttons[9].m_icon.GetResRef(), CResRef("IPOTSTN"));

    // The shaman dances where the bard sings.
    for (auto [state, frame, frameSelected] :
         {std::tuple{B::STATE_BARD, 22, 24}, std::tuple{B::STATE_SHAMAN, 72, 74}}) {
        bar.SetState(state);
        ASSERT_EQ(bar.m_buttonTypes[3], B::BUTTON_SONG);
        EXPECT_EQ(bar.m_buttons[3].m_nFrame, frame) << state;
        EXPECT_EQ(bar.m_buttons[3].m_nFrameSelected, frameSelected) << state;
    }
    bar.SetState(B::STATE_FIGHTER);

    // An effect on the leader switches the button off.
    fighter->GetActiveStats().m_disabledButtons[7] = true;
    bar.UpdateButtons();
    EXPECT_TRUE(bar.m_buttons[0].m_bDisabled);
    EXPECT_FALSE(B::CheckActivation(B::BUTTON_TALK));
    EXPECT_TRUE(B::CheckActivation(B::BUTTON_ATTACK));

    // Without a leader, a quick item ends the refresh and what follows keeps what it showed.
    Select({});
    bar.m_buttons[11].m_bEnabled = false;
    EXPECT_FALSE(bar.UpdateButtons());
    EXPECT_EQ(bar.m_buttons[8].m_icon.GetResRef(), CResRef("STONITEM"));
    EXPECT_FALSE(bar.m_buttons[11].m_bEnabled);
}

TEST_F(ActionBar, QuickWeaponsMarkTheOneInHandAndShowOneBareHandOnly) {
    Select({fighter});
    CButtonData current;
    B::GetSelectedQuickWeaponData(current);
    ASSERT_NE(current.m_abilityId.m_nSlot, -1);
    // Two bare hands first, the second of them the one in hand; then the weapon in hand as it is.
    auto& quick = fighter->m_quickButtons.quickWeapons;
    quick[0] = {.m_icon = "FIST", .m_abilityId = {.m_nKind = CAbilityId::KIND_ITEM, .m_nSlot = 90, .m_nAbility = 0}};
    quick[1] = current;
    quick[1].m_icon = "II234";
    quick[2] = current;
    quick[2].m_icon = "SPWI101C";
    bar.m_nSelectedType = B::BUTTON_QUICK_WEAPON + 2;
    bar.SetState(B::STATE_FIGHTER);

    struct Shown {
        const char* icon;
        bool highlighted;
        bool selected;
    };
    const Shown expected[] = {{"FIST", false, false}, {"STONWEAP", false, false}, {"SPWI101C", true, true}};
    for (int i = 0; i < 3; ++i) {
        const CZorButtonSettings& button = bar.m_buttons[1 + i];
        EXPECT_TRUE(button.m_bEnabled) << i;
        EXPECT_EQ(button.m_icon.GetResRef(), CResRef(expected[i].icon)) << i;
        EXPECT_EQ(button.m_bHighlighted, expected[i].highlighted) << i;
        EXPECT_EQ(button.m_bSelected, expected[i].selected) << i;
    }
    EXPECT_FALSE(bar.m_buttons[4].m_bEnabled) << "a fighter has three quick weapons";

    // With nobody selected no weapon is in hand.
    Select({});
    bar.UpdateButtons();
    for (int position = 1; position <= 3; ++position) {
        EXPECT_EQ(bar.m_buttons[position].m_icon.GetResRef(), CResRef("STONWEAP")) << position;
        EXPECT_FALSE(bar.m_buttons[position].m_bHighlighted) << position;
        EXPECT_FALSE(bar.m_buttons[position].m_bSelected) << position;
    }
}

TEST_F(ActionBar, TheCampaignShowsALaunchersQuickWeaponAsTheItemInItsSlot) {
    Select({fighter});
    // A bow in hand, and arrows in the quiver of the same place.
    const int32_t firstWeapon = Rules().GetInventorySlotEquipmentOffsetFromType(SLOT_WEAPON, 0);
    const int32_t firstQuiver = Rules().GetInventorySlotEquipmentOffsetFromType(SLOT_QUIVER, 0);
    fighter->m_equipment.m_items[firstWeapon] = std::make_unique<CItem>("BOW", 1);
    fighter->m_equipment.m_items[firstQuiver] = std::make_unique<CItem>("ARROW", 17);
    const CItem* item = fighter->m_equipment.GetItem(firstQuiver);
    dimmServiceFromMemory(item->GetItemIcon(), RES_BAM, WriteBam({{{Image(32, 32, Rgb(0, 200, 0)), {0, 0}}}}));
    CButtonData weapon;
    B::GetQuickSlotData(0, weapon, 1);
    weapon.m_launcherIcon = "SPWI101C";
    fighter->m_quickButtons.quickWeapons[0] = weapon;
    fighter->m_equipment.m_selectedWeapon = static_cast<int16_t>(firstQuiver);

    const ScopedEngineMode campaign(ENGINE_MODE_CAMPAIGN);
    bar.m_nSelectedType = B::BUTTON_QUICK_WEAPON;
    bar.SetState(B::STATE_OVK_WEAPONS);
    // A fighter's three quick weapons, then guard.
    EXPECT_EQ(TypesOf(bar), (Types{29, 30, 31, 7, X, X, X, X, X, X, X, X}));
    EXPECT_EQ(bar.m_nLastState, B::STATE_OVK_WEAPONS);
    const CZorButtonSettings& button = bar.m_buttons[0];
    EXPECT_TRUE(button.m_bEnabled);
    EXPECT_EQ(button.m_icon.GetResRef(), item->GetItemIcon());
    EXPECT_EQ(button.m_nCount, 17);
    EXPECT_TRUE(button.m_bHighlighted) << "the arrows being shot";
    EXPECT_FALSE(button.m_bSelected) << "the campaign selects no quick weapon";
    fighter->m_equipment.m_selectedWeapon = 10;
    bar.UpdateButtons();
    EXPECT_FALSE(button.m_bHighlighted);

    // A click has the bow shoot those arrows and waits for something to attack.
    bar.m_nSelectedType = B::BUTTON_NONE;
    bar.OnLButtonPressed(0);
    EXPECT_EQ(fighter->m_equipment.m_selectedWeapon, firstQuiver);
    EXPECT_EQ(Game().m_pointer.mode, PointerMode::PickObject);
    EXPECT_EQ(Game().m_pointer.iconIndex, 12);
}

TEST_F(ActionBar, ARightClickOnAQuickWeaponOffersItsWaysOfUseWhenItHasMoreThanOne) {
    const Item_ability_st swing = {
        .attackType = Item_ability_st::ATTACK_MELEE, .usage = Item_ability_st::USAGE_WEAPON, .icon = "SPWI101C"};
    dimmServiceFromMemory("GLAIVE", RES_ITM, WriteItem({}, {{swing}, {swing}}));
    const int32_t secondWeapon = Rules().GetInventorySlotEquipmentOffsetFromType(SLOT_WEAPON, 1);
    fighter->m_equipment.m_items[secondWeapon] = std::make_unique<CItem>("GLAIVE", 1);
    Select({fighter});
    bar.SetState(B::STATE_FIGHTER);

    // The sword has one.
    bar.OnRButtonPressed(1);
    EXPECT_EQ(bar.m_nState, B::STATE_FIGHTER);
    EXPECT_EQ(bar.m_nSelectedType, B::BUTTON_NONE);

    bar.OnRButtonPressed(2);
    ASSERT_EQ(bar.m_nState, B::STATE_WEAPON_CONFIGURE);
    EXPECT_EQ(bar.m_nChooserSlot, 1);
    EXPECT_EQ(bar.m_nSelectedType, B::BUTTON_QUICK_WEAPON + 1);
    EXPECT_TRUE(bar.m_buttons[1].m_bEnabled);
    EXPECT_FALSE(bar.m_buttons[2].m_bEnabled) << "two ways, two buttons";

    // The second way becomes the quick weapon, and the fighter's toolbar returns.
    bar.OnLButtonPressed(1);
    EXPECT_EQ(bar.m_nState, B::STATE_FIGHTER);
    EXPECT_EQ(fighter->m_quickButtons.quickWeapons[1].m_abilityId.m_nSlot, secondWeapon);
    EXPECT_EQ(fighter->m_quickButtons.quickWeapons[1].m_abilityId.m_nAbility, 1);
}

TEST_F(ActionBar, FormationsShowTheirNumbersAndTheCurrentOne) {
    Select({fighter, mage});
    Game().m_party.quickFormations = {3, 11, -1, 0, 1};
    Game().m_party.formation = 11;
    bar.SetState(B::STATE_GROUP);
    EXPECT_EQ(bar.m_buttons[7].m_icon.GetResRef(), CResRef("FORM3"));
    EXPECT_EQ(bar.m_buttons[8].m_icon.GetResRef(), CResRef("FORMB"));
    EXPECT_EQ(bar.m_buttons[9].m_icon.GetResRef(), CResRef("STONFORM"));
    EXPECT_FALSE(bar.m_buttons[7].m_bSelected);
    EXPECT_TRUE(bar.m_buttons[8].m_bSelected);

    // A click makes a slot's formation the current one; a right click opens the chooser for that slot.
    bar.OnLButtonPressed(7);
    EXPECT_EQ(Game().m_party.formation, 3);
    bar.OnRButtonPressed(9);
    EXPECT_EQ(bar.m_nState, B::STATE_FORMATION_CONFIGURE);
    EXPECT_EQ(bar.m_nChooserSlot, 2);
    bar.OnLButtonPressed(B::NO_POSITION);
    EXPECT_EQ(bar.m_nState, B::STATE_FORMATION_CONFIGURE) << "no button at 12";
    bar.OnLButtonPressed(5);
    EXPECT_EQ(Game().m_party.quickFormations[2], 5);
    EXPECT_EQ(Game().m_party.formation, 5);
    EXPECT_EQ(bar.m_nState, B::STATE_GROUP);
}

TEST_F(ActionBar, TalkAndAttackStartAPickThatASecondClickTakesBack) {
    Select({fighter});
    bar.SetState(B::STATE_FIGHTER);
    EXPECT_TRUE(bar.OnLButtonPressed(0));
    EXPECT_EQ(Game().m_pointer.mode, PointerMode::PickObject);
    EXPECT_EQ(Game().m_pointer.iconIndex, 18);
    EXPECT_EQ(bar.m_nSelectedType, B::BUTTON_TALK);
    EXPECT_TRUE(bar.m_buttons[0].m_bSelected);
    EXPECT_EQ(bar.m_nLastButtonId, 0);

    bar.OnLButtonPressed(0);
    EXPECT_EQ(Game().m_pointer.mode, PointerMode::Normal);
    EXPECT_EQ(bar.m_nSelectedType, B::BUTTON_NONE);
    EXPECT_FALSE(bar.m_buttons[0].m_bSelected);

    // Guard is a pick of its own.
    bar.OnLButtonPressed(5);
    EXPECT_EQ(Game().m_pointer.mode, PointerMode::PickGuard);
    bar.OnLButtonPressed(5);
    EXPECT_EQ(Game().m_pointer.mode, PointerMode::Normal);

    // The group's attack picks for all of them.
    Select({fighter, thief});
    bar.SetState(B::STATE_GROUP);
    bar.OnLButtonPressed(1);
    EXPECT_EQ(Game().m_pointer.iconIndex, 12);
    EXPECT_EQ(bar.m_nSelectedType, B::BUTTON_ATTACK);

    // A greyed button takes no click, and is not remembered as the last one.
    bar.m_buttons[0].m_bDisabled = true;
    EXPECT_TRUE(bar.OnLButtonPressed(0));
    EXPECT_EQ(bar.m_nLastButtonId, 1);
    EXPECT_FALSE(bar.OnLButtonPressed(13));
    EXPECT_FALSE(bar.OnRButtonPressed(-1));
}

TEST_F(ActionBar, TheThiefsModesToggle) {
    Select({thief});
    bar.SetState(B::STATE_THIEF);
    bar.OnLButtonPressed(3);  // find traps
    EXPECT_EQ(thief->m_nModalState, B::MODAL_DETECTTRAPS);
    EXPECT_EQ(bar.m_nSelectedType, B::BUTTON_FIND_TRAPS);
    EXPECT_TRUE(bar.m_buttons[3].m_bHighlighted);
    bar.OnLButtonPressed(3);
    EXPECT_EQ(thief->m_nModalState, B::MODAL_NONE);
    EXPECT_FALSE(bar.m_buttons[3].m_bHighlighted);

    bar.OnLButtonPressed(5);  // stealth
    EXPECT_EQ(thief->m_nModalState, B::MODAL_STEALTH);
    EXPECT_EQ(bar.m_nSelectedType, B::BUTTON_STEALTH);
    EXPECT_EQ(B::GetSelectedModalMode(), B::MODAL_STEALTH);

    bar.OnLButtonPressed(4);  // pick pockets
    EXPECT_EQ(Game().m_pointer.iconIndex, 36);
    EXPECT_EQ(bar.m_nSelectedType, B::BUTTON_PICK_POCKETS);
    EXPECT_EQ(thief->m_nModalState, B::MODAL_NONE) << "the pick ends the mode";
}

TEST_F(ActionBar, ChoosersPageThroughTheirEntries) {
    Select({mage});
    mage->m_quickUse.m_internalList = Numbered(25);
    bar.SetState(B::STATE_MAGE);
    bar.SetState(B::STATE_INTERNAL_LIST);
    EXPECT_EQ(TypesOf(bar), (Types{46, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 47}));
    EXPECT_EQ(bar.m_nLastState, B::STATE_MAGE);

    const auto firstShown = [&] { return bar.m_buttons[1].m_nCount - 1; };
    EXPECT_EQ(firstShown(), 0);
    for (int expected : {10, 15, 15}) {
        bar.OnLButtonPressed(11);
        EXPECT_EQ(bar.m_nFirstEntry, expected);
        EXPECT_EQ(firstShown(), expected);
    }
    EXPECT_EQ(bar.m_buttons[10].m_nCount, 25) << "the last entry";
    for (int expected : {5, 0, 0}) {
        bar.OnLButtonPressed(0);
        EXPECT_EQ(bar.m_nFirstEntry, expected);
    }

    // Twelve fit without arrows; a thirteenth brings them.
    for (const auto& [count, first, last] : {std::tuple{12, 34, 56}, std::tuple{13, 46, 47}, std::tuple{3, 34, 56}}) {
        mage->m_quickUse.m_internalList = Numbered(count);
        bar.SetState(B::STATE_MAGE);
        bar.SetState(B::STATE_INTERNAL_LIST);
        EXPECT_EQ(bar.m_buttonTypes[0], first) << count;
        EXPECT_EQ(bar.m_buttonTypes[11], last) << count;
        EXPECT_EQ(bar.m_buttons[count <= 12 ? count - 1 : 1].m_bEnabled, true) << count;
        if (count < 12) {
            EXPECT_FALSE(bar.m_buttons[count].m_bEnabled) << "past the end";
        }
    }

    // Choosing an entry closes the chooser.
    bar.OnLButtonPressed(1);
    EXPECT_EQ(bar.m_nState, B::STATE_MAGE);
    EXPECT_EQ(B::pList, nullptr);
}

TEST_F(ActionBar, TheGroupedSpellChooserPagesByNineAndJumpsBetweenItsGroups) {
    Select({mage});
    bar.SetState(B::STATE_MAGE);
    bar.SetState(B::STATE_MULTI_SPELL_SELECT);
    // Twenty spells, the first eight of them in the first group.
    auto list = std::make_unique<CGameButtonList>();
    list->entries = Numbered(20);
    list->firstGroupCount = 8;
    B::pList = std::move(list);
    bar.m_nGroupSplit = 8;
    std::copy_n(Types{46, 67, 34, 35, 36, 37, 38, 39, 40, 41, 42, 47}.begin(), B::BUTTON_COUNT,
                bar.m_buttonTypes.begin());
    bar.UpdateButtons();

    // Nine entries from the third position on.
    const auto firstShown = [&] { return bar.m_buttons[2].m_nCount - 1; };
    EXPECT_EQ(firstShown(), 0);
    EXPECT_EQ(bar.m_buttons[10].m_nCount, 9);
    EXPECT_FALSE(bar.m_buttons[1].m_bDisabled) << "there is a second group";
    for (int expected : {9, 11, 11}) {
        bar.OnLButtonPressed(11);
        EXPECT_EQ(firstShown(), expected);
    }
    for (int expected : {2, 0}) {
        bar.OnLButtonPressed(0);
        EXPECT_EQ(firstShown(), expected);
    }

    bar.OnLButtonPressed(1);
    EXPECT_EQ(bar.m_buttonTypes[1], B::BUTTON_FIRST_GROUP);
    EXPECT_FALSE(bar.m_bFirstGroup);
    EXPECT_EQ(firstShown(), 8);
    bar.OnLButtonPressed(1);
    EXPECT_EQ(bar.m_buttonTypes[1], B::BUTTON_SECOND_GROUP);
    EXPECT_EQ(firstShown(), 0);
}

TEST_F(ActionBar, ARightClickDescribesTheEntryThatTheButtonShows) {
    Select({mage});
    bar.SetState(B::STATE_MAGE);
    bar.SetState(B::STATE_SPELL_SELECT);
    // Twelve spells, each with its own name, in the open chooser.
    auto list = std::make_unique<CGameButtonList>();
    for (uint32_t i = 0; i < 12; ++i) {
        const CResRef name(FormatString("SPWI1%02u", i).View());
        dimmServiceFromMemory(name, RES_SPL,
                              WriteSpell({.name = 9000 + i, .type = 1, .icon = "SPWI101C", .description = 9100 + i}));
        list->entries.push_back({.m_abilityId = {.m_resRef = name}});
    }
    B::pList = std::move(list);
    bar.UpdateButtons();
    ASSERT_EQ(bar.m_buttonTypes[11], B::BUTTON_LIST_ENTRY_LAST);

    LuaRun("popupDetails = function(title, name, description, icon) shown = {title = title, name = name, "
           "description = description, icon = icon} end");
    for (const auto& [position, name] : {std::pair{0, 9000}, std::pair{10, 9010}, std::pair{11, 9011}}) {
        EXPECT_TRUE(bar.OnRButtonPressed(position));
        EXPECT_EQ(LuaGetGlobal<int32_t>("shown.title"), 16189);
        EXPECT_EQ(LuaGetGlobal<int32_t>("shown.name"), name) << position;
        EXPECT_EQ(LuaGetGlobal<int32_t>("shown.description"), name + 100) << position;
        EXPECT_EQ(LuaGetGlobal<CString>("shown.icon"), CString("SPWI101B"));
    }
}

TEST_F(ActionBar, TooltipsCarryTheKeyLabelOutsideTheEmptyState) {
    Select({fighter});
    LuaRun("actionBarTooltip = {}");
    bar.SetState(B::STATE_FIGHTER);
    const CString talk = Tooltip(0);
    EXPECT_EQ(Tooltip(6), CString("F7 : ")) << "an empty button has its prefix alone";
    EXPECT_TRUE(talk.View().ends_with("Talk")) << talk.View();

    bar.m_nState = B::STATE_NONE;
    bar.SetTooltip("F1", UINT32_MAX, -1, -1, 0);
    EXPECT_EQ(Tooltip(0), CString(""));
}

TEST_F(ActionBar, WithNothingSelectedTheStateIsNoneAndTheButtonsStay) {
    Select({fighter});
    Game().SelectToolbar();
    ASSERT_EQ(bar.m_nState, B::STATE_FIGHTER);
    const Types fighterTypes = TypesOf(bar);
    LuaRun("actionBarTooltip = {}");

    Select({});
    Game().SelectToolbar();
    EXPECT_EQ(bar.m_nState, B::STATE_NONE) << "the pointer and the area take an empty bar for no selection";
    EXPECT_EQ(bar.m_nLastState, B::STATE_FIGHTER);
    EXPECT_EQ(TypesOf(bar), fighterTypes);
    EXPECT_EQ(Tooltip(6), CString("")) << "no key prefix without a toolbar";
    EXPECT_EQ(bar.m_buttons[1].m_icon.GetResRef(), CResRef("STONWEAP"));
}

TEST_F(ActionBar, TheMenusReachItThroughLua) {
    Select({fighter});
    bar.SetState(B::STATE_FIGHTER);
    EXPECT_TRUE(uiPush("WORLD_ACTIONBAR"));
    // The presses answer nothing to the menus; a press past the buttons does nothing.
    LuaRun("enabled = buttonArray:GetButtonEnabled(0) and not buttonArray:GetButtonEnabled(6) "
           "silent = buttonArray:OnLButtonPressed(13) == nil buttonArray:OnLButtonPressed(0) "
           "occupied = buttonArray:GetNumberOccupiedSlots() last = buttonArray:GetLastButtonId()");
    EXPECT_TRUE(LuaGetGlobal<bool>("enabled"));
    EXPECT_TRUE(LuaGetGlobal<bool>("silent"));
    EXPECT_EQ(LuaGetGlobal<int32_t>("occupied"), 12);
    EXPECT_EQ(LuaGetGlobal<int32_t>("last"), 0);
    EXPECT_EQ(bar.m_nSelectedType, B::BUTTON_TALK);
    LuaRun("changed = buttonArray:SetState(109)");
    EXPECT_TRUE(LuaGetGlobal<bool>("changed"));
    EXPECT_EQ(bar.m_nState, B::STATE_GROUP);
}

TEST_F(ActionBar, ButtonsAreDrawnWithTheirFaces) {
    dimmServiceFromMemory("GUIWDBUT", RES_BAM, NumberedFrames(50));
    dimmServiceFromMemory("GUIBTACT", RES_BAM, NumberedFrames(60));
    Select({fighter});
    bar.SetState(B::STATE_FIGHTER);
    CVidMode& screen = *game.App().GetVideoMode();
    const CRect clip{0, 0, 52, 52};
    const auto drawn = [&](int position, bool pressed) {
        DrawClear();
        const bool face = bar.PreRenderButton({0, 0}, clip, pressed, position);
        return std::pair{face, screen.ReadScreen().At(10, 10) & RGB_MASK};
    };

    // Talk uses frames 4 and 6 of the face art; pressed, the next ones.
    EXPECT_TRUE(IsColor(drawn(0, false).second, Rgb(16, 0, 0)));
    EXPECT_TRUE(IsColor(drawn(0, true).second, Rgb(20, 0, 0)));
    bar.m_buttons[0].m_bSelected = true;
    EXPECT_TRUE(IsColor(drawn(0, false).second, Rgb(24, 0, 0)));

    // An icon button has no face of its own until it is selected.
    EXPECT_FALSE(drawn(5, false).first);
    bar.m_buttons[5].m_bSelected = true;
    EXPECT_TRUE(IsColor(drawn(5, false).second, Rgb((24 + 10) * 4, 0, 0)));
    EXPECT_TRUE(IsColor(drawn(5, true).second, Rgb((25 + 10) * 4, 0, 0)));

    // A greyed button is darkened; one that is not live draws nothing, not even the empty slot.
    bar.m_buttons[5].m_bDisabled = true;
    EXPECT_LT(RedOf(drawn(5, false).second), (24 + 10) * 4 / 2);
    EXPECT_TRUE(drawn(6, false).first);
    EXPECT_TRUE(bar.PostRenderButton({0, 0}, clip, false, 6));
    EXPECT_FALSE(bar.PostRenderButton({0, 0}, clip, false, 0)) << "a live face without icons";
}

TEST_F(ActionBar, TheCampaignOutlinesAnActiveModeInsideTheButtonsEdge) {
    Select({fighter});
    bar.SetState(B::STATE_FIGHTER);
    CVidMode& screen = *game.App().GetVideoMode();
    const ScopedEngineMode campaign(ENGINE_MODE_CAMPAIGN);
    CZorButtonSettings& guard = bar.m_buttons[5];
    guard.m_bHighlighted = true;
    guard.m_bSelected = false;
    DrawClear();
    EXPECT_TRUE(bar.PostRenderButton({0, 0}, {0, 0, 52, 52}, false, 5));
    const Image drawn = screen.ReadScreen();
    // The icon is set in by four pixels, and so is the outline: from the button's edge, not from the icon's.
    EXPECT_TRUE(IsColor(drawn.At(20, 20) & RGB_MASK, Rgb(0, 0, 200)));
    EXPECT_TRUE(IsColor(drawn.At(4, 45) & RGB_MASK, Rgb(0, 255, 0)));
    EXPECT_TRUE(IsColor(drawn.At(47, 20) & RGB_MASK, Rgb(0, 255, 0)));
    EXPECT_FALSE(IsColor(drawn.At(9, 45) & RGB_MASK, Rgb(0, 255, 0)));
}

}  // namespace
