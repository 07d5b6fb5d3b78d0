#include "net/messages/scene_messages.h"

#include "app/tavosh_mivrel.h"
#include "foundation/engine_settings.h"
#include "res/dimm.h"
#include "res/res_types.h"
#include "screens/front/chapter_screen.h"
#include "screens/view/cursor.h"
#include "screens/view/zorbelin.h"
#include "screens/world/world_screen.h"
#include "world/animation/animation_type.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"

// ---- Wire forms

void CMessageStartScroll::Fields(MessageCodec& io) { io(ShortName{m_area}, m_from, m_to, m_speed); }
void CMessageScreenShake::Fields(MessageCodec& io) { io(m_duration, m_magnitudeX, m_magnitudeY, m_force); }
void CMessageFadeColor::Fields(MessageCodec& io) { io(m_fadeOut, m_frames, m_secondByte, m_thirdByte); }

// ---- Cut-scenes

namespace {

// Ticks after a cut-scene in which the game keeps its hands off the party, and the party its tongue.
constexpr int32_t AFTER_CUTSCENE_TICKS = 45;
constexpr int32_t CUTSCENE_DEADZONE = 15;

void ResetPointer() {
    g_pTavoshMivrel->GetObjectCursor()->SetCursor(CZorCursor::CURSOR_ARROW, true);
    Game().m_pointer.tempCursor = PointerState::CURSOR_BY_SCREEN;
}

bool WorldScreenActive() { return g_pTavoshMivrel->IsActive(Screen::World); }

void TakeTheControls(uint32_t inputMode) {
    if (WorldScreenActive()) WorldScreen().ClearMenus();
    Game().m_gameSave.SetInputMode(inputMode);
    ResetPointer();
}

void ShowTheWorld() {
    if (!WorldScreenActive()) g_pTavoshMivrel->SelectEngine(&WorldScreen());
}

// Engine mode 3 stops whoever walks in the visible area, so that the scene begins with everyone in place.
void HaltTheVisibleArea() {
    const CGameArea* area = Game().GetVisibleArea();
    if (!area) return;
    for (const int32_t id : area->GetAllObjectsInArea()) {
        CGameSprite* creature = FindObject<CGameSprite>(id);
        if (!creature) continue;
        creature->DropPath();
        creature->DropSearchRequest();
        if (creature->m_animation) creature->m_animation->SetRunning(false, false);
    }
}

}  // namespace

void CMessageCutSceneModeStatus::Run() {
    CScreenWorld& world = WorldScreen();
    CZorGame& game = Game();
    if (m_value) {
        if (world.m_pause.m_bPaused && (IsSessionHost() || !InSession()))
            world.TogglePauseGame(false, true, 0, true, false);
        TakeTheControls(CGameSave::MODE_CUTSCENE);
        game.m_scene.cutScene = true;
        game.m_scene.afterCutSceneTicks = AFTER_CUTSCENE_TICKS;
        ShowTheWorld();
        if (IsCampaignMode()) {
            world.EnableCharacterCentering(false);
            HaltTheVisibleArea();
        }
        return;
    }

    // The end of a cut-scene that a conversation has outlasted leaves the conversation's mode.
    if (game.m_gameSave.m_mode == CGameSave::MODE_CUTSCENE) {
        uint32_t mode = CGameSave::MODE_NORMAL;
        if (IsCampaignMode() && world.m_panels.m_bDialogShown) {
            mode = world.m_conversation.m_bInControlOfDialog ? CGameSave::MODE_DIALOG_ANSWERING
                                                             : CGameSave::MODE_DIALOG_WATCHING;
        }
        game.m_gameSave.SetInputMode(mode);
    }
    game.m_scene.cutScene = false;
    world.m_banter.m_nCutsceneEndTicks = CUTSCENE_DEADZONE;
    if (IsCampaignMode()) world.EnableCharacterCentering(true);
}

void CMessageCutSceneLite::Run() {
    if (m_value) {
        TakeTheControls(CGameSave::MODE_CUTSCENE_LIGHT);
        ShowTheWorld();
    } else if (Game().m_gameSave.m_mode == CGameSave::MODE_CUTSCENE_LIGHT) {
        Game().m_gameSave.SetInputMode(CGameSave::MODE_NORMAL);
    }
}

// ---- The view

namespace {

// The corner of a view of that area that has the point in its middle.
CPoint ViewCornerFor(const CGameArea& area, CPoint centre) {
    const CRect& view = area.GetView().m_rectView;
    return {centre.x - view.Width() / 2, centre.y - view.Height() / 2};
}

// The named area, loaded if it is not and can be, and shown.
CGameArea* ShowArea(const CResRef& name) {
    CZorGame& game = Game();
    CGameArea* area = game.GetArea(name);
    if (!area && dimmResourceExists(name, RES_ARE)) area = game.LoadArea(name);
    if (!area) return nullptr;
    if (CGameArea* visible = game.GetVisibleArea(); visible != area) {
        if (visible) {
            visible->m_input.m_idUnderPointer = NO_OBJECT;
            visible->OnDeactivation();
        }
        game.SetVisibleArea(area->m_id);
        area->OnActivation();
    }
    return area;
}

}  // namespace

// The target only carries the message.
void CMessageStartScroll::Run() {
    if (m_area.IsValid()) {
        if (CGameArea* area = ShowArea(m_area)) {
            const CPoint corner = ViewCornerFor(*area, m_from);
            area->GetView().SetViewPosition(corner.x, corner.y);
        }
    }
    if (const CGameArea* visible = Game().GetVisibleArea()) {
        WorldScreen().StartScroll(ViewCornerFor(*visible, m_to), m_speed);
    }
}

// ---- Text screens

void CMessageStartTextScreen::Run() {
    CScreenChapter* chapter = g_pTavoshMivrel->GetEngineChapter();
    g_pTavoshMivrel->SelectEngine(chapter);
    chapter->StartDream(false, CString(m_name.View()));
}
