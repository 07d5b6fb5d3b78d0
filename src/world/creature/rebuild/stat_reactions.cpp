// What a creature makes of freshly rebuilt statistics: armour from Dexterity, skills, lore, hit points from
// Constitution, the level-up notice, death when an ability or the last hit point goes, and a paladin's or ranger's
// fall. Also its morale and its sight.
#include <algorithm>
#include <cstdlib>

#include "app/tavosh_engine.h"
#include "app/tavosh_mivrel.h"
#include "campaign/ostravelle.h"
#include "foundation/engine_settings.h"
#include "net/host/host_messages.h"
#include "screens/character/create_char_screen.h"
#include "screens/view/zorbelin.h"
#include "world/animation/animation_type.h"
#include "world/area/area.h"
#include "world/area/fog_of_war/visibility_map.h"
#include "world/creature/rebuild/rebuild_steps.h"
#include "world/creature/sprite.h"
#include "world/effects/opcodes.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/game_options.h"
#include "world/rules/rule_tables.h"
#include "world/script/object_type.h"

namespace {

using Stats = CDerivedStats;
using Ids = CAIObjectType;

constexpr int32_t OWN_REPUTATION = 0xFFFF;
constexpr int32_t LOWEST_SURVIVABLE_HIT_POINTS = -200;
// Hit points that fell below that have wrapped at 16 bits, and this brings them back.
constexpr int32_t WRAPPED_HIT_POINTS = 11943;
constexpr int32_t EXCEPTIONAL_STRENGTH = 18;
constexpr int32_t DEATH_BY_ABILITY_LOSS = 4;
constexpr uint8_t MORALE_CALM = 10;
constexpr uint8_t MORALE_MAX = 20;
constexpr uint32_t FLAG_MAY_FALL = 0x800;

std::unique_ptr<CGameEffect> DeathEffect(int32_t sourceId = NO_OBJECT) {
    auto death =
        CGameEffect::Create({.opcode = OPCODE_DEATH, .param2 = DEATH_BY_ABILITY_LOSS}, CGameEffect::NO_POINT, sourceId);
    if (sourceId != NO_OBJECT) death->m_sourceTargetId = sourceId;
    return death;
}

void AddSkills(CGameSprite& creature) {
    Stats& stats = creature.m_derivedStats;
    static constexpr std::array<std::pair<ThiefSkill, Stats::StatId>, THIEF_SKILL_COUNT> SKILLS = {{
        {SKILL_PICK_POCKETS, Stats::OFFSET_PICKPOCKET},
        {SKILL_OPEN_LOCKS, Stats::OFFSET_LOCKPICKING},
        {SKILL_FIND_TRAPS, Stats::OFFSET_TRAPS},
        {SKILL_MOVE_SILENTLY, Stats::OFFSET_MOVESILENTLY},
        {SKILL_HIDE_IN_SHADOWS, Stats::OFFSET_HIDEINSHADOWS},
        {SKILL_DETECT_ILLUSION, Stats::OFFSET_DETECTILLUSIONS},
        {SKILL_SET_TRAPS, Stats::OFFSET_SETTRAPS},
    }};
    // The rules take and give the skills as 16-bit values; the last three are kept unsigned.
    ThiefSkills skills{};
    for (const auto& [skill, stat] : SKILLS) skills[skill] = static_cast<int16_t>(stats.GetAtOffset(stat));
    Rules().GetSkillBonus(creature.GetAIType(), stats, skills);
    for (const auto& [skill, stat] : SKILLS) {
        const bool unsigned16 = skill >= SKILL_HIDE_IN_SHADOWS;
        stats.SetAtOffset(stat,
                          unsigned16 ? static_cast<uint16_t>(skills[skill]) : static_cast<int16_t>(skills[skill]));
    }
}

void AddPriestSpells(CGameSprite& creature) {
    const CAIObjectType& live = creature.m_liveTypeAI;
    if (!live.IsUsableSubClass(Ids::C_CLERIC) && !live.IsUsableSubClass(Ids::C_SHAMAN) &&
        !live.IsUsableSubClass(Ids::C_DRUID)) {
        return;
    }
    Stats& stats = creature.m_derivedStats;
    for (size_t level = 0; level < stats.m_priestSpellLevels.size(); ++level) {
        CCreatureFileMemorizedSpellLevel& slots = stats.m_priestSpellLevels[level];
        if (!creature.m_spellBook.priest[level].memorization || slots.m_baseCount == 0) continue;
        // Wisdom's slots are slots like any other: memorising stops at the maximum, and the loss of spells at the
        // count beside it.
        const int bonus = Rules().GetMaxMemorizedSpellsPriest(live, stats, static_cast<int>(level) + 1).wisdomBonus;
        slots.m_baseCount = static_cast<uint16_t>(slots.m_baseCount + bonus);
        slots.m_count = static_cast<uint16_t>(slots.m_count + bonus);
    }
}

void Die(CGameSprite& creature) {
    creature.AddEffect(DeathEffect(), CGameAIBase::EFFECT_LIST_TIMED, true, true);
    creature.m_baseStats.m_generalState |= STATE_DEAD;
    creature.m_derivedStats.m_generalState |= STATE_DEAD;
    creature.SetSequence(CGameSprite::SEQ_DIE);
}

// Character creation settles the hit points of the one it makes once he is done. Until then his hit points are a
// placeholder, and a Constitution that he holds for a moment on the way must not kill him: his death would be the
// protagonist's, and the new game would begin with it.
bool BeingMade(const CGameSprite& creature) {
    const CScreenCreateChar* creation = g_pTavoshMivrel ? g_pTavoshMivrel->GetEngineCreateChar() : nullptr;
    return creation && g_pTavoshMivrel->IsActive(Screen::CreateChar) && creation->m_nCharacterId == creature.GetId();
}

// The Constitution bonus lives in the file's hit points as the difference to what was added last; the writer takes it
// out again, so both sides must agree on m_hpBonus.
void TakeConstitutionHitPoints(CGameSprite& creature) {
    Stats& stats = creature.m_derivedStats;
    CCreatureFileHeader& file = creature.m_baseStats;
    const auto hitPoints = [&](int64_t value) { return static_cast<int16_t>(value); };
    const int32_t bonus = Rules().GetHPCONBonusTotal(creature.GetAIType(), stats,
                                                     static_cast<uint8_t>(stats.GetAtOffset(Stats::OFFSET_CON)));
    const int32_t change = bonus - creature.m_hpBonus;

    if (change > 0) {
        file.m_hitPoints =
            stats.HasState(STATE_DEAD | STATE_STONE | STATE_FROZEN) ? 0 : hitPoints(file.m_hitPoints + change);
        stats.AddAtOffset(Stats::OFFSET_MAXHITPOINTS, change);
        file.m_maxHitPoints = hitPoints(file.m_maxHitPoints + change);
    } else if (change < 0) {
        stats.AddAtOffset(Stats::OFFSET_MAXHITPOINTS, change);
        file.m_hitPoints = hitPoints(file.m_hitPoints + change);
        if (file.m_hitPoints <= 0 && !BeingMade(creature)) Die(creature);
        file.m_maxHitPoints = hitPoints(file.m_maxHitPoints + change);
    }

    const int32_t floor = stats.GetAverageLevel(creature.GetAIType().GetClass());
    stats.SetAtOffset(Stats::OFFSET_MAXHITPOINTS, std::max(stats.GetAtOffset(Stats::OFFSET_MAXHITPOINTS), floor));
    creature.m_rebuild.underConstruction = false;
    creature.m_hpBonus = bonus;

    const auto cut = [&] {
        file.m_hitPoints =
            hitPoints(std::min<int32_t>(file.m_hitPoints, stats.GetAtOffset(Stats::OFFSET_MAXHITPOINTS)));
        creature.m_reactions.previousHitPoints =
            std::max<int32_t>(creature.m_reactions.previousHitPoints, file.m_hitPoints);
    };
    cut();
    if (file.m_hitPoints < LOWEST_SURVIVABLE_HIT_POINTS && !stats.HasState(STATE_DEAD)) {
        file.m_hitPoints = hitPoints(file.m_hitPoints + WRAPPED_HIT_POINTS);
        cut();
    }
}

void CapExperienceAndNoteLevelUp(CGameSprite& creature) {
    Stats& stats = creature.m_derivedStats;
    const CAIObjectType& live = creature.m_liveTypeAI;
    const auto cap = static_cast<int32_t>(Rules().GetXPCap(live));
    uint8_t active = 0;
    uint8_t inactive = 0;
    live.GetActiveInactiveClasses(active, inactive);
    if (active == inactive) {
        int32_t& xp = stats.GetXPField(active);
        xp = std::min(xp, cap);
    } else {
        const auto first = static_cast<int64_t>(stats.GetXP(live.GetClass(), active, active, inactive));
        const auto second = static_cast<int64_t>(stats.GetXP(live.GetClass(), inactive, active, inactive));
        if (first + second > cap) {
            stats.SetAtOffset(Stats::OFFSET_XP, second >= cap ? 0 : static_cast<int32_t>(cap - second));
        }
    }

    Stats next = stats;
    Rules().GetNextLevel(live, next);
    const bool sameLevels = next.GetAtOffset(Stats::OFFSET_LEVEL1) == stats.GetAtOffset(Stats::OFFSET_LEVEL1) &&
                            next.GetAtOffset(Stats::OFFSET_LEVEL2) == stats.GetAtOffset(Stats::OFFSET_LEVEL2) &&
                            next.GetAtOffset(Stats::OFFSET_LEVEL3) == stats.GetAtOffset(Stats::OFFSET_LEVEL3);
    bool& noted = creature.m_rebuild.levelUpNoted;
    if (sameLevels) {
        noted = false;
    } else if (!noted && !creature.IsDead() && !creature.m_timedEffectList.IsTypeOnList(OPCODE_LEVEL_DRAIN)) {
        creature.FeedBack(CGameSprite::FEEDBACK_LEVELUP);
        noted = true;
    }
}

bool LostAnAbility(const Stats& stats) {
    constexpr Stats::StatId ABILITIES[] = {Stats::OFFSET_CHR, Stats::OFFSET_CON, Stats::OFFSET_DEX,
                                           Stats::OFFSET_INT, Stats::OFFSET_STR, Stats::OFFSET_WIS};
    return std::ranges::any_of(ABILITIES, [&](Stats::StatId ability) { return stats.GetAtOffset(ability) <= 0; });
}

}  // namespace

