#include <SDL_keycode.h>

#include <algorithm>
#include <array>
#include <span>

#include "app/tavosh_engine.h"

namespace {

constexpr uint8_t SYSTEM_DELAY = 0;
constexpr uint8_t SHORT_DELAY = 4;
constexpr uint8_t NO_REPEAT = CKeyInfo::NO_REPEAT;
constexpr CKeyInfo TAB_KEY = {SDLK_TAB, 1, 1};
// What an input method reports while it composes a character.
constexpr int32_t COMPOSING_KEY = 0xE5;

// The world screen changes entries by their index, so the order is fixed.
constexpr auto FULL_KEYBOARD = [] {
    std::array<CKeyInfo, CTavoshEngine::FULL_KEYBOARD_KEYS> keys;
    size_t count = 0;
    const auto add = [&](uint8_t delay, std::initializer_list<int32_t> codes) {
        for (const int32_t code : codes) keys.at(count++) = {code, delay};
    };
    const auto addRange = [&](uint8_t delay, int32_t first, int32_t last) {
        for (int32_t code = first; code <= last; ++code) add(delay, {code});
    };

    add(NO_REPEAT, {SDLK_ESCAPE});
    addRange(SYSTEM_DELAY, '1', '9');
    add(NO_REPEAT, {SDLK_SPACE});
    addRange(SYSTEM_DELAY, 'a', 'z');
    add(SYSTEM_DELAY, {'0', SDLK_BACKSPACE});
    add(NO_REPEAT, {SDLK_END, SDLK_HOME});
    add(SHORT_DELAY, {SDLK_LEFT, SDLK_UP, SDLK_RIGHT, SDLK_DOWN});
    add(NO_REPEAT, {SDLK_PRINTSCREEN, SDLK_INSERT});
    add(SYSTEM_DELAY, {SDLK_DELETE});
    add(NO_REPEAT, {SDLK_KP_0});
    addRange(NO_REPEAT, SDLK_KP_1, SDLK_KP_9);
    add(NO_REPEAT, {'*'});
    add(SHORT_DELAY, {'+'});
    add(NO_REPEAT, {SDLK_SEPARATOR});
    add(SHORT_DELAY, {'-'});
    add(NO_REPEAT, {'.', '/'});
    addRange(NO_REPEAT, SDLK_F1, SDLK_F12);
    add(NO_REPEAT, {SDLK_NUMLOCKCLEAR, SDLK_RETURN});
    add(SYSTEM_DELAY, {'`', '[', ']', '\\', ';', '"', ',', '\'', '?', '_', '>', '<', '(', ')', '='});
    keys.at(count++) = TAB_KEY;
    add(NO_REPEAT, {COMPOSING_KEY, SDLK_KP_ENTER});
    add(SYSTEM_DELAY, {SDLK_PAGEDOWN, SDLK_PAGEUP, SDLK_KP_DIVIDE, SDLK_KP_MULTIPLY, SDLK_KP_MINUS, SDLK_KP_PLUS,
                       SDLK_KP_ENTER, SDLK_KP_PERIOD});
    return keys;
}();
static_assert(FULL_KEYBOARD.back().m_keyCode == SDLK_KP_PERIOD);

constexpr CKeyInfo SMALL_KEYBOARD[CTavoshEngine::SMALL_KEYBOARD_KEYS] = {
    {SDLK_ESCAPE, NO_REPEAT}, {SDLK_RETURN, NO_REPEAT}, {SDLK_PRINTSCREEN, NO_REPEAT}, {'8', SYSTEM_DELAY}, TAB_KEY};

void Fill(CKeyInfo* keys, int count, std::span<const CKeyInfo> table) {
    std::copy_n(table.begin(), std::clamp(count, 0, static_cast<int>(table.size())), keys);
}

}  // namespace

void CTavoshEngine::SetupFullKeyboardInput(CKeyInfo* keys, int count) { Fill(keys, count, FULL_KEYBOARD); }
void CTavoshEngine::SetupSmallKeyboardInput(CKeyInfo* keys, int count) { Fill(keys, count, SMALL_KEYBOARD); }
