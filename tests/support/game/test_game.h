// The real program in the test's process, on a tiny installation of its own and with a clock that the frames step.
//
//     TestGame game;
//     game.AddResource("sword.itm", bytes);
//     game.Start();
//     game.Click({100, 100});
//     game.Step(10);
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "app/program.h"
#include "app/tavosh_mivrel.h"
#include "foundation/clock.h"
#include "support/installation.h"

class TestGame : public TestInstallation {
public:
    TestGame() { SetEngineMode(0); }

    // Before Start.
    void SetEngineMode(int mode);
    void SetOption(std::string_view section, std::string_view key, std::string_view value);

    // Writes the installation and starts the program, with its first engine active and chance seeded alike each time.
    // A running program is stopped first; the home folder stays.
    CTavoshMivrel& Start(std::vector<CString> arguments = {});
    // The same on an installation that is there already, such as the sample game.
    CTavoshMivrel& StartIn(const CString& installFolder, std::vector<CString> arguments = {});
    // The installation's saved game of its first start goes on from the title menu: it is copied into the home folder,
    // the program started and the game continued. False unless its area comes to be shown.
    bool ContinueSavedGame(const CString& installFolder);
    // Tears it down, without saving the options as a player's quitting would.
    void Stop() { m_program.reset(); }

    CTavoshMivrel& App() const { return m_program->Application(); }
    SteppedClock& Clock() { return m_clock; }

    // Whole frames, each of which takes its share of a second.
    void Step(int frames = 1);
    // False if the condition does not come to hold within that many frames.
    bool StepUntil(auto condition, int frames = 600) {
        while (!condition() && frames-- > 0) Step();
        return condition();
    }

    // Each queues events for the next frame. Points are in screen pixels; buttons, keys and modifiers are SDL's.
    static constexpr uint8_t LEFT_BUTTON = 1;
    static constexpr uint8_t RIGHT_BUTTON = 3;
    void MoveMouse(CPoint point) const;
    void Click(CPoint point, uint8_t button = LEFT_BUTTON, uint8_t clicks = 1) const;
    static void PressKey(int32_t key, uint16_t modifiers = 0);
    static void Post(SDL_Event event);

private:
    SteppedClock m_clock;
    std::vector<CString> m_options;
    std::unique_ptr<Program> m_program;
};
