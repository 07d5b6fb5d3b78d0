// Guarding an object or a point, and running away: each one tick of its action.
#include <algorithm>
#include <cstdlib>
#include <utility>

#include "foundation/engine_settings.h"
#include "foundation/random.h"
#include "net/messages/movement_messages.h"
#include "screens/view/zorbelin.h"
#include "world/animation/animation.h"
#include "world/animation/animation_type.h"
#include "world/area/area.h"
#include "world/area/search/grid.h"
#include "world/area/search/search_bitmap.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/objects/trigger_region.h"
#include "world/rules/item.h"
#include "world/script/ai_util.h"

namespace {

using S = CGameSprite;
using enum SpriteSequences::Sequence;

constexpr int32_t UNLIMITED_GUARD = 5000;  // cells, for a radius of 0
constexpr int32_t FOLLOW_DISTANCE = 6;     // squares that a guard lets its charge get ahead
constexpr int32_t LEAVE_POINT_DISTANCE = 2;
constexpr int16_t EXIT_TERRAIN = 14;  // the cells along an edge that lead out of the area
constexpr uint8_t MORALE_CALM_AT_LAST = 20;
constexpr int16_t LEAVE_DELAY = 15 * 60;
constexpr int32_t RUN_AWAY_DISTANCE = 200;
constexpr int32_t RUN_AWAY_RETRIES = 120;
constexpr uint16_t DEPLETED_IS_DRAINED = 3;
constexpr uint8_t ATTACK_RANGED = 2;
constexpr uint8_t ATTACK_LAUNCHER_EMPTY = 4;

// The weapon in hand and its ability, when it can be used now.
struct Readiness {
    bool hasItem = false;
    const Item_ability_st* ability = nullptr;
};

Readiness WeaponReady(const S& creature) {
    const CItem* item = creature.m_equipment.GetItem(creature.m_equipment.m_selectedWeapon);
    if (!item) return {};
    const int index = creature.m_equipment.m_selectedAbility;
    const Item_ability_st* ability = item->GetAbility(index);
    if (!ability || ability->attackType == ATTACK_LAUNCHER_EMPTY) return {true, nullptr};
    if (ability->depletion == DEPLETED_IS_DRAINED && ability->maxCharges != 0 && item->GetUsageCount(index) == 0)
        return {true, nullptr};
    return {true, ability};
}

uint8_t PersonalSpaceOf(const CGameSprite& creature) {
    const CGameAnimation& animation = creature.m_animation;
    if (animation.m_overrides & CGameAnimation::OVERRIDE_PERSONAL_SPACE) return animation.m_personalSpace;
    return animation ? animation->GetPersonalSpace() : creature.GetPersonalSpace();
}

// How much nearer than the cells between them two creatures stand: signed, so that two small ones reach no farther
// than one cell rather than wrapping round to hundreds.
int32_t Allowance(const S& creature, const S* other) {
    const int32_t own = (PersonalSpaceOf(creature) - 1) >> 1;
    if (!other) return own;
    return std::max(0, own + ((PersonalSpaceOf(*other) - 1) >> 1) - 1);
}

CPoint CellOf(const CGameObject& object) { return SearchGrid::CellOf(object.GetPos()); }

int64_t EuclideanSquare(CPoint a, CPoint b) {
    const int64_t dx = a.x - b.x;
    const int64_t dy = a.y - b.y;
    return dx * dx + dy * dy;
}

int64_t Distance(const Item_ability_st& ability, CPoint a, CPoint b) {
    if (ability.attackType == ATTACK_RANGED) return EuclideanSquare(a, b);
    const int64_t squares = CAIUtil::CountSquares(a, b);
    return squares * squares;
}

// A walk that ends is no end of the guard.
int16_t KeepGuarding(int16_t result) {
    return result == S::ACTION_DONE || result == S::ACTION_ERROR ? S::ACTION_INTERRUPTABLE : result;
}

bool Present(const CGameAIBase* target) {
    const auto* creature = ObjectAs<CGameSprite>(target);
    if (!creature) return true;
    return creature->IsFullyActive();
}

bool IsEmpty(const CAIObjectType& selector) {
    const auto same = [&](const CAIObjectType& other) {
        return selector.m_nEA == other.m_nEA && selector.m_nGeneral == other.m_nGeneral &&
               selector.m_nRace == other.m_nRace && selector.m_nClass == other.m_nClass &&
               selector.m_nSpecific == other.m_nSpecific && selector.m_nGender == other.m_nGender &&
               selector.m_nAlignment == other.m_nAlignment && selector.m_nInstance == other.m_nInstance;
    };
    return same(CAIObjectType::NOONE) || same(CAIObjectType::NOT_SPRITE);
}

S* Resolve(S& creature, const CAIObjectType& selector) {
    if (IsEmpty(selector)) return nullptr;
    return ObjectAs<S>(selector.GetShareType(&creature, CGameObject::TYPE_SPRITE));
}

// A guard steps in: it stops walking, starts a round and swings.
int16_t StrikeAt(S& creature, S& enemy) {
    if (!creature.m_movement.path.empty()) PostMessage(CMessageDropPath(creature.GetId(), creature.GetId()));
    if (creature.m_swing.frame == SpriteSwing::NO_ROUND) creature.m_swing.frame = SpriteSwing::ROUND_STARTS;
    return static_cast<int16_t>(creature.Swing(&enemy));
}

// The guard goes back to its post, and takes up its watch there.
int16_t ReturnToPoint(S& creature, CPoint point) {
    creature.AddAction(creature.m_curAction);
    CAIAction move(CAIAction::MOVETOPOINT, point, 0, -1);
    move.m_nParam3 = 1;
    creature.AddAction(move);
    return S::ACTION_DONE;
}

bool Walking(const S& creature) { return !creature.m_movement.path.empty() || creature.m_movement.request; }

}  // namespace

