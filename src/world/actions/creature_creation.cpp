// The actions that bring a new creature into an area from its file: at a point, beside an object, at the edge of the
// player's view, or at the middle of it. The creature announces itself to the other players as it enters the area;
// the visual effects that go with it travel in messages of their own.
#include <algorithm>
#include <cctype>
#include <optional>

#include "foundation/random.h"
#include "net/messages/appearance_messages.h"
#include "net/messages/message.h"
#include "res/dimm.h"
#include "res/res_types.h"
#include "screens/view/zorbelin.h"
#include "world/animation/animation_type.h"
#include "world/area/area.h"
#include "world/area/fog_of_war/visibility_map.h"
#include "world/area/search/grid.h"
#include "world/area/search/search_bitmap.h"
#include "world/creature/sprite.h"
#include "world/creature/stat_ids.h"
#include "world/effects/effect.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/game/object_array.h"
#include "world/objects/container.h"
#include "world/objects/variable.h"
#include "world/projectiles/projectile.h"
#include "world/rules/rule_tables.h"
#include "world/visuals/visual_effect.h"

namespace {

using A = CAIAction;
using B = CGameAIBase;

constexpr const char* PORTAL_EFFECT = "SPDIMNDR";
constexpr uint8_t PORTAL_SPACE = 3;  // the footprint that the portal's spot is sought for
constexpr uint16_t OPCODE_SUMMON_DISABLE = 271;
constexpr uint32_t SUMMON_DISABLE_TICKS = 45;
constexpr int16_t UNSEEN_RETRY_TICKS = 20;
constexpr int32_t EDGE_STEP = 10;  // pixels between the spots tried along the edge of the view
// Creatures that a trapped container lets out leave two days later.
constexpr uint32_t TRAP_CREATURE_LIFE = 6 * CRuleTables::TIME_RESTING;

CPoint CellOf(CPoint pixel) { return SearchGrid::CellOf(pixel); }
CPoint PixelOf(CPoint cell) { return SearchGrid::CornerOf(cell); }

// Registered but in no area; null when there is no such file, or it cannot be read.
CGameSprite* MakeCreature(const CResRef& name, int16_t facing) {
    if (!dimmResourceExists(name, RES_CRE)) return nullptr;
    return CGameSprite::Create(name, {}, facing);
}

CPoint NearestFreeCell(const CGameArea& area, CPoint pixel, const CGameAIBase& actor, uint8_t personalSpace) {
    return area.GetSearchMap().GetNearestOpenSquare(CellOf(pixel), actor.GetTerrainTable(), personalSpace);
}

// A script name that is more than blanks becomes the area's name for the creature.
void Register(CGameArea& area, const CGameSprite& creature, bool unlessBlank) {
    const std::string_view name = creature.m_szScriptName.View();
    if (unlessBlank && name.find_first_not_of(' ') == std::string_view::npos) return;
    CVariable record;
    record.m_szName = name;
    record.m_nValue = creature.GetId();
    area.m_objectNames.AddKey(record);
}

void Enter(CGameArea& area, CGameSprite& creature, CPoint cell) {
    creature.AddToArea(&area, PixelOf(cell), 0, creature.GetStartingList());
    Register(area, creature, false);
}

// Played here, and on the other machines if it could be played: the one of the portal is always told of.
void StartEffect(const CGameAIBase& actor, CGameArea& area, const CString& name, CPoint point, bool tellAlways) {
    const int32_t id = CVisualEffect::Load(name, &area, point, actor.GetId(), point, 0, false, -1);
    if (id == NO_OBJECT && !tellAlways) return;
    PostMessage(CMessageStartVEF(CResRef(name.View()), area.m_resRef, point, point, 0, actor.GetId(), 0));
}

// The creature of a portal stands dazed for a moment.
void DisableForAMoment(CGameSprite& creature, CPoint cell) {
    Item_effect_st record = {.opcode = OPCODE_SUMMON_DISABLE,
                             .param2 = 1,
                             .timing = CGameEffectBase::EFFECTTYPE_EXPIRE,
                             .duration = static_cast<int32_t>(GameTime() + SUMMON_DISABLE_TICKS)};
    creature.AddEffect(CGameEffect::DecodeEffect(record, PixelOf(cell), creature.GetId()), B::EFFECT_LIST_TIMED, true,
                       true);
}

// "ACT" and two digits.
bool LetsOutTrapCreatures(const CGameAIBase& actor) {
    const auto* container = ObjectAs<CGameContainer>(&actor);
    if (!container) return false;
    const std::string_view trap = container->m_scriptName.View();
    return trap.size() >= 5 && trap.substr(0, 3) == "ACT" && std::isdigit(static_cast<unsigned char>(trap[3])) &&
           std::isdigit(static_cast<unsigned char>(trap[4]));
}

// A script's offset may be anything: the sum stays a point, however far off the area it lies.
CPoint Offset(CPoint base, CPoint offset) {
    const auto sum = [](int32_t a, int32_t b) {
        return static_cast<int32_t>(std::clamp<int64_t>(int64_t{a} + b, INT32_MIN, INT32_MAX));
    };
    return {sum(base.x, offset.x), sum(base.y, offset.y)};
}

CPoint LaunchPointOr(const CGameAIBase& actor, CPoint point) {
    return point == CPoint{-1, -1} ? CProjectile::GetStart(actor.GetId(), point, true) : point;
}

// The variable holds x in its upper half and y in its lower, each unsigned.
CPoint PointFromVariable(CGameAIBase& actor, const CString& scopedName) {
    const ScopedVariableName named = SplitVariableName(scopedName.View());
    const CVariable* variable = actor.GetGlobalVariable(named.scope, named.name);
    if (!variable) return {0, 0};
    const auto value = static_cast<uint32_t>(variable->m_nValue);
    return {static_cast<int32_t>(value >> 16), static_cast<int32_t>(value & 0xFFFF)};
}

// ---- The spot at the edge of the view

struct ViewBox {
    int32_t left = 0;
    int32_t top = 0;
    int32_t width = 0;
    int32_t height = 0;

