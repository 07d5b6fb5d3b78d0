// Wild surges: a roll on the surge table that replaces the release of a spell. Most outcomes cast the spell that their
// row of the table names, at the caster or at what the spell was cast at; the rest change the spell as it goes off,
// cast it twice, not at all, or roll again.
#include <algorithm>
#include <array>
#include <vector>

#include "foundation/random.h"
#include "net/messages/appearance_messages.h"
#include "net/messages/area_messages.h"
#include "net/messages/effect_messages.h"
#include "net/messages/movement_messages.h"
#include "screens/view/zorbelin.h"
#include "screens/world/world_screen.h"
#include "world/area/area.h"
#include "world/area/weather/weather.h"
#include "world/creature/spells/wild_surge.h"
#include "world/creature/sprite.h"
#include "world/effects/effect.h"
#include "world/effects/opcodes.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/objects/object_id.h"
#include "world/rules/rule_tables.h"
#include "world/rules/spell.h"
#include "world/visuals/visual_effect.h"

namespace {

using Effect = CGameEffect;

constexpr uint32_t WILD_MAGE_KIT = 0x80000000u;
constexpr size_t SURGE_ROLL = 0;  // of the creature's spare rolls; a wild mage surges on a 0

constexpr int SURGE_DIE = 100;
constexpr int EXEMPT_ROW = 99;
constexpr int FIRST_ROLL = -1;  // the pending count before any re-roll

constexpr int32_t VISUAL_SECONDS = 5;
constexpr int32_t PLAY_AT_POINT = 2;  // opcode 215's parameter 2
constexpr int32_t ATTACHED = 1;
constexpr uint32_t LOOPING = 1u << 0;  // of a VVC's sequence flags: such a visual stays on its creature

constexpr const char* CLOSING_VISUAL = "SPFLESHS";
constexpr int32_t CLOSING_HEIGHT = 32;
constexpr const char* RANDOM_POINT_SPELL = "SPWM109";
constexpr int16_t SURGE_PROJECTILE = 155;
constexpr int16_t SURGE_BALL_PROJECTILE = 24;
constexpr int RANDOM_SPELLS_OF_LEVEL = 10;

// The two weather kinds that an area's two chances of weather start.
constexpr uint8_t WEATHER_RAIN = 1;
constexpr uint8_t WEATHER_SNOW = 2;
constexpr int WEATHER_COIN = 1 << 14;

// A spell with one of these among its first ability's effects is cast as it is: it sets up later casts or brings
// someone back, and a surge would lose that.
constexpr std::array<int32_t, 7> EXEMPT_OPCODES = {
    OPCODE_RESURRECT,         OPCODE_FIND_FAMILIAR,      OPCODE_SECONDARY_CAST_LIST, OPCODE_CONTINGENCY_INSTANCE,
    OPCODE_CONTINGENCY_START, OPCODE_SEQUENCER_INSTANCE, OPCODE_SEQUENCER_START};

// The names a surge's visual is drawn from. Several slots repeat one name, which makes it likelier.
constexpr std::array<const char*, 139> SURGE_VISUALS = {
    "amcall",   "anfire",   "ICMAGICH", "callligh", "deathWRD", "enttest1", "firecold", "firenc01", "icarmor",
    "ICBLESAI", "ICCLKFR",  "icclkfr2", "ICCSWOUI", "ICFIRSDI", "ICFRACTI", "ICGLYPTI", "icinhit",  "icintrav",
    "ICMAGICH", "ICPRAYI",  "ICRAISEI", "icrmpar2", "ICRMPARI", "icspain",  "ICSTRENI", "ICWRATI",  "magres",
    "magres2",  "magres3",  "magres4",  "MINORGLB", "POISON",   "ICMAGICH", "PROJEND",  "shacid",   "shacid2",
    "spabjura", "spaltera", "spanisum", "SPARM2",   "SPARMOUR", "spattck1", "spattck2", "spbehbla", "ICMAGICH",
    "spbehray", "ICMAGICH", "ICMAGICH", "spboltgl", "spchlgt1", "spchlgt2", "spchlgt3", "spcloud1", "SPCLOUD2",
    "SPCLOUD3", "SPCOMEND", "SPCOMSTT", "SPCONFUS", "SPCONTIN", "SPCRTWPN", "Spdeath3", "spdimndr", "Spdispm2",
    "SPDISPMA", "spdivina", "spdusty2", "spelemnd", "spentang", "spfdawn",  "SPFEARE2", "SPFEAREF", "Spfinger",
    "spfirepi", "SPFIRESA", "Spfiresb", "SPFIRESR", "SPFIREST", "spfirsd2", "spflames", "spflasnc", "spflast2",
    "SpFlayer", "spflblad", "Spflesh2", "spfleshs", "spflmbld", "SPFLSRIN", "SPGFLSH1", "SPGREORB", "SPH1HI01",
    "sphanda2", "sphandat", "SPHealin", "SPHlHI02", "SPHLYBLS", "SPHOLY",   "SPHOLYMT", "spillus",  "spmagglo",
    "ICMAGICH", "ICMAGICH", "SPMETSW2", "spmetswa", "SPMINDAT", "spmonsum", "spnecro1", "SPNWCHRM", "SPPLANAR",
    "SPPOLYMP", "SPPORTAL", "SPPOWRRD", "SPPOWWRD", "SPproimg", "SPPROTEC", "SPRAISED", "sprmcurs", "SPROTECT",
    "spsarmor", "Spsdimpa", "spstones", "SPSTRENH", "spsturni", "spsumgte", "SPSUNRAY", "ICMAGICH", "ICMAGICH",
    "SPTRAPBB", "sptrusee", "spturni2", "SPUNHOLY", "SPWM104",  "spwood",   "spwrdfld", "TRGOOYAA", "TRGOOYBB",
    "TRSPEART", "TRVENTAA", "TRVENTBB", "WONDER"};

// One of n, 0 to n - 1.
int Pick(int n) { return static_cast<int>((static_cast<int64_t>(Rand() & RANDOM_MAX) * n) >> 15); }

// ---- What each roll does

// The spell the outcome casts besides, or instead of, the one being cast.
enum class SurgeSpell : uint8_t {
    None,
    Table,          // the row's
    Itself,         // the spell being cast, once more
    RandomOfLevel,  // one of the first ten of its book and level
};

// At whom the surge spell and the visual go.
enum class Aim : uint8_t {
    Target,          // what the spell was cast at: an object, or else the point
    TargetOrRandom,  // without an object, someone near the caster
    Caster,
};

// Where the spell being cast goes off, if at all.
enum class Itself : uint8_t { No, AtTarget, AtCaster, AtSomeoneNear };

enum class Visual : uint8_t { None, Caster, Both };

enum class Extra : uint8_t {
    None,
    RollTwice,
    RollFourTimes,
    ExploreArea,
    Rest,
    Weather,
    RandomPoint,  // everyone near turns to a point on the screen, where a spell of its own goes off
};

struct Outcome {
    SurgeSpell spell = SurgeSpell::None;
    Aim aim = Aim::Target;
    Itself itself = Itself::No;
    Visual visual = Visual::Both;
    CWildSurge changes;
    Extra extra = Extra::None;
};

constexpr Outcome NORMAL_CAST = {.itself = Itself::AtTarget};
constexpr Outcome TABLE_AT_CASTER = {.spell = SurgeSpell::Table, .aim = Aim::Caster, .visual = Visual::Caster};
constexpr Outcome TABLE_AT_CASTER_UNSEEN = {.spell = SurgeSpell::Table, .aim = Aim::Caster, .visual = Visual::None};
constexpr Outcome TABLE_AT_TARGET = {.spell = SurgeSpell::Table};
constexpr Outcome TABLE_AT_TARGET_UNSEEN = {.spell = SurgeSpell::Table, .visual = Visual::None};
constexpr Outcome TABLE_AND_SPELL_AT_TARGET = {.spell = SurgeSpell::Table, .itself = Itself::AtTarget};
constexpr Outcome TABLE_AT_ANYONE = {.spell = SurgeSpell::Table, .changes = {.m_bTargetAnyone = 1}};
constexpr Outcome TABLE_AT_RANDOM = {.spell = SurgeSpell::Table, .aim = Aim::TargetOrRandom};
constexpr Outcome TABLE_AT_RANDOM_UNSEEN = {
    .spell = SurgeSpell::Table, .aim = Aim::TargetOrRandom, .visual = Visual::None};
constexpr Outcome TABLE_AT_RANDOM_ANYONE = {
    .spell = SurgeSpell::Table, .aim = Aim::TargetOrRandom, .changes = {.m_bTargetAnyone = 1}};
constexpr Outcome TABLE_AT_CASTER_ON_PROJECTILE = {.spell = SurgeSpell::Table,
                                                   .aim = Aim::Caster,
                                                   .visual = Visual::Caster,
                                                   .changes = {.m_bSelfEffectsOnProjectile = 1}};
constexpr Outcome TABLE_AND_EXPLORE = {.spell = SurgeSpell::Table, .extra = Extra::ExploreArea};
constexpr Outcome ROLL_TWICE = {.visual = Visual::None, .extra = Extra::RollTwice};
constexpr Outcome ROLL_FOUR_TIMES = {.extra = Extra::RollFourTimes};
constexpr Outcome SPELL_WITHOUT_EFFECTS = {
    .itself = Itself::AtTarget, .visual = Visual::None, .changes = {.m_bApplyEffects = 0}};
constexpr Outcome SPELL_WITH(CWildSurge changes) { return {.itself = Itself::AtTarget, .changes = changes}; }

// What each roll from 1 to 99 does; any other roll is a plain cast.
// clang-format off
Outcome OutcomeOf(int roll, bool inSession, bool weatherCanChange) {
    switch (roll) {
        case 1: case 2: case 3: case 4: case 5: case 7: case 8: case 14: case 15: case 16: case 17: case 20: case 22:
        case 27: case 28: case 32: case 36: case 37: case 38: case 40: case 41: case 42: case 43: case 47: case 70:
        case 92:
            return TABLE_AT_CASTER;
        case 10: case 11: case 19: return TABLE_AT_CASTER_UNSEEN;
        case 12: case 23: case 29: case 30: case 44: case 45: case 50: case 54: case 57: case 59: case 61: case 62:
        case 64: case 87: case 98:
            return TABLE_AT_TARGET;
        case 33: case 71: case 76: return TABLE_AT_TARGET_UNSEEN;
        case 52: case 55: return TABLE_AND_SPELL_AT_TARGET;
        case 83: case 84: return TABLE_AT_ANYONE;
        case 13: case 18: case 53: case 66: case 67: case 69: case 75: case 77: case 78: case 79: case 80: case 81:
        case 82: case 85: case 86: case 89: case 91: case 93: case 94: case 95:
            return TABLE_AT_RANDOM;
        case 26: case 88: return TABLE_AT_RANDOM_UNSEEN;
        case 68: case 72: return TABLE_AT_RANDOM_ANYONE;
        case 74: return TABLE_AT_CASTER_ON_PROJECTILE;
        case 25: return TABLE_AND_EXPLORE;
        case 6: return {.itself = Itself::AtCaster,
                        .changes = {.m_nProjectile = SURGE_PROJECTILE, .m_bSelfEffectsOnProjectile = 1}};
        case 9:
            // The other players could not share the point on this screen.
            if (inSession) return TABLE_AT_CASTER_UNSEEN;
            return {.visual = Visual::None, .extra = Extra::RandomPoint};
        case 21: return {.spell = SurgeSpell::Itself, .aim = Aim::Caster, .itself = Itself::AtTarget,
                         .visual = Visual::None, .changes = {.m_bTargetAnyone = 1}};
        case 24: case 46: return ROLL_TWICE;
        case 31: return {.spell = SurgeSpell::Itself, .aim = Aim::Caster, .visual = Visual::Caster,
                         .changes = {.m_bTargetAnyone = 1}};
        case 34: return inSession ? SPELL_WITHOUT_EFFECTS : TABLE_AT_TARGET;
        case 35: return SPELL_WITHOUT_EFFECTS;
        case 39: return {.aim = Aim::TargetOrRandom, .itself = Itself::AtTarget,
                         .changes = {.m_nProjectile = SURGE_BALL_PROJECTILE, .m_bTargetAnyone = 1,
                                     .m_bSelfEffectsOnProjectile = 1}};
        case 48: return {.itself = Itself::AtSomeoneNear,
                         .changes = {.m_bTargetAnyone = 1, .m_bSelfEffectsOnProjectile = 1}};
        case 49: return {.extra = Extra::Rest};
        case 51: return weatherCanChange ? Outcome{.extra = Extra::Weather} : ROLL_TWICE;
        case 56: return SPELL_WITH({.m_nDurationPercent = 50});
        case 58: return SPELL_WITH({.m_nSpeedPercent = 50});
        case 60: return SPELL_WITH({.m_nSaveBonus = -50});
        case 63: return ROLL_FOUR_TIMES;
        case 65: return {.spell = SurgeSpell::RandomOfLevel,
                         .changes = {.m_bTargetAnyone = 1, .m_bSelfEffectsOnProjectile = 1}};
        case 73: return {.itself = Itself::AtTarget, .extra = Extra::Rest};
        case 90: return SPELL_WITH({.m_nProjectile = SURGE_PROJECTILE, .m_bSelfEffectsOnProjectile = 1});
        case 96: return {.spell = SurgeSpell::Itself, .itself = Itself::AtTarget};
        case 97: return SPELL_WITH({.m_nSaveBonus = 4});
        case 99: return SPELL_WITH({.m_nLevelPercent = 200});
        default: return NORMAL_CAST;  // below 1 and from 100 on
    }
}
// clang-format on

// Whose row is told: the roll's own, but for a roll of 51 that finds no sky to change.
int RowOf(int roll, bool exempt, bool weatherCanChange) {
    constexpr int ROLL_TWICE_ROW = 45;
    if (exempt) return EXEMPT_ROW;
    if (roll == 51 && !weatherCanChange) return ROLL_TWICE_ROW;
    return roll - 1;
}

bool IsExempt(const CSpell& spell, CGameSprite& caster) {
    // Each effect is made to be looked at, and freed as soon as it has been.
    for (int index = 0;; ++index) {
        const std::unique_ptr<Effect> effect = spell.GetAbilityEffect(0, index, &caster);
        if (!effect) return false;
        if (std::ranges::find(EXEMPT_OPCODES, effect->m_opcode) != EXEMPT_OPCODES.end()) return true;
    }
}

// Someone near the caster, within its help range; null when nobody is.
CGameObject* SomeoneNear(const CGameSprite& caster) {
    const CGameArea* area = caster.GetArea();
    if (!area) return nullptr;
    const std::vector<int32_t> near = area->GetAllInRange(
        caster.GetPos(),
        {.type = CAIObjectType::ANYONE, .range = caster.GetHelpRange(), .terrain = caster.GetTerrainTable()});
    if (near.empty()) return nullptr;
    return FindObject(near[static_cast<size_t>(Pick(static_cast<int>(near.size())))]);
}

// A visual that is no VVC stays on the creature; a VVC that does not loop plays once where it is put.
int32_t VisualKindOf(const CResRef& name) {
    CVEFVidCellFile file(name);
    const std::unique_ptr<CVEFVidCell> cell = file.GetVEFVidCell();
    if (!cell) return ATTACHED;
    return static_cast<int32_t>(cell->m_sequenceFlags & LOOPING);
}

struct SurgeAim {
    CGameObject* object = nullptr;
    CPoint point;
};

// One roll of a surge, from the moment its outcome is known.
class SurgeRoll {
public:
    SurgeRoll(CGameSprite& caster, CSpell& spell, const Outcome& outcome, CGameObject*& target, CPoint targetPoint)
        : m_caster(caster), m_spell(spell), m_outcome(outcome), m_target(target), m_targetPoint(targetPoint) {
        m_surge = outcome.changes;
    }