void CGameSprite::CheckStatsChange() {
    if (m_rebuild.m_bUnmarshalling) return;
    Stats& stats = m_derivedStats;

    CheckCutSceneStateOverride();
    CheckReputation(OWN_REPUTATION);
    stats.AddAtOffset(Stats::OFFSET_ARMORCLASS,
                      Rules()
                          .Table(CRuleTables::DEXTERITY_MODIFIERS)
                          .GetAtLong(CRuleTables::DEXTERITY_COLUMN_AC, stats.GetAtOffset(Stats::OFFSET_DEX)));
    AddSkills(*this);
    const int32_t lore = stats.GetAtOffset(Stats::OFFSET_LORE) +
                         Rules().GetLoreBonus(static_cast<uint8_t>(stats.GetAtOffset(Stats::OFFSET_INT)),
                                              static_cast<uint8_t>(stats.GetAtOffset(Stats::OFFSET_WIS)));
    stats.SetAtOffset(Stats::OFFSET_LORE, std::clamp(lore, 0, 100));
    AddPriestSpells(*this);
    TakeConstitutionHitPoints(*this);
    if (Game().IsPartyMember(GetId())) CapExperienceAndNoteLevelUp(*this);

    if (stats.GetAtOffset(Stats::OFFSET_STR) != EXCEPTIONAL_STRENGTH) stats.SetAtOffset(Stats::OFFSET_STREXTRA, 0);
    if (IsCampaignMode() && g_OVK) stats.SetAtOffset(Stats::OFFSET_VISUALRANGE, g_OVK->SetZorureziExploreRange());
    if (stats.GetAtOffset(Stats::OFFSET_VISUALRANGE) != m_visualRange) {
        SetVisualRange(stats.GetAtOffset(Stats::OFFSET_VISUALRANGE));
    }
    if (LostAnAbility(stats)) AddEffect(DeathEffect(GetId()), EFFECT_LIST_TIMED, true, true);

    if (Game().IsPartyMember(GetId()) && stats.HasState(STATE_CHARMED) &&
        m_aiType.m_nEA <= CAIObjectType::EA_GOODCUTOFF) {
        stats.m_generalState &= ~STATE_CHARMED;
        CAIObjectType type = m_aiType;
        type.m_nEA = CAIObjectType::EA_PC;
        SetAIType(type);
    }
    CheckCombatStats();
}

