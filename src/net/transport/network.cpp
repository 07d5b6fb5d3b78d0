// CNetwork: the providers, the choice of a session, hosting and joining, and the opening and closing of a session.
#include "net/transport/network.h"

#include <SDL.h>

#include "foundation/lua.h"
#include "net/transport/session_list.h"

namespace {

constexpr const char* IDLE_TIMER_HINT = "SDL_IOS_IDLE_TIMER_DISABLED";

struct ProviderRow {
    DP_ProviderID id;
    const char* name;
    int type;
};
constexpr ProviderRow PROVIDERS[] = {
    {DP_PROVIDER_ENET, "TCP/IP", CNetwork::SERV_PROV_TCP_IP},
    {DP_PROVIDER_JINGLE, "NORRASK", CNetwork::SERV_PROV_JINGLE},
    {DP_PROVIDER_GAMEKIT, "GAMEKIT", CNetwork::SERV_PROV_GAMEKIT},
};

const ProviderRow* FindProvider(DP_ProviderID id) {
    for (const ProviderRow& row : PROVIDERS) {
        if (row.id == id) return &row;
    }
    return nullptr;
}

}  // namespace

CNetwork::CNetwork(NetworkHooks& hooks) : m_hooks(hooks) {
    for (int slot = 0; slot < MAX_PLAYERS; ++slot) m_window[slot].Initialize(slot);
    m_systemWindow.Initialize(CNetworkWindow::SYSTEM_WINDOW);
}

CNetwork::~CNetwork() {
    if (m_bSessionOpen) OnCloseSession();
}

// ---- Providers

bool CNetwork::EnumerateServiceProviders() {
    m_bServiceProvidersEnumerated = true;
    m_nServiceProvider = -1;
    m_nServiceProviders = 0;
    m_transport.EnumConnections([this](DP_ProviderID id, std::string_view name, std::string_view description) {
        return CNetworkEnumServiceProvidersCallback(id, name, description);
    });
    return true;
}

// Providers that the session object has no name for are left out.
bool CNetwork::CNetworkEnumServiceProvidersCallback(DP_ProviderID id, std::string_view, std::string_view) {
    const ProviderRow* row = FindProvider(id);
    if (!row || m_nServiceProviders >= MAX_SERVICE_PROVIDERS) return true;
    m_nServiceProviderID[m_nServiceProviders] = id;
    m_sServiceProviderName[m_nServiceProviders] = row->name;
    ++m_nServiceProviders;
    return true;
}

bool CNetwork::GetServiceProviderType(int index, int& type) const {
    const ProviderRow* row =
        index >= 0 && index < m_nServiceProviders ? FindProvider(m_nServiceProviderID[index]) : nullptr;
    type = row ? row->type : 0;
    return row != nullptr;
}

bool CNetwork::SelectServiceProvider(int index) {
    if (!m_bServiceProvidersEnumerated || index < 0 || index >= m_nServiceProviders) return false;
    m_bServiceProviderSelected = true;
    m_nServiceProvider = index;
    LuaSetGlobal("mp_backend_type", static_cast<int32_t>(m_nServiceProviderID[index]));
    m_transport.SetProvider(m_nServiceProviderID[index]);
    return true;
}

void CNetwork::UnselectServiceProvider() {
    m_bServiceProviderSelected = false;
    m_nServiceProvider = -1;
    m_transport.Close();
}

bool CNetwork::InitializeConnectionToServiceProvider(bool hosting) {
    if (!hosting) PutTypedPasswordIntoSession();
    m_bConnectionInitialized =
        m_transport.InitializeConnection(m_nSession, m_sVersionText.c_str(), hosting ? 2 : 1) == DPWrapper::RESULT_OK;
    return m_bConnectionInitialized;
}

bool CNetwork::CheckForServiceProviderConnection() const {
    const IDPProvider* provider = m_transport.GetProvider();
    return provider && provider->IsBackendConnected();
}

// ---- Sessions

bool CNetwork::SelectSession(int index) {
    const std::optional<CString> password = session_list::Text(index, "password");
    if (!password) return false;
    m_nSession = index;
    m_hooks.OnSessionPasswordChosen(*password);
    m_bSessionSelected = true;
    return true;
}

void CNetwork::UnselectSession() {
    m_bSessionSelected = false;
    m_nSession = -1;
}

void CNetwork::RequestSessionDetails(int index) {
    SelectSession(index);
    m_transport.RequestSessionDetails(index);
}

bool CNetwork::GetPasswordRequiredForSelectedSession() const {
    return (session_list::Number(m_nSession, "flags") & SESSION_FLAG_PASSWORD) != 0;
}

void CNetwork::SetMaxPlayers(int count) {
    if (count <= MAX_PLAYERS) m_nMaxPlayers = count;
}

void CNetwork::SetApplicationOptions(bool direct, bool) { m_nSessionFlags = direct ? 1 : 0; }

void CNetwork::SetInSessionOptions() {
    if (!m_bSessionOpen || !m_bIsHost) return;
    const int32_t flags = HostedSessionFlags();
    m_transport.SetFlags(m_nSession, m_bJoinEnabled ? flags : flags | DPWrapper::JOIN_CLOSED_FLAGS);
}

// A session hosted with a password says so in its flags, or its host would take any password.
int32_t CNetwork::HostedSessionFlags() const {
    const bool password = m_bSessionPasswordSet && !m_sSessionPassword.IsEmpty();
    return m_nSessionFlags | (password ? SESSION_FLAG_PASSWORD : 0);
}