    void Run(int row) {
        const C2DArray& table = Rules().Table(CRuleTables::WILDMAGIC);
        const CResRef surgeSpell = SurgeSpellName(table, row);
        const uint32_t text = static_cast<uint32_t>(table.GetAtLong(1, row));
        if (m_outcome.aim == Aim::TargetOrRandom && !m_target) m_target = SomeoneNear(m_caster);
        m_caster.FeedBack(CGameSprite::FEEDBACK_WILD_SURGE_TEXT, 0, 0, 0, text, 0, CString());

        const SurgeAim aim =
            m_outcome.aim == Aim::Caster ? SurgeAim{&m_caster, m_caster.GetPos()} : SurgeAim{m_target, m_targetPoint};
        if (m_outcome.visual != Visual::None) ShowVisual(aim);
        DoExtra();
        if (surgeSpell.IsValid()) Cast(surgeSpell, aim);
        CastItself();
    }

private:
    CResRef SurgeSpellName(const C2DArray& table, int row) const {
        switch (m_outcome.spell) {
            case SurgeSpell::None: return {};
            case SurgeSpell::Table: return CResRef(table.GetAt(0, row));
            case SurgeSpell::Itself: return m_spell.GetResRef();
            case SurgeSpell::RandomOfLevel: {
                const int32_t number =
                    CGameAIBase::EncodeSpell(CString(m_spell.GetResRef().GetResRefStr()), m_spell.GetLevel());
                return CResRef(CGameAIBase::DecodeSpell(number / 100 * 100 + 1 + Pick(RANDOM_SPELLS_OF_LEVEL)));
            }
        }
        return {};
    }

