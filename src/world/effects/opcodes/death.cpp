// Death. The world hears of it once, when the creature truly dies: an invulnerable creature that survives, or a body
// that is struck again, tells nobody and counts nothing.
#include "world/effects/opcodes/death.h"

#include <array>
#include <string_view>

#include "campaign/ostravelle.h"
#include "foundation/engine_settings.h"
#include "net/messages/action_messages.h"
#include "net/messages/creature_messages.h"
#include "net/messages/movement_messages.h"
#include "net/messages/script_messages.h"
#include "net/messages/sound_messages.h"
#include "screens/view/zorbelin.h"
#include "screens/world/world_screen.h"
#include "world/animation/animation_type.h"
#include "world/area/area.h"
#include "world/area/fog_of_war/visibility_map.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/objects/variable.h"
#include "world/rules/game_options.h"
#include "world/rules/rule_tables.h"
#include "world/rules/variable_hash.h"
#include "world/script/trigger.h"
#include "world/visuals/blood.h"
#include "world/visuals/screen_flash.h"

namespace {

using enum SpriteSequences::Sequence;
using Persistent = CPersistantEffect;

// The state bits that leave the killer no credit and the alignment books alone: the body was counted before.
constexpr uint32_t COUNTED_ALREADY = STATE_DEAD | STATE_FROZEN | STATE_STONE;
constexpr uint32_t AUTOPAUSE_DEATH = 16;
constexpr uint8_t NO_ATTACHED_ID = 255;
constexpr uint32_t PORTRAIT_REFRESH = 1;
constexpr uint32_t REMOVAL_DELAY = 20;  // ticks after death that a body of FLAG_REMOVE_CORPSE stays
// A creature with all three of these file flags keeps what it carries when it dies.
constexpr uint32_t FLAGS_KEEP_INVENTORY = 0x58;
constexpr int32_t ICON_HELD = 13;
constexpr int32_t ICON_STUNNED = 55;

// The area's head counts, by the dying creature's gender.
struct HeadCount {
    uint8_t gender;
    const char* variable;
};
constexpr HeadCount HEAD_COUNTS[] = {
    {8, "EXTRACOUNT"},   {10, "EXTRACOUNT2"}, {11, "EXTRACOUNT3"}, {12, "EXTRACOUNT4"}, {13, "EXTRACOUNT5"},
    {14, "EXTRACOUNT6"}, {15, "EXTRACOUNT7"}, {16, "EXTRACOUNT8"}, {17, "EXTRACOUNT9"}, {18, "EXTRACOUNT10"},
};

const char* HeadCountOf(uint8_t gender) {
    for (const HeadCount& count : HEAD_COUNTS)
        if (count.gender == gender) return count.variable;
    return nullptr;
}

void PostTrigger(int16_t trigger, const CAIObjectType& object, int32_t parameter, int32_t source, int32_t target) {
    PostMessage(CMessageSetTrigger(CAITrigger(trigger, object, parameter), source, target));
}

void CountHead(CGameSprite& creature, bool undo) {
    const char* variable = HeadCountOf(creature.GetAIType().m_nGender);
    CGameArea* area = creature.GetArea() ? Game().GetArea(creature.GetArea()->m_resRef) : nullptr;
    if (!variable || !area || !area->m_variables.FindKey(variable)) return;
    PostMessage(CMessageSetVariable(CString(area->m_resRef.View()), variable, undo ? 1 : -1, CMessageSetVariable::ADD,
                                    creature.GetId(), creature.GetId()));
}

bool GlobalIs(std::string_view name, auto test) { return test(Game().GetVariables().PeekValue(name, 0)); }

void SetGlobal(std::string_view name, int32_t value) { Game().GetVariables().SetKeyValue(name, value); }

// Engine mode 3: a party character's death moves the story on, or ends it.
void CampaignBookkeeping(CGameSprite& creature) {
    const COstravelle::CharacterId id = COstravelle::PSGetCharacterIDFromScriptName(creature.m_szScriptName.View());
    if (id == COstravelle::CHARACTER_NONE || !g_OVK) return;
    CZorGame& game = Game();
    if (id == COstravelle::CHARACTER_ZORUREZI) {
        CGameArea* visible = game.GetVisibleArea();
        if (g_OVK->m_bGameFrozen) g_OVK->SetGameFreeze(visible, 0, false, g_OVK->m_freezeOwnerId);
        if (visible) {
            // A tint that a spell scene left on the view goes back to the area's light.
            if (const auto& tint = visible->GetView().m_pFlashTint) tint->RestoreTint();
            visible->SetScreenFlash(0, 0, 0);
        }
        WorldScreen().EnableCharacterCentering(true);
        g_OVK->SetZorureziExploreRange();
        const CResRef area = creature.GetArea() ? creature.GetArea()->m_resRef : CResRef();
        if (area == CResRef("AR1200") || area == CResRef("AR1201")) {
            const int32_t deaths = game.GetVariables().PeekValue("Death_Fortress", 0) + 1;
            SetGlobal("Death_Fortress", deaths);
            if (GlobalIs("Fortress_Death_Counter", [&](int32_t v) { return v < deaths; })) SetGlobal("Game_Over", 4);
        } else if (area == CResRef("AR1203") || area == CResRef("AR1204")) {
            SetGlobal("Game_Over", 4);
        }
        return;
    }
    const CGameObject* protagonist = FindObject(game.GetProtagonist());
    if (protagonist && protagonist->GetAIType().m_nInstance == creature.m_last.m_lHitter.m_nInstance)
        SetGlobal("PM_Killed", 1);
    if (id == COstravelle::CHARACTER_ROVOV && GlobalIs("Vidari_Dead", [](int32_t v) { return v == 1; }) &&
        GlobalIs("Know_Painted_Door", [](int32_t v) { return v <= 1; }))
        SetGlobal("Game_Over", 3);
}

// The items that effects made for the creature go with it.
void DestroyMadeWeapons(CGameSprite& creature) {
    creature.UnequipAll(true);
    const CRuleTables& rules = Rules();
    for (int32_t index = 0; index < rules.GetInventorySlotTotalCountFromType(SLOT_MAGIC_WEAPON); ++index) {
        const int32_t slot = rules.GetInventorySlotEquipmentOffsetFromType(SLOT_MAGIC_WEAPON, index);
        if (creature.m_equipment.GetItem(static_cast<int16_t>(slot)))
            creature.DestroyItemInSlot(static_cast<int16_t>(slot), false);
    }
    creature.EquipAll(true);
}

}  // namespace

