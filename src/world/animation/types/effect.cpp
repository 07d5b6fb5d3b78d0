#include "world/animation/types/effect.h"

#include <algorithm>

#include "foundation/random.h"
#include "foundation/util.h"
#include "world/animation/description.h"
#include "world/animation/drawing.h"
#include "world/animation/id_pattern.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/objects/game_object.h"

namespace {

enum Trait : uint32_t {
    LIGHT = 1 << 0,
    RANGES = 1 << 1,
    TINTED = 1 << 2,  // by the owner's minor colour
    SHADOW = 1 << 3,  // and a random frame
    TRANSLUCENT = 1 << 4,
    FALLS = 1 << 5,

    RANDOM_FRAME = 1 << 7,
    RANDOM_SEQUENCE = 1 << 8,
    SECOND_SEQUENCE = 1 << 9,
    SEQUENCE_BY_LIMB = 1 << 10,
    SEQUENCE_BY_VARIANT = 1 << 11,

    // The chance that it starts out of sight.
    HIDDEN_THIRD = 1 << 12,
    HIDDEN_HALF = 1 << 13,
    HIDDEN_TWO_THIRDS = 1 << 14,
};

struct EffectRow {
    IdPattern ids;
    const char* name = "";
    uint32_t traits = 0;
    const char* soundRef = nullptr;
    const char* palette = nullptr;
    const char* otherName = nullptr;  // chosen instead with an even chance
};

constexpr uint32_t CLOUD = LIGHT | RANGES | SECOND_SEQUENCE;
constexpr uint32_t HAIL = LIGHT | FALLS | HIDDEN_TWO_THIRDS;
constexpr uint32_t SPARKLE = RANDOM_SEQUENCE | HIDDEN_HALF;
constexpr uint32_t SPRAY = LIGHT | RANDOM_FRAME;

// clang-format off
constexpr EffectRow ROWS[] = {
    {"00x0", "SPRING", LIGHT | RANGES | RANDOM_FRAME, "SPRI"},
    {"00x1", "SPFLAMES", LIGHT, "SPFL"}, {"00x3", "SPFLAMES", LIGHT, "SPFL", "SPFlameB"},
    {"00x2", "sprdrasi", LIGHT},         {"00x4", "sprdrasi", LIGHT, nullptr, "SPGDRASI"},
    {"00xx", "", LIGHT},
    {"01xx", "SPCHUNKS", RANGES | RANDOM_SEQUENCE | SHADOW},
    {"02xx", "SPBLOOD", SEQUENCE_BY_LIMB | SHADOW},
    {"03xx", "SPSMPUFF", RANGES | SEQUENCE_BY_VARIANT | TRANSLUCENT},
    {"040x", "SKLH", RANDOM_SEQUENCE | SHADOW}, {"041x", "GLPHWRDH", RANDOM_SEQUENCE | SHADOW},
    {"04xx", "", RANDOM_SEQUENCE | SHADOW},
    {"050x", "STNKCLDD", CLOUD}, {"051x", "STNKCLDD", LIGHT | RANGES | HIDDEN_THIRD},
    {"052x", "SPHORPUF", LIGHT | TINTED | RANDOM_FRAME | HIDDEN_HALF}, {"05xx", "", LIGHT},
    {"060x", "STNKCLDD", CLOUD}, {"061x", "SPIceStm", HAIL}, {"06xx", "", LIGHT},
    {"070x", "GREASEH"}, {"071x", "GREASED"},
    {"080x", "WEBENTH", RANGES}, {"081x", "WEBENTD", RANGES | HIDDEN_THIRD}, {"08xx", "", RANGES},
    {"0900", "STNKCLDD", CLOUD}, {"090x", "", CLOUD}, {"0910", "SPMetSwm", HAIL}, {"091x", "", HAIL},
    {"09xx", "", LIGHT},
    {"0A00", "SPHORPUF", RANDOM_SEQUENCE}, {"0A10", "SPHORPUF", SPARKLE},
    {"0A01", "SPWRDFLD", RANDOM_SEQUENCE}, {"0A11", "SPWRDFLD", SPARKLE},
    {"0A02", "SPEntaAI", RANDOM_SEQUENCE}, {"0A12", "SPEntaAI", SPARKLE},
    {"0A03", "Sphlysm2", RANDOM_SEQUENCE}, {"0A13", "Sphlysm2", SPARKLE}, {"0A23", "Sphlysm3", SPARKLE},
    {"0A04", "SPUNHBL2", RANDOM_SEQUENCE}, {"0A14", "SPUNHBL2", SPARKLE}, {"0A24", "Spunhbl3", SPARKLE},
    {"0A1x", "", SPARKLE}, {"0A2x", "", SPARKLE}, {"0Axx", "", RANDOM_SEQUENCE},
    {"0Bx0", "SPCSPRA2", SPRAY}, {"0Bx1", "SPCColdL", SPRAY}, {"0Bx2", "SPPRISM2", SPRAY},
    {"0Bx3", "SPCSPRA3", SPRAY}, {"0Bx4", "SPPRISM3", SPRAY}, {"0Bxx", "", LIGHT},
    {"0C00", "SPSTRMVA", LIGHT, nullptr, nullptr, "SPSTRMVB"},
    {"0C10", "SPSTRMVA", LIGHT | HIDDEN_TWO_THIRDS, nullptr, nullptr, "SPSTRMVB"},
    {"0C1x", "", LIGHT | HIDDEN_TWO_THIRDS}, {"0Cxx", "", LIGHT},
    {"0Fxx", "ISTORMA"},
    {"xxxx"},
};
// clang-format on

constexpr const char* SHADOW_FILE = "SPSHADOW";
constexpr uint16_t HAIL_SPEED = 20;
constexpr int DIRECTION_SLOTS = 9;
constexpr int HALF_TRANSPARENT = 128;

bool HasDirections(uint16_t id) {
    constexpr uint16_t STORM_TURNS = 0x2;
    return IdPattern("00xx").Matches(id) || IdPattern("0Bx1").Matches(id) ||
           (IdPattern("0Fxx").Matches(id) && id & STORM_TURNS);
}

bool StartsHidden(uint32_t traits) {
    if (traits & HIDDEN_HALF) return !RandCoin();
    if (traits & HIDDEN_THIRD) return CUtil::UtilRandInt(3) == 0;
    return traits & HIDDEN_TWO_THIRDS && CUtil::UtilRandInt(3) != 0;
}

}  // namespace