    void ShowVisual(const SurgeAim& aim) {
        const CResRef name(SURGE_VISUALS[static_cast<size_t>(Pick(static_cast<int>(SURGE_VISUALS.size())))]);
        const int32_t kind = VisualKindOf(name);
        Item_effect_st record;
        Effect::ClearItemEffect(&record, OPCODE_VISUAL_EFFECT);
        record.timing = Effect::EFFECTTYPE_TIME;
        record.duration = VISUAL_SECONDS;
        record.param2 = kind;
        record.resource = name;
        std::unique_ptr<Effect> effect = Effect::DecodeEffect(record, Effect::NO_POINT, NO_OBJECT, Effect::NO_POINT);
        effect->m_sourcePoint = m_caster.GetPos();
        effect->m_sourceId = m_caster.GetId();
        effect->m_sourceTargetId = NO_OBJECT;

        if (aim.object && m_outcome.visual == Visual::Both) {
            PostMessage(CMessageAddEffect(effect->Copy(), m_caster.GetId(), aim.object->GetId()));
        } else if (kind == 0 && m_outcome.aim != Aim::Caster) {
            std::unique_ptr<Effect> atPoint = effect->Copy();
            atPoint->m_param2 = PLAY_AT_POINT;
            atPoint->m_targetPoint = aim.point;
            m_caster.AddEffect(std::move(atPoint), CGameAIBase::EFFECT_LIST_TIMED, true, true);
        }
        m_caster.AddEffect(std::move(effect), CGameAIBase::EFFECT_LIST_TIMED, true, true);
    }

