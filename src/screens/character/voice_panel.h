// The voice panels of both character screens: the sound sets that they offer, the walk through a set's letters that
// their Play button takes, one sound a press, and the set as it is written into a creature.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/string.h"

class CGameSprite;

// The standard set, which the rules voice by gender, heads every list.
inline constexpr const char* SOUND_SET_DEFAULT = "DEFAULT";

// The order in which a screen's Play button goes through a player's own set. After the last it begins again.
enum class PreviewLetters {
    Record,    // "a" to "w"
    Creation,  // "a" to "z", "1" to "9", "0", "_"
};

int32_t NextPreviewLetter(PreviewLetters letters, int32_t code);

// "DEFAULT", then the player's own sets.
std::unique_ptr<std::vector<CString>> ListSoundSets();

// Stops every sound and plays the next one that the set of that row has, from the stored letter on, leaving the
// letter after it stored. A set with nothing to play leaves the letter where it was; so does a row outside the list.
void PlayNextPreview(const std::vector<CString>* sets, int32_t row, int32_t& letter, PreviewLetters letters,
                     const CGameSprite& creature);

// The name of that row: empty for a row outside the list.
CString SoundSetAt(const std::vector<CString>* sets, int32_t row);

// Every sound slot but the biography's takes the set's line for the creature's gender.
void FillSoundSlots(CGameSprite& creature, const CString& name);
// Those lines, and the set's name becomes the creature's own ("DEFAULT" an empty one). The standard set's lines are
// the rules', not none: an empty name would leave the character mute.
void SetSoundSet(CGameSprite& creature, const CString& name);
