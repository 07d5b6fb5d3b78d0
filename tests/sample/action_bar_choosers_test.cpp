// The action bar over the sample's mage and thief in the first saved game: its choosers list what each has memorised,
// knows by nature and carries, and the counts go down as these are used from the bar.
#include <gtest/gtest.h>

#include "screens/world/button_array.h"
#include "support/game/test_game.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/game_options.h"
#include "world/rules/rule_tables.h"

namespace {

using B = CZorButtonArray;

struct Shown {
    std::string icon;
    uint16_t count;
    bool disabled;
    bool operator==(const Shown&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Shown& shown) {
    return out << shown.icon << " " << shown.count << (shown.disabled ? " disabled" : "");
}

class SampleActionBar : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_game.ContinueSavedGame(SAMPLE_FOLDER));
        m_mage = Member("mage");
        m_thief = Member("thief");
        ASSERT_NE(m_mage, nullptr);
        ASSERT_NE(m_thief, nullptr);
    }

    static CGameSprite* Member(const char* scriptName) {
        for (CGameSprite* member : Game().GetPartyMembers())
            if (member->GetAIType().m_sName == CString(scriptName)) return member;
        return nullptr;
    }

    // Picked alone, as a click on its portrait picks it; the bar shows its toolbar.
    static B& Choose(CGameSprite& member) {
        Game().UnselectAll();
        Game().SelectCharacter(member.GetId(), false);
        Game().SelectToolbar();
        return Game().GetButtonArray();
    }

    static void Press(B& bar, int32_t type) {
        const auto found = std::find(bar.m_buttonTypes.begin(), bar.m_buttonTypes.begin() + B::BUTTON_COUNT, type);
        ASSERT_NE(found, bar.m_buttonTypes.begin() + B::BUTTON_COUNT) << "no button of type " << type;
        bar.OnLButtonPressed(static_cast<int>(found - bar.m_buttonTypes.begin()));
    }

    // What the chooser's positions show, in order.
    static std::vector<Shown> Entries(const B& bar) {
        std::vector<Shown> shown;
        for (int position = 0; position < B::BUTTON_COUNT; ++position) {
            const int32_t type = bar.m_buttonTypes[position];
            const bool entry = (type >= B::BUTTON_LIST_ENTRY && type <= 44) || type == B::BUTTON_LIST_ENTRY_LAST;
            const CZorButtonSettings& button = bar.m_buttons[position];
            if (!entry || !button.m_bEnabled) continue;
            shown.push_back({std::string(button.m_icon.GetResRef().View()), button.m_nCount, button.m_bDisabled});
        }
        return shown;
    }

    // Until the readied use has been made, which spends what the test waits for.
    bool Until(auto spent) { return m_game.StepUntil(spent, 900); }

    TestGame m_game;
    CGameSprite* m_mage = nullptr;
    CGameSprite* m_thief = nullptr;
};

TEST_F(SampleActionBar, TheMagesSpellsCountTheirCopiesAndACastTakesOne) {
    B& bar = Choose(*m_mage);
    ASSERT_EQ(bar.m_nState, B::STATE_MAGE);
    Press(bar, B::BUTTON_SPELLS);
    ASSERT_EQ(bar.m_nState, B::STATE_SPELL_SELECT);
    EXPECT_EQ(Entries(bar), (std::vector<Shown>{{"SPWI101B", 2, false},
                                                {"SPWI104B", 1, false},
                                                {"SPWI201B", 1, false},
                                                {"SPWI202B", 1, false},
                                                {"SPWI301B", 1, false},
                                                {"SPWI302B", 1, false},
                                                {"SPWI303B", 1, false}}));

    // The ember ward, from the chooser, onto the thief.
    bar.OnLButtonPressed(3);
    ASSERT_EQ(Game().m_pointer.mode, PointerMode::PickObject);
    Game().UseMagicOnObject(m_thief->GetId());
    ASSERT_TRUE(Until([&] { return !m_mage->m_spellBook.mage[1].FindReadyCopy("SPWI202"); }));

    // The book has put its copies in the order of their names on the way: the kindly word before the darts, the fire
    // lance before the frost fan.
    Choose(*m_mage);
    Press(bar, B::BUTTON_SPELLS);
    EXPECT_EQ(Entries(bar), (std::vector<Shown>{{"SPWI104B", 1, false},
                                                {"SPWI101B", 2, false},
                                                {"SPWI201B", 1, false},
                                                {"SPWI202B", 0, true},
                                                {"SPWI301B", 1, false},
                                                {"SPWI303B", 1, false},
                                                {"SPWI302B", 1, false}}));
}

TEST_F(SampleActionBar, TheThiefsKnackCountsItsUsesLeft) {
    B& bar = Choose(*m_thief);
    ASSERT_EQ(bar.m_nState, B::STATE_THIEF);
    Press(bar, B::BUTTON_ABILITIES);
    ASSERT_EQ(bar.m_nState, B::STATE_ABILITY_SELECT);
    EXPECT_EQ(Entries(bar), (std::vector<Shown>{{"SPIN150B", 2, false}}));

    // Slipping away needs no target: the thief does it at once.
    bar.OnLButtonPressed(0);
    ASSERT_TRUE(Until([&] { return m_thief->GetActiveStats().HasState(STATE_INVISIBLE); }));
    Choose(*m_thief);
    Press(bar, B::BUTTON_ABILITIES);
    EXPECT_EQ(Entries(bar), (std::vector<Shown>{{"SPIN150B", 1, false}}));
}

TEST_F(SampleActionBar, ItemsShowTheirUsesOnTheQuickButtonsOrInTheChooser) {
    // The quick slots have buttons of their own: the thief's draught is on the first, and is gone once drunk.
    B& bar = Choose(*m_thief);
    const auto quickItem = [&] { return bar.m_buttons[8].m_icon.GetResRef(); };
    ASSERT_EQ(bar.m_buttonTypes[8], B::BUTTON_QUICK_ITEM);
    EXPECT_EQ(quickItem(), CResRef("IVANISH"));
    EXPECT_EQ(bar.m_buttons[8].m_nCount, 1);
    EXPECT_TRUE(bar.m_buttons[7].m_bDisabled) << "the item chooser has nothing beyond the quick slots";
    bar.OnLButtonPressed(8);
    const int32_t slot = Rules().GetInventorySlotEquipmentOffsetFromType(SLOT_QUICK_ITEM, 0);
    ASSERT_TRUE(Until([&] { return !m_thief->m_equipment.GetItem(slot); }));
    Choose(*m_thief);
    EXPECT_EQ(quickItem(), CResRef("STONITEM"));

    // Without buttons of their own, the chooser lists them: the mage's potion, her wand with its eight charges and
    // the wand of the snail with its six.
    Options().m_bStupidQuickItemStuff = 0;
    Choose(*m_mage);
    Press(bar, B::BUTTON_ITEMS);
    ASSERT_EQ(bar.m_nState, B::STATE_ITEM_SELECT);
    EXPECT_EQ(Entries(bar), (std::vector<Shown>{{"IPOTION", 1, false}, {"IWAND", 8, false}, {"ISLOWAND", 6, false}}));
    EXPECT_EQ(bar.m_buttons[1].m_nCount2, 8);
}

}  // namespace
