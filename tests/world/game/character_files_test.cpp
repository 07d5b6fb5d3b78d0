// Characters that leave one game as files and come into another, from those files or from a saved game.
#include <gtest/gtest.h>

#include "foundation/files.h"
#include "net/messages/message_handler.h"
#include "res/packages.h"
#include "res/tlk_table.h"
#include "support/damage.h"
#include "support/game/test_objects.h"
#include "support/game/test_rules.h"
#include "world/creature/file/creature_file.h"
#include "world/game/character_file.h"
#include "world/game/game_file.h"
#include "world/game/import_game.h"
#include "world/game/save_files.h"
#include "world/rules/variable_hash.h"

namespace {

constexpr uint32_t FLAG_EXPORTABLE = 0x800;

class CharacterFiles : public ObjectsTest {
protected:
    // A member that the player made, with a name of its own and something to tell it by.
    CGameSprite& Hero(int slot, const char* name, uint32_t experience) {
        CGameSprite& member = PlaceMember(slot);
        member.m_baseStats.m_name = UINT32_MAX;
        member.m_name = name;
        member.m_baseStats.m_flags |= FLAG_EXPORTABLE;
        member.m_baseStats.m_xp = experience;
        return member;
    }

    static CGameSprite* Imported(int32_t id) { return FindObject<CGameSprite>(id); }
    static CString Biography(const CGameSprite& creature) {
        return TalkTable().FetchText(creature.m_baseStats.m_soundSet[CZorGame::SOUND_BIOGRAPHY]);
    }
};

TEST_F(CharacterFiles, AnExportedCharacterComesBackWithItsBiographyInTheSlotItJoins) {
    CGameSprite& hero = Hero(0, "Aldo", 4321);
    hero.m_baseStats.m_gold = 77;
    Game().ChangeBiography(0, "A miller's son.");
    EXPECT_EQ(Biography(hero), "A miller's son.");

    ASSERT_TRUE(Game().CharacterExport(hero.GetId(), "Aldo", 0));
    EXPECT_TRUE(FileExists("home:/characters/Aldo.chr"));
    EXPECT_EQ(FileText("home:/characters/Aldo.bio"), "A miller's son.");
    EXPECT_EQ(Game().GetImportCharacters(), CStringList{"ALDO"});

    int32_t version = 0;
    const CGameSprite* back = Imported(Game().CharacterImport("Aldo", version, 3));
    ASSERT_NE(back, nullptr);
    EXPECT_NE(back->GetId(), hero.GetId());
    EXPECT_EQ(version, 32);
    EXPECT_EQ(back->m_name, "Aldo");
    EXPECT_EQ(back->m_baseStats.m_xp, 4321u);
    EXPECT_EQ(back->m_baseStats.m_gold, 77u);
    EXPECT_EQ(back->GetArea(), nullptr);
    EXPECT_EQ(back->m_baseStats.m_soundSet[CZorGame::SOUND_BIOGRAPHY], CZorGame::BiographyOfSlot(3));
    EXPECT_EQ(Biography(*back), "A miller's son.");
}

TEST_F(CharacterFiles, AnExportDuringTheExpansionIsOfTheLaterVersionAndReplacesTheOldFile) {
    CGameSprite& hero = Hero(0, "Aldo", 100);
    ASSERT_TRUE(Game().CharacterExport(hero.GetId(), "Aldo", 0));
    Game().m_campaign.m_bExpansionPack = true;
    hero.m_baseStats.m_xp = 200;
    ASSERT_TRUE(Game().CharacterExport(hero.GetId(), "Aldo", 1));

    int32_t version = 0;
    const CGameSprite* back = Imported(Game().CharacterImport("ALDO", version, -1));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(version, 33);
    EXPECT_EQ(back->m_baseStats.m_xp, 200u) << "the resource is the new file, not the one loaded before";
    EXPECT_FALSE(FileExists("home:/Aldo.tq1character")) << "a package is only made on a touch screen";
}

class TouchScreen : public CharacterFiles {
protected:
    void SetUp() override {
        m_game.SetOption("Program Options", "Touch UI", "1");
        CharacterFiles::SetUp();
    }
};

TEST_F(TouchScreen, AnExportToShareIsOnePackageOfTheCharacterAndItsBiography) {
    CGameSprite& hero = Hero(0, "Aldo", 100);
    Game().ChangeBiography(0, "A miller's son.");
    ASSERT_TRUE(Game().CharacterExport(hero.GetId(), "Aldo", 1));
    ASSERT_TRUE(dimmUnzip("home:/Aldo.tq1character", "home:/unpacked"));
    EXPECT_EQ(*ReadFile("home:/unpacked/Aldo.chr"), *ReadFile("home:/characters/Aldo.chr"));
    EXPECT_EQ(FileText("home:/unpacked/Aldo.bio"), "A miller's son.");

    ASSERT_TRUE(Game().CharacterExport(hero.GetId(), "Brin", 0));
    EXPECT_FALSE(FileExists("home:/Brin.tq1character")) << "only an export to share is packed";
}

// A name reaches the export from the players' menus and from scripts: it is one file in one folder, or nothing.
TEST_F(CharacterFiles, OnlyAPlainShortNameIsExported) {
    const CGameSprite& hero = Hero(0, "Aldo", 100);
    const char* refused[] = {"", "../Aldo", "a/b", "..", "co:n", "a.b", "NineChars", "tab\tx", "q\"uote"};
    for (const char* name : refused) {
        EXPECT_FALSE(Game().CharacterExport(hero.GetId(), name, 0)) << name;
        int32_t version = -1;
        EXPECT_EQ(Game().CharacterImport(name, version, 0), NO_OBJECT) << name;
        EXPECT_EQ(version, 0);
    }
    EXPECT_FALSE(FolderExists("home:/characters"));
    EXPECT_FALSE(Game().CharacterExport(NO_OBJECT, "Aldo", 0));
    EXPECT_TRUE(Game().CharacterExport(hero.GetId(), "Aldo_2", 0));
}

TEST_F(CharacterFiles, AFileThatIsNoCharacterMakesNoCreature) {
    TestInstallation::Put("home:/characters/Broken.chr", "CHR V2.0 and then nothing");
    TestInstallation::Put("home:/characters/Future.chr", std::string("CHR V9.9") + std::string(500, '\0'));
    dimmScanOverrides();
    for (const char* name : {"Broken", "Future", "Missing"}) {
        int32_t version = -1;
        EXPECT_EQ(Game().CharacterImport(name, version, 0), NO_OBJECT) << name;
    }
}

TEST_F(CharacterFiles, ABiographyBelongsToTheSlotAndIsReplacedWhole) {
    CGameSprite& hero = Hero(2, "Aldo", 100);
    hero.m_baseStats.m_soundSet[CZorGame::SOUND_BIOGRAPHY] = 1234;
    Game().ChangeBiography(2, "First.");
    Game().ChangeBiography(2, "Second.");
    EXPECT_EQ(hero.m_baseStats.m_soundSet[CZorGame::SOUND_BIOGRAPHY], CZorGame::BiographyOfSlot(2));
    EXPECT_EQ(Biography(hero), "Second.");
    Game().ChangeBiography(4, "Nobody is there.");
    Game().ChangeBiography(200, "No such slot.");
    EXPECT_EQ(TalkTable().FetchText(CZorGame::BiographyOfSlot(4)), "") << "an empty slot keeps no text";
}

TEST(CharacterFile, VersionsAreNumbered) {
    const std::pair<const char*, int> cases[] = {{"V1.0", 16}, {"V1.1", 17}, {"V2.0", 32}, {"V2.1", 33},
                                                 {"2.0", 0},   {"VX.0", 0},  {"V2-0", 0},  {"", 0}};
    for (auto [version, number] : cases) EXPECT_EQ(VersionNumber(version), number) << version;
}

TEST(Damage, CharacterFile) {
    CharacterFile good;
    good.header.name = "Aldo";
    good.record.name = "Aldo";
    CreatureFileLayout creature;
    good.creature = creature.Write();
    ExpectSurvivesDamage(WriteCharacterFile(good), [](ByteSpan bytes) { return ReadCharacterFile(bytes).has_value(); });
}

// ---- The expansion

class Expansion : public CharacterFiles {
protected:
    void SetUp() override {
        AddRuleTable(m_game, CRuleTables::POST_DIALOG, R"(JOIN_DIALOG_FILE 25JOIN_DIALOG_FILE
                                                         MIRA MIRAJ MIRA25J)",
                     "*");
        CharacterFiles::SetUp();
    }
};

