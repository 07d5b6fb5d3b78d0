// Saving and loading the game in the test's process, on a tiny installation without areas.
#include <gtest/gtest.h>

#include "foundation/files.h"
#include "foundation/util.h"
#include "res/dimm.h"
#include "res/res_types.h"
#include "res/tlk_table.h"
#include "support/engine_mode.h"
#include "support/game/test_game.h"
#include "support/installation.h"
#include "world/area/file/area_file.h"
#include "world/creature/file/creature_file.h"
#include "world/game/game.h"
#include "world/game/game_file.h"
#include "world/game/globals.h"
#include "world/game/save_files.h"
#include "world/game/save_slot.h"
#include "world/game/slot_folder.h"
#include "world/rules/game_options.h"
#include "world/rules/journal.h"
#include "world/rules/variable_hash.h"

namespace {

constexpr const char* SLOT = "000000007-By the well";

class SavedGame : public testing::Test {
protected:
    void SetUp() override {
        m_game.Start();
        Game().NewGame(false, false);
    }

    // The game as the test leaves it: its gold, one variable, one journal entry and its time tell it apart.
    static void Play(uint32_t gold) {
        Game().m_party.gold = gold;
        Game().GetVariables().SetKeyValue("WELL_VISITS", static_cast<int32_t>(gold / 10));
        Game().GetJournal().ClearAllEntries();
        Game().GetJournal().AddEntry(1000 + gold, 0, static_cast<int32_t>(gold), CGameJournal::TYPE_QUEST);
        Game().m_worldTime.m_gameTime = gold * 7;
    }

    static bool Save(const char* name = SLOT) {
        Game().m_lifecycle.saveName = name;
        return Game().SaveGame(true, false, true, false);
    }

    static bool Load(const char* name = SLOT) {
        Game().m_lifecycle.saveName = name;
        return Game().LoadGame(true, false);
    }

    // Which of the games that Play made is running; 0 for none of them.
    static uint32_t Running() {
        const uint32_t gold = Game().m_party.gold;
        const bool whole = Game().GetVariables().PeekValue("WELL_VISITS") == int32_t(gold / 10) &&
                           Game().GetJournal().CountEntries() == 1 && Game().m_worldTime.m_gameTime == gold * 7;
        return whole ? gold : 0;
    }

    static CString SlotFile(const char* file) { return JoinPath(JoinPath("home:/save", SLOT), file); }

