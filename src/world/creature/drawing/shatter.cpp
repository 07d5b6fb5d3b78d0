// A dying creature that breaks: frozen, turned to stone or blown apart, its body falls and its pieces fly.
#include <algorithm>

#include "foundation/random.h"
#include "world/animation/animation_type.h"
#include "world/creature/debris/debris.h"
#include "world/creature/sprite.h"
#include "world/visuals/blood.h"

namespace {

enum ShatterKind : uint8_t { SHATTER_FROZEN, SHATTER_STONE, SHATTER_EXPLODED, SHATTER_STONE_WHOLE };

struct ShatterLook {
    uint8_t color;
    uint16_t animationId;
};
constexpr ShatterLook SHATTER_LOOKS[] = {{71, 0x100}, {72, 0x100}, {70, 0x230}, {72, 0x100}};

constexpr uint16_t ICE_OR_STONE_PIECE = 0x100;
constexpr int FEWEST_PIECES = 10;  // and up to fifteen more
constexpr uint16_t EXPLODED_PIECES[] = {0x210, 0x200, 0x200, 0x220, 0x220, 0x240, 0x240};
constexpr int32_t HIGHEST_PIECE = -1000;

// 1, 2 or 3 times the step.
int32_t FallSpeed(uint8_t step) { return (1 + (Rand() * 3 >> 15)) * step; }

}  // namespace

void CGameSprite::Shatter(uint8_t kind) {
    CRect rFx;
    CPoint reference;
    if (m_animation) m_animation->CalculateFxRect(rFx, reference, m_nHeight);
    m_nHeight = -(reference.y / 2);
    m_pose.m_bAnimationRunning = true;
    m_pose.m_nFallVelocity = FallSpeed(m_pose.m_nFallBounces);
    if (!m_pArea || kind >= std::size(SHATTER_LOOKS)) return;

    const ShatterLook look = SHATTER_LOOKS[kind];
    m_baseStats.m_colors.fill(look.color);
    m_baseStats.m_animationId = look.animationId;
    m_animation.Set(nullptr);
    m_animation.Set(CGameAnimationType::SetAnimationType(look.animationId, m_baseStats.m_colors, 0, nullptr, false));

    const auto throwPiece = [&](uint16_t animationId) {
        CGameChunk::Making piece;
        piece.animationId = animationId;
        piece.colors = m_baseStats.m_colors;
        piece.position = m_pos;
        const int vx = (Rand() * 7 >> 15) - 3;
        const int vy = (Rand() * 7 >> 15) - 3;
        piece.velocity = {vx, vy};
        const int32_t ry = reference.y;
        piece.height = std::max(HIGHEST_PIECE, -(ry / 5) - ((3 * ry) / 5 * Rand() >> 15));
        piece.verticalSpeed = FallSpeed(m_pose.m_nFallBounces);
        piece.groundTime = (CHUNK_DURATION + 1) * 4;
        piece.fadeLimit = CHUNK_DURATION + 1;
        CGameChunk::Create(*m_pArea, piece);
    };

    switch (kind) {
        case SHATTER_FROZEN:
        case SHATTER_STONE:
            for (int n = FEWEST_PIECES + (Rand() >> 11); n > 0; --n) throwPiece(ICE_OR_STONE_PIECE);
            break;
        case SHATTER_EXPLODED:
            for (const uint16_t piece : EXPLODED_PIECES) throwPiece(piece);
            AddBlood(0, 0, CBlood::EXPLODING_DEATH);
            break;
        default: break;
    }
}
