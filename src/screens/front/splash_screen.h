// The splash sequence: full-screen pictures that a table lists, each for so many frames, centred on black. It ends the
// program, or goes back to the start screen.
#pragma once

#include <array>
#include <cstdint>

#include "res/2da.h"
#include "screens/front/front_screen.h"
#include "video/bitmap.h"

class CScreenAI : public CFrontScreen<CTavoshEngine::SMALL_KEYBOARD_KEYS> {
public:
    static constexpr const char* LATER_TABLE = "SPLASHSC2";
    // A table whose default is this ends the program after its last picture.
    static constexpr const char* END_OF_PROGRAM = "*END";
    // The first picture of a table cannot be cut short while this many frames of it remain.
    static constexpr int32_t UNCUTTABLE_FRAMES = 500;
    static constexpr uint8_t REDRAW_FRAMES = 2;
    static constexpr int16_t NO_ROW = -1;

    CScreenAI();

    void EngineActivated() override;
    void OnLButtonDown(CPoint) override;
    void OnLButtonUp(CPoint) override;
    void OnRButtonDown(CPoint) override;
    void OnRButtonUp(CPoint) override;
    void OnKeyDown(int count) override;
    void TimerAsynchronousUpdate() override;
    void TimerSynchronousUpdate() override;

    const C2DArray& GetTable() const { return m_table; }
    const CVidBitmap& GetPicture() const { return m_picture; }
    int16_t GetRow() const { return m_nRow; }
    int32_t GetFramesLeft() const { return m_nFramesLeft; }

private:
    // The row's picture, when there is one, and its count, when it is a number.
    void TakeRow(int row);
    void EndTable();
    // Ends the picture early, unless it is the first one with much of its time still to run.
    void Cut();

    CVidBitmap m_picture;
    C2DArray m_table;
    int16_t m_nRow = NO_ROW;
    int32_t m_nFramesLeft = 0;
    bool m_bQuit = false;
    uint8_t m_nRedrawCount = 0;
};
