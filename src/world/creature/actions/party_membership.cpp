// Joining and leaving the party: the party's scripts and dialogue, the gold that comes along, the places that open for
// those who wait, and a member's mood, which it speaks of, and which at its worst makes it leave.
#include <algorithm>

#include "app/tavosh_engine.h"
#include "app/tavosh_mivrel.h"
#include "foundation/engine_settings.h"
#include "foundation/random.h"
#include "net/host/host_messages.h"
#include "net/messages/action_messages.h"
#include "net/messages/dialog_messages.h"
#include "net/messages/game_messages.h"
#include "net/messages/item_messages.h"
#include "net/messages/message.h"
#include "net/messages/movement_messages.h"
#include "res/2da.h"
#include "res/dimm.h"
#include "res/res_types.h"
#include "screens/world/world_screen.h"
#include "world/animation/animation_type.h"
#include "world/area/area.h"
#include "world/area/search/grid.h"
#include "world/area/search/search_bitmap.h"
#include "world/creature/inventory/slots.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/item.h"
#include "world/rules/multiplayer_settings.h"
#include "world/rules/rule_tables.h"
#include "world/rules/variable_hash.h"
#include "world/script/group.h"
#include "world/script/script.h"

namespace {

using S = CGameSprite;
using MP = CMultiplayerSettings;

constexpr const char* PARTY_DIALOG = "MULTIG";
constexpr const char* FORMER_MEMBER_DIALOG = "MULTIJ";
constexpr const char* CLASS_SCRIPT_FALLBACK = "DEFAULT";
constexpr const char* PLAYER_DEFAULT_SCRIPT = "DPLAYER3";
constexpr const char* COMPANION_DEFAULT_SCRIPT = "DPLAYER2";
constexpr const char* FORMER_MEMBER_GENERAL_SCRIPT = "WTASIGHT";
constexpr const char* POST_DIALOG_COLUMN = "POST_DIALOG_FILE";
constexpr const char* JOINED_VARIABLE = "HasBeenInParty";
constexpr uint8_t JOINING_REPUTATION = 100;
constexpr uint16_t OPCODE_IGNORE_REPUTATION_BREAK = 360;
constexpr uint8_t QUICK_ITEM_USAGE = 3;
// A member lies down beside the protagonist when it leaves with so few hit points, and is not turned to stone.
constexpr int16_t DYING_HIT_POINTS = -9;
constexpr uint32_t STATES_BEYOND_LYING = STATE_STONE | STATE_FROZEN;
// The scripts that the party's own replace, by level.
constexpr int16_t PARTY_CLEARED_SCRIPTS[] = {CGameAIBase::SCRIPT_LEVEL_AREA, CGameAIBase::SCRIPT_LEVEL_SPECIFICS,
                                             CGameAIBase::SCRIPT_LEVEL_RACE, CGameAIBase::SCRIPT_LEVEL_GENERAL};
constexpr int16_t FORMER_CLEARED_SCRIPTS[] = {CGameAIBase::SCRIPT_LEVEL_AREA, CGameAIBase::SCRIPT_LEVEL_SPECIFICS,
                                              CGameAIBase::SCRIPT_LEVEL_CLASS, CGameAIBase::SCRIPT_LEVEL_RACE};

bool IsPlayerMade(const S& creature) {
    return (creature.m_baseStats.m_flags & CCreatureFileHeader::FLAG_PLAYER_CHARACTER) != 0;
}

// An empty name gives an empty script; a script that does not exist reads as one.
void SetScriptNamed(S& creature, int16_t level, const CString& name, bool playerScript = false) {
    auto script = std::make_unique<CAIScript>();
    if (CResRef file(name.View()); file.IsValid()) script->Read(file, playerScript);
    creature.SetScript(level, std::move(script));
}

CString ScriptName(const S& creature) { return ToUpper(creature.m_szScriptName.View()); }

// A rule table's default value means that the creature has no row of its own.
CResRef DialogOr(const CString& cell, const char* fallback) {
    const bool missing = cell == Rules().Table(CRuleTables::POST_DIALOG).GetDefault();
    return CResRef(missing ? fallback : cell.View());
}

void SetJoinDialog(S& creature) {
    creature.m_talk.m_dialog = DialogOr(Rules().GetJoinDialogFile(ScriptName(creature).View()), PARTY_DIALOG);
    if (InSession()) PostMessage(CMessageSetDialogResRef(creature.m_talk.m_dialog, creature.GetId(), creature.GetId()));
}

// The machine that controls the creature tells the others of its new side: in a session a newcomer who joins there
// stood still as a neutral on every other machine, and a player handed it could never choose it.
void SetAllegiance(S& creature, uint8_t allegiance) {
    creature.SetAIAllegiance(allegiance);
    creature.m_liveTypeAI.m_nEA = creature.m_startTypeAI.m_nEA = allegiance;
    if (!InSession() || creature.IsControlledHere()) creature.m_network.m_bSendSpriteUpdate = true;
}

// Outside the campaign a member runs the party's scripts; `classScript` leaves the class script alone.
void SetPartyScripts(S& creature, bool classScript) {
    if (IsCampaignMode()) return;
    for (const int16_t level : PARTY_CLEARED_SCRIPTS) SetScriptNamed(creature, level, CString());
    if (classScript) {
        const CString ai = Rules().GetDefaultScript(ScriptName(creature).View());
        SetScriptNamed(creature, CGameAIBase::SCRIPT_LEVEL_CLASS, ai.IsEmpty() ? CString(CLASS_SCRIPT_FALLBACK) : ai,
                       true);
    } else {
        SetScriptNamed(creature, CGameAIBase::SCRIPT_LEVEL_CLASS, CString());
    }
    SetScriptNamed(creature, CGameAIBase::SCRIPT_LEVEL_DEFAULT,
                   IsPlayerMade(creature) ? PLAYER_DEFAULT_SCRIPT : COMPANION_DEFAULT_SCRIPT);
}

void SetDreamScript(S& creature) {
    const CResRef dream(Rules().GetDreamFile(ScriptName(creature).View()).View());
    creature.m_dreamScript = std::make_unique<CAIScript>();
    if (dream.IsValid()) creature.m_dreamScript->Read(dream, false);
}

void TellMembers(const S& creature, int16_t trigger) {
    const CAITrigger event(trigger, creature.GetAIType(), 0);
    for (const CGameSprite* member : Game().GetPartyMembers())
        PostMessage(CMessageSetTrigger(event, creature.GetId(), member->GetId()));
}

// On the host, each character slot that holds the creature.
void ForEachSlotOf(const S& creature, auto apply) {
    if (!IsSessionHost()) return;
    for (int slot = 0; slot < MAX_PARTY_SIZE; ++slot) {
        if (Game().GetCharacterSlot(slot) == creature.GetId()) apply(slot);
    }
}

void AnnounceImported(const S& creature) {
    if (!IsSessionHost()) return;
    MP& settings = Game().GetMultiplayerSettings();
    ForEachSlotOf(creature, [&](int slot) {
        settings.SetCharacterControlledByPlayer(slot, 0, false, false);
        settings.SignalCharacterStatus(slot, MP::CHARSTATUS_SIGNAL_IMPORTED, true, false);
        settings.SetCharacterReady(slot, true, false);
    });
    HostMessages().SendFullSettingsToClients(CString());
}

void RequestPartyOrder() {
    if (InSession()) HostMessages().CharacterPartyOrderRequest();
}

void RestNow(S& creature) {
    creature.m_baseStats.m_fatigue = 0;
    creature.m_status.m_nTimeOfLastRest = GameTime();
}

// The "L" picture where there is one, else the "M" one of the same name if that exists.
void ChoosePortrait(S& creature) {
    CResRef& portrait = creature.m_baseStats.m_largePortrait;
    std::string name(portrait.View());
    if (name.empty() || name.back() != 'L' || dimmResourceExists(portrait, RES_BMP)) return;
    name.back() = 'M';
    if (const CResRef medium(name); dimmResourceExists(medium, RES_BMP)) portrait = medium;
}

void RebuildQuickItems(S& creature) {
    std::array<CButtonData, 5>& buttons = creature.m_quickButtons.quickItems;
    const int items =
        std::min(static_cast<int>(buttons.size()), Rules().GetInventorySlotTotalCountFromType(SLOT_QUICK_ITEM));
    for (int i = 0; i < items; ++i) {
        const int32_t slot = Rules().GetInventorySlotEquipmentOffsetFromType(SLOT_QUICK_ITEM, i);
        const std::vector<CButtonData> usages = creature.GetItemUsages(slot, QUICK_ITEM_USAGE, 0);
        if (!usages.empty()) buttons[static_cast<size_t>(i)] = usages.front();
    }
}

void RederiveAbilities(S& creature) {
    CDerivedStats before = creature.GetActiveStats();
    for (const int16_t field :
         {CDerivedStats::OFFSET_LEVEL1, CDerivedStats::OFFSET_LEVEL2, CDerivedStats::OFFSET_LEVEL3})
        before.SetAtOffset(field, 0);
    creature.RemoveNewSpecialAbilities(before);
    creature.AddNewSpecialAbilities(before, false);
}

bool IgnoresReputationBreak(const S& creature) {
    return creature.m_timedEffectList.IsTypeOnList(OPCODE_IGNORE_REPUTATION_BREAK) ||
           creature.m_equipedEffectList.IsTypeOnList(OPCODE_IGNORE_REPUTATION_BREAK);
}

// ---- Leaving

// A member that leaves dying drops what it carries, and is laid down beside the protagonist.
void LayDownByProtagonist(S& creature) {
    S* protagonist = FindObject<S>(Game().GetProtagonist());
    if (!protagonist || protagonist == &creature || !protagonist->GetArea()) return;
    CGameArea* area = protagonist->GetArea();
    const CPoint cell = area->GetSearchMap().GetNearestOpenSquare(SearchGrid::CellOf(protagonist->GetPos()),
                                                                  creature.m_terrainTable, creature.GetPersonalSpace());
    const CPoint point = SearchGrid::CenterOf(cell);
    creature.DropInventory(false, false);
    if (creature.GetArea() == area) {
        creature.JumpToPoint(point);
    } else {
        // It only passes from one area to the other.
        if (creature.GetArea()) {
            creature.m_presence.m_bDeleteOnRemove = false;
            creature.RemoveFromArea();
            creature.m_presence.m_bDeleteOnRemove = true;
        }
        const bool lies = creature.m_animation && creature.m_animation->CanLieDown();
        creature.AddToArea(area, point, 0, lies ? CGameObject::LIST_BACK : CGameObject::LIST_FRONT);
    }
    creature.SetSequence(S::SEQ_TWITCH);
    creature.SetDirection(creature.GetDirection(protagonist->GetPos()));
}

// Critical items stay with the party: the protagonist takes them. With nobody left to take them, or when the
// protagonist is the one who leaves, they stay where they are rather than go nowhere.
void HandOverCriticalItems(S& creature) {
    if (IsCampaignMode()) return;
    const int32_t protagonist = Game().GetProtagonist();
    if (protagonist == creature.GetId() || !FindObject<S>(protagonist)) return;
    const int32_t slots = Rules().GetInventorySlotTotalCountFromType(SLOT_ALL);
    for (int16_t slot = 0; slot < slots; ++slot) {
        if (IsSlotOf(slot, SLOT_FIST)) continue;
        const CItem* item = creature.m_equipment.GetItem(slot);
        if (!item || !(item->GetFlagsFile() & ItemHeader::FLAG_CRITICAL)) continue;
        PostMessage(CMessageAddItem(MessageItem(*item), creature.GetId(), protagonist));
        creature.Unequip(slot, false);
        PostMessage(CMessageRemoveItem(slot, creature.GetId(), creature.GetId()));
    }
}

// Those who wait move into the places that are free, in the order they came.
void MoveUpOverflow() {
    CZorGame& game = Game();
    std::vector<int32_t>& overflow = game.m_party.overflow;
    while (!overflow.empty()) {
        const int32_t id = overflow.front();
        overflow.erase(overflow.begin());
        if (id == NO_OBJECT) continue;
        if (!game.AddCharacterToParty(id, -1)) {
            overflow.push_back(id);
            return;
        }
        if (S* creature = FindObject<S>(id)) creature->PostMoveCharacterFromOverflowToParty();
    }
}

// ---- Moods

struct Comment {
    uint8_t sound = 0;
    bool breaking = false;  // it leaves
};

std::optional<Comment> MoodComment(const S& creature, bool changed) {
    const int16_t happiness = creature.m_talk.happiness;
    const bool breaks = happiness <= S::UNHAPPY_BREAKING_BOUNDARY && !Game().m_campaign.m_bExpansionPack &&
                        !IgnoresReputationBreak(creature);
    const auto unhappy = [&](bool annoyedAtAll) -> std::optional<Comment> {
        if (breaks) return Comment{.sound = S::SOUND_UNHAPPY_BREAKING_POINT, .breaking = true};
        if (happiness <= S::UNHAPPY_ANGRY_BOUNDARY) return Comment{.sound = S::SOUND_UNHAPPY_SERIOUS};
        if (annoyedAtAll || happiness <= S::UNHAPPY_ANNOYED_BOUNDARY) return Comment{.sound = S::SOUND_UNHAPPY_ANNOYED};
        return std::nullopt;
    };
    if (changed) {
        const int16_t before = creature.m_talk.previousHappiness;
        if (happiness == before) return std::nullopt;
        if (happiness > before) return Comment{.sound = S::SOUND_HAPPY};
        return unhappy(true);
    }
    if (happiness >= S::HAPPY_HAPPY_BOUNDARY) return Comment{.sound = S::SOUND_HAPPY};
    return unhappy(false);
}

// A member that takes a party place becomes one of its area's party, whom the sight message counts everywhere but in
// engine mode 3. There the one who joins where it stands is counted here, since leaving counts it out again: an area
// whose count fell to nothing would be unloaded under those who are still in it.
void CountJoinedHere(S& creature) {
    if (IsCampaignMode() && creature.GetArea()) creature.GetArea()->m_census.CountPartyIn();
}

}  // namespace

