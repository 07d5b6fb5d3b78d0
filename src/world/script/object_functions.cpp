// Decoding a selector: its script name, and then its object functions from the innermost out.
#include "foundation/containers.h"
#include "world/area/area.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/objects/ai_base.h"

namespace {

using Ids = CAIObjectIds;

// Flags of a door: open, locked, secret.
constexpr uint32_t DOORS_PASSED_OVER = 0x83;

CAIObjectType OwnSelector(const CGameObject& object) {
    CAIObjectType type = object.GetAIType();
    type.m_nInstance = object.GetId();
    return type;
}

const CVariable* FindScriptName(const CString& name, const CGameAIBase& owner) {
    const bool isGame = owner.GetObjectType() == CGameObject::TYPE_GAME_AI;
    const CGameArea* area = isGame ? Game().GetVisibleArea() : owner.GetArea();
    const CVariable* entry = area ? area->m_objectNames.FindKey(name) : nullptr;
    return entry ? entry : Game().GetNamedCreatures().FindKey(name);
}

int32_t FilledSlot(int index) {
    for (const int32_t id : Game().m_party.characterSlots) {
        if (id != NO_OBJECT && index-- == 0) return id;
    }
    return NO_OBJECT;
}

// Patterns for the two sides, or 0 for a neutral, who has neither.
uint8_t EnemiesOf(const CAIObjectType& type) {
    return type.IsGood() ? Ids::EA_EVILCUTOFF : type.IsEvil() ? Ids::EA_GOODCUTOFF : 0;
}
uint8_t AlliesOf(const CAIObjectType& type) {
    return type.IsGood() ? Ids::EA_GOODCUTOFF : type.IsEvil() ? Ids::EA_EVILCUTOFF : 0;
}

// Each function narrows the working selector, and most then resolve it to the object that the next one starts from.
// Every step answers false when it comes to nobody.
class FunctionChain {
public:
    FunctionChain(CGameAIBase& owner, const CGameObject& start, CAIObjectType working)
        : m_owner(owner), m_current(&start), m_working(std::move(working)) {}

    bool Apply(uint8_t code);
    CAIObjectType& Result() { return m_working; }

private:
    enum class Order { Nearest, Farthest };

    bool Resolve(bool fallBack) {
        m_current = m_working.GetShareType(&m_owner, CGameObject::TYPE_AIBASE, fallBack);
        return Name(m_current);
    }

    // Leaves the current object as it is.
    bool Name(const CGameObject* object) {
        if (object) m_working = OwnSelector(*object);
        return object != nullptr;
    }

    bool Take(int32_t id) {
        m_working = CAIObjectType::WithInstance(id);
        return id != NO_OBJECT && Resolve(false);
    }

    bool TakeBest(CZorGame::Criterion criterion) { return Take(Game().GetCharacterCriteria(criterion)); }

    bool Recall(CAIObjectType LastObjects::*record) {
        const auto* current = ObjectAs<CGameAIBase>(m_current);
        if (!current) return false;
        m_working = current->m_last.*record;
        return Resolve(false);
    }

    bool NarrowToSide(uint8_t allegiance) {
        m_working = CAIObjectType::ANYONE;
        m_working.m_nEA = allegiance;
        return allegiance != 0;
    }

    ObjectQuery Query(int rank, bool checkSight) const {
        return {.type = m_working,
                .range = m_owner.GetVisualRange(),
                .terrain = m_owner.GetVisibleTerrainTable(),
                .checkSight = checkSight,
                .seeInvisible = m_owner.GetCanSeeInvisible(),
                .rank = static_cast<uint8_t>(rank)};
    }

    // Where there are too few for the rank, the nearest will do.
    bool Search(int rank, Order order = Order::Nearest) {
        const CGameArea* area = m_owner.GetArea();
        if (!area) return false;
        m_working.m_nInstance = NO_OBJECT;
        const ObjectQuery query = Query(rank, true);
        const int32_t id = order == Order::Nearest ? area->GetNearest(m_owner.GetId(), query)
                                                   : area->GetFarthest(m_owner.GetId(), query);
        if (FindObject(id)) m_working.m_nInstance = id;
        return Resolve(true);
    }

    bool SearchHostile(int rank) {
        const CAIObjectType& own = m_owner.GetAIType();
        m_working.m_nEA = own.m_nEA == Ids::EA_PC || own.m_nEA == Ids::EA_ALLY ? Ids::EA_ENEMY : EnemiesOf(own);
        return m_working.m_nEA != 0 && Search(rank);
    }

    bool SearchFellow(int rank) {
        m_working.m_nSpecific = m_owner.GetAIType().m_nSpecific;
        return Search(rank);
    }

    bool SearchDoor(int rank) {
        const CGameArea* area = m_owner.GetArea();
        if (area) m_working.m_nInstance = area->GetNearestDoor(m_owner.GetId(), Query(rank, false), DOORS_PASSED_OVER);
        return area != nullptr;
    }

    bool ApplyCounted(uint8_t code);

