// The thief skills as the character screens see them: a number for each, a value with or without the bonuses, and
// the texts that name and explain it.
#include <array>
#include <optional>
#include <string_view>

#include "foundation/engine_settings.h"
#include "world/creature/sprite.h"
#include "world/game/globals.h"
#include "world/rules/rule_tables.h"

namespace {

using Header = CCreatureFileHeader;

constexpr int ENGINE_STRING = 0xF00000;

// What a skill number names: a stored skill, stealth, which is worked out, or nothing.
struct SkillSlot {
    std::optional<ThiefSkill> stored;
    bool stealth = false;
};

constexpr SkillSlot STEALTH{std::nullopt, true};
constexpr std::array<SkillSlot, 8> SKILLS = {{
    {SKILL_PICK_POCKETS},
    {SKILL_OPEN_LOCKS},
    {SKILL_FIND_TRAPS},
    {SKILL_MOVE_SILENTLY},
    {SKILL_HIDE_IN_SHADOWS},
    {SKILL_DETECT_ILLUSION},
    {SKILL_SET_TRAPS},
    STEALTH,
}};
constexpr std::array<SkillSlot, 5> CAMPAIGN_SKILLS = {{
    {SKILL_MOVE_SILENTLY},
    {SKILL_FIND_TRAPS},
    {SKILL_PICK_POCKETS},
    {SKILL_OPEN_LOCKS},
    STEALTH,
}};

SkillSlot SlotOf(uint8_t number) {
    if (IsCampaignMode()) return number < CAMPAIGN_SKILLS.size() ? CAMPAIGN_SKILLS[number] : SkillSlot{};
    return number < SKILLS.size() ? SKILLS[number] : SkillSlot{};
}

// The base byte of a stored skill, to read or to write.
template <class File>
auto& BaseOf(File& file, ThiefSkill skill) {
    switch (skill) {
        case SKILL_PICK_POCKETS: return file.m_pickPocket;
        case SKILL_OPEN_LOCKS: return file.m_lockPicking;
        case SKILL_FIND_TRAPS: return file.m_findTraps;
        case SKILL_MOVE_SILENTLY: return file.m_moveSilently;
        case SKILL_HIDE_IN_SHADOWS: return file.m_hideInShadows;
        case SKILL_DETECT_ILLUSION: return file.m_detectIllusions;
        default: return file.m_setTraps;
    }
}

struct SkillText {
    std::string_view name;
    int campaignLabel;
    int label;
    int help;
};

constexpr SkillText SKILL_TEXTS[] = {
    {"PICK_POCKETS", 1851, 1134, 446},  {"OPEN_LOCKS", 1852, 1132, 441},      {"FIND_TRAPS", 1853, 1003, 314},
    {"MOVE_SILENTLY", 1854, 1114, 435}, {"HIDE_IN_SHADOWS", 1019, 1019, 370}, {"DETECT_ILLUSION", 946, 946, 313},
    {"SET_TRAPS", 1187, 1187, 458},     {"STEALTH", 1203, 1203, 477},
};

// Names are compared exactly, case and all.
const SkillText* TextOf(const CString& name) {
    for (const SkillText& text : SKILL_TEXTS)
        if (text.name == name.View()) return &text;
    return nullptr;
}

}  // namespace

int CGameSprite::GetSkillValue(uint8_t skill, uint8_t, int baseOnly) const {
    const SkillSlot slot = SlotOf(skill);
    if (!slot.stored && !slot.stealth) return 0;

    ThiefSkills values{};
    for (int each = 0; each < THIEF_SKILL_COUNT; ++each)
        values[each] = BaseOf(m_baseStats, static_cast<ThiefSkill>(each));
    if (baseOnly == 0) {
        const ThiefSkills bonus = Rules().GetSkillBonusValue(m_liveTypeAI, GetActiveStats());
        for (int each = 0; each < THIEF_SKILL_COUNT; ++each) values[each] += bonus[each];
    }
    if (slot.stealth) return (values[SKILL_MOVE_SILENTLY] + values[SKILL_HIDE_IN_SHADOWS]) / 2;
    return values[*slot.stored];
}

void CGameSprite::SetSkillValue(uint8_t skill, uint8_t value) {
    if (const SkillSlot slot = SlotOf(skill); slot.stored) BaseOf(m_baseStats, *slot.stored) = value;
}

int CGameSprite::GetSkillName(const CString& name) {
    const SkillText* text = TextOf(name);
    if (!text) return -1;
    const bool campaignLabel = IsCampaignMode() && text < SKILL_TEXTS + 4;
    return ENGINE_STRING + (campaignLabel ? text->campaignLabel : text->label);
}

int CGameSprite::GetSkillHelp(const CString& name) {
    const SkillText* text = TextOf(name);
    return text ? ENGINE_STRING + text->help : -1;
}