void CGameSprite::CheckReputation(int32_t reputation) {
    CCreatureFileHeader& file = m_baseStats;
    if ((file.m_flags & FLAG_MAY_FALL) == 0 ||
        (file.m_flags & (CCreatureFileHeader::FLAG_FALLEN_PALADIN | CCreatureFileHeader::FLAG_FALLEN_RANGER)) != 0) {
        return;
    }
    const int32_t standing =
        reputation == OWN_REPUTATION ? GetActiveStats().GetAtOffset(Stats::OFFSET_REPUTATION) : reputation;
    const uint8_t classId = GetAIType().GetClass();
    const uint32_t kit = m_baseStats.GetKit();
    uint32_t fallenFlag = 0;
    if (classId == Ids::C_PALADIN && standing < REPUTATION_CUTOFF_PALADIN && Rules().CanFall(classId, kit)) {
        fallenFlag = CCreatureFileHeader::FLAG_FALLEN_PALADIN;
    } else if (classId == Ids::C_RANGER && standing < REPUTATION_CUTOFF_RANGER && Rules().CanFall(classId, kit)) {
        fallenFlag = CCreatureFileHeader::FLAG_FALLEN_RANGER;
    }
    if (fallenFlag == 0) return;

    const uint32_t notice = Rules().GetClassFallenNotice(classId, kit, file.m_flags);
    Stats levelless = m_derivedStats;
    levelless.SetAtOffset(Stats::OFFSET_LEVEL1, 0);
    levelless.SetAtOffset(Stats::OFFSET_LEVEL2, 0);
    levelless.SetAtOffset(Stats::OFFSET_LEVEL3, 0);
    RemoveNewSpecialAbilities(levelless);
    file.m_flags |= fallenFlag;
    AddNewSpecialAbilities(levelless, true);
    FeedBack(FEEDBACK_LOSTCLASS, 0, 0, 0, notice);

    m_rebuild.m_bEffectsChanged = true;
    const Stats& current = GetActiveStats();
    uint8_t* saves[] = {&file.m_saveVsDeath, &file.m_saveVsWands, &file.m_saveVsPoly, &file.m_saveVsBreath,
                        &file.m_saveVsSpell};
    constexpr std::string_view TABLES[] = {CRuleTables::DEATH, CRuleTables::WANDS, CRuleTables::POLY,
                                           CRuleTables::BREATH, CRuleTables::SPELL};
    for (size_t i = 0; i < std::size(saves); ++i) {
        *saves[i] = static_cast<uint8_t>(Rules().GetSavingThrow(m_liveTypeAI, current, file.m_constitution, TABLES[i]));
    }
    ProcessEffectList(true);

    if (!Game().IsPartyMember(GetId())) return;
    if (CTavoshEngine* engine = ActiveEngine()) engine->UpdateCharacterStatus(GetId());
    if (!InSession()) return;
    for (int16_t slot = 0; slot < MAX_PARTY_SIZE; ++slot) {
        if (Game().GetCharacterSlot(slot) == GetId()) HostMessages().BroadcastUpdateCharacterSlot(false, slot, false);
    }
}

