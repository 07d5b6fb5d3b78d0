#include "world/area/revival.h"

#include "net/messages/action_messages.h"
#include "screens/world/world_screen.h"
#include "video/ranged_palette.h"
#include "world/animation/animation_type.h"
#include "world/area/area.h"
#include "world/area/search/grid.h"
#include "world/creature/sprite.h"
#include "world/effects/opcodes.h"
#include "world/game/game.h"
#include "world/game/globals.h"

namespace {

constexpr uint16_t PROTAGONIST_ANIMATION = 0xF032;
constexpr int32_t HEAL_AND_RAISE = 0x10001;  // sets the hit points, of the dead too
constexpr int32_t LAST_WAKING_SEQUENCE = 43;
constexpr int16_t FACING_ON_THE_SLAB = 2;
constexpr int32_t PARTY_MOVE_MARK = 1234567;  // tells a companion's move from the protagonist's
constexpr CPoint NOWHERE = {-1, -1};

CString AreaName(std::string_view text) {
    const CString name = ToUpper(text);
    return name.IsEmpty() || name[0] == 'A' ? name : "AR" + name;
}

std::optional<CPoint> ParsePoint(const CString& text) {
    const int x = text.Find('[') + 1;
    const int y = text.FindOneOf(".,") + 1;
    if (x == 0 || y <= x || y >= text.GetLength()) return std::nullopt;
    const CPoint point = {ParseInt(text.Mid(x)), ParseInt(text.Mid(y))};
    return point.x >= 0 && point.y >= 0 ? std::optional(point) : std::nullopt;
}

std::optional<CPoint> PointInVariables(const CVariableHash& globals, const char* x, const char* y) {
    const CPoint point = {globals.PeekValue(x), globals.PeekValue(y)};
    return point.x > 0 && point.y > 0 ? std::optional(point) : std::nullopt;
}

bool HasFootprint(const CGameSprite& creature) {
    return creature.GetArea() && creature.m_animation &&
           creature.m_animation->GetListType() != CGameObject::LIST_FLIGHT;
}

// Whatever shape the protagonist died in.
void RestoreFigure(CGameSprite& creature) {
    creature.m_baseStats.m_animationId = PROTAGONIST_ANIMATION;
    if (!creature.m_movement.path.empty()) {
        creature.DropPath();
        creature.DropSearchRequest();
    }
    creature.UnequipAll(true);

    const CPoint cell = SearchGrid::CellOf(creature.GetPos());
    if (HasFootprint(creature)) creature.RemoveObjectSearch(cell);
    AnimColorData colors;
    creature.ExtractColorData(colors);
    creature.m_animation.Set(CGameAnimationType::SetAnimationType(PROTAGONIST_ANIMATION, creature.m_baseStats.m_colors,
                                                                  creature.m_pose.m_nDirection, &colors));
    if (HasFootprint(creature)) creature.AddObjectSearch(cell, true);

    creature.EquipAll(true);
    creature.JumpToPoint(creature.GetPos());
}

void Restore(CGameSprite& creature) {
    creature.ClearActions();
    const auto heal = CGameEffect::DecodeEffect(
        {.opcode = OPCODE_HEAL, .param1 = creature.m_baseStats.m_maxHitPoints, .param2 = HEAL_AND_RAISE});
    creature.m_baseStats.m_hitPoints = 0;
    if (heal) heal->ApplyEffect(&creature);

    Game().m_gameSave.SetInputMode(CGameSave::MODE_NORMAL);
    Game().m_scene.cutScene = false;
    creature.Select();
    creature.m_rebuild.m_bRebuildEffects = true;
    RestoreFigure(creature);
}

CAIAction MoveTo(const CString& area, CPoint point, int32_t mark) {
    CAIAction move(CAIAction::LEAVEAREALUA, point, 0, 0);
    move.m_sString1 = area;
    move.m_nParam3 = mark;
    return move;
}

void SendTo(const RevivalPlace& place, CGameSprite& creature) {
    const CAIAction protagonistMove = MoveTo(place.area, place.point, 0);
    Game().PartyAction(MoveTo(place.partyArea, place.partyPoint, PARTY_MOVE_MARK), true, &protagonistMove);

    const bool onTheSlab = place.sequence == CGameSprite::SEQ_MISC1;
    if (onTheSlab) Game().m_scene.revivalState = 1;
    creature.SetDirection(onTheSlab ? FACING_ON_THE_SLAB : 0);
    creature.SetSequence(static_cast<int16_t>(place.sequence));

    // Each goes to the head of the queue, so the fade comes first. They travel as the moves do, after them: the moves
    // clear the queue when they arrive, and would take the fade with them, leaving the screen dark.
    const int32_t id = creature.GetId();
    PostMessage(CMessageAddAction({CAIAction::SET_SPRITE_SEQUENCE, NOWHERE, place.sequence, -1}, id, id));
    PostMessage(CMessageAddAction({CAIAction::MOVEVIEWPOINT, place.point, 0, -1}, id, id));
    PostMessage(CMessageAddAction({CAIAction::FADEFROMCOLOR, NOWHERE, 1, -1}, id, id));
}

}  // namespace

