// The creature between the upright and the lying draw list, its script name in the game's or the area's table, and
// whether the party sees it.
#include "foundation/engine_settings.h"
#include "net/messages/action_messages.h"
#include "net/messages/movement_messages.h"
#include "res/2da.h"
#include "world/animation/animation_type.h"
#include "world/area/area.h"
#include "world/area/fog_of_war/visibility_map.h"
#include "world/area/search/grid.h"
#include "world/creature/services/sprite_services.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/game/object_array.h"
#include "world/rules/rule_tables.h"

namespace {

// Whoever else may not wear the protagonist's face.
constexpr uint32_t FLAG_KEEPS_PORTRAIT = 0x8000;
constexpr int16_t SEEN_TIMER = CGameObject::VISIBLE_DELAY * 4 + 4;
constexpr uint32_t AUTOPAUSE_ENEMY_SEEN = 128;

CVariable NameRecord(const CGameSprite& creature) {
    CVariable record;
    record.m_szName = creature.m_szScriptName.View();
    record.m_nValue = creature.GetId();
    return record;
}

// The replacement that the rules name for a portrait; a name that the table lacks takes the table's default. An
// empty answer, which a game without the table gives for every name, names no portrait, and taking it would leave the
// creature drawn without any portrait in every game that lacks the table (the sample among them): it keeps its own.
CResRef ReplacedPortrait(const CResRef& portrait) {
    const C2DArray& table = Rules().Table(CRuleTables::PORTRAIT_REPLACEMENT);
    const CString& replacement = table.GetAt("REPLACEMENT", portrait.View());
    return replacement.IsEmpty() ? portrait : CResRef(replacement.View());
}

}  // namespace

void CGameSprite::AvoidProtagonistsPortraits() {
    if (!Animate() || (m_baseStats.m_flags & FLAG_KEEPS_PORTRAIT) || Game().IsPartyMember(m_nId)) return;
    if (g_engineMode == 2) return;
    const auto* protagonist = FindObject<CGameSprite>(Game().GetProtagonist());
    if (!protagonist || protagonist == this) return;
    CCreatureFileHeader& own = m_baseStats;
    if (own.m_smallPortrait == protagonist->m_baseStats.m_smallPortrait)
        own.m_smallPortrait = ReplacedPortrait(own.m_smallPortrait);
    if (own.m_largePortrait == protagonist->m_baseStats.m_largePortrait)
        own.m_largePortrait = ReplacedPortrait(own.m_largePortrait);
}

int32_t CGameSprite::MakeGlobal(bool replace) {
    if (m_presence.m_bGlobal) return 0;
    m_presence.m_bGlobal = true;
    PartyState& party = Game().m_party;
    party.globalCreatures.push_back(m_nId);

    CVariable record = NameRecord(*this);
    CVariableHash& names = Game().GetNamedCreatures();
    if (const CVariable* old = names.FindKey(record.m_szName.View()); old && replace && old->m_nValue != m_nId) {
        // A holder that is gone counts as none, so that this creature still takes the name and is announced.
        if (auto* holder = FindObject<CGameSprite>(old->m_nValue)) {
            holder->m_presence.m_bGlobal = false;
            party.globalCreatures.remove(holder->GetId());
            party.allies.remove(holder->GetId());
            party.familiars.remove(holder->GetId());
            holder->m_presence.m_bRemoveRequest = true;
        }
    }
    names.AddKey(record);
    AvoidProtagonistsPortraits();

    if (!InSession() || IsControlledHere()) {
        if (InSession()) PostMessage(CMessageMakeGlobal(m_nId, m_nId));
    }
    return 1;
}

void CGameSprite::MakeLocal() {
    if (!m_presence.m_bGlobal || !m_pArea) return;
    m_presence.m_bGlobal = false;
    Game().m_party.globalCreatures.remove(m_nId);
    CVariable record = NameRecord(*this);
    m_pArea->m_objectNames.AddKey(record);
}

