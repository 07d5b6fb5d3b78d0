// The full rebuild: the statistics are made anew from the file and the effects, and the creature then acts on them.
// Its states start and end actions, set its pace and its allegiance, show and hide its overlays, and tell the other
// players what they must see.
#include <cmath>

#include "app/tavosh_engine.h"
#include "app/tavosh_mivrel.h"
#include "net/messages/appearance_messages.h"
#include "net/messages/effect_messages.h"
#include "net/messages/message.h"
#include "net/messages/movement_messages.h"
#include "net/messages/script_messages.h"
#include "screens/world/button_array.h"
#include "video/palette.h"
#include "world/animation/animation_type.h"
#include "world/area/area.h"
#include "world/area/fog_of_war/visibility_map.h"
#include "world/area/search/grid.h"
#include "world/creature/rebuild/rebuild_steps.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/game_options.h"
#include "world/rules/rule_tables.h"
#include "world/script/group.h"
#include "world/visuals/visual_effect.h"

namespace {

using Stats = CDerivedStats;

constexpr int32_t ICON_INTOXICATED = 5;
constexpr int32_t ICON_FATIGUED = 39;
constexpr uint32_t TICKS_PER_HOUR = 4500;  // of the creature's own AI steps, as the hour of game time has ticks
constexpr uint32_t SOBERING_WINDOW = 15;   // one periodic step of every creature falls in it
constexpr int32_t MORALE_MAX = 20;

bool IsLocal(const CGameSprite& creature) { return creature.IsControlledHere(); }

void Post(auto message) { PostMessage(std::move(message)); }

// ---- Before the rebuild

void ResetFigure(CGameSprite& creature) {
    // The effects that replace what the animation says of itself set their overrides again in this rebuild.
    creature.m_animation.m_overrides = 0;
    CGameAnimationType* animation = creature.m_animation.Get();
    SpriteRebuild& rebuild = creature.m_rebuild;
    if (!animation) return;
    animation->ResetMoveScale();
    if (rebuild.m_bReloadColorRanges) {
        for (uint8_t range = 0; range < CCreatureFileHeader::COLOR_COUNT; ++range) {
            animation->SetColorRange(range, creature.m_baseStats.m_colors[range]);
        }
    }
    if (rebuild.m_bClearColorEffects) animation->ClearColorEffectsAll();
}

// A new animation id: the creature takes its new shape where it stands, and keeps its pose.
void ChangeAnimation(CGameSprite& creature) {
    CGameAnimationType* animation = creature.m_animation.Get();
    if (!creature.m_rebuild.m_bRestoreAnimation || !animation ||
        creature.m_baseStats.m_animationId == animation->GetAnimationId()) {
        return;
    }
    creature.UnequipAll(true);
    const CPoint cell = SearchGrid::CellOf(creature.GetPos());
    const bool onMap = creature.GetArea() && animation->GetListType() != CGameObject::LIST_FLIGHT;
    if (onMap) creature.RemoveObjectSearch(cell);

    creature.m_animation.Set(CGameAnimationType::SetAnimationType(
        creature.m_baseStats.m_animationId, creature.m_baseStats.m_colors, creature.m_pose.m_nDirection));
    if (onMap) creature.AddObjectSearch(cell, false);

    const int16_t sequence = creature.m_pose.m_nSequence;
    if (sequence == CGameSprite::SEQ_DIE || sequence == CGameSprite::SEQ_TWITCH || sequence == CGameSprite::SEQ_SLEEP ||
        sequence == CGameSprite::SEQ_AWAKE) {
        creature.SetSequence(CGameSprite::SEQ_READY);
        creature.SetSequence(sequence);
    }
    creature.EquipAll(true);
    Post(CMessageAnimationChange(creature.m_baseStats.m_animationId, creature.GetId(), creature.GetId()));
}

// ---- After it: actions

void ClearForInterruption(CGameSprite& creature) {
    creature.ClearActions();
    creature.m_bInterruptRequested = true;
}

void ContinueBerserk(CGameSprite& creature) {
    if (!creature.m_derivedStats.HasState(STATE_BERSERK) || !creature.m_update.berserkFromMorale) return;
    if (creature.m_curAction.OfType(CAIAction::ATTACK) || creature.m_curAction.OfType(CAIAction::BERSERK)) return;
    creature.ClearActions();
    creature.DropPath();
    creature.m_bInterruptRequested = true;
    CAIAction berserk(CAIAction::BERSERK);
    berserk.m_nParam1 = INT32_MAX;
    creature.AddAction(berserk);
}

void StartOrEndPanic(CGameSprite& creature) {
    const bool before = (creature.m_rebuild.snapshot.generalState & STATE_PANIC) != 0;
    if (creature.m_derivedStats.HasState(STATE_PANIC)) {
        creature.SetCurrAction(CAIAction::NULL_ACTION);
        ClearForInterruption(creature);
        creature.AddAction(CAIAction(CAIAction::PANIC, {-1, -1}, 0, -1));
        return;
    }
    if (before && !creature.m_update.moraleFailure) {
        if (IsLocal(creature)) creature.m_movement.positionChanged = true;
        creature.ClearActions();
        Post(CMessageDropPath(creature.GetId(), creature.GetId()));
        creature.SetCurrAction(creature.GetNextAction());
    }
    if (creature.m_curAction.OfType(CAIAction::BERSERK) || creature.m_curAction.OfType(CAIAction::PANIC)) {
        ClearForInterruption(creature);
        creature.AddAction(CAIAction::NULL_ACTION);
    }
}

void SetAISpeed(CGameSprite& creature) {
    const Stats& stats = creature.m_derivedStats;
    const uint8_t speed = stats.HasState(STATE_SLOWED)   ? CGameObject::AI_SPEED_SLOWED
                          : stats.HasState(STATE_HASTED) ? CGameObject::AI_SPEED_HASTED
                                                         : CGameObject::AI_SPEED_NORMAL;
    if (speed == creature.m_nAISpeed) return;
    Post(CMessageSetAISpeed(speed, creature.GetId(), creature.GetId()));
    creature.m_nAISpeed = speed;
}

void JoinOrLeaveAllies(CGameSprite& creature) {
    CZorGame& game = Game();
    const int32_t id = creature.GetId();
    const uint8_t allegiance = creature.GetAIType().m_nEA;
    if (allegiance == CAIObjectType::EA_CHARMED) {
        game.AddCharacterToAllies(id);
    } else if (allegiance == CAIObjectType::EA_CONTROLED) {
        if (!game.IsAlly(id) && !game.IsFamiliar(id) && !game.IsPartyMember(id)) game.AddCharacterToAllies(id);
    } else if (allegiance >= CAIObjectType::EA_GOODCUTOFF) {
        game.RemoveCharacterFromAllies(id);
    }
}

bool HeldByTimeStop(const CGameSprite& creature) {
    const TimeStopState& timeStop = Game().m_timeStop;
    return timeStop.IsActive() && timeStop.casterId != creature.GetId() &&
           creature.GetActiveStats().GetAtOffset(Stats::OFFSET_IMMUNETOTIMESTOP) == 0;
}

void HoldOrFree(CGameSprite& creature) {
    const Stats& stats = creature.m_derivedStats;
    if (stats.GetAtOffset(Stats::OFFSET_HELD) != 0 || stats.GetAtOffset(Stats::OFFSET_CASTERHOLD) != 0 ||
        stats.HasState(STATE_FROZEN | STATE_STONE) || HeldByTimeStop(creature)) {
        if (creature.m_animation) creature.m_animation->SetMoveScale(0);
        creature.m_movement.m_bMotionAllowed = false;
    } else if (!stats.HasState(STATE_DEAD) || creature.m_pose.m_nSequence == CGameSprite::SEQ_DIE) {
        creature.m_movement.m_bMotionAllowed = true;
    }
}

// ---- Drink and tiredness

void Sober(CGameSprite& creature) {
    CCreatureFileHeader& file = creature.m_baseStats;
    const uint32_t hour = creature.m_nAITick / TICKS_PER_HOUR;
    // Once an hour for every creature, whichever of the fifteen steps its periodic work falls on.
    if (creature.m_nAITick % TICKS_PER_HOUR < TICKS_PER_HOUR - SOBERING_WINDOW) return;
    if (creature.m_rebuild.soberedHour == hour || file.m_intoxication == 0) return;
    creature.m_rebuild.soberedHour = hour;
    const int rate =
        Rules()
            .GetIntoxicationInfo(static_cast<uint8_t>(creature.m_derivedStats.GetAtOffset(Stats::OFFSET_CON)))
            .recoveryRate;
    file.m_intoxication = static_cast<uint8_t>(std::max(0, file.m_intoxication - rate));
}

void FeelDrinkAndFatigue(CGameSprite& creature, bool fatigueIconBefore) {
    Stats& stats = creature.m_derivedStats;
    const C2DArray& intoxication = Rules().Table(CRuleTables::INTOXICATION_MODIFIERS);
    const C2DArray& fatigue = Rules().Table(CRuleTables::FATIGUE_MODIFIERS);

    const int32_t drunk = stats.GetAtOffset(Stats::OFFSET_INTOXICATION);
    if (drunk > 0) {
        Sober(creature);
        const int32_t luck = intoxication.GetAtLong(0, drunk);
        stats.AddAtOffset(Stats::OFFSET_LUCK, luck);
        if (luck != 0) creature.AddPortraitIcon(ICON_INTOXICATED);
        if (!(IsCampaignMode() && creature.GetAIType().m_nEA == CAIObjectType::EA_PC)) {
            CCreatureFileHeader& file = creature.m_baseStats;
            file.m_morale =
                static_cast<uint8_t>(std::clamp(file.m_morale + intoxication.GetAtLong(1, drunk), 0, MORALE_MAX));
        }
    }

    const int32_t luck = fatigue.GetAtLong(0, stats.GetAtOffset(Stats::OFFSET_FATIGUE));
    stats.AddAtOffset(Stats::OFFSET_LUCK, luck);
    if (luck == 0) return;
    creature.AddPortraitIcon(ICON_FATIGUED);
    const uint32_t mode = Game().m_gameSave.m_mode;
    if (!fatigueIconBefore && mode != CGameSave::MODE_CUTSCENE && mode != CGameSave::MODE_DIALOG_WATCHING &&
        mode != CGameSave::MODE_DIALOG_ANSWERING && mode != CGameSave::MODE_CUTSCENE_LIGHT) {
        creature.FeedBack(CGameSprite::FEEDBACK_FATIGUED);
    }
}

// ---- Load and pace

void Encumber(CGameSprite& creature) {
    if (!Game().IsPartyMember(creature.GetId()) || !creature.m_animation) return;
    const auto load = CarriedLoad::Of(creature);
    Stats& stats = creature.m_derivedStats;
    CGameAnimationType& animation = *creature.m_animation.Get();
    const bool cutScene = Game().m_gameSave.m_mode == CGameSave::MODE_CUTSCENE;
    bool changed = true;
    if (load.weight > load.allowance * CGameSprite::WEIGHT_SLOWED / 100 && !cutScene) {
        animation.SetMoveScale(0);
        stats.SetAtOffset(Stats::OFFSET_ENCUMBERANCE, 2);
        animation.SetRunning(false, false);
    } else if (load.weight > load.allowance && !cutScene) {
        if (!IsCampaignMode()) animation.SetMoveScale(animation.GetMoveScale() / 2);
        stats.SetAtOffset(Stats::OFFSET_ENCUMBERANCE, 1);
        animation.SetRunning(false, false);
    } else if (stats.GetAtOffset(Stats::OFFSET_ENCUMBERANCE) != 0) {
        stats.SetAtOffset(Stats::OFFSET_ENCUMBERANCE, 0);
        const bool running = Options().m_bAlwaysRun;
        animation.SetRunning(running, false);
    } else {
        changed = false;
    }
    if (changed && IsCampaignMode() && creature.m_pose.m_nSequence == CGameSprite::SEQ_WALK) {
        creature.DropPath();
        creature.DropSearchRequest();
        creature.ClearActions();
        creature.SetCurrAction(CAIAction::NULL_ACTION);
    }
}

// The step towards the next point of the path, in 1/1024 pixel, where y counts 4/3 as much.
void UpdateWalkingStep(CGameSprite& creature) {
    if (!creature.m_animation || creature.m_movement.path.empty()) return;
    const int32_t scale = creature.m_animation->GetMoveScale();
    if (scale == creature.m_rebuild.snapshot.moveScale) return;
    const CPoint offset = creature.m_movement.waypoint - creature.GetPos();
    const int64_t dx = offset.x;
    const int64_t dy = offset.y;
    const auto distance = static_cast<int64_t>(std::lround(std::sqrt(static_cast<double>(dx * dx + 16 * dy * dy / 9))));
    CPoint& step = creature.m_movement.m_stepExact;
    if (distance == 0) {
        step = {0, 0};
    } else if (scale < 9) {
        step = {static_cast<int32_t>((dx << CGameSprite::EXACT_SCALE) * scale / distance),
                static_cast<int32_t>(4 * dy / 3 * 1024 * scale / distance)};
    } else {
        const int64_t steps = distance >= scale ? (distance + scale / 2) / scale : 1;
        step = {static_cast<int32_t>((dx << CGameSprite::EXACT_SCALE) / steps),
                static_cast<int32_t>(4 * dy / 3 * 1024 / steps)};
    }
}

// ---- The figure

void ShowFalseColours(CGameSprite& creature) {
    CGameAnimationType* animation = creature.m_animation.Get();
    const Stats& current = creature.GetActiveStats();
    if (!animation || !animation->IsFalseColor()) return;
    const auto colour = [&](uint8_t color) {
        creature.m_rebuild.m_bReloadColorRanges = true;
        for (uint8_t range = 0; range < CCreatureFileHeader::COLOR_COUNT; ++range) {
            creature.m_derivedStats.m_colorRanges.push_back({range, color});
            animation->SetColorRange(range, color);
        }
    };
    if (current.HasState(STATE_STONE)) {
        colour(CVidPalette::STONE);
    } else if (current.HasState(STATE_FROZEN)) {
        colour(CVidPalette::ICE);
        animation->SetColorRangeAll(CVidPalette::ICE);
    }
}

// What the other players were told last differs from what is so now: in content, not only in length, since a change
// that keeps the count (one tint giving way to another) would leave their copies in the old colours for good.
void TellOtherPlayers(CGameSprite& creature) {
    if (!creature.GetArea() || !IsLocal(creature)) return;
    creature.m_movement.positionChanged = true;
    const Stats& stats = creature.m_derivedStats;
    SpriteNetwork& sent = creature.m_network;
    if (!(stats.m_colorRanges == sent.sentColorRanges) || !(stats.m_colorEffects == sent.sentColorEffects)) {
        Post(CMessageColorUpdate(&creature, creature.GetId(), creature.GetId()));
        sent.sentColorRanges = stats.m_colorRanges;
        sent.sentColorEffects = stats.m_colorEffects;
    }
    if (!(stats.m_immunityWeapon == sent.sentWeaponImmunities)) {
        Post(CMessageWeaponImmumityUpdate(&creature, creature.GetId(), creature.GetId()));
        sent.sentWeaponImmunities = stats.m_immunityWeapon;
    }
}

bool AnyActive(const CImmunitiesSpellLevelDecrementing& table) {
    return std::ranges::any_of(table, [](const CSpellLevelDecrementing& level) { return level.m_active; });
}

void ShowProtections(CGameSprite& creature) {
    const Stats& stats = creature.m_derivedStats;
    if (stats.GetAtOffset(Stats::OFFSET_PREVENTSPELLPROTECTIONEFFECTS) != 0 || stats.HasState(STATE_DEAD) ||
        !IsLocal(creature)) {
        return;
    }
    const bool turning = !stats.m_bounceProjectile.empty() || !stats.m_bounceEffect.empty() ||
                         AnyActive(stats.m_immunityLevelDecrement) || !stats.m_bounceSchool.empty() ||
                         !stats.m_bounceSecondary.empty() || !stats.m_bounceSpell.empty() ||
                         !stats.m_immunitySecondaryDecrement.empty() || !stats.m_bounceSchoolDecrement.empty() ||
                         !stats.m_bounceSecondaryDecrement.empty() || stats.GetAtOffset(Stats::OFFSET_CHAOSSHIELD) >= 1;
    if (turning) creature.AddVVC("spturni2");
    if (AnyActive(stats.m_bounceLevelDecrement) || !stats.m_immunitySchool.empty() ||
        !stats.m_immunitySecondary.empty() || !stats.m_immunitySchoolDecrement.empty()) {
        creature.AddVVC("spmagglo");
    }
    if (AnyActive(stats.m_spellTrapLevel)) creature.AddVVC("spmagglo");
}

void TellTheFogOfWar(CGameSprite& creature) {
    CGameArea* area = creature.GetArea();
    if (!area) return;
    const bool explores = creature.m_derivedStats.GetAtOffset(Stats::OFFSET_EXPLORE) != 0;
    const bool onMap = area->GetVisibility().IsCharacterIdOnMap(creature.GetId());
    if (explores && !onMap) Post(CMessageVisibilityMapMove(true, creature.GetId(), creature.GetId()));
    if (!explores && onMap && !Game().IsPartyMember(creature.GetId())) {
        Post(CMessageVisibilityMapMove(false, creature.GetId(), creature.GetId()));
    }
}

}  // namespace

