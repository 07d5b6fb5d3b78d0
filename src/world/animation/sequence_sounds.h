// The sounds that go with one of an animation's sequences.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "res/res_ref.h"

class CGameSprite;

struct CSequenceSound {
    CResRef sound;
    int32_t frame = 0;

    bool operator==(const CSequenceSound&) const = default;
};

// One of them is picked when the sequence starts, and plays once.
class CSequenceSoundList {
public:
    static constexpr int AT_ONCE = -1;

    bool IsEmpty() const { return m_sounds.empty(); }

    void PickSound();
    // Plays the pick if `frame` is its frame, or AT_ONCE. True when it has been played, now or before.
    bool PlaySound(int frame, const CGameSprite& sprite);

    std::vector<CSequenceSound> m_sounds;

private:
    std::optional<CSequenceSound> m_picked;
    bool m_played = false;
};
