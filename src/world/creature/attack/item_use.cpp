// Using an item's ability on an object or at a point: walk into reach, turn, wait for the round's cast and the use's
// delay, then fire its projectile with its effects and spend the charge. The item is looked for anew on every tick:
// one kept from the first would be left dangling by an item taken away meanwhile.
#include <algorithm>
#include <utility>

#include "foundation/engine_settings.h"
#include "net/messages/action_messages.h"
#include "net/messages/effect_messages.h"
#include "net/messages/movement_messages.h"
#include "net/messages/text_messages.h"
#include "video/palette.h"
#include "world/animation/animation_type.h"
#include "world/area/area.h"
#include "world/area/search/path_search.h"
#include "world/creature/attack/delivery.h"
#include "world/creature/attack/strike.h"
#include "world/creature/sprite.h"
#include "world/creature/stat_ids.h"
#include "world/effects/effect.h"
#include "world/effects/opcodes.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/game/object_array.h"
#include "world/projectiles/animating_object.h"
#include "world/projectiles/projectile.h"
#include "world/rules/button_data.h"
#include "world/rules/item.h"
#include "world/rules/rule_tables.h"

namespace {

using Stats = CDerivedStats;
using Effect = CGameEffectBase;

constexpr uint8_t TARGET_KIND_SELF = 3;  // an ability with no range, that needs no sight of anything
constexpr uint16_t PLAIN_PROJECTILE = 1;
constexpr uint16_t DEPLETED_UNUSABLE = 3;
constexpr uint32_t REFUSES_UNSEEN_TARGET = 0x04000000;  // ability flag
constexpr uint32_t SENDS_HIT_TRIGGER = 0x00000400;      // ability flag: bit 2 of its second byte
constexpr uint16_t ITEM_TYPE_POTION = 9;
constexpr uint32_t ITEM_MAY_FIZZLE = 0x40;
constexpr uint32_t ITEM_USED_AT_ONCE = 0x4000;  // engine mode 3
constexpr uint8_t READIED_AT_ONCE = 5;          // the readied button's target kind, engine mode 3
constexpr int32_t CAMPAIGN_USE_DELAY = 20;      // ticks, whatever the campaign's shorter round
constexpr uint32_t SPELL_STATE_FIZZLING = 134;
constexpr uint32_t ITEM_TYPE_REFUSED_TEXT = 9382;
constexpr uint32_t TEXT_COLOR = 0xBED7D7;
constexpr const char* FIZZLE_ANIMATION = "SE10FIZZ";
constexpr const char* FIZZLE_SOUND = "MAGIC01";
constexpr uint8_t ALL_TOOLBAR = 255;

// Auto-pause reasons.
constexpr uint32_t PAUSE_TARGET_GONE = 0x20;
constexpr uint32_t PAUSE_ACTION_DONE = 0x40;

struct Found {
    CItem* item = nullptr;
    int16_t slot = NO_SLOT;
    int16_t abilityIndex = 0;
    const Item_ability_st* ability = nullptr;
};

// The item of the action: by name among all slots, or in its slot; `checkName` also holds the item found to the
// expected name. Nothing when it is gone.
std::optional<Found> FindItemInUse(const CGameSprite& user, bool checkName) {
    const CAIAction& action = user.m_curAction;
    Found found;
    const std::string_view wanted = action.m_sString1.View();
    if (!wanted.empty()) {
        for (size_t slot = 0; slot < user.m_equipment.m_items.size(); ++slot) {
            const CItem* item = user.m_equipment.m_items[slot].get();
            if (item && EqualsNoCase(item->GetResRef().GetResRefStr(), wanted)) {
                found.item = user.m_equipment.m_items[slot].get();
                found.slot = static_cast<int16_t>(slot);
                break;
            }
        }
    } else if (action.m_nParam1 >= 0) {
        found.slot = static_cast<int16_t>(action.m_nParam1);
        found.item = user.m_equipment.GetItem(found.slot);
    }
    if (!found.item) return std::nullopt;
    const std::string_view expected = action.m_sString2.View();
    if (checkName && !expected.empty() && !EqualsNoCase(found.item->GetResRef().GetResRefStr(), expected))
        return std::nullopt;
    found.abilityIndex = static_cast<int16_t>(action.m_nParam2);
    found.ability = found.item->GetAbility(found.abilityIndex);
    if (!found.ability) return std::nullopt;
    return found;
}

CAbilityId AbilityKey(const Found& found) {
    return {.m_nKind = CAbilityId::KIND_ITEM, .m_nSlot = found.slot, .m_nAbility = found.abilityIndex};
}

void SelfTrigger(const CGameSprite& creature, const CAITrigger& trigger) {
    PostMessage(CMessageSetTrigger(trigger, creature.GetId(), creature.GetId()));
}

// A drained ability that stays: said, told to the scripts, and the buttons count it down.
bool RefusedAsDrained(CGameSprite& user, const Found& found) {
    const Item_ability_st& ability = *found.ability;
    if (ability.depletion != DEPLETED_UNUSABLE || ability.maxCharges == 0 ||
        found.item->GetUsageCount(found.abilityIndex) != 0)
        return false;
    user.FeedBack(CGameSprite::FEEDBACK_ITEM_DRAINED);
    CAITrigger trigger(CAITrigger::UNUSABLE, 0);
    trigger.m_sString1 = found.item->GetResRef().GetResRefStr();
    SelfTrigger(user, trigger);
    user.CheckQuickLists(AbilityKey(found), -1, false);
    user.UpdateToolbar(ALL_TOOLBAR);
    return true;
}

// The user's own half of the size allowance, at least 0: cut to a byte, the -1 of a figure with no room would wrap to
// 255 cells of reach.
int32_t OwnAllowance(const CGameSprite& user) { return std::max(0, (user.GetPersonalSpace() - 1) >> 1); }

int64_t CellDistanceSquared(CPoint from, CPoint to) {
    const int64_t dx = from.x / CPathSearch::GRID_SQUARE_SIZEX - to.x / CPathSearch::GRID_SQUARE_SIZEX;
    const int64_t dy = from.y / CPathSearch::GRID_SQUARE_SIZEY - to.y / CPathSearch::GRID_SQUARE_SIZEY;
    return dx * dx + dy * dy;
}

bool WithinReach(const CGameSprite& user, int64_t reach, CPoint target) {
    const int64_t distance = CellDistanceSquared(user.GetPos(), target);
    const int64_t fudged = reach + CGameSprite::RANGE_FUDGE;
    return reach * reach >= distance || (user.m_swing.busy && fudged * fudged >= distance);
}

void SendOwnEffect(CGameSprite& user, uint16_t opcode) {
    Item_effect_st record;
    CGameEffect::ClearItemEffect(&record, opcode);
    record.timing = Effect::EFFECTTYPE_PERMANENT;
    auto effect = CGameEffect::DecodeEffect(record, user.GetPos(), user.GetId(), Effect::NO_POINT, NO_OBJECT);
    PostMessage(CMessageAddEffect(std::move(effect), user.GetId(), user.GetId()));
}

// Waits for the round of an earlier cast or use to run out; answers whether the use may begin.
bool StartCasting(CGameSprite& user, bool firstTick) {
    SpriteActionState& state = user.m_action;
    if (state.roundTicks == SpriteActionState::ROUND_RESTING) {
        state.roundTicks = 0;
        state.roundStarted = true;
    } else if (firstTick) {
        state.roundStarted = false;
    }
    return state.roundStarted;
}

// Under a spell state that spoils it, an item of that kind only fizzles.
bool Fizzles(CGameSprite& user, const CItem& item) {
    if (!user.GetActiveStats().GetSpellState(SPELL_STATE_FIZZLING) || !(item.GetFlagsFile() & ITEM_MAY_FIZZLE))
        return false;
    if (CGameArea* area = user.GetArea()) {
        auto made =
            std::make_unique<CProjectileOVKGameAnimatingObject>(CResRef(FIZZLE_ANIMATION), CResRef(FIZZLE_SOUND));
        if (auto* object = Game().GetObjectArray().Add(std::move(made)))
            object->AddToArea(area, user.GetPos(), user.m_nHeight, CGameObject::LIST_FLIGHT);
    }
    return true;
}

CProjectile* MakeProjectile(CGameSprite& user, uint16_t id, const Item_ability_st& ability) {
    CProjectile* projectile = CProjectile::DecodeProjectile(id, &user, 1, nullptr);
    if (projectile) projectile->SetSendsHitTrigger((ability.flags & SENDS_HIT_TRIGGER) != 0);
    return projectile;
}

void Fire(CGameSprite& user, std::unique_ptr<CProjectile, CBounceEntry::FreeProjectile>& loaded, int32_t targetId,
          CPoint target) {
    if (!loaded) return;
    const int32_t height = loaded->DetermineHeight(&user);
    PostMessage(
        CMessageFireProjectile(loaded->GetProjectileType(), targetId, target, height, user.GetId(), user.GetId()));
    // The area owns it from now on, if it is still there at all.
    loaded.release()->Fire(user.GetArea(), user.GetId(), targetId, target, height, CGameObject::LIST_FRONT);
}

// The sequence that the item's use plays: the code of the first character in its row of the use animations, not the
// value of a digit.
void PlayUseAnimation(CGameSprite& user, const CItem& item) {
    const C2DArray& table = Rules().Table(CRuleTables::ITEM_ANIMATION);
    const CString& cell = table.GetAt(CRuleTables::ITEM_SEQUENCE, item.GetResRef().GetResRefStr());
    if (cell == table.GetDefault() || cell.View().empty()) return;
    const int32_t sequence = static_cast<unsigned char>(cell.View().front());
    PostMessage(CMessageSetSequence(static_cast<int16_t>(sequence), user.GetId(), user.GetId()));
}

void SpendCharge(CGameSprite& user, const Found& found) {
    const int32_t left = std::max(0, found.item->GetUsageCount(found.abilityIndex) - 1);
    found.item->SetUsageCount(found.abilityIndex, static_cast<uint16_t>(left));
    const bool counted = found.ability->maxCharges != 0;
    const CAbilityId key = AbilityKey(found);
    user.CheckIfUsedUp(found.slot, found.abilityIndex);
    if (counted) {
        user.CheckQuickLists(key, -1, false);
        user.UpdateToolbar(ALL_TOOLBAR);
    }
}

bool Unseen(const CGameSprite& target) {
    const Stats& stats = target.GetActiveStats();
    return stats.HasState(STATE_INVISIBLE) || stats.HasImprovedInvisibility() ||
           stats.GetAtOffset(Stats::OFFSET_SANCTUARY) != 0;
}

}  // namespace