int16_t CGameSprite::ProtectObject(CGameAIBase* target) {
    int32_t radius = static_cast<int16_t>(m_curAction.m_nParam1 / 16);
    if (radius == 0) radius = UNLIMITED_GUARD;
    if (!target || !Present(target)) return ACTION_ERROR;

    const Readiness weapon = WeaponReady(*this);
    if (!weapon.hasItem) {
        EquipMostDamagingMelee();
        return ACTION_INTERRUPTABLE;
    }
    if (!weapon.ability) return ACTION_NORMAL;

    const CAIObjectType& theirs = target->m_last.m_lAttacker;
    const CAIObjectType& mine = m_last.m_lAttacker;
    S* enemy = nullptr;
    if (IsEmpty(theirs)) {
        enemy = Resolve(*this, mine);
    } else {
        S* ofCharge = Resolve(*this, theirs);
        S* ofMine = Resolve(*this, mine);
        if (!ofCharge || !ofMine) {
            enemy = ofCharge ? ofCharge : ofMine;
        } else {
            switch (GetAlignment(GetAIType())) {
                case CAIObjectType::LAWFUL_EVIL:
                case CAIObjectType::NEUTRAL_EVIL:
                case CAIObjectType::CHAOTIC_EVIL: enemy = ofMine; break;
                case CAIObjectType::LAWFUL_NEUTRAL:
                case CAIObjectType::NEUTRAL:
                case CAIObjectType::CHAOTIC_NEUTRAL: enemy = (Rand() & 0x4000) ? ofCharge : ofMine; break;
                default: enemy = ofCharge; break;
            }
        }
    }

    const CZorGame& game = Game();
    if (!enemy || (game.IsPartyMember(GetId()) && game.IsPartyMember(enemy->GetId()))) {
        if (CAIUtil::CountSquares(CellOf(*this), CellOf(*target)) > std::min(FOLLOW_DISTANCE, radius))
            return KeepGuarding(MoveToObject(target));
        return ACTION_INTERRUPTABLE;
    }

    const int64_t reach = weapon.ability->range + Allowance(*this, enemy) + 1;
    const int64_t distance = Distance(*weapon.ability, CellOf(*this), CellOf(*enemy));
    if (distance > (radius + reach) * (radius + reach)) return ACTION_INTERRUPTABLE;
    if (distance > reach * reach) return KeepGuarding(MoveToObject(enemy));
    return StrikeAt(*this, *enemy);
}

