#include "world/projectiles/missile_of_patience.h"

#include <algorithm>
#include <vector>

#include "campaign/ostravelle.h"
#include "foundation/random.h"
#include "net/messages/message.h"
#include "net/messages/scene_messages.h"
#include "screens/view/zorbelin.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/projectiles/builtin_projectiles.h"
#include "world/rules/rule_tables.h"
#include "world/visuals/screen_flash.h"

namespace {

constexpr int32_t ROOM = 99;  // pixels that a side of the view must have beyond the point
constexpr int32_t NEAREST = 200;
constexpr int32_t DISTANCE_RANGE = 201;
constexpr int32_t MARGIN_SIDES = 60;
constexpr int32_t MARGIN_TOP = 70;
constexpr int32_t MARGIN_BOTTOM = 30;
constexpr uint32_t FADING_CELL = CProjectileOVKGameAnimatingObject::RENDER_FADING_CELL;
constexpr int32_t SMOKE_DELAY = 15;
constexpr uint32_t THROWER_TICKS = 375;
constexpr uint32_t LONGER_THROWER_TICKS = 675;
constexpr int32_t SHAKE_AT = 12;
constexpr uint16_t SHAKE_TICKS = 30;
constexpr int SHOT_FRAME = 2;
constexpr int16_t DIRECTIONS = 16;
constexpr int32_t BOLT_HEIGHT = 45;
constexpr int16_t BOLT_SPEED = 60;
constexpr int16_t SPEED_GAIN = 4;
constexpr uint32_t TO_BOLTS = 1u << CGameEffect::TARGET_BY_PROJECTILE;

CPoint Stretched(CPoint point) { return {point.x, point.y * 4 / 3}; }
CPoint Precise(CPoint point) { return {point.x << 10, ((point.y << 10) * 4) / 3}; }

CProjectileOVKGameAnimatingObject* Picture(const char* name, ProjectileOVKAnimObjLoop loop = PLAY_ONCE_REMOVE) {
    return new CProjectileOVKGameAnimatingObject(CResRef(name), false, FADING_CELL, 0, 0, loop);
}

bool HasLongerState(const CGameObject* caster) {
    const auto* creature = ObjectAs<CGameSprite>(caster);
    return creature && creature->GetActiveStats().HasState(COvSpellMissileOfPatience::STATE_LONGER);
}

// Whether the pointer now waits for another pick than the thrower's: whatever the member of the party readies next
// stops her shots (her multi-fire count goes to 0) and puts the pointer into its own pick.
bool PickTakenOver(int32_t casterId) {
    const auto* caster = FindObject<CGameSprite>(casterId);
    return caster && caster->m_nMultiFireCount == 0 && Game().GetCharacterPortraitNum(casterId) != -1 &&
           Game().m_pointer.mode != PointerMode::Normal;
}

// How each form looks and flies.
struct Form {
    const char* launcher;
    bool launcherEveryTick;
    int32_t launcherDelay;
    const char* launcherSound;
    const char* own;  // null keeps the stone
    int16_t speed;
    int16_t directions;
    bool mirrored;
    int32_t delayHalves;  // F / 2 for the sling, else F
    int32_t delayAdded;
    const char* fireSound;  // null leaves it as it is
    const char* arrivalSound;
};

constexpr Form SLING{"S113SLNG", true, 60, "MOP103", nullptr, 1, 1, false, 2, 24, nullptr, "MOP105"};
constexpr Form BOW{"S113BOWF", false, 30, "MOP503", "S113BWAR", 20, 16, true, 1, 23, "MOP504", "MOP505"};
constexpr Form THROWER{"S113BLAP", false, 30, "", "S113BLFR", 0, 8, true, 1, 29, nullptr, nullptr};

}  // namespace

