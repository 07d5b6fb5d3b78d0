// How the chromatic orb forms, climbs away toward its target, and bursts or fizzles there.
#include "world/projectiles/chromatic_orb.h"

#include <algorithm>
#include <memory>

#include "campaign/ostravelle.h"
#include "screens/view/zorbelin.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/projectiles/builtin_projectiles.h"
#include "world/visuals/screen_flash.h"

namespace {

constexpr int FRACTION_BITS = 10;
constexpr uint16_t FORMING = 0;
constexpr uint16_t FLYING = 1;
constexpr int16_t FLIGHT_SPEED = 15;
constexpr int32_t ORB_BONUS = 3;
constexpr int8_t OWN_THAC0 = -127;
constexpr int32_t TINT_STEP = 4;
constexpr int16_t STRENGTH_MOST = 25;
constexpr int16_t EXTRA_STRENGTH_MOST = 100;
constexpr int16_t EXTRA_STRENGTH_STEP = 25;
constexpr int16_t STRENGTH_WEIGHT = 4;

// A picture in the orb's colour that plays once where the orb is.
void PlaceTinted(const CProjectile& orb, const char* animation, uint32_t color, const CResRef& sound) {
    auto* picture = new CProjectileOVKGameAnimatingObject(
        CResRef(animation), false, CProjectileOVKGameAnimatingObject::RENDER_FADING_CELL, 0, 0, PLAY_ONCE_REMOVE);
    picture->m_animation->SetTintColor(color);
    picture->m_animation->AddResPaletteAffect(0, color, 1);
    picture->AddToArea(orb.GetArea(), orb.GetPos(), 0, CGameObject::LIST_FLIGHT, sound, CProjectile::SOUND_CHANNEL,
                       false, 1);
}

// Per channel, the way from the orb's colour back to the view's tint.
int32_t StepToward(uint32_t orb, uint32_t tint, int shift) {
    const uint32_t from = (orb >> shift) & 0xFF;
    const uint32_t to = (tint >> shift) & 0xFF;
    return to > from ? TINT_STEP : to < from ? -TINT_STEP : 0;
}

}  // namespace

COvChromaticOrb::COvChromaticOrb(int16_t casterLevel, int16_t strength, int16_t extraStrength)
    : CProjectileOVKGameAnimatingObject(CResRef("S006CMBO"), true, RENDER_FADING_CELL, 0, 128, LOOP_COUNTED) {
    m_loopKind = PLAY_ONCE_HOLD;
    m_animation->SequenceSet(FORMING);
    m_speed = 0;
    m_areaLit = false;
    m_followsGroundHeight = true;
    m_lightSpot = false;
    m_shadow = false;
    m_fireSound = m_arrivalSound = CResRef();
    m_callBackId = NO_OBJECT;
    m_directionCount = 1;
    m_usesCastHeight = false;
    m_bAttached = false;
    m_colorIndex = static_cast<int16_t>(std::clamp(casterLevel - 1, 0, static_cast<int>(ORB_COLORS.size()) - 1));
    const int32_t climb = std::clamp(extraStrength, int16_t{0}, EXTRA_STRENGTH_MOST) / EXTRA_STRENGTH_STEP +
                          std::clamp(strength, int16_t{0}, STRENGTH_MOST) * STRENGTH_WEIGHT;
    m_climb = climb << FRACTION_BITS;
    m_animation->SetTintColor(GetColor());
    m_animation->AddResPaletteAffect(0, GetColor(), 1);
}

COvChromaticOrb::~COvChromaticOrb() = default;

void COvChromaticOrb::AIUpdate() {
    if (m_speed > 0) return CProjectileBAM::AIUpdate();

    if (m_startDelay > 0) {
        if (--m_startDelay == 0) {
            m_visible = true;
            PlaySound(m_fireSound, m_fireSoundLoops, !m_fireSoundLoops, SOUND_CHANNEL, true, SOUND_RANGE);
        }
    } else if (!AnimationStep()) {
        return;
    }
    if (!SequenceEnded()) return;

    // Formed: it takes off, climbing at first and less and less.
    m_speed = FLIGHT_SPEED;
    m_animation->SequenceSet(FLYING);
    m_loopKind = LOOP_COUNTED;
    m_nAISpeed = 0;
    m_drift = {0, -m_climb};
    m_driftDecay = static_cast<uint16_t>(m_climb >> 4);
    m_tracksTargetHeight = m_climb != 0;
    PlaySound(CResRef("CHROM04"), false, true, SOUND_CHANNEL, true, SOUND_RANGE);
}

void COvChromaticOrb::OnArrival() {
    auto* caster = FindObject(m_casterId);
    auto* target = FindObject<CGameSprite>(m_targetId);
    if (caster && target && !target->IsDead() && g_OVK) {
        const uint32_t color = GetColor();
        PlaySound(CResRef("CHROM05"), m_arrivalSoundLoops, true, SOUND_CHANNEL, true, SOUND_RANGE);
        PlaceTinted(*this, "S006SPLS", color, CResRef());

        g_OVK->SendHitTrigger(m_casterId, m_targetId, 0);
        int32_t critical = 0;
        // A caster that is no creature rolls against the traps' THAC0.
        if (g_OVK->ProjectileRollToHit(nullptr, caster, target, critical, ORB_BONUS, OWN_THAC0, false)) {
            DeliverEffects();
            CGameArea* visible = Game().GetVisibleArea();
            if (m_colorIndex == RED) {
                if (visible) visible->SetScreenFlash(1, 0, color);
            } else {
                CSound sound(CResRef("CHROM06"), 0, 0, false, CSound::HIGHEST_PRIORITY);
                sound.SetChannel(SOUND_CHANNEL, m_pArea ? m_pArea->GetSoundAreaId() : SOUND_AREA_NONE);
                sound.SetFireForget(true);
                sound.Play();
                // The screen jumps to the orb's colour and fades back to the tint of the orb's own view.
                const uint32_t tint = m_pView ? m_pView->m_rgbFlashTint : CZorbelin::RGB_DAY_COLOR;
                if (visible) {
                    CZorbelin& view = visible->GetView();
                    view.m_pFlashTint = std::make_shared<CScreenRangeFlashTint>(
                        &view, RangeFlashType::Jump, 1, color, color, tint, StepToward(color, tint, 0),
                        StepToward(color, tint, 8), StepToward(color, tint, 16), 0, 0, 0,
                        CScreenRangeFlashTint::EXEMPT_NONE, false);
                }
            }
        } else {
            PlaceTinted(*this, "SE10FIZZ", color, CResRef("MAGIC01"));
        }
    }
    RemoveSelf();
}

// ---- Making

namespace BuiltInProjectiles {

// A creature climbs by its strength; anybody else by the level alone. The row may fix the level of a creature.
CProjectile* ChromaticOrb(const BuiltInRequest& request) {
    const auto level = static_cast<int16_t>(std::clamp(request.casterLevel, int32_t{INT16_MIN}, int32_t{INT16_MAX}));
    if (const auto* creature = ObjectAs<CGameSprite>(request.caster)) {
        const CDerivedStats& stats = creature->GetActiveStats();
        const int16_t fixed = static_cast<int16_t>(request.row->values[0]);
        return new COvChromaticOrb(fixed != 0 ? fixed : level,
                                   static_cast<int16_t>(stats.GetAtOffset(CDerivedStats::OFFSET_STR)),
                                   static_cast<int16_t>(stats.GetAtOffset(CDerivedStats::OFFSET_STREXTRA)));
    }
    return new COvChromaticOrb(level, level, 0);
}

}  // namespace BuiltInProjectiles
