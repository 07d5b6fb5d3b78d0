#include "app/steam.h"

#include <dlfcn.h>
#include <gmock/gmock.h>

#include "app/platform.h"
#include "foundation/files.h"
#include "foundation/options.h"
#include "res/packages.h"
#include "support/game/test_game.h"
#include "support/steam/stand_in.h"

namespace {

// Once the stand-in is loaded, the engine's search by name finds it.
class Steam : public testing::Test {
protected:
    void SetUp() override {
        library = dlopen((BuildFolder() + "/stand_in/libsteam_api.so").c_str(), RTLD_NOW);
        ASSERT_TRUE(library) << dlerror();
        client = reinterpret_cast<decltype(&GetSteamStandIn)>(dlsym(library, "GetSteamStandIn"))();
        *client = {};
    }

    void TearDown() override {
        game.Stop();
        EXPECT_FALSE(client->initialized);
        client->clientRuns = false;  // for the tests that follow, should the library stay loaded
        dlclose(library);
    }

    void* library = nullptr;
    SteamStandIn* client = nullptr;
    LogCapture log;
    TestGame game;
};

TEST_F(Steam, WithoutAConnectionEveryServiceIsOff) {
    for (bool SteamStandIn::*missing : {&SteamStandIn::clientRuns, &SteamStandIn::loggedOn}) {
        game.Stop();
        *client = {};
        client->*missing = false;
        game.Start().GetSteam().UGCPublish("maps");
        CPlatform::CloudLoad();

        EXPECT_FALSE(CPlatform::IsPlatformServiceConnected());
        EXPECT_EQ(CPlatform::CloudLoadState(), -1);
        EXPECT_EQ(log.Contains("Steam not found"), !client->clientRuns);
        EXPECT_TRUE(log.Contains("ERROR: A connection to steam is required to upload to the workshop."));
        log.Clear();
    }
}

TEST_F(Steam, AwardsTheAchievementOfAVariable) {
    game.AddResource("achievem.2da", "2DA V1.0\nNONE\nOTHER STEAM\nRATS 1 ACH_RATS\nMICE 2 NONE\n");
    game.Start();
    for (const char* variable : {"rats", "MICE", "BATS"}) CPlatform::UpdateAchievement(variable);
    EXPECT_THAT(client->achievements, testing::ElementsAre("ACH_RATS"));
    CPlatform::ResetAchievements();
    EXPECT_TRUE(client->achievements.empty());
}

TEST_F(Steam, CloudFilesGoBothWaysAndStayInTheirFolder) {
    client->cloud = {{"save_1.cloud", {"old", 4'294'967'297}}, {"../out.cloud", {"x"}}, {"notes.txt", {"x"}}};
    game.Start();
    CPlatform::CloudLoad();
    EXPECT_EQ(CPlatform::CloudLoadState(), 0);
    EXPECT_EQ(FileText("home:/cloudsave/save_1.cloud"), "old");
    EXPECT_EQ(FileText("home:/cloudsave/save_1.meta"), "4294967297");
    EXPECT_EQ(CFileFind("home:/cloudsave/*").size(), 2u);
    EXPECT_FALSE(FileExists("home:/out.cloud"));

    game.Put("home:/cloudsave/save_2.cloud", "new");
    EXPECT_TRUE(CPlatform::CloudSave("save_2.cloud"));
    EXPECT_EQ(client->cloud["save_2.cloud"].bytes, "new");
    EXPECT_TRUE(log.Contains("Steam Cloud Quota: 995 / 1000 bytes"));
    EXPECT_TRUE(CPlatform::CloudDelete("save_2.cloud"));
    client->quota = 0;
    EXPECT_FALSE(CPlatform::CloudSave("save_2.cloud"));

    RemovePath("home:/cloudsave");
    game.Put("home:/cloudsave", "a file in the folder's way");
    CPlatform::CloudLoad();
    EXPECT_EQ(CPlatform::CloudLoadState(), -1);
}

TEST_F(Steam, PublishesAModOnceAndThenUpdatesIt) {
    CSteam& steam = game.Start().GetSteam();
    const auto publish = [&] {
        log.Clear();
        steam.UGCPublish("maps");
        game.Step(3);
    };

    publish();
    EXPECT_TRUE(log.Contains("Uploading your mod: maps."));
    EXPECT_FALSE(log.Contains("You already have"));
    ASSERT_EQ(client->published.size(), 1u);
    EXPECT_EQ(game.HomeFolder() + "/mod_staging/maps.mod", client->published[0].path);

    client->uploadsFail = true;
    publish();
    EXPECT_TRUE(log.Contains("You already have a mod on Workshop with this name."));
    EXPECT_TRUE(log.Contains("Mod upload failed."));
    EXPECT_EQ(client->published.size(), 1u);
}

TEST_F(Steam, MountsSubscribedItemsUnlessSwitchedOff) {
    for (const CString name : {"maps", "songs"}) {
        game.Put("home:/" + name + "/" + name + ".2da", "2DA V1.0");
        client->subscribed.push_back((game.HomeFolder() + "/" + name + ".mod").str());
        ASSERT_TRUE(dimmZipDirectory("home:/" + name, client->subscribed.back()));
    }
    game.SetOption("Workshop Enabled", "songs", "0");
    game.Start();
    EXPECT_TRUE(dimmResourceExists("MAPS", RES_2DA));
    EXPECT_FALSE(dimmResourceExists("SONGS", RES_2DA));
}

}  // namespace
