#include "net/lobby/lobby_settings.h"

#include "foundation/options.h"

namespace {

constexpr const char* SECTION = "Multiplayer";

std::string Option(const char* key, const char* fallback) {
    return std::string(TQGetPrivateProfileString(SECTION, key, fallback).View());
}

}  // namespace

LobbySettings LobbySettings::FromOptions() {
    LobbySettings settings;
    settings.domain = Option("Lobby Domain", "localhost");
    settings.server = Option("Lobby Server", "127.0.0.1");
    settings.conference = Option("Lobby Conference", ("conference." + settings.domain).c_str());
    settings.relayHost = Option("Lobby Relay Host", settings.server.c_str());
    settings.relayUser = Option("Lobby Relay User", "vantgard");
    settings.relayPassword = Option("Lobby Relay Password", "vantgard");
    settings.certificateAuthority = Option("Lobby Certificate Authority", "");
    return settings;
}
