#include <algorithm>
#include <optional>

#include "foundation/containers.h"
#include "foundation/engine_settings.h"
#include "foundation/lua.h"
#include "foundation/random.h"
#include "net/host/host_messages.h"
#include "net/messages/action_messages.h"
#include "net/messages/creature_messages.h"
#include "net/messages/game_messages.h"
#include "res/2da.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/multiplayer_settings.h"
#include "world/rules/rule_tables.h"
#include "world/script/group.h"

namespace {

// The one flavour in which the protagonist need not have the first portrait.
constexpr int32_t ENGINE_MODE_CHOSEN_PROTAGONIST = 2;

int32_t IdAt(const auto& ids, int index) { return IsIndexOf(ids, index) ? ids[index] : NO_OBJECT; }

int16_t PlaceOf(const auto& ids, int32_t id) {
    const auto found = std::find(ids.begin(), ids.end(), id);
    return id == NO_OBJECT || found == ids.end() ? -1 : static_cast<int16_t>(found - ids.begin());
}

// The higher, the better the member fits. Nothing for one who is out of the question.
std::optional<int64_t> Fitness(const CGameSprite& member, CZorGame::Criterion criterion) {
    constexpr int64_t EXTRA_STRENGTH_STEPS = 256;
    const CDerivedStats& stats = member.GetActiveStats();
    const auto stat = [&](auto id) { return int64_t{stats.GetAtOffset(id)}; };
    const int64_t strength =
        stat(CDerivedStats::OFFSET_STR) * EXTRA_STRENGTH_STEPS + stat(CDerivedStats::OFFSET_STREXTRA);
    const int64_t damage = stat(CDerivedStats::OFFSET_MAXHITPOINTS) - member.m_baseStats.m_hitPoints;
    switch (criterion) {
        case CZorGame::GROUP_WEAKEST: return -strength;
        case CZorGame::GROUP_STRONGEST: return strength;
        case CZorGame::GROUP_MOSTDAMAGED: return damage;
        case CZorGame::GROUP_LEASTDAMAGED: return -damage;
        case CZorGame::GROUP_WORSTAC: return stat(CDerivedStats::OFFSET_ARMORCLASS);
        case CZorGame::GROUP_BESTAC: return -stat(CDerivedStats::OFFSET_ARMORCLASS);
        case CZorGame::GROUP_STRONGEST_MALE:
            if (member.GetAIType().m_nGender == CAIObjectType::SEX_MALE) return strength;
    }
    return std::nullopt;
}

// The columns of the happiness table: good, neutral and evil. An alignment without a good-evil side counts as neutral.
int HappinessColumn(const CGameSprite& member) {
    switch (member.GetAIType().m_nAlignment & 0x0F) {
        case CAIObjectType::ANY_GOOD: return 0;
        case CAIObjectType::ANY_EVIL: return 2;
        default: return 1;
    }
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

int CZorGame::GetNumSummoned() const {
    return static_cast<int>(std::count_if(m_party.allies.begin(), m_party.allies.end(), [](int32_t id) {
        const CGameObject* ally = FindObject(id);
        if (!ally || !ally->GetArea()) return false;
        const uint8_t gender = ally->GetAIType().m_nGender;
        return gender == CAIObjectType::SEX_SUMMONED || gender == CAIObjectType::SEX_SUMMONED_ALTERNATE;
    }));
}

int CZorGame::GetNumSummonedDiva() const {
    // The two figures of the celestial servants, whose file gives them both sexes.
    constexpr uint16_t CELESTIAL_ANIMATIONS[] = {0x7F3B, 0x7F3C};
    return static_cast<int>(std::count_if(m_party.allies.begin(), m_party.allies.end(), [&](int32_t id) {
        const auto* ally = FindObject<CGameSprite>(id);
        return ally && ally->GetAIType().m_nGender == CAIObjectType::SEX_BOTH &&
               Contains(CELESTIAL_ANIMATIONS, ally->m_baseStats.m_animationId);
    }));
}

std::vector<CGameSprite*> CZorGame::GetPartyMembers() const {
    std::vector<CGameSprite*> members;
    for (const int32_t id : m_party.members) {
        if (auto* member = FindObject<CGameSprite>(id)) members.push_back(member);
    }
    return members;
}

int32_t CZorGame::GetAveragePartyLevel() const {
    const int32_t members = GetNumCharacters();
    int32_t levels = 0;
    for (const CGameSprite* member : GetPartyMembers()) {
        levels += static_cast<uint8_t>(member->GetActiveStats().GetMaximumLevel(member->GetAIType().GetClass()));
    }
    return members == 0 ? 0 : levels / members;
}

uint32_t CZorGame::GetTotalPartyKillsNumber() const {
    uint64_t kills = 0;
    for (const CGameSprite* member : GetPartyMembers()) kills += member->m_stats.m_nGameKillsCount;
    return static_cast<uint32_t>(std::min<uint64_t>(kills, UINT32_MAX));
}

uint8_t CZorGame::GetCharactersControlled() const {
    uint8_t mask = 0;
    for (int slot = 0; slot < MAX_PARTY_SIZE; ++slot) {
        const bool local = !InSession() || m_multiplayerSettings->m_controllers[slot] == LocalPlayerId();
        if (local && GetCharacterSlot(slot) != NO_OBJECT) mask |= 1 << slot;
    }
    return mask;
}

int32_t CZorGame::GetCharacterCriteria(Criterion criterion) const {
    int32_t bestId = NO_OBJECT;
    std::optional<int64_t> best;
    for (const int32_t id : m_party.members) {
        const auto* member = FindObject<CGameSprite>(id);
        if (!member || member->IsDead()) continue;
        if (const auto fitness = Fitness(*member, criterion); fitness > best) {
            best = fitness;
            bestId = id;
        }
    }
    return bestId;
}

void CZorGame::PartyAction(const CAIAction& action, bool clearFirst, const CAIAction* leaderAction) {
    for (const CGameSprite* member : GetPartyMembers()) {
        const int32_t id = member->GetId();
        if (clearFirst) PostMessage(CMessageClearActions(id, id));
        PostMessage(CMessageAddAction(leaderAction ? *leaderAction : action, id, id));
        leaderAction = nullptr;
    }
}

// The party's own will: its members act by their scripts, or only on the player's orders.
bool CZorGame::ToggleAI() {
    m_party.partyAI = !m_party.partyAI;
    LuaSetGlobal("aiButtonToggle", m_party.partyAI ? 1 : 0);
    return m_party.partyAI;
}

// ---- Joining and leaving

bool CZorGame::AddCharacterToParty(int32_t id, int16_t portrait) {
    auto* creature = FindObject<CGameSprite>(id);
    if (!creature || IsPartyMember(id) || m_party.members.size() >= MAX_PARTY_SIZE) return false;
    const auto slot = std::find(m_party.characterSlots.begin(), m_party.characterSlots.end(), NO_OBJECT);
    if (slot == m_party.characterSlots.end()) return false;

    // A member lives on outside any area, as the game's own.
    creature->MakeGlobal(false);
    m_party.allies.remove(id);
    m_party.familiars.remove(id);
    *slot = id;
    const bool atPortrait = portrait >= 0 && portrait < GetNumCharacters();
    m_party.members.insert(atPortrait ? m_party.members.begin() + portrait : m_party.members.end(), id);
    if (m_group->InList(id)) m_group->Sort();
    return true;
}

void CZorGame::ClearCharacterSlot(int slot) {
    const int32_t id = GetCharacterSlot(slot);
    if (id == NO_OBJECT) return;
    m_party.characterSlots[slot] = NO_OBJECT;
    std::erase(m_party.members, id);
    // The creature stays in the world; only the player's hold on it ends.
    if (auto* creature = FindObject<CGameSprite>(id))
        creature->Unselect();
    else
        m_group->Remove(id);
    m_group->Sort();
}

bool CZorGame::RemoveCharacterFromParty(int32_t id, bool& fromOverflow) {
    fromOverflow = false;
    if (IsPartyMember(id)) {
        if (const int16_t slot = GetCharacterSlotFromId(id); slot >= 0) {
            ClearCharacterSlot(slot);
        } else {
            std::erase(m_party.members, id);
            m_group->Sort();
        }
        return true;
    }
    fromOverflow = std::erase(m_party.overflow, id) != 0;
    return fromOverflow;
}

void CZorGame::SetCharacterSlot(int slot, int32_t id) {
    if (IsIndexOf(m_party.characterSlots, slot)) m_party.characterSlots[slot] = id;
}

void CZorGame::UpdateCharacterPartyOrder(const std::array<int32_t, MAX_PARTY_SIZE>& order, int overflowCount,
                                         const std::vector<int32_t>& overflow) {
    std::vector<int32_t> members;
    for (const int32_t id : order) {
        if (FindObject<CGameSprite>(id) && !Contains(members, id)) members.push_back(id);
    }
    for (const int32_t id : std::vector(m_party.members)) {
        if (Contains(members, id)) continue;
        bool fromOverflow = false;
        RemoveCharacterFromParty(id, fromOverflow);
    }
    for (const int32_t id : members) {
        std::erase(m_party.overflow, id);
        AddCharacterToParty(id, -1);
    }
    // Those who found no free slot stay out, and the rest take the order given.
    std::erase_if(members, [&](int32_t id) { return !IsPartyMember(id); });
    m_party.members = members;

    m_party.overflow.clear();
    const auto waiting = std::min<size_t>(static_cast<size_t>(std::max(overflowCount, 0)), overflow.size());
    for (size_t n = 0; n < waiting; ++n) {
        const int32_t id = overflow[n];
        if (FindObject<CGameSprite>(id) && !IsPartyMember(id)) AddCharacterToOverflow(id);
    }
    m_group->Sort();
    if (IsSessionHost()) HostMessages().CharacterPartyOrderAnnounce();
}

void CZorGame::AddCharacterToOverflow(int32_t id) {
    if (!Contains(m_party.overflow, id)) m_party.overflow.push_back(id);
}

void CZorGame::SwapCharacters(int32_t first, int32_t second) {
    std::vector<int32_t>& members = m_party.members;
    if (!IsIndexOf(members, first) || !IsIndexOf(members, second)) return;
    std::swap(members[first], members[second]);
    m_group->Sort();
}

void CZorGame::SetProtagonist(int32_t id) { m_party.protagonistId = id; }

// ---- Allies

bool CZorGame::AddCharacterToAllies(int32_t id) {
    auto* creature = FindObject<CGameSprite>(id);
    if (!creature || IsPartyMember(id) || IsAlly(id) || IsFamiliar(id)) return false;
    m_party.allies.push_back(id);
    creature->SortMemorizedSpells();
    return true;
}

bool CZorGame::RemoveCharacterFromAllies(int32_t id) { return std::erase(m_party.allies, id) != 0; }

// ---- Familiars

void CZorGame::AddCharacterToFamiliars(int32_t id) {
    if (!IsFamiliar(id)) m_party.familiars.push_back(id);
}

bool CZorGame::RemoveCharacterFromFamiliars(int32_t id) { return std::erase(m_party.familiars, id) != 0; }

CResRef CZorGame::GetFamiliar(uint8_t level, uint8_t alignment) {
    // Alignments are a pair of digits, law to chaos and good to evil, each 1 to 3.
    const int kind = (alignment & 0xF) + (alignment >> 4) * 3 - 4;
    if (kind < 0 || kind >= FamiliarState::ALIGNMENTS) return {};
    const auto rank = static_cast<uint8_t>(std::clamp<int>(level, 1, FamiliarState::LEVELS) - 1);
    std::vector<CResRef>& pool = m_familiar.pools[kind][rank];
    if (pool.empty()) {
        const CResRef& fallback = m_familiar.defaults[kind];
        return fallback.IsValid() ? fallback : GetRuleTables().GetFamiliar(alignment);
    }
    const auto drawn = pool.begin() + RandMod(static_cast<int>(pool.size()));
    const CResRef name = *drawn;
    pool.erase(drawn);
    // The others draw from pools of their own, which must not offer it again.
    PostMessage(CMessageFamiliarRemoveResRef(name, static_cast<uint8_t>(kind), rank, NO_OBJECT, NO_OBJECT));
    return name;
}

void CZorGame::RemoveFamiliarResRef(const CResRef& name, uint8_t alignment, uint8_t level) {
    if (alignment >= FamiliarState::ALIGNMENTS || level >= FamiliarState::LEVELS) return;
    std::vector<CResRef>& pool = m_familiar.pools[alignment][level];
    if (const auto found = std::find(pool.begin(), pool.end(), name); found != pool.end()) pool.erase(found);
}

// ---- Reputation

void CZorGame::ReputationAdjustment(int16_t change, bool absolute) {
    // Reputation runs from 1 to 20, and is kept in tenths.
    constexpr int32_t LOWEST = 1 * REPUTATION_MULTIPLIER;
    constexpr int32_t HIGHEST = 20 * REPUTATION_MULTIPLIER;
    const int16_t before = m_party.reputation;
    m_party.reputation = static_cast<int16_t>(std::clamp(absolute ? change : before + change, LOWEST, HIGHEST));
    // A paladin or ranger is judged by the party's name, on every machine alike.
    for (CGameSprite* member : GetPartyMembers()) member->CheckReputation(m_party.reputation);

    // Only the machine where the change began tells the others, and the members how they feel about it now.
    if (HostMessages().m_applying.m_bApplyingReputationChange) return;
    const auto applied = static_cast<int16_t>(m_party.reputation - before);
    const int32_t teller = GetProtagonist();
    if (applied != 0) PostMessage(CMessageReputationChange(applied, teller, teller));
    const C2DArray& happiness = GetRuleTables().Table(CRuleTables::HAPPINESS);
    const int row = m_party.reputation / REPUTATION_MULTIPLIER - 1;
    for (const CGameSprite* member : GetPartyMembers()) {
        const auto value = static_cast<int16_t>(
            std::clamp<int32_t>(happiness.GetAtLong(HappinessColumn(*member), row), INT16_MIN, INT16_MAX));
        PostMessage(CMessageSetHappiness(value, member->GetId(), member->GetId()));
    }
}
