#include "world/rules/game_options.h"

#include <algorithm>
#include <cstdlib>

#include "app/tavosh_mivrel.h"
#include "foundation/options.h"
#include "screens/world/world_screen.h"
#include "video/draw.h"
#include "video/vid_mode.h"
#include "world/rules/option_table.h"

namespace {

constexpr int32_t TOUCH_FONT_BONUS = 50;
constexpr int32_t TOUCH_SMART_RADIUS = 24;
constexpr float UNSCALED_VIEW_HEIGHT = 480;

const OptionRow* FindMenuRow(int id, int category) {
    const std::span rows = OptionRows();
    return FindIf(rows, [&](const OptionRow& row) {
        return row.menu.conversion.toMenu && row.menu.category == category && row.menu.id == id;
    });
}

double ReadStoredIn(const char* section, const OptionRow& row, double fallback) {
    const OptionRow::Stored& stored = row.stored;
    if (row.field.Is<float>()) {
        const CString text = TQGetPrivateProfileString(section, stored.key);
        return text.IsEmpty() ? fallback : std::strtof(text.c_str(), nullptr);
    }
    const int32_t value = TQGetPrivateProfileInt(section, stored.key, static_cast<int32_t>(fallback));
    const int32_t held = std::clamp(value, stored.lowest, stored.highest);
    return held == value || stored.clamped ? held : fallback;
}

double ReadStored(const OptionRow& row, double fallback) {
    const OptionRow::Stored& stored = row.stored;
    if (stored.formerSection) fallback = ReadStoredIn(stored.formerSection, row, fallback);
    return ReadStoredIn(stored.section, row, fallback);
}

CString StoredText(const OptionRow& row, double value) {
    if (row.field.Is<float>()) return FormatString("%g", value);
    return FormatString("%d", static_cast<int32_t>(static_cast<int64_t>(value)));
}

}  // namespace

CGameOptions CGameOptions::Defaults() {
    CGameOptions options;
    options.m_nBoredTime = CScreenWorld::BORED_TIME;
    if (g_pTavoshMivrel->IsTouchUI()) {
        options.m_nFontZoom += GetTouchFontBonus();
        options.m_nSmartRadius = TOUCH_SMART_RADIUS;
        options.m_bTouchActionBar = options.m_bConfirmDialog = true;
        options.m_bShowTriggersOnTab = options.m_bRenderTravelRegions = true;
        options.m_bShowDateOnPause = !IsCampaignMode();
    }
    if (IsCampaignMode()) {
        options.m_toolTips = 0;
        options.m_nCombatUI = 0;
        options.m_nEffectTextLevel |= 1;
        options.m_bOverConfirmEverything = options.m_bScaleUI = true;
        options.m_bShowBlackSpace = options.m_bMaximumHP = false;
    }
    if (g_engineMode >= 2) options.m_nDifficultyLevel = 3;
    options.m_bNightmareBonusXP = options.m_bNightmareBonusGold = g_engineMode == 2;
    return options;
}

void CGameOptions::Load() {
    const CGameOptions defaults = Defaults();
    for (const OptionRow& row : OptionRows()) {
        if (row.stored.section) row.field.Set(*this, ReadStored(row, row.field.Get(defaults)));
    }
    if (!m_goreAllowed) m_gore = 0;
    m_bUse3dAnimations = 1;

    const bool known = m_nDifficultyLevel >= 0 && m_nDifficultyLevel < DIFFICULTY_NIGHTMARE;
    SetDifficulty(known ? m_nDifficultyLevel + 1 : DIFFICULTY_NORMAL, false);
    ApplyToDisplay();

    m_stored.clear();
    for (const OptionRow& row : OptionRows()) m_stored.push_back(row.field.Get(*this));
}

void CGameOptions::Save() {
    const std::span rows = OptionRows();
    for (size_t i = 0; i < m_stored.size(); ++i) {
        const OptionRow& row = rows[i];
        // Without leave to choose, the gore options are a host's or a parent's and not the player's own.
        const bool imposed =
            !m_goreAllowed && (row.field == &CGameOptions::m_gore || row.field == &CGameOptions::m_goreAllowed);
        if (!row.stored.section || imposed) continue;

        const double value = row.field.Get(*this);
        const bool changed = std::exchange(m_stored[i], value) != value;
        const auto write = changed ? TQWritePrivateProfileString : TQDefaultPrivateProfileString;
        write(row.stored.section, row.stored.key, StoredText(row, value));
    }
}

int32_t CGameOptions::GetOption(int id, int category) {
    const OptionRow* row = FindMenuRow(id, category);
    if (!row) return 0;
    const OptionRow::Conversion& conversion = row->menu.conversion;
    return static_cast<int32_t>(conversion.toMenu(row->field.Get(*this), conversion.operand));
}

void CGameOptions::SetOption(int id, int32_t value, int category) {
    const OptionRow* row = FindMenuRow(id, category);
    if (!row) return;
    const OptionRow::Conversion& conversion = row->menu.conversion;
    if (conversion.toField) row->field.Set(*this, conversion.toField(value, row->field.Get(*this), conversion.operand));
    if (row->menu.effect) row->menu.effect(*this, value);
}

void CGameOptions::ApplyToDisplay() const {
    CVidMode& mode = *g_pTavoshMivrel->GetVideoMode();
    mode.m_hardwareCursor = m_bHardwareCursor;
    mode.m_gamma = static_cast<float>(m_nGamma) / 100;
    mode.m_brightness = static_cast<uint8_t>(m_nBrightnessCorrection);
    DrawBlurAmount(m_fBlurAmount);
}

float CGameOptions::GetNoZoom() const {
    if (!m_bGameworldScaling) return UNSCALED_VIEW_HEIGHT / CVidMode::SCREENHEIGHT;
    return static_cast<float>(g_pTavoshMivrel->GetVideoMode()->GetWindowWidth()) / CVidMode::SCREENWIDTH;
}

int32_t CGameOptions::GetTouchFontBonus() { return g_pTavoshMivrel->IsTouchUI() ? TOUCH_FONT_BONUS : 0; }
