// A second saved game, opened only to be read, from which a new game takes its characters, its companions and its
// variables. Nothing of the running game changes until one of them is taken.
#pragma once

#include <cstdint>
#include <optional>

#include "foundation/containers.h"
#include "foundation/string.h"
#include "world/game/game_file.h"

class CZorGame;

class CImportGame {
public:
    // The game file of a save that GetImportableSaveGames lists, by that path. It is read and checked whole; false,
    // holding nothing, for another path or a file that is missing or damaged.
    bool LoadGame(const CString& folder);
    void Clear() { m_game.reset(); }
    bool IsLoaded() const { return m_game.has_value(); }

    // 16 times the first digit of the game file's version and the second: 33 for "V2.1". 0 with nothing loaded.
    int GetVersion() const;
    uint32_t GetPartyGold() const { return m_game ? m_game->header.gold : 0; }
    int16_t GetReputation() const { return m_game ? m_game->header.reputation : 0; }  // times ten
    int GetNumCharacters() const { return m_game ? static_cast<int>(m_game->party.size()) : 0; }
    int GetNumNPCs() const { return m_game ? static_cast<int>(m_game->globals.size()) : 0; }

    // The names of the party members that may be taken: with `wholeParty` every member, else only those that the
    // player made. Nothing with no game loaded, or nobody to take.
    std::optional<CStringList> GetImportableCharacters(bool wholeParty) const;

    // Each a new creature, in no area, made from the saved one, with the effects that lasted only for that game gone.
    // NO_OBJECT for an index or a name that the game does not have, or a creature that cannot be made.
    int32_t GetCharacterAtIndex(int index) const;
    // Of the creatures that the saved game kept outside its party.
    int32_t GetNPCAtIndex(int index) const;
    // The first member of that name that the player made.
    int32_t GetCharacter(const CString& name) const;

    // The saved game's variables become the game's: with `all` every one, else only those that the game has already.
    void CopyGlobals(CZorGame& game, bool all) const;

private:
    std::optional<SavedGame> m_game;
};