// ---- Joining

int16_t CGameSprite::JoinParty(bool override) {
    if (!m_pArea) return ACTION_ERROR;
    CZorGame& game = Game();
    if (game.IsPartyMember(m_nId)) {
        m_talk.m_dialog = DialogOr(Rules().GetJoinDialogFile(ScriptName(*this).View()), PARTY_DIALOG);
        return ACTION_ERROR;
    }
    if (!m_presence.m_bGlobal) MakeGlobal(override);
    SortMemorizedSpells();
    m_baseStats.m_flags |= CCreatureFileHeader::FLAG_PAST_MEMBER;
    m_rebuild.m_bEffectsChanged = true;

    if (game.AddCharacterToParty(m_nId, -1)) {
        // One who waited and now finds a place waits no longer; left in the queue, it would hold up those behind it.
        std::erase(game.m_party.overflow, m_nId);
        ClearActions(false);
        DropPath();
        RestNow(*this);
        m_baseStats.m_reputation = JOINING_REPUTATION;
        // The message counts in signed 32 bits; what a purse holds beyond that stays in it rather than become a debt.
        const auto brought = static_cast<int32_t>(std::min<uint32_t>(m_baseStats.m_gold, INT32_MAX));
        PostMessage(CMessagePartyGold(brought, CMessagePartyGold::ADD, true, m_nId, m_nId));
        m_baseStats.m_gold -= static_cast<uint32_t>(brought);
        GetActiveStats().SetAtOffset(CDerivedStats::OFFSET_GOLD, static_cast<int32_t>(m_baseStats.m_gold));
        if (m_stats.m_strongestKillName == 0) m_stats.m_strongestKillName = CGameStatsSprite::NO_NAME;
        m_stats.RecordJoinParty();
        ChoosePortrait(*this);
        PostMessage(CMessageVisibilityMapMove(true, m_nId, m_nId));
        CountJoinedHere(*this);
        SetAllegiance(*this, CAIObjectType::EA_PC);
        SetPartyScripts(*this, true);
        if (!IsCampaignMode()) SetJoinDialog(*this);
        SetDreamScript(*this);
        RebuildQuickItems(*this);
        TellMembers(*this, CAITrigger::JOINS);
        RequestPartyOrder();
        AnnounceImported(*this);
        if (m_curAction.m_nParam1 != 0) game.GetGroup().Add(this);
        Select();
        game.SelectToolbar();
    } else {
        game.AddCharacterToOverflow(m_nId);
        ClearActions(false);
        DropPath();
        RestNow(*this);
        SetAllegiance(*this, CAIObjectType::EA_PC);
        SetPartyScripts(*this, false);
        SetJoinDialog(*this);
        SetDreamScript(*this);
        TellMembers(*this, CAITrigger::JOINS);
        RequestPartyOrder();
    }

    m_localVariables.SetKeyValue(JOINED_VARIABLE, 1);
    if (m_baseStats.m_reputationOnJoin != 0) game.ReputationAdjustment(m_baseStats.m_reputationOnJoin, false);
    RederiveAbilities(*this);
    return ACTION_DONE;
}

