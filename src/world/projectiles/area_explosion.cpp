// What an area projectile does when a pass is over: its sound, a move to a new place for one that wanders, the
// follow-up projectile, the fireball of its first explosion, fragments and a visual effect.
#include "foundation/random.h"
#include "world/area/area.h"
#include "world/area/search/grid.h"
#include "world/area/search/search_bitmap.h"
#include "world/creature/debris/debris.h"
#include "world/game/globals.h"
#include "world/projectiles/projectile_area.h"
#include "world/visuals/fireball.h"
#include "world/visuals/visual_effect.h"

namespace {

constexpr int FRACTION_BITS = 10;
constexpr int EXPLOSION_SOUND_CHANNEL = 15;
constexpr int32_t EXPLOSION_PROJECTILE_HEIGHT = 30;
constexpr uint8_t FRAGMENT_COLOR = 0x47;
constexpr uint8_t FRAGMENT_GROUND_TIME = 4 * (CGameObject::CHUNK_DURATION + 1);
constexpr uint8_t FRAGMENT_FADE = CGameObject::CHUNK_DURATION + 1;
constexpr int32_t EFFECT_HEIGHT = 32;
constexpr uint16_t MOVING_PIECE = 0xF00;
constexpr uint16_t LINGERING_PIECE = 0xF01;
constexpr uint16_t SPARSE_PIECE = 0x10;
constexpr uint16_t OTHER_PIECE = 0x2;

int32_t Draw() { return Rand() & 0x7FFF; }

}  // namespace

void CProjectileArea::Explode() {
    if (m_explosionSound.IsValid()) {
        CSound sound;
        sound.SetResRef(m_explosionSound);
        if (!sound.GetLooping()) sound.SetFireForget(true);
        sound.SetChannel(EXPLOSION_SOUND_CHANNEL, m_pArea->GetSoundAreaId());
        sound.Play(m_pos.x, m_pos.y, 0);
    }
    if (m_extendedFlags & EXTENDED_WANDERS) Wander();
    if (m_launchesOnExplosion) LaunchOnExplosion();
    if (m_explosionType != NO_EXPLOSION && m_explosionRange != 0) ShowFireball();
    // Only the first explosion of an object shows a fireball.
    m_explosionType = NO_EXPLOSION;
    if (m_fragments) ThrowFragments();
    if (m_explosionEffect) StartExplosionEffect();
}

void CProjectileArea::Wander() {
    const int32_t r1 = Draw();
    const int32_t r2 = Draw();
    const int32_t r3 = Draw();
    const int32_t r4 = Draw();
    m_velocity.x += m_randomMin.x + static_cast<int32_t>((int64_t{m_randomMax.x - m_randomMin.x} * r1) >> 15);
    m_velocity.y += m_randomMin.y + static_cast<int32_t>((int64_t{m_randomMax.y - m_randomMin.y} * r3) >> 15);
    const int32_t reach = m_triggerRange;
    const CPoint candidate{m_targetPoint.x + ((reach * r2) >> 15) - reach / 2,
                           m_targetPoint.y + ((reach * r4) >> 15) - reach / 2};
    int16_t terrain = 0;
    const CPoint cell{candidate.x / SearchGrid::GRID_SQUARE_SIZEX, candidate.y / SearchGrid::GRID_SQUARE_SIZEY};
    if (m_pArea->GetSearchMap().GetLOSCost(cell, m_terrainTable, terrain, false) != TERRAIN_BLOCKED) {
        m_targetPoint = candidate;
    }
    // With hits left it flies to the new place and arrives there again.
    if (m_hitBudget != 0) m_placed = false;
}

void CProjectileArea::LaunchOnExplosion() {
    CProjectile* next = DecodeProjectile(static_cast<uint16_t>(m_explosionProjectile + 1), nullptr, 1, nullptr);
    if (!(m_extendedFlags & EXTENDED_EXPLOSION_CARRIES_EFFECTS)) {
        next->Fire(m_pArea, m_casterId, m_targetId, m_targetPoint, EXPLOSION_PROJECTILE_HEIGHT, m_sparkleColor);
        return;
    }
    next->m_timeLeft = m_delay;
    for (const auto& effect : m_effectList) {
        if (effect->m_targetType != TARGET_CASTER || (m_extendedFlags & EXTENDED_CASTER_EFFECTS_EACH_HIT)) {
            next->AddEffect(effect->Copy());
        }
    }
    // The next step of its own flight, back in plain pixels.
    m_targetPoint = {(m_precisePos.x + m_velocity.x) >> FRACTION_BITS,
                     ((m_precisePos.y + m_velocity.y) * 3 / 4) >> FRACTION_BITS};
    next->Fire(m_pArea, m_targetId, NO_OBJECT, m_targetPoint, m_nHeight, m_sparkleColor);
}