    CGameAIBase& m_owner;
    const CGameObject* m_current;
    CAIObjectType m_working;
};

bool FunctionChain::Apply(uint8_t code) {
    const CZorGame& game = Game();
    const std::list<int32_t>& familiars = game.m_party.familiars;
    switch (code) {
        case Ids::MYSELF: return Name(&m_owner);
        case Ids::LEADEROF: return Take(game.GetCharacterSlot(0));
        case Ids::PROTAGONIST: return Take(game.GetProtagonist());
        case Ids::NEARESTENEMYOF: return NarrowToSide(EnemiesOf(m_working)) && Resolve(true);
        case Ids::FAMILIAR: return !familiars.empty() && Name(FindObject(familiars.front()));
        case Ids::FAMILIARSUMMONER:
            return !familiars.empty() && Name(FindObject(game.GetCharacterSlot(game.m_familiar.m_familiarSummoner)));

        case Ids::WEAKESTOF: return TakeBest(CZorGame::GROUP_WEAKEST);
        case Ids::STRONGESTOF: return TakeBest(CZorGame::GROUP_STRONGEST);
        case Ids::MOSTDAMAGEDOF: return TakeBest(CZorGame::GROUP_MOSTDAMAGED);
        case Ids::LEASTDAMAGEDOF: return TakeBest(CZorGame::GROUP_LEASTDAMAGED);
        case Ids::STRONGESTOFMALE: return TakeBest(CZorGame::GROUP_STRONGEST_MALE);
        case Ids::WORSTARMOROF: return TakeBest(CZorGame::GROUP_WORSTAC);
        case Ids::BESTARMOROF: return TakeBest(CZorGame::GROUP_BESTAC);

        case Ids::PROTECTEDBY: return Recall(&LastObjects::m_lProtectedBy);
        case Ids::PROTECTOROF: return Recall(&LastObjects::m_lProtecting);
        case Ids::LASTATTACKEROF: return Recall(&LastObjects::m_lAttacker);
        case Ids::LASTTARGETEDBY: return Recall(&LastObjects::m_lTargetedBy);
        case Ids::LASTCOMMANDEDBY: return Recall(&LastObjects::m_lOrderedBy);
        case Ids::LASTHITTER: return Recall(&LastObjects::m_lHitter);
        case Ids::LASTHELP: return Recall(&LastObjects::m_lHelpCaller);
        case Ids::LASTTRIGGER: return Recall(&LastObjects::m_lTrigger);
        case Ids::LASTSEEN: return Recall(&LastObjects::m_lSeen);
        case Ids::LASTTALKEDTO: return Recall(&LastObjects::m_lTalkedTo);
        case Ids::LASTHEARDBY: return Recall(&LastObjects::m_lHeard);
        case Ids::SUMMONEROF: return Recall(&LastObjects::m_lSummoner);
        case Ids::LASTKILLED: return Recall(&LastObjects::m_lKilled);

        default: return ApplyCounted(code);
    }
}

// The functions that come in runs: the first, the second and so on.
bool FunctionChain::ApplyCounted(uint8_t code) {
    int n = 0;
    const auto in = [&](uint8_t first, uint8_t last) {
        n = code - first;
        return code >= first && code <= last;
    };
    if (in(Ids::PLAYER1, Ids::PLAYER6)) return Take(Game().GetCharacterSlot(n));
    if (in(Ids::FILLEDSLOT1, Ids::FILLEDSLOT6)) return Take(FilledSlot(n));
    if (in(Ids::PRESENTMEMBER1, Ids::PRESENTMEMBER6)) return Take(Game().GetCharacterId(n));
    if (in(Ids::SECONDNEAREST, Ids::TENTHNEAREST)) return Search(n + 1);
    if (in(Ids::NEARESTHOSTILE, Ids::TENTHNEARESTHOSTILE)) return SearchHostile(n);
    if (in(Ids::NEARESTFELLOW, Ids::TENTHNEARESTFELLOW)) return SearchFellow(n);
    if (in(Ids::NEARESTDOOR, Ids::TENTHNEARESTDOOR)) return SearchDoor(n);
    if (in(Ids::NEARESTALLYOF, Ids::TENTHNEARESTALLYOF)) return NarrowToSide(AlliesOf(m_working)) && Search(n);
    if (in(Ids::SECONDNEARESTENEMYOF, Ids::TENTHNEARESTENEMYOF))
        return NarrowToSide(EnemiesOf(m_working)) && Search(n + 1);
    if (in(Ids::FARTHESTENEMYOF, Ids::TENTHFARTHESTENEMYOF))
        return NarrowToSide(EnemiesOf(m_working)) && Search(n, Order::Farthest);

    // GROUPOF, NEAREST and unknown codes.
    m_working = m_owner.GetAIType();
    return true;
}

CAIObjectType ApplyFunctions(CAIObjectType selector, CGameAIBase& owner, const CGameObject* start) {
    if (!start) return CAIObjectType::NOONE;
    const CAIObjectType::SpecialCase codes = std::exchange(selector.m_nSpecialCase, {});
    selector.m_nInstance = owner.GetId();

    FunctionChain chain(owner, *start, std::move(selector));
    for (const uint8_t code : codes) {
        if (code == 0) break;
        if (!chain.Apply(code)) return CAIObjectType::NOONE;
    }
    return std::move(chain.Result());
}

}  // namespace

void CAIObjectType::Decode(CGameAIBase* owner) {
    if (!owner || m_nInstance >= 0) return;
    const bool hasFunctions = m_nSpecialCase[0] != 0;

    const CGameObject* named = nullptr;
    if (!m_sName.IsEmpty() && m_nInstance == INSTANCE_NONE) {
        const CVariable* entry = FindScriptName(m_sName, *owner);
        named = entry ? FindObject(entry->m_nValue) : nullptr;
        if (!named) {
            // A name that is entered with a negative id counts as no name.
            if (!entry || entry->m_nValue >= 0) return Set(NOONE);
            if (hasFunctions) m_sName = {};
        }
    }

    if (hasFunctions) {
        *this = ApplyFunctions(std::move(*this), *owner, named ? named : FindObject(owner->GetId()));
    } else if (named) {
        CString name = ToUpper(m_sName);
        *this = OwnSelector(*named);
        m_sName = std::move(name);
    }
}