COvSpellMissileOfPatience::COvSpellMissileOfPatience(int16_t casterLevel)
    : CProjectileOVKGameAnimatingObject(CResRef("S113SLBL"), true, FADING_CELL, 0, 128, LOOP_COUNTED),
      m_casterLevel(casterLevel) {
    m_areaLit = false;
    m_followsGroundHeight = false;
    m_lightSpot = false;
    m_shadow = false;
    m_callBackId = NO_OBJECT;
    m_usesCastHeight = false;
    m_bAttached = false;
    m_speed = 0;
    m_visible = false;
    m_nAISpeed = 2;
    m_bClippedByWalls = false;
}

COvSpellMissileOfPatience::~COvSpellMissileOfPatience() { LowerFlag(); }

void COvSpellMissileOfPatience::LowerFlag() {
    if (std::exchange(m_holdsFlag, false) && g_OVK) g_OVK->m_bPatienceMissileActive = 0;
}

CPoint COvSpellMissileOfPatience::ChooseStart(CPoint point, const CRect& visible, CSize area, bool thrower) {
    const bool right = visible.right - point.x > ROOM;
    const bool left = point.x - visible.left > ROOM;
    const bool above = point.y - visible.top > ROOM;
    const bool below = visible.bottom - point.y > ROOM;
    std::vector<int> angles;
    if (right) angles.push_back(0);
    if (right && above) angles.push_back(315);
    if (left && above) angles.push_back(225);
    if (left) angles.push_back(180);
    if (left && below) angles.push_back(135);
    if (right && below) angles.push_back(45);
    if (thrower && above) angles.push_back(270);
    if (thrower && below) angles.push_back(90);
    // A view too small to have room on any side leaves no angle to draw from, and a draw modulo none would divide by
    // zero: it takes the first angle, and the margins below still keep the spot inside the view.
    const int angle = angles.empty() ? 0 : angles[Rand() % angles.size()];
    const int32_t distance = Rand() % DISTANCE_RANGE + NEAREST;
    const AngleValues& onCircle = Rules().GetAngle(angle);
    int32_t x = point.x + static_cast<int32_t>(distance * onCircle.cosine);
    int32_t y = point.y + static_cast<int32_t>(distance * onCircle.sine);
    x = std::max(std::min(x, visible.right - MARGIN_SIDES), visible.left + MARGIN_SIDES);
    y = std::max(std::min(y, visible.bottom - MARGIN_BOTTOM), visible.top + MARGIN_TOP);
    return {std::clamp(x, 0, std::max(area.cx - 1, 0)), std::clamp(y, 0, std::max(area.cy - 1, 0))};
}

int16_t COvSpellMissileOfPatience::TurnToward(int16_t direction, int16_t wanted) {
    const int32_t difference = wanted - direction;
    int32_t step = difference > 0 ? 1 : -1;
    if (difference >= 9 || difference <= -8) step = -step;
    return static_cast<int16_t>((direction + step + DIRECTIONS) % DIRECTIONS);
}

