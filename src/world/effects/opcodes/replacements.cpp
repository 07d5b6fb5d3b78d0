// A creature put in another's place. How the old one goes depends on the mode and on the gore option: it is taken
// away, killed, or, where gore is on and the mode asks for more, left as it is.
#include "world/effects/opcodes/replacements.h"

#include "foundation/engine_settings.h"
#include "net/messages/action_messages.h"
#include "world/area/area.h"
#include "world/creature/file/creature_file.h"
#include "world/creature/sprite.h"
#include "world/effects/opcodes/summoning.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/objects/variable.h"
#include "world/rules/game_options.h"
#include "world/rules/variable_hash.h"
#include "world/script/action.h"

namespace {

constexpr int32_t DEATH_ORDINARY = 4;
constexpr int32_t DEATH_CHUNKED = 8;
constexpr size_t SCRIPT_NAME_LENGTH = 32;

// What becomes of the old creature.
struct Disposal {
    bool leaves = false;   // a party member leaves the party first
    bool removed = false;  // taken out of the area
    int32_t death = -1;    // the kind of death it is given; -1 none
    int32_t deathParam1 = 0;
};

Disposal DisposalOf(bool member, int32_t mode, bool gore) {
    if (!member) {
        if (mode == 0) return {.removed = true};
        if (!gore) return {.removed = true, .death = DEATH_ORDINARY, .deathParam1 = 1};
        if (mode == 1) return {.death = DEATH_CHUNKED, .deathParam1 = 1};
        if (mode == 2) return {.death = DEATH_ORDINARY, .deathParam1 = 1};
        return {};
    }
    if (mode == 0 || !gore) return {.leaves = true, .removed = true};
    if (mode == 1) return {.death = DEATH_CHUNKED, .deathParam1 = 0};
    if (mode == 2) return {.leaves = true, .death = DEATH_CHUNKED, .deathParam1 = 1};
    return {};
}

// On the machine that controls it; another player's creature is asked to leave.
void LeaveParty(CGameSprite& creature) {
    if (InSession() && !creature.IsControlledHere()) {
        PostMessage(CMessageAddAction(CAIAction(CAIAction::LEAVEPARTY), creature.GetId(), creature.GetId()));
    } else {
        creature.LeaveParty();
    }
}

}  // namespace

bool CGameEffectReplaceSelf::ApplyEffect(CGameSprite* creature) {
    CGameArea* area = creature->GetArea();
    if (!area || (creature->m_baseStats.m_flags & CCreatureFileHeader::FLAG_WAITING_TO_MOVE)) return true;
    m_done = true;
    if (CCreatureFile{m_resource}.GetBytes().empty()) return true;

    const Disposal disposal = DisposalOf(Game().IsPartyMember(creature->GetId()), m_param2, Options().m_gore != 0);
    if (disposal.leaves) LeaveParty(*creature);
    if (disposal.removed) creature->m_presence.m_bRemoveRequest = true;
    if (disposal.death >= 0) {
        auto death =
            CGameEffect::Create({.opcode = OPCODE_DEATH, .param1 = disposal.deathParam1, .param2 = disposal.death},
                                m_sourcePoint, m_sourceId);
        death->m_sourceTargetId = m_sourceTargetId;
        creature->AddEffect(std::move(death), CGameAIBase::EFFECT_LIST_TIMED, true, true);
    }

    CGameSprite* replacement = MakeCreatureFromFile(m_resource);
    if (!replacement) return true;
    replacement->AddToArea(area, creature->GetPos(), 0, replacement->GetStartingList());
    CVariable name;
    name.m_szName = replacement->m_szScriptName.View().substr(0, SCRIPT_NAME_LENGTH);
    name.m_nValue = replacement->GetId();
    area->m_objectNames.AddKey(name);
    return true;
}