    void DoExtra() {
        switch (m_outcome.extra) {
            case Extra::ExploreArea: {
                const CGameArea* area = m_caster.GetArea();
                PostMessage(CMessageExploreArea(area ? area->m_resRef : CResRef(), m_caster.GetId(), m_caster.GetId()));
                break;
            }
            case Extra::Rest: m_caster.Rest(true, false); break;
            case Extra::Weather: {
                const uint8_t kind = (Rand() & WEATHER_COIN) ? WEATHER_SNOW : WEATHER_RAIN;
                WorldScreen().GetWeather().SetCurrentWeather(Game().GetVisibleArea(), GameTime(), kind);
                break;
            }
            case Extra::RandomPoint: CastAtRandomPoint(); break;
            case Extra::None:
            case Extra::RollTwice:
            case Extra::RollFourTimes: break;
        }
    }

    // Everyone near turns to a point in the visible part of the area, where the spell goes off.
    void CastAtRandomPoint() {
        CGameArea* area = m_caster.GetArea();
        if (!area) return;
        const CZorbelin& view = area->GetView();
        CPoint origin;
        view.GetViewPosition(origin.x, origin.y);
        const CPoint point{origin.x + Pick(view.m_rectView.Width()), origin.y + Pick(view.m_rectView.Height())};
        const std::vector<int32_t> near = area->GetAllInRange(
            m_caster.GetPos(),
            {.type = CAIObjectType::ANYONE, .range = m_caster.GetHelpRange(), .terrain = m_caster.GetTerrainTable()});
        for (const int32_t id : near) PostMessage(CMessageSetDirection(point, id, id));
        m_caster.FireSpellPoint(CResRef(RANDOM_POINT_SPELL), point, false, UINT32_MAX, nullptr, false, true);
    }

