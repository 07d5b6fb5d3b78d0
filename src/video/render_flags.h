// The one flag word that travels from a game object through the area view to the image code. docs/formats.md has
// the table. Bits that are only hints to other kinds of renderer are named so that callers need no bare numbers.
#pragma once

#include <cstdint>

inline constexpr uint32_t RENDER_COLOR_KEY = 0x1;           // hint: a palette's colour key is always honoured
inline constexpr uint32_t RENDER_TRANSLUCENT = 0x2;         // the transparency argument counts
inline constexpr uint32_t RENDER_TRANSLUCENT_SHADOW = 0x4;  // the shadow entry is drawn at half strength
inline constexpr uint32_t RENDER_BLEND_BRIGHTEST = 0x8;     // blend (1 - destination colour, 1)
inline constexpr uint32_t RENDER_MIRROR = 0x10;             // left to right
inline constexpr uint32_t RENDER_MIRROR_UPDOWN = 0x20;
inline constexpr uint32_t RENDER_FADE = 0x40;            // a fading cell; the transparency argument counts
inline constexpr uint32_t RENDER_COPY_FROM_BACK = 0x80;  // hint: the effect surface is always blended over the scene
inline constexpr uint32_t RENDER_BLEND_GLOW = 0x200;     // blend (destination colour, 1); with 0x8 (source colour, 1)
inline constexpr uint32_t RENDER_IGNORE_BASE_LINES = 0x400;  // area view: walls with a base line never cover
inline constexpr uint32_t RENDER_EXEMPT_GREY = 0x800;        // area view: a time stop does not grey it
inline constexpr uint32_t RENDER_EXEMPT_SEPIA = 0x1000;      // area view: the second tone passes it by
inline constexpr uint32_t RENDER_MULTIPLY = 0x2000;          // hint: comes with multiplied animations
inline constexpr uint32_t RENDER_INTERFACE = 0x4000;         // hint: drawn by a menu
inline constexpr uint32_t RENDER_SCALED = 0x8000;            // stretched to the destination's size
inline constexpr uint32_t RENDER_GLOBAL_TINT = 0x10000;      // the image's tint times the video mode's global tint
inline constexpr uint32_t RENDER_TINT = 0x20000;             // the image's tint
inline constexpr uint32_t RENDER_GREY = 0x80000;
inline constexpr uint32_t RENDER_BACKDROP = 0x1000000;              // hint: a menu's picture or row background
inline constexpr uint32_t RENDER_SEPIA = 0x2000000;                 // the second tone
inline constexpr uint32_t RENDER_TRANSLUCENT_OVERLAYS = 0x4000000;  // tiles: water shows through instead of cutting
inline constexpr uint32_t RENDER_NEAREST = 0x8000000;     // no smoothing when scaled (tiles are always smoothed)
inline constexpr uint32_t RENDER_HIGHLIGHT = 0x10000000;  // animations: choose DrawTone::Highlight
inline constexpr uint32_t RENDER_POLYGON = 0x20000000;    // hint: the effect surface holds a filled polygon

inline constexpr uint32_t RENDER_ADDITIVE = RENDER_BLEND_BRIGHTEST | RENDER_BLEND_GLOW;

// Given as the alpha of a draw to the screen, it means 255; as the transparency on the effect surface, 0.
inline constexpr int RENDER_OPAQUE = -1;
