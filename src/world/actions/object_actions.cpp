// The actions that a scriptable object carries out on another, mostly on its target: killing, hurting and healing,
// effects and experience, a creature's identity, switching objects on and off, orders sent by message, conversations of
// doors and regions, proficiencies, and the campaign's party members. Without a target a row ends done, unless it says
// otherwise.
#include <algorithm>
#include <cstdio>

#include "app/tavosh_mivrel.h"
#include "foundation/engine_settings.h"
#include "net/messages/action_messages.h"
#include "net/messages/creature_messages.h"
#include "net/messages/effect_messages.h"
#include "net/messages/item_messages.h"
#include "net/messages/message.h"
#include "net/messages/movement_messages.h"
#include "net/messages/script_messages.h"
#include "net/messages/sound_messages.h"
#include "net/messages/sprite_update.h"
#include "res/dimm.h"
#include "res/res_types.h"
#include "res/tlk_table.h"
#include "screens/character/character_screen.h"
#include "screens/view/zorbelin.h"
#include "screens/world/world_screen.h"
#include "sound/sound.h"
#include "world/actions/action_table.h"
#include "world/animation/animation_type.h"
#include "world/area/area.h"
#include "world/area/search/grid.h"
#include "world/area/search/search_bitmap.h"
#include "world/creature/sprite.h"
#include "world/creature/stat_ids.h"
#include "world/effects/effect.h"
#include "world/effects/opcodes.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/objects/ambient_sound.h"
#include "world/objects/container.h"
#include "world/objects/door.h"
#include "world/objects/static_animation.h"
#include "world/objects/trigger_region.h"
#include "world/rules/slot_layout.h"
#include "world/script/ai_util.h"
#include "world/visuals/float_message.h"

