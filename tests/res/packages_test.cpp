#include "res/packages.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "foundation/files.h"
#include "support/installation.h"

namespace {

class Packages : public testing::Test, public TestInstallation {
protected:
    static void PutCloudCopy(const CString& name, std::string_view game, std::string_view stamp) {
        Put("home:/cloudsave/" + name + ".cloud",
            WriteZip({{"TAVOSH.GAM", ToBytes(game)}, {"TAVOSH.SAV", ToBytes("sav")}}));
        Put("home:/cloudsave/" + name + ".meta", stamp);
    }

    LogCapture log;
};

TEST_F(Packages, AFolderComesBackAsItWasPacked) {
    Put("home:/mod/a.txt", "a");
    Put("home:/mod/deep/empty.txt", "");
    ASSERT_TRUE(dimmZipDirectory("home:/mod", "home:/staging/mod.zip", "assets/"));
    ASSERT_TRUE(dimmUnzip("home:/staging/mod.zip", "home:/out"));
    EXPECT_EQ(FileText("home:/out/assets/a.txt"), "a");
    EXPECT_TRUE(FileExists("home:/out/assets/deep/empty.txt"));

    EXPECT_TRUE(dimmDirectoryRemoveFiles("home:/mod"));
    EXPECT_EQ(CFileFind("home:/mod/*").size(), 1u);
}

// A folder made beforehand at a name that the archive's draft could have had does not stop the packing.
TEST_F(Packages, AnArchiveIsWrittenWhateverStandsBesideIt) {
    Put("home:/mod/a.txt", "a");
    for (const char* taken : {"home:/staging/mod.zip.draft", "home:/staging/mod.zip.partial"}) dimmCreatePath(taken);
    ASSERT_TRUE(dimmZipDirectory("home:/mod", "home:/staging/mod.zip"));
    ASSERT_TRUE(dimmUnzip("home:/staging/mod.zip", "home:/out"));
    EXPECT_EQ(FileText("home:/out/a.txt"), "a");
    EXPECT_EQ(CFileFind("home:/staging/*").size(), 3u);
}

TEST_F(Packages, AFailedPackingIsReportedAndLeavesTheOldArchive) {
    Put("home:/out/old.zip", "old");
    EXPECT_FALSE(dimmZipFiles({"home:/absent.chr"}, "home:/out/old.zip"));
    EXPECT_FALSE(dimmZipDirectory("home:/absent", "home:/out/old.zip"));
    EXPECT_FALSE(dimmCreatePath("home:/out/old.zip/folder"));
    EXPECT_EQ(FileText("home:/out/old.zip"), "old");
    EXPECT_EQ(CFileFind("home:/out/*").size(), 1u);
}

// What could not be unpacked again is not packed: a file of a gigabyte and a byte, which takes no room on the disk.
TEST_F(Packages, NothingIsPackedThatIsTooLargeToUnpack) {
    Put("home:/big/small.txt", "a");
    Put("home:/big/huge.bin", "");
    ASSERT_EQ(truncate(ResolvePath("home:/big/huge.bin").c_str(), (1 << 30) + 1), 0);
    EXPECT_FALSE(dimmZipDirectory("home:/big", "home:/big.zip"));
    EXPECT_FALSE(FileExists("home:/big.zip"));
    EXPECT_TRUE(log.Contains("larger than"));
}

TEST_F(Packages, NothingIsUnpackedFromOneThatReachesOutOfItsFolder) {
    const ZipItem wicked[] = {{"../out.txt", {}},
                              {"a/../../out.txt", {}},
                              {"..\\out.txt", {}},
                              {HomeFolder() + "/out.txt", {}},
                              {"link", ToBytes(".."), ZipItem::LINK}};
    for (const ZipItem& item : wicked) {
        Put("home:/dropped", WriteZip({{"innocent.txt", {}}, item}));
        EXPECT_FALSE(dimmUnzip("home:/dropped", "home:/override")) << item.path.View();
        EXPECT_EQ(CFileFind("home:/*").size(), 1u);
    }
}

TEST_F(Packages, ACloudCopyRestoresAMissingGameAndNeverReplacesOne) {
    PutCloudCopy("mpsave_000000001-My_Game", "first", "100");
    const CString slot = "home:/mpsave/000000001-My_Game";
    const CString beside = slot + "_CLOUD_VERSION";
    dimmCopyFromCloud();
    dimmCopyFromCloud();
    EXPECT_EQ(FileText(slot + "/TAVOSH.GAM"), "first");
    EXPECT_EQ(FileText(slot + "/.meta"), "100");
    EXPECT_FALSE(FolderExists(beside));

    PutCloudCopy("mpsave_000000001-My_Game", "second", "5000000000");
    dimmCopyFromCloud();
    EXPECT_EQ(FileText(slot + "/TAVOSH.GAM"), "first");
    EXPECT_EQ(FileText(beside + "/TAVOSH.GAM"), "second");

    Put(beside + "/TAVOSH.GAM", "played on");
    dimmCopyFromCloud();
    EXPECT_EQ(FileText(beside + "/TAVOSH.GAM"), "played on");
}

TEST_F(Packages, AGamesOwnCloudCopyIsRestoredOnlyOnceTheGameIsIncomplete) {
    Put("home:/save/1-a/TAVOSH.GAM", "game");
    Put("home:/save/1-a/TAVOSH.SAV", "sav");
    EXPECT_EQ(dimmCopyToCloud("save", "1-a", 9'000'000'000), "home:/cloudsave/save_1-a.cloud");
    dimmCopyFromCloud();
    EXPECT_EQ(CFileFind("home:/save/*").size(), 1u);

    RemovePath("home:/save/1-a/TAVOSH.SAV");
    dimmCopyFromCloud();
    EXPECT_EQ(FileText("home:/save/1-a/TAVOSH.SAV"), "sav");
}

TEST_F(Packages, ACloudCopyMustNameAKnownRootAndAPlainFolder) {
    dimmServiceFromMemory("CAMPAIGN", RES_2DA, "2DA\n*\nDESCRIPTION SAVE_DIR\nISLES 1 save_isles\nBAD 2 ..\n");
    for (const char* name : {"save_..", "save_", "save_..\\x", "override_x", ".._x", "save"})
        PutCloudCopy(name, "game", "1");
    dimmCopyFromCloud();
    EXPECT_EQ(CFileFind("home:/*").size(), 1u);
    EXPECT_FALSE(FolderExists("home:/../x"));

    PutCloudCopy("mpsave_isles_1-a", "game", "1");
    dimmCopyFromCloud();
    EXPECT_EQ(FileText("home:/mpsave_isles/1-a/TAVOSH.GAM"), "game");
}

}  // namespace
