// CZorGame: whether the party may rest, and where the rest happens: here, on the host for everybody, or on the host
// at a client's request.
#include "app/tavosh_mivrel.h"
#include "net/host/host_messages.h"
#include "screens/world/world_screen.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/effects/effect_list.h"
#include "world/effects/opcodes.h"
#include "world/game/game.h"
#include "world/game/globals.h"

namespace {

constexpr uint32_t STRREF_REST_IN_DIALOG = 0xF00000 + 888;
constexpr uint32_t STRREF_REST_APART = 0xF00000 + 889;
constexpr uint32_t STRREF_REST_FORBIDDEN = 0xF00000 + 890;
// The party rests together: nobody farther than this from the first member, in pixels.
constexpr int32_t REST_GATHER_RANGE = 400;
// The effect's second parameter: 0 keeps from resting, 1 from saving, 2 from both.
constexpr int32_t NO_REST = 0;
constexpr int32_t NO_REST_OR_SAVE = 2;

bool Refuse(uint32_t& reason, uint32_t text) {
    reason = text;
    return false;
}

bool KeptFromResting(const CGameSprite& member) {
    for (const CGameEffectList* list : {&member.m_timedEffectList, &member.m_equipedEffectList}) {
        if (list->IsTypeOnList(OPCODE_CANNOT_SAVE_OR_REST, NO_REST) ||
            list->IsTypeOnList(OPCODE_CANNOT_SAVE_OR_REST, NO_REST_OR_SAVE)) {
            return true;
        }
    }
    return false;
}

bool Gathered(const std::vector<CGameSprite*>& members) {
    if (members.empty()) return true;
    const CGameSprite& first = *members.front();
    for (const CGameSprite* member : members) {
        if (member->GetArea() != first.GetArea()) return false;
        const CPoint d = member->GetPos() - first.GetPos();
        if (int64_t{d.x} * d.x + int64_t{d.y} * d.y > int64_t{REST_GATHER_RANGE} * REST_GATHER_RANGE) return false;
    }
    return true;
}

}  // namespace

bool CZorGame::CanRestParty(uint32_t& reason, uint8_t) {
    if (m_gameSave.InDialog()) return Refuse(reason, STRREF_REST_IN_DIALOG);
    std::vector<CGameSprite*> members;
    for (CGameSprite* member : GetPartyMembers())
        if (member->Animate()) members.push_back(member);
    for (const CGameSprite* member : members)
        if (KeptFromResting(*member)) return Refuse(reason, STRREF_REST_FORBIDDEN);
    if (!Gathered(members)) return Refuse(reason, STRREF_REST_APART);
    if (!CanSaveGame(reason, true, true, true)) return false;
    reason = STRREF_REST_ASK;
    return true;
}

int32_t CZorGame::RestParty(uint8_t dream, int32_t hitPoints, bool atInn, bool announce, int32_t price) {
    CScreenWorld& world = WorldScreen();
    if (!atInn && world.CheckIfPaused() && !IsSessionClient()) world.TogglePauseGame(false, true, 0, true, false);
    if (CheckForInteractiveDream(atInn)) {
        if (CTavoshEngine* active = g_pTavoshMivrel->GetActiveEngine()) active->SelectEngine(&world);
        return 0;
    }
    if (IsSessionHost()) {
        const bool busy = world.GetHardPaused() || m_gameSave.InDialog() || m_session.dialogLocked;
        if (busy) {
            world.SetPendingRest(hitPoints, atInn, announce, price);
        } else {
            world.StartRestMultiplayerHost(hitPoints, atInn, announce, price);
        }
        return 1;
    }
    if (IsSessionClient() && !m_scene.restAnnounced)
        return HostMessages().SendRestRequestToServer(hitPoints, atInn, announce, price) ? 1 : 0;
    return RestPartyPrivate(dream, hitPoints, atInn, announce, price) ? 1 : 0;
}
