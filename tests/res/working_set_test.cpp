#include "res/working_set.h"

#include <gmock/gmock.h>

#include "foundation/util.h"
#include "res/res_text.h"
#include "support/installation.h"

namespace {

Bytes SavedEntry(std::string_view name, std::string_view text, uint32_t claimedSize) {
    const Bytes packed = CUtil::Compress(AsBytes(text));
    return EncodeFields(static_cast<uint32_t>(name.size() + 1), name, '\0', claimedSize,
                        static_cast<uint32_t>(packed.size()), packed);
}

TEST(WorkingSet, OutlivesADump) {
    const ScopedResources resources;
    CRes* store = dimmServiceFromMemory("inn", RES_STO, "changed stock");
    dimmDump(store);
    ASSERT_NE(store->Demand(), nullptr);
    EXPECT_EQ(store->GetBytes().Text(), "changed stock");
}

TEST(WorkingSet, IsSavedWithoutTheGameFileAndComesBack) {
    const ScopedResources resources;
    const LogCapture log;
    dimmServiceFromMemory("ar0100", RES_ARE, "area");
    dimmServiceFromMemory("empty", RES_TOT, "");
    dimmServiceFromMemory("tavosh", RES_GAM, "game");
    dimmServiceFromMemory("passing", RES_STO, "store", false);
    dimmServiceFromMemory("../x", RES_STO, "from a peer");
    const Bytes archive = dimmCompressResources();
    EXPECT_EQ(archive, EncodeFields(FixedString<8>("SAV V1.0"), SavedEntry("AR0100.are", "area", 4),
                                    SavedEntry("EMPTY.tot", "", 0)));

    dimmClearWorkingSet();
    EXPECT_FALSE(dimmResourceExists("ar0100", RES_ARE));
    EXPECT_TRUE(dimmUncompressResources(archive));
    EXPECT_EQ(dimmLoadText("ar0100", RES_ARE), "area");
    EXPECT_EQ(dimmCompressResources(), archive);
}

TEST(WorkingSet, TakesNothingFromAnArchiveWithOneBadEntry) {
    const ScopedResources resources;
    const Bytes head = EncodeFields(FixedString<8>("sav v1.0"), SavedEntry("good.are", "area", 4));
    const std::pair<Bytes, const char*> cases[] = {
        {SavedEntry("../evil.are", "x", 1), "not named like a resource"},
        {SavedEntry("/evil.are", "x", 1), "not named like a resource"},
        {SavedEntry("short.are", "four", 3), "Uncompress in load game failed.  Error code -5."},
        {SavedEntry("huge.are", "four", 0xFFFFFFF0), "too large"},
    };
    for (const auto& [entry, complaint] : cases) {
        const LogCapture log;
        EXPECT_FALSE(dimmUncompressResources(EncodeFields(head, entry)));
        EXPECT_TRUE(log.Contains(complaint)) << complaint;
        EXPECT_FALSE(dimmResourceExists("good", RES_ARE));
    }
    EXPECT_TRUE(dimmUncompressResources(head));
}

// A save from elsewhere, dropped or sent by a host, could hold what serves in place of the menus' Lua.
TEST(WorkingSet, TakesNoScriptOrMenuFromASave) {
    const ScopedResources resources;
    const LogCapture log;
    EXPECT_TRUE(
        dimmUncompressResources(EncodeFields(FixedString<8>("SAV V1.0"), SavedEntry("L_en_US.lua", "x", 1),
                                             SavedEntry("UI.MENU", "y", 1), SavedEntry("good.are", "area", 4))));
    EXPECT_FALSE(dimmResourceExists("L_en_US", RES_LUA));
    EXPECT_FALSE(dimmResourceExists("UI", RES_MENU));
    EXPECT_EQ(dimmLoadText("good", RES_ARE), "area");
    EXPECT_TRUE(log.Contains("is left out"));
}

TEST(WorkingSet, ForgetsTheMazeButNotItsFoyer) {
    TestInstallation game;
    game.AddResource("ar1301.are", "fresh");
    game.Mount();
    for (const char* area : {"ar1301", "ar1302", "ar13fd", "ar1400"}) dimmServiceFromMemory(area, RES_ARE, "visited");
    dimmServiceFromMemory("ar1301", RES_STO, "store");
    dimmServiceFromMemory("any", RES_MAZE, "maze");

    dimmRemoveVodiruFiles();
    EXPECT_THAT(dimmGetAllOfType(RES_ARE), testing::ElementsAre("AR1301", "AR13FD", "AR1400"));
    EXPECT_EQ(dimmLoadText("ar1301", RES_ARE), "fresh");
    EXPECT_TRUE(dimmResourceExists("ar1301", RES_STO));
    EXPECT_FALSE(dimmResourceExists("any", RES_MAZE));
}

}  // namespace
