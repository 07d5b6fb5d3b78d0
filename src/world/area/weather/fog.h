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
    // Per channel, `t` parts in 255 of `a` and the rest of `b`.
    static uint32_t MergeColors(uint32_t a, uint32_t b, uint32_t t);

    bool m_bFading = false;

private:
    // False, with a line in the log, when memory ran out; such a fog neither steps nor shows.
    bool AllocateData();
    void ClearData();
    void FullStep();
    void BlowAreaPattern();
    void BlowPointSource();
    void SetVelocity(CPoint cell, float u, float v);
    void CheckAndApplyJet(CPoint cell, float u, float v, int period);
    uint32_t GetTexel(int column, int row, uint32_t light) const;

    bool m_bInitialized = false;  // its fields are there

    // Parameters of the flow.
    float m_fTimeStep = 0.0005f;
    float m_fDiffusion = 0;
    float m_fViscosity = 0;
    float m_fSourceDensity = 200;  // what the area pattern wells up with

    // The look, from the area's row of settings.
    float m_fAlpha = 0;  // opacity of a unit of density
    int32_t m_nContrast = 0;
    uint32_t m_rgbInner = 0;  // of thick fog
    uint32_t m_rgbOuter = 0;  // of thin fog

    // Without a point source the area pattern blows.
    bool m_bHasPoint = false;
    int32_t m_nPointAmount = 0;    // density a cell gains each whole step
    int32_t m_nPointDuration = 0;  // whole steps
    CPoint m_ptPoint;              // a cell of the grid
    float m_fPointU = 0;
    float m_fPointV = 0;

    int32_t m_nStep = 0;  // whole steps since it began
    // One swirl for every fog of the run: a new fog takes the last one's centre until its time to move comes.
    static inline CPoint s_swirl = {-1, -1};

    FluidFlow m_flow;  // u, v and their previous fields
    FluidField m_pDensity;
    FluidField m_pDensityPrev;
    // What is drawn moves from one whole step's density to the next.
    FluidField m_pDensityFrom;
    FluidField m_pDensityTo;
    FluidField m_pDensityDrawn;
};
