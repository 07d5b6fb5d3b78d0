#include "world/objects/spawn_point.h"
#include "foundation/numbers.h"

#include <algorithm>
#include <numeric>

#include "foundation/random.h"
#include "screens/view/cursor.h"
#include "screens/view/zorbelin.h"
#include "video/cell.h"
#include "video/vid_mode.h"
#include "world/animation/animation_type.h"
#include "world/area/area.h"
#include "world/area/file/area_file.h"
#include "world/area/fog_of_war/visibility_map.h"
#include "world/area/search/search_bitmap.h"
#include "world/creature/sprite.h"
#include "world/objects/placing.h"
#include "world/rules/game_options.h"
#include "world/rules/rule_tables.h"
#include "world/script/group.h"

namespace {

constexpr uint16_t CERTAIN = 100;
constexpr uint16_t LONGEST_GROWING_INTERVAL = 4368;  // seconds
constexpr uint32_t ARROW_COLOR = 0x2000FF;

int32_t SumPartyLevels() {
    int32_t sum = 0;
    for (const CGameSprite* member : Game().GetPartyMembers())
        sum += member->GetActiveStats().GetAverageLevel(member->GetAIType().GetClass());
    return sum;
}

}  // namespace

// The making of one group, within a number of creatures and a budget of their experience.
class CGameSpawning::Encounter {
public:
    Encounter(const CGameSpawning& point, CPoint facing, int32_t partyLevels)
        : m_point(point), m_facing(facing), m_maximum(point.GetMaximum()), m_budget(point.GetDifficulty(partyLevels)) {}

    void Run() {
        for (int32_t entry = 0; m_created < m_maximum;) {
            if (m_created == 0 || m_point.Has(Record::FLAG_MIXED)) entry = ChooseEntry();
            Outcome outcome = Add(entry);
            if (outcome == Outcome::TooStrong && m_created == 0) outcome = Add(entry = 0);
            if (outcome != Outcome::Added || m_spent == m_budget) return;
        }
    }

private:
    enum class Outcome { Added, TooStrong, Failed };

    static constexpr std::string_view GROUP_PREFIX = "RD";
    static constexpr int FORMATIONS = 9;
    static constexpr int DRAWS_PER_FORMATION = (RANDOM_MAX + FORMATIONS) / FORMATIONS;

    int32_t ChooseEntry() const {
        return m_point.Has(Record::FLAG_WEIGHTED) ? m_point.GetRandomCreatureType()
                                                  : CUtil::UtilRandInt(m_point.EntryCount());
    }

    Outcome Add(int32_t entry) {
        const CResRef& name = m_point.m_record.creatures[entry];
        // However weak the party is, it meets the first entry at least.
        const bool anyCost = m_created == 0 && entry == 0;
        return StartsWithNoCase(name.View(), GROUP_PREFIX) ? AddGroup(name, anyCost) : AddSingle(name, anyCost);
    }

    Outcome AddSingle(const CResRef& name, bool anyCost) {
        CGameSprite* creature = Make(name);
        if (!creature) return Outcome::Failed;
        const int32_t cost = CostOf(*creature);
        if (!anyCost && m_spent + cost > m_budget) return Discard(*creature, Outcome::TooStrong);

        const CPoint spot = SpotFor(*creature, m_created);
        if (m_point.IsSeen(spot)) return Discard(*creature, Outcome::Failed);
        m_spent += cost;
        Place(*creature, spot);
        return Outcome::Added;
    }

    Outcome AddGroup(const CResRef& name, bool anyCost) {
        const C2DArray& groups = Rules().Table(CRuleTables::SPAWN_GROUP);
        const bool costsByMember = m_point.Has(Record::FLAG_COST_BY_MEMBER);
        if (!costsByMember) {
            const int32_t cost = groups.GetAtLong(name.View(), "Difficulty");
            if (!anyCost && m_spent + cost > m_budget) return Outcome::TooStrong;
            m_spent += cost;
        }

        const int32_t before = m_created;
        for (int number = 1; m_created < m_maximum; ++number) {
            const int row = groups.FindRow(FormatString("%d", number));
            const CString& member = groups.GetAt(groups.FindColumn(name.View()), row);
            if (row == C2DArray::NOT_FOUND || member == "*") break;
            CGameSprite* creature = Make(member);
            if (!creature) continue;

            if (costsByMember) m_spent += CostOf(*creature);
            CPoint spot = SpotFor(*creature, m_created);
            for (int tried = 1; tried < CAIGroup::FORMATION_MAX_SIZE && m_point.IsSeen(spot); ++tried)
                spot = SpotFor(*creature, m_created + tried);
            Place(*creature, spot);
            if (costsByMember && m_spent >= m_budget) break;
        }
        return m_created > before ? Outcome::Added : Outcome::Failed;
    }

