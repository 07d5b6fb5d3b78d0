#include <algorithm>

#include "foundation/containers.h"
#include "foundation/engine_settings.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/multiplayer_settings.h"

namespace {

// The one flavour in which the protagonist need not have the first portrait.
constexpr int32_t ENGINE_MODE_CHOSEN_PROTAGONIST = 2;

int32_t IdAt(const auto& ids, int index) { return IsIndexOf(ids, index) ? ids[index] : NO_OBJECT; }

int16_t PlaceOf(const auto& ids, int32_t id) {
    const auto found = std::find(ids.begin(), ids.end(), id);
    return id == NO_OBJECT || found == ids.end() ? -1 : static_cast<int16_t>(found - ids.begin());
}

}  // namespace

int32_t CZorGame::GetCharacterId(int portrait) const { return IdAt(m_party.members, portrait); }

int32_t CZorGame::GetCharacterSlot(int slot) const { return IdAt(m_party.characterSlots, slot); }

int16_t CZorGame::GetCharacterPortraitNum(int32_t id) const { return PlaceOf(m_party.members, id); }

int16_t CZorGame::GetCharacterSlotFromId(int32_t id) const { return PlaceOf(m_party.characterSlots, id); }

int32_t CZorGame::GetProtagonist() const {
    return g_engineMode == ENGINE_MODE_CHOSEN_PROTAGONIST ? m_party.protagonistId : GetCharacterId(0);
}

bool CZorGame::IsAlly(int32_t id) const { return Contains(m_party.allies, id); }

bool CZorGame::IsFamiliar(int32_t id) const { return Contains(m_party.familiars, id); }

std::vector<CGameSprite*> CZorGame::GetPartyMembers() const {
    std::vector<CGameSprite*> members;
    for (const int32_t id : m_party.members) {
        if (auto* member = FindObject<CGameSprite>(id)) members.push_back(member);
    }
    return members;
}

uint8_t CZorGame::GetCharactersControlled() const {
    uint8_t mask = 0;
    for (int slot = 0; slot < MAX_PARTY_SIZE; ++slot) {
        const bool local = !InSession() || m_multiplayerSettings->m_controllers[slot] == LocalPlayerId();
        if (local && GetCharacterSlot(slot) != NO_OBJECT) mask |= 1 << slot;
    }
    return mask;
}