TEST_F(Expansion, CompanionsTakeItsDialoguesAndEveryoneWhatIsOwed) {
    CGameSprite& mira = Hero(0, "Mira", 2000000);
    mira.m_szScriptName = "MIRA";
    mira.m_talk.m_dialog = "MIRAJ";
    CGameSprite& own = Hero(1, "Aldo", 2600000);
    own.m_talk.m_dialog = "MULTIG";

    Game().UpdatePartyToExpansionPack(false, true, -1);
    Messages().AsynchronousUpdate();
    EXPECT_TRUE(Game().m_campaign.m_bExpansionPack);
    EXPECT_EQ(mira.m_talk.m_dialog, CResRef("MIRA25J"));
    EXPECT_EQ(own.m_talk.m_dialog, CResRef("MULTIG")) << "a character of the player's has no row";
    EXPECT_EQ(mira.m_baseStats.m_xp, CGameSprite::EXPERIENCE_STARTING25) << "what it lacked";
    EXPECT_EQ(own.m_baseStats.m_xp, 2600000u) << "nobody loses any";

    // An amount that the import worked out is given as it is; a new character is owed nothing.
    Game().UpdatePartyToExpansionPack(false, true, 1000);
    EXPECT_EQ(own.m_baseStats.m_xp, 2601000u);
    Game().UpdatePartyToExpansionPack(true, true, 1000);
    Game().UpdatePartyToExpansionPack(false, false, 1000);
    EXPECT_EQ(own.m_baseStats.m_xp, 2601000u);
}

