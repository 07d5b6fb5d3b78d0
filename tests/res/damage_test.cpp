#include "support/damage.h"

#include <gtest/gtest.h>

#include "foundation/files.h"
#include "res/2da.h"
#include "res/mem_ini.h"
#include "res/packages.h"
#include "res/res_text.h"
#include "res/tlk_table.h"
#include "res/working_set.h"
#include "support/installation.h"

namespace {

class Damage : public testing::Test, public TestInstallation {
protected:
    // Puts each damaged copy in place, mounts, and demands everything that is then listed.
    static void ExpectMountSurvives(const char* path, ByteSpan good) {
        ExpectSurvivesDamage(good, [&](ByteSpan bytes) {
            Put(path, bytes);
            const bool mounted = dimmInit();
            for (const int type : {RES_ITM, RES_TIS}) {
                for (const CString& name : dimmGetAllOfType(type)) dimmDemand(dimmGetResObject(name, type));
            }
            return mounted;
        });
    }

    const BifContents bif = {
        "data/a.bif",
        {{"sword", RES_ITM, Bytes(20, 1)}, {"floor", RES_TIS, Bytes(24, 2), 12}, {"axe", RES_ITM, Bytes(9, 3)}}};
    const Bytes zip = WriteZip(
        {{"a/sword.itm", Bytes(300, 1)}, {"mod.key", WriteKeyFile({bif})}, {bif.path, WriteBif(bif), ZipItem::STORED}});
    CTlkTable talk;
};

TEST_F(Damage, KeyFile) {
    Put("install:/data/a.bif", WriteBif(bif));
    ExpectMountSurvives("install:/enhutd.ffo", WriteKeyFile({bif}));
}

TEST_F(Damage, BifArchive) {
    Put("install:/enhutd.ffo", WriteKeyFile({bif}));
    ExpectMountSurvives("install:/data/a.bif", WriteBif(bif));
}

TEST_F(Damage, MountedZip) {
    Write();
    ExpectMountSurvives("install:/mod.zip", zip);
}

TEST_F(Damage, DroppedPackage) {
    ExpectSurvivesDamage(zip, [](ByteSpan bytes) {
        Put("home:/dropped", bytes);
        RemovePath("home:/unpacked");
        return dimmUnzip("home:/dropped", "home:/unpacked");
    });
}

TEST_F(Damage, SaveArchive) {
    dimmServiceFromMemory("ar0100", RES_ARE, Bytes(500, 7));
    dimmServiceFromMemory("inn", RES_STO, "store");
    ExpectSurvivesDamage(dimmCompressResources(), dimmUncompressResources);
}

TEST_F(Damage, TalkTable) {
    ExpectSurvivesDamage(WriteTalkTable({{""}, {"Hello <NAME>", "hello"}, {"Goodbye"}}), [&](ByteSpan bytes) {
        const bool loaded = talk.SetTable(CTlkTable::TABLE_DEFAULT, ResBytes(ToBytes(bytes)));
        for (uint32_t strref = 0; strref < 5; ++strref) talk.FetchText(strref);
        return loaded;
    });
}

TEST_F(Damage, PlayersOwnStrings) {
    talk.m_override.AddUserEntry("a note");
    talk.m_override.AddUserEntry("another");
    ExpectSurvivesDamage(talk.m_override.StoreFilesInMessage(),
                         [&](ByteSpan bytes) { return talk.m_override.SaveMessageToFiles(bytes); });
}

TEST_F(Damage, TextTables) {
    const ByteSpan text = AsBytes("2DA V1.0\n0\n A B\nX 1 2\n[section]\nkey = value\nY 99999999999999999999\n");
    ExpectResourceSurvivesDamage<CResText, RES_2DA>(text, [](CResText& res) {
        CMemINI().Parse(res.GetText());
        const C2DArray table(res.GetResRef());
        for (int row = 0; row < table.GetHeight(); ++row) table.GetAtLong(0, row);
    });
}

}  // namespace
