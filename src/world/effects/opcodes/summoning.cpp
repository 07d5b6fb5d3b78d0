// Summoned creatures are full creatures: made from a file, placed on the nearest free cell, given a side relative to
// their summoner, and, unless the summoning is permanent, given the unsummoning that ends them when its time is up.
// The party's summoners are held to the limits of the rule tables.
#include "world/effects/opcodes/summoning.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "foundation/random.h"
#include "net/messages/action_messages.h"
#include "net/messages/appearance_messages.h"
#include "net/messages/effect_messages.h"
#include "net/messages/sound_messages.h"
#include "res/2da.h"
#include "world/animation/animation_type.h"
#include "world/area/area.h"
#include "world/area/search/grid.h"
#include "world/area/search/search_bitmap.h"
#include "world/creature/feedback/feedback_ids.h"
#include "world/creature/file/creature_file.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/projectiles/projectile.h"
#include "world/rules/rule_tables.h"
#include "world/script/trigger.h"
#include "world/visuals/visual_effect.h"

namespace {

using T = CAIObjectType;

constexpr uint16_t ARRIVAL_PROJECTILE = 144;
constexpr int32_t ARRIVAL_PROJECTILE_HEIGHT = 30;
constexpr int32_t VISUAL_HEIGHT = 32;
constexpr const char* DEFAULT_FLASH = "SPGFLSH1";
constexpr const char* SUMMONED_SOUND = "EFF_M13";
constexpr int16_t TRIGGER_SUMMONED = 151;
constexpr uint8_t NO_SPRITE_PERSONAL_SPACE = 4;
constexpr uint32_t SCHEDULE_ALWAYS = 0x7FFFFFFF;

constexpr std::string_view CELESTIALS[] = {"DEVAGOOD", "DEVAEVIL", "PLANGOOD", "PLANEVIL"};
constexpr const char* LIMIT_NORMAL = "NORMAL";
constexpr const char* LIMIT_CELESTIAL = "CELESTIAL";

// Ticks after its arrival that a summoned creature flashes, and that it may not act.
struct ArrivalVisual {
    std::string_view name;
    uint32_t flashDelay;
    uint32_t actionBlock;
};
constexpr ArrivalVisual ARRIVAL_VISUALS[] = {
    {"SPPLANAR", 23, 28}, {"SPPORTAL", 15, 20}, {"SPRAISED", 43, 48}, {"SPMONSUM", 23, 28},
    {"SPANISUM", 25, 30}, {"SPWOOD", 40, 45},   {"SPSUMGTE", 85, 90}, {"SPSUMPLn", 7, 10},
    {"SPSUMDPL", 7, 10},  {"SPSUMP", 22, 25},   {"SPSpEV", 6, 9},
};

ArrivalVisual ArrivalOf(const CResRef& visual) {
    for (const ArrivalVisual& arrival : ARRIVAL_VISUALS)
        if (visual == CResRef(arrival.name)) return arrival;
    return {{}, 0, 0};
}

// How a summoned creature stands to its summoner.
enum class Side {
    Unchanged,    // as its file has it
    Joins,        // on the allies list, as an ally
    Enemy,        // an enemy
    AllyOffList,  // an ally, but not on the allies list
};

Side SideOf(uint8_t summonerEA, Side good, Side evil) {
    if (summonerEA <= T::EA_GOODCUTOFF) return good;
    if (summonerEA >= T::EA_EVILCUTOFF) return evil;
    return Side::Unchanged;
}

// The summoning modes of opcode 67.
Side SideOfSummon(uint8_t summonerEA, int32_t mode) {
    switch (mode) {
        case 0:
        case 1:
        case 3: return SideOf(summonerEA, Side::Joins, Side::Enemy);
        case 5: return SideOf(summonerEA, Side::Enemy, Side::AllyOffList);
        default: return Side::Unchanged;
    }
}

Side SideOfRandom(uint8_t summonerEA, bool hostile) {
    return hostile ? SideOf(summonerEA, Side::Enemy, Side::Joins) : SideOf(summonerEA, Side::Joins, Side::Enemy);
}

// Who summons, and where its creatures go.
struct Summoner {
    CGameAIBase& object;
    CGameArea& area;
    uint8_t personalSpace;
    uint8_t allegiance;
    bool changesKillValue;  // a creature that joins its side is worth nothing to kill
};

Summoner SummonerOf(CGameSprite& creature) {
    return {creature, *creature.GetArea(), creature.GetPersonalSpace(), creature.GetAIType().m_nEA, true};
}

// The spawning that all the summonings share; null when the creature cannot be made.
CGameSprite* Spawn(const Summoner& summoner, const CGameEffect& effect, const CResRef& file, CPoint start, Side side,
                   bool awake) {
    CGameArea& area = summoner.area;
    CGameSprite* creature = MakeCreatureFromFile(file);
    if (!creature) return nullptr;
    const CPoint point = NearestOpenPoint(area, start, summoner.object.GetTerrainTable(), summoner.personalSpace);

    switch (side) {
        case Side::Joins:
            Game().AddCharacterToAllies(creature->GetId());
            if (summoner.changesKillValue) creature->m_baseStats.m_xpValue = 0;
            SetSummonedAllegiance(*creature, T::EA_ALLY);
            break;
        case Side::Enemy: SetSummonedAllegiance(*creature, T::EA_ENEMY); break;
        case Side::AllyOffList: SetSummonedAllegiance(*creature, T::EA_ALLY); break;
        case Side::Unchanged: break;
    }
    creature->AddToArea(&area, point, 0, creature->GetStartingList());
    CGameEffectSummon::ApplyVisualEffect(effect.m_resource2, SearchGrid::CellOf(point), *creature, area);
    if (effect.m_timing != CGameEffectBase::EFFECTTYPE_PERMANENT)
        creature->AddEffect(MakeUnsummon(effect), CGameAIBase::EFFECT_LIST_TIMED, true, true);
    if (awake) creature->SetSequence(CGameSprite::SEQ_AWAKE);
    creature->SetDirection(static_cast<int16_t>((Rand() >> 11) & 0xF));
    PostMessage(CMessageSetTrigger(CAITrigger(TRIGGER_SUMMONED, summoner.object.GetAIType(), 0),
                                   summoner.object.GetId(), creature->GetId()));
    return creature;
}

bool IsCelestial(const CResRef& name) {
    return std::ranges::any_of(CELESTIALS, [&](std::string_view celestial) { return name == CResRef(celestial); });
}

// Only the party's summoners, and their puppets, are limited.
bool IsLimited(const CGameSprite& summoner) {
    return Game().IsPartyMember(summoner.GetId()) ||
           summoner.GetActiveStats().GetAtOffset(CDerivedStats::OFFSET_PUPPETMASTERID) != NO_OBJECT;
}

// Tells the summoner when a limit holds it back.
bool AtLimit(CGameSprite& summoner, const CResRef& name) {
    const CRuleTables& rules = Rules();
    const CZorGame& game = Game();
    if (IsCelestial(name) && game.GetNumSummonedDiva() >= rules.GetSummonLimit(LIMIT_CELESTIAL)) {
        summoner.FeedBack(CGameSprite::FEEDBACK_TOOMANYSUMMONED, 1);
        return true;
    }
    if (game.GetNumSummoned() >= rules.GetSummonLimit(LIMIT_NORMAL)) {
        summoner.FeedBack(CGameSprite::FEEDBACK_TOOMANYSUMMONED, 0);
        return true;
    }
    return false;
}

// The table of opcode 127, by m_param2, and whether its creatures come as enemies.
struct RandomTable {
    CRuleTables::TableId table;
    bool hostile;
};
constexpr RandomTable RANDOM_TABLES[] = {
    {CRuleTables::MONSTER_SUMMON_1, false}, {CRuleTables::MONSTER_SUMMON_2, false},
    {CRuleTables::MONSTER_SUMMON_3, false}, {CRuleTables::ANIMAL_SUMMON_1, false},
    {CRuleTables::ANIMAL_SUMMON_2, false},  {CRuleTables::MONSTER_SUMMON_1, true},
    {CRuleTables::MONSTER_SUMMON_2, true},  {CRuleTables::MONSTER_SUMMON_3, true},
    {CRuleTables::ANIMAL_SUMMON_1, true},   {CRuleTables::ANIMAL_SUMMON_2, true},
};

RandomTable RandomTableOf(int32_t mode) {
    return mode >= 0 && mode < static_cast<int32_t>(std::size(RANDOM_TABLES)) ? RANDOM_TABLES[mode] : RANDOM_TABLES[0];
}

int32_t RollDice(int32_t count, int32_t sides) {
    int32_t total = 0;
    for (int32_t die = 0; die < count; ++die) total += 1 + (((Rand() & 0x7FFF) * sides) >> 15);
    return total;
}

// The creatures of a random summoning, drawn from the table until the budget in m_param1 is spent. The summoner is
// limited when `limited` is set; `costOne` charges one a creature instead of its experience.
CGameSprite* SummonFromTable(CGameEffect& effect, const Summoner& summoner, const C2DArray& table, Side side,
                             CGameSprite* limited, bool costOne) {
    CGameSprite* last = nullptr;
    const int rows = table.GetHeight();
    for (;;) {
        const int row = ((Rand() & 0x7FFF) * rows) >> 15;
        if (!effect.m_resource2.IsValid()) effect.m_resource2 = CResRef(table.GetAt(1, row).View());
        if (!effect.m_resource3.IsValid()) effect.m_resource3 = CResRef(table.GetAt(2, row).View());
        CGameSprite* creature =
            Spawn(summoner, effect, CResRef(table.GetAt(0, row).View()), effect.m_targetPoint, side, false);
        if (!creature) break;
        last = creature;
        // Every creature costs something, or a table of creatures worth nothing would never run out.
        effect.m_param1 -= costOne ? 1 : std::max(1, creature->GetActiveStats().GetAtOffset(CDerivedStats::OFFSET_XP));
        if (effect.m_param1 < 1) break;
        if (limited && AtLimit(*limited, effect.m_resource)) break;
    }
    return last;
}

}  // namespace