// ---- A party from a saved game

class ImportedGame : public CharacterFiles {
protected:
    static constexpr const char* FOLDER = "home:/save/000000003-Before the storm";

    // A saved game of its own making, as another game left it: two of the party made by the player, one companion.
    void SetUp() override {
        CharacterFiles::SetUp();
        SavedGame saved;
        saved.header.version = GameFileHeader::VERSION_EXPANSION;
        saved.header.gold = 950;
        saved.header.reputation = 140;
        for (CGameSprite* creature : {&Hero(0, "Aldo", 5000), &Hero(1, "Brin", 6000), &Hero(2, "Ciro", 7000)}) {
            SavedCreature member;
            creature->Marshal(member.record, member.file, false);
            saved.party.push_back(std::move(member));
        }
        saved.party[2].file = [&] {
            CreatureFileLayout layout;
            EXPECT_TRUE(layout.Read(saved.party[2].file));
            layout.header.m_flags &= ~FLAG_EXPORTABLE;
            return layout.Write();
        }();
        CVariable chapter;
        chapter.m_szName = "CHAPTER";
        chapter.m_nValue = 4;
        CVariable ferry;
        ferry.m_szName = "FERRY_PAID";
        ferry.m_nValue = 1;
        saved.variables = {chapter, ferry};
        TestInstallation::Put(JoinPath(FOLDER, SaveFiles::GAME), WriteGameFile(std::move(saved)));
    }

    CImportGame m_import;
};

