// Small questions that screens, scripts and effects ask of a creature.
#include <algorithm>

#include "foundation/engine_settings.h"
#include "video/ranged_palette.h"
#include "world/animation/animation_type.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/rule_tables.h"

namespace {

constexpr const char* CHARACTER_POINTS = "CharacterPoints";
constexpr int32_t BASE_SKILL_CAP = 100;
constexpr int32_t ABILITY_POINT_TOTAL = 155;
constexpr uint8_t CLASS_MAGE = 1;
constexpr uint8_t CLASS_THIEF = 4;
constexpr uint16_t IRON_FIST_OPCODE = 382;
constexpr uint16_t IRON_FIST_ANIMATION = 0x32;
constexpr uint16_t ANIMATION_LOW_BITS = 0xFFF;

// What strength costs of the points: exceptional strength between the listed steps costs as much as the top one.
int32_t StrengthCost(uint8_t strength, uint8_t exceptional) {
    constexpr uint8_t EXCEPTIONAL = 18;
    if (strength < EXCEPTIONAL) return strength;
    if (strength > EXCEPTIONAL) return strength + 5;
    constexpr std::pair<uint8_t, int32_t> STEPS[] = {{0, 18}, {30, 19}, {60, 20}, {90, 21}, {99, 22}};
    for (auto [bonus, cost] : STEPS) {
        if (exceptional == bonus) return cost;
    }
    return 23;
}

}  // namespace

uint32_t* CGameSprite::GetBaseStatsXPField() {
    if (m_baseStats.KeepsPerClassXP()) {
        const uint8_t classId = m_startTypeAI.GetClass();
        if (classId == CLASS_THIEF) return &m_baseStats.m_thiefXP;
        if (classId == CLASS_MAGE) return &m_baseStats.m_mageXP;
    }
    return &m_baseStats.m_xp;
}

int32_t CGameSprite::GetThiefSkillRoom() const {
    const ThiefSkills bonus = Rules().GetSkillBonusValue(m_liveTypeAI, GetActiveStats());
    const CCreatureFileHeader& base = m_baseStats;
    std::vector<int32_t> skills = {
        base.m_pickPocket + bonus[SKILL_PICK_POCKETS],
        base.m_lockPicking + bonus[SKILL_OPEN_LOCKS],
        base.m_findTraps + bonus[SKILL_FIND_TRAPS],
        base.m_moveSilently + bonus[SKILL_MOVE_SILENTLY],
    };
    // The campaign's characters have only the first four.
    if (!IsCampaignMode()) {
        skills.push_back(base.m_hideInShadows + bonus[SKILL_HIDE_IN_SHADOWS]);
        skills.push_back(base.m_detectIllusions + bonus[SKILL_DETECT_ILLUSION]);
        skills.push_back(base.m_setTraps + bonus[SKILL_SET_TRAPS]);
    }
    int32_t room = 0;
    for (int32_t skill : skills) room += std::max(0, BASE_SKILL_CAP - skill);
    return std::max(0, room);
}

int32_t CGameSprite::GetCharacterPoints() { return Game().GetVariables().PeekValue(CHARACTER_POINTS); }

void CGameSprite::SetCharacterPoints(int32_t points) {
    const CCreatureFileHeader& base = m_baseStats;
    const int32_t room = ABILITY_POINT_TOTAL - StrengthCost(base.m_strength, base.m_strengthExtra) -
                         base.m_intelligence - base.m_wisdom - base.m_dexterity - base.m_constitution - base.m_charisma;
    const int32_t current = GetCharacterPoints();
    Game().GetVariables().SetKeyValue(CHARACTER_POINTS, current + std::min(points - current, room));
}

void CGameSprite::ExtractColorData(AnimColorData& colorData) const {
    colorData.library = colorData.cycleLibrary = AnimColorData::DEFAULT_LIBRARY;
    for (size_t i = 0; i < m_baseStats.m_colors.size(); ++i) {
        colorData.slotFlags[i] = 0;
        if (m_baseStats.m_colors[i] != 0) colorData.colors[i] = m_baseStats.m_colors[i];
    }
}

// By the figure it has now, which a change of shape may have taken from it.
bool CGameSprite::HasIronFist() const {
    const uint16_t animation = m_animation ? m_animation->GetAnimationId() : m_baseStats.m_animationId;
    return m_timedEffectList.IsTypeOnList(IRON_FIST_OPCODE) && (animation & ANIMATION_LOW_BITS) == IRON_FIST_ANIMATION;
}

bool CGameSprite::OnSearchMap() const {
    const bool standing = m_nVertListType == LIST_FRONT || m_derivedStats.HasState(STATE_SLEEPING);
    return standing && CGameObject::OnSearchMap();
}

bool CGameSprite::DoesIntersect(CRect rect) {
    if (!m_animation) return false;
    ++rect.right;
    ++rect.bottom;
    CRect ellipse = m_animation->GetEllipseRect();
    ellipse.OffsetRect(m_pos.x, m_pos.y);
    return ellipse.right > rect.left && ellipse.left <= rect.right && ellipse.bottom > rect.top &&
           ellipse.top <= rect.bottom;
}