    bool Holds(CPoint point) const {
        return point.x >= left && point.x < left + width && point.y >= top && point.y < top + height;
    }
};

ViewBox BoxOf(const CZorbelin& view) {
    int x = 0;
    int y = 0;
    view.GetViewPosition(x, y);
    const CRect& viewport = view.m_rectView;
    return {viewport.left + x, viewport.top + y, viewport.Width(), viewport.Height()};
}

// The candidate on edge 0 (top), 1 (bottom), 2 (left) or 3 (right) at the offset, if the edge is that long.
std::optional<CPoint> OnEdge(const ViewBox& box, int edge, int32_t offset) {
    switch (edge) {
        case 0: return offset < box.width ? std::optional(CPoint{box.left + offset, box.top}) : std::nullopt;
        case 1:
            return offset < box.width ? std::optional(CPoint{box.left + offset, box.top + box.height}) : std::nullopt;
        case 2: return offset < box.height ? std::optional(CPoint{box.left, box.top + offset}) : std::nullopt;
        default:
            return offset < box.height ? std::optional(CPoint{box.left + box.width, box.top + offset}) : std::nullopt;
    }
}

bool UnseenAndPassable(const CGameArea& area, const CGameAIBase& actor, CPoint candidate, uint8_t personalSpace) {
    const CVisibilityMap& fog = area.GetVisibility();
    const CPoint fogCell = CVisibilityMap::CellOf(candidate);
    const bool unseen = fogCell.x < 0 || fogCell.y < 0 || (fog.GetCell(fogCell) & CVisibilityMap::VISIBILITY_MASK) == 0;
    return unseen && area.GetSearchMap().GetCost(CellOf(candidate), actor.GetTerrainTable(), personalSpace) !=
                         SearchGrid::COST_IMPASSABLE;
}

// The first spot, from a drawn offset and edge round the view, that the test accepts.
template <class Accepts>
std::optional<CPoint> SearchEdge(const ViewBox& box, Accepts accepts) {
    const int32_t longest = std::max(box.width, box.height);
    if (longest <= 0) return std::nullopt;
    const int32_t start = (Rand() & RANDOM_MAX) * longest >> 15;
    int edge = (Rand() & RANDOM_MAX) >> 13;
    const auto tryOffset = [&](int32_t offset) -> std::optional<CPoint> {
        for (int tries = 0; tries < 4; ++tries) {
            const std::optional<CPoint> candidate = OnEdge(box, edge, offset);
            edge = (edge + 1) % 4;
            if (candidate && accepts(*candidate)) return candidate;
        }
        edge = (edge + 1) % 4;
        return std::nullopt;
    };
    for (int32_t i = 0; i < longest; i += EDGE_STEP) {
        if (const auto spot = tryOffset((start + i) % longest)) return spot;
    }
    for (int32_t offset = 0; offset < start; offset += EDGE_STEP) {
        if (const auto spot = tryOffset(offset)) return spot;
    }
    return std::nullopt;
}

// The footprint of the creature the action makes, kept in its second integer after the first look; a footprint of
// 0 is looked at again each time. Nothing when there is no such creature.
std::optional<uint8_t> PersonalSpaceFor(CGameAIBase& actor, const CResRef& name) {
    int32_t& cached = actor.m_curAction.m_nParam2;
    if ((cached & 0xFF) != 0) return static_cast<uint8_t>(cached & 0xFF);
    CGameSprite* look = MakeCreature(name, 0);
    if (!look) return std::nullopt;
    const uint8_t space = look->GetPersonalSpace();
    Game().GetObjectArray().Delete(look->GetId());
    cached = space;
    return space;
}

// The creature takes the looks of the one it copies: figure, colours and name, the name that the pointer shows too.
void TakeLooks(CGameSprite& copy, CGameSprite& original) {
    copy.UnequipAll(true);
    const uint16_t animation = original.m_animation ? original.m_animation->GetAnimationId() : 0;
    copy.m_baseStats.m_animationId = animation;
    copy.m_baseStats.m_colors = original.m_baseStats.m_colors;
    copy.m_animation.Set(
        CGameAnimationType::SetAnimationType(animation, copy.m_baseStats.m_colors, copy.m_pose.m_nDirection));
    copy.m_name = original.GetName(false);
    copy.m_baseStats.m_name = copy.m_baseStats.m_shortName = original.m_baseStats.m_name;
    copy.EquipAll(true);
}

void TellOthersOfLooks(const CGameSprite& copy, const CGameSprite& original) {
    if (!InSession()) return;
    PostMessage(CMessageAnimationChange(copy.m_baseStats.m_animationId, copy.GetId(), copy.GetId()));
    std::array<uint8_t, 7> colors = {};
    std::copy_n(original.m_baseStats.m_colors.begin(), colors.size(), colors.begin());
    PostMessage(CMessageColorChange(colors, true, copy.GetId(), copy.GetId()));
}

}  // namespace