// ---- The books

void CGameEffectDeath::ModifyVariable(CGameSprite* creature, const char* name, int32_t amount, bool undo) {
    int32_t value = undo ? -amount : amount;
    CVariableHash& globals = Game().GetVariables();
    if (const CVariable* variable = globals.FindKey(name)) {
        value += variable->m_nValue;
    } else {
        CVariable added{.m_szName = name, .m_nValue = value};
        globals.AddKey(added);
    }
    PostMessage(
        CMessageSetVariable("GLOBAL", name, value, CMessageSetVariable::SET, creature->GetId(), creature->GetId()));
}

void CGameEffectDeath::DeathNotice(CGameSprite* creature, int32_t killerId, bool undo) {
    const CCreatureFileHeader& file = creature->m_baseStats;
    const bool countedBefore = (file.m_generalState & COUNTED_ALREADY) != 0;
    CAIObjectType dead = creature->GetAIType();
    dead.m_nGeneral = CAIObjectType::G_DEAD;
    const int32_t id = creature->GetId();

    if (!undo) {
        if (killerId == NO_OBJECT) {
            PostTrigger(CAITrigger::DIE, dead, 0, id, id);
        } else {
            if (!countedBefore) {
                PostMessage(CMessageSetLastObject(dead, CAITrigger::KILLED, id, killerId));
                PostTrigger(CAITrigger::KILLED, dead, static_cast<int32_t>(file.m_xpValue), id, killerId);
            }
            PostTrigger(CAITrigger::DIE, dead, 0, killerId, id);
        }
    }

    if (!countedBefore) {
        const std::pair<const char*, int8_t> books[] = {
            {GOODLABEL, file.m_goodOnDeath},
            {LAWLABEL, file.m_lawOnDeath},
            {LADYLABEL, file.m_ladyOnDeath},
            {MURDERLABEL, file.m_murderOnDeath},
        };
        for (const auto& [label, amount] : books)
            if (amount != 0) ModifyVariable(creature, label, amount, undo);
        CountHead(*creature, undo);
    }

    if (undo) return;
    if (CGameArea* area = creature->GetArea()) {
        const ObjectQuery query{
            .type = CAIObjectType::ANYONE, .range = creature->GetHelpRange(), .terrain = creature->GetTerrainTable()};
        for (int32_t witness : area->GetAllInRange(creature->GetPos(), query))
            PostTrigger(CAITrigger::DIED, dead, 0, id, witness);
    }
    CZorGame& game = Game();
    if (game.IsPartyMember(id)) {
        for (int16_t portrait = 0; portrait < game.GetNumCharacters(); ++portrait)
            PostTrigger(CAITrigger::MEMBERDIED, creature->GetAIType(), 0, id, game.GetCharacterId(portrait));
    }
}

