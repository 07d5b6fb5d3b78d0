#include "world/visuals/blood.h"

#include <algorithm>

#include "foundation/random.h"
#include "screens/view/zorbelin.h"
#include "video/color.h"
#include "video/vid_mode.h"
#include "world/area/area.h"

namespace {

constexpr int FIXED = CParticle::RESOLUTION_INC;
constexpr int32_t BURSTS_SUM = 30;  // bursts go on until their random tally reaches this
constexpr uint16_t DROP_SIZE = 5;

int32_t Share(int32_t value) { return static_cast<int32_t>((int64_t(Rand()) * value) >> 15); }

// Each channel times the light's, in 256ths.
uint32_t Lit(uint32_t color, uint32_t light) {
    const auto times = [](int c, int l) { return c * l >> 8; };
    return MakeColor(times(RedOf(color), RedOf(light)), times(GreenOf(color), GreenOf(light)),
                     times(BlueOf(color), BlueOf(light)), AlphaOf(color));
}

}  // namespace

CBlood::CBlood(CGameArea* area, CPoint position, int32_t height, int16_t direction, int16_t kind, int32_t bodyHeight)
    : m_pArea(area),
      m_pos(position),
      m_nHeight(height),
      m_nDirection(direction),
      m_nKind(kind),
      m_nSpreadHeight(bodyHeight) {
    CalcBoundingRect();
    GenerateParticles();
}

uint32_t CBlood::DropColor() const { return Rand() & 0x4000 ? RGB_COLOR2 : RGB_COLOR1; }

void CBlood::CalcBoundingRect() {
    if (m_nKind != EXPLODING_DEATH) return;
    CSize fx;
    CVidMode::GetFXSize(fx);
    const CPoint centre{m_pos.x, m_pos.y - m_nHeight};
    m_ptBoundsOrigin = {centre.x - fx.cx / 2, centre.y - fx.cy / 2};
    m_rBounds = {std::max(0, m_ptBoundsOrigin.x), std::max(0, m_ptBoundsOrigin.y), centre.x + fx.cx / 2,
                 centre.y + fx.cy / 2};
}

int CBlood::GenerateParticles() {
    if (m_nKind != EXPLODING_DEATH) return 0;
    return GenerateExplodingBlood(m_pos.x << FIXED, (m_pos.y << 12) / 3);
}

// Bursts of drops, each from a random height of the body: one drop straight down, then up to nineteen that fly out.
int CBlood::GenerateExplodingBlood(int32_t x, int32_t y) {
    CParticle drop;
    drop.m_trail = 1;
    drop.m_startTick = m_nTick;
    m_nDropKind = CParticle::BLOB;
    const int32_t low = m_nSpreadHeight * 1024 / 5, high = m_nSpreadHeight * 8192 / 10;
    const size_t before = m_drops.size();
    for (int32_t sum = 0; sum < BURSTS_SUM; sum += Share(5)) {
        const int32_t r1 = Rand(), r2 = Rand(), r3 = Rand(), r4 = Rand();
        drop.m_pos = {x, y, low + static_cast<int32_t>((int64_t(high - low) * r3) >> 15)};
        drop.m_color = DropColor();
        m_drops.push_back(drop);
        const int32_t count = (r4 * 5) >> 13;
        if (count <= 0) continue;
        const int32_t vx0 = ((r1 * 12000) >> 15) - 6000, vy0 = ((r2 * 12000) >> 15) * 3 - 18000;
        for (int32_t j = 0; j < count; ++j) {
            drop.m_color = DropColor();
            drop.m_velocity = {vx0 + 50 * j, (vy0 + 150 * j) >> 2, Share(8000)};
            m_drops.push_back(drop);
        }
    }
    return static_cast<int>(m_drops.size() - before);
}

bool CBlood::AsynchronousUpdate() {
    ++m_nTick;
    std::erase_if(m_splashes, [](CParticle& splash) { return splash.AsynchronousUpdate() == CParticle::DEAD; });

    std::vector<CParticle> thrown;
    for (auto drop = m_drops.begin(); drop != m_drops.end() && drop->m_startTick <= m_nTick;) {
        const CParticle::State state = drop->AsynchronousUpdate();
        if (state == CParticle::DEAD) {
            drop = m_drops.erase(drop);
            continue;
        }
        if (state == CParticle::GROUNDED && !drop->m_suppressSplash) {
            CParticle splash = *drop;
            splash.m_pos = {drop->m_pos.x, drop->m_pos.y, 0};
            splash.m_velocity = {drop->m_velocity.x, (drop->m_velocity.y * 3) >> 2, (((Rand() >> 13) & 3) + 1) * 1024};
            splash.m_trail = SPLASH_LENGTH;
            thrown.push_back(splash);
        }
        ++drop;
    }
    m_splashes.insert(m_splashes.end(), thrown.begin(), thrown.end());
    return HasParticles();
}

void CBlood::Render(CVidMode*) {
    if (!m_pArea || !HasParticles()) return;
    const CZorbelin& view = m_pArea->GetView();
    const CRect shown = view.GetRenderedRect();
    if (!(m_rBounds.left <= shown.right && shown.left < m_rBounds.right && m_rBounds.top <= shown.bottom &&
          shown.top < m_rBounds.bottom)) {
        return;
    }
    const uint32_t light = view.GetGlobalLighting();
    const CPoint origin = view.m_ptRendered - view.m_rectView.TopLeft();
    const auto draw = [&](CParticle& particle, uint16_t kind, uint16_t size) {
        const uint32_t kept = particle.m_color;
        particle.m_color = Lit(kept, light);
        particle.Render(origin, view.m_rectView, kind, size);
        particle.m_color = kept;
    };
    for (CParticle& splash : m_splashes) draw(splash, CParticle::DOTS, DROP_SIZE);
    for (CParticle& drop : m_drops) {
        if (drop.m_startTick > m_nTick) break;
        draw(drop, m_nDropKind, m_nDropKind == CParticle::BLOB ? static_cast<uint16_t>(Share(5) + 1) : DROP_SIZE);
    }
}
