// An XMPP address: node@domain/resource. Outside text becomes one only through Parse, which refuses what no server
// would route. The node and the domain are kept case-folded, as servers compare them without regard to case; the
// resource is kept exactly.
#pragma once

#include <string>
#include <string_view>
#include <tuple>

namespace buzz {

class Jid {
public:
    Jid() = default;
    Jid(std::string node, std::string domain, std::string resource = {})
        : m_node(Fold(std::move(node))), m_domain(Fold(std::move(domain))), m_resource(std::move(resource)) {}
    // An invalid address for text that is not one.
    explicit Jid(std::string_view text);

    bool IsValid() const { return !m_domain.empty(); }
    const std::string& node() const { return m_node; }
    const std::string& domain() const { return m_domain; }
    const std::string& resource() const { return m_resource; }
    Jid BareJid() const { return {m_node, m_domain}; }
    bool IsBare() const { return m_resource.empty(); }
    std::string Str() const;

    bool operator==(const Jid& other) const = default;
    bool operator<(const Jid& other) const {
        return std::tie(m_node, m_domain, m_resource) < std::tie(other.m_node, other.m_domain, other.m_resource);
    }

private:
    static std::string Fold(std::string part);

    std::string m_node;
    std::string m_domain;
    std::string m_resource;
};

}  // namespace buzz
