#include "world/area/spawning/spawn_values.h"

#include "screens/view/zorbelin.h"
#include "world/area/area.h"
#include "world/area/fog_of_war/visibility_map.h"
#include "world/objects/ai_base.h"

namespace {

constexpr size_t NONE = std::string_view::npos;
constexpr size_t HOUR_MASK_BITS = 32;

// From what stands between the brackets.
std::optional<CSpawnPoint> ParsePoint(std::string_view text) {
    const size_t colon = text.rfind(':');
    const int32_t facing = colon == NONE ? 0 : ParseInt(text.substr(colon + 1));
    text = text.substr(0, colon);

    const size_t separator = text.find_first_of(SPAWN_LIST_SEPARATORS);
    if (separator == NONE || separator == 0 || separator + 1 == text.size()) return std::nullopt;
    return CSpawnPoint{{ParseInt(text), ParseInt(text.substr(separator + 1))},
                       static_cast<int16_t>(facing & CSpawnPoint::FACING_MASK)};
}

}  // namespace

std::vector<std::string_view> ReadValues(std::string_view text) {
    std::vector<std::string_view> pieces;
    while (!text.empty()) {
        if (const auto piece = Trimmed(TakeWord(text, SPAWN_LIST_SEPARATORS)); !piece.empty()) pieces.push_back(piece);
    }
    return pieces;
}

std::vector<std::string_view> ParseData(std::string_view text) {
    std::vector<std::string_view> pieces;
    while (!text.empty()) pieces.push_back(TakeWord(text, SPAWN_LIST_SEPARATORS));
    return pieces;
}

uint32_t ParseSpawnHours(std::string_view text) {
    text = Trimmed(text).substr(0, HOUR_MASK_BITS);
    uint32_t mask = 0;
    for (size_t hour = 0; hour < text.size(); ++hour) {
        if (text[hour] != '0' && ToLower(text[hour]) != 'o') mask |= 1u << hour;
    }
    return mask;
}

CSpawnPointArray ParseSpawnPoints(std::string_view text) {
    CSpawnPointArray points;
    for (size_t open = text.find('['); open != NONE; open = text.find('[', open)) {
        const size_t close = text.find(']', ++open);
        if (close == NONE) break;
        if (const auto point = ParsePoint(text.substr(open, close - open))) points.push_back(*point);
        open = close;
    }
    return points;
}

CSpawnVar::CSpawnVar(std::string_view text) : CSpawnVar(IfScoped(text).value_or(CSpawnVar("GLOBAL", text))) {}

std::optional<CSpawnVar> CSpawnVar::IfScoped(std::string_view text) {
    const size_t separator = text.find(SCOPE_SEPARATOR);
    if (separator == NONE || separator == 0) return std::nullopt;
    return CSpawnVar(text.substr(0, separator), text.substr(separator + SCOPE_SEPARATOR.size()));
}

CVariable* CSpawnVar::Find(const CGameArea& area) const {
    auto* scriptHolder = FindObject<CGameAIBase>(area.m_nAIId);
    return scriptHolder ? scriptHolder->GetGlobalVariable(m_scope, m_name) : nullptr;
}

int32_t CSpawnVar::GetValue(const CGameArea& area) const {
    const CVariable* variable = Find(area);
    return variable ? variable->m_nValue : 0;
}

void CSpawnVar::SetValue(const CGameArea& area, int32_t value) const {
    if (CVariable* variable = Find(area)) variable->m_nValue = value;
}

CPoint CSpawnPointVar::GetValue(const CGameArea& area) const {
    const int32_t packed = m_variable.GetValue(area);
    return {static_cast<uint16_t>(packed >> 16), static_cast<uint16_t>(packed)};
}

void CSpawnPointVar::SetValue(const CGameArea& area, CPoint point) const {
    m_variable.SetValue(area, point.x << 16 | static_cast<uint16_t>(point.y));
}

bool CSpawnPoint::IsVisible(const CGameArea& area) const { return area.GetVisibility().IsVisible(position); }

bool CSpawnPoint::IsInViewport(const CGameArea& area) const {
    const CZorbelin& view = area.GetView();
    return CRect::FromSize(view.m_ptViewPos, view.m_rectView.Size()).PtInRect(position);
}