// ---- Shared with the other makers of creatures

CGameSprite* MakeCreatureFromFile(const CResRef& file) {
    const CCreatureFile bytes{file};
    if (bytes.GetBytes().empty()) return nullptr;
    const SpritePlacement placement = {.m_dwSchedule = SCHEDULE_ALWAYS};
    CGameSprite* creature = CGameSprite::Create(bytes.GetBytes(), placement, 0, true);
    if (creature) creature->SetResRef(file);
    return creature;
}

void SetSummonedAllegiance(CGameSprite& creature, uint8_t allegiance) {
    creature.m_startTypeAI.m_nEA = allegiance;
    CAIObjectType current = creature.GetAIType();
    current.m_nEA = allegiance;
    creature.SetAIType(current, false, false);
    creature.m_liveTypeAI.m_nEA = allegiance;
}

CPoint NearestOpenPoint(const CGameArea& area, CPoint point, const TerrainTable& terrain, uint8_t personalSpace) {
    const CPoint cell = area.GetSearchMap().GetNearestOpenSquare(SearchGrid::CellOf(point), terrain, personalSpace);
    return SearchGrid::CornerOf(cell);
}

// The time left of an effect without an end reads as a very long delay, as it always has.
std::unique_ptr<CGameEffect> MakeUnsummon(const CGameEffect& summoning) {
    const uint32_t left = static_cast<uint32_t>(summoning.m_duration) - Game().m_worldTime.m_gameTime;
    Item_effect_st record{.opcode = OPCODE_UNSUMMON,
                          .param1 = 1,
                          .timing = CGameEffectBase::EFFECTTYPE_DELAYPERMANENT,
                          .duration = static_cast<int32_t>(left / TICKS_PER_SECOND),
                          .probability1 = 100};
    return CGameEffect::DecodeEffect(record);
}

