// For the scripts that play the game in a player's stead: pointing at the world, and seeing what goes on in it.
#include "app/platform.h"
#include "app/tavosh_mivrel.h"
#include "lua/api/game_api.h"
#include "screens/front/movie_screen.h"
#include "screens/view/zorbelin.h"
#include "ui/lua_api.h"
#include "ui/menu.h"
#include "video/res_webm.h"
#include "video/vid_mode.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/objects/trapped_object.h"
#include "world/script/object_type.h"

namespace {

using Emulation = void (*)(CPoint windowPoint);

CGameArea* VisibleArea() { return HasGameObject() ? Game().GetVisibleArea() : nullptr; }

CPoint Unzoomed(CPoint point, const CZorbelin& view) {
    return {uiTruncated(static_cast<float>(point.x) / view.m_fZoom),
            uiTruncated(static_cast<float>(point.y) / view.m_fZoom)};
}

int EmulateAt(CPoint world, Emulation emulate) {
    if (const CGameArea* area = VisibleArea()) {
        const CPoint drawn = area->GetView().WorldToRendered(world);
        emulate(Unzoomed(g_pTavoshMivrel->GetVideoMode()->uiToScreen(drawn.x, drawn.y), area->GetView()));
    }
    return 0;
}

CPoint PointArgument(lua_State* L) { return {uiBounded(LuaToInt(L, 1)), uiBounded(LuaToInt(L, 2))}; }

// By its script name, as the visible area's own script would find it.
CGameObject* ObjectArgument(lua_State* L) {
    CGameAIBase* viewer = VisibleArea() ? FindObject<CGameAIBase>(VisibleArea()->m_nAIId) : nullptr;
    if (!viewer || LuaToText(L, 1).empty()) return nullptr;
    CAIObjectType selector = CAIObjectType::WithName(LuaToText(L, 1));
    selector.Decode(viewer);
    return selector.GetShare(viewer, true, false);
}

// A door, a container or a region is pointed at in the middle of what the player sees of it: its position is where
// one stands to use it, or a door's foot, which can lie outside its outline, and a click there would miss it.
CPoint PointOn(const CGameObject& object) {
    const auto* outlined = ObjectAs<TrappedObject>(&object);
    if (!outlined) return object.GetPos();
    const CRect bounds = outlined->GetBounding();
    return bounds.Width() > 0 || bounds.Height() > 0 ? bounds.CenterPoint() : object.GetPos();
}

// An object that is not found is not pointed at: at the world's corner in its place, a click would order the party
// there, or use whatever lies there, in the script's name.
int EmulateOnObject(lua_State* L, Emulation emulate) {
    const CGameObject* object = ObjectArgument(L);
    return object ? EmulateAt(PointOn(*object), emulate) : 0;
}

int Zorbelin_ClickWorldAt(lua_State* L) { return EmulateAt(PointArgument(L), EmulateClick); }
int Zorbelin_HoverMouseOver(lua_State* L) { return EmulateAt(PointArgument(L), EmulatePointerMove); }
int Zorbelin_ClickObjectInWorld(lua_State* L) { return EmulateOnObject(L, EmulateClick); }
int Zorbelin_HoverMouseOverObject(lua_State* L) { return EmulateOnObject(L, EmulatePointerMove); }

int Zorbelin_LookAtObjectInWorld(lua_State* L) {
    if (const CGameObject* object = ObjectArgument(L)) {
        CZorbelin& view = VisibleArea()->GetView();
        const CPoint corner = Unzoomed(object->GetPos() - CVidMode::GetScreenRect().CenterPoint(), view);
        view.SetViewPosition(corner.x, corner.y);
    }
    return 0;
}

int Zorbelin_IsPlayerMoving(lua_State* L) {
    const CGameSprite* selected = ApiSelectedCharacter();
    return ApiResults(L,
                      selected && selected->m_movement.destination.x >= 0 && selected->m_movement.destination.y >= 0);
}

int Zorbelin_GetInCutsceneMode(lua_State* L) {
    return ApiResults(L, HasGameObject() && Game().m_gameSave.InCutScene());
}

int Zorbelin_GetCurrentMovie(lua_State* L) {
    const bool playing =
        (CPlatform::CanPlayMovies() && CPlatform::IsMoviePlaying()) || g_pTavoshMivrel->IsActive(Screen::Projector);
    const CString name = playing ? GetProjectedMovieName() : CString();
    return ApiResults(L, name.IsEmpty() ? nullptr : name.c_str());
}

}  // namespace

CString GetProjectedMovieName() {
    const CTavoshProjector* projector = g_pTavoshMivrel->GetEngineProjector();
    const CResWebm* movie = projector ? projector->GetCurrentMovie() : nullptr;
    return movie ? movie->GetResRef().GetResRefStr() : CString();
}

void RegisterWorldAutomationFunctions() {
    ApiRegister({
        API_FUNCTION(Zorbelin_ClickWorldAt),
        API_FUNCTION(Zorbelin_HoverMouseOver),
        API_FUNCTION(Zorbelin_ClickObjectInWorld),
        API_FUNCTION(Zorbelin_HoverMouseOverObject),
        API_FUNCTION(Zorbelin_LookAtObjectInWorld),
        API_FUNCTION(Zorbelin_IsPlayerMoving),
        API_FUNCTION(Zorbelin_GetInCutsceneMode),
        API_FUNCTION(Zorbelin_GetCurrentMovie),
    });
}
