#include "net/messages/game_messages.h"

#include "net/transport/network.h"
#include "world/game/game.h"
#include "world/game/globals.h"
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
