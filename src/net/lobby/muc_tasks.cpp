#include "net/lobby/muc_tasks.h"

#include <strophe.h>

#include <climits>
#include <cstdlib>

namespace buzz {

namespace {

// strtol's reading: leading white space and a sign, then digits; 0 when none follow. Kept within 32 bits.
std::optional<int32_t> LeadingNumber(const std::string& text) {
    const char* start = text.c_str();
    char* end = nullptr;
    const long value = std::strtol(start, &end, 10);
    if (end == start) return std::nullopt;
    return static_cast<int32_t>(std::clamp<long>(value, INT32_MIN, INT32_MAX));
}

// Servers that give no legacy code still name the condition: read as no code, a wrong password or a full room would
// be told as an unknown refusal, and a nick in use would never be tried again.
struct ErrorCondition {
    const char* name;
    int32_t code;
};
constexpr ErrorCondition ERROR_CONDITIONS[] = {
    {"not-authorized", 401}, {"forbidden", 403},           {"item-not-found", 404},
    {"not-allowed", 405},    {"not-acceptable", 406},      {"registration-required", 407},
    {"conflict", 409},       {"service-unavailable", 503},
};

int32_t ErrorCode(XmlElement* stanza) {
    XmlElement* error = xml::Child(stanza, "error");
    if (!error) return 0;
    if (const char* code = xml::Attr(error, "code")) return LeadingNumber(code).value_or(0);
    for (const ErrorCondition& condition : ERROR_CONDITIONS) {
        if (xml::Child(error, condition.name)) return condition.code;
    }
    return 0;
}

// Cut at `limit` bytes, stepping back to the start of a character.
std::string CutText(std::string text, size_t limit) {
    if (text.size() <= limit) return text;
    size_t index = limit;
    const auto isBoundary = [](unsigned char byte) { return byte < 0x80 || (byte >= 0xC0 && byte <= 0xFD); };
    while (index > 0 && !isBoundary(static_cast<unsigned char>(text[index]))) --index;
    text.resize(index);
    return text;
}

// The first occurrence of the token counts, when blanks or the ends of the list stand around it.
bool ListHasToken(const std::string& list, std::string_view token) {
    if (token.empty()) return false;
    const size_t at = list.find(token);
    if (at == std::string::npos) return false;
    const auto isBlank = [](char byte) { return byte == ' ' || byte == '\n' || byte == '\t' || byte == '\r'; };
    const size_t end = at + token.size();
    return (at == 0 || isBlank(list[at - 1])) && (end == list.size() || isBlank(list[end]));
}

Status::Show ShowFromText(const std::string& text) {
    if (text == "xa") return Status::SHOW_XA;
    if (text == "away") return Status::SHOW_AWAY;
    if (text == "dnd") return Status::SHOW_DND;
    if (text == "chat") return Status::SHOW_CHAT;
    return Status::SHOW_ONLINE;
}

int32_t RoleFromText(const std::string& text) {
    if (text == "moderator") return MucPresenceStatus::ROLE_MODERATOR;
    if (text == "participant") return MucPresenceStatus::ROLE_PARTICIPANT;
    if (text == "visitor") return MucPresenceStatus::ROLE_VISITOR;
    return MucPresenceStatus::ROLE_NONE;
}

int32_t AffiliationFromText(const std::string& text) {
    if (text == "owner") return MucPresenceStatus::AFFILIATION_OWNER;
    if (text == "admin") return MucPresenceStatus::AFFILIATION_ADMIN;
    if (text == "member") return MucPresenceStatus::AFFILIATION_MEMBER;
    return MucPresenceStatus::AFFILIATION_NONE;
}

constexpr size_t STATUS_TEXT_LIMIT = 300;

}  // namespace

// ---- Entering a room

Stanza PresenceOutTaskMuc::TranslateStatus(const Status&) const {
    Stanza presence = Stanza::New(m_pump.Context(), "presence");
    xml::AddChild(presence.get(), "x", NS_MUC);
    return presence;
}

Stanza PresenceOutTaskMuc::TranslateStatusPassword(const Status&, const std::string& password) const {
    Stanza presence = Stanza::New(m_pump.Context(), "presence");
    XmlElement* x = xml::AddChild(presence.get(), "x", NS_MUC);
    xml::AddText(xml::AddChild(x, "password"), password);
    return presence;
}

int PresenceOutTaskMuc::Queue(Stanza stanza, const Jid* to) {
    // Once it has sent what it was given, the task only waits for the connection to end.
    if (m_state != STATE_INIT && m_state != STATE_START) return XMPP_RETURN_BADSTATE;
    if (to) xml::SetAttr(stanza.get(), "to", to->Str());
    m_queued.push_back(std::move(stanza));
    return 0;
}

int PresenceOutTaskMuc::SendDirected(const Jid& to, const Status& status) {
    return Queue(TranslateStatus(status), &to);
}

int PresenceOutTaskMuc::SendDirectedWithPassword(const Jid& to, const Status& status, const std::string& password) {
    return Queue(TranslateStatusPassword(status, password), &to);
}

int PresenceOutTaskMuc::Send(const Status& status) { return Queue(TranslateStatus(status), nullptr); }

int PresenceOutTaskMuc::SendProbe(const Jid& to) {
    Stanza probe = Stanza::New(m_pump.Context(), "presence");
    xml::SetAttr(probe.get(), "type", "probe");
    return Queue(std::move(probe), &to);
}

XmppTask::State PresenceOutTaskMuc::ProcessStart() {
    if (m_queued.empty()) return STATE_BLOCKED;
    const Stanza next = std::move(m_queued.front());
    m_queued.pop_front();
    return m_pump.SendStanza(next.get()) == 0 ? STATE_START : STATE_ERROR;
}

// ---- Presence received

bool PresencePushTaskMuc::HandleStanza(XmlElement* stanza) {
    const char* name = xmpp_stanza_get_name(stanza);
    if (!name || std::string_view(name) != "presence") return false;
    m_queued.emplace_back(xmpp_stanza_copy(stanza));
    if (m_state == STATE_BLOCKED) m_state = STATE_START;
    return true;
}

XmppTask::State PresencePushTaskMuc::ProcessStart() {
    if (m_queued.empty()) return STATE_BLOCKED;
    const Stanza next = std::move(m_queued.front());
    m_queued.pop_front();
    Dispatch(next.get());
    return STATE_START;
}

void PresencePushTaskMuc::Dispatch(XmlElement* stanza) {
    const Jid from(xml::AttrText(stanza, "from"));
    const auto known = m_rooms->find(from.BareJid());
    if (known == m_rooms->end()) return HandlePresence(from, stanza);
    Muc* room = known->second.get();
    if (from != room->local_jid) return HandleMucPresence(room, from, stanza);

    // The slots may drop the room's record, so they get a copy of its address.
    const Jid roomJid = room->jid;
    const char* type = xml::Attr(stanza, "type");
    if (!type) {
        XmlElement* x = xml::Child(stanza, "x", NS_MUC_USER);
        if (x && xml::Child(x, "item", NS_MUC_USER) && room->state == 0 && SignalMucJoined) SignalMucJoined(roomJid);
        return;
    }
    const int32_t code = std::string_view(type) == "error" ? ErrorCode(stanza) : 0;
    if (SignalMucLeft) SignalMucLeft(roomJid, code);
}

void PresencePushTaskMuc::HandlePresence(const Jid& from, XmlElement* stanza) {
    if (xml::AttrText(stanza, "type") == "error") return;
    MucPresenceStatus status;
    // A host's own room is no room it entered: its occupants come here, with what the room tells its owner.
    FillMucStatus(from, stanza, &status);
    if (SignalStatusUpdate) SignalStatusUpdate(status);
}

void PresencePushTaskMuc::HandleMucPresence(Muc* room, const Jid& from, XmlElement* stanza) {
    MucPresenceStatus status;
    FillMucStatus(from, stanza, &status);
    const Jid roomJid = room->jid;
    if (SignalMucStatusUpdate) SignalMucStatusUpdate(roomJid, status);
}

void PresencePushTaskMuc::FillStatus(const Jid& from, XmlElement* stanza, MucPresenceStatus* out) {
    out->jid = from;
    if (xml::AttrText(stanza, "type") == "unavailable") {
        out->available = false;
        return;
    }
    out->available = true;
    if (XmlElement* status = xml::Child(stanza, "status")) out->status = CutText(xml::Body(status), STATUS_TEXT_LIMIT);
    if (XmlElement* priority = xml::Child(stanza, "priority")) {
        if (const std::optional<int32_t> value = LeadingNumber(xml::Body(priority))) out->priority = *value;
    }
    out->show = ShowFromText(xml::Body(xml::Child(stanza, "show")));
    if (XmlElement* caps = xml::Child(stanza, "c", NS_CAPS)) {
        out->know_capabilities = true;
        out->caps_node = xml::AttrText(caps, "node");
        out->version = xml::AttrText(caps, "ver");
        const std::string extensions = xml::AttrText(caps, "ext");
        out->voice_capability = ListHasToken(extensions, "voice-v1");
        out->video_capability = ListHasToken(extensions, "video-v1");
    }
    if (XmlElement* delay = xml::Child(stanza, "x", NS_DELAY)) out->sent_time = xml::AttrText(delay, "stamp");
    if (XmlElement* nick = xml::Child(stanza, "nick", NS_NICKNAME)) out->nick = xml::Body(nick);
}

void PresencePushTaskMuc::FillMucStatus(const Jid& from, XmlElement* stanza, MucPresenceStatus* out) {
    FillStatus(from, stanza, out);
    XmlElement* item = xml::Child(xml::Child(stanza, "x", NS_MUC_USER), "item", NS_MUC_USER);
    if (!item) return;
    out->affiliation = AffiliationFromText(xml::AttrText(item, "affiliation"));
    out->role = RoleFromText(xml::AttrText(item, "role"));
    out->real_jid = Jid(xml::AttrText(item, "jid"));
}

// ---- Requests

IqTask::IqTask(XmppPump& pump, const char* type, const Jid& to, Stanza payload)
    : XmppTask(pump), m_type(type), m_to(to), m_payload(std::move(payload)) {}

XmppTask::State IqTask::ProcessStart() {
    if (m_sent) return STATE_BLOCKED;
    m_sent = true;
    Stanza iq = Stanza::New(m_pump.Context(), "iq");
    const std::string id = m_pump.NextId();
    xml::SetAttr(iq.get(), "type", m_type);
    xml::SetAttr(iq.get(), "to", m_to.Str());
    xml::SetAttr(iq.get(), "id", id);
    xmpp_stanza_add_child(iq.get(), m_payload.get());
    if (m_pump.SendStanza(iq.get()) != 0) {
        if (SignalError) SignalError(this, nullptr);
        return STATE_ERROR;
    }
    m_pump.ExpectReply(id, m_to, REPLY_TIMEOUT_MS, [this](XmlElement* reply) { OnReply(reply); });
    return STATE_BLOCKED;
}

void IqTask::OnReply(XmlElement* reply) {
    m_state = STATE_DONE;
    if (reply && xml::AttrText(reply, "type") == "result") {
        HandleResult(reply);
    } else if (SignalError) {
        SignalError(this, reply ? xml::Child(reply, "error") : nullptr);
    }
}

MucGrantMembershipTask::MucGrantMembershipTask(XmppPump& pump, const Jid& room, const Jid& user)
    : IqTask(pump, "set", room, MakeQuery(pump.Context(), user)) {}

Stanza MucGrantMembershipTask::MakeQuery(_xmpp_ctx_t* context, const Jid& user) {
    Stanza query = Stanza::New(context, "query", NS_MUC_ADMIN);
    XmlElement* item = xml::AddChild(query.get(), "item");
    xml::SetAttr(item, "affiliation", "member");
    xml::SetAttr(item, "jid", user.BareJid().Str());
    return query;
}

MucRoomConfigTask::MucRoomConfigTask(XmppPump& pump, const Jid& room, const std::string& name,
                                     const std::string& description, const std::string& password,
                                     const std::vector<std::string>& features, int32_t max_users, bool members_only)
    : IqTask(pump, "set", room,
             MakeRequest(pump.Context(), name, description, password, features, max_users, members_only)) {}

Stanza MucRoomConfigTask::MakeRequest(_xmpp_ctx_t* context, const std::string& name, const std::string& description,
                                      const std::string& password, const std::vector<std::string>&, int32_t max_users,
                                      bool members_only) {
    Stanza query = Stanza::New(context, "query", NS_MUC_OWNER);
    XmlElement* form = xml::AddChild(query.get(), "x", NS_XDATA);
    xml::SetAttr(form, "type", "submit");
    const auto field = [form](const char* var, const char* type, const std::string& value) {
        XmlElement* row = xml::AddChild(form, "field");
        xml::SetAttr(row, "var", var);
        xml::SetAttr(row, "type", type);
        xml::AddText(xml::AddChild(row, "value"), value);
    };
    // Servers refuse a configuration form that does not say what it is, and the room would stand without its password
    // and its closed door.
    field("FORM_TYPE", "hidden", "http://jabber.org/protocol/muc#roomconfig");
    field("muc#roomconfig_roomname", "text-single", name);
    field("muc#roomconfig_roomdesc", "text-single", description);
    field("muc#roomconfig_maxusers", "text-single", std::to_string(max_users));
    field("muc#roomconfig_publicroom", "boolean", members_only ? "false" : "true");
    field("muc#roomconfig_membersonly", "boolean", members_only ? "true" : "false");
    if (!password.empty()) field("muc#roomconfig_roomsecret", "text-private", password);
    field("muc#roomconfig_passwordprotectedroom", "boolean", password.empty() ? "0" : "1");
    return query;
}

void MucRoomConfigTask::HandleResult(XmlElement*) {
    if (SignalConfigured) SignalConfigured(this);
}

MucRoomsLookupTask::MucRoomsLookupTask(XmppPump& pump, const Jid& service)
    : IqTask(pump, "get", service, MakeQuery(pump.Context())) {}

Stanza MucRoomsLookupTask::MakeQuery(_xmpp_ctx_t* context) { return Stanza::New(context, "query", NS_DISCO_ITEMS); }

MucRoomsInfo MucRoomsLookupTask::SplitName(const Jid& jid, const std::string& listed) {
    MucRoomsInfo room;
    room.jid = jid;
    const size_t open = listed.rfind('(');
    // The one character before the "(" is the blank in front of the count.
    room.name = open == std::string::npos || open == 0 ? listed : listed.substr(0, open - 1);
    room.occupants = LeadingNumber(open == std::string::npos ? listed : listed.substr(open + 1)).value_or(0);
    return room;
}

void MucRoomsLookupTask::HandleResult(XmlElement* reply) {
    XmlElement* query = xml::Child(reply, "query", NS_DISCO_ITEMS);
    if (!query) {
        if (SignalError) SignalError(this, nullptr);
        return;
    }
    for (XmlElement* item = xml::Child(query, "item", NS_DISCO_ITEMS); item;
         item = xml::Next(item, "item", NS_DISCO_ITEMS)) {
        const Jid jid(xml::AttrText(item, "jid"));
        if (!jid.IsValid()) {
            if (SignalError) SignalError(this, nullptr);
            return;
        }
        if (SignalRoom) SignalRoom(this, SplitName(jid, xml::AttrText(item, "name")));
    }
}

MucRoomDiscoveryTask::MucRoomDiscoveryTask(XmppPump& pump, const Jid& room)
    : IqTask(pump, "get", room, Stanza::New(pump.Context(), "query", NS_DISCO_INFO)), m_room(room) {}

void MucRoomDiscoveryTask::HandleResult(XmlElement* reply) {
    XmlElement* query = xml::Child(reply, "query", NS_DISCO_INFO);
    std::string name;
    std::vector<std::string> features;
    std::map<std::string, std::string> extended;
    if (XmlElement* identity = xml::Child(query, "identity")) name = xml::AttrText(identity, "name");
    for (XmlElement* feature = xml::Child(query, "feature"); feature; feature = xml::Next(feature, "feature")) {
        features.push_back(xml::AttrText(feature, "var"));
    }
    XmlElement* form = xml::Child(query, "x", NS_XDATA);
    for (XmlElement* field = xml::Child(form, "field"); field; field = xml::Next(field, "field")) {
        extended.emplace(xml::AttrText(field, "var"), xml::Body(xml::Child(field, "value")));
    }
    if (SignalResult) SignalResult(this, query != nullptr, name, features, extended);
}

}  // namespace buzz
