// What a creature or an item of the sample has to name in order to be seen.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "video/palette.h"
#include "writers/quantize.h"

class Canvas;

inline constexpr uint16_t ANIMATION_PERSON = 0x6000;  // armour levels '1' cloth, '2' leather, '3' mail, '4' plate
inline constexpr uint16_t ANIMATION_BRUTE = 0x7F00;
inline constexpr uint16_t ANIMATION_RAT = 0x7F01;

// Items' animation codes.
inline constexpr const char* LOOK_SWORD = "SW";
inline constexpr const char* LOOK_STAFF = "ST";
inline constexpr const char* LOOK_BOW = "BW";
inline constexpr const char* LOOK_SHIELD = "SH";
inline constexpr const char* LOOK_HELMET = "HM";

// Rows of the gradients, for a creature's or an item's colour ranges. The rows after these run through the hues.
enum Dye : uint8_t {
    DYE_BLACK,
    DYE_BROWN,
    DYE_BLOND,
    DYE_GINGER,
    DYE_WHITE,
    DYE_FAIR_SKIN,
    DYE_DARK_SKIN,
    DYE_GREEN_SKIN,
    DYE_STEEL,
    DYE_GOLD,
    DYE_LEATHER,
    DYE_LINEN,
    DYE_RED,
    DYE_GREEN,
    DYE_BLUE,
    DYE_PURPLE,
    DYE_BLOOD = 47,
};

// The pure colour of a row of the gradients (generator/art/gradients.cpp).
uint32_t DyeColor(int row);

// The inks of each range in the colours of one dye each, as the gradients shade them: for a figure whose files keep
// their own colours, which no range changes (generator/great_beasts.cpp).
FilePalette DyedInks(const std::array<Dye, CVidPalette::NUM_RANGES>& dyes);

// Portraits: each name is a bitmap with "M" added for the small one and with "L" for the large, as the creation
// screen looks for them. The party's come first; the rest are only offered to a new character.
inline constexpr const char* PORTRAITS[] = {"FIGHTER", "MAGE",   "THIEF",   "ELDER", "PRIEST",
                                            "SQUIRE",  "RANGER", "SCHOLAR", "WARDEN"};
// The large picture of a portrait, by its place in PORTRAITS (generator/art/portraits.cpp).
Canvas PaintPortrait(size_t index);