CGameAnimationTypeEffect::CGameAnimationTypeEffect(uint16_t id, const ColorRangeValues& colors, int16_t direction)
    : CGameAnimationType(id, "effect") {
    m_colorChunks = NO_CHUNKS;
    m_soundDeath = {};
    m_detectedByInfravision = false;
    SetNeckOffsets({});
    if (!Unmarshal(GetDescriptionName())) {
        TakeBuiltInRow(colors);
    } else if (m_randomStart) {
        SetRandomSequence();
        SetRandomFrame();
    }
    ChangeDirection(direction);
}

void CGameAnimationTypeEffect::TakeBuiltInRow(const ColorRangeValues& colors) {
    const EffectRow& row = *FindRowOf(m_animationID, ROWS);
    const uint32_t traits = row.traits;
    m_vidCell.SetResRef(row.otherName && !RandCoin() ? row.otherName : row.name);
    if (row.soundRef) m_soundRef = row.soundRef;
    if (row.palette) SetNewPalette(row.palette);
    if (traits & LIGHT) m_lightSource = true;
    if (traits & TRANSLUCENT) m_translucent = true;
    if (traits & TINTED) m_vidCell.SetTintColor(CVidPalette::RANGE_COLORS[colors[CVidPalette::RANGE_MINOR_CLOTH]]);
    if (traits & RANGES) {
        for (uint16_t i = 0; i < colors.size(); ++i)
            m_effectPalette.SetRange(i, colors[i], Game().GetRangeColorBitmap());
        m_vidCell.SetPalette(m_effectPalette);
    }
    if (traits & FALLS) {
        m_deltaZ = HAIL_SPEED;
        DropFromAbove();
    }

    if (traits & RANDOM_FRAME) SetRandomFrame();
    m_render = !StartsHidden(traits);
    if (traits & RANDOM_SEQUENCE) SetRandomSequence();
    if (traits & SECOND_SEQUENCE) StartSequence(1);
    if (traits & SEQUENCE_BY_VARIANT) StartSequence(VariantOf(m_animationID));
    if (traits & SEQUENCE_BY_LIMB && KindOf(m_animationID) <= SEQ_LEG_BAM) StartSequence(KindOf(m_animationID));
    if (traits & SHADOW) {
        SetRandomFrame();
        m_shadowVidCell.SetResRef(SHADOW_FILE);
        m_shadowVidCell.SequenceSet(0);
        m_shadowVidCell.FrameSet(m_vidCell.m_nCurrentFrame);
        m_pShadowVidCell = &m_shadowVidCell;
    }
}