int16_t CGameSprite::UseItem(CGameAIBase* target) {
    if (!target) return ACTION_ERROR;
    auto* creature = target->GetObjectType() == CGameObject::TYPE_SPRITE ? static_cast<CGameSprite*>(target) : nullptr;
    if (creature && !creature->IsFullyActive()) return ACTION_ERROR;

    const bool firstTick = m_nActionTicks == 0;
    std::optional<Found> found = FindItemInUse(*this, true);
    if (!found) return ACTION_ERROR;
    const Item_ability_st& ability = *found->ability;

    if (creature && creature != this && (ability.flags & REFUSES_UNSEEN_TARGET) && !GetCanSeeInvisible() &&
        Unseen(*creature)) {
        FeedBack(FEEDBACK_SPELLABORTED_TARGETINVISIBLEORSANCTUARY);
        ClickRecord& clicked = Game().m_pointer.lastClick;
        if (clicked.targetId == target->GetId()) clicked = {};
        AutoPause(PAUSE_TARGET_GONE);
        SelfTrigger(*this, CAITrigger(CAITrigger::TARGETUNREACHABLE, m_curAction.m_target, 0));
        return ACTION_ERROR;
    }
    if (GetActiveStats().m_unusableItemTypes.OnList(found->item->GetItemType())) {
        const LineStyle style{.nameColor = CVidPalette::RANGE_COLORS[m_baseStats.m_colors[COLOR_MAJOR]],
                              .textColor = TEXT_COLOR};
        PostMessage(CMessageDisplayTextRef(GetNameRef(), ITEM_TYPE_REFUSED_TEXT, style, GetId(), GetId()));
        return ACTION_ERROR;
    }
    if (RefusedAsDrained(*this, *found)) return ACTION_ERROR;

    const CPoint targetPoint = target->GetPos();
    if (ability.targetType != TARGET_KIND_SELF) {
        const int32_t allowance =
            creature ? SizeAllowance(GetPersonalSpace(), creature->GetPersonalSpace()) : OwnAllowance(*this);
        const bool seen =
            !creature || (GetArea() && GetArea()->CheckLOS(targetPoint, GetPos(), GetVisibleTerrainTable(), false,
                                                           GetVisualRange()));
        if (!WithinReach(*this, int64_t{ability.range} + 1 + allowance, targetPoint) || !seen) {
            const int16_t walk = MoveToObject(target);
            return walk == ACTION_DONE ? ACTION_INTERRUPTABLE : walk;
        }
    }
    if (!m_movement.path.empty()) PostMessage(CMessageDropPath(GetId(), GetId()));
    if (!IsCampaignMode()) {
        PostMessage(CMessageSetDirection(targetPoint, GetId(), GetId()));
        if (!m_swing.busy && m_pose.m_nDirection != GetDirection(targetPoint)) return ACTION_NORMAL;
    }
    m_swing.busy = true;

    const bool begun = StartCasting(*this, firstTick);
    int32_t delay = 0;
    if (IsCampaignMode()) {
        const bool atOnce = (found->item->GetFlagsFile() & ITEM_USED_AT_ONCE) ||
                            m_quickUse.current.m_abilityId.m_nTargetType == READIED_AT_ONCE;
        delay = atOnce ? 0 : CAMPAIGN_USE_DELAY;
    } else {
        delay = found->item->GetItemType() == ITEM_TYPE_POTION ? 0 : 2 * CGameAnimationType::ROUND_LENGTH / 10;
    }
    if (m_nActionTicks < delay || !begun) return ACTION_INTERRUPTABLE;

    const bool atOther = target != this;
    if (!IsCampaignMode() && atOther) {
        if (GetActiveStats().HasState(STATE_INVISIBLE)) SendOwnEffect(*this, OPCODE_FORCE_VISIBLE);
        if (GetActiveStats().GetAtOffset(Stats::OFFSET_SANCTUARY) != 0) SendOwnEffect(*this, OPCODE_DISPEL_SANCTUARY);
    }
    // The item once more, and still the one that the action named: another put in its slot during the wait would
    // otherwise be fired in its place and spend its own charge.
    found = FindItemInUse(*this, true);
    if (!found) return ACTION_ERROR;
    const Item_ability_st& firing = *found->ability;
    if (IsCampaignMode()) {
        if (firing.effects.count == 0) {
            AutoPause(PAUSE_ACTION_DONE);
            return ACTION_DONE;
        }
        if (atOther && GetActiveStats().HasState(STATE_INVISIBLE)) SendOwnEffect(*this, OPCODE_FORCE_VISIBLE);
    }
    if (Fizzles(*this, *found->item)) return ACTION_ERROR;

    const uint16_t projectileId = firing.targetType == TARGET_KIND_SELF ? PLAIN_PROJECTILE : firing.projectile;
    m_loadedProjectile.reset(MakeProjectile(*this, projectileId, firing));
    const EffectDelivery delivery{.user = *this,
                                  .target = target,
                                  .targetPoint = targetPoint,
                                  .flies = true,
                                  .projectile = m_loadedProjectile.get()};
    for (int index = 0; index < firing.effects.count; ++index)
        delivery.Deliver(found->item->GetAbilityEffect(found->abilityIndex, index, this));
    Fire(*this, m_loadedProjectile, target->GetId(), targetPoint);

    // Targets picked during this use are for the order that follows it: taken now, they would be struck with this
    // item, and that order would lose them.
    std::vector<int32_t> further;
    if (!m_quickUse.furtherTargetsAwaitOrder) further = std::exchange(m_quickUse.furtherTargets, {});
    if (!further.empty()) further.pop_back();
    for (const int32_t id : further) {
        if (CGameObject* other = FindObject(id)) FireItem(found->item, found->abilityIndex, other);
    }

    PlayUseAnimation(*this, *found->item);
    SpendCharge(*this, *found);
    AutoPause(PAUSE_ACTION_DONE);
    return ACTION_DONE;
}