// A direct join's entry is written by the connection screen with an empty password; the password that the player
// typed goes in its place, or a session that asks for one could never be joined by its address.
void CNetwork::PutTypedPasswordIntoSession() const {
    if (m_bSessionPasswordSet && m_nSession >= 0 && session_list::HasEntry(m_nSession)) {
        session_list::SetText(m_nSession, "password", m_sSessionPassword.View());
    }
}

// ---- Hosting and joining

bool CNetwork::HostNewSession() {
    if (!m_bConnectionInitialized || m_bSessionOpen || !m_bSessionNameSet) return false;
    const int session = session_list::Length() + 1;
    m_nSession = session;
    session_list::NewEntry(session);
    session_list::SetNumber(session, "flags", HostedSessionFlags());
    session_list::SetNumber(session, "max_players", m_nMaxPlayers);
    session_list::SetText(session, "name", m_sSessionName.View());
    session_list::SetText(session, "password", m_sSessionPassword.View());
    session_list::SetText(session, "description", m_sSessionDescription.View());
    session_list::SetNumber(session, "port", DIRECTPLAY_PORT_DEFAULT);

    int result = DPWrapper::RESULT_PENDING;
    while (result == DPWrapper::RESULT_PENDING) result = m_transport.Open(session, 2, m_sLocalPlayerName.c_str());
    if (result != DPWrapper::RESULT_OK) return false;

    m_bJoinEnabled = m_bSessionOpen = m_bIsHost = true;
    OnOpenSession();
    return true;
}

bool CNetwork::JoinSelectedSession(int& error) {
    if (!m_bSessionSelected) {
        error = ERROR_CANNOTCONNECT;
        return false;
    }
    PutTypedPasswordIntoSession();
    const int result = m_transport.Open(m_nSession, 1, m_sLocalPlayerName.c_str());
    if (result == DPWrapper::RESULT_PENDING) {
        error = ERROR_CONNECTING;
        return false;
    }
    m_sSessionName = session_list::Text(m_nSession, "name").value_or(CString());
    m_bSessionNameSet = true;
    switch (result) {
        case DPWrapper::RESULT_OK:
            m_bSessionOpen = true;
            m_bIsHost = false;
            OnOpenSession();
            return true;
        case DPWrapper::RESULT_BAD_PASSWORD: error = ERROR_INVALIDPASSWORD; break;
        case DPWrapper::RESULT_ROOM_FULL: error = ERROR_ROOMFULL; break;
        default: error = ERROR_CANNOTCONNECT; break;
    }
    return false;
}

void CNetwork::CloseSession(bool silent) {
    if (!silent) {
        m_hooks.OnMultiplayerSessionToClose();
        if (!m_bSessionOpen) return;
    }
    OnCloseSession();
}

void CNetwork::OnOpenSession() {
    m_nHostPlayerSlot = m_nLocalPlayerSlot = -1;
    m_nPlayerSlots = 0;
    for (int slot = 0; slot < MAX_PLAYERS; ++slot) {
        m_players[slot] = {};
        m_window[slot].Initialize(slot);
    }
    m_systemWindow.Initialize(CNetworkWindow::SYSTEM_WINDOW);
    m_listedPlayerListVersion.reset();
    m_transport.TakeDepartures();
    m_hooks.OnMultiplayerSessionOpen(m_sSessionOpenText, m_sKickText, m_sSessionThirdText);
    SDL_SetHint(IDLE_TIMER_HINT, "1");
}

void CNetwork::OnCloseSession() {
    SDL_SetHint(IDLE_TIMER_HINT, "0");
    // A join that the host refused is no open session, but its provider may still hold the connection.
    if (!m_bSessionOpen && !m_bConnectionInitialized && !m_transport.IsConnected()) return;

    m_hooks.OnMultiplayerSessionClose();
    if (m_bPlayerCreated && m_transport.DestroyPlayer(m_nLocalPlayerID) == 1) m_bPlayerCreated = false;
    for (int slot = MAX_PLAYERS - 1; slot >= 0; --slot) {
        m_window[slot].FlushOutgoing(*this);
        m_window[slot].ShutDown(*this);
        m_players[slot] = {};
    }
    m_nPlayerSlots = 0;
    m_transport.CloseSession();

    m_bConnectionInitialized = m_bServiceProvidersEnumerated = m_bSessionSelected = m_bSessionNameSet = false;
    m_bSessionPasswordSet = m_bJoinEnabled = m_bSessionOpen = m_bIsHost = false;
    m_bPlayerNameSet = m_bPlayerCreated = false;
    m_nSession = -1;
    m_sSessionName.Empty();
    m_sSessionPassword.Empty();
    m_sLocalPlayerName.Empty();
    m_nMaxPlayers = MAX_PLAYERS;
    m_nSessionFlags = 0;
    m_nLocalPlayerID = 0;
    m_nHostPlayerSlot = m_nLocalPlayerSlot = -1;

    for (int slot = 0; slot < MAX_PLAYERS; ++slot) {
        m_players[slot] = {};
        m_window[slot].Initialize(slot);
        LuaCall("clearCharacterSlot", slot + 1, false);
        LuaCall("clearPlayerSlot", slot + 1, false);
    }
    m_systemWindow.RemoveAllFromQueues();
    m_systemWindow.Initialize(CNetworkWindow::SYSTEM_WINDOW);
}
