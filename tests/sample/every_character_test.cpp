// Every race, class and kit of the sample's tables, each made by a player's script that runs what the sample's own
// creation menus run, six at a time on the title menu's new party; each party starts its game, and comes back from
// its saved game byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>

#include "foundation/lua.h"
#include "support/game/test_game.h"
#include "ui/menu_stack.h"
#include "video/cell.h"
#include "world/animation/animation_type.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/rule_tables.h"
#include "world/script/object_type.h"

namespace {

using T = CAIObjectType;

constexpr uint8_t MALE = 1;
constexpr uint8_t FEMALE = 2;
// A kit by its row of the sample's kit list (0 for none) and the kit it writes into the creature.
struct Kit {
    int row;
    uint32_t id;
};
constexpr Kit NO_KIT = {0, 0x4000};
constexpr Kit HEDGEWARDEN = {1, 0x4001};
constexpr Kit ENCHANTER = {2, 0x200};

struct Character {
    const char* name;
    uint8_t gender;
    uint8_t race;
    uint8_t classId;
    Kit kit;
};

// Each class once, and each kit; the races and the genders go round among them.
constexpr Character CHARACTERS[] = {
    {"Aldreth", FEMALE, T::R_ELF, T::C_MAGE, NO_KIT},
    {"Brom", MALE, T::R_DWARF, T::C_FIGHTER, NO_KIT},
    {"Cala", FEMALE, T::R_HALFLING, T::C_CLERIC, NO_KIT},
    {"Dunn", MALE, T::R_GNOME, T::C_THIEF, NO_KIT},
    {"Esk", FEMALE, T::R_HALF_ELF, T::C_BARD, NO_KIT},
    {"Fenn", MALE, T::R_HUMAN, T::C_PALADIN, NO_KIT},
    {"Gale", FEMALE, T::R_HALFORC, T::C_FIGHTER_MAGE, NO_KIT},
    {"Hob", MALE, T::R_DWARF, T::C_FIGHTER_CLERIC, NO_KIT},
    {"Iva", FEMALE, T::R_HALFLING, T::C_FIGHTER_THIEF, NO_KIT},
    {"Jory", MALE, T::R_ELF, T::C_FIGHTER_MAGE_THIEF, NO_KIT},
    {"Kes", FEMALE, T::R_HUMAN, T::C_DRUID, NO_KIT},
    {"Lon", MALE, T::R_HALF_ELF, T::C_RANGER, NO_KIT},
    {"Mira", FEMALE, T::R_GNOME, T::C_MAGE_THIEF, NO_KIT},
    {"Ned", MALE, T::R_HALFORC, T::C_CLERIC_MAGE, NO_KIT},
    {"Orla", FEMALE, T::R_ELF, T::C_CLERIC_THIEF, NO_KIT},
    {"Pell", MALE, T::R_HUMAN, T::C_FIGHTER_DRUID, NO_KIT},
    {"Quin", FEMALE, T::R_HALF_ELF, T::C_FIGHTER_MAGE_CLERIC, NO_KIT},
    {"Rusk", MALE, T::R_HALFLING, T::C_CLERIC_RANGER, NO_KIT},
    {"Sela", FEMALE, T::R_DWARF, T::C_SORCERER, NO_KIT},
    {"Tam", MALE, T::R_HUMAN, T::C_MONK, NO_KIT},
    {"Una", FEMALE, T::R_GNOME, T::C_SHAMAN, NO_KIT},
    {"Varn", MALE, T::R_HALFORC, T::C_FIGHTER, HEDGEWARDEN},
    {"Wyn", FEMALE, T::R_GNOME, T::C_MAGE, ENCHANTER},
};

// What the player does on each panel: the actions of its buttons and lists in the sample's menus, with the choice
// that `wanted` names, and everything to spend spent. A Done that the menu would not let through is an error.
constexpr const char* PLAYER = R"(
function offeredRow(list, id)
    for _, row in ipairs(chargenRows(list)) do
        if chargen[list][row].id == id then return row end
    end
    error(('%s %d is not offered'):format(list, id))
end
function done()
    assert(createCharScreen:IsDoneButtonClickable(),
        ('Done is not clickable at step %d, with %s spells, %s slots and %s skill points left'):format(
            createCharScreen:GetCurrentStep(), tostring(chargen.extraSpells), tostring(chargen.extraProficiencySlots),
            tostring(chargen.extraSkillPoints)))
    createCharScreen:OnDoneButtonClick()
end
function spend(left, press)
    for _ = 1, 200 do
        local before = left()
        if before == 0 then return end
        press()
        if left() == before then return end
    end
end
function spendOverRows(list, left, press)
    for row = 1, #(chargen[list] or {}) do spend(left, function() press(chargen[list][row].id) end) end
end
-- The rows of the spell panel, a specialist's own school first, as its memorising asks.
function schoolFirst()
    local level = mageSpells and mageSpells[chargen.currentSpellLevelChoice] or {}
    local rows = {}
    for row, entry in ipairs(chargen.choose_spell or {}) do
        table.insert(rows, (level[entry.key] or {}).specialist and 1 or #rows + 1, row)
    end
    return rows
end
panels = {
    CHARGEN = function()
        if createCharScreen:IsChargenComplete() then createCharScreen:AcceptCharacter(-1)
        else createCharScreen:OnMenuButtonClick() end
    end,
    CHARGEN_GENDER = function()
        createCharScreen:OnGenderSelectButtonClick(wanted.gender)
        Zorbelin_PopMenu('CHARGEN_GENDER')
        done()
    end,
    CHARGEN_PORTRAIT = function()
        createCharScreen:IncCurrentPortrait()
        Zorbelin_PopMenu('CHARGEN_PORTRAIT')
        createCharScreen:OnDoneButtonClick()
    end,
    CHARGEN_RACE = function()
        chargenChoose('races', offeredRow('races', wanted.race), function(id) createCharScreen:OnRaceSelectButtonClick(id) end)
        done()
    end,
    CHARGEN_CLASS = function()
        if chargenMultiClasses[wanted.class] then return chargenOpenMultiClass() end
        chargenChoose('class', offeredRow('class', wanted.class), function(id) createCharScreen:OnClassSelectButtonClick(id) end)
        done()
    end,
    CHARGEN_MULTICLASS = function()
        chargenChoose('class', offeredRow('class', wanted.class), chargenChooseMultiClass)
        done()
    end,
    CHARGEN_KIT = function()
        chargenChoose('kit', offeredRow('kit', wanted.kit), function(id) createCharScreen:OnKitSelectButtonClick(id) end)
        done()
    end,
    CHARGEN_ALIGNMENT = function()
        chargen_alignment_row = 1
        chargenChoose('alignment', chargenRows('alignment')[chargen_alignment_row], function(id) createCharScreen:OnAlignmentSelectButtonClick(id) end)
        currentChargenAlignment = chargen_alignment_row
        done()
    end,
    CHARGEN_ABILITIES = function()
        for ability = 1, 6 do
            spend(function() return chargen.extraAbilityPoints or 0 end,
                  function() createCharScreen:OnAbilityPlusMinusButtonClick(ability, true) end)
        end
        done()
    end,
    CHARGEN_PROFICIENCIES = function()
        spendOverRows('proficiency', function() return chargen.extraProficiencySlots or 0 end,
                      function(id) createCharScreen:OnProficiencyPlusMinusButtonClick(id, true) end)
        if createCharScreen:IsThiefSkillPlusMinusButtonClickable() then
            spendOverRows('thief_skill', function() return chargen.extraSkillPoints or 0 end,
                          function(id) createCharScreen:OnThiefSkillPlusMinusButtonClick(id, true) end)
        end
        done()
    end,
    CHARGEN_HATEDRACE = function()
        chargenChoose('hatedRace', chargenRows('hatedRace')[1], function(id) createCharScreen:OnRacialEnemySelectButtonClick(id) end)
        done()
    end,
    CHARGEN_CHOOSE_SPELLS = function()
        for _, row in ipairs(schoolFirst()) do
            local entry = chargen.choose_spell[row]
            if (chargen.extraSpells or 0) > 0 and not entry.known and not entry.enabled then
                createCharScreen:OnLearnMageSpellButtonClick(row)
            end
        end
        done()
    end,
    CHARGEN_MEMORIZE_MAGE = function()
        for _, row in ipairs(schoolFirst()) do
            spend(function() return chargen.extraSpells or 0 end, function() createCharScreen:OnMemorizeMageSpellButtonClick(row, 1) end)
        end
        done()
    end,
    CHARGEN_MEMORIZE_PRIEST = function()
        for row = 1, #(chargen.choose_spell or {}) do
            spend(function() return chargen.extraSpells or 0 end, function() createCharScreen:OnMemorizePriestSpellButtonClick(row, 1) end)
        end
        done()
    end,
    CHARACTER_COLOR = function() chargenCloseColors(true) end,
    CHARGEN_CUSTOMSOUNDS = done,
    CHARGEN_NAME = function()
        charNameEdit = wanted.name
        done()
    end,
    CHARGEN_DIFFICULTY = function()
        Zorbelin_PopMenu('CHARGEN_DIFFICULTY')
        createCharScreen:AcceptCharacter(3)
    end,
}
function playPanel()
    local top = Zorbelin_GetCurrentScreenName()
    local panel = panels[top]
    -- Between two screens there may be nothing to click for a frame.
    if not panel then return end
    local ok, message = pcall(panel)
    if not ok then playerError = top .. ': ' .. tostring(message) end
end
)";

// Where two files differ, as "offset: was -> now" for each byte, or their sizes.
std::string Differences(const Bytes& now, const Bytes& was) {
    if (now.size() != was.size()) return FormatString("%zu bytes, not %zu", now.size(), was.size()).c_str();
    std::string differences;
    for (size_t i = 0; i < now.size(); ++i) {
        if (now[i] != was[i]) differences += FormatString("0x%zx: %d -> %d  ", i, was[i], now[i]).c_str();
    }
    return differences;
}

// Whether the figure has a body whose pictures load: without a description of its id it has none, and is seen as its
// selection circle only.
bool DrawsABody(const CGameAnimationType& animation) {
    CString body, weapon, shield, helmet;
    if (!animation.GetCurrentResRef(body, weapon, shield, helmet) || body.IsEmpty()) return false;
    CVidCell pictures{CResRef(body)};
    return pictures.GetNumberSequences() > 0;
}

constexpr int PARTY = 6;
constexpr const char* SLOT = "000000011-Every character";

class SampleCharacters : public testing::Test {
protected:
    void SetUp() override {
        m_game.StartIn(SAMPLE_FOLDER);
        ASSERT_TRUE(m_game.StepUntil([] { return uiIsMenuOnStack("START"); }));
        ASSERT_TRUE(LuaRun(PLAYER));
    }

