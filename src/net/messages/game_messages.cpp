#include "net/messages/game_messages.h"

#include <algorithm>

#include "app/tavosh_engine.h"
#include "app/tavosh_mivrel.h"
#include "foundation/containers.h"
#include "net/host/host_messages.h"
#include "net/transport/network.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/game/object_array.h"
#include "world/objects/game_object.h"

CMessage::CommType CMessagePartyGold::GetCommType() const {
    return Game().m_campaign.m_hostRuleFlag ? PASS_THROUGH : BROADCAST_FORCED;
}

// ---- Wire forms

void CMessagePartyGold::Fields(MessageCodec& io) { io(m_amount, m_mode, m_feedback); }
void CMessageFamiliarRemoveResRef::Fields(MessageCodec& io) { io(m_name, m_alignment, m_level); }
void CMessageSetFamiliarSummoner::Fields(MessageCodec& io) { io(As<int32_t>(m_clear), m_summoner); }

void CMessageUpdateStoredPartyLocations::Fields(MessageCodec& io) {
    io.Count<uint8_t>(m_locations);
    io(m_list);
    io.Each(m_locations);
}

void CMessageSetWorldmapAreaFlag::Fields(MessageCodec& io) { io(m_area, m_mask, As<int32_t>(m_set)); }
void CMessageForceRandomEncounter::Fields(MessageCodec& io) { io(m_area, m_entrance); }

// ---- The party

void CMessagePartyGold::Run() {
    uint32_t& gold = Game().m_party.gold;
    if (m_mode == ADD) {
        if (m_feedback && (!InSession() || IsSessionHost())) Game().FeedBack(CZorGame::FEEDBACK_GOLD, m_amount);
        // A debt beyond what the party has takes only what there is, and the purse is full at its bound: past it the
        // sum would wrap round to next to nothing.
        gold = static_cast<uint32_t>(std::clamp<int64_t>(int64_t{gold} + m_amount, 0, UINT32_MAX));
    } else {
        // Gold counts up from nothing, and a set below that would wrap to a fortune.
        gold = static_cast<uint32_t>(std::max(m_amount, 0));
    }
    if (CTavoshEngine* engine = g_pTavoshMivrel->GetActiveEngine()) engine->UpdatePartyGoldStatus();
}

// From another player, who has changed it already: this changes it here, and tells nobody.
void CMessageReputationChange::Run() {
    bool& applying = HostMessages().m_applying.m_bApplyingReputationChange;
    const bool wasApplying = std::exchange(applying, true);
    Game().ReputationAdjustment(m_value, false);
    applying = wasApplying;
}

void CMessageClearGroupSlot::Run() {
    auto& slots = Game().m_party.groupSlots;
    if (!IsIndexOf(slots, m_value)) return;
    const int32_t id = std::exchange(slots[static_cast<size_t>(m_value)], NO_OBJECT);
    if (FindObject(id)) Game().GetObjectArray().Delete(id);
}

void CMessageFamiliarRemoveResRef::Run() { Game().RemoveFamiliarResRef(m_name, m_alignment, m_level); }

void CMessageSetFamiliarSummoner::Run() {
    Game().m_familiar.m_bHasFamiliar = !m_clear;
    Game().m_familiar.m_familiarSummoner = m_clear ? 0 : m_summoner;
}

// ---- Travel

void CMessageUpdateStoredPartyLocations::Run() {
    PartyState& party = Game().m_party;
    (m_list == PARTY ? party.storedLocations : party.pocketPlaneLocations) = std::move(m_locations);
}

// ---- The session

void CMessageUpdateMachineState::Run() { Game().m_session.machineStates.SetState(m_targetId, m_value); }
