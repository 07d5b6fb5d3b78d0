// The area fades: the tiled drawing of large frames, and the instant fade that stands at its point and leaves its
// picture there; with the makers of the built-in numbers that are instant fades.
#include "world/projectiles/area_fade.h"

#include "foundation/random.h"
#include "screens/view/zorbelin.h"
#include "video/vid_mode.h"
#include "world/area/area.h"
#include "world/area/fog_of_war/visibility_map.h"
#include "world/creature/sprite.h"
#include "world/effects/effect.h"
#include "world/effects/opcodes.h"
#include "world/projectiles/animating_object.h"
#include "world/projectiles/builtin_projectiles.h"
#include "world/projectiles/effect_drawing.h"

namespace {

constexpr int TILE_SHIFT = 10;  // the effect surface takes frames of up to 1024 pixels a side
constexpr int32_t LARGEST_UNTILED = 1 << TILE_SHIFT;
constexpr uint32_t GREY_PER_LEVEL = 0x010101;
constexpr uint32_t WHITE = 0xFFFFFF;
constexpr const char* STANDING_ANIMATION = "TRAVEL";

}  // namespace

CProjectileAreaFade::CProjectileAreaFade(const CResRef& animation, uint32_t renderFlags, int32_t fadeValue)
    : CProjectileArea(animation), m_fadeValue(fadeValue) {
    m_renderFlags = renderFlags;
    if (renderFlags & RENDER_FADE) {
        m_animation = std::make_unique<CVidCellFade>(animation);
    } else {
        m_animation = std::make_unique<CVidCell>(animation);
    }
}

CProjectileAreaFade::~CProjectileAreaFade() = default;

void CProjectileAreaFade::Render(CGameArea* area, CVidMode* mode) {
    if (!m_visible || !area || area != m_pArea || !m_animation) return;
    if (m_heading != m_shownDirection && m_directionCount > 1) SetVidCell();
    CRect frame;
    CPoint centre;
    CalculateFXRect(frame, centre, 0);
    if (frame.Width() <= LARGEST_UNTILED && frame.Height() <= LARGEST_UNTILED) {
        return CProjectileBAM::Render(area, mode);
    }
    RenderTiled(*area);
}

// As the animated projectile places its picture, cut in columns and rows of equal size, each drawn on its own.
// With a light spot or a shadow the frame is measured at its height, as the animated projectile measures it, so that
// the frame drawn that far up on the surface still fits on it.
void CProjectileAreaFade::RenderTiled(CGameArea& area) {
    CRect frame;
    CPoint centre;
    CalculateFXRect(frame, centre, m_nHeight);
    const int32_t width = frame.Width();
    const int32_t height = frame.Height();
    const int32_t columns = (width + LARGEST_UNTILED - 1) >> TILE_SHIFT;
    const int32_t rows = (height + LARGEST_UNTILED - 1) >> TILE_SHIFT;
    const CSize tile{width / columns, height / rows};

    CPoint at = m_pos;
    int32_t lift = 0;
    if (m_lightSpot || (m_shadow && m_shadowCell)) {
        lift = m_nHeight;
    } else {
        at.y -= m_nHeight;
    }
    if (m_followsGroundHeight) at.y += area.GetHeightOffset(m_pos, m_nVertListType);
    const bool mirrored = GetLRMirroring() && m_shownDirection > CGameSprite::DIR_N;
    const int32_t left = mirrored ? at.x + centre.x - width : at.x - centre.x;
    CZorbelin& view = area.GetView();
    if (!ShowsInView(view, CRect::FromSize({left, at.y - centre.y}, {width, height}))) return;

    uint32_t flags = GetDefaultRenderFlags();
    uint32_t tint = WHITE;
    if (m_areaLit || m_lightSpot) tint = area.GetTintColor(at, m_nVertListType);
    if (m_areaLit) {
        flags |= RENDER_GLOBAL_TINT;
        m_animation->SetTintColor(tint);
    }
    if (mirrored) flags |= CZorbelin::MIRROR_FX;
    if (!m_lightSpot) flags |= CZorbelin::FXPREP_COPYFROMBACK;

    // Row by row from the top, each row from the left, or from the right when mirrored.
    for (int32_t row = 0; row < rows; ++row) {
        for (int32_t column = 0; column < columns; ++column) {
            const int32_t laid = mirrored ? columns - 1 - column : column;
            const CPoint corner{laid * tile.cx, row * tile.cy};
            const CPoint tileCentre{centre.x - corner.x, centre.y - corner.y};
            DrawOnEffectSurface(view, *m_animation,
                                {.at = at,
                                 .centre = tileCentre,
                                 .size = tile,
                                 .flags = flags,
                                 .transparency = m_fadeValue,
                                 .lift = lift,
                                 .clipped = m_nVertListType != LIST_FLIGHT,
                                 .foot = at,
                                 .covered = CRect::FromSize(at - tileCentre, tile),
                                 .lit = m_lightSpot,
                                 .lightSize = {m_lightSpotWidth, m_lightSpotHeight},
                                 .light = static_cast<uint32_t>(m_lightSpotIntensity & 0xFF) * GREY_PER_LEVEL,
                                 .tint = tint});
        }
    }
}

// ---- The instant fade

CProjectileInstantAreaFade::CProjectileInstantAreaFade(const CResRef& animation, uint32_t renderFlags,
                                                       int32_t fadeValue, uint8_t listByte)
    : CProjectileAreaFade(CResRef(STANDING_ANIMATION), renderFlags, fadeValue) {
    m_hitProjectile = 0;
    m_sparkleColor = listByte;
    if (animation.IsValid()) {
        m_attachedAnimation = std::make_unique<CProjectileOVKGameAnimatingObject>(animation, false, renderFlags, 0,
                                                                                  fadeValue, PLAY_ONCE_REMOVE);
    }
}