int16_t CGameAIBase::CreateCreature() {
    const CAIAction& action = m_curAction;
    const int16_t id = action.m_nActionID;
    CGameArea* area = GetArea();
    if (!area) return ACTION_ERROR;
    const bool atVariable = id == A::CREATECREATUREATVARIABLE;
    const CResRef name((atVariable ? action.m_sString2 : action.m_sString1).View());
    const CPoint point =
        LaunchPointOr(*this, atVariable ? PointFromVariable(*this, action.m_sString1) : action.m_ptDest);

    if (id == A::CREATECREATUREBYPORTAL) {
        if (m_nActionTicks == 0) StartEffect(*this, *area, PORTAL_EFFECT, point, true);
    } else if (!atVariable && !action.m_sString2.IsEmpty()) {
        StartEffect(*this, *area, action.m_sString2, point, false);
    }

    CGameSprite* creature = MakeCreature(name, static_cast<int16_t>(action.m_nParam1));
    if (!creature) return ACTION_ERROR;
    const uint8_t space = creature->GetPersonalSpace();
    CPoint cell = CellOf(point);
    if (id == A::CREATECREATUREWHEREITFITS) {
        if (area->GetSearchMap().GetMobileCost(cell, GetTerrainTable(), space, true) == SearchGrid::COST_IMPASSABLE)
            cell = NearestFreeCell(*area, point, *this, space);
    } else if (id != A::CREATECREATUREEXACTLY) {
        cell = NearestFreeCell(*area, point, *this, space);
    }
    if (id == A::CREATECREATUREBYPORTAL) DisableForAMoment(*creature, cell);
    Enter(*area, *creature, cell);
    if (LetsOutTrapCreatures(*this)) creature->m_placement.m_removalTime = GameTime() + TRAP_CREATURE_LIFE;
    return ACTION_DONE;
}

