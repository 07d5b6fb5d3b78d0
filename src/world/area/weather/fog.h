// Fog: a density that a simulated flow carries over the area, drawn as one smooth veil.
#pragma once

#include <cstdint>
#include <optional>

#include "foundation/geometry.h"
#include "world/area/weather/fluid.h"
#include "world/rules/presentation_answers.h"

class CFog {
public:
    static constexpr int MAX_OPACITY = 200;

    // Without a point source it wells up along the grid's upper and lower edges. With `prewarm` it has spread already.
    CFog(const FogAreaSettings& settings, const std::optional<FogPointSettings>& point, bool prewarm);

    // A whole step of the flow takes five calls, with `counter` going up by one.
    void FogUpdate(uint32_t counter);
    // `clip` is the part of the screen that shows the area.
    void Render(CPoint viewPosition, const CRect& clip, uint32_t light);
    int GetOpacity(int column, int row) const;

    bool m_bFading = false;

private:
    void FullStep();
    void BlowAreaPattern();
    void BlowPointSource(const FogPointSettings& source);
    void SetVelocity(CPoint cell, float u, float v);
    void CheckAndApplyJet(CPoint cell, float u, float v, int period);
    uint32_t GetTexel(int column, int row, uint32_t light) const;

    FogAreaSettings m_settings;
    std::optional<FogPointSettings> m_point;
    int32_t m_nStep = 0;
    CPoint m_swirl = {-1, -1};

    FluidFlow m_flow;
    FluidField m_density;
    FluidField m_densityPrev;
    // What is drawn moves from one whole step's density to the next.
    FluidField m_densityFrom;
    FluidField m_densityTo;
    FluidField m_densityDrawn;
};
