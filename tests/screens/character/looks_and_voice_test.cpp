// How a character looks and sounds: the letters that the voice panels' Play button walks through, the set that their
// Done writes into the creature, the portrait step's list and its walk, the biography panels, and the names that an
// export is written under.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "foundation/lua.h"
#include "res/tlk_table.h"
#include "screens/character/character_screen.h"
#include "screens/character/create_char_screen.h"
#include "screens/character/export_name.h"
#include "screens/character/voice_panel.h"
#include "screens/world/world_screen.h"
#include "support/game/test_objects.h"
#include "support/game/test_rules.h"
#include "ui/menu_stack.h"
#include "writers/sound_writers.h"

namespace {

// A value of the interface scripts, by a Lua expression.
CString LuaValue(const char* expression) {
    LuaRun(FormatString("luaValue = tostring(%s)", expression).View());
    return LuaGetGlobal<CString>("luaValue");
}

constexpr int32_t PANEL_SOUND = 20;
constexpr int32_t PANEL_BIOGRAPHY = 23;
constexpr uint32_t STRREF_GENERATED_BIOGRAPHY = 0xF00000 + 851;

TEST(PreviewLetters, EachScreenGoesRoundItsOwnSequence) {
    const std::tuple<PreviewLetters, int32_t, int32_t> cases[] = {
        {PreviewLetters::Record, 'a', 'b'},   {PreviewLetters::Record, 'v', 'w'},
        {PreviewLetters::Record, 'w', 'a'},   {PreviewLetters::Creation, 'w', 'x'},
        {PreviewLetters::Creation, 'z', '1'}, {PreviewLetters::Creation, '8', '9'},
        {PreviewLetters::Creation, '9', '0'}, {PreviewLetters::Creation, '0', '_'},
        {PreviewLetters::Creation, '_', 'a'}, {PreviewLetters::Creation, '#', 'a'},
    };
    for (const auto& [letters, code, next] : cases) EXPECT_EQ(NextPreviewLetter(letters, code), next) << char(code);
    // A whole turn of each comes back to "a".
    for (const auto& [letters, length] : {std::pair{PreviewLetters::Record, 23}, {PreviewLetters::Creation, 37}}) {
        int32_t code = 'a';
        for (int i = 0; i < length; ++i) {
            code = NextPreviewLetter(letters, code);
            EXPECT_TRUE(i == length - 1 || code != 'a') << i;
        }
        EXPECT_EQ(code, 'a');
    }
}

TEST(ExportName, IsTrimmedCutAndMadeSafeForTheFileSystem) {
    const std::pair<const char*, const char*> cases[] = {
        {"  Brann  ", "Brann"},
        {"con", "con_"},
        {"CoN", "CoN_"},
        {"aux", "aux_"},
        {"prn ", "prn_"},
        {"console", "console"},
        {"a:b", "a_b"},
        {"a.b?c<d>", "a_b_c_d_"},
        {"x|y*z/w\\", "x_y_z_w_"},
        {"say\"hi\"", "say_hi_"},
        {"twelve chars", "twelve c"},
        {"   ", ""},
    };
    for (const auto& [typed, name] : cases) EXPECT_EQ(MakeExportName(typed), CString(name)) << typed;
}

class LooksAndVoice : public ObjectsTest {
protected:
    void SetUp() override {
        CString menus;
        for (const char* menu :
             {"CHARACTER", "CHARACTER_SOUND", "CHARACTER_BIOGRAPHY", "CHARGEN_PORTRAIT", "CHARGEN_BIO"})
            menus += FormatString("menu { name '%s' ignoreEsc label { area 0 0 10 10 } }\n", menu);
        m_game.AddResource("ui.menu", menus.View());
        // A player's own voice, with lines for two letters only.
        const Bytes wave = WriteWav({.samples = std::vector<int16_t>(64, 0)});
        for (const char* line : {"VOXB.wav", "VOXE.wav"}) m_game.AddResource(line, wave);
        for (const char* picture : {"PONEL.bmp", "PTWOL.bmp", "MINEL.bmp", "MINEM.bmp"})
            m_game.AddResource(picture, "BM");
        ObjectsTest::SetUp();
        Game().m_lifecycle.initialized = true;
        member = &PlaceMember(0);
        WorldScreen().SelectEngine(&WorldScreen());
        WorldScreen().SelectEngine(&Record());
        m_game.Step();
        creation.m_nCharacterId = member->GetId();
    }
    static CScreenCharacter& Record() { return *g_pTavoshMivrel->GetEngineCharacter(); }