int16_t CGameSprite::ProtectPoint() {
    const int32_t radius = static_cast<int16_t>(m_curAction.m_nParam1 / 16);
    const CPoint point = m_curAction.m_ptDest;
    const CAIObjectType enemies = GetAIType().GetEnemyOf();
    const Readiness weapon = WeaponReady(*this);
    if (!weapon.hasItem) {
        EquipMostDamagingMelee();
        return ACTION_INTERRUPTABLE;
    }
    if (!weapon.ability) return ACTION_NORMAL;

    const CPoint pointCell = SearchGrid::CellOf(point);
    if (int64_t{radius} * radius < EuclideanSquare(CellOf(*this), pointCell)) return ReturnToPoint(*this, point);

    CGameArea* area = GetArea();
    if (!area) return ACTION_INTERRUPTABLE;
    const ObjectQuery query{.type = enemies,
                            .range = GetVisualRange(),
                            .terrain = GetVisibleTerrainTable(),
                            .checkSight = true,
                            .seeInvisible = GetCanSeeInvisible()};
    S* enemy = FindObject<S>(area->GetNearest(GetId(), query));
    if (!enemy) {
        if (CAIUtil::CountSquares(CellOf(*this), pointCell) > LEAVE_POINT_DISTANCE) return ReturnToPoint(*this, point);
        return ACTION_INTERRUPTABLE;
    }
    const int64_t reach = weapon.ability->range + Allowance(*this, nullptr) + 1;
    const int64_t distance = Distance(*weapon.ability, CellOf(*this), CellOf(*enemy));
    if (distance > (radius + reach) * (radius + reach)) return ACTION_INTERRUPTABLE;
    if (distance > reach * reach) return KeepGuarding(MoveToObject(enemy));
    return StrikeAt(*this, *enemy);
}