std::optional<RevivalPlace> RevivalPlace::FromDescription(const CMemINISection& section) {
    const auto read = [&](const char* key, const CString& fallback) {
        const CMemINIValue* entry = section.Get(key);
        return entry ? entry->value : fallback;
    };
    const CString area = AreaName(read(CGameArea::ZorureziDeathAreaKey, "AR0202"));
    const std::optional<CPoint> point = ParsePoint(read(CGameArea::ZorureziDeathPointKey, "[1476,2356]"));
    if (area.IsEmpty() || !point) return std::nullopt;

    const CString partyArea = AreaName(read(CGameArea::ZorureziDeathPartyAreaKey, {}));
    const CString state = read(CGameArea::ZorureziDeathStateKey, "36");
    return RevivalPlace{area, *point, partyArea.IsEmpty() ? area : partyArea,
                        ParsePoint(read(CGameArea::ZorureziDeathPartyKey, {})).value_or(*point),
                        state.IsEmpty() ? CGameSprite::SEQ_GETUP : ParseInt(state)};
}

std::optional<RevivalPlace> RevivalPlace::FromVariables(const CVariableHash& globals) {
    const int32_t area = globals.PeekValue(CGameArea::ZorureziDeathAreaLabel);
    const int32_t sequence = globals.PeekValue(CGameArea::ZorureziDeathStateLabel);
    const std::optional<CPoint> point =
        PointInVariables(globals, CGameArea::ZorureziDeathXLabel, CGameArea::ZorureziDeathYLabel);
    if (area < 1 || sequence < 1 || sequence > LAST_WAKING_SEQUENCE || !point) return std::nullopt;

    const int32_t partyArea = globals.PeekValue(CGameArea::ZorureziDeathPartyAreaLabel);
    return RevivalPlace{
        FormatString("AR%4.4d", area), *point, FormatString("AR%4.4d", partyArea > 0 ? partyArea : area),
        PointInVariables(globals, CGameArea::ZorureziDeathPartyXLabel, CGameArea::ZorureziDeathPartyYLabel)
            .value_or(*point),
        sequence};
}

bool CGameArea::HandleZorureziDeath(CGameSprite& creature) {
    Restore(creature);

    CVariableHash& globals = Game().GetVariables();
    if (const CMemINISection* presets = m_iniFile.GetSection(ZorureziVarKey)) {
        for (const auto& [name, value] : *presets) globals.SetKeyValue(name, ParseInt(value));
    }

    const CMemINISection* described = m_iniFile.GetSection(ZorureziDeathKey);
    const auto place = described ? RevivalPlace::FromDescription(*described) : RevivalPlace::FromVariables(globals);
    if (!place) return false;
    SendTo(*place, creature);
    if (described) WorldScreen().SetHighlightEnabled(false);
    return true;
}
