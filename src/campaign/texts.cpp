// What the campaign's people say and how its lines look: each companion's own feedback lines, the lines of the
// conversation panel and the menus' headings.
#include <algorithm>
#include <array>

#include "campaign/ostravelle.h"
#include "foundation/lua.h"
#include "foundation/string.h"
#include "screens/world/world_screen.h"

namespace {

constexpr uint32_t ENGINE_STRINGS = 0xF00000;
constexpr uint32_t NO_TEXT = UINT32_MAX;
constexpr int32_t LAST_KIND = 66;
constexpr int32_t SAME_AS_PREVIOUS = 20;  // the kind that shares the line of kind 19

// Who has a line of each kind, by character id; bit 8 stands for anybody outside the party's roll.
constexpr uint16_t PARTY = 0xFF;
constexpr uint16_t OTHERS = 0x100;
constexpr uint16_t PROTAGONIST = 0x01;
constexpr uint16_t FIRST_TWO = 0x03;

constexpr std::array<uint16_t, LAST_KIND + 1> WHO = [] {
    std::array<uint16_t, LAST_KIND + 1> who{};
    const auto give = [&](int first, int last, uint16_t ids) {
        for (int kind = first; kind <= last; ++kind) who[size_t(kind)] = ids;
    };
    give(0, 19, PARTY);
    give(21, 21, (PARTY & ~PROTAGONIST) | OTHERS);
    give(22, 26, PARTY | OTHERS);
    give(27, 31, FIRST_TWO | OTHERS);
    give(32, 36, PARTY);
    give(37, 38, PARTY | OTHERS);
    give(39, 41, PARTY);
    give(42, 45, PARTY | OTHERS);
    give(46, 47, PARTY);
    give(48, 49, FIRST_TWO);
    give(50, 50, FIRST_TWO | OTHERS);
    give(51, 52, FIRST_TWO);
    give(53, 53, PROTAGONIST);
    give(54, 55, PARTY);
    give(56, 57, PROTAGONIST);
    give(66, 66, FIRST_TWO);
    return who;
}();

// The order of each speaker's lines in its block: kind 66 came after the rest of the fifties were numbered.
constexpr std::array<int8_t, 58> ORDER = [] {
    std::array<int8_t, 58> order{};
    size_t at = 0;
    for (int kind = 0; kind <= 52; ++kind) {
        if (kind != SAME_AS_PREVIOUS) order[at++] = static_cast<int8_t>(kind);
    }
    order[at++] = LAST_KIND;
    for (int kind = 53; kind <= 57; ++kind) order[at++] = static_cast<int8_t>(kind);
    return order;
}();

// Where each speaker's block begins, by character id, and for anybody else.
constexpr uint32_t BLOCKS[COstravelle::CHARACTER_COUNT] = {1350, 1451, 1638, 1550, 1594, 1682, 1407, 1506};
constexpr uint32_t OTHERS_BLOCK = 1726;

// Lines that every speaker shares, from kind 58 on.
constexpr uint32_t SHARED[] = {1342, 1343, 1344, 1345, 1346, 1347, 1349, 1348};
constexpr int32_t FIRST_SHARED = 58;

}  // namespace

uint32_t COstravelle::GetFeedback(const CString& scriptName, int32_t kind) const {
    if (kind < 0 || kind > LAST_KIND) return NO_TEXT;
    if (kind >= FIRST_SHARED && kind < FIRST_SHARED + int32_t(std::size(SHARED)))
        return ENGINE_STRINGS + SHARED[kind - FIRST_SHARED];
    if (kind == SAME_AS_PREVIOUS) kind = SAME_AS_PREVIOUS - 1;

    const CharacterId id = OVGetCharacterIDFromScriptName(scriptName.View());
    const uint16_t bit = id == CHARACTER_NONE ? OTHERS : uint16_t(1u << id);
    if (!(WHO[size_t(kind)] & bit)) return NO_TEXT;
    uint32_t number = id == CHARACTER_NONE ? OTHERS_BLOCK : BLOCKS[id];
    for (const int8_t before : ORDER) {
        if (before == kind) break;
        if (WHO[size_t(before)] & bit) ++number;
    }
    return ENGINE_STRINGS + number;
}

// A numbered reply shows its number with a point, and no dash.
void COstravelle::DisplayDialogText(const CString& name, const CString& text, uint32_t nameColor, uint32_t textColor,
                                    int32_t marker, bool opening) {
    constexpr int32_t NO_MARKER = -1;
    const CString coloredText = CScreenWorld::ApplyTextColor(textColor, text);
    CString line;
    if (!name.IsEmpty()) {
        if (marker == NO_MARKER) {
            line = FormatString("%s - %s", CScreenWorld::ApplyTextColor(nameColor, name).c_str(), coloredText.c_str());
        } else {
            line = FormatString("    %s %s", CScreenWorld::ApplyTextColor(nameColor, name + ".").c_str(),
                                coloredText.c_str());
        }
    } else if (!text.IsEmpty()) {
        line = coloredText;
    }
    if (marker == NO_MARKER) {
        LuaCall("addDialogMessage", line.View(), nullptr, opening);
    } else {
        LuaCall("addDialogMessage", line.View(), marker, opening);
    }
}

CString COstravelle::MakeHeader(const CString& text) { return "^0xFFFFFFFF" + text + "^-"; }