    void Cast(const CResRef& name, const SurgeAim& aim) {
        if (aim.object) {
            m_caster.FireSpell(name, aim.object, false, UINT32_MAX, &m_surge, false, false);
        } else {
            m_caster.FireSpellPoint(name, aim.point, false, UINT32_MAX, &m_surge, false, false);
        }
    }

    void CastItself() {
        const CResRef& name = m_spell.GetResRef();
        switch (m_outcome.itself) {
            case Itself::No: return;
            case Itself::AtCaster: Cast(name, {&m_caster, m_caster.GetPos()}); return;
            case Itself::AtSomeoneNear:
                if (CGameObject* someone = SomeoneNear(m_caster)) {
                    Cast(name, {someone, someone->GetPos()});
                    return;
                }
                [[fallthrough]];
            case Itself::AtTarget: Cast(name, {m_target, m_targetPoint}); return;
        }
    }

    CGameSprite& m_caster;
    CSpell& m_spell;
    const Outcome& m_outcome;
    CGameObject*& m_target;  // a random pick stands for the rest of the surge
    CPoint m_targetPoint;
    CWildSurge m_surge;
};

}  // namespace

bool CGameSprite::WildSurgeDue() const {
    if (CWildSurge::m_curSurgeNum != 0) return true;
    if ((GetKitMask() & WILD_MAGE_KIT) != 0 && m_spareRolls[SURGE_ROLL] == 0) return true;
    return GetActiveStats().GetAtOffset(CDerivedStats::OFFSET_FORCESURGE) != 0;
}