bool CGameSprite::CheckMorale() {
    if (IsCampaignMode() && m_aiType.m_nEA == CAIObjectType::EA_PC) return true;
    if (Options().m_bNightmareMode && m_aiType.m_nEA >= CAIObjectType::EA_GOODCUTOFF) return true;

    const Stats& current = GetActiveStats();
    uint8_t& morale = m_baseStats.m_morale;
    morale = std::min(morale, MORALE_MAX);
    const int32_t recovery = current.GetAtOffset(Stats::OFFSET_MORALERECOVERYTIME);
    // A recovery time below 0 counts by its size: the ticks are a multiple of it all the same.
    const uint64_t period = static_cast<uint64_t>(std::abs(int64_t{recovery})) * TICKS_PER_SECOND;
    if (recovery == 0 || current.HasState(STATE_STONE)) {
        morale = MORALE_CALM;
    } else if (m_nAITick % period == 0) {
        if (morale > MORALE_CALM) --morale;
        if (morale < MORALE_CALM) ++morale;
    }

    const int32_t moraleBreak = current.GetAtOffset(Stats::OFFSET_MORALEBREAK);
    return Game().m_scene.cutScene || m_talk.dialogState != 0 || (m_curAction.m_nFlags & 0x1) != 0 ||
           morale > moraleBreak || moraleBreak == 0;
}