    static CString Top() { return LuaCallFor<CString>("Zorbelin_GetCurrentScreenName").value_or(""); }

    // The panels in turn until `until` holds; false, with what went wrong, if a panel had nothing to offer.
    ::testing::AssertionResult Play(const Character& wanted, auto until) {
        LuaRun(FormatString("wanted = {name = '%s', gender = %d, race = %d, class = %d, kit = %d} playerError = nil",
                            wanted.name, wanted.gender, wanted.race, wanted.classId, wanted.kit.row)
                   .View());
        for (int action = 0; action < MAX_ACTIONS; ++action) {
            if (until()) return ::testing::AssertionSuccess();
            LuaRun("playPanel()");
            if (const CString error = LuaGetGlobal<CString>("playerError"); !error.IsEmpty())
                return ::testing::AssertionFailure() << wanted.name << ": " << error.c_str();
            m_game.Step();
        }
        return ::testing::AssertionFailure() << wanted.name << " is still being made on " << Top().c_str();
    }

    // Each member's creature file, but for the object id in its selector, which a load gives anew.
    static std::map<std::string, Bytes> Files() {
        std::map<std::string, Bytes> files;
        for (CGameSprite* member : Game().GetPartyMembers()) {
            uint16_t facing = 0;
            Bytes file = member->Marshal(facing, true);
            if (file.size() < INSTANCE_AT + sizeof(uint32_t)) continue;
            uint32_t instance = 0;
            std::memcpy(&instance, &file[INSTANCE_AT], sizeof instance);
            EXPECT_EQ(instance, static_cast<uint32_t>(member->GetId())) << member->GetName().c_str();
            std::fill_n(file.begin() + INSTANCE_AT, sizeof instance, 0);
            files[member->GetName().c_str()] = std::move(file);
        }
        return files;
    }
    // The signature and version, the header, and the selector's twelve bytes of identifiers.
    static constexpr size_t INSTANCE_AT = 8 + 616 + 12;

