// The weather that the world screen shows.
#pragma once

#include <cstdint>

class CGameArea;

class CWeather {
public:
    void CancelCurrentWeather(CGameArea* area, uint32_t gameTime);
    void ResetWeather(CGameArea* area, bool roll);
    void OnAreaChange(bool leaving);
    // The share of the ambient sounds that is left to hear, in percent.
    uint8_t GetWind() const;
    void Unmarshal(uint16_t state);
};
