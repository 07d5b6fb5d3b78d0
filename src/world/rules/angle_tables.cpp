#include "world/rules/angle_tables.h"

#include <cmath>

namespace {

AngleTables Make() {
    AngleTables tables;
    tables.m_sinTable[0] = 0.0;
    tables.m_cosTable[0] = 1.0;
    for (int degree = 1; degree < AngleTables::DEGREES; ++degree) {
        const double radians = degree * AngleTables::RADIANS_PER_DEGREE;
        tables.m_sinTable[degree] = std::sin(radians);
        tables.m_cosTable[degree] = std::cos(radians);
    }
    // Times three, then a quarter, as the stored tables were made: the last bit may differ from a plain 0.75.
    for (int degree = 0; degree < AngleTables::DEGREES; ++degree) {
        tables.m_sinTableScaled[degree] = tables.m_sinTable[degree] * 3 * 0.25;
        tables.m_cosTableScaled[degree] = tables.m_cosTable[degree] * 3 * 0.25;
    }
    return tables;
}

}  // namespace

const AngleTables& Angles() {
    static const AngleTables tables = Make();
    return tables;
}