    static constexpr int MAX_ACTIONS = 200;
    TestGame m_game;
};

TEST_F(SampleCharacters, EveryRaceClassAndKitIsMadeThroughTheMenusAndComesBackFromItsSave) {
    for (size_t first = 0; first < std::size(CHARACTERS); first += PARTY) {
        LuaRun("startEngine:OnCreatePartyButtonClick()");
        ASSERT_TRUE(m_game.StepUntil([] { return Top() == "IMPORTPARTY"; }));
        const size_t last = std::min(first + PARTY, std::size(CHARACTERS));
        for (size_t i = first; i < last; ++i) {
            const Character& wanted = CHARACTERS[i];
            LuaRun(FormatString("createPartyScreen:OnCreateDeleteButtonClick(%d)", static_cast<int>(i - first)).View());
            m_game.Step();
            ASSERT_TRUE(Play(wanted, [] { return Top() == "IMPORTPARTY"; }));

            const CGameSprite* made = FindObject<CGameSprite>(Game().GetCharacterSlot(static_cast<int32_t>(i - first)));
            ASSERT_NE(made, nullptr) << wanted.name;
            const CAIObjectType& type = made->GetAIType();
            EXPECT_EQ(made->GetName(), CString(wanted.name));
            EXPECT_EQ(type.m_nGender, wanted.gender) << wanted.name;
            EXPECT_EQ(type.m_nRace, wanted.race) << wanted.name;
            EXPECT_EQ(type.GetClass(), wanted.classId) << wanted.name;
            EXPECT_EQ(made->m_baseStats.GetKit(), wanted.kit.id) << wanted.name;
            EXPECT_EQ(made->m_baseStats.m_animationId, CRuleTables::GetAnimationType(type)) << wanted.name;
        }
        LuaRun("createPartyScreen:OnDoneButtonClick()");
        ASSERT_TRUE(Play(CHARACTERS[first], [] { return Top() == "WORLD_ACTIONBAR"; }));
        ASSERT_EQ(Game().GetNumCharacters(), static_cast<int>(last - first));
        m_game.Step(10);
        for (CGameSprite* member : Game().GetPartyMembers()) {
            EXPECT_EQ(member->GetArea(), Game().GetVisibleArea())
                << member->GetName().c_str() << " is not in the first area";
            EXPECT_TRUE(member->m_animation && DrawsABody(*member->m_animation.Get()))
                << member->GetName().c_str() << " has no figure (animation " << std::hex
                << member->m_baseStats.m_animationId << ")";
        }
        const uint32_t started = Game().m_worldTime.m_gameTime;
        m_game.Step(30);
        EXPECT_GT(Game().m_worldTime.m_gameTime, started) << "the world stands still";

        const std::map<std::string, Bytes> before = Files();
        Game().m_lifecycle.saveName = SLOT;
        ASSERT_TRUE(Game().SaveGame(true, false, true, false));
        Game().m_lifecycle.saveName = SLOT;
        ASSERT_TRUE(Game().LoadGame(true, false));
        const std::map<std::string, Bytes> after = Files();
        ASSERT_EQ(after.size(), before.size());
        for (const auto& [name, file] : before) {
            ASSERT_TRUE(after.contains(name)) << name;
            EXPECT_EQ(Differences(after.at(name), file), "") << name << " is not what was saved";
        }
        LuaRun("optionsScreen:QuitGame()");
        ASSERT_TRUE(m_game.StepUntil([] { return Top() == "START"; }));
    }
}

// Creation gives each gender, race and class a figure of its own, which the sample has to describe, whether or not
// the menus above make that very character.
TEST_F(SampleCharacters, EveryGenderRaceAndClassHasAFigure) {
    constexpr uint8_t RACES[] = {T::R_HUMAN,    T::R_ELF,   T::R_HALF_ELF, T::R_DWARF,
                                 T::R_HALFLING, T::R_GNOME, T::R_HALFORC};
    for (const uint8_t gender : {MALE, FEMALE}) {
        for (const uint8_t race : RACES) {
            for (uint8_t classId = T::C_MAGE; classId <= T::C_SHAMAN; ++classId) {
                CAIObjectType type;
                type.m_nGender = gender;
                type.m_nRace = race;
                type.m_nClass = classId;
                const uint16_t id = CRuleTables::GetAnimationType(type);
                const auto figure = CGameAnimationType::SetAnimationType(id, {}, 0);
                EXPECT_TRUE(DrawsABody(*figure)) << "gender " << int{gender} << ", race " << int{race} << ", class "
                                                 << int{classId} << ": no figure " << std::hex << id;
            }
        }
    }
}

// Where the game may take characters from saved games, the import asks with three answers: the sample's question
// leads to the list of character files as the two-answer one does.
TEST_F(SampleCharacters, TheImportsQuestionOfThreeAnswersLeadsToTheCharacterFiles) {
    LuaRun("startEngine:OnCreatePartyButtonClick()");
    ASSERT_TRUE(m_game.StepUntil([] { return Top() == "IMPORTPARTY"; }));
    LuaRun("createPartyScreen:OnCreateDeleteButtonClick(0)");
    ASSERT_TRUE(m_game.StepUntil([] { return Top() == "CHARGEN"; }));
    // What the creation screen runs when saved games can be imported.
    LuaRun("popup3Button(15729016, 'CANCEL_BUTTON', function() Zorbelin_PopMenu('POPUP_THREEBUTTON') end, "
           "'CHARACTER_FILE_BUTTON', function() createCharScreen:OnImportCharacterFileButtonClick() end, "
           "'SAVED_GAME_BUTTON', function() createCharScreen:OnImportSaveButtonClick() end)");
    ASSERT_TRUE(m_game.StepUntil([] { return Top() == "POPUP_THREEBUTTON"; }));
    EXPECT_EQ(LuaCallFor<CString>("popupChoiceLabel", 2), CString("Character file"));
    LuaRun("answerPopupChoice(1)");
    EXPECT_TRUE(m_game.StepUntil([] { return Top() == "CHARGEN"; })) << "Cancel";
    LuaRun("popup3Button(15729016, 'CANCEL_BUTTON', nil, 'CHARACTER_FILE_BUTTON', "
           "function() createCharScreen:OnImportCharacterFileButtonClick() end, 'SAVED_GAME_BUTTON', nil)");
    ASSERT_TRUE(m_game.StepUntil([] { return Top() == "POPUP_THREEBUTTON"; }));
    LuaRun("answerPopupChoice(2)");
    EXPECT_TRUE(m_game.StepUntil([] { return Top() == "CHARACTER_SELECT"; }));
}

}  // namespace
