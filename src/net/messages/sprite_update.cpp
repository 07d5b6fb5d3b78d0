// CMessageSpriteUpdate: which groups are sent, and their wire form. sprite_update_run.cpp applies them.
#include "net/messages/sprite_update.h"

#include "foundation/random.h"
#include "world/animation/animation_type.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"

namespace {

using Values = CGameSpriteLastUpdate;
using enum Values::Group;

// All that a receiver needs to take up a walk.
constexpr uint16_t WALK_GROUPS = CGAMESPRITE_UPDATEFLAG_MOVEMENT | CGAMESPRITE_UPDATEFLAG_POSITION |
                                 CGAMESPRITE_UPDATEFLAG_SEQUENCE | CGAMESPRITE_UPDATEFLAG_FACING;

void Transfer(MessageCodec& io, auto& field) { io(field); }
void Transfer(MessageCodec& io, std::vector<int32_t>& list) { io.List<int16_t>(list); }
void Transfer(MessageCodec& io, CResRef& name) { io(ShortName{name}); }

struct FieldGroup {
    uint16_t flag = 0;
    bool (*differs)(const Values& now, const Values& sent) = nullptr;
    void (*transfer)(MessageCodec& io, Values& values) = nullptr;
    void (*record)(const Values& now, Values& sent) = nullptr;
};

template <auto... MEMBERS>
bool Differs(const Values& now, const Values& sent) {
    return ((now.*MEMBERS != sent.*MEMBERS) || ...);
}

template <auto... MEMBERS>
constexpr FieldGroup Group(uint16_t flag, decltype(FieldGroup::differs) differs = Differs<MEMBERS...>) {
    return {flag, differs, [](MessageCodec& io, Values& values) { (Transfer(io, values.*MEMBERS), ...); },
            [](const Values& now, Values& sent) { ((sent.*MEMBERS = now.*MEMBERS), ...); }};
}

// A walker's copies walk and turn by themselves.
template <auto MEMBER>
bool DiffersStanding(const Values& now, const Values& sent) {
    return now.sequence != CGameSprite::SEQ_WALK && Differs<MEMBER>(now, sent);
}

// In the order of the wire, which is not that of the flags.
constexpr FieldGroup GROUPS[] = {
    Group<&Values::path, &Values::pathPosition, &Values::destination, &Values::moveScale>(
        CGAMESPRITE_UPDATEFLAG_MOVEMENT, Differs<&Values::path, &Values::destination, &Values::moveScale>),
    Group<&Values::position>(CGAMESPRITE_UPDATEFLAG_POSITION, DiffersStanding<&Values::position>),
    Group<&Values::sequence>(CGAMESPRITE_UPDATEFLAG_SEQUENCE),
    Group<&Values::direction>(CGAMESPRITE_UPDATEFLAG_FACING, DiffersStanding<&Values::direction>),
    Group<&Values::generalState>(CGAMESPRITE_UPDATEFLAG_GAMESTATE),
    Group<&Values::hitPoints, &Values::maxHitPoints>(CGAMESPRITE_UPDATEFLAG_HITPOINTS),
    Group<&Values::armorClass>(CGAMESPRITE_UPDATEFLAG_ARMORCLASS),
    Group<&Values::icons>(CGAMESPRITE_UPDATEFLAG_PORTRAITICONS),
    Group<&Values::selector>(CGAMESPRITE_UPDATEFLAG_AISTATE),
    Group<&Values::levelUpNotice, &Values::hpBonus, &Values::states>(CGAMESPRITE_UPDATEFLAG_INFREQUENT),
    Group<&Values::areaName>(CGAMESPRITE_UPDATEFLAG_AREA),
};

// What a receiver takes from its own copy where the message is silent; it applies the others only when carried.
constexpr uint16_t FILLED_GROUPS =
    WALK_GROUPS | CGAMESPRITE_UPDATEFLAG_GAMESTATE | CGAMESPRITE_UPDATEFLAG_HITPOINTS | CGAMESPRITE_UPDATEFLAG_AREA;

// About one update in twenty is a full one, to put right whatever has drifted.
bool IsFullByChance() { return (5 * Rand()) >> 13 == 0; }

uint16_t ChangedGroups(const Values& now, const Values& sent) {
    uint16_t groups = 0;
    for (const FieldGroup& group : GROUPS) {
        if (group.differs(now, sent)) groups |= group.flag;
    }
    const bool beganWalking = now.sequence != sent.sequence && now.sequence == CGameSprite::SEQ_WALK;
    if ((groups & CGAMESPRITE_UPDATEFLAG_MOVEMENT) || beganWalking ||
        now.states[Values::DO_NOT_JUMP] != sent.states[Values::DO_NOT_JUMP]) {
        groups |= WALK_GROUPS;
    }
    // Whatever is sent says where the creature is.
    return groups != 0 ? groups | CGAMESPRITE_UPDATEFLAG_AREA : 0;
}

}  // namespace