// ---- The pictures of an arrival

void CGameEffectSummon::ApplyVisualEffect(const CResRef& visual, CPoint cell, CGameSprite& creature, CGameArea& area) {
    const int32_t id = creature.GetId();
    if (!visual.IsValid()) {
        CProjectile* projectile = CProjectile::DecodeProjectile(ARRIVAL_PROJECTILE, &creature, 1, nullptr);
        if (!projectile) return;
        PostMessage(
            CMessageFireProjectile(projectile->GetProjectileType(), id, {0, 0}, ARRIVAL_PROJECTILE_HEIGHT, id, id));
        projectile->Fire(&area, id, id, creature.GetPos(), ARRIVAL_PROJECTILE_HEIGHT, 0);
        return;
    }

    const uint32_t now = Game().m_worldTime.m_gameTime;
    const ArrivalVisual arrival = ArrivalOf(visual);
    const auto addOwn = [&](Item_effect_st record) {
        record.probability1 = 100;
        auto effect = CGameEffect::DecodeEffect(record, creature.GetPos(), id, CGameEffectBase::NO_POINT, NO_OBJECT);
        creature.AddEffect(std::move(effect), CGameAIBase::EFFECT_LIST_TIMED, true, true);
    };
    addOwn({.opcode = OPCODE_SUMMON_DISABLE,
            .param2 = 1,
            .timing = CGameEffectBase::EFFECTTYPE_EXPIRE,
            .duration = static_cast<int32_t>(now + arrival.actionBlock)});
    if (arrival.flashDelay != 0) {
        addOwn({.opcode = OPCODE_VISUAL_EFFECT,
                .timing = CGameEffectBase::EFFECTTYPE_STARTEDDELAYPERMANENT,
                .duration = static_cast<int32_t>(now + arrival.flashDelay),
                .resource = CResRef(DEFAULT_FLASH)});
    }
    ApplyVisualEffectArea(visual, SearchGrid::CornerOf(cell), creature, area);
}

