// The kinds of event that travel in SDL's queue beside its own, and where in an event a point is found.
#pragma once

#include <cstdint>
#include <optional>

#include "foundation/geometry.h"

union SDL_Event;

inline constexpr uint32_t EVENT_KEYBOARD_HEIGHT = 0x107;  // `user.code`: in window pixels; 0 when it has closed
inline constexpr uint32_t EVENT_MESSAGE_BOX = 0x108;      // `user.code`

// Each of these carries a uiGesture. They have no separate release.
inline constexpr uint32_t EVENT_PINCH = 0x803;
inline constexpr uint32_t EVENT_PAN = 0x804;
inline constexpr uint32_t EVENT_TAP = 0x805;
inline constexpr uint32_t EVENT_DOUBLE_TAP = 0x806;
inline constexpr uint32_t EVENT_LONG_PRESS = 0x807;

// These have no fields.
inline constexpr uint32_t EVENT_FRAME_TICK = 0x8002;
inline constexpr uint32_t EVENT_NAVIGATE_UP = 0x8003;
inline constexpr uint32_t EVENT_NAVIGATE_RIGHT = 0x8004;
inline constexpr uint32_t EVENT_NAVIGATE_DOWN = 0x8005;
inline constexpr uint32_t EVENT_NAVIGATE_LEFT = 0x8006;

// Lengths are in window pixels.
struct uiGesture {
    static constexpr uint32_t ORIGIN_CONVERTED = 0x808;
    static constexpr uint16_t STATE_MOVING = 0;

    float x = 0;
    float y = 0;
    float dx = 0;  // a pinch has its scale factor here
    float dy = 0;
    uint32_t origin = EVENT_PAN;  // of a pan: itself, or another gesture
    uint16_t state = STATE_MOVING;
    uint16_t clicks = 1;  // of a tap

    static uiGesture Of(const SDL_Event& event);
    SDL_Event AsEvent(uint32_t type) const;
};

// The window of the clicks, moves and keys that scripts make in a player's stead, which no window of SDL's has. The
// menu editor writes files at the player's hand alone, so it tells them apart.
inline constexpr uint32_t SCRIPTED_INPUT_WINDOW = 0xFFFFFFFF;
bool uiIsScriptedInput(const SDL_Event& event);

// In window pixels, for the mouse's motion and buttons, a pan and the three kinds of tap.
std::optional<CPoint> uiWindowPointOf(const SDL_Event& event);
