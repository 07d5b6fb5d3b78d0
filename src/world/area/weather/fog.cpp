#include "world/area/weather/fog.h"

#include <algorithm>
#include <new>

#include "foundation/log.h"
#include "foundation/random.h"
#include "video/draw.h"

namespace {

constexpr int N = FluidField::SIZE;
constexpr int CELL_SIZE = 68;  // world pixels
constexpr CPoint GRID_ORIGIN = {-164, -700};

constexpr float DECAY = 0.2f;        // a whole step
constexpr float FADE_STEP = 0.001f;  // a frame

constexpr int PHASES = 5;
constexpr int PREWARM_CALLS_PER_SECOND = 30;
constexpr int JET_STEPS = 20;
constexpr int MAX_CONTRAST = 258;

int ContrastFactor(int contrast) {
    contrast = std::clamp(contrast, -UINT8_MAX, MAX_CONTRAST);
    return 259 * (contrast + 255) / (255 * (259 - contrast));
}

}  // namespace

CFog::CFog(const FogAreaSettings& settings, const std::optional<FogPointSettings>& point, bool prewarm)
    : m_fAlpha(settings.alpha),
      m_nContrast(settings.contrast),
      m_rgbInner(settings.innerColor),
      m_rgbOuter(settings.outerColor),
      m_bHasPoint(point.has_value()) {
    if (point) {
        const auto cellOf = [](int64_t pixels) { return static_cast<int>(pixels / CELL_SIZE); };
        m_nPointAmount = point->amount;
        m_nPointDuration = point->duration;
        m_ptPoint = {cellOf(int64_t{point->point.x} - GRID_ORIGIN.x), cellOf(int64_t{point->point.y} - GRID_ORIGIN.y)};
        m_fPointU = point->u;
        m_fPointV = point->v;
    }
    if (!AllocateData()) return;
    ClearData();
    if (!prewarm) return;
    for (int64_t call = 0; call < int64_t{PREWARM_CALLS_PER_SECOND} * settings.preDisperseSeconds; ++call)
        FogUpdate(static_cast<uint32_t>(call));
}

bool CFog::AllocateData() {
    try {
        for (FluidField* field : {&m_flow.u, &m_flow.v, &m_flow.uPrev, &m_flow.vPrev, &m_pDensity, &m_pDensityPrev,
                                  &m_pDensityFrom, &m_pDensityTo, &m_pDensityDrawn})
            field->m_values.resize(FluidField::CELLS);
    } catch (const std::bad_alloc&) {
        Log("cannot allocate fog data\n");
        return false;
    }
    return true;
}

void CFog::ClearData() {
    for (FluidField* field : {&m_flow.u, &m_flow.v, &m_flow.uPrev, &m_flow.vPrev, &m_pDensity, &m_pDensityPrev,
                              &m_pDensityFrom, &m_pDensityTo, &m_pDensityDrawn})
        std::fill(field->m_values.begin(), field->m_values.end(), 0.0f);
    m_bInitialized = true;
}

void CFog::FogUpdate(uint32_t counter) {
    if (!m_bInitialized) return;
    const uint32_t phase = counter % PHASES;
    if (phase == 0) return FullStep();

    const float share = static_cast<float>(phase) / PHASES;
    for (size_t k = 0; k < m_pDensityDrawn.m_values.size(); ++k)
        m_pDensityDrawn.m_values[k] = (1 - share) * m_pDensityFrom.m_values[k] + share * m_pDensityTo.m_values[k];
    switch (phase) {
        case 1: vel_step_1(m_flow, m_fViscosity, m_fTimeStep); break;
        case 2: vel_step_2(m_flow, m_fViscosity, m_fTimeStep); break;
        case 3: vel_step_3(m_flow, m_fTimeStep); break;
        default: dens_step(m_pDensity, m_pDensityPrev, m_flow, m_fDiffusion, m_fTimeStep);
    }
}

void CFog::FullStep() {
    ++m_nStep;
    for (float& density : m_pDensity.m_values) density = std::max(0.0f, density - DECAY);
    if (!m_bFading) m_bHasPoint ? BlowPointSource() : BlowAreaPattern();
    m_pDensityDrawn = m_pDensityFrom = m_pDensityTo;
    m_pDensityTo = m_pDensity;
}

void CFog::SetVelocity(CPoint cell, float u, float v) {
    m_flow.u(cell.x, cell.y) = u;
    m_flow.v(cell.x, cell.y) = v;
}

