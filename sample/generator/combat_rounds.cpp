// When in a round the blows fall: one picture for each count of attacks a round, 1 to 5. A column is a tick of the
// round and a row a weapon's speed, 0 the quickest; the value at each says what the attacker does on that tick.
#include <vector>

#include "generator/sample.h"
#include "video/color.h"
#include "world/animation/animation_type.h"
#include "writers/image_writers.h"

namespace {

constexpr int MOST_ATTACKS = 5;
constexpr int SPEEDS = 11;

// What a tick holds.
constexpr uint8_t GOES_ON = 1;
constexpr uint8_t STRIKE = 9;
constexpr uint8_t RELEASE = 8;
constexpr uint8_t FIRST_ATTACK = 10;  // and one more for each attack after it

// From the attack's first tick: the blade comes down, or the string is let go, halfway through the sequence, and the
// arm is back at its end.
constexpr int TICKS_TO_STRIKE = 6;
constexpr int TICKS_TO_RELEASE = 9;

Bytes RoundOf(int attacks) {
    const int width = CGameAnimationType::ROUND_LENGTH + 1;
    const int share = CGameAnimationType::ROUND_LENGTH / attacks;
    std::vector<uint8_t> ticks(size_t(width * SPEEDS), GOES_ON);
    for (int speed = 0; speed < SPEEDS; ++speed) {
        uint8_t* row = ticks.data() + speed * width;
        // A slow weapon starts each of its blows later in its share of the round.
        const int delay = speed * (share - TICKS_TO_RELEASE - 1) / (SPEEDS - 1);
        for (int attack = 0; attack < attacks; ++attack) {
            const int start = attack * share + delay;
            row[start] = uint8_t(FIRST_ATTACK + attack);
            row[start + TICKS_TO_STRIKE] = STRIKE;
            row[start + TICKS_TO_RELEASE] = RELEASE;
        }
    }
    const std::vector<tagRGBQUAD> grey(256);
    return WriteIndexedBmp({width, SPEEDS}, ticks, grey, 8);
}

}  // namespace

SAMPLE_TOPIC(CombatRounds) {
    for (int attacks = 1; attacks <= MOST_ATTACKS; ++attacks)
        sample.AddResource(FormatString("%s%d.bmp", CGameAnimationType::ROUND_BASE, attacks), RoundOf(attacks));
}
