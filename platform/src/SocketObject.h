// Internal: the object behind a SOCKET value, and what the socket calls and the event thread share.
#pragma once

#include "plat/socket.h"

#include <cstdint>
#include <memory>
#include <mutex>

namespace plat::detail
{

enum class SocketLink
{
    None,
    Connecting,
    Connected,
    Failed
};

struct SocketObject
{
    SocketObject(SOCKET id, int fd) : id(id), fd(fd) {}
    // The descriptor is closed with the last reference, so a call still running on another thread (or the
    // event thread) never reaches a descriptor number that was handed out again.
    ~SocketObject();

    const SOCKET id;
    const int fd;

    std::mutex mutex;
    // Guarded by mutex.
    bool closed = false;
    bool nonBlocking = false;
    bool watched = false; // in the event thread's set
    SocketLink link = SocketLink::None;
    bool sendShut = false;
    bool peerClosed = false; // the peer's end of data (or a reset) was seen
    int lostErrno = 0;       // why an established connection broke, once the system has told it
    WSAEVENT event = nullptr;
    LONG selected = 0;
    LONG recorded = 0;
    int errors[FD_MAX_EVENTS] = {};
    bool readEnabled = false;
    bool writeEnabled = false;
    bool closeRecorded = false;
};

using SocketPtr = std::shared_ptr<SocketObject>;

// Fails with WSANOTINITIALISED before start-up.
bool wsaStarted();
// The open socket of a value; null with WSANOTINITIALISED or WSAENOTSOCK.
SocketPtr findSocket(SOCKET s);
// Without touching the last error (for the event thread).
SocketPtr findSocketQuiet(SOCKET s);

// Errors that end an established connection, and what WinSock reports for them afterwards.
bool connectionLost(int err);
int lostConnectionError(int err);

// Event recording; the calls taking a SocketObject run under its mutex.
// Records what the socket's state (poll bits) allows under the selection and the re-enabling rules.
void noteSocketState(SocketObject& socket, uint32_t pollBits);
// Takes in an error read from the system (SO_ERROR or a failed call): a failed connect or a lost connection.
void noteSocketError(SocketObject& socket, int err);
// The socket's poll bits right now.
uint32_t pollSocket(const SocketObject& socket);

// Starts the event thread when it does not run; false with the last error set. Call without a socket's mutex.
bool startSocketWatcher();
// Puts the socket in the event thread's set; false with the last error set.
bool watchSocket(SocketObject& socket);
void unwatchSocket(SocketObject& socket);
// Ends the event thread (the last wsaCleanup).
void stopSocketWatcher();

} // namespace plat::detail
