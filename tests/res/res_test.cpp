#include <gmock/gmock.h>

#include "foundation/files.h"
#include "res/res_helper.h"
#include "res/res_text.h"
#include "support/installation.h"

namespace {

// A class of a higher library, which the manager has never heard of.
class CResRiddle : public CRes {
public:
    static constexpr int TYPE = RES_MVE;
    int parses = 0;

protected:
    bool Parse(std::span<uint8_t> data) override {
        ++parses;
        return AsText(data).starts_with("RIDL");
    }
};

TEST(ResourceName, IsCutToEightAndUpperCased) {
    const std::pair<const char*, const char*> cases[] = {
        {"fist", "FIST"}, {"ninechars", "NINECHAR"}, {"", ""}, {nullptr, ""}};
    for (auto [given, expected] : cases) EXPECT_EQ(CResRef(given).GetResRefStr(), expected);

    CResRef name = "ar0100";
    EXPECT_EQ((name += "nlm").View(), "AR0100NL");
}

TEST(ResourceName, KeepsRawBytesButComparesWithoutCaseOrPadding) {
    const uint8_t raw[] = {'f', 'i', 's', 't', 0, 'x', 'y', 'z'};
    const CResRef name(raw);
    EXPECT_THAT(EncodeFields(name), testing::ElementsAreArray(raw));
    EXPECT_TRUE(name == "Fist");
    EXPECT_TRUE(name != "fists");
    EXPECT_EQ(std::hash<CResRef>()(name), std::hash<CResRef>()("FIST"));
}

TEST(ResourceType, GoesByExtension) {
    const std::pair<const char*, int> cases[] = {{"bmp", 1},     {"2DA", 1012}, {"bs", 1017}, {"Pvrz", 1028},
                                                 {"maze", 2052}, {"txt", 0},    {"", 0}};
    for (auto [extension, type] : cases) EXPECT_EQ(chExtToType(extension), type) << extension;
}

TEST(Resource, IsMadeAsItsClassEvenWhenFirstAskedForByNumber) {
    const ScopedResources resources;
    EXPECT_NE(dynamic_cast<CResRiddle*>(dimmGetResObject("SPHINX", RES_MVE, true)), nullptr);
    EXPECT_FALSE(dimmResourceExists("SPHINX", RES_MVE)) << "it has no bytes yet";
    EXPECT_EQ(dimmGetResID("SPHINX", RES_MVE), -1);
}

TEST(Resource, IsParsedOnceButRetriedWhileRefused) {
    const ScopedResources resources;
    const LogCapture log;
    dimmServiceFromMemory("SPHINX", RES_MVE, "junk");
    const CResHelper<CResRiddle> holder("sphinx");
    EXPECT_EQ(holder.Demand(), nullptr);
    EXPECT_EQ(holder.DemandRes(), nullptr);
    EXPECT_EQ(holder.GetRes()->parses, 2);
    EXPECT_THAT(log.Lines(), testing::ElementsAre("Unable to parse SPHINX.mve"));

    dimmServiceFromMemory("SPHINX", RES_MVE, "RIDL!");
    EXPECT_EQ(AsText(holder.DemandBytes()), "RIDL!");
    EXPECT_NE(holder.Demand(), nullptr);
    EXPECT_EQ(holder.GetRes()->parses, 3);
}

TEST(Holder, IsLeftEmptyByAMissingName) {
    const ScopedResources resources;
    dimmServiceFromMemory("HELLO", RES_LUA, "\xEF\xBB\xBFprint()");
    CResHelper<CResText, RES_LUA> holder("hello");
    EXPECT_EQ(holder.DemandRes()->GetText(), "print()");

    holder.SetResRef("absent");
    EXPECT_FALSE(holder.GetResRef().IsValid());
    EXPECT_EQ(holder.Demand(), nullptr);
}

TEST(Holder, KeepsTheBytesItDemandedWhateverBecomesOfTheResource) {
    TestInstallation game;
    const std::string large(100'000, 'x');
    game.AddResource("large.pro", large);
    game.Mount();

    const CResHelper<CResBinary, RES_PRO> holder("large");
    const ByteSpan bytes = holder.DemandBytes();
    dimmDump(holder.GetRes());
    dimmServiceFromMemory("large", RES_PRO, "small");
    game.Mount();
    EXPECT_EQ(AsText(bytes), large);
    EXPECT_EQ(holder.Demand(), nullptr) << "it belongs to the installation mounted before";
}

TEST(Resource, ChangedInPlaceLeavesItsArchiveAlone) {
    TestInstallation game;
    game.AddResource("a.sto", "STOR");
    game.AddResource("b.sto", "STOR" + std::string(100'000, ' '));
    game.Mount();
    for (const char* name : {"a", "b"}) {
        CRes* store = dimmGetResObject(name, RES_STO);
        store->Demand()[3] = 'O';
        EXPECT_EQ(store->Demand()[3], 'O');
        store->Dump();
        EXPECT_EQ(store->Demand()[3], 'R');
    }
}

TEST(Resource, IsWrittenUnderItsNameOrReportsWhyNot) {
    const TestInstallation game;
    const LogCapture log;
    CRes* menu = dimmServiceFromMemory("ui", RES_MENU, "menu {}", false);
    EXPECT_TRUE(menu->Write("install:/new/folder"));
    EXPECT_EQ(FileText("install:/new/folder/UI.menu"), "menu {}");

    EXPECT_FALSE(menu->Write("install:/new/folder/UI.menu"));
    EXPECT_FALSE(dimmServiceFromMemory("../up", RES_MENU, "x")->Write("install:/new"));
    EXPECT_FALSE(FileExists("install:/UP.menu"));
}

}  // namespace