TEST_F(ImportedGame, ItsPartyGoldReputationAndVersionAreRead) {
    ASSERT_TRUE(m_import.LoadGame(FOLDER));
    EXPECT_EQ(m_import.GetVersion(), 33);
    EXPECT_EQ(m_import.GetPartyGold(), 950u);
    EXPECT_EQ(m_import.GetReputation(), 140);
    EXPECT_EQ(m_import.GetNumCharacters(), 3);
    EXPECT_EQ(m_import.GetImportableCharacters(false), (CStringList{"Aldo", "Brin"}));
    EXPECT_EQ(m_import.GetImportableCharacters(true), (CStringList{"Aldo", "Brin", "Ciro"}));

    const CGameSprite* brin = Imported(m_import.GetCharacter("Brin"));
    ASSERT_NE(brin, nullptr);
    EXPECT_EQ(brin->m_baseStats.m_xp, 6000u);
    EXPECT_EQ(m_import.GetCharacter("Ciro"), NO_OBJECT) << "a companion is no character of the player's";
    const CGameSprite* ciro = Imported(m_import.GetCharacterAtIndex(2));
    ASSERT_NE(ciro, nullptr);
    EXPECT_EQ(ciro->m_baseStats.m_xp, 7000u);
    for (int index : {-1, 3}) EXPECT_EQ(m_import.GetCharacterAtIndex(index), NO_OBJECT);
    EXPECT_EQ(m_import.GetNPCAtIndex(0), NO_OBJECT);
}

TEST_F(ImportedGame, ItsVariablesAreCopiedAllOrOnlyThoseTheGameKnows) {
    ASSERT_TRUE(m_import.LoadGame(FOLDER));
    Game().GetVariables().SetKeyValue("CHAPTER", 1);
    m_import.CopyGlobals(Game(), false);
    EXPECT_EQ(Game().GetVariables().PeekValue("CHAPTER"), 4);
    EXPECT_EQ(Game().GetVariables().FindKey("FERRY_PAID"), nullptr);
    m_import.CopyGlobals(Game(), true);
    EXPECT_EQ(Game().GetVariables().PeekValue("FERRY_PAID"), 1);
}

TEST_F(ImportedGame, TheSiblingEditionsSavesCanBeTakenFromOnceThereAreAny) {
    EXPECT_FALSE(Game().GetCanImportSavedGames()) << "the game's own saves are not the sibling's";
    const CString sibling = "home:/../Tavosh's March - Ravelle/save/000000001-Home";
    TestInstallation::Put(JoinPath(sibling, SaveFiles::GAME), *ReadFile(JoinPath(FOLDER, SaveFiles::GAME)));
    EXPECT_TRUE(Game().GetCanImportSavedGames());
    EXPECT_TRUE(m_import.LoadGame(sibling));
}

TEST_F(ImportedGame, OnlyAListedSaveIsOpened) {
    TestInstallation::Put("home:/elsewhere/TAVOSH.GAM", *ReadFile(JoinPath(FOLDER, SaveFiles::GAME)));
    for (const char* folder : {"home:/elsewhere", "home:/save/../elsewhere", "home:/save/000000004-Missing", ""}) {
        EXPECT_FALSE(m_import.LoadGame(folder)) << folder;
        EXPECT_FALSE(m_import.GetImportableCharacters(true).has_value());
        EXPECT_EQ(m_import.GetCharacterAtIndex(0), NO_OBJECT);
    }
    // A damaged game file is refused whole.
    Bytes damaged = *ReadFile(JoinPath(FOLDER, SaveFiles::GAME));
    damaged[200] ^= 0xFF;
    TestInstallation::Put(JoinPath(FOLDER, SaveFiles::GAME), damaged);
    EXPECT_FALSE(m_import.LoadGame(FOLDER));
    EXPECT_EQ(m_import.GetVersion(), 0);
}

}  // namespace
