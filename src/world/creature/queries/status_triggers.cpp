// The status triggers that a creature answers from its own data: what it sees, the spells it has ready or knows, its
// weapon and its reach, its counts of talks and interactions, and the place it saved. Every other id goes to the
// answers that any scriptable object gives.
#include <algorithm>

#include "screens/world/button_array.h"
#include "world/actions/dispatch_table.h"
#include "world/actions/trigger_table.h"
#include "world/area/area.h"
#include "world/area/object_query.h"
#include "world/area/vision.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/item.h"
#include "world/script/ai_util.h"

namespace {

using S = CGameSprite;
using T = CAITrigger;

constexpr int32_t CELL_WIDTH = 16;
constexpr int32_t CELL_HEIGHT = 12;
constexpr int16_t SEEN_BY_PARTY = 32;
constexpr int64_t ALWAYS_SEEN_WITHIN = 10;  // squared cells: so near, it is seen whichever way the creature faces
constexpr int32_t LAST_INTERACTION = 21;
constexpr int32_t LAST_BUTTON = 15;
constexpr uint8_t GENERAL_UNDEAD = 4;
constexpr uint16_t DEPLETION_CHARGED = 3;

S& Self(const TriggerQuery& query) { return static_cast<S&>(query.asker); }
S* Target(const TriggerQuery& query) { return static_cast<S*>(query.subject); }

CPoint CellOf(CPoint point) { return {point.x / CELL_WIDTH, point.y / CELL_HEIGHT}; }

int64_t CellDistanceSquared(CPoint from, CPoint to) {
    const int64_t dx = int64_t{CellOf(to).x} - CellOf(from).x;
    const int64_t dy = int64_t{CellOf(to).y} - CellOf(from).y;
    return dx * dx + dy * dy;
}

// ---- Sight

bool InViewOf(const S& self, CPoint at) {
    return CellDistanceSquared(self.GetPos(), at) <= ALWAYS_SEEN_WITHIN ||
           CVision::InView(self.GetPos(), self.m_pose.m_nDirection, self.m_baseStats.m_fieldOfView, at, false);
}

bool SeesFound(S& self, const CAIObjectType& selector) {
    const ObjectQuery search = {.type = selector,
                                .range = self.GetVisualRange(),
                                .terrain = self.GetVisibleTerrainTable(),
                                .checkSight = true,
                                .seeInvisible = self.GetCanSeeInvisible()};
    const CGameArea& area = *self.GetArea();
    const int32_t found = self.GetVertListType() == CGameObject::LIST_FRONT ? area.GetNearest(self.GetId(), search)
                                                                            : area.GetNearest(self.GetPos(), search);
    if (found == NO_OBJECT) return false;
    if (Game().IsPartyMember(found)) self.m_nVisibleTimer = SEEN_BY_PARTY;
    const CGameObject* object = selector.GetShare(&self);
    if (!object) return false;
    if (found != self.m_last.m_lSeen.m_nInstance) self.m_last.m_lSeen = CAIObjectType::WithInstance(found);
    return InViewOf(self, object->GetPos());
}

bool SeesNamed(S& self, const CAIObjectType& selector) {
    const CGameObject* object = selector.GetShare(&self);
    if (!object || object->GetArea() != self.GetArea()) return false;
    const int64_t range = self.GetVisualRange();
    if (CellDistanceSquared(self.GetPos(), object->GetPos()) > range * range) return false;
    if (!self.GetArea()->CheckLOS(object->GetPos(), self.GetPos(), self.GetVisibleTerrainTable(), false,
                                  self.GetVisualRange())) {
        return false;
    }
    if (const auto* creature = ObjectAs<S>(object)) {
        if (!creature->IsFullyActive()) return false;
        if (creature->GetActiveStats().HasState(STATE_INVISIBLE) && !self.GetCanSeeInvisible()) return false;
    }
    if (!InViewOf(self, object->GetPos())) return false;
    if (!object->GetAIType().IsSameObject(self.m_last.m_lSeen)) {
        if (Game().IsPartyMember(object->GetId())) self.m_nVisibleTimer = SEEN_BY_PARTY;
        self.m_last.m_lSeen = object->GetAIType();
    }
    return true;
}

bool Sees(const TriggerQuery& query) {
    S& self = Self(query);
    const CAITrigger& trigger = query.trigger;
    if (!self.GetArea()) return false;
    CAIObjectType selector = trigger.m_object;
    selector.Decode(&self);
    return selector.m_nInstance == CAIObjectType::INSTANCE_NONE ? SeesFound(self, selector) : SeesNamed(self, selector);
}

// ---- Spells

CString SpellOf(const CAITrigger& trigger) {
    return trigger.m_sString1.IsEmpty() ? CGameAIBase::DecodeSpell(trigger.m_nParam1) : trigger.m_sString1;
}

bool HasSpell(const TriggerQuery& query) { return Self(query).HaveSpell(SpellOf(query.trigger)); }
bool KnowsSpell(const TriggerQuery& query) { return Self(query).HaveKnownSpell(SpellOf(query.trigger)); }

bool AnyReady(const auto& levels) {
    return std::ranges::any_of(levels, [](const SpellBookLevel& level) {
        return std::ranges::any_of(level.memorized, [](const CCreatureFileMemorizedSpell& copy) {
            return (copy.m_flags & CCreatureFileMemorizedSpell::FLAG_READY) != 0;
        });
    });
}

bool HasAnySpells(const TriggerQuery& query) {
    const SpellBook& book = Self(query).m_spellBook;
    return AnyReady(book.priest) || AnyReady(book.mage) || AnyReady(book.innate);
}

// ---- The weapon in hand

// Null when the weapon is none, launches only, or has used up the charges that it cannot do without.
const Item_ability_st* UsableWeaponAbility(const S& self) {
    const CGameSpriteEquipment& equipment = self.m_equipment;
    const CItem* weapon = equipment.GetItem(equipment.m_selectedWeapon);
    const Item_ability_st* ability = weapon ? weapon->GetAbility(equipment.m_selectedAbility) : nullptr;
    if (!ability || ability->attackType == Item_ability_st::ATTACK_LAUNCHER) return nullptr;
    const bool depleted = ability->depletion == DEPLETION_CHARGED &&
                          weapon->GetUsageCount(equipment.m_selectedAbility) == 0 && ability->maxCharges != 0;
    return depleted ? nullptr : ability;
}

bool HasUsableWeapon(const TriggerQuery& query) { return UsableWeaponAbility(Self(query)) != nullptr; }

// Half of each figure's room beyond its centre cell lengthens the reach.
int32_t HalfRoom(const S& creature) { return (int32_t{creature.m_animation.GetPersonalSpace()} - 1) >> 1; }

bool InWeaponRange(const TriggerQuery& query) {
    S& self = Self(query);
    const Item_ability_st* ability = UsableWeaponAbility(self);
    if (!ability || !self.GetArea()) return false;
    auto* target = ObjectAs<S>(self.GetTargetShareType(query.trigger.m_object, CGameObject::TYPE_SPRITE));
    if (!target) return false;

    int64_t distance = 0;
    int32_t reach = int32_t{ability->range} + 1;
    if (ability->attackType == Item_ability_st::ATTACK_RANGED) {
        distance = CellDistanceSquared(self.GetPos(), target->GetPos());
        int16_t launcherSlot = 0;
        const CItem* launcher = self.GetLauncher(ability, launcherSlot);
        const Item_ability_st* shot = launcher ? launcher->GetAbility(0) : nullptr;
        if (shot) reach = std::max(reach, int32_t{shot->range} + 1);
    } else {
        const int64_t steps = CAIUtil::CountSquares(CellOf(self.GetPos()), CellOf(target->GetPos()));
        distance = steps * steps;
    }
    const auto extent = static_cast<uint8_t>(reach + HalfRoom(self) + HalfRoom(*target) - 1);
    return int64_t{extent} * extent >= distance &&
           self.GetArea()->CheckLOS(self.GetPos(), target->GetPos(), self.GetVisibleTerrainTable(), false,
                                    self.GetVisualRange());
}

bool WeaponEffective(const TriggerQuery& query) {
    return Self(query).WeaponEffectiveVs(Target(query), query.trigger.m_nParam1);
}

bool WeaponDamages(const TriggerQuery& query) {
    return Self(query).WeaponCanDamage(Target(query), query.trigger.m_nParam1);
}

bool CanEquipRanged(const TriggerQuery& query) { return Self(query).CanEquipRanged(); }

// Undead that is not immune, by a creature that is not turning already, of a level high enough.
bool CanTurn(const TriggerQuery& query) {
    const S& self = Self(query);
    const S* target = Target(query);
    const CDerivedStats& theirs = target->GetActiveStats();
    if (theirs.GetAtOffset(CDerivedStats::OFFSET_IMMUNETOTURNUNDEAD) != 0) return false;
    if (self.m_nModalState == CZorButtonArray::MODAL_TURNUNDEAD) return false;
    if (target->GetAIType().m_nGeneral != GENERAL_UNDEAD) return false;
    return self.GetActiveStats().GetAtOffset(CDerivedStats::OFFSET_TURNUNDEADLEVEL) >=
           int64_t{theirs.GetAtOffset(CDerivedStats::OFFSET_LEVEL1)} + query.trigger.m_nParam1;
}

// ---- Counters and states

std::optional<int64_t> TalkCount(const TriggerQuery& query) { return Self(query).m_talk.timesTalkedTo; }

// Counts 0 to 21 against p2; any other index is none.
bool InteractionCount(const TriggerQuery& query) {
    const int32_t index = query.trigger.m_nParam1;
    if (index < 0 || index > LAST_INTERACTION) return false;
    return query.Compares(Self(query).m_talk.interactions[index], query.trigger.m_nParam2);
}

bool InteractingWith(const TriggerQuery& query) {
    S& self = Self(query);
    CAIObjectType partner = self.m_interactingWith;
    partner.Decode(&self);
    return partner.OfType(query.trigger.m_object);
}

std::optional<int64_t> Unselectable(const TriggerQuery& query) { return Self(query).m_update.m_unselectableTime; }

bool OwnModalState(const TriggerQuery& query) { return Self(query).m_nModalState == query.trigger.m_nParam1; }

// What the last trigger that carries a value left.
std::optional<int64_t> StoredValue(const TriggerQuery& query) { return Self(query).m_reactions.storedTriggerValue; }

// Buttons 0 to 15; any other is not disabled.
bool ButtonDisabled(const TriggerQuery& query) {
    const int32_t button = query.trigger.m_nParam1;
    return button >= 0 && button <= LAST_BUTTON && Self(query).GetActiveStats().m_disabledButtons[button];
}

// Within p1 search cells' width of the place it saved.
bool NearSavedLocation(const TriggerQuery& query) {
    const S& self = Self(query);
    const CPoint saved = self.m_action.savedLocation;
    if (saved.x <= 0 || saved.y < 1) return false;
    const int64_t reach = int64_t{query.trigger.m_nParam1} * CELL_WIDTH;
    const int64_t dx = int64_t{self.GetPos().x} - saved.x;
    const int64_t dy = int64_t{self.GetPos().y} - saved.y;
    return Squared(reach) >= dx * dx + dy * dy;
}

constexpr Compare EQ = Compare::Equal;
constexpr Compare GT = Compare::Greater;
constexpr Compare LT = Compare::Less;
constexpr TriggerSubject NONE = TriggerSubject::None;
// Here it stands for the selector resolved as a creature, with no further screening.
constexpr TriggerSubject CREATURE = TriggerSubject::Creature;

constexpr TriggerRow ROWS[] = {
    {T::SEE, Sees},
    {T::HAVESPELL, HasSpell},
    {T::HAVEANYSPELLS, HasAnySpells},
    {T::NUMTIMESTALKEDTO, Compared<TalkCount>, NONE, EQ},
    {T::NUMTIMESTALKEDTOGT, Compared<TalkCount>, NONE, GT},
    {T::NUMTIMESTALKEDTOLT, Compared<TalkCount>, NONE, LT},
    {T::HAVEUSABLEWEAPONEQUIPED, HasUsableWeapon},
    {T::NUMTIMESINTERACTED, InteractionCount, NONE, EQ},
    {T::NUMTIMESINTERACTEDGT, InteractionCount, NONE, GT},
    {T::NUMTIMESINTERACTEDLT, InteractionCount, NONE, LT},
    {T::INTERACTINGWITH, InteractingWith},
    {T::INWEAPONRANGE, InWeaponRange},
    {T::UNSELECTABLEVAR, Compared<Unselectable>, NONE, EQ},
    {T::UNSELECTABLEVARGT, Compared<Unselectable>, NONE, GT},
    {T::UNSELECTABLEVARLT, Compared<Unselectable>, NONE, LT},
    {T::OWNMODALSTATE, OwnModalState},
    {T::LASTHURT, Compared<StoredValue>, NONE, EQ},
    {T::LASTHURTGT, Compared<StoredValue>, NONE, GT},
    {T::LASTHURTLT, Compared<StoredValue>, NONE, LT},
    {T::ISBUTTONDISABLED, ButtonDisabled},
    {T::WEAPONEFFECTIVEVS, WeaponEffective, CREATURE},
    {T::WEAPONCANDAMAGE, WeaponDamages, CREATURE},
    {T::CANTURNCREATURE, CanTurn, CREATURE},
    {T::CANEQUIPRANGED, CanEquipRanged},
    {T::KNOWSSPELL, KnowsSpell},
    {T::NEAROWNSAVEDLOCATION, NearSavedLocation},
};

const TriggerRow* FindRow(int16_t id) {
    static const DispatchTable<TriggerRow, T::SEE, T::NEAROWNSAVEDLOCATION> table = {ROWS};
    return table.Find(id);
}

}  // namespace

bool CGameSprite::EvaluateStatusTrigger(const CAITrigger& trigger) {
    const TriggerRow* row = FindRow(trigger.m_nTriggerID);
    if (!row) return CGameAIBase::EvaluateStatusTrigger(trigger);
    TriggerQuery query = {.asker = *this, .trigger = trigger, .compare = row->compare};
    if (row->subject != NONE) {
        query.selector = trigger.m_object;
        query.selector.Decode(this);
        query.subject = ObjectAs<S>(query.selector.GetShareType(this, TYPE_SPRITE));
        if (!query.subject) return false;
    }
    return row->test(query);
}