    CGameSprite* Make(const CResRef& name) const {
        const Record& record = m_point.m_record;
        const uint64_t expiry = GameTime() + uint64_t{record.lifeSpan} * TICKS_PER_SECOND;
        const bool lasts = m_point.Has(Record::FLAG_ONCE) || expiry >= SpritePlacement::NEVER;
        return CGameSprite::Create(name,
                                   {.m_areaFlag = SpritePlacement::SPAWNED,
                                    .m_removalTime = lasts ? SpritePlacement::NEVER : static_cast<uint32_t>(expiry),
                                    .m_randomWalkLimit = record.wanderRange,
                                    .m_moveLimit = record.followRange,
                                    .m_startPoint = m_point.m_pos});
    }

    static int32_t CostOf(const CGameSprite& creature) {
        return creature.GetActiveStats().GetAtOffset(CDerivedStats::OFFSET_XP);
    }

    static Outcome Discard(CGameSprite& creature, Outcome why) {
        creature.Destroy();
        return why;
    }

    CPoint SpotFor(const CGameSprite& creature, int32_t slot) {
        if (m_offsets.empty()) {
            const auto formation = static_cast<int16_t>(Rand() / DRAWS_PER_FORMATION + 1);
            const int16_t direction = CGameSprite::GetDirection(m_point.m_pos, m_facing);
            m_offsets = Game().GetGroup().GetOffsets(formation, CAIGroup::AngleOfDirection(direction), true);
            m_offsets.resize(CAIGroup::FORMATION_MAX_SIZE);
        }
        const CPoint offset = m_offsets[slot % m_offsets.size()];
        const CPoint cell = SearchGrid::CellOf(m_point.m_pos) +
                            CPoint{offset.x / CAIGroup::OFFSET_MULTIPLIER, offset.y / CAIGroup::OFFSET_MULTIPLIER};
        return SearchGrid::CenterOf(m_point.m_pArea->GetSearchMap().GetNearestOpenSquare(cell, DEFAULT_TERRAIN_TABLE,
                                                                                         creature.GetPersonalSpace()));
    }

    void Place(CGameSprite& creature, CPoint spot) {
        const bool lies = (creature.m_baseStats.m_generalState & STATE_DEAD) && creature.m_animation->CanLieDown();
        creature.AddToArea(m_point.m_pArea, spot, 0, lies ? LIST_BACK : creature.m_animation->GetListType());
        creature.SetDirection(CGameSprite::GetDirection(spot, m_facing));
        ++m_created;
    }

    const CGameSpawning& m_point;
    const CPoint m_facing;
    const int32_t m_maximum;
    const int32_t m_budget;

    int32_t m_created = 0;
    int64_t m_spent = 0;
    std::vector<CPoint> m_offsets;
};

CGameSpawning* CGameSpawning::Create(CGameArea& area, const Record& record) {
    return PlaceObject(std::make_unique<CGameSpawning>(record), area, record.position, 0, LIST_BACK, record.name);
}

CGameSpawning::CGameSpawning(const Record& record) : AreaFixture(TYPE_SPAWNING), m_record(record) {
    if (m_record.dayProbability == 0) m_record.dayProbability = CERTAIN;
    if (m_record.nightProbability == 0) m_record.nightProbability = CERTAIN;
}

void CGameSpawning::MarshalInto(AreaContents& file) { file.spawnPoints.push_back(m_record); }

int32_t CGameSpawning::EntryCount() const {
    return std::min<int32_t>(m_record.creatureCount, std::ssize(m_record.creatures));
}

int32_t CGameSpawning::GetDifficulty(int32_t partyLevels) const {
    const int64_t hundredths = int64_t{partyLevels} * m_record.difficulty;
    return Saturated((Has(Record::FLAG_SCALE_STRENGTH) ? ScaledByDifficulty(hundredths) : hundredths) / 100);
}

int32_t CGameSpawning::GetFrequency() const {
    int64_t seconds = m_record.frequency;
    if (Has(Record::FLAG_SCALE_REST)) seconds -= seconds * (DifficultyPercent() / 2) / 100;
    return std::max(Saturated(seconds), 1);
}

int32_t CGameSpawning::GetMaximum() const {
    return Has(Record::FLAG_SCALE_STRENGTH) ? std::max(ScaledByDifficulty<int32_t>(m_record.maximum), 1)
                                            : m_record.maximum;
}

int32_t CGameSpawning::GetProbability(int32_t percent) const {
    return Has(Record::FLAG_SCALE_PROBABILITY) ? std::clamp<int32_t>(ScaledByDifficulty(percent), 1, CERTAIN) : percent;
}

int32_t CGameSpawning::GetRandomCreatureType() const {
    const auto weights = std::span(m_record.weights).first(EntryCount());
    return CUtil::UtilRandWeighted(weights, std::accumulate(weights.begin(), weights.end(), 0));
}

bool CGameSpawning::IsArmed() const {
    return m_record.enabled && !(Has(Record::FLAG_WAITS_OUT_REST) && Has(Record::FLAG_RESTING)) &&
           Game().m_worldTime.IsScheduledNow(ScheduleFromFile(m_record.schedule));
}