int16_t CGameSprite::RunAwayFrom(CGameAIBase* target) {
    int16_t action = m_curAction.m_nActionID;
    if (IsCampaignMode()) {
        if (action == CAIAction::RUNAWAYFROM) action = CAIAction::RUNAWAYFROMNOLEAVEAREA;
        if (action == CAIAction::RUNAWAYFROMNOINTERRUPT) action = CAIAction::RUNAWAYFROMNOINTERRUPTNOLEAVEAREA;
    }
    const bool holds =
        action == CAIAction::RUNAWAYFROMNOINTERRUPT || action == CAIAction::RUNAWAYFROMNOINTERRUPTNOLEAVEAREA;
    const int16_t going = holds ? ACTION_NORMAL : ACTION_INTERRUPTABLE;
    if (!target || target->GetArea() != GetArea() || !Present(target)) return ACTION_ERROR;

    // The count is not reset by a new order: a flight ordered again goes on from where it was.
    if (m_action.flightTicks++ > m_curAction.m_nParam1) {
        m_action.flightTicks = 0;
        if (m_pose.m_nSequence != SEQ_READY) {
            PostMessage(CMessageDropPath(GetId(), GetId()));
            PostMessage(CMessageSetSequence(SEQ_READY, GetId(), GetId()));
        }
        return ACTION_DONE;
    }

    CGameArea* area = GetArea();
    if (!area) return ACTION_ERROR;
    const bool member = Game().IsPartyMember(GetId());
    const bool mayLeave = action == CAIAction::RUNAWAYFROM || action == CAIAction::RUNAWAYFROMNOINTERRUPT;
    if (action == CAIAction::RUNAWAYFROMNOINTERRUPT && !member) {
        const CPoint cell = CellOf(*this);
        const CSearchBitmap& map = area->GetSearchMap();
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                if ((dx == 0 && dy == 0) || map.GetTerrain(cell + CPoint{dx, dy}) != EXIT_TERRAIN) continue;
                if (m_placement.m_areaFlag == SpritePlacement::SPAWNED) {
                    m_presence.m_bRemoveRequest = true;
                } else {
                    m_baseStats.m_morale = MORALE_CALM_AT_LAST;
                    const auto away = static_cast<int16_t>((m_pose.m_nDirection + 8) % 16);
                    JumpToArea(area->m_resRef, GetPos(), away, LEAVE_DELAY, false, GetPos());
                }
                return ACTION_DONE;
            }
        }
    }
    if (mayLeave && !member && !Walking(*this)) {
        const ObjectQuery query{.range = GetVisualRange(), .terrain = GetTerrainTable()};
        if (auto* exit = FindObject<CGameTrigger>(area->GetNearestAreaTransition(GetId(), query, true))) {
            const int16_t walk = MoveToObject(exit);
            if (walk != ACTION_DONE) return walk;
            m_baseStats.m_morale = MORALE_CALM_AT_LAST;
            return JumpThroughTransition(exit, 0);
        }
    }

    if (!Walking(*this)) {
        const CPoint from = GetPos();
        const CPoint threat = target->GetPos();
        const int signX = from.x >= threat.x ? 1 : -1;
        const int signY = from.y >= threat.y ? 1 : -1;
        const CPoint limit{area->GetView().m_nAreaWidth, area->GetView().m_nAreaHeight};
        // Each try draws its two distances first, then whatever chooses its direction.
        const auto tryPoint = [&](auto signs) -> bool {
            const int rx = ((Rand() & 0x7FFF) * RUN_AWAY_DISTANCE) >> 15;
            const int ry = ((Rand() & 0x7FFF) * RUN_AWAY_DISTANCE) >> 15;
            const auto [sx, sy] = signs();
            const CPoint point{std::clamp(from.x + sx * (16 + rx), 0, limit.x),
                               std::clamp(from.y + sy * (12 + ry), 0, limit.y)};
            if (!area->CheckLOS(from, point, GetVisibleTerrainTable(), false, GetVisualRange())) return false;
            m_movement.destination = point;
            if (point != from) SetTarget(point, false);
            return true;
        };
        const auto away = [&] { return std::pair{signX, signY}; };
        const auto aside = [&] {
            const bool flipX = (Rand() & 0x4000) == 0;
            return flipX ? std::pair{-signX, signY} : std::pair{signX, -signY};
        };
        const auto toward = [&] { return std::pair{-signX, -signY}; };
        for (int attempt = 0; attempt < RUN_AWAY_RETRIES; ++attempt)
            if (tryPoint(away)) return going;
        for (int attempt = 0; attempt < 2 * RUN_AWAY_RETRIES; ++attempt)
            if (tryPoint(aside)) return going;
        for (int attempt = 0; attempt < RUN_AWAY_RETRIES; ++attempt)
            if (tryPoint(toward)) return going;
    }

    // Cornered, or on its way: it may still hit out at whoever is nearest.
    if (m_curAction.m_nParam2 != 0) return going;
    const Readiness weapon = WeaponReady(*this);
    if (!weapon.ability || weapon.ability->attackType == ATTACK_RANGED) return going;
    const auto* threatCreature = ObjectAs<S>(target);
    const int32_t allowance = threatCreature ? Allowance(*this, threatCreature) : 0;
    const ObjectQuery query{.type = GetAIType().GetEnemyOf(),
                            .range = (weapon.ability->range + allowance + 1) * 16,
                            .terrain = GetTerrainTable(),
                            .checkSight = true,
                            .seeInvisible = GetCanSeeInvisible()};
    if (S* enemy = FindObject<S>(area->GetNearest(GetId(), query))) StrikeAt(*this, *enemy);
    return going;
}