void CGameEffectSummon::ApplyVisualEffectArea(const CResRef& visual, CPoint point, CGameSprite& creature,
                                              CGameArea& area) {
    const int32_t id = creature.GetId();
    CVisualEffect::Load(CString(visual.View()), &area, point, id, point, VISUAL_HEIGHT, false, -1);
    PostMessage(CMessageStartVEF(visual, area.m_resRef, point, point, VISUAL_HEIGHT, id, id));
}

// ---- One creature

bool CGameEffectSummon::ApplyEffect(CGameSprite* creature) {
    if (!creature->GetArea()) return true;
    if (IsLimited(*creature) && AtLimit(*creature, m_resource)) {
        m_done = true;
        return true;
    }
    const Summoner summoner = SummonerOf(*creature);
    const bool besideSummoner = m_param2 == 3 || m_param2 == 4;
    const CPoint start = besideSummoner ? creature->GetPos() : m_targetPoint;
    const Side side = SideOfSummon(summoner.allegiance, m_param2);
    CGameSprite* summoned = Spawn(summoner, *this, m_resource, start, side, true);
    if (!summoned) return true;
    if (m_resource3.IsValid()) ApplyVisualEffectArea(m_resource3, m_targetPoint, *summoned, summoner.area);
    m_done = true;
    return true;
}

// ---- Creatures from a table

