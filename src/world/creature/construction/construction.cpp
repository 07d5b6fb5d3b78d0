// Making a creature from the bytes of its file, and what it starts with.
#include <algorithm>

#include "foundation/engine_settings.h"
#include "foundation/log.h"
#include "foundation/random.h"
#include "res/tlk_table.h"
#include "world/animation/animation_type.h"
#include "world/area/area.h"
#include "world/area/fog_of_war/visibility_map.h"
#include "world/creature/file/creature_file.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/game/object_array.h"
#include "world/rules/rule_tables.h"

namespace {

constexpr uint32_t FLAG_RESERVED_ON_LOAD = 0x80000000;  // has no meaning in a stored file
constexpr uint32_t STATES_WITHOUT_HIT_POINTS = STATE_DEAD | STATE_STONE | STATE_FROZEN;
constexpr uint16_t NOT_EFFECT_ANIMATION = 0xF000;
constexpr int ENGINE_MODE_NO_PORTRAIT_SWAP = 2;
constexpr const char* REPLACEMENT_COLUMN = "REPLACEMENT";
constexpr int FOOTSTEP_VOLUME_VARIANCE = 15;  // percent

// Names that differ only in the last letter, which tells the size of the picture.
bool IsSamePortraitButSize(const CResRef& a, const CResRef& b) {
    const std::string_view first = a.View();
    const std::string_view second = b.View();
    return !first.empty() && first.size() == second.size() &&
           first.substr(0, first.size() - 1) == second.substr(0, second.size() - 1);
}

// The pictures that the protections lay over a creature; each shows while its state holds.
void BindProtectionCovers(SpriteVisuals& visuals) {
    const std::pair<SpriteVisuals::Cover*, const char*> covers[] = {
        {&visuals.sanctuary, "Sanctry"},    {&visuals.entangle, "SPEntaCI"},  {&visuals.minorGlobe, "MinorGlb"},
        {&visuals.shieldGlobe, "SpShield"}, {&visuals.greasePool, "GREASED"}, {&visuals.webHold, "WebEntD"}};
    for (const auto& [cover, name] : covers) {
        cover->cell.SetResRef(CResRef(name));
        cover->on = false;
    }
}

}  // namespace

CGameSprite* CGameSprite::Create(const CResRef& file, const SpritePlacement& placement, int16_t facing) {
    const CCreatureFile holder(file);
    const ByteSpan bytes = holder.GetBytes();
    if (bytes.empty()) {
        Log("There is no creature %s", file.GetResRefStr().c_str());
        return nullptr;
    }
    return Make(bytes, file, placement, facing, true);
}

CGameSprite* CGameSprite::Create(ByteSpan file, const SpritePlacement& placement, int16_t facing, bool loadScripts,
                                 const CString& unreferencedName) {
    return Make(file, {}, placement, facing, loadScripts, unreferencedName);
}

CGameSprite* CGameSprite::Make(ByteSpan file, const CResRef& name, const SpritePlacement& placement, int16_t facing,
                               bool loadScripts, const CString& unreferencedName) {
    // Registered first, since the file's selector takes the creature's id.
    CGameSprite* creature = Game().GetObjectArray().Add(std::make_unique<CGameSprite>());
    if (!creature) return nullptr;
    creature->SetResRef(name);
    creature->m_name = unreferencedName;
    if (!creature->Construct(file, placement, static_cast<uint16_t>(facing & DIR_MASK), loadScripts)) {
        Game().GetObjectArray().Delete(creature->GetId());
        return nullptr;
    }
    return creature;
}

void CGameSprite::SetResRef(const CResRef& name) {
    m_resRef = name;
    const std::string_view text = name.View();
    if (!text.empty() && text.front() != '*') m_resRefFirstLetter = text.front();
}

bool CGameSprite::Construct(ByteSpan file, const SpritePlacement& placement, uint16_t facing, bool loadScripts) {
    m_pose.m_nDirection = m_pose.m_nDesiredDirection = static_cast<int16_t>(facing);
    m_pose.m_nSequence = -1;
    m_curAction = CAIAction::NULL_ACTION;
    BindProtectionCovers(m_visuals);
    SetAIType(CAIObjectType::ANYONE, true, true);
    m_placement = placement;
    m_placement.m_homePoint = placement.m_startPoint;
    m_presence.m_bRenderable = m_presence.m_bActiveAI = m_presence.m_bActiveImprisonment = true;
    m_presence.m_bActive = Game().m_worldTime.IsScheduledNow(placement.m_dwSchedule);

    // The items' effects may have been taken in by a rebuild that ran while the file was half read: the last rebuild
    // of the reading must run all the same.
    m_rebuild.underConstruction = true;
    // The items that the file puts on it face these dice as they are equipped, before any update has rolled them.
    RollSaves();
    if (!Unmarshal(file, facing)) return false;
    if (loadScripts) UnmarshalScripts();

    FetchCommonStrings();
    for (CSound& step : m_sounds.m_walkSounds) step.SetVolumeVariance(FOOTSTEP_VOLUME_VARIANCE);
    m_pose.m_bNotEffectAnimation = (m_baseStats.m_animationId & NOT_EFFECT_ANIMATION) != 0;
    m_lastSelectedWeapon = m_equipment.m_selectedWeapon;
    m_lastSelectedWeaponAbility = static_cast<uint8_t>(m_equipment.m_selectedAbility);
    SetSequence(SEQ_HEAD_TURN);
    if (m_baseStats.m_generalState != 0) restoreStateVisuals();

    m_network.m_bLocalControlLast = IsControlledHere();
    m_baseStats.m_flags &= ~FLAG_RESERVED_ON_LOAD;
    // The file's mark of a character that a player made, kept through every save, is what makes it one.
    m_quickUse.m_bPlayerCharacter = (m_baseStats.m_flags & CCreatureFileHeader::FLAG_PLAYER_CHARACTER) != 0;
    ApplyConstitutionHitPoints();
    MarkDeadWithoutHitPoints();
    ResetLoadValues();
    if (IsCampaignMode()) StartAnimatedPortrait();
    ReplaceProtagonistPortrait();
    return true;
}

