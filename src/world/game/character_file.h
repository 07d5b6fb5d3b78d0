// The character file, "NAME.chr" in the characters folder: one party member as it leaves one game for another, with
// its quick buttons and deeds as the game file keeps them. Its biography lies beside it as plain text, "NAME.bio".
// The layout is described in docs/formats.md.
#pragma once

#include <optional>
#include <string_view>

#include "foundation/bytes.h"
#include "foundation/string.h"
#include "world/creature/file/party_record.h"

struct CharacterFileHeader {
    static constexpr std::string_view SIGNATURE = "CHR ";
    static constexpr std::string_view VERSION = "V2.0";
    static constexpr std::string_view VERSION_EXPANSION = "V2.1";  // exported while the expansion is played
    static constexpr std::string_view VERSION_OLD = "V1.0";

    FixedString<4> signature;
    FixedString<4> version;
    FixedString<32> name;
    uint32_t creatureOffset = 0;
    uint32_t creatureSize = 0;

    static void Fields(auto& io, auto& self) {
        io(self.signature, self.version, self.name, self.creatureOffset, self.creatureSize);
    }
};

struct CharacterFile {
    CharacterFileHeader header;
    // Only its quick buttons, voice, talk and deeds count; where the creature stood does not travel.
    CSavedGamePartyCreature record;
    Bytes creature;  // a creature file
};

// Sets the signature, a version where none is given, and where the creature lies.
Bytes WriteCharacterFile(CharacterFile file);
// Nothing, with a line in the log, for a file that is cut short, of another kind or version, or whose creature file
// does not lie inside it.
std::optional<CharacterFile> ReadCharacterFile(ByteSpan bytes);

// A file's or a saved game's version as one number: sixteen times the first digit and the second, so "V2.1" is 33. 0
// for what is not a version.
int VersionNumber(std::string_view version);

// Whether a name from outside may be that of a character file: at most eight characters, as a resource's name, and
// none that a path or a resource's name would take for more.
bool IsCharacterFileName(std::string_view name);
