#include "screens/front/splash_screen.h"

#include <SDL_keycode.h>

#include <cstdio>

#include "app/tavosh_mivrel.h"
#include "res/dimm.h"
#include "res/res_types.h"
#include "screens/view/cursor.h"
#include "video/vid_mode.h"
#include "world/rules/rule_tables.h"

namespace {

constexpr int PICTURE_COLUMN = 0;
constexpr int COUNT_COLUMN = 1;

CZorCursor& Cursor() { return *g_pTavoshMivrel->GetObjectCursor(); }

}  // namespace

CScreenAI::CScreenAI() : m_table(CRuleTables::GetResourceName(CRuleTables::SPLASH_SCREENS)) {
    SetupSmallKeyboardInput(m_aVirtualKeys.data(), SMALL_KEYBOARD_KEYS);
}

void CScreenAI::EngineActivated() {
    if (m_nRow != NO_ROW) m_nRedrawCount = REDRAW_FRAMES;
    Cursor().SetCursor(CZorCursor::CURSOR_ARROW);
    UpdateCursorShape(CZorCursor::CURSOR_ARROW);
    Cursor().m_bInitialized = false;
}

void CScreenAI::TakeRow(int row) {
    const CResRef picture(m_table.GetAt(PICTURE_COLUMN, row).View());
    if (dimmResourceExists(picture, CResBitmap::TYPE)) {
        m_picture.SetResRef(picture);
        m_nRedrawCount = REDRAW_FRAMES;
    }
    // A cell that is no number leaves the count as it was.
    std::sscanf(m_table.GetAt(COUNT_COLUMN, row).c_str(), "%d", &m_nFramesLeft);
}

void CScreenAI::EndTable() {
    if (m_table.GetDefault() == END_OF_PROGRAM) {
        m_bQuit = true;
        return;
    }
    m_table.Load(LATER_TABLE);
    CWarp* start = g_pTavoshMivrel->GetScreen(Screen::Start);
    SelectEngine(start ? start : m_pPreviousEngine);
    m_nRow = NO_ROW;
}

void CScreenAI::TimerAsynchronousUpdate() {
    UpdateCursorShape(CZorCursor::CURSOR_ARROW);
    Cursor().CursorUpdate();
    // A picture that has just been taken keeps its row until it has been shown.
    if (m_nRedrawCount != 0) {
        --m_nFramesLeft;
        return;
    }
    if (m_nRow == NO_ROW) {
        m_nRow = 0;
        TakeRow(0);
    }
    if (m_nFramesLeft > 0) {
        --m_nFramesLeft;
        return;
    }
    ++m_nRow;
    if (m_nRow < m_table.GetHeight())
        TakeRow(m_nRow);
    else
        EndTable();
}

// The main loop clears the screen before every frame, so the picture is drawn on each one; the redraw count only
// holds the row while a new picture makes its first appearance.
void CScreenAI::TimerSynchronousUpdate() {
    if (m_bQuit) return g_pTavoshMivrel->ShutDown(CMivrel::NO_FAILURE, nullptr, nullptr);
    if (m_nRow == NO_ROW) return;

    CVidMode& mode = *g_pTavoshMivrel->GetVideoMode();
    mode.RenderBlack();
    CSize size;
    if (m_picture.GetImageDimensions(size)) {
        const int x = (CVidMode::SCREENWIDTH - size.cx) / 2;
        const int y = (CVidMode::SCREENHEIGHT - size.cy) / 2;
        m_picture.Render(x, y, CRect{x, y, x + size.cx, y + size.cy});
    }
    if (m_nRedrawCount != 0) --m_nRedrawCount;
}

void CScreenAI::Cut() {
    if (m_nRow != NO_ROW && (m_nFramesLeft < UNCUTTABLE_FRAMES || m_nRow != 0)) m_nFramesLeft = 0;
}

void CScreenAI::OnKeyDown(int count) {
    for (int key = 0; key < count && key < SMALL_KEYBOARD_KEYS; ++key) {
        switch (m_aVirtualKeysFlags[key]) {
            case SDLK_RETURN:
            case SDLK_ESCAPE: Cut(); break;
            case SDLK_PRINTSCREEN:
                if (m_nRow == NO_ROW) break;
                g_pTavoshMivrel->GetVideoMode()->m_screenshotRequested = true;
                m_nRedrawCount = REDRAW_FRAMES;
                break;
            default: break;
        }
    }
}

void CScreenAI::OnLButtonDown(CPoint) {
    Cursor().m_bPressed = true;
    Cut();
}

void CScreenAI::OnRButtonDown(CPoint) {
    Cursor().m_bPressed = true;
    Cut();
}

void CScreenAI::OnLButtonUp(CPoint) { Cursor().m_bPressed = false; }

void CScreenAI::OnRButtonUp(CPoint) { Cursor().m_bPressed = false; }
