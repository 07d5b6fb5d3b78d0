#include "world/objects/static_groups.h"

#include <algorithm>
#include <climits>
#include <map>

namespace {

using Record = CGameStatic::Record;

constexpr uint32_t FADES = Record::FLAG_BACKGROUND;
constexpr uint32_t SETS_SCALE = Record::FLAG_OWN_PALETTE;
constexpr uint32_t TAKES_SCALE = Record::FLAG_MIRRORED;
constexpr uint32_t LEADS = Record::FLAG_ESSENTIAL;
constexpr uint32_t FOLLOWS = Record::FLAG_MOVIE;

struct CGameStaticGroup {
    std::vector<CGameStatic*> members;
    std::vector<CGameStatic*> contributors;  // some of the members

    void AddToGroup(CGameStatic* member, bool contributes) {
        members.push_back(member);
        if (contributes) contributors.push_back(member);
    }
};

using CGameStaticGroupMgr = std::map<int, CGameStaticGroup>;

CVidCellFade& FadingCell(const CGameStatic* member) { return static_cast<CVidCellFade&>(member->GetCell()); }

void ComputeGroupTranslucencies(const CGameStaticGroupMgr& groups) {
    for (const auto& [key, group] : groups) {
        if (group.contributors.empty()) continue;
        int brightest = -1, darkest = INT_MAX;
        for (const CGameStatic* contributor : group.contributors) {
            brightest = std::max(brightest, FadingCell(contributor).GetMaxBrightness());
            darkest = std::min(darkest, FadingCell(contributor).GetMinBrightness());
        }
        for (const CGameStatic* member : group.members)
            FadingCell(member).ComputeTransparencyTable(0, &brightest, &darkest);
    }
}

void ComputeAIUpdateGroups(const CGameStaticGroupMgr& groups) {
    for (const auto& [key, group] : groups) {
        CGameStatic* leader = (group.contributors.empty() ? group.members : group.contributors).front();
        for (CGameStatic* member : group.members) {
            if (member != leader) leader->Lead(*member);
        }
    }
}

}  // namespace

void GroupStatics(std::span<CGameStatic* const> statics) {
    CGameStaticGroupMgr byTranslucency, byUpdate;
    for (CGameStatic* member : statics) {
        const Record& record = member->GetRecord();
        if ((record.flags & FADES) && (record.flags & (SETS_SCALE | TAKES_SCALE))) {
            byTranslucency[record.startFrameRange].AddToGroup(member, record.flags & SETS_SCALE);
        }
        if (record.flags & (LEADS | FOLLOWS)) byUpdate[record.loopChance].AddToGroup(member, record.flags & LEADS);
    }
    ComputeGroupTranslucencies(byTranslucency);
    ComputeAIUpdateGroups(byUpdate);
}