int16_t CGameSprite::UseItemPoint() {
    const CPoint point = m_curAction.m_ptDest;
    const bool firstTick = m_nActionTicks == 0;
    std::optional<Found> found = FindItemInUse(*this, false);
    if (!found) return ACTION_ERROR;
    if (RefusedAsDrained(*this, *found)) return ACTION_ERROR;

    const int64_t reach = int64_t{found->ability->range} + 1 + OwnAllowance(*this);
    const bool seen =
        GetArea() && GetArea()->CheckLOS(point, GetPos(), GetVisibleTerrainTable(), false, GetVisualRange());
    if (!WithinReach(*this, reach, point) || !seen) {
        const int16_t walk = MoveToPoint(point);
        return walk == ACTION_DONE ? ACTION_INTERRUPTABLE : walk;
    }
    if (!m_movement.path.empty()) PostMessage(CMessageDropPath(GetId(), GetId()));
    m_swing.busy = true;
    if (m_pose.m_nDirection != GetDirection(point)) {
        PostMessage(CMessageSetDirection(point, GetId(), GetId()));
        return ACTION_NORMAL;
    }

    const bool begun = StartCasting(*this, firstTick);
    if (m_nActionTicks < CGameAnimationType::ROUND_LENGTH / 5 || !begun) return ACTION_INTERRUPTABLE;
    found = FindItemInUse(*this, false);
    if (!found) return ACTION_ERROR;
    const Item_ability_st& firing = *found->ability;
    if (firing.effects.count == 0) {
        AutoPause(PAUSE_ACTION_DONE);
        return ACTION_DONE;
    }
    if (GetActiveStats().HasState(STATE_INVISIBLE)) SendOwnEffect(*this, OPCODE_FORCE_VISIBLE);
    if (!IsCampaignMode() && GetActiveStats().GetAtOffset(Stats::OFFSET_SANCTUARY) != 0)
        SendOwnEffect(*this, OPCODE_DISPEL_SANCTUARY);
    if (Fizzles(*this, *found->item)) return ACTION_ERROR;

    m_loadedProjectile.reset(MakeProjectile(*this, firing.projectile, firing));
    const EffectDelivery delivery{
        .user = *this, .target = nullptr, .targetPoint = point, .flies = true, .projectile = m_loadedProjectile.get()};
    for (int index = 0; index < firing.effects.count; ++index)
        delivery.Deliver(found->item->GetAbilityEffect(found->abilityIndex, index, this));
    Fire(*this, m_loadedProjectile, NO_OBJECT, point);

    std::vector<CPoint> further;
    if (!m_quickUse.furtherTargetsAwaitOrder) further = std::exchange(m_quickUse.furtherTargetPoints, {});
    if (!further.empty()) further.pop_back();
    for (const CPoint at : further) FireItemPoint(found->item, found->abilityIndex, at);

    PlayUseAnimation(*this, *found->item);
    SpendCharge(*this, *found);
    AutoPause(PAUSE_ACTION_DONE);
    return ACTION_DONE;
}