namespace {

using A = CAIAction;
using B = CGameAIBase;
using Target = ActionTarget;

constexpr int16_t DONE = B::ACTION_DONE;
constexpr int16_t ERROR = B::ACTION_ERROR;

constexpr int32_t DEATH_PLAIN = 4;
constexpr int32_t DEATH_BY_LIGHTNING = 256;

constexpr int32_t DICE_CODE_BITS = 0xF000;
constexpr int32_t DAMAGE_SUBTRACTS = 1;
constexpr int32_t DAMAGE_SETS = 3;
// Scripted damage never kills, and a creature's hit points are read as signed 16-bit numbers.
constexpr int32_t LEAST_HIT_POINTS = 1;
constexpr int32_t MOST_CREATURE_HIT_POINTS = INT16_MAX;
constexpr int32_t MOST_DOOR_HIT_POINTS = UINT16_MAX;

constexpr uint32_t FEEDBACK_EXPERIENCE = 50;
constexpr uint16_t GAME_FEEDBACK_EXPERIENCE = 2;
constexpr const char* EXPERIENCE_SOUND = "sptr_02";

constexpr uint32_t RAISED_COLOR = 0xFA00;
constexpr uint32_t LOWERED_COLOR = 0xFF;
constexpr uint32_t PROFICIENCY_FLOAT_COLOR = 0xBED7D7;
constexpr uint32_t PROFICIENCY_LOG_COLOR = 0xC8FFC8;
constexpr uint32_t FLOAT_FLAGS = 7;
constexpr int32_t FLOAT_TICKS = 52;
constexpr int32_t FEEDBACK_PROFICIENCY = 9;

constexpr uint32_t REGION_INACTIVE = 0x100;
constexpr uint32_t CONTAINER_INACTIVE = 0x20;
constexpr uint32_t STATIC_SHOWN = 0x1;
constexpr int16_t TRIGGER_USED = 214;
constexpr int32_t USE_REACH = 2;  // search-map squares from a region's use point

const CAIAction& Action(const B& actor) { return actor.m_curAction; }

// A fresh order: its unset integers are 0 and its point is nowhere.
CAIAction Order(int16_t id, int32_t first = 0, int32_t second = 0) { return CAIAction(id, {-1, -1}, first, second); }

CGameSprite* TargetCreature(B& actor) {
    return ObjectAs<CGameSprite>(actor.GetTargetShareType(CGameObject::TYPE_SPRITE));
}

void SendEffect(B& actor, CGameObject& target, Item_effect_st record, CPoint source, int32_t sourceId, int32_t targetId,
                bool noSave) {
    record.timing = CGameEffectBase::EFFECTTYPE_PERMANENT;
    PostMessage(
        CMessageAddEffect(CGameEffect::DecodeEffect(record, source, sourceId, CGameEffectBase::NO_POINT, targetId),
                          noSave, actor.GetId(), target.GetId()));
}

// Unless another player's machine speaks for the creature, the others learn what has changed.
void TellOthersOf(const B& actor, const CGameSprite& creature) {
    if (InSession() && !creature.IsControlledHere()) return;
    PostMessage(CMessageSpriteUpdate(&creature, actor.GetId(), creature.GetId()));
}

// The words over the creature, in the area the player sees.
void FloatOver(const CGameSprite& creature, const CString& text, uint32_t color) {
    CGameArea* area = Game().GetVisibleArea();
    if (!area) return;
    auto message =
        std::make_unique<CFloatMessage>(text, CPoint{-1, -1}, creature.GetId(), color, FLOAT_FLAGS, FloatType::Plain);
    message->SetDuration(FLOAT_TICKS);
    area->AddToFloaterList(std::move(message), false, true);
}

// ---- Killing, damage and healing

int16_t Kill(B& actor, CGameObject* target) {
    auto* creature = ObjectAs<CGameSprite>(target);
    if (!creature || creature->GetActiveStats().HasState(STATE_DEAD)) return DONE;
    SendEffect(actor, *creature, {.opcode = OPCODE_DEATH, .param2 = DEATH_PLAIN}, CGameEffectBase::NO_POINT,
               creature->GetId(), creature->GetId(), true);
    return DONE;
}

int16_t CallLightning(B& actor, CGameObject* target) {
    if (!target) return DONE;
    if (CGameArea* area = actor.GetArea()) area->GetView().CallLightning(target->GetPos().x, target->GetPos().y);
    SendEffect(actor, *target, {.opcode = OPCODE_DEATH, .param2 = DEATH_BY_LIGHTNING}, CGameEffectBase::NO_POINT,
               NO_OBJECT, NO_OBJECT, false);
    return DONE;
}

void Hurt(B& actor, CGameSprite& creature, int32_t amount, int32_t damageType) {
    SendEffect(actor, creature, {.opcode = OPCODE_DAMAGE, .param1 = amount, .param2 = damageType}, actor.GetPos(),
               actor.GetId(), creature.GetId(), false);
}

int16_t InflictDamage(B& actor, CGameObject* target) {
    if (auto* creature = ObjectAs<CGameSprite>(target))
        Hurt(actor, *creature, Action(actor).m_nParam1, Action(actor).m_nParam2);
    return DONE;
}

// A share, in percent, of the hit points that the creature has now.
int16_t InflictDamageShare(B& actor, CGameObject* target) {
    if (auto* creature = ObjectAs<CGameSprite>(target)) {
        const int64_t share = int64_t{creature->m_baseStats.m_hitPoints} * Action(actor).m_nParam1 / 100;
        Hurt(actor, *creature, static_cast<int32_t>(std::clamp<int64_t>(share, INT32_MIN, INT32_MAX)),
             Action(actor).m_nParam2);
    }
    return DONE;
}

// The first integer says how: 1 takes away, 3 sets, anything else adds. The second is the amount, or a dice code.
// Only creatures and doors have hit points; an object of another kind is an error, no object at all is not.
int16_t Damage(B& actor, CGameObject* target) {
    if (!target) return DONE;
    const CAIAction& action = Action(actor);
    int64_t amount = action.m_nParam2;
    if ((action.m_nParam2 & DICE_CODE_BITS) != 0)
        amount = CAIUtil::ExecuteIDSDiceRoll(static_cast<uint32_t>(action.m_nParam2));
    const int64_t delta = action.m_nParam1 == DAMAGE_SUBTRACTS ? -amount : amount;
    const auto changed = [&](int64_t current, int32_t most) {
        const int64_t wanted = action.m_nParam1 == DAMAGE_SETS ? delta : current + delta;
        return static_cast<int32_t>(std::clamp<int64_t>(wanted, LEAST_HIT_POINTS, most));
    };
    if (auto* creature = ObjectAs<CGameSprite>(target)) {
        int16_t& hitPoints = creature->m_baseStats.m_hitPoints;
        hitPoints = static_cast<int16_t>(changed(hitPoints, MOST_CREATURE_HIT_POINTS));
        return DONE;
    }
    if (auto* door = ObjectAs<CGameDoor>(target)) {
        door->SetHitPoints(static_cast<uint16_t>(changed(door->GetRecord().hitPoints, MOST_DOOR_HIT_POINTS)));
        return DONE;
    }
    return ERROR;
}

int16_t HealToMaximum(B&, CGameObject* target) {
    auto* creature = ObjectAs<CGameSprite>(target);
    if (creature && !creature->m_derivedStats.HasState(STATE_DEAD)) {
        const int32_t most = creature->GetActiveStats().GetAtOffset(CDerivedStats::OFFSET_MAXHITPOINTS);
        creature->m_baseStats.m_hitPoints = static_cast<int16_t>(std::clamp(most, 0, MOST_CREATURE_HIT_POINTS));
    }
    return DONE;
}

int16_t HealToBaseMaximum(B&, CGameObject* target) {
    if (auto* creature = ObjectAs<CGameSprite>(target))
        creature->m_baseStats.m_hitPoints = creature->m_baseStats.m_maxHitPoints;
    return DONE;
}

// ---- Effects and experience

int16_t Calm(B& actor, CGameObject* target) {
    if (target) SendEffect(actor, *target, {.opcode = OPCODE_CALM}, actor.GetPos(), actor.GetId(), NO_OBJECT, false);
    return DONE;
}

void GiveExperience(B& actor, CGameSprite& creature) {
    SendEffect(actor, creature, {.opcode = OPCODE_XP, .param1 = Action(actor).m_nParam1}, CGameEffectBase::NO_POINT,
               NO_OBJECT, NO_OBJECT, false);
}

int16_t AddExperience(B& actor, CGameObject* target) {
    if (auto* creature = ObjectAs<CGameSprite>(target)) {
        GiveExperience(actor, *creature);
        creature->FeedBack(FEEDBACK_EXPERIENCE, Action(actor).m_nParam1, 0, 0, UINT32_MAX, 0, {});
    }
    return DONE;
}

// Told to the whole party, with the sound of a treasure found.
int16_t AddExperienceAloud(B& actor, CGameObject* target) {
    auto* creature = ObjectAs<CGameSprite>(target);
    if (!creature) return DONE;
    GiveExperience(actor, *creature);
    Game().FeedBack(GAME_FEEDBACK_EXPERIENCE, Action(actor).m_nParam1);
    actor.m_curAction.m_sString1 = EXPERIENCE_SOUND;
    actor.m_curAction.m_nActionID = A::PLAYSOUNDATVIEW;
    actor.PlaySound();
    return DONE;
}

int16_t AddExperiencePartyForCreature(B& actor, CGameObject* target) {
    auto* creature = ObjectAs<CGameSprite>(target);
    if (!creature) return ERROR;
    CDerivedStats& stats = creature->GetActiveStats();
    Game().AddPartyXP(stats.GetAtOffset(CDerivedStats::OFFSET_XPVALUE));
    // Once only: what it is worth goes from the statistics that it is read from, as well as from its file.
    if (Action(actor).m_nParam1 != 0) {
        creature->m_baseStats.m_xpValue = 0;
        stats.SetAtOffset(CDerivedStats::OFFSET_XPVALUE, 0);
    }
    return DONE;
}

// Also at a creature that its instance names, when the target as a whole does not resolve.
int16_t ApplySpell(B& actor, CGameObject* target) {
    auto* creature = ObjectAs<CGameSprite>(target);
    const int32_t instance = Action(actor).m_target.m_nInstance;
    if (!creature && instance != CAIObjectType::INSTANCE_NONE) {
        creature = ObjectAs<CGameSprite>(
            actor.GetTargetShareType(CAIObjectType::WithInstance(instance), CGameObject::TYPE_SPRITE));
    }
    return actor.ApplySpell(creature);
}

// The change shows over the creature, in green when it is good for it.
int16_t ModifyStat(B& actor, CGameObject* target) {
    auto* creature = ObjectAs<CGameSprite>(target);
    if (!creature) return DONE;
    const CAIAction& action = Action(actor);
    uint32_t text = UINT32_MAX;
    const int32_t change =
        actor.ModifySpriteStat(creature, action.m_nParam1, action.m_nParam2, action.m_nParam3, &text);
    if (change == 0 || text == UINT32_MAX) return DONE;
    STR_RES line;
    TalkTable().Fetch(text, line);
    char shown[512];
    std::snprintf(shown, sizeof shown, change >= 1 ? "%s +%d" : "%s %d", line.text.c_str(), change);
    const bool good = change >= 1 || action.m_nParam1 == CDerivedStats::OFFSET_ARMORCLASS;
    FloatOver(*creature, CString(shown), good ? RAISED_COLOR : LOWERED_COLOR);
    return DONE;
}

// ---- Identity

template <uint8_t CAIObjectType::*FIELD>
int16_t ChangeIdentity(B& actor, CGameObject* target) {
    auto* creature = ObjectAs<CGameSprite>(target);
    if (!creature) return DONE;
    CAIObjectType type = creature->GetAIType();
    type.*FIELD = static_cast<uint8_t>(Action(actor).m_nParam1);
    creature->SetAIType(type, true, false);
    creature->m_liveTypeAI = type;
    creature->m_startTypeAI = type;
    if constexpr (FIELD == &CAIObjectType::m_nClass) {
        // A member's new class may bar it from what it wears.
        const int16_t portrait = Game().GetCharacterPortraitNum(creature->GetId());
        if (creature->GetArea() && portrait != -1 && g_pTavoshMivrel) {
            if (CScreenCharacter* screen = g_pTavoshMivrel->GetEngineCharacter()) {
                screen->SetSelectedCharacter(portrait);
                screen->CheckDropEquipment();
            }
        }
    }
    TellOthersOf(actor, *creature);
    return DONE;
}

template <uint8_t CCreatureFileHeader::*FIELD>
int16_t ChangeCampaignByte(B& actor, CGameObject* target) {
    auto* creature = ObjectAs<CGameSprite>(target);
    if (!creature) return DONE;
    creature->m_baseStats.*FIELD = static_cast<uint8_t>(Action(actor).m_nParam1);
    TellOthersOf(actor, *creature);
    return DONE;
}

// ---- Switching on and off

// Outside the campaign only creatures take it; a party member is never switched off.
int16_t SetActive(B& actor, bool on) {
    const auto send = [&](const CGameObject& object) {
        PostMessage(CMessageSetActive(on ? 1 : 0, actor.GetId(), object.GetId()));
    };
    if (!IsCampaignMode()) {
        CGameSprite* creature = TargetCreature(actor);
        if (creature && (on || !Game().IsPartyMember(creature->GetId()))) send(*creature);
        return DONE;
    }
    CGameObject* target = actor.GetTargetShare();
    if (auto* creature = ObjectAs<CGameSprite>(target)) {
        if (!Game().IsPartyMember(creature->GetId())) send(*creature);
    } else if (auto* region = ObjectAs<CGameTrigger>(target)) {
        region->m_flags = on ? region->m_flags & ~REGION_INACTIVE : region->m_flags | REGION_INACTIVE;
    } else if (auto* container = ObjectAs<CGameContainer>(target)) {
        container->SetFlags(on ? container->m_flags & ~CONTAINER_INACTIVE : container->m_flags | CONTAINER_INACTIVE);
    } else if (auto* animation = ObjectAs<CGameStatic>(target)) {
        animation->SetFlag(STATIC_SHOWN, on);
    }
    return DONE;
}

int16_t StaticShow(B& actor, CGameObject* target) {
    if (auto* animation = ObjectAs<CGameStatic>(target)) {
        const int32_t value = Action(actor).m_nParam1;
        animation->SetFlag(STATIC_SHOWN, static_cast<int16_t>(value) != 0);
        PostMessage(CMessageSetActive(value, actor.GetId(), animation->GetId()));
    }
    return DONE;
}

int16_t AmbientSoundEnable(B& actor, CGameObject* target) {
    if (auto* sound = ObjectAs<CGameSound>(target)) {
        const int32_t value = Action(actor).m_nParam1;
        sound->SetActive(static_cast<uint16_t>(value) != 0);
        PostMessage(CMessageSetActive(value, actor.GetId(), sound->GetId()));
    }
    return DONE;
}

int16_t DisableAI(B& actor, CGameObject* target) {
    auto* creature = ObjectAs<CGameSprite>(target);
    if (!creature) return ERROR;
    const bool disabled = Action(actor).m_nParam1 != 0;
    creature->m_bAIDisabled = disabled;
    PostMessage(CMessageDisableAI(disabled, actor.GetId(), creature->GetId()));
    return DONE;
}

int16_t SetRenderable(B& actor, CGameObject* target) {
    if (target) PostMessage(CMessageSetRenderable(Action(actor).m_nParam1 != 0, actor.GetId(), target->GetId()));
    return DONE;
}

// ---- Orders sent to the target

int16_t OrderAttack(B& actor, CGameObject* target) {
    if (!target) return ERROR;
    CAIAction attack = Order(A::ATTACK);
    attack.m_target = Action(actor).m_target2;
    PostMessage(CMessageClearActions(actor.GetId(), target->GetId()));
    PostMessage(CMessageAddAction(attack, actor.GetId(), target->GetId()));
    return DONE;
}

int16_t OrderFace(B& actor, CGameObject* target) {
    if (!target) return ERROR;
    PostMessage(CMessageClearActions(actor.GetId(), target->GetId()));
    PostMessage(CMessageAddAction(Order(A::FACE, Action(actor).m_nParam1), actor.GetId(), target->GetId()));
    return DONE;
}

int16_t SetDialogOfObject(B& actor, CGameObject* target) {
    const CString& dialog = Action(actor).m_sString1;
    if (auto* creature = ObjectAs<CGameSprite>(target)) {
        CAIAction order = Order(A::SETDIALOG, 0, -1);
        order.m_sString1 = dialog;
        PostMessage(CMessageAddAction(order, actor.GetId(), creature->GetId()));
    } else if (auto* door = ObjectAs<CGameDoor>(target)) {
        door->SetDialog(CResRef(dialog.View()));
    } else if (auto* region = ObjectAs<CGameTrigger>(target)) {
        region->m_resDialog = CResRef(dialog.View());
    } else if (auto* container = ObjectAs<CGameContainer>(target)) {
        container->m_dialog = CResRef(dialog.View());
    } else {
        return ERROR;
    }
    return DONE;
}

// In a cut-scene the line is said aloud over the speaker, as the overhead form always is.
int16_t VerbalConstant(B& actor, CGameObject* target) {
    if (!target) return DONE;
    const bool overhead =
        Action(actor).OfType(A::VERBALCONSTANTOVERHEAD) || (g_pTavoshMivrel && g_pTavoshMivrel->CutsceneModeActive());
    PostMessage(CMessageVerbalConstant(Action(actor).m_nParam1, overhead, CResRef(), actor.GetId(), target->GetId()));
    return DONE;
}

// The queue moves on as if it were done, but it answers an error either way.
int16_t SetSoundSlot(B& actor, CGameObject* target) {
    if (target) {
        PostMessage(CMessageSetSound(static_cast<uint8_t>(Action(actor).m_nParam2),
                                     static_cast<uint32_t>(Action(actor).m_nParam1), actor.GetId(), target->GetId()));
    }
    return ERROR;
}

int16_t SetSequenceOf(B& actor, CGameObject* target) {
    if (target) {
        PostMessage(CMessageSetSequence(static_cast<int16_t>(static_cast<uint8_t>(Action(actor).m_nParam1)),
                                        actor.GetId(), target->GetId()));
    }
    return DONE;
}

int16_t TakeCreatureItems(B& actor, CGameObject* target) {
    const uint8_t kind = actor.GetObjectType();
    if (!target || (kind != CGameObject::TYPE_CONTAINER && kind != CGameObject::TYPE_SPRITE)) return ERROR;
    PostMessage(CMessageTakeCreatureItems(Action(actor).m_nParam1, actor.GetId(), target->GetId()));
    return DONE;
}

int16_t SetBaseStat(B& actor, CGameObject* target) {
    auto* creature = ObjectAs<CGameSprite>(target);
    if (!creature) return ERROR;
    const CAIAction& action = Action(actor);
    return creature->SetAtOffset(static_cast<uint32_t>(action.m_nParam1), static_cast<uint32_t>(action.m_nParam2),
                                 static_cast<uint32_t>(action.m_nParam3));
}

// ---- Doors, regions and conversations

// A region or a door talks to the party's first member; a region's queue moves on with an error even so.
int16_t Dialogue(B& actor) {
    const std::vector<int32_t>& party = Game().m_party.members;
    auto* member = FindObject<CGameSprite>(party.empty() ? NO_OBJECT : party.front());
    if (!member) return ERROR;
    if (auto* region = ObjectAs<CGameTrigger>(&actor)) {
        region->Dialogue(member);
        return ERROR;
    }
    if (auto* door = ObjectAs<CGameDoor>(&actor)) return door->Dialogue(member);
    return ERROR;
}

// A creature at the region's use point, or near it, uses it; so does anything that is no creature, from anywhere.
int16_t UseRegion(B& actor, CGameObject* target) {
    auto* region = ObjectAs<CGameTrigger>(target);
    if (!region) return DONE;
    if (auto* creature = ObjectAs<CGameSprite>(&actor)) {
        const int32_t squares =
            CAIUtil::CountSquares(SearchGrid::CellOf(region->GetUsePoint()), SearchGrid::CellOf(creature->GetPos()));
        const std::vector<int32_t>& party = Game().m_party.members;
        if (region->m_resDialog.IsValid() && !party.empty() && party.front() == creature->GetId())
            region->Dialogue(creature);
        if (squares > USE_REACH) return DONE;
    }
    actor.RaiseTriggerOn(*region, TRIGGER_USED);
    return DONE;
}

int16_t SetDoorLock(B& actor, CGameObject* target) {
    auto* door = ObjectAs<CGameDoor>(target);
    if (!door) return ERROR;
    if (Action(actor).m_nParam1 == 0) {
        door->m_flags &= ~CGameDoor::FLAG_LOCKED;
    } else {
        door->CloseAndLock(true);
    }
    return DONE;
}

int16_t SetNoOneOnTrigger(B&, CGameObject* target) {
    if (!target) return ERROR;
    if (auto* region = ObjectAs<CGameTrigger>(target)) region->SetNoOneOnTrigger();
    return DONE;
}

// ---- Proficiencies

int16_t AddProficiency(B& actor, CGameObject* target) {
    auto* creature = ObjectAs<CGameSprite>(target);
    if (!creature) return DONE;
    const int32_t stat = Action(actor).m_nParam1;
    const int64_t points = int64_t{creature->GetActiveProficiency(stat)} + Action(actor).m_nParam2;
    creature->SetActiveProficiency(stat, static_cast<int32_t>(std::clamp<int64_t>(points, -128, 127)), true);
    return DONE;
}

int16_t AddProficiencyPoints(B& actor, CGameObject* target) {
    auto* creature = ObjectAs<CGameSprite>(target);
    if (!creature) return ERROR;
    const int32_t added = Action(actor).m_nParam1;
    const int64_t points = int64_t{creature->GetExtraProficiencyPoints()} + added;
    creature->SetExtraProficiencyPoints(static_cast<uint8_t>(std::clamp<int64_t>(points, 0, UINT8_MAX)));
    if (added <= 0) return DONE;

    const uint32_t text = Game().GetFeedback(CString(creature->m_szScriptName.View()), FEEDBACK_PROFICIENCY);
    STR_RES line;
    if (text == UINT32_MAX || !TalkTable().Fetch(text, line)) return DONE;
    FloatOver(*creature, line.text, PROFICIENCY_FLOAT_COLOR);
    WorldScreen().DisplayText(CString(), line.text, PROFICIENCY_LOG_COLOR, PROFICIENCY_LOG_COLOR, -1, 0, 0, false, 0,
                              -1, false, 0);
    if (line.sound.IsValid()) {
        CSound sound;
        sound.SetResRef(line.sound);
        sound.SetFireForget(true);
        const CGameArea* own = creature->GetArea();
        sound.SetChannel(creature->GetChannel(), own ? own->GetSoundAreaId() : SOUND_AREA_NONE);
        sound.Play(creature->GetPos().x, creature->GetPos().y, 0);
    }
    return DONE;
}

// ---- The campaign's party members

int16_t SetHomePoint(B& actor) {
    if (auto* creature = ObjectAs<CGameSprite>(&actor)) creature->m_placement.m_homePoint = Action(actor).m_ptDest;
    return DONE;
}

constexpr const char* CAMPAIGN_MEMBERS[] = {"_VEVOV", "_DEDEZA", "_VUZAR", "_ZEZAR", "_VEZERI", "_ROVOV", "_ZODEZ"};
constexpr int32_t FIRST_CAMPAIGN_MEMBER = 3;

// Kept by its script name in the area's variables, and known by it to the scripts, as every creature made in an area
// is.
int16_t CreateCampaignMember(B& actor) {
    const int64_t index = int64_t{Action(actor).m_nParam1} - FIRST_CAMPAIGN_MEMBER;
    if (index < 0 || index >= static_cast<int64_t>(std::size(CAMPAIGN_MEMBERS))) return DONE;
    CGameArea* area = actor.GetArea();
    const CResRef name(CAMPAIGN_MEMBERS[index]);
    if (!area || !dimmResourceExists(name, RES_CRE)) return ERROR;
    CGameSprite* member = CGameSprite::Create(name, {}, 0);
    if (!member) return ERROR;
    const CPoint cell = area->GetSearchMap().GetNearestOpenSquare(SearchGrid::CellOf(Action(actor).m_ptDest),
                                                                  actor.GetTerrainTable(), member->GetPersonalSpace());
    member->AddToArea(area, SearchGrid::CornerOf(cell), 0, member->m_animation->GetListType());
    CVariable record;
    record.m_szName = member->m_szScriptName.View();
    record.m_nValue = member->GetId();
    area->m_variables.AddKey(record);
    area->m_objectNames.AddKey(record);
    return DONE;
}

// ---- Rows

constexpr ActionRow ROWS[] = {
    {A::KILL, Kill, Target::Creature},
    {A::CALLLIGHTNING, CallLightning, Target::Creature},
    {A::INFLICTDAMAGE, InflictDamage, Target::Creature},
    {A::INFLICTDAMAGESHARE, InflictDamageShare, Target::Creature},
    {A::DAMAGE, Damage, Target::Any},
    {A::HEALTOMAXIMUM, HealToMaximum, Target::Creature},
    {A::HEALTOBASEMAXIMUM, HealToBaseMaximum, Target::Creature},
    {A::CALM, Calm, Target::Creature},
    {A::ADDEXPERIENCECREATURE, AddExperience, Target::Creature},
    {A::ADDEXPERIENCECREATUREALOUD, AddExperienceAloud, Target::Creature},
    {A::ADDEXPERIENCEPARTYFORCREATURE, AddExperiencePartyForCreature, Target::Creature},
    {A::APPLYSPELL, ApplySpell, Target::Creature},
    {A::MODIFYSTAT, ModifyStat, Target::Creature},
    {A::CHANGEENEMYALLY, ChangeIdentity<&CAIObjectType::m_nEA>, Target::Creature},
    {A::CHANGEGENERAL, ChangeIdentity<&CAIObjectType::m_nGeneral>, Target::Creature},
    {A::CHANGERACE, ChangeIdentity<&CAIObjectType::m_nRace>, Target::Creature},
    {A::CHANGECLASS, ChangeIdentity<&CAIObjectType::m_nClass>, Target::Creature},
    {A::CHANGESPECIFICS, ChangeIdentity<&CAIObjectType::m_nSpecific>, Target::Creature},
    {A::CHANGEGENDER, ChangeIdentity<&CAIObjectType::m_nGender>, Target::Creature},
    {A::CHANGEALIGNMENT, ChangeIdentity<&CAIObjectType::m_nAlignment>, Target::Creature},
    {A::CHANGEFACTION, ChangeCampaignByte<&CCreatureFileHeader::m_faction>, Target::Creature},
    {A::CHANGETEAM, ChangeCampaignByte<&CCreatureFileHeader::m_team>, Target::Creature},
    {A::ACTIVATE, [](B& actor) { return SetActive(actor, true); }},
    {A::DEACTIVATE, [](B& actor) { return SetActive(actor, false); }},
    {A::STATICSHOW, StaticShow, Target::Static},
    {A::AMBIENTSOUNDENABLE, AmbientSoundEnable, Target::Sound},
    {A::DISABLEAI, DisableAI, Target::Creature},
    {A::SETRENDERABLE, SetRenderable, Target::Creature},
    {A::ORDERATTACK, OrderAttack, Target::Creature},
    {A::ORDERFACE, OrderFace, Target::Creature},
    {A::SETDIALOGOFOBJECT, SetDialogOfObject, Target::Any},
    {A::VERBALCONSTANT, VerbalConstant, Target::Creature},
    {A::VERBALCONSTANTOVERHEAD, VerbalConstant, Target::Creature},
    {A::SETSOUNDSLOT, SetSoundSlot, Target::Creature},
    {A::SETSEQUENCEOFOBJECT, SetSequenceOf, Target::Creature},
    {A::TAKECREATUREITEMS, TakeCreatureItems, Target::Creature},
    {A::SETBASESTAT, SetBaseStat, Target::Creature},
    {A::DIALOGUE, Dialogue},
    {A::USEREGION, UseRegion, Target::Region},
    {A::SETDOORLOCK, SetDoorLock, Target::Any},
    {A::SETNOONEONTRIGGER, SetNoOneOnTrigger, Target::Any},
    {A::ADDPROFICIENCY, AddProficiency, Target::Creature},
    {A::ADDPROFICIENCYPOINTS, AddProficiencyPoints, Target::Creature},
    {A::SETHOMEPOINT, SetHomePoint},
    {A::CREATECAMPAIGNMEMBER, CreateCampaignMember},
};

}  // namespace

ActionRows ObjectActions() { return ROWS; }
