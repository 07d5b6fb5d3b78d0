// One run of the program, from SDL and Lua up to the application object and back down. One exists at a time, but a
// process may have many in turn.
#pragma once

#include <memory>
#include <vector>

#include "foundation/log.h"
#include "foundation/string.h"

class CTavoshMivrel;
struct CommandLine;

struct ProgramSettings {
    // The words after the program's name.
    std::vector<CString> arguments;
    // Where empty, the platform's.
    CString installFolder;
    CString homeFolder;
};

class Program {
public:
    // Ready for its main loop. Null, with the reason logged, when it cannot run.
    static std::unique_ptr<Program> Start(const ProgramSettings& settings);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    CTavoshMivrel& Application() const { return *m_application; }

private:
    explicit Program(const CommandLine& commandLine);
    bool StartApplication(const CommandLine& commandLine);

    MessageBoxSink m_outerMessageBoxSink;
    AssertionHandler m_outerAssertionHandler;
    std::unique_ptr<CTavoshMivrel> m_application;
    bool m_consoleOpen = false;
};
