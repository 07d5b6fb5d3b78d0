// Compiling object arguments ("Name", [ENEMY.0.ELF], NearestEnemyOf(Myself), Myself) and points ([X.Y]).
#include <algorithm>

#include "world/script/ai_util.h"
#include "world/script/script_file.h"

namespace {

std::string_view WithoutFirst(std::string_view text) { return text.substr(text.empty() ? 0 : 1); }
std::string_view WithoutLast(std::string_view text) { return text.substr(0, text.empty() ? 0 : text.size() - 1); }

}  // namespace

CAIObjectType CAIScriptFile::ParseObjectType(std::string_view text) {
    if (text.empty()) return ParseObjectAtomic("Myself");
    if (text.front() == '"') return CAIObjectType::WithName(CAIUtil::ReadToChar(WithoutFirst(text), '"'));
    if (text.front() == '[') return ParseIdentifiers(WithoutFirst(text));
    if (text.back() == ')') return ParseObjectFunction(text);
    return ParseObjectAtomic(text);
}

// Fields past the seventh are ignored; the decompiler writes an empty eighth.
CAIObjectType CAIScriptFile::ParseIdentifiers(std::string_view text) {
    CAIObjectType::Identifiers identifiers = {};
    for (size_t i = 0; i < identifiers.size() && !text.empty(); ++i) {
        const std::string_view field = CAIUtil::ReadToChar(text, '.');
        const bool isLast = field.ends_with(']');
        identifiers[i] = static_cast<uint8_t>(ParseInt(isLast ? WithoutLast(field) : field, IDENTIFIER_LISTS[i]));
        text = isLast ? std::string_view() : CAIUtil::ReadAfterChar(text, '.');
    }
    CAIObjectType selector;
    selector.SetIdentifiers(identifiers);
    return selector;
}

CAIObjectType CAIScriptFile::ParseObjectFunction(std::string_view text) {
    const std::string_view inner = WithoutLast(CAIUtil::ReadAfterChar(text, '('));
    CAIObjectType selector = ParseNested([&] { return ParseObjectType(inner); });

    const uint8_t code = DecodeSpecialCase(CAIUtil::ReadToChar(text, '('));
    const auto freeSlot = std::ranges::find(selector.m_nSpecialCase, 0);
    if (freeSlot != selector.m_nSpecialCase.end()) {
        *freeSlot = code;
    } else {
        ParseError("Too many nested functions.");
    }
    return selector;
}

CAIObjectType CAIScriptFile::ParseObjectAtomic(std::string_view text) {
    CAIObjectType selector;
    selector.m_nSpecialCase[0] = DecodeSpecialCase(text);
    return selector;
}

uint8_t CAIScriptFile::DecodeSpecialCase(std::string_view name) {
    const CAIId* entry = FindOrReport(m_objectIds, "Special Case:", name);
    return static_cast<uint8_t>(entry ? entry->m_id : -1);
}

CPoint CAIScriptFile::ParsePoint(std::string_view text) {
    const std::string_view x = CAIUtil::ReadToChar(WithoutFirst(text), '.');
    const std::string_view y = WithoutLast(CAIUtil::ReadAfterChar(WithoutFirst(text), '.'));
    if (x.empty() || y.empty()) {
        ParseError("Illegal Point.  Proper format: [X.Y]");
        return {};
    }
    return {static_cast<int16_t>(::ParseInt(x)), static_cast<int16_t>(::ParseInt(y))};
}