bool CGameSpawning::IsSeen(CPoint point) const { return m_pArea->GetVisibility().IsVisible(point); }

// The id spreads an area's points over the interval.
bool CGameSpawning::IsAttemptDue() const {
    const uint32_t period = TICKS_PER_SECOND * std::max<uint32_t>(m_record.interval, 1);
    return GameTime() % period == static_cast<uint32_t>(m_nId) % period;
}

bool CGameSpawning::RollForEncounter() const {
    const bool night = Game().m_worldTime.GetDayPhase() == DayPhase::Night;
    return CUtil::UtilRandInt(CERTAIN) < GetProbability(night ? m_record.nightProbability : m_record.dayProbability);
}

std::optional<CPoint> CGameSpawning::FindParty() const {
    const auto inRange = [&](const CGameObject* object) {
        if (!object || object->GetArea() != m_pArea) return false;
        const CPoint away = object->GetPos() - m_pos;
        return Squared(away.x) + Squared(int64_t{away.y} * 4 / 3) < Squared(RANDOM_ENCOUNTER_RANGE);
    };
    const std::vector<CGameSprite*> members = Game().GetPartyMembers();
    if (std::any_of(members.begin(), members.end(), inRange)) return members.back()->GetPos();
    for (const int32_t id : Game().m_party.familiars) {
        if (const CGameObject* familiar = FindObject(id); inRange(familiar)) return familiar->GetPos();
    }
    return std::nullopt;
}

bool CGameSpawning::CompressTime(uint32_t ticks) {
    const auto runDown = [&](int32_t& left) {
        left = static_cast<int32_t>(std::max<int64_t>(int64_t{left} - ticks, 0));
    };
    runDown(m_nDisplayCountdown);
    if (m_record.countdown > 0) {
        runDown(m_record.countdown);
        if (m_record.countdown == 0) m_record.flags &= ~Record::FLAG_RESTING;
    }
    return true;
}

bool CGameSpawning::DoAIUpdate(bool active, uint32_t counter) {
    if (Game().m_worldTime.m_bActive) CompressTime(1);
    if (!CGameObject::DoAIUpdate(active, counter) || !IsControlledHere() || !m_pArea) return false;

    if (Has(Record::FLAG_RESTING)) {
        if (Has(Record::FLAG_WAITS_OUT_REST) || m_pArea->m_census.m_nAnimatedCount != 0) return false;
        m_record.flags &= ~Record::FLAG_RESTING;
    }
    if (!IsArmed() || IsSeen(m_pos) || !IsAttemptDue() || !RollForEncounter()) return false;

    if (const std::optional<CPoint> party = FindParty()) {
        if (m_record.interval <= LONGEST_GROWING_INTERVAL) m_record.interval = m_record.interval * 6 / 4 + 1;
        Spawn(*party, static_cast<uint8_t>(SumPartyLevels()));
    }
    return false;
}

void CGameSpawning::Spawn(CPoint facing, int32_t partyLevels) {
    if (!m_pArea || !IsArmed() || EntryCount() == 0 || IsSeen(m_pos)) return;
    Encounter(*this, facing, partyLevels != 0 ? partyLevels : SumPartyLevels()).Run();

    if (Has(Record::FLAG_ONCE)) SetEnabled(false);
    m_record.flags |= Record::FLAG_RESTING;
    m_record.countdown = Has(Record::FLAG_OWN_REST) ? Saturated(int64_t{GetFrequency()} * TICKS_PER_SECOND)
                                                    : static_cast<int32_t>(2 * CRuleTables::TIME_RESTING);
}

void CGameSpawning::Render(CGameArea* area, CVidMode*) {
    if (m_nDisplayCountdown <= 0 || area != m_pArea || !IsArmed() || EntryCount() == 0) return;
    const CZorbelin& view = area->GetView();
    const CRect shown = view.GetRenderedRect();
    if (shown.PtInRect(m_pos)) return;

    // Anticlockwise from the right, by row and column round the view.
    constexpr int NO_ARROW = -1;
    constexpr int SEQUENCES[3][3] = {{3, 2, 1}, {4, NO_ARROW, 0}, {5, 6, 7}};
    const CPoint at = m_pos + CPoint{0, m_nHeight};
    const int sequence =
        SEQUENCES[(at.y >= shown.top) + (at.y >= shown.bottom)][(at.x >= shown.left) + (at.x >= shown.right)];
    if (sequence == NO_ARROW) return;

    CVidCell arrow(CZorCursor::ARROWS);
    arrow.SequenceSet(static_cast<uint16_t>(sequence));
    arrow.SetTintColor(CVidMode::ApplyFadeAmount(ARROW_COLOR));
    const CPoint edge = view.WorldToRendered(shown.Nearest(at));
    arrow.Render(edge.x, edge.y, view.m_rectView, RENDER_TINT);
}