bool COvSpellMissileOfPatience::Fire(CGameArea* area, int32_t casterId, int32_t targetId, CPoint point, int32_t,
                                     int16_t) {
    CGameObject* caster = FindObject(casterId);
    if (!caster) return Leave(), false;
    if (IsThrower() && g_OVK && g_OVK->m_bPatienceMissileActive) {
        if (!HasLongerState(caster) && caster->GetArea()) {
            auto* fizzle = Picture("SE10FIZZ");
            fizzle->AddToArea(caster->GetArea(), caster->GetPos(), caster->m_nHeight, LIST_FLIGHT, CResRef("MAGIC01"),
                              SOUND_CHANNEL, false, 1);
        }
        return Leave(), false;
    }
    if (!CProjectileOVKGameAnimatingObject::Fire(area, casterId, targetId, point, 0, LIST_FLIGHT)) return false;
    m_drift = {0, 0};
    m_launchHeightOffset = 0;
    m_targetPoint = point;

    const CZorbelin& view = m_pArea->GetView();
    const CRect visible = CRect::FromSize(view.m_ptViewPos, view.m_rectView.Size());
    const CPoint start = ChooseStart(point, visible, {view.m_nAreaWidth, view.m_nAreaHeight}, IsThrower());
    m_pos = start;
    m_precisePos = Precise(start);
    m_casterInParty = Game().GetCharacterPortraitNum(casterId) != -1;

    auto* smoke = Picture("S113SMOK");
    smoke->m_directionCount = 1;
    smoke->SetLRMirroring(false);
    smoke->m_startDelay = SMOKE_DELAY;
    smoke->m_visible = false;
    smoke->AddToArea(m_pArea, start, 0, LIST_FLIGHT, CResRef("MOP902"), SOUND_CHANNEL, false, 1);

    const Form& form = m_casterLevel <= SLING_UP_TO ? SLING : m_casterLevel <= BOW_UP_TO ? BOW : THROWER;
    const int16_t direction = CGameSprite::GetDirection(Stretched(start), Stretched(point));
    auto* launcher = Picture(form.launcher);
    if (form.launcherEveryTick) launcher->m_nAISpeed = 0;
    launcher->m_directionCount = 8;
    launcher->SetLRMirroring(true);
    launcher->m_startDelay = form.launcherDelay;
    launcher->SetNewDirection(direction);
    const int32_t frames =
        (launcher->m_animation ? launcher->GetSequenceLength(launcher->m_animation->m_nCurrentSequence) : 0) & 0xFF;
    launcher->AddToArea(m_pArea, start, 0, LIST_FLIGHT, CResRef(form.launcherSound), SOUND_CHANNEL, false, 1);

    if (form.own) NewVidCell(CResRef(form.own), FADING_CELL);
    m_speed = form.speed;
    m_directionCount = form.directions;
    SetLRMirroring(form.mirrored);
    m_startDelay = frames / form.delayHalves + form.delayAdded;
    if (form.fireSound) m_fireSound = CResRef(form.fireSound);
    if (form.arrivalSound) m_arrivalSound = CResRef(form.arrivalSound);
    SetNewDirection(direction);
    if (!IsThrower()) {
        m_tracksTargetHeight = true;
        return true;
    }

    m_loopKind = PLAY_ONCE_HOLD;
    m_bPlaying = false;
    m_visible = false;
    m_endTime = Game().m_worldTime.m_gameTime + (HasLongerState(caster) ? LONGER_THROWER_TICKS : THROWER_TICKS);
    if (m_casterInParty) {
        if (auto* creature = ObjectAs<CGameSprite>(caster)) creature->m_nMultiFireCount = targetId + 1;
        WaitForPick();
    }
    if (g_OVK) {
        g_OVK->m_bPatienceMissileActive = 1;
        m_holdsFlag = true;
    }
    return true;
}

void COvSpellMissileOfPatience::WaitForPick() const {
    Game().SetState(PointerMode::PickObject, 0);
    Game().SetIconIndex(PICK_MULTI_FIRE);
}

// ---- Flight

void COvSpellMissileOfPatience::AIUpdate() {
    if (IsThrower()) return ThrowerUpdate();
    if (m_startDelay > 1) {
        --m_startDelay;
        return;
    }
    if (m_startDelay == 1) {
        PlaySound(m_fireSound, false, false, SOUND_CHANNEL, true, SOUND_RANGE);
        m_startDelay = 0;
        m_visible = true;
        PlaySound(m_fireSound, m_fireSoundLoops, false, SOUND_CHANNEL, true, SOUND_RANGE);
        return;
    }
    m_speed = static_cast<int16_t>(m_speed + SPEED_GAIN);
    AnimationStep();
}

