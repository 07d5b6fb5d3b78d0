// CMessageSpriteUpdate: which groups are sent, and their wire form.
#include "net/messages/sprite_update.h"

#include "foundation/random.h"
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

bool CMessageSpriteUpdate::CorrectAreaTransition(const CResRef& area) const {
    return m_values.areaName == NO_AREA || m_values.areaName == area;
}