void CGameSprite::PostMoveCharacterFromOverflowToParty() {
    PostMessage(CMessageVisibilityMapMove(true, m_nId, m_nId));
    CountJoinedHere(*this);
    m_rebuild.m_bEffectsChanged = true;
    RequestPartyOrder();
    m_stats.RecordJoinParty();
    AnnounceImported(*this);
    Select();
    Game().SelectToolbar();
}

int16_t CGameSprite::ResetAIScript() {
    SetScriptNamed(*this, SCRIPT_LEVEL_CLASS, Rules().GetDefaultScript(ScriptName(*this).View()));
    return ACTION_DONE;
}

// ---- Leaving

int16_t CGameSprite::LeaveParty() {
    CZorGame& game = Game();
    const int16_t hostSlot = IsSessionHost() ? game.GetCharacterSlotFromId(m_nId) : int16_t{-1};
    const int16_t portrait = game.GetCharacterPortraitNum(m_nId);
    const int32_t hitPoints = m_baseStats.m_hitPoints;
    if (hitPoints >= DYING_HIT_POINTS && hitPoints <= 0 && !GetActiveStats().HasState(STATES_BEYOND_LYING))
        LayDownByProtagonist(*this);

    bool fromOverflow = false;
    if (game.RemoveCharacterFromParty(m_nId, fromOverflow)) {
        m_stats.RecordLeaveParty();
        if (!fromOverflow && m_pArea) {
            PostMessage(CMessageVisibilityMapMove(false, m_nId, m_nId));
            m_pArea->m_census.CountPartyOut();
        }
        if (m_startTypeAI.m_nEA == CAIObjectType::EA_ARENAPC) {
            SetAllegiance(*this, CAIObjectType::EA_ENEMY);
        } else {
            SetAllegiance(*this, CAIObjectType::EA_NEUTRAL);
            const C2DArray& table = Rules().Table(CRuleTables::POST_DIALOG);
            m_talk.m_dialog = DialogOr(table.GetAt(POST_DIALOG_COLUMN, ScriptName(*this).View()), FORMER_MEMBER_DIALOG);
            for (const int16_t level : FORMER_CLEARED_SCRIPTS) SetScriptNamed(*this, level, CString());
            SetScriptNamed(*this, SCRIPT_LEVEL_GENERAL, FORMER_MEMBER_GENERAL_SCRIPT);
        }
        TellMembers(*this, CAITrigger::LEAVES);
        if (GetActiveStats().HasState(STATE_DEAD) && (m_baseStats.m_flags & CCreatureFileHeader::FLAG_REMOVE_CORPSE))
            m_placement.m_removalTime = GameTime();
        RequestPartyOrder();
        if (hostSlot >= 0) {
            MP& settings = game.GetMultiplayerSettings();
            settings.SetCharacterControlledByPlayer(hostSlot, 0, false, false);
            settings.SignalCharacterStatus(hostSlot, MP::CHARSTATUS_SIGNAL_DELETED, true, false);
            settings.SetCharacterReady(hostSlot, false, true);
        }
        MoveUpOverflow();
        HandOverCriticalItems(*this);
    } else if (game.RemoveCharacterFromAllies(m_nId) || game.RemoveCharacterFromFamiliars(m_nId)) {
        SetAllegiance(*this, m_startTypeAI.m_nEA == CAIObjectType::EA_ARENAPC ? CAIObjectType::EA_ENEMY
                                                                              : CAIObjectType::EA_NEUTRAL);
    }

    const int32_t protagonist = game.GetProtagonist();
    if (m_pArea && m_pArea->m_census.m_nCharacters == 0) {
        game.SelectCharacter(protagonist, false);
        game.SelectToolbar();
    }
    // A screen over the world that showed the one who left shows the protagonist.
    CTavoshEngine* screen = g_pTavoshMivrel->GetActiveEngine();
    if (screen && !g_pTavoshMivrel->IsActive(Screen::World) && portrait >= 0 &&
        screen->GetSelectedCharacter() == portrait) {
        screen->OnPortraitLClick(
            static_cast<uint32_t>(std::max<int16_t>(game.GetCharacterPortraitNum(protagonist), 0)));
    }
    if (m_baseStats.m_reputationOnLeave != 0) game.ReputationAdjustment(m_baseStats.m_reputationOnLeave, false);
    return ACTION_DONE;
}

