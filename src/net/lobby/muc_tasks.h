// The chat-room tasks of the lobby: entering a room, following the presence of its occupants, granting membership,
// configuring a hosted room, listing the conference service's rooms and asking a room for its details. Each runs on
// the XMPP thread under the client's pump, and reports through its signals there.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "net/lobby/jid.h"
#include "net/lobby/xmpp_thread.h"

namespace buzz {

constexpr const char* NS_CLIENT = "jabber:client";
constexpr const char* NS_MUC = "http://jabber.org/protocol/muc";
constexpr const char* NS_MUC_USER = "http://jabber.org/protocol/muc#user";
constexpr const char* NS_MUC_ADMIN = "http://jabber.org/protocol/muc#admin";
constexpr const char* NS_MUC_OWNER = "http://jabber.org/protocol/muc#owner";
constexpr const char* NS_DISCO_ITEMS = "http://jabber.org/protocol/disco#items";
constexpr const char* NS_DISCO_INFO = "http://jabber.org/protocol/disco#info";
constexpr const char* NS_XDATA = "jabber:x:data";
constexpr const char* NS_CAPS = "http://jabber.org/protocol/caps";
constexpr const char* NS_DELAY = "jabber:x:delay";
constexpr const char* NS_NICKNAME = "http://jabber.org/protocol/nick";

// This player's own presence.
struct Status {
    enum Show : int32_t {
        SHOW_NONE = 0,
        SHOW_OFFLINE = 1,
        SHOW_XA = 2,
        SHOW_AWAY = 3,
        SHOW_DND = 4,
        SHOW_ONLINE = 5,
        SHOW_CHAT = 6
    };
    Jid jid;
    bool available = false;
    Show show = SHOW_NONE;
};

// What one presence stanza said.
struct PresenceStatus {
    Jid jid;
    int32_t priority = 0;
    Status::Show show = Status::SHOW_NONE;
    std::string status;
    std::string nick;
    bool available = false;
    bool know_capabilities = false;
    bool voice_capability = false;
    bool video_capability = false;
    std::string caps_node;
    std::string version;
    std::string sent_time;
};

struct MucPresenceStatus : PresenceStatus {
    enum Role : int32_t { ROLE_NONE = 0, ROLE_MODERATOR = 1, ROLE_PARTICIPANT = 2, ROLE_VISITOR = 3 };
    enum Affiliation : int32_t {
        AFFILIATION_NONE = 0,
        AFFILIATION_OWNER = 1,
        AFFILIATION_ADMIN = 2,
        AFFILIATION_MEMBER = 3
    };
    int32_t role = ROLE_NONE;
    int32_t affiliation = AFFILIATION_NONE;
    // The occupant's own address, where the room shows it to this player (it does to the room's owner).
    Jid real_jid;
};

// A room that this player has entered or is entering.
struct Muc {
    int32_t state = 0;  // 0 while the entry is pending
    Jid jid;
    Jid local_jid;
    std::map<std::string, MucPresenceStatus> members;
};

struct MucRoomsInfo {
    Jid jid;
    std::string name;
    int32_t occupants = 0;
};

// ---- Presence

class PresenceOutTaskMuc : public XmppTask {
public:
    using XmppTask::XmppTask;

    // 0, or 2 when the task has finished and sends nothing more.
    int SendDirected(const Jid& to, const Status& status);
    int SendDirectedWithPassword(const Jid& to, const Status& status, const std::string& password);
    int Send(const Status& status);
    int SendProbe(const Jid& to);
    Stanza TranslateStatus(const Status& status) const;
    Stanza TranslateStatusPassword(const Status& status, const std::string& password) const;
    State ProcessStart() override;

private:
    int Queue(Stanza stanza, const Jid* to);
    std::deque<Stanza> m_queued;
};

class PresencePushTaskMuc : public XmppTask {
public:
    PresencePushTaskMuc(XmppPump& pump, std::map<Jid, std::unique_ptr<Muc>>* rooms) : XmppTask(pump), m_rooms(rooms) {}

    bool HandleStanza(XmlElement* stanza) override;
    State ProcessStart() override;
    void HandlePresence(const Jid& from, XmlElement* stanza);
    void HandleMucPresence(Muc* room, const Jid& from, XmlElement* stanza);
    static void FillStatus(const Jid& from, XmlElement* stanza, MucPresenceStatus* out);
    static void FillMucStatus(const Jid& from, XmlElement* stanza, MucPresenceStatus* out);
    // Dispatches one presence, as ProcessStart does with each that it took.
    void Dispatch(XmlElement* stanza);

    std::function<void(const MucPresenceStatus&)> SignalStatusUpdate;
    std::function<void(const Jid&)> SignalMucJoined;
    std::function<void(const Jid&, int32_t)> SignalMucLeft;
    std::function<void(const Jid&, const MucPresenceStatus&)> SignalMucStatusUpdate;

private:
    std::map<Jid, std::unique_ptr<Muc>>* m_rooms = nullptr;
    std::deque<Stanza> m_queued;
};

// ---- Requests with a reply

// An "iq" that waits at most 15 seconds for its reply.
class IqTask : public XmppTask {
public:
    static constexpr uint32_t REPLY_TIMEOUT_MS = 15000;

    IqTask(XmppPump& pump, const char* type, const Jid& to, Stanza payload);
    State ProcessStart() override;
    virtual void HandleResult(XmlElement* reply) = 0;

    // An error reply, or none at all (null) in time.
    std::function<void(IqTask*, XmlElement*)> SignalError;

private:
    void OnReply(XmlElement* reply);

    std::string m_type;
    Jid m_to;
    Stanza m_payload;
    bool m_sent = false;
};

class MucGrantMembershipTask : public IqTask {
public:
    MucGrantMembershipTask(XmppPump& pump, const Jid& room, const Jid& user);
    static Stanza MakeQuery(_xmpp_ctx_t* context, const Jid& user);
    void HandleResult(XmlElement*) override {}
};

class MucRoomConfigTask : public IqTask {
public:
    MucRoomConfigTask(XmppPump& pump, const Jid& room, const std::string& name, const std::string& description,
                      const std::string& password, const std::vector<std::string>& features, int32_t max_users,
                      bool members_only);
    static Stanza MakeRequest(_xmpp_ctx_t* context, const std::string& name, const std::string& description,
                              const std::string& password, const std::vector<std::string>& features, int32_t max_users,
                              bool members_only);
    void HandleResult(XmlElement* reply) override;

    std::function<void(MucRoomConfigTask*)> SignalConfigured;
};

class MucRoomsLookupTask : public IqTask {
public:
    MucRoomsLookupTask(XmppPump& pump, const Jid& service);
    static Stanza MakeQuery(_xmpp_ctx_t* context);
    void HandleResult(XmlElement* reply) override;
    // The name as listed and the occupant count that a service may have written into it.
    static MucRoomsInfo SplitName(const Jid& jid, const std::string& listed);

    std::function<void(MucRoomsLookupTask*, const MucRoomsInfo&)> SignalRoom;
};

// The room's own information: its features and the fields of its information form.
class MucRoomDiscoveryTask : public IqTask {
public:
    MucRoomDiscoveryTask(XmppPump& pump, const Jid& room);
    void HandleResult(XmlElement* reply) override;
    const Jid& room() const { return m_room; }

    std::function<void(MucRoomDiscoveryTask*, bool exists, const std::string& name,
                       const std::vector<std::string>& features,
                       const std::map<std::string, std::string>& extended_info)>
        SignalResult;

private:
    Jid m_room;
};

}  // namespace buzz