// ---- The death

bool CGameEffectDeath::DealFrom(const CGameEffect& cause, CGameSprite* creature, int32_t kind) {
    if (creature->GetActiveStats().GetAtOffset(CDerivedStats::OFFSET_MINHITPOINTS) > 0) return false;
    auto death = CGameEffect::Create({.opcode = OPCODE_DEATH, .param2 = kind}, cause.m_sourcePoint, cause.m_sourceId);
    death->m_sourceTargetId = cause.m_sourceTargetId;
    creature->AddEffect(std::move(death), CGameAIBase::EFFECT_LIST_TIMED, true, true);
    return true;
}

void CGameEffectDeath::DisplayString(CGameSprite* creature) {
    if ((creature->m_baseStats.m_generalState & STATE_DEAD) || m_param1 == 1) return;
    CGameEffect::DisplayString(creature);
}

bool CGameEffectDeath::ApplyEffect(CGameSprite* creature) {
    m_done = true;
    if ((creature->m_animation.Get() && creature->m_animation->IsInvulnerable()) || creature->IsInvulnerable())
        return true;
    CCreatureFileHeader& file = creature->m_baseStats;
    CDerivedStats& stats = creature->m_derivedStats;
    creature->OnDeath(false);
    creature->SetDeathGlobals();
    if (file.m_generalState & STATE_DEAD) {
        const int16_t sequence = creature->m_pose.m_nSequence;
        if (sequence != SEQ_DIE && sequence != SEQ_TWITCH) creature->SetSequence(SEQ_DIE);
        return true;
    }

    // The death is announced here, not when the effect is admitted: announced then, a creature that survives it
    // (invulnerable) would count as killed, its killer credited and the alignment books and head count changed for a
    // creature still standing. Another machine's copy hears of it from its owner, who has told everybody already,
    // else every trigger and count would arrive twice.
    if (creature->IsControlledHere()) DeathNotice(creature, m_sourceId, false);
    if (IsCampaignMode()) CampaignBookkeeping(*creature);

    CZorGame& game = Game();
    const int32_t id = creature->GetId();
    if (file.m_generalState & (STATE_FROZEN | STATE_STONE)) {
        file.m_generalState &= ~(STATE_FROZEN | STATE_STONE);
        creature->GetActiveStats().m_generalState &= ~(STATE_FROZEN | STATE_STONE);
    }
    creature->AutoPause(AUTOPAUSE_DEATH);
    if (game.IsPartyMember(id)) WorldScreen().StartDeathReaction(CString(creature->m_szScriptName.View()));
    if (game.GetCharacterSlot(0) == id && (!InSession() || IsSessionHost())) game.ReadyCharacterTerminationSequence();

    creature->m_rebuild.m_bClearColorEffects = true;
    const uint8_t cry = Options().m_gore ? CGameSpriteVoice::SOUND_DYING : CGameSpriteVoice::SOUND_DAMAGE;
    PostMessage(CMessagePlaySound(cry, true, false, false, id, id));
    creature->m_aiStep.twitchWhenDead = true;
    stats.SetAtOffset(CDerivedStats::OFFSET_HELD, 0);

    for (CGameEffectList* list : {&creature->m_timedEffectList, &creature->m_equipedEffectList}) {
        list->RemoveAllOfType(creature, OPCODE_HOLD_CREATURE);
        list->RemoveAllOfType(creature, OPCODE_HOLD_CREATURE_SPELL);
        list->RemoveAllOfType(creature, OPCODE_HOLD_CREATURE_LASTING);
        list->RemoveAllOfType(creature, OPCODE_STUN);
        list->RemoveAllOfType(creature, OPCODE_PORTRAIT_ICON, ICON_HELD);
        list->RemoveAllOfType(creature, OPCODE_PORTRAIT_ICON, ICON_STUNNED);
    }
    creature->m_highlight.areaTint = true;

    if (creature->IsControlledHere()) {
        if (InSession()) PostMessage(CMessageSpriteDeath(m_param2, id, id));
        PostTrigger(CAITrigger::DIE, creature->GetAIType(), 0, id, id);
    }

    creature->m_timedEffectList.RemoveAllEffectsIgnoreMoreThenPermanent(creature, {});
    if (IsCampaignMode()) {
        for (Persistent::Type type : {Persistent::TYPE_PRAYER, Persistent::TYPE_DETECT_EVIL,
                                      Persistent::TYPE_SET_AI_SCRIPT, Persistent::TYPE_SOUL_EXODUS})
            creature->m_standingPersistantEffects.RemoveAllOfType(type);
    }
    for (Persistent::Type type : {Persistent::TYPE_POISON, Persistent::TYPE_DISEASE}) {
        creature->m_standingPersistantEffects.RemoveAllOfType(type);
        stats.m_persistantEffects.RemoveAllOfType(type);
    }
    file.m_generalState &= ~STATE_POISONED;
    stats.m_generalState &= ~STATE_POISONED;
    creature->RemoveAllAttachedWithId(NO_ATTACHED_ID);

    if (creature->Orderable(false)) {
        creature->Unselect();
        const int16_t portrait = game.GetCharacterPortraitNum(id);
        game.UpdatePortrait(portrait, PORTRAIT_REFRESH);
        game.SelectToolbar();
    }

    // The body is marked dead in every mode: outside the campaign nothing else ever marks it, and unmarked it could
    // never be raised, and blows would go on striking it. Only the campaign's bodies gush as they fall.
    file.m_generalState |= STATE_DEAD;
    stats.m_generalState |= STATE_DEAD;
    if (IsCampaignMode()) {
        file.m_hitPoints = 0;
        creature->AddBlood(0, creature->GetDirection(m_sourcePoint), CBlood::GUSH_HIGH);
    } else if (file.m_hitPoints > 0) {
        file.m_hitPoints = 0;  // a body that a script killed keeps no hit points to be healed
    }
    creature->SetSequence(SEQ_DIE);

    if (creature->GetVertListType() == CGameObject::LIST_BACK) stats.m_generalState |= STATE_SLEEPING;
    creature->MoveToBack();

    CAIObjectType type = creature->GetAIType();
    type.m_nGeneral = CAIObjectType::G_DEAD;
    creature->SetAIType(type);
    creature->m_liveTypeAI.m_nGeneral = CAIObjectType::G_DEAD;
    creature->m_highlight.deadVisualCountdown = CGameSprite::DEADVISUALEFFECTCOUNTDOWN;

    if (creature->IsControlledHere()) {
        if ((file.m_flags & FLAGS_KEEP_INVENTORY) != FLAGS_KEEP_INVENTORY)
            creature->DropInventory(false, game.m_campaign.m_bonusCampaign);
    }
    if (!game.IsPartyMember(id) && (file.m_flags & CCreatureFileHeader::FLAG_REMOVE_CORPSE))
        creature->m_placement.m_removalTime = game.m_worldTime.m_gameTime + REMOVAL_DELAY;
    if (creature->IsControlledHere() && creature->GetArea() &&
        creature->GetArea()->GetVisibility().IsCharacterIdOnMap(id))
        PostMessage(CMessageVisibilityMapMove(false, id, id));

    if (!IsCampaignMode()) DestroyMadeWeapons(*creature);

    creature->ClearAI(false);
    creature->SetCurrAction(CAIAction::NULL_ACTION);
    creature->DropPath();
    creature->DropSearchRequest();

    if (!IsCampaignMode() || creature->m_liveTypeAI.m_nEA != CAIObjectType::EA_PC)
        file.m_morale = CGameSprite::MORALE_BASE;
    return false;
}