    CGameSprite* member = nullptr;
    CScreenCreateChar creation;
};

TEST_F(LooksAndVoice, PlayWalksTheLettersOfTheChosenSetOneLineAPress) {
    Record().m_pSounds = std::make_unique<std::vector<CString>>(std::vector<CString>{"DEFAULT", "VOX"});
    Record().OnSoundItemSelect(1);
    // Each press plays the next letter that has a line, and leaves the one after it to start from.
    for (const int32_t after : {'c', 'f', 'c'}) {
        Record().OnPlayButtonClick();
        EXPECT_EQ(Record().m_nCustomSoundLetter, after);
    }
    // A set without any line goes round once and stops where it began; so does a row outside the list.
    Record().m_pSounds->push_back("MUTE");
    for (const int32_t row : {2, 7}) {
        Record().OnSoundItemSelect(row);
        Record().m_nCustomSoundLetter = 'k';
        Record().OnPlayButtonClick();
        EXPECT_EQ(Record().m_nCustomSoundLetter, 'k') << row;
    }
    EXPECT_EQ(Record().m_nSoundIndex, -1) << "a row the list does not have chooses nothing";
}

TEST_F(LooksAndVoice, TheRecordsSoundDoneWritesTheSetButKeepsTheBiographyAndCancelPutsTheNameBack) {
    member->m_baseStats.m_soundSet.fill(77);
    member->m_customSoundSet = "OLD";
    Record().OnCustomizeButtonClick();
    Record().OnSoundsButtonClick();
    EXPECT_TRUE(uiIsMenuOnStack("CHARACTER_SOUND"));
    EXPECT_EQ(LuaValue("list_GUIREC_20_5[1]"), CString("DEFAULT"));
    EXPECT_EQ(Record().m_nSoundIndex, -1);

    LuaSetGlobal("currentPanelID", PANEL_SOUND);
    Record().OnSoundItemSelect(0);
    Record().OnDoneButtonClick();
    EXPECT_EQ(member->m_customSoundSet, CResRef());
    EXPECT_EQ(member->m_baseStats.m_soundSet[CZorGame::SOUND_BIOGRAPHY], 77u);
    EXPECT_FALSE(Record().m_pSounds);

    member->m_customSoundSet = "CHANGED";
    Record().OnSoundsButtonClick();
    Record().OnCancelButtonClick();
    EXPECT_EQ(member->m_customSoundSet, CResRef("OLD"));
    EXPECT_FALSE(Record().m_pSounds);
}

TEST_F(LooksAndVoice, TheRecordsBiographyIsTheTextOfTheMembersSlot) {
    TalkTable().m_override.Add(CZorGame::BiographyOfSlot(0), {.text = "Born in a barn."});
    member->m_baseStats.m_soundSet[CZorGame::SOUND_BIOGRAPHY] = CZorGame::BiographyOfSlot(0);
    Record().OnCusomizeBiographyButtonClick();
    EXPECT_EQ(LuaGetGlobal<CString>("recBioEdit"), CString("Born in a barn."));
    LuaSetGlobal("recBioEdit", "Raised by wolves.");
    LuaSetGlobal("currentPanelID", PANEL_BIOGRAPHY);
    Record().OnDoneButtonClick();
    EXPECT_EQ(member->m_baseStats.m_soundSet[CZorGame::SOUND_BIOGRAPHY], CZorGame::BiographyOfSlot(0));
    EXPECT_EQ(TalkTable().FetchText(CZorGame::BiographyOfSlot(0)), CString("Raised by wolves."));
}

TEST_F(LooksAndVoice, TheExportAsksBeforeWritingOverAFileOfTheSameName) {
    LuaRun("function popup2Button(text) asked = text end");
    member->m_baseStats.m_flags |= CCreatureFileHeader::FLAG_PLAYER_CHARACTER;
    Record().m_bModifiable = true;
    Record().OnExportButtonClick();
    ASSERT_TRUE(Record().m_pCharacters);
    Record().m_pCharacters->push_back("BRANN");
    Record().OnCharacterItemSelect(0);
    EXPECT_EQ(LuaGetGlobal<CString>("characterExportCharacterEdit"), CString("BRANN"));
    Record().OnCharacterItemSelect(5);
    EXPECT_EQ(Record().m_nCharacterIndex, -1) << "a row the list does not have chooses nothing";

    LuaSetGlobal("currentPanelID", 13);
    LuaSetGlobal("characterExportCharacterEdit", " brann ");
    Record().OnDoneButtonClick();
    EXPECT_EQ(Record().m_nErrorState, CScreenCharacter::ERROR_OVERWRITE_EXPORT);
    EXPECT_EQ(LuaGetGlobal<int32_t>("asked"), 0xF00000 + 923);
    EXPECT_EQ(Record().m_sExportName, CString("brann"));
}

TEST_F(LooksAndVoice, ThePortraitListIsTheGendersRowsThenThePlayersOwnAndStepsRoundSkippingPairedMediums) {
    CAIObjectType type = member->GetAIType();
    type.m_nGender = 1;
    member->SetAIType(type, false, false);
    // A row that is no table is passed over, and the rows after it still count.
    LuaRun("portraits = {{'PONE', 1}, {'PHER', 2}, 'stray', {'PTWO', 1}}");
    creation.ShowPortraitPanel();
    ASSERT_TRUE(creation.m_pPortraits);
    creation.m_pPortraits->push_back("MINEM");
    creation.m_pPortraits->push_back("MINEL");
    EXPECT_EQ(creation.m_pPortraits->front(), CString("PONE"));
    EXPECT_EQ(creation.GetCurrentPortrait(nullptr, 'L'), CString("PONEL"));
    // PONE, PTWO, MINEM (skipped: its large twin is there), MINEL, and round again.
    const char* forward[] = {"PTWOL", "MINEL", "PONEL"};
    for (const char* expected : forward) {
        creation.IncCurrentPortrait(nullptr);
        EXPECT_EQ(creation.GetCurrentPortrait(nullptr, 'L'), CString(expected));
    }
    creation.DecCurrentPortrait(nullptr);
    EXPECT_EQ(creation.GetCurrentPortrait(nullptr, 'L'), CString("MINEL"));
    EXPECT_EQ(creation.GetCurrentPortrait(nullptr, 'M'), CString("MINEM"));
}

TEST_F(LooksAndVoice, APortraitWalkWithNothingToShowEnds) {
    // Every entry the medium of a pair: one full turn, and the walk stays.
    creation.m_pPortraits = std::make_unique<std::vector<CString>>(std::vector<CString>{"MINEM", "MINEM"});
    creation.IncCurrentPortrait(nullptr);
    creation.DecCurrentPortrait(nullptr);
    EXPECT_EQ(creation.m_nPortrait, 0u);
    // No portrait for the gender at all.
    LuaRun("portraits = {}");
    creation.m_pPortraits->clear();
    EXPECT_EQ(creation.GetCurrentPortrait(nullptr, 'L'), CString());
    creation.IncCurrentPortrait(nullptr);
    creation.m_nCharacterId = NO_OBJECT;
    EXPECT_EQ(creation.GetCurrentPortrait(nullptr, 'L'), CString());
}

TEST_F(LooksAndVoice, TheBiographyButtonRemembersTheStepAndTheNamePanelFocusesByMode) {
    creation.m_nCurrentStep = 17;
    TalkTable().m_override.Add(CZorGame::BiographyOfSlot(0), {.text = "Once upon a time."});
    member->m_baseStats.m_soundSet[CZorGame::SOUND_BIOGRAPHY] = CZorGame::BiographyOfSlot(0);
    creation.OnBiographyButtonClick();
    EXPECT_EQ(creation.m_nBioReturnStep, 17);
    EXPECT_EQ(creation.m_nCurrentStep, STEP_BIOGRAPHY);
    EXPECT_EQ(LuaGetGlobal<CString>("createBioEdit"), CString("Once upon a time."));
    EXPECT_TRUE(uiIsMenuOnStack("CHARGEN_BIO"));
}

TEST_F(LooksAndVoice, CompletingTheVoiceGivesACharacterWithoutABiographyAGeneratedOne) {
    // No text under the reference, and the mark of a generated one: both are made anew.
    for (const uint32_t biography : {uint32_t{0xF00000 + 5}, STRREF_GENERATED_BIOGRAPHY}) {
        member->m_baseStats.m_soundSet[CZorGame::SOUND_BIOGRAPHY] = biography;
        creation.m_nCharacterSlot = 0;
        creation.CompleteCharacterSounds(member);
        EXPECT_EQ(member->m_baseStats.m_soundSet[CZorGame::SOUND_BIOGRAPHY], CZorGame::BiographyOfSlot(0))
            << "the slot's creature takes the made-up text as its own";
    }
    // The slot's own text stays.
    TalkTable().m_override.Add(CZorGame::BiographyOfSlot(0), {.text = "Mine."});
    creation.CompleteCharacterSounds(member);
    EXPECT_EQ(TalkTable().FetchText(CZorGame::BiographyOfSlot(0)), CString("Mine."));
}

TEST_F(LooksAndVoice, AMadeUpBiographyIsMadeAgainForANewRaceButThePlayersOwnStays) {
    CTlkFileOverride& strings = TalkTable().m_override;
    const uint32_t village = strings.AddUserEntry("Of the village."), hills = strings.AddUserEntry("Of the hills.");
    SetRuleTable(CRuleTables::RACE_TEXT,
                 FormatString("ID NAME DESC UPPER BIO\nHUMAN 1 0 0 0 %u\nDWARF 4 0 0 0 %u", village, hills).View());
    const auto completeAs = [&](uint8_t race) {
        CAIObjectType type = member->GetAIType();
        type.m_nRace = race;
        member->SetAIType(type);
        creation.CompleteCharacterSounds(member);
        return TalkTable().FetchText(member->m_baseStats.m_soundSet[CZorGame::SOUND_BIOGRAPHY]);
    };
    for (const int32_t slot : {0, 1}) {
        SCOPED_TRACE(slot);
        creation.m_nCharacterSlot = slot;
        member->m_baseStats.m_soundSet[CZorGame::SOUND_BIOGRAPHY] = STRREF_GENERATED_BIOGRAPHY;
        EXPECT_THAT(completeAs(1).View(), testing::EndsWith("Of the village."));
        EXPECT_THAT(completeAs(4).View(), testing::EndsWith("Of the hills.")) << "the first race's text stays";

        // What the player wrote is no longer made up.
        creation.m_nCurrentStep = STEP_BIOGRAPHY;
        LuaSetGlobal("createBioEdit", "Mine.");
        creation.OnDoneButtonClick();
        EXPECT_EQ(completeAs(1), CString("Mine."));
    }
}

TEST_F(LooksAndVoice, ACharacterMadeForAnEmptySlotKeepsTheBiographyMadeForIt) {
    constexpr int32_t SLOT = 1;
    ASSERT_EQ(Game().GetCharacterSlot(SLOT), NO_OBJECT);
    member->m_baseStats.m_soundSet[CZorGame::SOUND_BIOGRAPHY] = STRREF_GENERATED_BIOGRAPHY;
    creation.m_nCharacterSlot = SLOT;
    creation.CompleteCharacterSounds(member);
    STR_RES made;
    EXPECT_TRUE(TalkTable().m_override.Fetch(CZorGame::BiographyOfSlot(SLOT), made)) << "the made-up text is lost";
    EXPECT_EQ(member->m_baseStats.m_soundSet[CZorGame::SOUND_BIOGRAPHY], CZorGame::BiographyOfSlot(SLOT));
    EXPECT_EQ(Game().GetCharacterSlot(0), member->GetId()) << "the member of another slot is left alone";
}

}  // namespace
