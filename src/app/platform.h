// What differs from one platform to another: folders, language, movies, and the platform's online service.
#pragma once

#include <optional>
#include <string_view>

#include "foundation/geometry.h"
#include "foundation/string.h"

struct SDL_Window;

class CPlatform {
public:
    static constexpr int PLATFORM_LINUX = 3;
    static int GetPlatformType() { return PLATFORM_LINUX; }

    // ---- Folders and language

    // The installation: the folder that the program was started in.
    static CString GetDataFolder();
    // Nothing when HOME is not set.
    static std::optional<CString> GetWritableFolder(std::string_view gameName);
    static CString GetDefaultLanguage();
    static bool MakeDir(std::string_view path);

    // ---- This platform plays no movies and opens no links by itself.

    static bool CanPlayMovies() { return false; }
    static bool IsMoviePlaying() { return false; }
    static void PlayMovie(const char* /*path*/, SDL_Window*) {}
    static void StopMovie() {}
    static bool LaunchURL(const char* /*link*/, CRect /*area*/ = {}) { return false; }

    // ---- The online service. Without it, these do nothing.

    static bool IsPlatformServiceConnected();
    // The player signs in and out in the service's own client.
    static void ConnectPlatformService(bool /*connect*/) {}

    // The platform's column in the table of achievements.
    static const char* GetAchievementName() { return "STEAM"; }
    // Awards the achievement that is tied to a global variable.
    static void UpdateAchievement(std::string_view variableName);
    static void ResetAchievements();

    static constexpr int CLOUD_READY = 0;
    static constexpr int CLOUD_FAILED = -1;
    // Fetches every ".cloud" file into "home:/cloudsave", each with its time stamp in a ".meta" file.
    static void CloudLoad();
    static int CloudLoadState();
    // By the name of a ".cloud" file in that folder.
    static bool CloudSave(std::string_view fileName);
    static bool CloudDelete(std::string_view fileName);
};