// ---- Moods

void CGameSprite::CheckHappiness() {
    CZorGame& game = Game();
    if (!Orderable(false) || game.GetProtagonist() == m_nId || IsPlayerMade(*this)) return;
    const bool changed = std::exchange(m_talk.happinessChanged, false);
    const int32_t odds = game.m_campaign.m_bExpansionPack ? 100000 : 40000;
    // The odds reach 100000, so the product needs more than 32 bits.
    const int64_t roll = changed ? (Rand() & RANDOM_MAX) * 3 >> 14 : (int64_t{Rand() & RANDOM_MAX} * odds) >> 15;
    if (roll != 0) {
        m_talk.happinessChanged = changed;
        return;
    }
    const int32_t delay = (Rand() & RANDOM_MAX) * 300 >> 15;
    const std::optional<Comment> comment = MoodComment(*this, changed);
    if (!comment) return;

    std::list<CDeathSound>& queue = WorldScreen().m_banter.m_lDeathSounds;
    if (comment->breaking) {
        std::erase_if(queue, [&](const CDeathSound& entry) { return entry.m_nSpeakerId == m_nId; });
        const int sound = GetSound(comment->sound);
        queue.push_back({.m_nDelay = delay + GetLength(sound),
                         .m_nSpeakerId = m_nId,
                         .m_nSoundIndex = static_cast<int16_t>(sound),
                         .m_pTrigger = CAITrigger(CAITrigger::BREAKINGPOINT, 0)});
        LeaveParty();
        return;
    }
    // Every comment that waits halves the chance of another.
    for (const CDeathSound& entry : queue) {
        if (entry.m_nSpeakerId == m_nId || (Rand() & 0x4000)) return;
    }
    const int sound = GetSound(comment->sound);
    queue.push_back(
        {.m_nDelay = delay + GetLength(sound), .m_nSpeakerId = m_nId, .m_nSoundIndex = static_cast<int16_t>(sound)});
}