void COvSpellMissileOfPatience::ThrowerUpdate() {
    if (m_startDelay > 0) {
        if (m_startDelay == SHAKE_AT) {
            PostMessage(std::make_unique<CMessageScreenShake>(SHAKE_TICKS, 1, 1, true, m_nId, m_nId));
            PlaySound(CResRef("MOP903"), false, false, SOUND_CHANNEL, true, SOUND_RANGE);
        }
        if (--m_startDelay == 0) {
            m_visible = true;
            PlaySound(m_fireSound, m_fireSoundLoops, false, SOUND_CHANNEL, true, SOUND_RANGE);
        }
        return;
    }
    if (m_casterInParty && Game().m_pointer.iconIndex != PICK_MULTI_FIRE) {
        LowerFlag();
        return RemoveSelf();
    }
    if (CGameObject* caster = FindObject(m_casterId)) {
        auto* creature = ObjectAs<CGameSprite>(caster);
        const int32_t picked = creature ? creature->m_nMultiFireCount : m_targetId + 1;
        if (picked == 0) {
            LowerFlag();
            return RemoveSelf();
        }
        if (picked != -1) {
            m_targetId = picked - 1;
            if (const CGameObject* target = FindObject(m_targetId)) {
                const int16_t wanted = CGameSprite::GetDirection(Stretched(m_pos), Stretched(target->GetPos()));
                if (m_heading == wanted) {
                    m_bPlaying = true;
                    if (m_animation && m_animation->GetCurrentFrame() == SHOT_FRAME) {
                        TransferEffects(m_casterId, m_targetId, m_targetPoint);
                        if (creature) creature->m_nMultiFireCount = -1;
                        if (m_casterInParty) WaitForPick();
                    }
                } else {
                    SetNewDirection(TurnToward(m_heading, wanted));
                }
            }
        }
    }
    AnimationStep();
}

void COvSpellMissileOfPatience::TransferEffects(int32_t, int32_t, CPoint) {
    auto* bolt = Picture("S113BLAR", LOOP_COUNTED);
    bolt->m_directionCount = DIRECTIONS;
    bolt->SetLRMirroring(true);
    bolt->m_fireSound = CResRef("MOP904");
    bolt->m_arrivalSound = CResRef("MOP905");
    // All that it flies with is given before its Fire, which may be its end.
    bolt->m_drift = {1, 0};
    bolt->m_driftDecay = 1;
    bolt->m_tracksTargetHeight = true;
    bolt->LoadEffectsByType(m_effectList, TO_BOLTS);
    bolt->m_speed = BOLT_SPEED;
    bolt->m_visible = true;
    if (!bolt->Fire(m_pArea, m_casterId, m_targetId, m_targetPoint, BOLT_HEIGHT, LIST_FLIGHT)) return;
    // It leaves from the thrower, not from the caster.
    bolt->m_pos = m_pos;
    bolt->m_precisePos = Precise(m_pos);
    bolt->SetNewDirection(m_heading);
}

// ---- The ends

void COvSpellMissileOfPatience::OnArrival() {
    if (!IsThrower()) {
        if (CGameArea* shown = Game().GetVisibleArea(); shown && shown->GetView().m_pFlashTint) {
            shown->GetView().m_pFlashTint->RestoreTint();
        }
    }
    CProjectileBAM::OnArrival();
}

void COvSpellMissileOfPatience::RemoveSelf() {
    if (IsThrower() && !std::exchange(m_ended, true)) {
        if (CGameArea* shown = Game().GetVisibleArea(); shown && shown->GetView().m_pFlashTint) {
            shown->GetView().m_pFlashTint->RestoreTint();
        }
        if (m_pArea) {
            auto* ending = Picture("S113BLDP");
            ending->m_directionCount = 8;
            ending->SetLRMirroring(true);
            ending->SetNewDirection(m_heading);
            ending->AddToArea(m_pArea, m_pos, 0, LIST_FLIGHT, CResRef("MOP902"), SOUND_CHANNEL, false, 1);
        }
        // A thrower that ends because its caster has readied something else leaves the pointer to that: putting it
        // back to plain would take the player's new pick away from under him.
        if (!PickTakenOver(m_casterId)) Game().SetState(PointerMode::Normal, 0);
        LowerFlag();
    }
    CProjectileOVKGameAnimatingObject::RemoveSelf();
}

// ---- The maker

namespace BuiltInProjectiles {

CProjectile* MissileOfPatience(const BuiltInRequest& request) {
    return new COvSpellMissileOfPatience(static_cast<int16_t>(request.casterLevel));
}

}  // namespace BuiltInProjectiles
