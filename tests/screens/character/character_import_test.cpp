// A character brought into creation from a character file: what it keeps, what a failed import leaves alone, and the
// choices of the import and export lists.
#include <gtest/gtest.h>

#include "foundation/files.h"
#include "foundation/lua.h"
#include "screens/character/create_char_screen.h"
#include "support/game/test_objects.h"
#include "support/installation.h"
#include "world/game/character_file.h"
#include "world/game/game_file.h"
#include "world/game/object_array.h"
#include "world/game/save_files.h"
#include "world/rules/variable_hash.h"

namespace {

// A value of the interface scripts, by a Lua expression.
CString LuaValue(const char* expression) {
    LuaRun(FormatString("luaValue = tostring(%s)", expression).View());
    return LuaGetGlobal<CString>("luaValue");
}

class CharacterImport : public ObjectsTest {
protected:
    void SetUp() override {
        ObjectsTest::SetUp();
        Game().m_lifecycle.initialized = true;
        hero = &PlaceMember(0);
        hero->m_baseStats.m_flags |= CCreatureFileHeader::FLAG_PLAYER_CHARACTER;
        hero->m_baseStats.m_maxHitPoints = 24;
        hero->m_baseStats.m_hitPoints = 5;
        hero->m_baseStats.m_xp = 1000;
        ASSERT_TRUE(Game().CharacterExport(hero->GetId(), "HERO", 1));
        made = &PlaceCreature(CAIObjectType::EA_PC);
        creation.m_nCharacterId = made->GetId();
        creation.m_nCharacterSlot = 1;
        creation.m_nCurrentStep = 4;
    }

    CGameSprite* hero = nullptr;
    CGameSprite* made = nullptr;
    CScreenCreateChar creation;
};

TEST_F(CharacterImport, AFileThatDoesNotLoadLeavesTheCharacterBeingMadeAndItsStep) {
    creation.ImportCharacter("NOSUCH");
    EXPECT_EQ(creation.m_nCharacterId, made->GetId());
    EXPECT_TRUE(FindObject<CGameSprite>(made->GetId()));
    EXPECT_EQ(creation.m_nCurrentStep, 4);
}

TEST_F(CharacterImport, TheImportedCharacterTakesThePlaceOfTheOneBeingMadeWithItsHitPointsFull) {
    creation.ImportCharacter("HERO");
    const CGameSprite* imported = FindObject<CGameSprite>(creation.m_nCharacterId);
    ASSERT_TRUE(imported);
    EXPECT_NE(imported->GetId(), made->GetId());
    EXPECT_FALSE(FindObject<CGameSprite>(made->GetId()));
    EXPECT_EQ(imported->m_baseStats.m_hitPoints, 24);
    EXPECT_EQ(creation.m_nImportedHitPoints, 24);
    // The second game's file: its experience is raised to the starting experience, and creation goes on at the looks.
    EXPECT_EQ(imported->m_baseStats.m_xp, CGameSprite::EXPERIENCE_STARTING);
    EXPECT_EQ(creation.m_nImportVersion, 32);
    EXPECT_EQ(creation.m_nCurrentStep, 15);
}

TEST_F(CharacterImport, ACharacterFileBringsTheVariablesOfTheSavedGameOpenedForImport) {
    constexpr const char* FOLDER = "home:/save/000000004-Across the river";
    SavedGame saved;
    saved.header.version = GameFileHeader::VERSION_EXPANSION;
    CVariable ferry;
    ferry.m_szName = "FERRY_PAID";
    ferry.m_nValue = 1;
    saved.variables = {ferry};
    TestInstallation::Put(JoinPath(FOLDER, SaveFiles::GAME), WriteGameFile(std::move(saved)));
    ASSERT_TRUE(creation.m_cImportGame.LoadGame(FOLDER));

    creation.m_nImportSource = CScreenCreateChar::IMPORT_CHARACTER_FILES;
    creation.ImportCharacter("HERO");
    ASSERT_NE(creation.m_nCharacterId, made->GetId());
    EXPECT_EQ(Game().GetVariables().PeekValue("FERRY_PAID"), 1);
}

TEST_F(CharacterImport, ARowOutsideTheListChoosesNothing) {
    creation.m_nImportSource = CScreenCreateChar::IMPORT_CHARACTER_FILES;
    creation.ResetImportPanel(made);
    ASSERT_TRUE(creation.m_pImportExport);
    EXPECT_EQ(LuaValue("list_GUICG_20_2[1]"), CString("HERO"));
    creation.OnCharacterExportItemSelect(0);
    EXPECT_EQ(LuaGetGlobal<CString>("chargenExportCharacterEdit"), CString("HERO"));
    for (const int32_t row : {1, 40, -7}) {
        creation.OnCharacterExportItemSelect(row);
        EXPECT_EQ(creation.m_nImportExportIndex, -1) << row;
        creation.OnCharacterImportItemSelect(row);
        EXPECT_EQ(creation.m_nImportExportIndex, -1) << row;
    }
}

// The ready-made list offers the character files that load; a pick takes the file's character, or, when the file no
// longer loads, keeps the one being made and shows its name.
TEST_F(CharacterImport, APickFromTheReadyMadeListTakesItsCharacterOrKeepsTheOneBeingMade) {
    made->m_name = "Wren";
    creation.ResetPrerollPanel();
    ASSERT_TRUE(creation.m_pPrerollList);
    ASSERT_EQ(creation.m_pPrerollList->size(), 1U);
    EXPECT_EQ(LuaValue("character_select[1].id"), CString("0"));

    creation.m_pPrerollList->front() = "NOSUCH";
    creation.OnPrerollCharacterPick(0);
    EXPECT_EQ(creation.m_nCharacterId, made->GetId());
    EXPECT_EQ(creation.m_nPrerollPickedId, made->GetId());
    EXPECT_EQ(LuaValue("chargen.name"), CString("Wren"));

    creation.m_pPrerollList->front() = "HERO";
    creation.OnPrerollCharacterPick(0);
    ASSERT_NE(creation.m_nCharacterId, made->GetId());
    EXPECT_EQ(creation.m_nPrerollPickedId, creation.m_nCharacterId);
    EXPECT_EQ(LuaValue("chargen.name"), FindObject<CGameSprite>(creation.m_nCharacterId)->GetName());
    EXPECT_EQ(creation.m_sImportedFileName, CString("HERO"));
}

// Like every handler of the ability step, a pick waits for the character being made to be there.
TEST_F(CharacterImport, WithNoCharacterBeingMadeAPickTakesNothing) {
    creation.ResetPrerollPanel();
    ASSERT_TRUE(creation.m_pPrerollList);
    creation.m_pPrerollList->front() = "HERO";
    const int32_t kept = creation.m_nCharacterId;
    creation.m_nCharacterId = NO_OBJECT;
    creation.OnPrerollCharacterPick(0);
    EXPECT_EQ(creation.m_nCharacterId, NO_OBJECT);
    EXPECT_EQ(creation.m_nPrerollPickedId, -1);
    creation.m_nCharacterId = kept;
}

// How much experience an imported fighter keeps, by the edition that its file comes from. The first game's files
// keep at most the first game's starting experience where the character has outgrown its levels cheaply, and its
// expansion's cap otherwise; the second game's expansion keeps at least the starting experience, and at most its cap.
class ImportedExperience : public ObjectsTest {
protected:
    void SetUp() override {
        // What a fighter needs for each level.
        m_game.AddResource("xplevel.2da", "2DA V1.0\n0\n 1 2 3 4 5 6 7 8 9\n"
                                          "FIGHTER 0 2000 4000 8000 16000 32000 64000 125000 250000\n");
        ObjectsTest::SetUp();
        Game().m_lifecycle.initialized = true;
        made = &PlaceCreature(CAIObjectType::EA_PC);
        creation.m_nCharacterId = made->GetId();
        creation.m_nCharacterSlot = 1;
    }