void CProjectileArea::ShowFireball() {
    ColorRangeValues colors;
    colors.fill(m_explosionColor);
    const auto duration = static_cast<int16_t>(m_repetitions * m_delay);
    auto fireball = std::make_unique<CGameFireball3d>(m_explosionType, m_projectileType, colors, m_explosionRange,
                                                      static_cast<uint8_t>(m_speed), CGameTemporal::COLLISION_DESTROY,
                                                      m_resourceFlags, duration, m_cone, m_coneWidth, m_targetPoint);
    if (!m_explosionEffect && m_explosionAnimation.IsValid()) {
        fireball->SetSpriteSplashVidCell(m_explosionAnimation, (m_areaExtendedFlags & AREA_EXT_SPLASH_PALETTE) != 0);
    }
    if (m_fireballSound.IsValid()) fireball->SetSndExplosion(m_fireballSound);
    if (m_explosionType == EXPLOSION_OWN_FLAGS) fireball->SetFlags(m_areaExtendedFlags);
    if (m_animationGranularity != 0) fireball->SetCellSize(static_cast<uint16_t>(m_animationGranularity * 16));
    if (m_granularityDivider != 0) {
        fireball->SetCellSize(static_cast<uint16_t>(fireball->GetCellSize() / m_granularityDivider));
    }
    CGameFireball3d* placed =
        CGameFireball3d::AddToAreaFireball(std::move(fireball), m_pArea, m_pos, m_nHeight, m_drawList);
    if (!placed) return;
    // The animation ids of the resource's own pieces: sparse ones, or the other set of them.
    uint16_t pieces = 0;
    if (m_areaExtendedFlags & AREA_EXT_SPARSE_PIECES) pieces |= SPARSE_PIECE;
    if (m_areaExtendedFlags & AREA_EXT_OTHER_PIECES) pieces |= OTHER_PIECE;
    if (m_pieceAnimation.IsValid()) placed->SetMovingOverride(m_pieceAnimation, MOVING_PIECE | pieces);
    // One that never times out leaves its centre burning for good.
    if (m_centreAnimation.IsValid()) {
        placed->SetLingeringOverride(m_centreAnimation, LINGERING_PIECE | pieces,
                                     (m_resourceFlags & FLAG_NEVER_TIMES_OUT) != 0);
    }
}

void CProjectileArea::ThrowFragments() {
    const int32_t count = (Draw() >> 11) + 10;
    ColorRangeValues colors;
    colors.fill(FRAGMENT_COLOR);
    for (int32_t i = 0; i < count; ++i) {
        const int32_t first = Draw();
        const int32_t second = Draw();
        const int32_t rise = ((Draw() * 3) >> 15) * 3 + 3;
        const CGameChunk::Making fragment{
            .animationId = m_fragmentAnimation,
            .colors = colors,
            .position = m_pos,
            .velocity = {((second * 11) >> 15) - 5, ((first * 11) >> 15) - 5},
            .height = -m_nHeight,
            .verticalSpeed = rise,
            .groundTime = FRAGMENT_GROUND_TIME,
            .fadeLimit = FRAGMENT_FADE,
        };
        CGameChunk::Create(*m_pArea, fragment);
    }
}

void CProjectileArea::StartExplosionEffect() {
    // Shown at the first explosion only, when the resource asks for that.
    if (m_extendedFlags & EXTENDED_EFFECT_ONCE) m_explosionEffect = false;
    CPoint start = m_pos;
    if (m_extendedFlags & EXTENDED_EFFECT_FROM_CASTER) {
        if (const CGameObject* caster = FindObject(m_casterId)) start = caster->GetPos();
    }
    CVisualEffect::Load(m_explosionAnimation.GetResRefStr(), m_pArea, start, m_nId, m_pos, EFFECT_HEIGHT, false, -1);
}
