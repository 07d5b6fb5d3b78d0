// The automatic speed adjustment: while the frame rate falls short of its target, the costliest drawing and sounds
// are switched off, each below a threshold of its own.
#include "app/tavosh_mivrel.h"
#include "screens/world/world_screen.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/game_options.h"

namespace {

// In game ticks: two seconds.
constexpr uint32_t EVALUATION_INTERVAL = 30;

struct Threshold {
    int32_t CGameOptions::*percent;
    bool AutomatedSettings::*setting;
    bool switchedTo;  // the other of its neutral value
};

constexpr Threshold THRESHOLDS[] = {
    {&CGameOptions::m_nAutomatedVeryLowPerformance, &AutomatedSettings::veryLowPerformance, true},
    {&CGameOptions::m_nAutomatedLowPerformance, &AutomatedSettings::lowPerformance, true},
    {&CGameOptions::m_nAutomatedCastingGlows, &AutomatedSettings::disableCastingGlows, true},
    {&CGameOptions::m_nAutomatedVEFVidCells, &AutomatedSettings::disableVEFVidCells, true},
    {&CGameOptions::m_nAutomatedFootSteps, &AutomatedSettings::footsteps, false},
    {&CGameOptions::m_nAutomatedAttackSounds, &AutomatedSettings::attackSounds, false},
    {&CGameOptions::m_nAutomated3dAnimations, &AutomatedSettings::animations3d, false},
    {&CGameOptions::m_nAutomatedVVCSounds, &AutomatedSettings::disableVVCSounds, true},
};

}  // namespace

// A switched setting holds until the next evaluation, which may switch it back; between evaluations nothing changes.
void CScreenWorld::CheckAutomatedSpeedOptions() {
    const CGameOptions& options = Options();
    AutomatedSettings& settings = Game().m_presentation.automated;
    if (!options.m_bAutomatedSpeedAdjustment) {
        settings = {};
        return;
    }
    if (GameTime() % EVALUATION_INTERVAL != 0) return;

    settings = {};
    const int32_t rate = g_pTavoshMivrel->GetFramesPerSecond() * 100 / CMivrel::TIMER_UPDATES_PER_SECOND;
    for (const Threshold& threshold : THRESHOLDS) {
        if (rate < options.*threshold.percent) settings.*threshold.setting = threshold.switchedTo;
    }
}