int16_t CGameAIBase::CreateCreatureObject(CGameAIBase* beside) {
    const CAIAction& action = m_curAction;
    const int16_t id = action.m_nActionID;
    const bool unseen = id == A::CREATECREATUREUNSEEN;
    CGameArea* area = nullptr;
    CPoint base;
    if (unseen) {
        if (m_nActionTicks % UNSEEN_RETRY_TICKS != 0) return ACTION_NORMAL;
        area = Game().GetVisibleArea();
        if (!area) return ACTION_ERROR;
        const CZorbelin& view = area->GetView();
        int x = 0;
        int y = 0;
        view.GetViewPosition(x, y);
        base = {x + view.m_rectView.Width() / 2, y + view.m_rectView.Height() / 2};
    } else {
        if (!beside) return ACTION_ERROR;
        area = beside->GetArea();
        base = beside->GetPos();
    }
    base = LaunchPointOr(*this, base);
    if (id == A::CREATECREATUREOBJECTATOFFSET) base = Offset(base, action.m_ptDest);
    if (id == A::CREATELOOKALIKEATPOINT) base = action.m_ptDest;
    if (!area) return ACTION_ERROR;

    const CResRef name(action.m_sString1.View());
    if (unseen || id == A::CREATECREATUREOBJECTATVIEWEDGE) {
        const std::optional<uint8_t> footprint = PersonalSpaceFor(*this, name);
        if (!footprint) return ACTION_ERROR;
        const uint8_t space = *footprint;
        const ViewBox box = BoxOf(area->GetView());
        std::optional<CPoint> spot;
        if (box.Holds(base)) {
            spot = unseen ? SearchEdge(box, [&](CPoint c) { return UnseenAndPassable(*area, *this, c, space); })
                          : SearchEdge(box, [&](CPoint c) {
                                return area->CheckWalkable(c, base, GetVisibleTerrainTable(), space, false);
                            });
        }
        if (spot) {
            base = *spot;
        } else if (unseen) {
            return ACTION_INTERRUPTABLE;
        }
    }
    if (id == A::CREATECREATUREOBJECTBYPORTAL && m_nActionTicks == 0)
        StartEffect(*this, *area, PORTAL_EFFECT, PixelOf(NearestFreeCell(*area, base, *this, PORTAL_SPACE)), true);

    CGameSprite* creature = MakeCreature(name, static_cast<int16_t>(action.m_nParam1));
    if (!creature) return ACTION_ERROR;
    auto* original = ObjectAs<CGameSprite>(beside);
    const bool lookalike = original && (id == A::CREATELOOKALIKEOBJECT || id == A::CREATELOOKALIKEATPOINT);
    if (lookalike) TakeLooks(*creature, *original);
    const CPoint cell = NearestFreeCell(*area, base, *this, creature->GetPersonalSpace());
    if (id == A::CREATECREATUREOBJECTBYPORTAL) DisableForAMoment(*creature, cell);
    Enter(*area, *creature, cell);
    if (lookalike) TellOthersOfLooks(*creature, *original);
    if (!action.m_sString2.IsEmpty())
        CVisualEffect::Load(action.m_sString2, area, creature->GetPos(), NO_OBJECT, {-1, -1}, 0, false, -1);
    return ACTION_DONE;
}

// In the middle of what the player sees, whatever area the actor is in.
int16_t CGameAIBase::CreateCreatureAtFeet(const CString& creatureName) {
    CGameArea* area = Game().GetVisibleArea();
    if (!area) return ACTION_ERROR;
    CGameSprite* creature = MakeCreature(CResRef(creatureName.View()), 0);
    if (!creature) return ACTION_ERROR;
    const CZorbelin& view = area->GetView();
    int x = 0;
    int y = 0;
    view.GetViewPosition(x, y);
    const CPoint middle = {(x + (view.m_rectView.Width() >> 1)) / SearchGrid::GRID_SQUARE_SIZEX,
                           (y + (view.m_rectView.Height() >> 1)) / SearchGrid::GRID_SQUARE_SIZEY};
    Register(*area, *creature, true);
    const CPoint cell =
        area->GetSearchMap().GetNearestOpenSquare(middle, DEFAULT_TERRAIN_TABLE, creature->GetPersonalSpace());
    creature->AddToArea(area, PixelOf(cell), 0, creature->m_animation->GetListType());
    return ACTION_DONE;
}
