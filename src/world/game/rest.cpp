// CZorGame: whether the party may rest, and the rest itself: where it happens (here, on the host for everybody, or on
// the host at a client's request), how many nights it lasts, what they heal and cost, and the dream that may follow.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "app/tavosh_engine.h"
#include "app/tavosh_mivrel.h"
#include "net/host/host_messages.h"
#include "net/messages/action_messages.h"
#include "net/messages/store_messages.h"
#include "screens/front/chapter_screen.h"
#include "screens/world/world_screen.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/creature/stat_ids.h"
#include "world/effects/effect_list.h"
#include "world/effects/opcodes.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/game_options.h"
#include "world/rules/rule_tables.h"
#include "world/rules/variable_hash.h"
#include "world/script/script.h"

namespace {

constexpr uint32_t STRREF_REST_IN_DIALOG = 0xF00000 + 891;
constexpr uint32_t STRREF_REST_APART = 0xF00000 + 892;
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

constexpr uint8_t ANY_DREAM = 255;
constexpr int32_t NO_DREAM = -1;
// However wounded the party, a rest until it is healed ends after three days.
constexpr int32_t MOST_REST_PERIODS = 9;

// The living members in portrait order, then the living familiars. Every machine of a session rests them all alike,
// so that the nights come out the same everywhere; a creature's owner tells the others of it as well.
std::vector<CGameSprite*> Sleepers(const CZorGame& game) {
    std::vector<CGameSprite*> sleepers = game.GetPartyMembers();
    for (const int32_t id : game.m_party.familiars) {
        if (auto* familiar = FindObject<CGameSprite>(id)) sleepers.push_back(familiar);
    }
    std::erase_if(sleepers, [](const CGameSprite* sleeper) { return !sleeper->Animate(); });
    return sleepers;
}

int32_t HitPointsLost(const CGameSprite& creature) {
    const int32_t most = creature.GetActiveStats().GetAtOffset(CDerivedStats::OFFSET_MAXHITPOINTS);
    return std::max(0, most - creature.m_baseStats.m_hitPoints);
}

int32_t LargestLoss(const std::vector<CGameSprite*>& sleepers) {
    int32_t largest = 0;
    for (const CGameSprite* sleeper : sleepers) largest = std::max(largest, HitPointsLost(*sleeper));
    return largest;
}

// A night heals up to the most hit points, and never takes any away.
void Heal(CGameSprite& creature, int32_t hitPoints) {
    const int32_t healed = std::min(hitPoints, HitPointsLost(creature));
    if (healed <= 0) return;
    creature.m_baseStats.m_hitPoints =
        static_cast<int16_t>(std::min<int32_t>(creature.m_baseStats.m_hitPoints + healed, INT16_MAX));
}

void RestOnePeriod(const std::vector<CGameSprite*>& sleepers, int32_t hitPoints) {
    for (CGameSprite* sleeper : sleepers) {
        Heal(*sleeper, hitPoints);
        sleeper->Rest(true, false);
    }
}

// Between two nights the members cure each other with their spells, and the familiars help, down to what the next
// night heals; that night brings the spells back.
void HealWithSpells(const CZorGame& game, const std::vector<CGameSprite*>& sleepers, int32_t threshold) {
    const int32_t base = LargestLoss(sleepers);
    int64_t potential = 0;
    for (CGameSprite* caster : sleepers) potential += caster->CalculateHealingPotential(base);
    if (potential <= 0) return;
    for (CGameSprite* wounded : sleepers) {
        if (!game.IsPartyMember(wounded->GetId()) || HitPointsLost(*wounded) <= threshold) continue;
        for (const CGameSprite* caster : sleepers) {
            if (wounded->PartyHeal(caster->GetId(), threshold, false) && HitPointsLost(*wounded) <= threshold) break;
        }
    }
}

// After a night the party may dream: the dream asked for, or else the next one that the chapter has come to.
void Dream(CZorGame& game, uint8_t chosen) {
    CScreenChapter* chapter = g_pTavoshMivrel->GetEngineChapter();
    CVariableHash& variables = game.GetVariables();
    int32_t dream = chosen;
    if (chosen == ANY_DREAM) {
        dream = NO_DREAM;
        if (chapter) {
            dream = variables.PeekValue(CZorGame::DREAM_GLOBAL, 0);
            chapter->GetNextDreamIndex(dream);
        }
    }
    if (dream == NO_DREAM) return;
    // The chapter screen reads the dream's number from the variable.
    variables.SetKeyValue(CZorGame::DREAM_GLOBAL, dream);
    if (!chapter || !chapter->StartDream(g_pTavoshMivrel->IsActive(Screen::Store), {})) return;
    if (CTavoshEngine* active = g_pTavoshMivrel->GetActiveEngine()) active->SelectEngine(chapter);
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
    if (CheckForInteractiveDream()) {
        // The dream takes the party out of the inn's rooms, back into the world.
        if (atInn) {
            for (const int32_t id : m_party.members) PostMessage(CMessageSetInStore(false, id, id));
        }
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
    // A client follows the host's rest as its own, and asks for any other.
    if (IsSessionClient() && !HostMessages().m_applying.m_bApplyingRest)
        return HostMessages().SendRestRequestToServer(hitPoints, atInn, announce, price) ? 1 : 0;
    return RestPartyPrivate(dream, hitPoints, atInn, announce, price) ? 1 : 0;
}

bool CZorGame::RestPartyPrivate(uint8_t dream, int32_t hitPoints, bool atInn, bool announce, int32_t price) {
    if (IsSessionHost()) HostMessages().RestAnnounceStatus(dream, hitPoints, atInn, announce, price);

    const std::vector<CGameSprite*> sleepers = Sleepers(*this);
    const bool untilHealed = GetOptions().m_bRestHealParty != 0;
    const uint32_t cost = price > 0 ? static_cast<uint32_t>(price) : 0;
    // Every machine counts the nights that the purse allows, but the purse is shared and only the host pays; in an
    // arena each player has a purse of his own.
    const bool pays = !IsSessionClient() || m_campaign.m_hostRuleFlag;
    uint32_t purse = m_party.gold;
    int32_t periods = 0;
    bool interrupted = false;
    for (;;) {
        if (uint32_t text = STRREF_NO_REASON; !atInn && CGameArea::CheckRestEncounter(text)) {
            if (text != STRREF_NO_REASON) WorldScreen().DisplayText({}, CTavoshEngine::FetchString(text));
            interrupted = true;
            break;
        }
        if (purse < cost) break;
        purse -= cost;
        RestOnePeriod(sleepers, hitPoints);
        ++periods;
        if (!untilHealed || periods == MOST_REST_PERIODS || LargestLoss(sleepers) == 0) break;
        HealWithSpells(*this, sleepers, hitPoints);
    }

    if (periods > 0) {
        if (pays && cost > 0)
            AddPartyGold(-static_cast<int32_t>(std::min<int64_t>(int64_t{periods} * cost, INT32_MAX)));
        // A client's clock follows the host's.
        if (!IsSessionClient()) m_worldTime.AddCurrentTime(static_cast<uint32_t>(periods) * CRuleTables::TIME_RESTING);
    }
    // The host waits for every client to be through, unless a rest at an inn has ended the wait at once.
    if (IsSessionClient() && !(atInn && periods > 0))
        HostMessages().SendSignal(CTavoshMessage::SIGNAL_SERVER, CTavoshMessage::SIGNAL_END_MAJOR_EVENT);
    if (periods == 0) return false;
    if (!interrupted) Dream(*this, dream);
    return true;
}

bool CZorGame::CheckForInteractiveDream() {
    for (CGameSprite* member : GetPartyMembers()) {
        if (!member->Animate() || !member->m_dreamScript) continue;
        CAIResponse response = member->m_dreamScript->Find({}, member);
        if (response.m_actionList.empty()) continue;
        const int32_t id = member->GetId();
        PostMessage(CMessageInsertResponse(std::move(response), false, true, id, id));
        return true;
    }
    return false;
}
