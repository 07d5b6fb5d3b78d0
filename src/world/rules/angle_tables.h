// Sines and cosines of whole degrees, and the same squashed to three quarters for the slant of the view: what the
// soul's dance and the campaign's spells place their parts by. Made once, and read in every engine mode.
#pragma once

#include <array>

struct AngleTables {
    static constexpr int DEGREES = 360;
    // Not quite pi over 180, and the tables have always been made with it.
    static constexpr double RADIANS_PER_DEGREE = 3.1415926535 / 180;

    std::array<double, DEGREES> m_sinTable{};
    std::array<double, DEGREES> m_sinTableScaled{};
    std::array<double, DEGREES> m_cosTable{};
    std::array<double, DEGREES> m_cosTableScaled{};
};

const AngleTables& Angles();