Bytes CMessageSpriteUpdate::MarshalMessage() {
    CGameSprite* creature = Target<CGameSprite>();
    if (!creature) return {};
    m_values.areaName = creature->GetArea() ? creature->GetArea()->m_resRef : CResRef(NO_AREA);
    m_values.icons = creature->GetPortraitIconIds();

    Values& sent = creature->m_lastUpdate;
    const bool full = IsFullByChance() || sent.fullUpdate;
    sent.fullUpdate = false;
    m_groups = full ? uint16_t{CGAMESPRITE_UPDATEFLAG_ALL_FLAGS} : ChangedGroups(m_values, sent);
    if (m_groups == 0) return {};

    for (const FieldGroup& group : GROUPS) {
        if (Carries(group.flag)) group.record(m_values, sent);
    }
    return CMessage::MarshalMessage();
}

void CMessageSpriteUpdate::Fields(MessageCodec& io) {
    io(m_groups);
    for (const FieldGroup& group : GROUPS) {
        if (Carries(group.flag)) group.transfer(io, m_values);
    }
}

CGameSpriteLastUpdate CurrentValues(const CGameSprite& creature) {
    const CDerivedStats& stats = creature.GetActiveStats();
    const auto stat = [&](int16_t id) { return stats.GetAtOffset(id); };
    const CAIObjectType& type = creature.GetAIType();
    const CAIObjectType& live = creature.m_liveTypeAI;
    const SpriteMovement& movement = creature.m_movement;
    using Stats = CDerivedStats;

    Values values;
    if (creature.GetArea()) {
        values.path = movement.path;
        values.pathPosition = movement.path.empty() ? int16_t{0} : movement.nextPathIndex;
    }
    values.destination = movement.destination;
    values.moveScale = creature.m_animation ? creature.m_animation->GetMoveScale() : 0;
    values.sequence = creature.m_pose.m_nSequence;
    values.position = creature.GetPos();
    values.direction = creature.m_pose.m_nDirection;
    values.generalState = stats.m_generalState;
    values.hitPoints = creature.m_baseStats.m_hitPoints;
    values.maxHitPoints = static_cast<int16_t>(stat(Stats::OFFSET_MAXHITPOINTS));
    values.armorClass = {
        static_cast<int16_t>(stat(Stats::OFFSET_ARMORCLASS)), static_cast<int16_t>(stat(Stats::OFFSET_ACCRUSHINGMOD)),
        static_cast<int16_t>(stat(Stats::OFFSET_ACMISSILEMOD)), static_cast<int16_t>(stat(Stats::OFFSET_ACPIERCINGMOD)),
        static_cast<int16_t>(stat(Stats::OFFSET_ACSLASHINGMOD))};
    values.icons = creature.GetPortraitIconIds();
    values.selector = {type.m_nEA, live.m_nEA, creature.m_update.moraleFailure, type.m_nGeneral, live.m_nGeneral};
    values.areaName = creature.GetArea() ? creature.GetArea()->m_resRef : CResRef(CMessageSpriteUpdate::NO_AREA);
    values.levelUpNotice = creature.m_rebuild.levelUpNoted;
    values.hpBonus = creature.m_hpBonus;
    values.states = {static_cast<uint8_t>(stat(Stats::OFFSET_SUMMONDISABLE)),
                     static_cast<uint8_t>(stat(Stats::OFFSET_DONOTJUMP)),
                     static_cast<uint8_t>(stat(Stats::OFFSET_SANCTUARY)),
                     static_cast<uint8_t>(stat(Stats::OFFSET_DISABLECIRCLE)),
                     static_cast<uint8_t>(stat(Stats::OFFSET_HELD)),
                     creature.m_presence.m_bActiveImprisonment};
    return values;
}

CMessageSpriteUpdate::CMessageSpriteUpdate(const CGameSprite* creature, int32_t source, int32_t target)
    : MessageOf(source, target) {
    if (creature) m_values = CurrentValues(*creature);
}

void CMessageSpriteUpdate::FillFrom(const CGameSprite& creature) {
    const Values now = CurrentValues(creature);
    for (const FieldGroup& group : GROUPS) {
        if ((group.flag & FILLED_GROUPS) && !Carries(group.flag)) group.record(now, m_values);
    }
}

bool CMessageSpriteUpdate::CorrectAreaTransition(const CResRef& area) const {
    return m_values.areaName == NO_AREA || m_values.areaName == area;
}
