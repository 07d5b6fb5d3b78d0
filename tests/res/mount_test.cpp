#include <gmock/gmock.h>
#include <unistd.h>

#include "foundation/files.h"
#include "foundation/options.h"
#include "res/audio_file.h"
#include "res/content_packages.h"
#include "res/res_helper.h"
#include "res/res_text.h"
#include "res/tlk_table.h"
#include "res/working_set.h"
#include "support/installation.h"

namespace {

class CResTiles : public CRes {
public:
    static constexpr int TYPE = RES_TIS;
    using CRes::GetTileLayout;
};

class Mounting : public testing::Test, public TestInstallation {
protected:
    // Through the resource's object, so that what it has loaded before counts.
    static CString Text(const char* name, int type = RES_ITM) {
        CRes* res = dimmGetResObject(name, type);
        return dimmDemand(res) ? res->GetBytes().Text() : "(none)";
    }
    static ZipItem Zipped(const char* path, std::string_view text) { return {path, ToBytes(text)}; }
    static BifContents Bif(const char* path, const char* name, std::string_view text) {
        return {path, {{name, RES_ITM, ToBytes(text)}}};
    }

    LogCapture log;
};

TEST_F(Mounting, OneNameInEveryPlaceResolvesFromTheStrongest) {
    AddResource("sword.itm", "archive");
    AddFile("patch.zip", WriteZip({Zipped("assets/override/sword.itm", "zip")}));
    AddFile("Override/Sword.ITM", "install override");
    Put("home:/override/SWORD.itm", "home override");
    Mount();
    const CRes* sword = dimmServiceFromMemory("sword", RES_ITM, "working set");
    dimmScanOverrides();
    EXPECT_EQ(Text("sword"), "working set");
    EXPECT_EQ(sword->GetSource(), 0);

    dimmClearWorkingSet();
    for (const auto& [folder, text] :
         {std::pair("home:/override", "home override"), {"install:/override", "install override"}}) {
        EXPECT_EQ(Text("sword"), text);
        EXPECT_EQ(dimmGetPathForOverrideId(sword->GetSource()), folder);
        RemovePath(folder);
        dimmScanOverrides();
    }
    EXPECT_EQ(Text("sword"), "zip");
    EXPECT_EQ(sword->GetSource(), -1);

    RemovePath("install:/patch.zip");
    dimmInit();
    EXPECT_EQ(Text("sword"), "archive");
}

TEST_F(Mounting, EachOverrideFolderBeatsThoseBeforeIt) {
    SetString(1, {"eins"}, "de_DE");
    TQWritePrivateProfileString("OVERRIDES", "10", "home:/ten");
    TQWritePrivateProfileString("OVERRIDES", "2", "home:/two");
    Mount({.defaultLanguage = "de_DE", .lowMovies = true});
    for (const CString folder : {"install:/override",
                                 "install:/lang/de_DE/override",
                                 "install:/scripts",
                                 "install:/sounds",
                                 "install:/lang/de_DE/fonts",
                                 "install:/lang/en_US/sounds",
                                 "install:/lang/de_DE/sounds",
                                 "install:/portraits",
                                 "install:/characters",
                                 "install:/movies/lo",
                                 "install:/lang/en_US/movies/lo",
                                 "install:/lang/de_DE/movies/lo",
                                 "home:/override",
                                 "home:/scripts",
                                 "home:/sounds",
                                 "home:/portraits",
                                 "home:/characters",
                                 "home:/movies",
                                 "home:/two",
                                 "home:/ten"}) {
        Put(folder + "/sword.itm", folder);
        dimmScanOverrides();
        EXPECT_EQ(Text("sword"), folder);
    }
}

TEST_F(Mounting, AScanTakesWhatItsPatternsMatch) {
    AddResource("bow.itm", "bow");
    Mount();
    for (const char* name :
         {"axe.itm", "axe.spl", "club.itm", "arbalest.itm", "arbalest_old.itm", "armour_of_old.itm"}) {
        Put(CString("home:/override/") + name, name);
    }
    dimmScanOverrides("a*", "itm");
    EXPECT_THAT(dimmGetAllOfType(RES_ITM), testing::ElementsAre("ARBALEST", "ARMOUR_O", "AXE", "BOW"));
    EXPECT_FALSE(dimmResourceExists("axe", RES_SPL));
    EXPECT_EQ(Text("arbalest"), "arbalest.itm");
}

TEST_F(Mounting, BytesOutsideTheWorkingSetLastUntilTheyAreDumped) {
    AddFile("override/sword.itm", "file");
    Mount();
    CRes* sword = dimmServiceFromMemory("sword", RES_ITM, "memory", false);
    EXPECT_EQ(Text("sword"), "memory");
    EXPECT_EQ(sword->GetSource(), -1);
    dimmDump(sword);
    EXPECT_EQ(Text("sword"), "file");
}

TEST_F(Mounting, TakesAZipMadeByTheZipProgram) {
    const std::string large(50'000, 'z');
    Put("home:/mod/assets/override/deflated.itm", large);
    Put("home:/mod/assets/override/stored.spl", large);
    Put("home:/mod/assets/music/theme.mus", "theme");
    const CString command = "cd '" + HomeFolder() + "/mod' && echo a comment | zip -qrz -n .spl ../mod.zip assets";
    ASSERT_EQ(std::system(command.c_str()), 0);
    Mount();
    EXPECT_EQ(Text("deflated"), large);
    EXPECT_EQ(Text("stored", RES_SPL), large);
    EXPECT_EQ(dimmLoadFile("install:/Music/THEME.mus").Text(), "theme");
}

TEST_F(Mounting, LaterZipsWinAndOnlyEnabledModsCount) {
    TQWritePrivateProfileString("Workshop Enabled", "on", "1");
    TQWritePrivateProfileString("Workshop Enabled", "off", "0");
    for (const char* path : {"home:/z.zip", "install:/y.zip", "install:/dlc/x.zip", "install:/workshop/on.mod"}) {
        Put(path, WriteZip({Zipped("sword.itm", path)}));
        Mount();
        EXPECT_EQ(Text("sword"), path);
    }
    for (const char* path : {"install:/workshop/off.mod", "install:/workshop/unlisted.mod"})
        Put(path, WriteZip({Zipped("axe.itm", path)}));
    Put("install:/broken.zip", "PK");
    Mount();
    EXPECT_FALSE(dimmResourceExists("axe", RES_ITM));
    EXPECT_TRUE(log.Contains("broken.zip"));
}

TEST_F(Mounting, AModKeyAddsArchivesFromTheZipAndFromTheHomeFolder) {
    AddResource("sword.itm", "old");
    const std::vector bifs = {Bif("data\\stored.bif", "sword", "new"), Bif("data/packed.bif", "axe", "axe"),
                              Bif("data/bought.bif", "bow", "bow")};
    AddFile("dlc/more.zip", WriteZip({{"mod.key", WriteKeyFile(bifs)},
                                      {"data/stored.bif", WriteBif(bifs[0]), ZipItem::STORED},
                                      {"data/packed.bif", WriteBif(bifs[1])}}));
    Put("home:/dlc/data/bought.bif", WriteBif(bifs[2]));
    Mount();
    EXPECT_EQ(Text("sword"), "new");
    EXPECT_EQ(Text("axe"), "axe");
    EXPECT_EQ(Text("bow"), "bow");
}

// Written out by hand, so that the reader and the writer cannot agree on a mistake.
TEST_F(Mounting, ReadsFilesAndTileSetsAsTheyAreLaidOut) {
    using Name = FixedString<8>;
    Put("install:/enhutd.ffo",
        EncodeFields(Name("KEY V1  "), 2, 2, 24, 56,                                                 //
                     0, 48, uint16_t{1}, Padding{2}, 0, 48, uint16_t{6}, Padding{2}, Name("b.bif"),  //
                     Name("Sword"), uint16_t{1005}, 0x100001, Name("AR010000"), uint16_t{1003}, 0x104000));
    Put("install:/b.bif",
        EncodeFields(Name("anything"), 2, 1, 20, 0, 0, 0, 0, 1, 72, 2, 1005, 0x4000, 74, 3, 2, 1003, Name("ittiles!")));
    ASSERT_TRUE(dimmInit());
    EXPECT_EQ(Text("sword"), "it");
    EXPECT_EQ(Text("ar010000", RES_TIS), "tiles!");
    EXPECT_EQ(dimmGet<CResTiles>("ar010000")->GetTileLayout().count, 3u);
    EXPECT_EQ(dimmGet<CResTiles>("ar010000")->GetTileLayout().size, 2u);
}

TEST_F(Mounting, AKeyFileCannotReachOutsideTheInstallation) {
    Put("home:/secret.bif", WriteBif(Bif("", "sword", "secret")));
    ASSERT_EQ(symlink(HomeFolder().c_str(), ResolvePath("install:/link").c_str()), 0);
    for (const CString& path : {CString("../home/secret.bif"), CString("..\\home\\secret.bif"),
                                HomeFolder() + "/secret.bif", CString("link/secret.bif")}) {
        Put("install:/enhutd.ffo", WriteKeyFile({Bif(path.c_str(), "sword", "secret")}));
        log.Clear();
        dimmInit();
        EXPECT_EQ(Text("sword"), "(none)") << path.View();
        EXPECT_FALSE(log.Lines().empty());
    }
}

// Each row is an extra override folder, or a file in an override folder, that leads out of the game's two folders.
TEST_F(Mounting, NoOverrideFolderOrFileReachesOutsideTheGamesFolders) {
    const TemporaryFolder outside;
    ASSERT_TRUE(WriteFile(outside.Path() + "/sword.itm", AsBytes("outside")));
    ASSERT_TRUE(WriteFile(outside.Path() + "/menu.lua", AsBytes("outside")));
    ASSERT_EQ(symlink(outside.Path().c_str(), ResolvePath("install:/away").c_str()), 0);
    const CString folders[] = {outside.Path(), "install:/away", "home:/../../" + outside.Path(), "install:/away/.."};
    for (const CString& folder : folders) {
        TQWritePrivateProfileString("OVERRIDES", "1", folder);
        log.Clear();
        Mount();
        EXPECT_EQ(Text("sword"), "(none)") << folder.View();
        EXPECT_TRUE(log.Contains("is not in the game's folders")) << folder.View();
    }
    Put("home:/mods/shield.itm", "inside");
    const CString inside[] = {"home:/mods", HomeFolder() + "/mods"};
    for (const CString& folder : inside) {
        TQWritePrivateProfileString("OVERRIDES", "1", folder);
        Mount();
        EXPECT_EQ(Text("shield"), "inside") << folder.View();
    }

    ASSERT_EQ(symlink((outside.Path() + "/sword.itm").c_str(), ResolvePath("home:/mods/sword.itm").c_str()), 0);
    ASSERT_EQ(symlink(outside.Path().c_str(), ResolvePath("home:/override").c_str()), 0);
    ASSERT_EQ(symlink("shield.itm", ResolvePath("home:/mods/buckler.itm").c_str()), 0);
    Mount();
    EXPECT_EQ(Text("sword"), "(none)");
    EXPECT_EQ(Text("buckler"), "inside");
    EXPECT_TRUE(log.Contains("home:/override links out of its root"));
}

TEST_F(Mounting, AnArchiveThatShrinksWhileMountedGivesNothing) {
    AddResource("a.itm", "first");
    AddResource("b.itm", std::string(100'000, 'b'));
    Mount();
    EXPECT_EQ(Text("a"), "first");
    ASSERT_EQ(truncate(ResolvePath("install:/data/itm0.bif").c_str(), 100), 0);
    EXPECT_EQ(Text("b"), "(none)");
}

TEST_F(Mounting, NamesThePackageWhoseArchiveIsMissing) {
    AddFile("enhutd.ffo", WriteKeyFile({Bif("data/isles.bif", "a", "x"), Bif("data/other.bif", "b", "x"),
                                        Bif("bare.bif", "c", "x")}));
    AddFile("override/dlc.2da", "2DA\n0\nNAME\nCRYPT 70\nISLES 71\n");
    Mount();
    EXPECT_EQ(dimmGetMissingBiffDLCId(), 0);
    for (const auto& [name, id] : {std::pair("a", 2), {"b", 0}, {"c", -1}, {"a", 2}}) {
        EXPECT_EQ(Text(name), "(none)");
        EXPECT_EQ(dimmGetMissingBiffDLCId(), id) << name;
    }
    EXPECT_EQ(DLCGetCount(), 2);
    EXPECT_EQ(DLCGet(2).displayName, 71u);
    EXPECT_EQ(DLCGet(3).name, "");
}

TEST_F(Mounting, WithNoGameDataSaysWhatIsMissing) {
    EXPECT_FALSE(dimmInit());
    CTlkTable talk;
    EXPECT_FALSE(talk.LoadDialogFiles());
    EXPECT_TRUE(log.Contains("can't open enhutd.ffo!!"));
    EXPECT_TRUE(log.Contains("dialog.tlk"));
    EXPECT_EQ(talk.FetchText(EngineString(1)), "");
    EXPECT_EQ(dimmGetResObject("UI", RES_MENU), nullptr);
}

TEST_F(Mounting, ChoosesALanguageThatHasATalkTable) {
    SetString(1, {"eins"}, "de_DE");
    AddFile("lang/fr_FR/readme", "no talk table");
    AddFile("polish.zip", WriteZip({{"lang/pl_PL/dialog.tlk", WriteTalkTable({})}}));
    AddResource("L_de_DE.lua", "-- words");
    const struct {
        const char *option, *chosen, *translationFile;
    } cases[] = {
        {"de_DE", "de_DE", "L_de_DE"}, {"pl_PL", "pl_PL", ""}, {"fr_FR", "en_US", ""}, {"../lang/de_DE", "en_US", ""}};
    for (const auto& [option, chosen, translationFile] : cases) {
        TQWritePrivateProfileString("Language", "Text", option);
        Mount({.defaultLanguage = "de_DE"});
        EXPECT_EQ(dimmGetLanguage(), chosen);
        EXPECT_EQ(TQGetPrivateProfileString("Language", "Text"), chosen);
        EXPECT_EQ(LuaGetGlobal<CString>("uiTranslationFile"), translationFile);
    }
    EXPECT_TRUE(LuaRun("assert(#languages == 3 and languages[1].id == 'de_DE' and languages[1].visible)"));
}

TEST_F(Mounting, ChangingLanguageExchangesItsFoldersZipEntriesAndArchives) {
    AddResource("voiced.itm", "no language");
    AddFile("lang/de_DE/data/itm0.bif", WriteBif(Bif("", "voiced", "de")));
    AddFile("lang/de_DE/override/loose.itm", "de");
    AddFile("both.zip", WriteZip({Zipped("lang/de_DE/zipped.itm", "de"), Zipped("lang/en_US/zipped.itm", "en"),
                                  Zipped("lang/fr_FR/zipped.itm", "fr")}));
    AddFile("override/common.itm", "common");
    Mount();
    EXPECT_EQ(Text("common"), "common");

    const std::pair<const char*, const char*> cases[] = {
        {"en_US", "no language,(none),en"}, {"de_DE", "de,de,de"}, {"it_IT", "no language,(none),en"}};
    for (const auto& [language, expected] : cases) {
        EXPECT_TRUE(dimmChangeLanguage(language));
        EXPECT_EQ(Text("voiced") + ',' + Text("loose") + ',' + Text("zipped"), expected);
    }
    EXPECT_TRUE(dimmGetResObject("common", RES_ITM)->IsParsed()) << "what has not moved stays loaded";
    EXPECT_FALSE(dimmChangeLanguage(".."));
    ASSERT_EQ(symlink(HomeFolder().c_str(), ResolvePath("install:/lang/away").c_str()), 0);
    EXPECT_FALSE(dimmChangeLanguage("away"));
    EXPECT_EQ(dimmGetLanguage(), "it_IT");
}

TEST_F(Mounting, AnAudioFileReadsLinesAndNeverPassesItsEnds) {
    Put("install:/music/song.mus", "one\nlong line");
    EXPECT_EQ(audio_fopen("install:/music/none.mus"), nullptr);
    AudioFile* file = audio_fopen("install:/MUSIC/song.mus");
    char text[16] = "";
    EXPECT_STREQ(audio_fgets(text, sizeof text, file), "one\n");
    EXPECT_STREQ(audio_fgets(text, 5, file), "long");
    EXPECT_EQ(audio_fread(text, 4, 4, file), 5u);
    EXPECT_EQ(audio_fgets(text, sizeof text, file), nullptr);

    const struct {
        long offset, whence, position;
    } seeks[] = {{-3, SEEK_END, 10}, {1, SEEK_CUR, 11}, {-50, SEEK_CUR, 0}, {50, SEEK_SET, 13}};
    for (const auto& [offset, whence, position] : seeks) {
        audio_fseek(file, offset, static_cast<int>(whence));
        EXPECT_EQ(audio_ftell(file), position);
    }
    audio_fclose(file);
}

}  // namespace
