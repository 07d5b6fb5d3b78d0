// A tiny installation on disk, with a home folder beside it, for the tests that need real files.
//
//     TestInstallation game;
//     game.AddResource("sword.itm", bytes);
//     game.Mount();
//
// A test that only needs a resource to be there can do with a ScopedResources and dimmServiceFromMemory.
#pragma once

#include <optional>

#include "res/dimm.h"
#include "res/mount.h"
#include "support/environment.h"
#include "writers/installation_builder.h"

// The resource manager, empty, and emptied again afterwards.
struct ScopedResources {
    ScopedResources() { dimmShutdown(); }
    ~ScopedResources() { dimmShutdown(); }
};

// While it lives, "install:/" and "home:/" are its two folders. It makes a Lua state if there is none.
class TestInstallation : public InstallationBuilder {
public:
    TestInstallation();
    ~TestInstallation();

    // Writes what has been added, for a test that starts the engine itself.
    void Write() const;
    // Writes and mounts it.
    void Mount(const MountOptions& options = {}) const;

    // Writes a file at once, by its virtual path.
    static void Put(std::string_view path, ByteSpan bytes);
    static void Put(std::string_view path, std::string_view text) { Put(path, AsBytes(text)); }

    CString InstallFolder() const { return m_folder / "install"; }
    CString HomeFolder() const { return m_folder / "home"; }

private:
    TemporaryFolder m_folder;
    std::optional<ScopedLua> m_lua;
    ScopedResources m_resources;
};

// The text of a file; empty when there is none.
CString FileText(std::string_view path);