int16_t CGameSprite::WildSpell(CSpell* spell, CGameAIBase* target, const CPoint& point, int forceSurge) {
    constexpr int32_t CONSUMED_SURGE = 1;
    const bool timedUsedUp = m_timedEffectList.RemoveOneOfType(this, OPCODE_FORCE_SURGE, CONSUMED_SURGE);
    const bool equippedUsedUp = m_equipedEffectList.RemoveOneOfType(this, OPCODE_FORCE_SURGE, CONSUMED_SURGE);
    // The statistic that the surge's effect set goes with it at the next rebuild, or every later cast would surge
    // until something else happened to change the creature's effects.
    if (timedUsedUp || equippedUsedUp) m_rebuild.m_bEffectsChanged = true;
    if (!spell) return ACTION_DONE;

    const bool exempt = IsExempt(*spell, *this);
    const CGameArea* area = GetArea();
    const bool weatherCanChange = area && area->m_header.Is(AreaHeader::TYPE_OUTDOOR) && !IsCampaignMode();
    CGameObject* aimed = target;
    int pending = FIRST_ROLL;
    int left = 0;
    do {
        int roll = 1 + Pick(SURGE_DIE) + GetActiveStats().GetAtOffset(CDerivedStats::OFFSET_SURGEMOD);
        if ((GetKitMask() & WILD_MAGE_KIT) != 0 && forceSurge != 0) {
            roll += std::max(
                1, static_cast<int>(static_cast<uint8_t>(GetActiveStats().GetWizardLevelCast(m_aiType.m_nClass))));
        }
        if (pending == FIRST_ROLL && CWildSurge::m_curSurgeNum != 0) roll = CWildSurge::m_curSurgeNum / 2;

        const Outcome outcome = exempt ? NORMAL_CAST : OutcomeOf(roll, InSession(), weatherCanChange);
        if (outcome.extra == Extra::RollTwice || outcome.extra == Extra::RollFourTimes) {
            const int rolls = outcome.extra == Extra::RollTwice ? 2 : 4;
            pending = pending == FIRST_ROLL ? rolls : pending + rolls;
        }
        left = pending;
        SurgeRoll(*this, *spell, outcome, aimed, point).Run(RowOf(roll, exempt, weatherCanChange));
        --pending;
    } while (left > 0);

    if (CGameArea* here = GetArea()) {
        CVisualEffect::Load(CLOSING_VISUAL, here, GetPos(), GetId(), GetPos(), CLOSING_HEIGHT, false, -1);
        PostMessage(CMessageStartVEF(CResRef(CLOSING_VISUAL), here->m_resRef, GetPos(), GetPos(), CLOSING_HEIGHT,
                                     GetId(), GetId()));
    }
    return ACTION_DONE;
}
