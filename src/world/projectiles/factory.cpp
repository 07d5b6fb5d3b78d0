// The one maker of projectiles: from a projectile number to an object, by the built-in table, the visual-effect list
// or a projectile resource, and an instant projectile for whatever none of them knows.
#include "net/messages/message.h"
#include "net/messages/text_messages.h"
#include "res/projectile_file.h"
#include "res/res_helper.h"
#include "video/palette.h"
#include "world/creature/sprite.h"
#include "world/game/globals.h"
#include "world/projectiles/builtin_projectiles.h"
#include "world/projectiles/projectile.h"
#include "world/projectiles/projectile_bam.h"
#include "world/rules/rule_tables.h"
#include "world/script/id_list.h"

namespace {

// One number of the data stands for another.
constexpr uint16_t ALIASED_ID = 14;
constexpr uint16_t ALIAS_OF = 4;
constexpr uint16_t LAST_BUILT_IN = 301;
constexpr uint32_t LAUNCH_TEXT_COLOR = 0xBED7D7;

CProjectile* FromTable(uint16_t id, CGameAIBase* caster, int32_t casterLevel) {
    const BuiltInProjectile* row = BuiltInProjectiles::Find(id);
    if (!row) return nullptr;
    CProjectile* projectile = row->make({.id = id, .caster = caster, .casterLevel = casterLevel, .row = row});
    // A kind that could not be made delivers at once.
    if (!projectile) projectile = new CProjectileInstant();
    if (row->castHeight) projectile->m_usesCastHeight = true;
    if (row->fireSound) projectile->m_fireSound = CResRef(row->fireSound);
    if (row->arrivalSound) projectile->m_arrivalSound = CResRef(row->arrivalSound);
    return projectile;
}

void SayLaunchText(CGameAIBase* caster, uint32_t text) {
    const auto* creature = ObjectAs<CGameSprite>(caster);
    if (!creature) return;
    const LineStyle style{
        .nameColor = CVidPalette::RANGE_COLORS[creature->m_baseStats.m_colors[CGameSprite::COLOR_MAJOR]],
        .textColor = LAUNCH_TEXT_COLOR,
    };
    auto message =
        std::make_unique<CMessageDisplayTextRef>(creature->GetNameRef(), text, style, caster->GetId(), caster->GetId());
    message->m_playSound = true;
    PostMessage(std::move(message));
}

CProjectile* FromRecord(uint16_t id, const CProjectileBAMFileFormat& record, CGameAIBase* caster,
                        const CResRef& resource) {
    using namespace BuiltInProjectiles;
    const uint32_t extended = record.common.extendedFlags;
    switch (record.common.kind) {
        case CProjectileFileCommon::KIND_BAM:
            if (extended & CProjectile::EXTENDED_SKY_STRIKE) return SkyStrikeBAM(record);
            if (extended & CProjectile::EXTENDED_MULTIPLE) return Multiple(id, record, caster);
            if (extended & CProjectile::EXTENDED_SCORCHER) return NewScorcher(record);
            if (extended & CProjectile::EXTENDED_MISSILE) return WobblingMissile(record);
            return new CProjectileBAM(record);
        case CProjectileFileCommon::KIND_AREA: return AreaFromResource(record, caster, resource);
        case CProjectileFileCommon::KIND_PLAIN: return new CProjectile(record);
        default: return nullptr;
    }
}

CProjectile* FromResource(uint16_t id, int32_t row, CGameAIBase* caster) {
    const CAIId* entry = Rules().List(CRuleTables::PROJECTILES).Find(row);
    if (!entry) return nullptr;
    const CResRef name(entry->m_name.View());
    const CResHelper<CResPRO> holder(name);
    const CResPRO* resource = holder.DemandRes();
    if (!resource) return nullptr;
    const CProjectileBAMFileFormat& record = resource->GetRecord();
    if ((record.common.extendedFlags & CProjectile::EXTENDED_LAUNCH_TEXT) && caster) {
        SayLaunchText(caster, record.common.launchText);
    }
    return FromRecord(id, record, caster, name);
}

CProjectile* FromVisualEffectList(int32_t row) {
    const CAIId* entry = Rules().List(CRuleTables::VEF_PROJECTILES).Find(row);
    if (!entry) return nullptr;
    CProjectile* projectile = BuiltInProjectiles::InvisibleTravelling({});
    if (!projectile) projectile = new CProjectileInstant();
    projectile->m_travelEffect = CResRef(entry->m_name.View());
    return projectile;
}

}  // namespace

CProjectile* CProjectile::DecodeProjectile(uint16_t projectile, CGameAIBase* caster, int32_t count, const CSpell*) {
    const bool aliased = projectile == ALIASED_ID;
    const uint16_t id = aliased ? ALIAS_OF : projectile;
    const int32_t row = int32_t{id} - 1;

    CProjectile* made = nullptr;
    if (!aliased && id >= 1 && id <= LAST_BUILT_IN) made = FromTable(id, caster, count);
    if (!made) made = FromVisualEffectList(row);
    if (!made) made = FromResource(projectile, row, caster);
    if (!made) made = new CProjectileInstant();
    made->m_projectileType = static_cast<uint16_t>(row);
    return made;
}