    TestGame m_game;
};

TEST_F(SavedGame, GoldVariablesJournalAndTimeComeBack) {
    Play(1234);
    ASSERT_TRUE(Save());
    EXPECT_TRUE(FileExists(SlotFile(SaveFiles::GAME)));
    EXPECT_TRUE(FileExists(SlotFile(SaveFiles::ARCHIVE)));

    Game().NewGame(false, false);
    EXPECT_EQ(Running(), 0u);
    // What the scripts of the game before switched off is on again in the loaded one.
    Game().m_presentation.fogOfWar = Game().m_presentation.creatureVisibilityRules = false;
    ASSERT_TRUE(Load());
    EXPECT_EQ(Running(), 1234u);
    EXPECT_FALSE(Game().m_lifecycle.newGame);
    EXPECT_TRUE(Game().m_lifecycle.loaded);
    EXPECT_TRUE(Game().m_presentation.fogOfWar);
    EXPECT_TRUE(Game().m_presentation.creatureVisibilityRules);
}

// The clock of real-time timers runs at the rate of game ticks, through pauses, and is kept with the game.
TEST_F(SavedGame, ThePlayersOwnTextsComeBackWithTheSave) {
    CTlkFileOverride& texts = TalkTable().m_override;
    const uint32_t note = texts.AddUserEntry("The well runs deep.");
    ASSERT_TRUE(Save());
    texts.Clear();
    texts.AddUserEntry("Written after the save.");
    ASSERT_TRUE(Load());
    EXPECT_EQ(TalkTable().FetchText(note), "The well runs deep.");
}

TEST_F(SavedGame, RealTimeTicksOnEverySecondUpdateAndComesBackWithTheSave) {
    Play(100);
    Game().m_worldTime.m_bActive = false;  // paused
    m_game.Step(10);
    EXPECT_EQ(Game().m_realTimeTicks, 5u);
    ASSERT_TRUE(Save());
    Game().NewGame(false, false);
    EXPECT_EQ(Game().m_realTimeTicks, 0u);
    ASSERT_TRUE(Load());
    EXPECT_EQ(Game().m_realTimeTicks, 5u);

    Game().DestroyGame(false, false);
    m_game.Step(4);
    EXPECT_EQ(Game().m_realTimeTicks, 0u);
}

// The header is read field by field at fixed offsets, so a file of one build reads alike in the other.
TEST_F(SavedGame, TheGameFileHasTheSameBytesInEveryBuild) {
    Play(300);
    Game().m_party.reputation = 120;
    ASSERT_TRUE(Save());
    const Bytes file = *ReadFile(SlotFile(SaveFiles::GAME));
    ASSERT_GE(file.size(), 40u);
    const auto u32 = [&](size_t at) {
        return uint32_t(file[at] | file[at + 1] << 8 | file[at + 2] << 16 | file[at + 3] << 24);
    };
    EXPECT_EQ(AsText(ByteSpan(file).first(8)), "GAMEV2.0");
    EXPECT_EQ(u32(8), 300u * 7 / 15);                        // seconds
    EXPECT_EQ(file[12] | file[13] << 8, int(300 * 7 % 15));  // and ticks
    EXPECT_EQ(int16_t(file[26] | file[27] << 8), 120);       // reputation, after formation and quick formations
    EXPECT_EQ(u32(28), 300u);                                // gold
    EXPECT_EQ(WireSize<GameFileHeader>(), 172u);
}

TEST_F(SavedGame, ADamagedSaveIsRefusedAndTheRunningGameGoesOn) {
    Play(500);
    ASSERT_TRUE(Save());
    const Bytes gameFile = *ReadFile(SlotFile(SaveFiles::GAME));
    const Bytes archive = *ReadFile(SlotFile(SaveFiles::ARCHIVE));
    Play(900);

    const auto changed = [](Bytes bytes, size_t at) {
        bytes[at % bytes.size()] ^= 0x20;
        return bytes;
    };
    const std::pair<const char*, std::pair<Bytes, Bytes>> damages[] = {
        {"a byte of the game file", {changed(gameFile, 77), archive}},
        {"a byte of a table", {changed(gameFile, gameFile.size() - 3), archive}},
        {"the game file cut short", {Bytes(gameFile.begin(), gameFile.begin() + 100), archive}},
        {"a byte of the archive", {gameFile, changed(archive, archive.size() / 2)}},
        {"the archive cut short", {gameFile, Bytes(archive.begin(), archive.end() - 1)}},
    };
    for (const auto& [damage, files] : damages) {
        ASSERT_TRUE(WriteFile(SlotFile(SaveFiles::GAME), files.first));
        ASSERT_TRUE(WriteFile(SlotFile(SaveFiles::ARCHIVE), files.second));
        LogCapture log;
        EXPECT_FALSE(Load()) << damage;
        EXPECT_TRUE(log.Contains("is refused")) << damage;
        EXPECT_EQ(Running(), 900u) << damage;
    }
    ASSERT_TRUE(RemovePath(SlotFile(SaveFiles::ARCHIVE)));
    EXPECT_FALSE(Load());
    EXPECT_EQ(Running(), 900u);
}

// Whichever operation of an overwrite fails, the slot holds the old save or the new one, whole.
TEST_F(SavedGame, AnOverwriteThatFailsAtAnyStepLosesNoSave) {
    Play(100);
    ASSERT_TRUE(Save());
    Play(200);
    FailNthFileOperation(INT32_MAX);
    ASSERT_TRUE(Save());
    const int operations = FileOperationsTried();
    ASSERT_GT(operations, 4);

    for (int failing = 1; failing <= operations; ++failing) {
        Play(100);
        FailNthFileOperation(0);
        ASSERT_TRUE(Save());
        Play(200);
        FailNthFileOperation(failing);
        const bool saved = Save();
        FailNthFileOperation(0);

        Play(999);
        ASSERT_TRUE(Load()) << "failing operation " << failing;
        const uint32_t loaded = Running();
        EXPECT_EQ(loaded, saved ? 200u : 100u) << "failing operation " << failing;
        EXPECT_EQ(Game().GetSaveGames(false, false, 0, false, false, false), CStringList{SLOT});
    }
}

TEST_F(SavedGame, AnInterruptedReplacementIsCompletedOrUndone) {
    Play(100);
    ASSERT_TRUE(Save());
    const CString slot = JoinPath("home:/save", SLOT);
    const CString written = slot + ".new";
    const CString old = slot + ".old";

    // Stopped after the old save had given way: the new one is whole.
    ASSERT_TRUE(CopyFile(JoinPath(slot, SaveFiles::GAME), JoinPath(written, SaveFiles::GAME)));
    ASSERT_TRUE(CopyFile(JoinPath(slot, SaveFiles::ARCHIVE), JoinPath(written, SaveFiles::ARCHIVE)));
    ASSERT_TRUE(RenamePath(slot, old));
    EXPECT_TRUE(Game().SaveGameExists(SLOT, 0));
    EXPECT_FALSE(FolderExists(written));
    EXPECT_FALSE(FolderExists(old));

    // Stopped while a new save was being written: there was none before, and there is none.
    ASSERT_TRUE(WriteFile(JoinPath("home:/save/000000008-Half.new", SaveFiles::GAME), AsBytes("GAME")));
    EXPECT_EQ(Game().GetSaveGames(false, false, 0, false, false, false), CStringList{SLOT});
    EXPECT_FALSE(FolderExists("home:/save/000000008-Half.new"));
}

TEST_F(SavedGame, OnlyASlotFolderUnderTheRootIsEverTouched) {
    Play(100);
    ASSERT_TRUE(Save());
    TestInstallation::Put("home:/keep.txt", "mine");
    for (const char* name : {"", ".", "..", "../keep.txt", "a/b", "x.new", "x.old"}) {
        Game().m_lifecycle.saveName = name;
        EXPECT_FALSE(Game().SaveGame(true, false, true, false)) << name;
        EXPECT_FALSE(Game().DeleteSaveGame(name)) << name;
        EXPECT_FALSE(Game().SaveGameExists(name, 0)) << name;
    }
    EXPECT_TRUE(FileExists("home:/keep.txt"));
    EXPECT_TRUE(Game().SaveGameExists(SLOT, 0));
    EXPECT_TRUE(Game().DeleteSaveGame(SLOT));
    EXPECT_FALSE(Game().SaveGameExists(SLOT, 0));
}

TEST_F(SavedGame, TheExpansionMarkerIsWrittenWithTheSaveAndDecidesTheListing) {
    Play(100);
    ASSERT_TRUE(Save("000000010-Plain"));
    Game().m_campaign.m_bExpansionPack = true;
    ASSERT_TRUE(Save("000000011-Expanded"));
    EXPECT_TRUE(FileExists("home:/save/000000011-Expanded/" + CString(SaveFiles::EXPANSION_MARKER)));

    const auto list = [](bool without, bool with) {
        return Game().GetSaveGames(false, false, 0, without, with, false);
    };
    EXPECT_EQ(list(true, false), CStringList{"000000010-Plain"});
    EXPECT_EQ(list(false, true), CStringList{"000000011-Expanded"});
    Game().GetOptions().m_bFilterGames = false;
    EXPECT_EQ(list(true, false), (CStringList{"000000010-Plain", "000000011-Expanded"}));
}

TEST_F(SavedGame, SlotsOfTheirOwnAreListedLast) {
    Play(100);
    const CString quick = Game().GetSaveGameName(CZorGame::SAVESLOT_QUICK, 1);
    for (const char* name : {"000000009-b", quick.c_str(), "000000012-a"}) ASSERT_TRUE(Save(name));
    EXPECT_EQ(Game().GetSaveGames(false, false, 0, false, false, false),
              (CStringList{"000000009-b", "000000012-a", quick}));
    EXPECT_EQ(Game().GetSaveGames(true, false, 0, false, false, false).front(), "home:/save/000000009-b");
}

TEST_F(SavedGame, TheCampaignListsWhoTheProtagonistWasAndWhichFactionsThePartyJoined) {
    CreatureFileLayout protagonist, companion;
    protagonist.selector.alignment = 0x13;
    protagonist.selector.klass = 5;
    companion.selector.alignment = 0x22;
    ::SavedGame saved;
    saved.party = {{.file = protagonist.Write()}, {.file = companion.Write()}};
    saved.header.visibleArea = "AR0301";
    const Bytes area = *AreaContents{.header = {.layout = "AR0300"}}.Write();
    dimmServiceFromMemory("AR0301", RES_ARE, ByteSpan(area));
    for (const auto& [name, value] : {std::pair{"JOIN_ASHMEN", 1}, {"Join_Riotmen", 6}, {"OTHER", 9}}) {
        CVariable variable;
        variable.m_szName = name;
        variable.m_nValue = value;
        saved.variables.push_back(variable);
    }
    const CString folder = JoinPath("home:/save", SLOT);
    ASSERT_TRUE(WriteFile(JoinPath(folder, SaveFiles::GAME), WriteGameFile(saved)));

    const std::unique_ptr<CSaveGameSlot> plain = Game().BuildGameSlot(SLOT, folder, false);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->m_alignment, 0);
    EXPECT_EQ(plain->m_areaName, CResRef("AR0301"));
    EXPECT_EQ(plain->GetFactionValue("Join_Ashmen"), 0);

