#include "world/script/group.h"

#include <algorithm>

#include "foundation/containers.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"

namespace {

int RankOf(int32_t id) {
    const int portrait = Game().GetCharacterPortraitNum(id);
    return portrait >= 0 ? portrait : INT16_MAX;
}

}  // namespace

void CAIGroup::Add(int32_t id) {
    std::erase(m_memberList, id);
    const int rank = RankOf(id);
    m_memberList.insert(std::ranges::find_if(m_memberList, [rank](int32_t other) { return RankOf(other) > rank; }), id);
    m_bGroupChanged = true;
}

void CAIGroup::Add(const CGameSprite* creature) { Add(creature->GetId()); }

void CAIGroup::Remove(int32_t id) {
    if (std::erase(m_memberList, id) != 0) m_bGroupChanged = true;
}

void CAIGroup::Remove(const CGameSprite* creature) {
    Remove(creature->GetId());
    m_bGroupChanged = true;
}

void CAIGroup::Sort() {
    std::erase_if(m_memberList, [](int32_t id) { return !FindObject(id); });
    std::ranges::stable_sort(m_memberList, {}, RankOf);
    m_bGroupChanged = true;
}

bool CAIGroup::InList(int32_t id) const { return Contains(m_memberList, id); }

int32_t CAIGroup::GetGroupLeader() const { return m_memberList.empty() ? NO_OBJECT : m_memberList.front(); }

bool CAIGroup::IsPartyLeader() const {
    const int32_t leader = GetGroupLeader();
    return Game().IsPartyMember(leader) || Game().IsFamiliar(leader);
}