CProjectileInstantAreaFade::~CProjectileInstantAreaFade() = default;

bool CProjectileInstantAreaFade::Fire(CGameArea* area, int32_t casterId, int32_t targetId, CPoint target, int32_t,
                                      int16_t) {
    const CResRef arrivalSound = m_arrivalSound;
    if (m_attachedAnimation) m_arrivalSound = CResRef();  // the picture plays it instead
    m_pos = target;
    m_targetPoint = target;
    // Nowhere to stand, and nothing would own it: it goes, with its picture and what it carries, where it would be
    // lost.
    if (!area) return Discard();
    if (!CProjectileBAM::Fire(area, casterId, targetId, target, 0, m_sparkleColor)) return false;
    if (m_cone) OnArrival();
    // It stands at its point at once.
    m_pos = target;
    m_targetPoint = target;
    m_precisePos = {target.x << 10, (target.y << 12) / 3};

    if (m_attachedAnimation) {
        if (m_delay != 0) {
            m_attachedAnimation->m_startDelay = m_delay;
            m_attachedAnimation->m_visible = false;
        }
        m_attachedAnimation.release()->AddToArea(area, target, 0, static_cast<uint8_t>(m_sparkleColor & 0xFF),
                                                 arrivalSound, CProjectile::SOUND_CHANNEL, false, 1);
    }
    return IsRegistered();
}

// ---- Makers

namespace BuiltInProjectiles {
namespace {

constexpr uint16_t HORRID_HANDS = 235;
constexpr uint16_t KNOCK = 236;
constexpr uint16_t HOLY_WAVE = 259;
constexpr uint16_t SUNBURST = 264;
constexpr uint16_t TURNING = 269;
constexpr uint16_t TINTED_HANDS = 278;
constexpr uint32_t TINTED_HANDS_COLOR = 0x1E1EC8;

CAIObjectType EnemiesOf(const CGameAIBase* caster) {
    const auto* creature = ObjectAs<CGameSprite>(caster);
    return creature ? creature->GetAIType().GetEnemyOf() : CAIObjectType::ANYONE;
}

const CAIObjectType UNDEAD{0, CAIObjectType::G_UNDEAD, 0, 0, 0, 0, 0, -1};

// The first of the holy wave's effects glows, the second lowers the armour class, both while the caster's level lasts.
void AddHolyWaveEffects(CProjectile& projectile, int32_t casterLevel) {
    Item_effect_st record;
    CGameEffect::ClearItemEffect(&record, OPCODE_COLOR_GLOW_PULSE);
    record.power = 1;
    record.timing = CGameEffect::EFFECTTYPE_DELAYTIME | CGameEffect::ITEM_EFFECTTYPE_DISPELLABLE;
    record.param1 = 0x1FE08E00;
    record.special = 15;
    record.duration = casterLevel * 20;
    record.param2 = 0x140014;
    if (auto effect = CGameEffect::DecodeEffect(record)) projectile.AddEffect(std::move(effect));
    record.opcode = OPCODE_AC;
    record.param1 = -2;
    record.param2 = 0;
    if (auto effect = CGameEffect::DecodeEffect(record)) projectile.AddEffect(std::move(effect));
}

}  // namespace

// The row gives the picture, the render flags, the fade value and the draw list, then the explosion range and delay.
CProjectile* InstantAreaFade(const BuiltInRequest& request) {
    const BuiltInProjectile& row = *request.row;
    auto* fade = new CProjectileInstantAreaFade(CResRef(row.names[0]), static_cast<uint32_t>(row.values[0]),
                                                row.values[1], static_cast<uint8_t>(row.values[2]));
    fade->SetRepetitionCount(0);
    fade->SetExplosionRange(static_cast<int16_t>(row.values[3]));
    fade->SetDelay(static_cast<int16_t>(row.values[4]));
    fade->SetDetonateOnlyIfTargets(false);
    fade->SetCheckForNonSprites(request.id == KNOCK);

    const CGameAIBase* caster = request.caster;
    const uint8_t allegiance = caster ? caster->GetAIType().m_nEA : 0;
    const bool good = allegiance <= CAIObjectType::EA_GOODCUTOFF;
    switch (request.id) {
        case HORRID_HANDS:
        case TINTED_HANDS:
            fade->m_affectedType = EnemiesOf(caster);
            fade->m_excludedType = UNDEAD;
            break;
        case HOLY_WAVE:
            fade->SetTargetType(EnemiesOf(caster));
            AddHolyWaveEffects(*fade, request.casterLevel);
            break;
        case SUNBURST:
            fade->m_hitLimit = static_cast<uint16_t>(request.casterLevel + 1 + RandMod(4));
            fade->m_affectedType.m_nEA = caster && good ? CAIObjectType::EA_NOTGOOD : CAIObjectType::EA_GOODCUTOFF;
            break;
        case TURNING:
            if (caster) fade->m_affectedType.m_nEA = good ? CAIObjectType::EA_NOTGOOD : CAIObjectType::EA_GOODCUTOFF;
            fade->m_excludedType = UNDEAD;
            break;
        default: break;
    }
    if (request.id == TINTED_HANDS && fade->m_attachedAnimation) {
        CVidCell& cell = *fade->m_attachedAnimation->m_animation;
        cell.SetTintColor(TINTED_HANDS_COLOR);
        cell.AddResPaletteAffect(0, TINTED_HANDS_COLOR, static_cast<uint8_t>(2 + RandMod(4)));
    }
    return fade;
}

}  // namespace BuiltInProjectiles