void CFog::CheckAndApplyJet(CPoint cell, float u, float v, int period) {
    if (m_nStep % period <= JET_STEPS) SetVelocity(cell, u, v);
}

void CFog::BlowAreaPattern() {
    for (int column = 1; column <= N; column += 4) {
        m_pDensity(column, 1) = m_pDensity(column, N) = m_fSourceDensity;
        SetVelocity({column, 1}, 40, 200);
        SetVelocity({column, N}, -40, -200);
    }
    CheckAndApplyJet({N, N}, -1000, 1000, 300);
    CheckAndApplyJet({1, N}, 1000, 1000, 150);

    const int gustRow = RandMod(N);
    if (m_nStep % 40 == 0) SetVelocity({N, gustRow}, -5000, 0);

    if (s_swirl.x < 0 || m_nStep % 5 == 0) s_swirl = {1 + RandMod(N - 1), 1 + RandMod(N - 1)};
    for (const CPoint offset : {CPoint{0, 0}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}})
        SetVelocity(s_swirl + offset, 100, 100);
}

void CFog::BlowPointSource() {
    if (m_nStep >= m_nPointDuration) return;
    const float u = m_fPointU + static_cast<float>(RandMod(6) - 3);
    const float v = m_fPointV + static_cast<float>(RandMod(6) - 3);
    for (int column = m_ptPoint.x - 2; column < m_ptPoint.x + 2; ++column) {
        for (int row = m_ptPoint.y - 2; row < m_ptPoint.y + 2; ++row) {
            if (!FluidField::Contains(column, row)) continue;
            m_pDensity(column, row) += static_cast<float>(m_nPointAmount);
            SetVelocity({column, row}, u, v);
        }
    }
}

int CFog::GetOpacity(int column, int row) const {
    if (!m_bInitialized) return 0;
    const float thickness = m_fAlpha * m_pDensityDrawn(column, row);
    const int whole = thickness > 0 ? static_cast<int>(std::min<float>(thickness, MAX_OPACITY)) : 0;
    return std::min(whole * ContrastFactor(m_nContrast), MAX_OPACITY);
}

uint32_t CFog::MergeColors(uint32_t a, uint32_t b, uint32_t t) {
    uint32_t merged = 0;
    for (const int shift : {0, 8, 16})
        merged |= ((a >> shift & 0xFF) * t + (b >> shift & 0xFF) * (255 - t)) / 255 << shift;
    return merged;
}

uint32_t CFog::GetTexel(int column, int row, uint32_t light) const {
    const uint32_t opacity = GetOpacity(column, row);
    const uint32_t merged = MergeColors(m_rgbInner, m_rgbOuter, opacity);
    uint32_t texel = opacity << 24;
    for (const int shift : {0, 8, 16}) texel |= (merged >> shift & 0xFF) * (light >> shift & 0xFF) / 256 << shift;
    return texel;
}

void CFog::Render(CPoint viewPosition, const CRect& clip, uint32_t light) {
    if (!m_bInitialized) return;
    if (m_bFading) m_fAlpha = m_fAlpha >= 2 * FADE_STEP ? m_fAlpha - FADE_STEP : 0;

    const DrawStateScope state;
    DrawColor(0xFFFFFFFF);
    DrawAlphaBlending();
    uint32_t* texels = DrawLockSurface(N + 3, N + 3, DrawFilter::Linear);
    if (!texels) return;
    const size_t pitch = DrawSurfacePitch() / sizeof *texels;

    // Texel 1 begins at the grid's corner. Those just beyond the clip's far edges are still blended into its last ones.
    const CPoint corner = GRID_ORIGIN - viewPosition;
    for (int row = 2; row <= N + 1; ++row) {
        for (int column = 2; column <= N + 1; ++column) {
            const CPoint end = corner + CPoint{column * CELL_SIZE, row * CELL_SIZE};
            if (end.x > clip.left && end.y > clip.top && end.x < clip.right + 2 * CELL_SIZE &&
                end.y < clip.bottom + 2 * CELL_SIZE)
                texels[column + row * pitch] = GetTexel(column, row, light);
        }
    }
    const CRect veil = CRect::FromSize(corner, {(N + 1) * CELL_SIZE, (N + 1) * CELL_SIZE});
    DrawQuad(veil, {1, 1, N + 2, N + 2}, veil);
}
