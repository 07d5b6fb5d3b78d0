#include "support/installation.h"

#include <gtest/gtest.h>

#include "foundation/files.h"

TestInstallation::TestInstallation() {
    if (!g_lua) m_lua.emplace();
    EXPECT_TRUE(MakeFolder(InstallFolder()) && MakeFolder(HomeFolder()));
    SetInstallRoot(InstallFolder());
    SetHomeRoot(HomeFolder());
}

TestInstallation::~TestInstallation() {
    SetInstallRoot("");
    SetHomeRoot("");
}

void TestInstallation::Write() const { EXPECT_TRUE(InstallationBuilder::Write(InstallFolder())); }

void TestInstallation::Mount(const MountOptions& options) const {
    Write();
    EXPECT_TRUE(dimmInit(options));
}

void TestInstallation::Put(std::string_view path, ByteSpan bytes) { EXPECT_TRUE(WriteFile(path, bytes)) << path; }

CString FileText(std::string_view path) { return AsText(ReadFile(path).value_or(Bytes())); }