// The file stores hit points without the bonus of Constitution; the creature carries them with it.
void CGameSprite::ApplyConstitutionHitPoints() {
    CDerivedStats& stats = GetActiveStats();
    const int bonus =
        Rules().GetHPCONBonusTotal(m_aiType, stats, static_cast<uint8_t>(stats.GetAtOffset(CDerivedStats::OFFSET_CON)));
    const int change = bonus - m_hpBonus;
    if (change > 0) {
        if (stats.HasState(STATES_WITHOUT_HIT_POINTS))
            m_baseStats.m_hitPoints = 0;
        else
            m_baseStats.m_hitPoints = static_cast<int16_t>(m_baseStats.m_hitPoints + change);
    } else if (change < 0 && !stats.HasState(STATES_WITHOUT_HIT_POINTS)) {
        // The writer adds the bonus back to the current hit points too, so they must lose it here, or every save and
        // load would heal the creature. A living creature keeps one.
        const int lowered = m_baseStats.m_hitPoints + change;
        m_baseStats.m_hitPoints = static_cast<int16_t>(m_baseStats.m_hitPoints > 0 ? std::max(lowered, 1) : lowered);
    }
    if (change != 0) {
        m_baseStats.m_maxHitPoints = static_cast<int16_t>(m_baseStats.m_maxHitPoints + change);
        m_derivedStats.AddAtOffset(CDerivedStats::OFFSET_MAXHITPOINTS, change);
    }
    m_hpBonus = bonus;
    m_rebuild.underConstruction = false;

    const int floor = m_derivedStats.GetAverageLevel(m_aiType.GetClass());
    if (GetActiveStats().GetAtOffset(CDerivedStats::OFFSET_MAXHITPOINTS) < floor)
        m_derivedStats.SetAtOffset(CDerivedStats::OFFSET_MAXHITPOINTS, floor);
}

void CGameSprite::MarkDeadWithoutHitPoints() {
    if (m_baseStats.m_hitPoints > 0 || GetActiveStats().HasState(STATES_WITHOUT_HIT_POINTS)) return;
    m_baseStats.m_generalState |= STATE_DEAD;
    m_derivedStats.m_generalState |= STATE_DEAD;
}

void CGameSprite::ResetLoadValues() {
    m_levelUp = {};
    m_visualRange = CVisibilityMap::EXPLORED_RANGE_3;
}

void CGameSprite::StartAnimatedPortrait() {
    SpriteAnimatedPortrait& portrait = m_animatedPortrait;
    portrait.cell.SetResRef(m_baseStats.m_largePortrait);
    if (!m_baseStats.m_largePortrait.IsValid()) return;
    portrait.cell.SequenceSet(0);
    portrait.cell.FrameSet(0);
    portrait.blinkCountdown = static_cast<int16_t>(Rand() % 61);
    portrait.fidgetCountdown = static_cast<int16_t>(300 + Rand() % 601);
    UpdatePortraitOVK();
}

// A character made in the likeness of the protagonist wears the look that the portrait table gives instead.
void CGameSprite::ReplaceProtagonistPortrait() {
    if (InSession() || g_engineMode == ENGINE_MODE_NO_PORTRAIT_SWAP) return;
    const auto* protagonist = FindObject<CGameSprite>(Game().GetProtagonist());
    if (!protagonist || protagonist == this ||
        !IsSamePortraitButSize(m_baseStats.m_largePortrait, protagonist->m_baseStats.m_largePortrait))
        return;
    // A name that the table lacks takes the table's default. An empty answer names no portrait, and a game without
    // the table gives it for every name: taken, it would leave the creature with no face at all, a character
    // imported into two places of a new party among them.
    const C2DArray& table = Rules().Table(CRuleTables::PORTRAIT_REPLACEMENT);
    const CResRef replacement(table.GetAt(REPLACEMENT_COLUMN, m_baseStats.m_largePortrait.View()).View());
    if (!replacement.IsValid()) return;
    m_baseStats.m_largePortrait = m_baseStats.m_smallPortrait = replacement;
}