void CGameAnimationTypeEffect::Describe(DescriptionKeys& keys) {
    const auto file = [&](const char* key, CVidCell& cell) {
        CResRef name = cell.GetResRef();
        keys(key, name);
        cell.SetResRef(name);
    };
    file("resref", m_vidCell);
    file("shadow", m_shadowVidCell);
    keys.Write("palletized", "1");
    keys("translucent", m_translucent);
    // Whatever its value.
    keys.Write("random_render", "0");
    m_randomStart |= keys.Is("random_render");
    keys("delta_z", m_deltaZ);
    keys.Write("alt_palette", m_newPalette.GetResRef().View());
    if (keys.Is("new_palette")) m_newPalette.SetResRef(keys.Value());
}

void CGameAnimationTypeEffect::ChangeDirection(int16_t direction) {
    m_currentBamDirection = direction & DIR_MASK;
    if (!HasDirections(m_animationID)) return;
    const int slot = IsMirroring() ? DIR_COUNT - m_currentBamDirection : m_currentBamDirection;
    m_pCurrentVidCell->SequenceSet(uint16_t(m_currentBamSequence * DIRECTION_SLOTS + slot));
}

void CGameAnimationTypeEffect::OverrideAnimation(const CResRef& name, bool useRangePalette) {
    m_vidCell.SetResRef(name);
    if (useRangePalette) m_vidCell.SetPalette(m_effectPalette);
    StartSequence(0);
    m_pCurrentVidCell = &m_vidCell;
    ChangeDirection(m_currentBamDirection);
}

void CGameAnimationTypeEffect::SetRandomSequence() {
    StartSequence(CUtil::UtilRandInt(m_vidCell.GetNumberSequences()));
}

void CGameAnimationTypeEffect::SetRandomFrame() {
    m_vidCell.FrameSet(CUtil::UtilRandInt(uint8_t(m_vidCell.GetSequenceLength(m_vidCell.m_nCurrentSequence))));
}

// The picture is placed by the effect itself, and reaches down to the shadow on the ground.
void CGameAnimationTypeEffect::CalculateFxRect(CRect& rFx, CPoint& ptReference, int posZ) {
    FrameExtent extent;
    extent.Add(*m_pCurrentVidCell);
    if (m_pShadowVidCell) extent.Add(*m_pShadowVidCell, -GetHeight(posZ));
    rFx = extent.GetRect();
    ptReference = extent.GetCenter();
    InflateFxRectForEffects(rFx, ptReference);
}

CRect CGameAnimationTypeEffect::CalculateGCBoundsRect(CPoint pos, CPoint ptReference, int posZ, CSize size) const {
    return CGameAnimationType::CalculateGCBoundsRect(pos, ptReference, GetHeight(posZ), size);
}

void CGameAnimationTypeEffect::Render(CZorbelin& view, const AnimationDraw& asked) {
    if (!m_render) return;
    // Walls hide it by where it shows, not by the ground below it.
    const int height = GetHeight(asked.posZ);
    AnimationDraw draw = asked;
    draw.pos.y += height;
    draw.posZ = 0;
    ApplyBlending(draw, Blending::SelfLit);

    // A translucent effect is at least half transparent, and at 256 gone.
    const bool seeThrough = m_translucent || asked.transparency != 0;
    const int transparency =
        m_translucent ? HALF_TRANSPARENT + asked.transparency * HALF_TRANSPARENT / 255 : asked.transparency;
    if (m_pShadowVidCell) {
        draw.flags |= RENDER_COPY_FROM_BACK | RENDER_TRANSLUCENT_SHADOW | (seeThrough ? RENDER_TRANSLUCENT : 0);
    } else if (seeThrough) {
        draw.flags |= RENDER_COPY_FROM_BACK | RENDER_TRANSLUCENT;
    } else {
        // What is added to the scene has no colour key to keep.
        draw.flags |= draw.flags & RENDER_BLEND_BRIGHTEST ? RENDER_COPY_FROM_BACK : RENDER_COLOR_KEY;
    }
    if (IsMirroring()) draw.flags |= RENDER_MIRROR;

    FigurePass pass(view, draw);
    if (!pass) return;
    ApplyNewPalette(*m_pCurrentVidCell);
    if (m_pShadowVidCell) pass.Add(*m_pShadowVidCell, RGB_WHITE, 0, 0, -height);
    pass.Add(*m_pCurrentVidCell, draw.tint, transparency);
    if (m_listType != CGameObject::LIST_FLIGHT) pass.CutOutWalls();
    pass.Show(DeflateFxRectForRender(draw.rFx));
}
