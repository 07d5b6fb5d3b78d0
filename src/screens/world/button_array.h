// The world screen's action bar. The game object holds the one there is.
#pragma once

#include <cstdint>

class CZorButtonArray {
public:
    static constexpr int32_t NO_BUTTON = 100;

    void UpdateState();

    int32_t m_nSelectedButton = NO_BUTTON;
};
