// A session object over the direct provider in a process of its own, with its own socket, driven by lines of text.
// The process pumps its session between commands, as a program's frames would.
//
//     SessionProcess host;
//     host.Ask("host sesame");          // "ok 1"
//     SessionProcess ann;
//     ann.Ask("join Ann sesame 127.0.0.1");
//     ann.Ask("waitslots 1 Host,2 Ann");
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

#include "support/environment.h"

class SessionProcess {
public:
    // In the network namespace of that name, when one is given.
    explicit SessionProcess(const std::string& networkNamespace = {});
    ~SessionProcess();
    SessionProcess(const SessionProcess&) = delete;
    SessionProcess& operator=(const SessionProcess&) = delete;

    // The answer to one command, or "no answer" when the process gave none in time.
    std::string Ask(std::string_view command, int timeoutMs = 60000);
    // Gone at once, without a word to anybody.
    void Kill();

private:
    pid_t m_pid = -1;
    int m_socket = -1;
    std::string m_buffer;
};
