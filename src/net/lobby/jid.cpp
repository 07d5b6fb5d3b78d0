#include "net/lobby/jid.h"

#include <glib.h>

#include <algorithm>

namespace buzz {

namespace {

// Each part of an address is at most 1023 bytes, and none holds a byte below a blank.
constexpr size_t PART_LIMIT = 1023;

bool Acceptable(std::string_view part) {
    if (part.size() > PART_LIMIT) return false;
    for (const char byte : part) {
        if (static_cast<unsigned char>(byte) < 0x20) return false;
    }
    return true;
}

}  // namespace

std::string Jid::Fold(std::string part) {
    const bool ascii = std::ranges::all_of(part, [](char byte) { return static_cast<unsigned char>(byte) < 0x80; });
    if (ascii || !g_utf8_validate(part.data(), static_cast<gssize>(part.size()), nullptr)) {
        std::ranges::transform(part, part.begin(),
                               [](char byte) { return byte >= 'A' && byte <= 'Z' ? byte - 'A' + 'a' : byte; });
        return part;
    }
    gchar* folded = g_utf8_casefold(part.data(), static_cast<gssize>(part.size()));
    std::string text = folded;
    g_free(folded);
    return text;
}

Jid::Jid(std::string_view text) {
    std::string_view rest = text;
    std::string_view resource;
    if (const size_t slash = rest.find('/'); slash != std::string_view::npos) {
        resource = rest.substr(slash + 1);
        rest = rest.substr(0, slash);
        if (resource.empty()) return;
    }
    std::string_view node;
    if (const size_t at = rest.find('@'); at != std::string_view::npos) {
        node = rest.substr(0, at);
        rest = rest.substr(at + 1);
        if (node.empty()) return;
    }
    if (rest.empty() || rest.find_first_of("@/ ") != std::string_view::npos) return;
    if (!Acceptable(node) || !Acceptable(rest) || !Acceptable(resource)) return;
    m_node = Fold(std::string(node));
    m_domain = Fold(std::string(rest));
    m_resource = resource;
}

std::string Jid::Str() const {
    if (!IsValid()) return {};
    std::string text;
    if (!m_node.empty()) text += m_node + "@";
    text += m_domain;
    if (!m_resource.empty()) text += "/" + m_resource;
    return text;
}

}  // namespace buzz
