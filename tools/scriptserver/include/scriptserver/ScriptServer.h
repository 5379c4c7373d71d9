#pragma once

#include "scriptserver/Script.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace scriptserver
{

struct Outcome
{
    bool ok = false;
    // Why not: the step (number, description), what went wrong and, for a frame, both byte dumps.
    std::string report;
};

// Listens on 127.0.0.1 and plays its script on a background thread for the first connection (or, looping, for
// each connection in turn). Once the steps are done it holds the connection, reading and dropping what the
// client sends (unless a step stopped reading), until the client closes it or the server stops. Given several
// scripts, it plays the first for the first connection, the second for the next one, and so on: a client that
// leaves a server and comes back (as the character-select page does with the login server) meets the script of
// its second visit.
class ScriptServer
{
public:
    using ms = std::chrono::milliseconds;
    static constexpr ms forever = ms::max();

    explicit ScriptServer(Script script, bool loop = false);
    // One script per connection, in turn; looping starts over after the last.
    explicit ScriptServer(std::vector<Script> scripts, bool loop = false);
    ~ScriptServer();
    ScriptServer(const ScriptServer&) = delete;
    ScriptServer& operator=(const ScriptServer&) = delete;

    // Called on the server's thread with each step's description once the step went through (set before start).
    void setTrace(std::function<void(const std::string&)> trace) { trace_ = std::move(trace); }

    // Port 0 lets the kernel choose a free port. Answers the port listened on, or 0 (wait() tells why).
    uint16_t start(uint16_t port = 0);
    // The outcome once the steps are done or one has failed; a timeout report names the step still running.
    // Looping, only a failure ends the wait.
    Outcome wait(ms timeout);
    // True once the server has nothing left to do (the held connection ended).
    bool waitFinished(ms timeout);
    // Ends the play and closes everything; a play cut short reports the step it was at.
    void stop();

private:
    class Connection;

    void run();
    void decide(bool ok, std::string report);
    void setProgress(std::string progress);
    int acceptOne();
    bool play(Connection& c);
    // Empty when the step went through, the problem when it failed, nothing when the server is stopping.
    std::optional<std::string> runStep(Connection& c, const Step& step, const std::string& where);
    std::optional<std::string> expectFrame(Connection& c, const Payload& expected, const std::string& where);
    void hold(Connection& c);

    const std::vector<Script> scripts_;
    const Script* script_ = nullptr; // the one being played
    const bool loop_;
    int listenFd_ = -1;
    int wakeRead_ = -1;
    int wakeWrite_ = -1;
    std::thread thread_;
    int connection_ = 0; // counts accepted connections; server thread only

    std::mutex mutex_;
    std::condition_variable changed_;
    bool decided_ = false;
    bool finished_ = false;
    Outcome outcome_;
    std::string progress_; // where the play is, for timeout and stop reports
    std::function<void(const std::string&)> trace_;
};

} // namespace scriptserver