bool CGameSprite::MoveToBack() {
    if (!m_posVertList) {
        if (m_membership.m_nPendingFront > 0)
            --m_membership.m_nPendingFront;
        else
            ++m_membership.m_nPendingBack;
        return false;
    }
    const CDerivedStats& stats = m_derivedStats;
    const bool dead = stats.HasState(STATE_DEAD);
    if (!m_animation || !m_animation->CanLieDown()) {
        if (dead) m_pArea->RemoveFromMarkers(m_nId);
        return true;
    }
    const CPoint cell = SearchGrid::CellOf(m_pos);
    if (m_nVertListType == LIST_BACK) {
        // A sleeper that has died in its sleep.
        if (!stats.HasState(STATE_SLEEPING)) return false;
        m_pArea->RemoveFromMarkers(m_nId);
        RemoveObjectSearch(cell);
        m_pArea->IncrHeightDynamic(m_pos);
        m_derivedStats.m_generalState &= ~STATE_SLEEPING;
        return false;
    }
    m_pArea->RemoveObject(m_nId, m_nVertListType);
    m_posVertList.reset();
    if (dead) {
        m_pArea->RemoveFromMarkers(m_nId);
        RemoveObjectSearch(cell);
        m_pArea->IncrHeightDynamic(m_pos);
    }
    m_nVertListType = LIST_BACK;
    m_pArea->AddObject(m_nId, LIST_BACK);
    return true;
}

bool CGameSprite::MoveToFront() {
    if (!m_posVertList) {
        if (m_membership.m_nPendingBack > 0)
            --m_membership.m_nPendingBack;
        else
            ++m_membership.m_nPendingFront;
        return false;
    }
    const bool asleep = m_derivedStats.HasState(STATE_SLEEPING);
    if (m_animation && m_animation->CanLieDown()) {
        if (m_nVertListType == LIST_FRONT) return false;
        m_pArea->RemoveObject(m_nId, m_nVertListType);
        m_posVertList.reset();
        if (!asleep) {
            m_pArea->AddToMarkers(m_nId);
            AddObjectSearch(SearchGrid::CellOf(m_pos), false);
            m_pArea->DecrHeightDynamic(m_pos);
        }
        m_nVertListType = LIST_FRONT;
        m_pArea->AddObject(m_nId, LIST_FRONT);
    } else if (!asleep) {
        m_pArea->AddToMarkers(m_nId);
    }
    return true;
}

void CGameSprite::CheckIfVisible() {
    const CDerivedStats& stats = GetActiveStats();
    if (stats.GetAtOffset(CDerivedStats::OFFSET_IDENTIFYMODE) != 0 || !m_pArea) {
        m_nVisibleTimer = SEEN_TIMER;
        return;
    }
    const CVisibilityMap& fog = m_pArea->GetVisibility();
    const bool flies = m_animation && m_animation->GetListType() == LIST_FLIGHT;
    if (fog.IsCharacterIdOnMap(m_nId) || flies) {
        if (Animate()) m_nVisibleTimer = SEEN_TIMER;
        return;
    }

    CGameSprite* seer = nullptr;
    for (uint8_t slot = 0; slot < CVisibilityMap::MAXIMUM_CHARACTERS && !seer; ++slot) {
        auto* character = FindObject<CGameSprite>(fog.GetCharacterId(slot));
        if (!character || character->GetArea() != m_pArea || !character->Animate()) continue;
        if (m_pArea->CheckLOS(m_pos, character->GetPos(), m_visibleTerrainTable, true, character->GetVisualRange()))
            seer = character;
    }
    if (!seer) return;

    const bool enemy = m_aiType.m_nEA >= CAIObjectType::EA_EVILCUTOFF;
    if (!m_presence.m_bCountedSeen && enemy && Animate() && !stats.HasState(STATE_INVISIBLE)) {
        if (m_pArea->m_census.m_nEnemiesSeen == 0) seer->AutoPause(AUTOPAUSE_ENEMY_SEEN);
        m_presence.m_bCountedSeen = true;
        ++m_pArea->m_census.m_nEnemiesSeen;
    }
    if (m_nVisibleTimer == 0) {
        CAITrigger trigger(CAITrigger::BECAMEVISIBLE, 0);
        PostMessage(CMessageSetTrigger(trigger, seer->GetId(), m_nId));
    }
    m_nVisibleTimer = SEEN_TIMER;
}

bool CGameSprite::CheckBumpable() const {
    constexpr int32_t NEVER_BUMPED = 0x2;
    if ((m_derivedStats.GetAtOffset(CDerivedStats::OFFSET_NPCBUMP) & NEVER_BUMPED) || m_nVertListType == LIST_FLIGHT)
        return false;
    const bool moves = m_animation && m_animation->GetMoveScale() != 0;
    return moves && m_aiType.m_nEA != CAIObjectType::EA_ENEMY && Animate() && isBumpableAction(*this);
}

void CGameSprite::ChangeDirection() {
    if (m_pose.m_nDesiredDirection != m_pose.m_nDirection) turnStep(*this);
}
