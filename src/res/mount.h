// Mounting an installation: its key file, zip archives, languages and override folders.
#pragma once

#include "res/res_bytes.h"
#include "res/res_ref.h"

// What another language lacks is taken from this one.
inline constexpr std::string_view FALLBACK_LANGUAGE = "en_US";

struct MountOptions {
    // Used while the option "Language"/"Text" is not set.
    CString defaultLanguage = FALLBACK_LANGUAGE;

    // Takes the movies from "movies/lo", for a machine too slow for the others.
    bool lowMovies = false;
};

// Mounts everything under "install:/" and "home:/", chooses the language, and tells the scripts which languages there
// are and which string file to run (uiTranslationFile). Whatever is missing or broken is logged and left out; the
// result says whether the key file was read. The interface's own start-up follows this.
bool dimmInit(const MountOptions& options = {});

// Puts that language's folders in the place of the current one's. A name that no folder could have is refused.
bool dimmChangeLanguage(std::string_view language);
const CString& dimmGetLanguage();

// Looks through the override folders again, for files whose name and extension match; "*" matches all. A resource
// that is loaded keeps its bytes until it is dumped, unless another file now supplies it.
void dimmScanOverrides(std::string_view namePattern = "*", std::string_view extensionPattern = "*");

// The folder for a value of CRes::GetSource; "install:/override" when that names no folder.
CString dimmGetPathForOverrideId(int source);

// A whole file by its virtual path. Mounted zip archives lie over "install:/". Empty when there is no such file.
ResBytes dimmLoadFile(std::string_view path);

// The path of a file in the current language's folder, the English one, or "install:/" itself. Empty when none has it.
CString dimmFindLanguageFile(std::string_view name);
