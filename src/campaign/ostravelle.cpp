// The campaign-rules object's life: it stands for the campaign from the application's start to its end.
#include <cmath>

#include "campaign/ostravelle.h"

COstravelle::COstravelle() {
    m_bestiaryCache.fill(-1);
    m_sinTable[0] = 0;
    m_cosTable[0] = 1;
    for (int degree = 1; degree < DEGREES; ++degree) {
        m_sinTable[degree] = std::sin(degree * RADIANS_PER_DEGREE);
        m_cosTable[degree] = std::cos(degree * RADIANS_PER_DEGREE);
    }
    for (int degree = 0; degree < DEGREES; ++degree) {
        m_sinTableScaled[degree] = m_sinTable[degree] * 3 * 0.25;
        m_cosTableScaled[degree] = m_cosTable[degree] * 3 * 0.25;
    }
    g_OVK = this;
}

COstravelle::~COstravelle() {
    if (g_OVK == this) g_OVK = nullptr;
}