    const ScopedEngineMode campaign(ENGINE_MODE_CAMPAIGN);
    const std::unique_ptr<CSaveGameSlot> slot = Game().BuildGameSlot(SLOT, folder, false);
    ASSERT_TRUE(slot);
    EXPECT_EQ(slot->m_areaName, CResRef("AR0300")) << "the campaign names the layout";
    EXPECT_EQ(slot->m_alignment, 0x13);
    EXPECT_EQ(slot->m_class, 5);
    EXPECT_EQ(slot->m_factions, (std::array<int32_t, 5>{0, 0, 1, 0, 6}));
    EXPECT_EQ(slot->GetFactionValue("Join_Riotmen"), 6);
    EXPECT_EQ(slot->GetFactionValue("OTHER"), 0);
}

TEST(SaveRoots, FollowTheKindOfGame) {
    TestGame game;
    game.Start();
    CampaignState& campaign = Game().m_campaign;
    EXPECT_EQ(Game().GetDirSaveRoot(0), "home:/save");
    EXPECT_EQ(Game().GetDirSaveRoot(2), "home:/mpsave");
    campaign.m_bonusCampaign = true;
    EXPECT_EQ(Game().GetDirSaveRoot(1), "home:/qjsave");
    EXPECT_EQ(Game().GetDirSaveRoot(2), "home:/mpqjsave");
    campaign.m_hostRuleFlag = true;
    EXPECT_EQ(Game().GetDirSaveRoot(2), "home:/arenas");
}

}  // namespace
