// A spell cast at once, at an object or at a point: the ability for the caster's level, its projectile, its effects to
// their receivers, the flight for the other players, and the triggers for the scripts around.
#include <algorithm>

#include "foundation/engine_settings.h"
#include "net/messages/effect_messages.h"
#include "net/messages/text_messages.h"
#include "video/palette.h"
#include "world/actions/spell_casting.h"
#include "world/area/area.h"
#include "world/area/search/path_search.h"
#include "world/creature/attack/delivery.h"
#include "world/creature/spells/wild_surge.h"
#include "world/creature/sprite.h"
#include "world/effects/effect.h"
#include "world/objects/ai_base.h"
#include "world/projectiles/projectile.h"
#include "world/rules/spell.h"

namespace {

constexpr uint32_t NO_TEXT = UINT32_MAX;
constexpr uint32_t OUT_OF_RANGE_COLOR = 0xBED7D7;
constexpr int32_t FIRING_HEIGHT = 30;
constexpr int32_t WHOLE = 100;

// An object, or a point with none.
struct Aim {
    CGameObject* object = nullptr;
    CPoint point;
    bool AtPoint() const { return object == nullptr; }
};

bool OutOfRange(CPoint caster, CPoint target, uint16_t range) {
    const int64_t dx = caster.x / CPathSearch::GRID_SQUARE_SIZEX - target.x / CPathSearch::GRID_SQUARE_SIZEX;
    const int64_t dy = caster.y / CPathSearch::GRID_SQUARE_SIZEY - target.y / CPathSearch::GRID_SQUARE_SIZEY;
    return int64_t{range} * range < dx * dx + dy * dy;
}

void SayOutOfRange(CGameAIBase& caster, uint32_t text) {
    auto* creature = ObjectAs<CGameSprite>(&caster);
    if (!creature || text == NO_TEXT) return;
    const LineStyle style = {
        .nameColor = CVidPalette::RANGE_COLORS[creature->m_baseStats.m_colors[CGameSprite::COLOR_MAJOR]],
        .textColor = OUT_OF_RANGE_COLOR};
    CMessageDisplayTextRef message(creature->GetNameRef(), text, style, caster.GetId(), caster.GetId());
    message.m_playSound = true;
    PostMessage(std::move(message));
}

int Fire(CGameAIBase& caster, const CResRef& name, Aim aim, bool checkRange, uint32_t outOfRangeText,
         const CWildSurge* surge, bool announce, bool quiet) {
    CSpell spell(name);
    spell.Demand();
    const uint16_t casterType = spell.GetCasterType();
    int16_t level = spellcast::CasterLevelOf(caster, spell);
    if (surge) level = static_cast<int16_t>(level * static_cast<int16_t>(surge->m_nLevelPercent) / WHOLE);
    level = std::max<int16_t>(level, 1);
    if (aim.AtPoint() && IsCampaignMode()) {
        if (const Spell_ability_st* first = spell.GetAbility(0))
            level = std::max<int16_t>(level, static_cast<int16_t>(first->minCasterLevel));
    }
    const int32_t durationPercent = spellcast::DurationPercent(caster, casterType);

    const Spell_ability_st* ability = spellcast::AbilityFor(spell, level);
    if (!ability) return CGameAIBase::ACTION_ERROR;
    if (checkRange && OutOfRange(caster.GetPos(), aim.point, ability->range)) {
        SayOutOfRange(caster, outOfRangeText);
        return CGameAIBase::ACTION_ERROR;
    }

    const uint16_t projectileId =
        surge && surge->m_nProjectile != 0 ? static_cast<uint16_t>(surge->m_nProjectile) : ability->projectile;
    std::unique_ptr<CProjectile> projectile(CProjectile::DecodeProjectile(projectileId, &caster, 1, nullptr));
    if (surge) {
        projectile->m_speed = static_cast<int16_t>(projectile->m_speed * surge->m_nSpeedPercent / WHOLE);
        if (surge->m_bTargetAnyone) {
            if (aim.AtPoint()) {
                projectile->SetAIType(CAIObjectType::ANYONE);
            } else {
                projectile->SetTargetType(CAIObjectType::ANYONE);
            }
        }
    }

    if (!surge || surge->m_bApplyEffects) {
        const EffectDelivery delivery{.user = caster,
                                      .target = aim.object,
                                      .targetPoint = aim.point,
                                      .flies = true,
                                      .projectile = projectile.get(),
                                      .spell = true,
                                      .selfOnProjectile = surge && surge->m_bSelfEffectsOnProjectile,
                                      .atOnce = !aim.AtPoint() && spellcast::OnCharacterScreens()};
        const int32_t number = CGameAIBase::EncodeSpell(CString(name.GetResRefStr()), spell.GetLevel());
        const int abilityIndex = spell.GetAbilityForLevel(level);
        for (int index = 0;; ++index) {
            std::unique_ptr<CGameEffect> effect = spell.GetAbilityEffect(abilityIndex, index, &caster);
            if (!effect) break;
            if (surge) {
                spellcast::ScaleDuration(*effect, surge->m_nDurationPercent);
                effect->m_saveBonus += surge->m_nSaveBonus;
            }
            // Unlike the surge's, the caster's own measure lengthens every duration.
            if (durationPercent != WHOLE)
                effect->m_duration = static_cast<int32_t>(int64_t{effect->m_duration} * durationPercent / WHOLE);
            // A cast at a point has the campaign's rule of durations in every mode, all but its measure of
            // durations: that has been taken just above, and taken again it would make 150 percent 225 at a point
            // and 150 at an object.
            if (aim.AtPoint()) spellcast::ApplyLevelDurations(caster, *effect, casterType, level, number, false);
            delivery.Deliver(std::move(effect));
        }
    }

    auto* creature = ObjectAs<CGameSprite>(&caster);
    if (creature && announce) {
        const CString target =
            ObjectAs<CGameSprite>(aim.object) ? ObjectAs<CGameSprite>(aim.object)->GetName(false) : CString();
        creature->FeedBack(CGameSprite::FEEDBACK_SPELL, 0, 0, 0, spell.GetGenericName(), 0, target);
    }

    const int32_t targetId = aim.object ? aim.object->GetId() : NO_OBJECT;
    const bool showsCasting = creature && !quiet && !surge;
    const auto tellOthers = [&] {
        PostMessage(CMessageFireProjectile(projectile->GetProjectileType(), targetId, aim.point,
                                           projectile->DetermineHeight(&caster), caster.GetId(), caster.GetId()));
    };
    const auto beginCasting = [&] {
        if (!showsCasting) return;
        creature->ApplyCastingEffect(&spell, ability, aim.point, nullptr);
        const int16_t plain = creature->GetCasterLevel(&spell, false);
        if (plain != level) creature->FeedBack(CGameSprite::FEEDBACK_WILDMAGE_LEVEL, level - plain, 0, 0, NO_TEXT);
    };
    const auto release = [&] {
        if (showsCasting) creature->ApplyCastingEffectPost(&spell, ability);
    };
    // The area owns it from now on, if it is still there at all.
    const auto fire = [&] {
        projectile.release()->Fire(caster.GetArea(), caster.GetId(), targetId, aim.point, FIRING_HEIGHT,
                                   CGameObject::LIST_FRONT);
    };

    if (aim.AtPoint()) {
        beginCasting();
        tellOthers();
        release();
        spellcast::TellScripts(caster, spell, false, nullptr);
        fire();
    } else {
        tellOthers();
        beginCasting();
        fire();
        release();
        spellcast::TellScripts(caster, spell, false, aim.object);
    }
    return CGameAIBase::ACTION_DONE;
}

}  // namespace

int CGameAIBase::FireSpell(const CResRef& spell, CGameObject* target, bool checkRange, uint32_t outOfRangeText,
                           const CWildSurge* surge, bool feedback, bool noGlow) {
    if (!target) return ACTION_ERROR;
    return Fire(*this, spell, {target, target->GetPos()}, checkRange, outOfRangeText, surge, feedback, noGlow);
}

int CGameAIBase::FireSpellPoint(const CResRef& spell, CPoint target, bool checkRange, uint32_t outOfRangeText,
                                const CWildSurge* surge, bool feedback, bool noGlow) {
    return Fire(*this, spell, {nullptr, target}, checkRange, outOfRangeText, surge, feedback, noGlow);
}

int CGameAIBase::FireSpell(const CResRef& spell, CGameAIBase* target) {
    return FireSpell(spell, target, false, NO_TEXT, nullptr, true, true);
}

// As a door, a container or a region casts: a point beyond the spell's range is not reached.
int CGameAIBase::FireSpellPoint(const CResRef& spell, CPoint target) {
    return FireSpellPoint(spell, target, true, NO_TEXT, nullptr, true, true);
}
