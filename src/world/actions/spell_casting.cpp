#include "world/actions/spell_casting.h"

#include <algorithm>
#include <cstdlib>

#include "app/tavosh_mivrel.h"
#include "net/messages/action_messages.h"
#include "net/messages/effect_messages.h"
#include "screens/view/zorbelin.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/effects/effect.h"
#include "world/effects/opcodes.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/objects/ai_base.h"
#include "world/objects/script_holders.h"
#include "world/rules/spell.h"
#include "world/visuals/screen_flash.h"

namespace spellcast {

namespace {

using Effect = CGameEffect;

constexpr int32_t WHOLE = 100;

int16_t CastTrigger(uint16_t casterType) {
    switch (casterType) {
        case SpellHeader::TYPE_PRIEST: return CAITrigger::PRIESTSPELLCAST;
        case SpellHeader::TYPE_WIZARD: return CAITrigger::WIZARDSPELLCAST;
        default: return CAITrigger::OTHERSPELLCAST;
    }
}

void Send(const CAITrigger& trigger, const CGameAIBase& caster, int32_t receiver) {
    if (receiver == NO_OBJECT) return;
    PostMessage(CMessageSetTrigger(trigger, caster.GetId(), receiver));
}

}  // namespace

bool OnCharacterScreens() {
    return g_pTavoshMivrel &&
           (g_pTavoshMivrel->IsActive(Screen::Character) || g_pTavoshMivrel->IsActive(Screen::CreateChar));
}

int16_t CasterLevelOf(const CGameAIBase& caster, const CSpell& spell) {
    const auto* creature = ObjectAs<CGameSprite>(&caster);
    return creature ? creature->GetCasterLevel(&spell, true) : int16_t{1};
}

const Spell_ability_st* AbilityFor(const CSpell& spell, int16_t level) {
    const int index = spell.GetAbilityForLevel(level);
    return index < 0 ? nullptr : spell.GetAbility(index);
}

int32_t DurationPercent(const CGameAIBase& caster, uint16_t casterType) {
    const auto* creature = ObjectAs<CGameSprite>(&caster);
    if (!creature) return WHOLE;
    const CDerivedStats& stats = creature->GetActiveStats();
    switch (casterType) {
        case SpellHeader::TYPE_WIZARD: return stats.GetAtOffset(CDerivedStats::OFFSET_SPELLDURATIONMODMAGE);
        case SpellHeader::TYPE_PRIEST: return stats.GetAtOffset(CDerivedStats::OFFSET_SPELLDURATIONMODPRIEST);
        case CASTER_THIRD_KIND: return stats.m_castingDurationMod;
        default: return WHOLE;
    }
}

void ScaleDuration(CGameEffect& effect, int32_t percent) {
    if (effect.m_timing != Effect::EFFECTTYPE_TIME) return;
    effect.m_duration = static_cast<int32_t>(static_cast<uint32_t>(effect.m_duration) * static_cast<uint32_t>(percent) /
                                             static_cast<uint32_t>(WHOLE));
}

void ApplyLevelDurations(CGameAIBase& caster, CGameEffect& effect, uint16_t casterType, int16_t level,
                         int32_t spellNumber, bool scale) {
    if (effect.m_timing != Effect::EFFECTTYPE_TIME && effect.m_timing != Effect::EFFECTTYPE_DELAYTIME) return;
    if (const auto* creature = ObjectAs<CGameSprite>(&caster)) {
        if (effect.m_timing == Effect::EFFECTTYPE_DELAYTIME) effect.m_special = effect.m_duration;
        if (scale) {
            const int32_t percent = creature->m_derivedStats.GetAtOffset(
                casterType == SpellHeader::TYPE_WIZARD ? CDerivedStats::OFFSET_SPELLDURATIONMODMAGE
                                                       : CDerivedStats::OFFSET_SPELLDURATIONMODPRIEST);
            effect.m_duration = static_cast<int32_t>(int64_t{effect.m_duration} * percent / WHOLE);
        }
        effect.m_baseDuration = effect.m_duration;
    }
    caster.ApplyLevelBasedDurationMods(&effect, level, spellNumber);
}

int32_t NumberInName(const CString& name) {
    constexpr size_t BOOK_LETTER = 2;
    constexpr size_t FIRST_DIGIT = 4;
    constexpr size_t DIGITS = 3;
    const std::string_view text = name.View();
    const char book = text.size() > BOOK_LETTER ? text[BOOK_LETTER] : '\0';
    const int32_t base = book == 'P' ? 1000 : book == 'W' ? 2000 : 3000;
    const std::string digits(text.size() > FIRST_DIGIT ? text.substr(FIRST_DIGIT, DIGITS) : std::string_view());
    return base + static_cast<int32_t>(std::strtol(digits.c_str(), nullptr, 10));
}

void SendOwnEffect(CGameSprite& creature, uint16_t opcode) {
    Item_effect_st record;
    CGameEffect::ClearItemEffect(&record, opcode);
    record.timing = Effect::EFFECTTYPE_PERMANENT;
    auto effect = CGameEffect::DecodeEffect(record, creature.GetPos(), creature.GetId(), Effect::NO_POINT, NO_OBJECT);
    PostMessage(CMessageAddEffect(std::move(effect), creature.GetId(), creature.GetId()));
}

void TellScripts(const CGameAIBase& caster, const CSpell& spell, bool toGame, const CGameObject* target) {
    const CString name(spell.GetResRef().GetResRefStr());
    const int32_t number = CGameAIBase::EncodeSpell(name, spell.GetLevel());
    CAITrigger cast(CastTrigger(spell.GetCasterType()), caster.GetAIType(), number);
    cast.m_sString1 = name;

    if (CGameArea* area = caster.GetArea()) {
        const ObjectQuery query{
            .type = CAIObjectType::ANYONE, .range = caster.GetHelpRange(), .terrain = caster.GetTerrainTable()};
        for (const int32_t id : area->GetAllInRange(caster.GetPos(), query)) Send(cast, caster, id);
        for (const int32_t id : area->GetAllInRangeBack(caster.GetPos(), query)) Send(cast, caster, id);
        Send(cast, caster, area->m_nAIId);
    }
    if (toGame) {
        if (const CGameObject* game = Game().GetGameAI()) Send(cast, caster, game->GetId());
    }
    if (target) {
        CAITrigger targeted = cast;
        targeted.m_nTriggerID = CAITrigger::TARGETEDBYSPELL;
        Send(targeted, caster, target->GetId());
    }
}

bool InCutScene(const CGameSprite& caster) { return caster.m_bScriptsHeld || Game().m_scene.cutScene; }

bool MaySurge(const CGameSprite& caster, const CSpell& spell) {
    return (spell.GetItemFlags() & (FLAG_NEVER_FAILS | FLAG_NEVER_SURGES)) == 0 && !InCutScene(caster);
}

bool SurgeTakesOver(CGameSprite& caster, CSpell& spell, CGameAIBase* target, CPoint point) {
    if (!caster.WildSurgeDue()) return false;
    if (caster.m_derivedStats.GetAtOffset(CDerivedStats::OFFSET_CHAOSSHIELD) > 0) {
        caster.FeedBack(CGameSprite::FEEDBACK_WILDSURGE_AVERTED_CHAOS_SHIELD);
        caster.m_timedEffectList.ModifyAllOfType(OPCODE_CHAOS_SHIELD, -1, true);
        caster.m_equipedEffectList.ModifyAllOfType(OPCODE_CHAOS_SHIELD, -1, true);
        return false;
    }
    caster.WildSpell(&spell, target, point, caster.GetActiveStats().GetAtOffset(CDerivedStats::OFFSET_FORCESURGE));
    caster.AutoPause(PAUSE_ACTION_DONE);
    caster.AutoPause(PAUSE_SPELL_CAST);
    EndScreenTint(caster);
    return true;
}

void EndScreenTint(CGameAIBase& caster) {
    // A spell's tint lasts while its caster is casting, and goes back to the area's light once it is not.
    if (auto* creature = ObjectAs<CGameSprite>(&caster)) creature->m_visuals.casting = false;
}

void EndAreaScreenTint(CGameAIBase& caster) {
    if (const CGameArea* area = caster.GetArea(); area && area->GetView().m_pFlashTint) {
        if (auto* owner = FindObject<CGameSprite>(area->GetView().m_pFlashTint->GetObjectId()))
            owner->m_visuals.casting = false;
    }
    EndScreenTint(caster);
}

}  // namespace spellcast
