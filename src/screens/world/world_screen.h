// The screen on which the game is played. It runs the world's ticks, turns input into orders, and every other in-game
// screen returns to it. Reach it through WorldScreen() in world/game/globals.h.
#pragma once

#include <cstdint>

#include "app/tavosh_engine.h"
#include "screens/world/world_screen_state.h"

class CScreenWorld : public CTavoshEngine {
public:
    CScreenWorld();
    ~CScreenWorld() override;

    // ---- Menus

    void HideInterface();
    void UnhideInterface();

    // ---- Pause

    // ---- Input

    // ---- The message log

    // ---- Containers, stores and conversations

    // ---- Areas

    WorldPause m_pause;
    WorldInput m_input;
    WorldCamera m_camera;
    WorldPanels m_panels;
    WorldConversation m_conversation;
    WorldBanter m_banter;
    WorldPending m_pending;

    // While either holds, the effects that hide creatures stand back.
    bool m_bStateOverride = false;
    int32_t m_nStateOverrideTicks = 0;
};