void CGameSprite::EndVisualsWithoutCause(int32_t puppetTypeBefore) {
    using Kind = CMessageVisualEffect::Kind;
    constexpr uint32_t SPELL_STATE_PAIN_MIRROR = 180;
    constexpr uint32_t SPELL_STATE_GUARDIAN_MANTLE = 182;
    constexpr uint32_t SPELL_STATE_ARMOR = 186;
    constexpr uint32_t SPELL_STATE_CLOAK_OF_WARDING = 187;
    const Stats& stats = m_derivedStats;
    const SpriteVisuals& shown = m_visuals;
    const auto off = [&](Kind kind, uint8_t value = 0) { Post(CMessageVisualEffect(kind, value, GetId(), GetId())); };
    const auto unheld = [&](Stats::StatId stat) { return stats.GetAtOffset(stat) == 0; };

    if (shown.blur && !stats.HasState(STATE_BLURRED)) off(Kind::BLUR);
    if (m_mirrorImageCount != 0 && !stats.HasState(STATE_MIRRORIMAGE)) off(Kind::MIRROR_IMAGES);
    if (shown.invisibility && !stats.HasState(STATE_INVISIBLE) && !stats.HasImprovedInvisibility() &&
        puppetTypeBefore != 1) {
        off(Kind::INVISIBILITY);
    }
    if (shown.entangle.on && unheld(Stats::OFFSET_ENTANGLE)) off(Kind::ENTANGLE);
    if (shown.sanctuary.on && unheld(Stats::OFFSET_SANCTUARY)) off(Kind::SANCTUARY);
    if (shown.minorGlobe.on && unheld(Stats::OFFSET_MINORGLOBE)) off(Kind::MINOR_GLOBE);
    if (shown.shieldGlobe.on && unheld(Stats::OFFSET_SHIELDGLOBE)) off(Kind::SHIELD_GLOBE);
    if (shown.greasePool.on && unheld(Stats::OFFSET_GREASE)) off(Kind::GREASE_POOL);
    if (shown.webHold.on && unheld(Stats::OFFSET_WEB)) off(Kind::WEB_HOLD);
    if (shown.m_painMirrorCount != 0 && !stats.GetSpellState(SPELL_STATE_PAIN_MIRROR))
        off(Kind::PAIN_MIRROR, shown.m_painMirrorCount);
    if (shown.m_guardianMantle && !stats.GetSpellState(SPELL_STATE_GUARDIAN_MANTLE)) off(Kind::GUARDIAN_MANTLE, 1);
    if (shown.m_cloakOfWarding > 0 && !stats.GetSpellState(SPELL_STATE_CLOAK_OF_WARDING)) {
        off(Kind::CLOAK_OF_WARDING, static_cast<uint8_t>(shown.m_cloakOfWarding));
    }
    if (shown.m_armorPoints > 0 && !stats.GetSpellState(SPELL_STATE_ARMOR)) off(Kind::ARMOR, shown.m_armorPoints);
}