void CGameSprite::CheckVisualRange() {
    Stats& stats = GetActiveStats();
    if (IsCampaignMode() && g_OVK) stats.SetAtOffset(Stats::OFFSET_VISUALRANGE, g_OVK->SetZorureziExploreRange());
    const int32_t range = stats.GetAtOffset(Stats::OFFSET_VISUALRANGE);
    if (range != m_visualRange) SetVisualRange(range);
}

bool CGameSprite::OnScreen(bool precise) const {
    const CGameArea* area = GetArea();
    if (!area || !m_animation) return false;
    const CZorbelin& view = area->GetView();
    const CRect& port = view.m_rectView;
    if (IsCampaignMode()) {
        CPoint origin;
        view.GetViewPosition(origin.x, origin.y);
        return CRect{origin.x + port.left, origin.y + port.top, origin.x + port.right, origin.y + port.bottom}.PtInRect(
            m_pos);
    }

    const CPoint ground{std::clamp(m_pos.x, 0, std::max(view.m_nAreaWidth - 1, 0)),
                        std::clamp(m_pos.y, 0, std::max(view.m_nAreaHeight - 1, 0))};
    if (!area->GetVisibility().IsExplored(ground)) return false;

    CGameAnimationType& animation = *m_animation.Get();
    CRect picture;
    CPoint reference;
    if (precise) {
        animation.CalculateFxRect(picture, reference, m_nHeight);
    } else {
        animation.CalculateFxRectMax(picture, reference, m_nHeight);
    }
    const CPoint standing{m_pos.x, m_pos.y + area->GetHeightOffset(m_pos, animation.GetListType())};
    const CRect drawn = animation.CalculateGCBoundsRect(standing, reference, m_nHeight, picture.Size());
    const CRect shown = view.GetRenderedRect();
    // Rectangles that only touch do not overlap.
    return drawn.left < shown.right && shown.left < drawn.right && drawn.top < shown.bottom && shown.top < drawn.bottom;
}
