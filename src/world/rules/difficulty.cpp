#include "app/tavosh_engine.h"
#include "foundation/containers.h"
#include "foundation/lua.h"
#include "net/host/host_messages.h"
#include "net/messages/script_messages.h"
#include "net/messages/text_messages.h"
#include "res/tlk_table.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/game_options.h"
#include "world/rules/variable_hash.h"

namespace {

struct DifficultyRow {
    const char* label;
    int32_t level;
    int32_t multiplier;
};

constexpr DifficultyRow DIFFICULTIES[] = {
    {"DIFFICULTY_LABEL_STORYMODE_MIXED", 1, -50}, {"DIFFICULTY_LABEL_EASY_MIXED", 1, -50},
    {"DIFFICULTY_LABEL_NORMAL_MIXED", 2, -25},    {"DIFFICULTY_LABEL_CORERULES_MIXED", 3, 0},
    {"DIFFICULTY_LABEL_HARD_MIXED", 4, 50},       {"DIFFICULTY_LABEL_INSANE_MIXED", 5, 100},
    {"DIFFICULTY_LABEL_NIGHTMARE_MIXED", 5, 100},
};
constexpr const DifficultyRow& STORY = DIFFICULTIES[CGameOptions::DIFFICULTY_STORY - 1];
constexpr const DifficultyRow& NIGHTMARE = DIFFICULTIES[CGameOptions::DIFFICULTY_NIGHTMARE - 1];

CString Label(const DifficultyRow* row) { return row ? LuaCallFor<CString>("t", row->label).value_or("") : ""; }

void PostDifficultyText(const CString& label) {
    constexpr uint32_t STRREF_DIFFICULTY = EngineString(949);
    constexpr uint32_t COLOR = 0xBED7D7;
    const CString speaker = CTavoshEngine::FetchString(STRREF_DIFFICULTY);
    PostMessage(CMessageDisplayText(speaker, label, {COLOR, COLOR}, NO_OBJECT, NO_OBJECT));
}

// For the scripts, here and on every other machine.
void PublishVariable(std::string_view name, int32_t value) {
    CVariableHash& variables = Game().GetVariables();
    variables.GetKeyValue(name, value);
    variables.SetKeyValue(name, value);
    PostMessage(CMessageSetVariable("GLOBAL", name, value, CMessageSetVariable::SET, NO_OBJECT, NO_OBJECT));
}

void PublishMode(std::string_view variable, bool on) {
    if (IsSessionHost()) HostMessages().SendSettingsNightmareMode();
    PublishVariable(variable, on);
}

}  // namespace

int32_t CGameOptions::GetDifficulty(bool raw) const {
    if (raw) return m_nDifficultyLevel;
    return m_bStoryMode ? STORY.level : m_bNightmareMode ? NIGHTMARE.level : m_nDifficultyLevel;
}

int32_t CGameOptions::GetDifficultyValue() const { return GetDifficulty() + !m_bStoryMode + m_bNightmareMode; }

void CGameOptions::SetDifficulty(int32_t value, bool modesFollow) {
    const DifficultyRow* row = ElementAt(DIFFICULTIES, int64_t{value} - 1);
    if (row) {
        m_nDifficultyLevel = row->level;
        m_nDifficultyMultiplier = row->multiplier;
        if (modesFollow && !m_bNightmareMode) {
            SetStoryMode(row == &STORY);
            SetNightmareMode(row == &NIGHTMARE);
        }
    }
    if (m_nDifficultyMultiplier != m_nMPDifficultyMultiplier && IsSessionHost()) PostDifficultyText(Label(row));
    m_nMPDifficultyMultiplier = m_nDifficultyMultiplier;

    PublishVariable("GameDifficulty", value);
    if (IsSessionHost()) HostMessages().SendFullSettingsToClients();

    if (m_bStoryMode) m_nDifficultyMultiplier = STORY.multiplier;
    if (m_bNightmareMode) m_nDifficultyMultiplier = NIGHTMARE.multiplier;
}

void CGameOptions::SetStoryMode(bool on) {
    m_bStoryMode = on;
    PublishMode("KV_STORY_MODE", on);
    if (on && IsSessionHost()) PostDifficultyText(Label(&STORY));
}

void CGameOptions::SetNightmareMode(bool on) {
    m_bNightmareMode = on;
    PublishMode("KV_NIGHTMARE_MODE", on);
}

int32_t DifficultyPercent() {
    return InSession() ? Options().m_nMPDifficultyMultiplier : Options().m_nDifficultyMultiplier;
}
