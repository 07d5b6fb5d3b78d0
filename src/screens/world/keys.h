// The numbers of the world screen's key commands, which the interface scripts bind to keys, and the rules of the
// key scroll that more than one handler shares.
#pragma once

#include <cstdint>

// The binding numbers that the world screen gives a meaning of its own. Every other number is a quick spell's.
enum KeyCommand : int {
    KEY_INVENTORY = 0,
    KEY_RECORD = 1,
    KEY_RETURN_TO_GAME = 2,
    KEY_JOURNAL = 3,
    KEY_MAP = 4,
    KEY_MAGE_BOOK = 5,
    KEY_PRIEST_BOOK = 6,
    KEY_OPTIONS = 7,
    KEY_MULTIPLAYER = 8,
    KEY_GUARD = 9,
    KEY_TURN_UNDEAD = 10,
    KEY_SONG = 11,
    KEY_SPELL_MENU = 12,
    KEY_ITEM_MENU = 13,
    KEY_TALK = 14,
    KEY_PICK_POCKETS = 15,
    KEY_STEALTH = 16,
    KEY_FIND_TRAPS = 17,
    KEY_STOP = 18,
    KEY_ATTACK = 19,
    KEY_ABILITY_MENU = 20,
    KEY_EQUIP_MELEE = 21,
    KEY_EQUIP_RANGED = 22,
    KEY_QUICK_LOAD = 23,
    KEY_HIDE_INTERFACE = 24,
    KEY_RIGHT_SIDEBAR = 25,
    KEY_CHAT = 26,
    KEY_LOCATION = 27,
    KEY_QUICK_SAVE = 28,
    KEY_PARTY_AI = 29,
    KEY_LEFT_SIDEBAR = 30,
    KEY_REST = 31,
    KEY_PAUSE = 32,
    KEY_QUICK_SPELL_FIRST = 33,
    KEY_QUICK_SPELL_LAST = 35,
    KEY_QUICK_WEAPON_FIRST = 36,
    KEY_QUICK_WEAPON_LAST = 39,
    KEY_QUICK_ITEM_FIRST = 40,
    KEY_QUICK_ITEM_LAST = 44,
    KEY_FORMATION_FIRST = 45,
    KEY_FORMATION_LAST = 49,
    KEY_PORTRAIT_FIRST = 175,
    KEY_PORTRAIT_LAST = 180,
    KEY_PORTRAIT_PAIR_FIRST = 181,
    KEY_PORTRAIT_PAIR_LAST = 183,
    KEY_FRONT_THREE = 184,
    KEY_BACK_THREE = 185,
    KEY_SELECT_ALL = 186,
    KEY_ZOOM_IN = 187,
    KEY_ZOOM_OUT = 188,
    KEY_SCROLL_UP = 189,
    KEY_SCROLL_RIGHT = 190,
    KEY_SCROLL_DOWN = 191,
    KEY_SCROLL_LEFT = 192,
    KEY_ALWAYS_RUN = 193,
    KEY_LOCK_VIEW = 194,
    KEY_FORMATIONS_MENU = 195,
    KEY_DIALOG_HISTORY = 196,
    KEY_QUICK_LOOT = 197,
    KEY_COMBAT_LOG = 198,
    KEY_CONTEXT_MENU = 199,
};

// With Control and no session, it switches the drawing of effects' debug outlines during a conversation.
inline constexpr int32_t KEY_EFFECT_DEBUG = 0xDD;

// The key scroll state of an area: 0 none, then 1 up and on clockwise to 8 up-left.
enum class ScrollKey { Up, Right, Down, Left };
// A press adds the direction to a state at right angles to it; a release takes it away again.
int32_t ScrollOnPress(int32_t state, ScrollKey key);
int32_t ScrollOnRelease(int32_t state, ScrollKey key);

// 1 to 9 for the digits of either keyboard; 0 for any other key.
int ReplyNumberOfKey(int32_t key);
