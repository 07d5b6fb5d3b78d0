#include "foundation/files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "support/environment.h"

namespace {

class Files : public testing::Test {
protected:
    Files() { SetHomeRoot(m_home.Path()); }
    ~Files() override { SetHomeRoot(""); }

    static CString TextOf(std::string_view path) { return AsText(ReadFile(path).value_or(ToBytes("(none)"))); }

    TemporaryFolder m_home;
    LogCapture m_log;
};

TEST_F(Files, NamesUnderARootAreFoundInAnyCase) {
    ASSERT_TRUE(WriteFile("home:/Save/One.TXT", AsBytes("first")));
    ASSERT_TRUE(WriteFile("home:/SAVE/one.txt", AsBytes("second")));
    ASSERT_TRUE(WriteFile("home:/save/empty", {}));
    EXPECT_EQ(ResolvePath("home:/save\\ONE.txt"), m_home / "Save/One.TXT");
    EXPECT_EQ(TextOf("home:/save/one.txt"), "second");
    EXPECT_EQ(TextOf("home:/save/empty"), "");
    EXPECT_EQ(TextOf("home:/save"), "(none)");
    EXPECT_EQ(CFileFind("home:/save/*.*").size(), 2u);
    EXPECT_EQ(CFileFind("home:/save/o?e*.txt").begin()->name, "One.TXT");
}

TEST_F(Files, AnUnfinishedWriteLeavesTheOldFileAndNothingElse) {
    ASSERT_TRUE(WriteFile("home:/a", AsBytes("old")));
    {
        CFile file;
        ASSERT_TRUE(file.Open("home:/a"));
        file.Write(AsBytes("new"));
    }
    EXPECT_EQ(TextOf("home:/a"), "old");
    EXPECT_EQ(CFileFind("home:/*").size(), 1u);
}

// Whatever stands at a name that a draft could have had, a folder or a file, the write goes round it and leaves it.
TEST_F(Files, NothingPutBesideATargetStopsItsWrite) {
    for (const char* taken : {"home:/a.partial", "home:/a.draft", "home:/a.tmp"}) ASSERT_TRUE(MakeFolder(taken));
    ASSERT_TRUE(WriteFile("home:/a.new", AsBytes("a file of someone else's")));
    for (const char* text : {"first", "second"}) {
        ASSERT_TRUE(WriteFile("home:/a", AsBytes(text))) << text;
        EXPECT_EQ(TextOf("home:/a"), text);
    }
    EXPECT_EQ(TextOf("home:/a.new"), "a file of someone else's");
    EXPECT_EQ(CFileFind("home:/a*").size(), 5u);
}

TEST_F(Files, FailuresReachTheCaller) {
    ASSERT_TRUE(WriteFile("home:/folder/file", AsBytes("x")));
    EXPECT_FALSE(WriteFile("home:/folder/file/below", AsBytes("x")));
    EXPECT_FALSE(WriteFile("home:/folder", AsBytes("x")));
    EXPECT_FALSE(MakeFolder("home:/folder/file"));
    EXPECT_FALSE(CopyFile("home:/nothing", "home:/copy"));
    SetHomeRoot("");
    EXPECT_FALSE(WriteFile("home:/a", AsBytes("x")));
    EXPECT_FALSE(MakeFolder("home:/a"));
    EXPECT_TRUE(m_log.Contains("Unable to"));
}

// Until the folder that holds the new name is on the disk too, a power cut could undo a write or a rename.
TEST_F(Files, AWriteOrARenameIsDoneOnlyWithItsFolder) {
    ASSERT_TRUE(MakeFolder("home:/other"));
    FailNthFileOperation(INT32_MAX);
    ASSERT_TRUE(WriteFile("home:/a", AsBytes("x")));
    EXPECT_EQ(FileOperationsTried(), 3);  // opened, committed, its folder
    FailNthFileOperation(INT32_MAX);
    ASSERT_TRUE(RenamePath("home:/a", "home:/other/b"));
    EXPECT_EQ(FileOperationsTried(), 3);  // renamed, and both folders

    FailNthFileOperation(3);
    EXPECT_FALSE(WriteFile("home:/c", AsBytes("x")));
    FailNthFileOperation(2);
    EXPECT_FALSE(RenamePath("home:/other/b", "home:/b"));
    FailNthFileOperation(0);
    EXPECT_TRUE(m_log.Contains("Unable to rename"));
}

TEST_F(Files, RemovingAFolderDoesNotFollowLinks) {
    ASSERT_TRUE(WriteFile("home:/kept/file", AsBytes("x")));
    ASSERT_TRUE(WriteFile("home:/doomed/deep/file", AsBytes("x")));
    ASSERT_EQ(symlink((m_home / "kept").c_str(), (m_home / "doomed/link").c_str()), 0);
    EXPECT_TRUE(RemovePath("home:/doomed"));
    EXPECT_FALSE(FolderExists("home:/doomed"));
    EXPECT_TRUE(FileExists("home:/kept/file"));
}

// A link leads out wherever what lies through it is somewhere else, or will be made there: a link to nothing too.
TEST_F(Files, ALinkLeadsOutOfItsRootWhereItsTargetLiesOutside) {
    const TemporaryFolder outside;
    ASSERT_TRUE(WriteFile("home:/inside/file", AsBytes("here")));
    for (const auto& [link, target] :
         {std::pair{"near", m_home / "inside"}, std::pair{"far", outside.Path()},
          std::pair{"nowhere", outside / "missing"}, std::pair{"nowhere near", m_home / "missing"}}) {
        ASSERT_EQ(symlink(target.c_str(), (m_home / link).c_str()), 0) << link;
    }
    const std::pair<const char*, bool> cases[] = {
        {"home:/inside/file", false}, {"home:/inside/new", false},
        {"home:/new/deeper", false},  {"home:/near/file", false},
        {"home:/far", true},          {"home:/far/new", true},
        {"home:/nowhere", true},      {"home:/nowhere/deeper", true},
        {"home:/nowhere near", true},
    };
    for (const auto& [path, out] : cases) EXPECT_EQ(LinksOutOfItsRoot(path), out) << path;
    EXPECT_EQ(RealLocation("home:/near/new/deeper"), RealLocation("home:/inside") + "/new/deeper");
}

TEST(OutsideNames, CannotLeaveTheirFolder) {
    for (const char* path : {"a", "a/b.c", "..a/b.."}) EXPECT_TRUE(IsPlainRelativePath(path)) << path;
    for (const char* path : {"", "/a", "..", "a/../b", "a/./b", "a\\..\\b", "a//b", "a\n"}) {
        EXPECT_FALSE(IsPlainRelativePath(path)) << path;
    }
    EXPECT_FALSE(IsPlainName("a/b"));
}

}  // namespace