bool CGameEffectRandomSummon::ApplyEffect(CGameSprite* creature) {
    if (!creature->GetArea()) return true;
    const bool limited = IsLimited(*creature);
    if (limited && AtLimit(*creature, m_resource)) {
        m_done = true;
        return true;
    }

    const CRuleTables& rules = Rules();
    bool hostile = false;
    const C2DArray* table = nullptr;
    if (m_special != 0) {
        table = &rules.GetSummoningTable(m_param2);
        if (m_firstCall) {
            m_firstCall = 0;
            if (m_special & 2) {
                m_param1 = m_casterLevel;
            } else {
                m_param1 += RollDice(m_diceCount, m_diceSize);
            }
        }
    } else {
        const RandomTable chosen = RandomTableOf(m_param2);
        table = &rules.Table(chosen.table);
        hostile = chosen.hostile;
    }
    C2DArray named;
    if (m_resource.IsValid()) {
        named.Load(m_resource);
        table = &named;
    }

    const Summoner summoner = SummonerOf(*creature);
    CGameSprite* last = SummonFromTable(*this, summoner, *table, SideOfRandom(summoner.allegiance, hostile),
                                        limited ? creature : nullptr, m_special == 1);
    // The visual belongs to the last creature made; with none made there is no creature to give it to, and it is
    // not played (nor the sound that stands in for a visual).
    if (m_resource3.IsValid() && last) {
        CGameEffectSummon::ApplyVisualEffectArea(m_resource3, m_targetPoint, *last, summoner.area);
    } else if (!m_resource3.IsValid()) {
        PostMessage(CMessagePlaySoundRef(CResRef(SUMMONED_SOUND), true, creature->GetId(), creature->GetId()));
    }
    m_done = true;
    return true;
}

void CGameEffectRandomSummon::ApplyEffectNoSprite(const CGameEffect& delivered, CGameAIBase& target) {
    CGameArea* area = target.GetArea();
    if (!area) return;
    CGameEffect effect(delivered);
    bool hostile = false;
    const C2DArray* table = nullptr;
    if (effect.m_special != 0) {
        table = &Rules().GetSummoningTable(effect.m_param2);
        effect.m_param1 += RollDice(effect.m_diceCount, effect.m_diceSize);
    } else {
        const RandomTable chosen = RandomTableOf(effect.m_param2);
        table = &Rules().Table(chosen.table);
        hostile = chosen.hostile;
    }
    C2DArray named;
    if (effect.m_resource.IsValid()) {
        named.Load(effect.m_resource);
        table = &named;
    }
    // Only a creature summons as what it is; anything else counts as the worst.
    const uint8_t allegiance = target.GetObjectType() == CGameObject::TYPE_SPRITE ? target.GetAIType().m_nEA : 255;
    const Summoner summoner{target, *area, NO_SPRITE_PERSONAL_SPACE, allegiance, false};
    SummonFromTable(effect, summoner, *table, SideOfRandom(allegiance, hostile), nullptr, effect.m_special != 0);
    PostMessage(CMessagePlaySoundRef(CResRef(SUMMONED_SOUND), true, target.GetId(), target.GetId()));
}

// ---- The end of a summoned creature

void CGameEffectUnsummon::DisplayString(CGameSprite* creature) {
    if (m_param1 == 1) CGameEffect::DisplayString(creature);
}

bool CGameEffectUnsummon::ApplyEffect(CGameSprite* creature) {
    CGameArea* area = creature->GetArea();
    if (Game().IsPartyMember(creature->GetId())) {
        if (area) m_done = true;
        return true;
    }
    if (!area) return true;
    const CResRef visual = m_resource.IsValid() ? m_resource : CResRef(DEFAULT_FLASH);
    const int32_t id = creature->GetId();
    CVisualEffect::Load(CString(visual.View()), area, creature->GetPos(), id, creature->GetPos(), VISUAL_HEIGHT, false,
                        -1);
    PostMessage(
        CMessageStartVEF(visual, area->m_resRef, creature->GetPos(), creature->GetPos(), VISUAL_HEIGHT, id, id));
    creature->m_presence.m_bRemoveRequest = true;
    m_done = true;
    return true;
}
