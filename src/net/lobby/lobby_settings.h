// Where the lobby is: the options of the "Multiplayer" section, each with a default that suits a server on this
// machine.
#pragma once

#include <string>

struct LobbySettings {
    std::string domain;      // the XMPP domain of the anonymous login
    std::string server;      // the host that the client connects to, port 5222
    std::string conference;  // the chat-room service
    std::string relayHost;   // the STUN server and TURN relay, port 3478
    std::string relayUser;
    std::string relayPassword;
    // A file of certificate authorities that the server's certificate must come from; the system's roots when empty.
    std::string certificateAuthority;

    static LobbySettings FromOptions();
};
