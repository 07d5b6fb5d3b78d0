// The numbers by which a creature and its animation speak of facing and of activity. CGameSprite inherits them.
#pragma once

#include <cstdint>

// clang-format off

// Clockwise from south, as seen from above.
struct SpriteDirections {
    enum Direction : int16_t {
        DIR_S, DIR_SSW, DIR_SW, DIR_SWW, DIR_W, DIR_NWW, DIR_NW, DIR_NNW,
        DIR_N, DIR_NNE, DIR_NE, DIR_NEE, DIR_E, DIR_SEE, DIR_SE, DIR_SSE,
    };
    static constexpr int16_t DIR_COUNT = 16;
    static constexpr int16_t DIR_MASK = DIR_COUNT - 1;
};

struct SpriteSequences {
    enum Sequence : int16_t {
        SEQ_ATTACK,  // what an animation answers to the three styles of attack
        SEQ_AWAKE, SEQ_CAST, SEQ_CONJURE, SEQ_DAMAGE, SEQ_DIE, SEQ_HEAD_TURN, SEQ_READY, SEQ_SHOOT,
        SEQ_TWITCH,  // lying dead
        SEQ_WALK, SEQ_ATTACK_SLASH, SEQ_ATTACK_BACKSLASH, SEQ_ATTACK_JAB, SEQ_EMERGE, SEQ_HIDE, SEQ_SLEEP, SEQ_DEFEND,

        // Only the campaign's figures have the rest.
        SEQ_TALK1 = 20, SEQ_TALK2, SEQ_TALK3, SEQ_STANDFIDGET1, SEQ_STANDFIDGET2, SEQ_STANCEFIDGET1, SEQ_STANCEFIDGET2,
        SEQ_STANDTOSTANCE, SEQ_STANCETOSTAND, SEQ_ATTACK1, SEQ_ATTACK2, SEQ_ATTACK3, SEQ_SPELL1, SEQ_SPELL2, SEQ_SPELL3,
        SEQ_GETUP, SEQ_MISC1, SEQ_MISC20 = SEQ_MISC1 + 19,

        // These show an activity without its being carried out.
        SEQ_MIMEATTACK1, SEQ_MIMEATTACK2, SEQ_MIMEATTACK3, SEQ_MIMEGETHIT, SEQ_MIMERUN, SEQ_MIMEWALK, SEQ_MIMESPELL1,
        SEQ_MIMESPELL2, SEQ_MIMESPELL3, SEQ_MIMEGETUP, SEQ_MIMEDIE, SEQ_MIMETALK1, SEQ_MIMETALK2, SEQ_MIMETALK3,
        SEQ_MIMESTANDFIDGET1, SEQ_MIMESTANDFIDGET2, SEQ_MIMESTANCEFIDGET1, SEQ_MIMESTANCEFIDGET2, SEQ_MIMESTAND,
        SEQ_MIMESTANCE, SEQ_MIMESTANCETOSTAND, SEQ_MIMESTANDTOSTANCE,
    };
    static_assert(SEQ_DEFEND == 17 && SEQ_MISC1 == 36 && SEQ_MIMEDIE == 66 && SEQ_MIMESTANDTOSTANCE == 77);
};