CarriedLoad CarriedLoad::Of(const CGameSprite& creature) {
    const CDerivedStats& stats = creature.m_derivedStats;
    const int column = CRuleTables::STRENGTH_COLUMN_WEIGHT_ALLOWANCE;
    const int32_t allowance =
        Rules().Table(CRuleTables::STRENGTH_MODIFIERS).GetAtLong(column, stats.GetAtOffset(Stats::OFFSET_STR)) +
        Rules()
            .Table(CRuleTables::STRENGTH_EXTRA_MODIFIERS)
            .GetAtLong(column, stats.GetAtOffset(Stats::OFFSET_STREXTRA));
    return {creature.GetCarriedWeight(), static_cast<uint32_t>(allowance)};
}

CTavoshEngine* ActiveEngine() { return g_pTavoshMivrel ? g_pTavoshMivrel->GetActiveEngine() : nullptr; }

int RunFullRebuild(CGameSprite& creature, bool& aiTypeImmunitiesChanged) {
    SpriteRebuild& rebuild = creature.m_rebuild;
    const int32_t puppetTypeBefore = creature.m_derivedStats.GetAtOffset(Stats::OFFSET_PUPPETTYPE);

    rebuild.m_bEffectsChanged = false;
    creature.m_tempStats = creature.m_derivedStats;
    if (!rebuild.rebuiltOnce) creature.TakeRebuildSnapshot();

    ResetFigure(creature);
    ChangeAnimation(creature);
    if (rebuild.m_bClearColorEffects || rebuild.m_bSendColorReset) {
        Post(CMessageColorReset(creature.GetId(), creature.GetId()));
    }
    rebuild.m_bReloadColorRanges = rebuild.m_bClearColorEffects = rebuild.m_bSendColorReset = false;
    rebuild.m_bRestoreAnimation = false;

    const bool fatigueIconBefore = creature.IsOnPortraitIconList(ICON_FATIGUED);
    creature.m_status.m_portraitIcons.clear();
    Game().UpdatePortrait(Game().GetCharacterPortraitNum(creature.GetId()), 1);

    const int result = creature.HandleEffects() ? 1 : 0;
    if (!(creature.m_tempStats.m_immunityAIType == creature.m_derivedStats.m_immunityAIType)) {
        aiTypeImmunitiesChanged = true;
    }
    rebuild.rebuiltOnce = true;

    ContinueBerserk(creature);
    StartOrEndPanic(creature);
    SetAISpeed(creature);
    creature.EndVisualsWithoutCause(puppetTypeBefore);
    JoinOrLeaveAllies(creature);
    HoldOrFree(creature);
    FeelDrinkAndFatigue(creature, fatigueIconBefore);
    creature.CheckStatsChange();

    if (Game().IsPartyMember(creature.GetId()) && creature.m_presence.m_bSelected &&
        Game().GetGroup().GetCount() == 1 && Game().m_gameSave.m_mode == CGameSave::MODE_NORMAL) {
        Game().GetButtonArray().UpdateButtons();
    }
    Encumber(creature);
    UpdateWalkingStep(creature);
    ShowFalseColours(creature);
    TellOtherPlayers(creature);
    ShowProtections(creature);
    if (auto* visual = dynamic_cast<CVisualEffect*>(FindObject(creature.m_highlight.m_nVisualEffectId))) {
        visual->SetRenderMask();
    }
    TellTheFogOfWar(creature);
    return result;
}