    // A fighter of that level and experience in a file of that edition.
    void Export(std::string_view version, uint8_t level, uint32_t experience) {
        CGameSprite& fighter = PlaceMember(0);
        CAIObjectType type = fighter.GetAIType();
        type.m_nClass = CAIObjectType::C_FIGHTER;
        fighter.SetAIType(type, true, true);
        fighter.m_baseStats.m_flags |= CCreatureFileHeader::FLAG_PLAYER_CHARACTER;
        fighter.m_baseStats.m_level1 = level;
        fighter.m_baseStats.m_xp = experience;
        ASSERT_TRUE(Game().CharacterExport(fighter.GetId(), "VETERAN", 0));
        std::optional<CharacterFile> file = ReadCharacterFile(*ReadFile(PATH));
        ASSERT_TRUE(file);
        file->header.version = version;
        ASSERT_TRUE(WriteFile(PATH, WriteCharacterFile(std::move(*file))));
        Game().GetObjectArray().Delete(fighter.GetId());
    }

    static constexpr const char* PATH = "home:/characters/VETERAN.chr";
    CGameSprite* made = nullptr;
    CScreenCreateChar creation;
};

TEST_F(ImportedExperience, IsCappedByTheEditionOfTheFile) {
    struct Case {
        std::string_view version;
        uint8_t level;
        uint32_t experience;
        uint32_t kept;
        int32_t step;
    };
    const Case cases[] = {
        {CharacterFileHeader::VERSION_OLD, 8, 80000, 80000, STEP_SKILLS},
        // Past the next level's 125000, and the seventh level's 64000 within the first game's start.
        {CharacterFileHeader::VERSION_OLD, 7, 200000, 89000, STEP_SKILLS},
        // Short of the next level's 250000.
        {CharacterFileHeader::VERSION_OLD, 8, 200000, 161000, STEP_SKILLS},
        // Past it, but the eighth level's 125000 is more than the first game's start.
        {CharacterFileHeader::VERSION_OLD, 8, 300000, 161000, STEP_SKILLS},
        {CharacterFileHeader::VERSION_EXPANSION, 9, 3000000, CGameSprite::EXPERIENCE_CAP_TQ2, STEP_APPEARANCE},
        {CharacterFileHeader::VERSION_EXPANSION, 2, 10000, CGameSprite::EXPERIENCE_STARTING, STEP_APPEARANCE},
    };
    for (const Case& given : cases) {
        const std::string what = FormatString("%.*s, level %d, %u experience", static_cast<int>(given.version.size()),
                                              given.version.data(), given.level, given.experience)
                                     .c_str();
        Export(given.version, given.level, given.experience);
        creation.ImportCharacter("VETERAN");
        const CGameSprite* imported = FindObject<CGameSprite>(creation.m_nCharacterId);
        ASSERT_TRUE(imported) << what;
        EXPECT_EQ(imported->m_baseStats.m_xp, given.kept) << what;
        EXPECT_EQ(static_cast<uint32_t>(imported->m_derivedStats.GetAtOffset(CDerivedStats::OFFSET_XP)), given.kept)
            << what;
        EXPECT_EQ(creation.m_nCurrentStep, given.step) << what;
        // A single-classed character of the first game begins again at the first level.
        if (given.version == CharacterFileHeader::VERSION_OLD) {
            EXPECT_EQ(imported->m_baseStats.m_level1, 1) << what;
        }
    }
}

}  // namespace
