// WinSock-shaped TCP/IPv4 sockets over POSIX sockets. Addresses, address families, socket levels and options,
// MSG_* flags and FIONBIO / FIONREAD are the POSIX ones (sockaddr_in, htons, AF_INET, SOL_SOCKET...); errors
// are WinSock numbers in the thread's last error (wsaGetLastError is getLastError, as on Windows).
//
// Network events follow WSAEventSelect: one internal thread watches the selected sockets and records
// FD_CONNECT, FD_READ, FD_WRITE and FD_CLOSE with WinSock's re-enabling rules, then sets the socket's event
// object, so a thread can wait for many sockets with waitForMultipleObjects. Sends never raise SIGPIPE.
//
// Call these as plat::socket, plat::connect...: POSIX enum and struct arguments (SOCK_STREAM, in_addr) would
// otherwise bring the C library's functions of the same names in as well.
#pragma once

#include "plat/error.h"
#include "plat/types.h"

#include <netdb.h>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/socket.h>

namespace plat
{

// Small positive values (they fit an int), never reused while the socket is open.
using SOCKET = uintptr_t;
using WSAEVENT = HANDLE;

inline constexpr SOCKET INVALID_SOCKET = ~SOCKET{0};
inline constexpr int SOCKET_ERROR = -1;
inline const WSAEVENT WSA_INVALID_EVENT = nullptr;

inline constexpr DWORD WSA_FLAG_OVERLAPPED = 0x01;

// shutdown kinds.
inline constexpr int SD_RECEIVE = 0;
inline constexpr int SD_SEND = 1;
inline constexpr int SD_BOTH = 2;

// WinSock error numbers.
inline constexpr int WSAEINTR = 10004;
inline constexpr int WSAEBADF = 10009;
inline constexpr int WSAEACCES = 10013;
inline constexpr int WSAEFAULT = 10014;
inline constexpr int WSAEINVAL = 10022;
inline constexpr int WSAEMFILE = 10024;
inline constexpr int WSAEWOULDBLOCK = 10035;
inline constexpr int WSAEINPROGRESS = 10036;
inline constexpr int WSAEALREADY = 10037;
inline constexpr int WSAENOTSOCK = 10038;
inline constexpr int WSAEDESTADDRREQ = 10039;
inline constexpr int WSAEMSGSIZE = 10040;
inline constexpr int WSAEPROTOTYPE = 10041;
inline constexpr int WSAENOPROTOOPT = 10042;
inline constexpr int WSAEPROTONOSUPPORT = 10043;
inline constexpr int WSAESOCKTNOSUPPORT = 10044;
inline constexpr int WSAEOPNOTSUPP = 10045;
inline constexpr int WSAEPFNOSUPPORT = 10046;
inline constexpr int WSAEAFNOSUPPORT = 10047;
inline constexpr int WSAEADDRINUSE = 10048;
inline constexpr int WSAEADDRNOTAVAIL = 10049;
inline constexpr int WSAENETDOWN = 10050;
inline constexpr int WSAENETUNREACH = 10051;
inline constexpr int WSAENETRESET = 10052;
inline constexpr int WSAECONNABORTED = 10053;
inline constexpr int WSAECONNRESET = 10054;
inline constexpr int WSAENOBUFS = 10055;
inline constexpr int WSAEISCONN = 10056;
inline constexpr int WSAENOTCONN = 10057;
inline constexpr int WSAESHUTDOWN = 10058;
inline constexpr int WSAETIMEDOUT = 10060;
inline constexpr int WSAECONNREFUSED = 10061;
inline constexpr int WSAELOOP = 10062;
inline constexpr int WSAENAMETOOLONG = 10063;
inline constexpr int WSAEHOSTDOWN = 10064;
inline constexpr int WSAEHOSTUNREACH = 10065;
inline constexpr int WSAVERNOTSUPPORTED = 10092;
inline constexpr int WSANOTINITIALISED = 10093;
inline constexpr int WSAHOST_NOT_FOUND = 11001;
inline constexpr int WSATRY_AGAIN = 11002;
inline constexpr int WSANO_RECOVERY = 11003;
inline constexpr int WSANO_DATA = 11004;
inline constexpr int WSA_IO_PENDING = 997; // overlapped I/O is not offered; callers may still test for it

// Network events (WSAEventSelect / WSAEnumNetworkEvents). Only these four are supported.
inline constexpr int FD_READ_BIT = 0;
inline constexpr int FD_WRITE_BIT = 1;
inline constexpr int FD_CONNECT_BIT = 4;
inline constexpr int FD_CLOSE_BIT = 5;
inline constexpr int FD_MAX_EVENTS = 10;
inline constexpr LONG FD_READ = 1 << FD_READ_BIT;
inline constexpr LONG FD_WRITE = 1 << FD_WRITE_BIT;
inline constexpr LONG FD_CONNECT = 1 << FD_CONNECT_BIT;
inline constexpr LONG FD_CLOSE = 1 << FD_CLOSE_BIT;

struct WSANETWORKEVENTS
{
    LONG lNetworkEvents = 0;
    int iErrorCode[FD_MAX_EVENTS] = {};
};

struct WSADATA
{
    WORD wVersion = 0;     // the version the caller is to use (low byte major, high byte minor)
    WORD wHighVersion = 0; // the highest version offered: 2.2
};

// Start-up is reference counted: every successful wsaStartup needs one wsaCleanup. The result is the error
// number itself (0 on success); WSAVERNOTSUPPORTED below version 1.0, WSAEFAULT without data. Every other call
// fails with WSANOTINITIALISED before start-up. The last wsaCleanup closes the sockets still open and stops the
// event thread.
int wsaStartup(WORD versionRequested, WSADATA* data);
int wsaCleanup();

int wsaGetLastError();
void wsaSetLastError(int error);

// The WinSock number that stands for a POSIX errno value (WSAEINVAL for one without a counterpart).
int wsaErrorFromErrno(int err);

// New sockets are blocking, as on Windows. wsaSocket takes no protocol info or group (both must be 0);
// WSA_FLAG_OVERLAPPED is accepted and has no effect.
SOCKET socket(int af, int type, int protocol);
SOCKET wsaSocket(int af, int type, int protocol, const void* protocolInfo, UINT group, DWORD flags);

// Closes at once for the caller; a selected socket records nothing more and its event object is left alone.
int closesocket(SOCKET s);

// On a non-blocking socket the attempt goes on in the background and the call fails with WSAEWOULDBLOCK;
// FD_CONNECT tells the outcome. wsaConnect takes no connect data and no quality of service (all null).
int connect(SOCKET s, const sockaddr* name, int nameLength);
int wsaConnect(SOCKET s, const sockaddr* name, int nameLength, const void* callerData, void* calleeData,
               const void* sqos, const void* gqos);

// On a non-blocking socket send may take part of the data; it then re-enables FD_WRITE like WSAEWOULDBLOCK,
// since the rest can only go once the socket is writable again. recv re-enables FD_READ.
int send(SOCKET s, const char* buffer, int length, int flags);
int recv(SOCKET s, char* buffer, int length, int flags);

int shutdown(SOCKET s, int how);

// FIONBIO (0 blocking, otherwise non-blocking; blocking is refused with WSAEINVAL while events are selected)
// and FIONREAD (bytes waiting).
int ioctlsocket(SOCKET s, LONG command, ULONG* argument);

// Passed to the system; SO_ERROR reads a WinSock number.
int setsockopt(SOCKET s, int level, int optionName, const char* optionValue, int optionLength);
int getsockopt(SOCKET s, int level, int optionName, char* optionValue, int* optionLength);

// IPv4 name lookup. The result lives in the calling thread until its next call; null with WSAHOST_NOT_FOUND,
// WSATRY_AGAIN, WSANO_RECOVERY or WSANO_DATA.
hostent* gethostbyname(const char* name);

// "a.b.c.d", "a.b.c", "a.b" or "a", each part decimal, octal (leading 0) or hex (0x), in network byte order;
// INADDR_NONE for anything else.
ULONG inet_addr(const char* text);
// Dotted text in a buffer of the calling thread, valid until its next call.
char* inet_ntoa(in_addr address);

// Manual-reset, initially unsignalled event objects (plat events; waitable with the kernel waits).
WSAEVENT wsaCreateEvent();
BOOL wsaCloseEvent(WSAEVENT event);

// Selects the events to record for the socket and the event object to set when one is recorded; a new call
// replaces the old selection and clears the record; a mask of 0 cancels. Makes the socket non-blocking.
// Events that hold already (data waiting, send possible, connection closed) are recorded at once.
int wsaEventSelect(SOCKET s, WSAEVENT event, LONG networkEvents);
// Hands out and clears the recorded events, and resets eventObject when given.
int wsaEnumNetworkEvents(SOCKET s, WSAEVENT eventObject, WSANETWORKEVENTS* networkEvents);

} // namespace plat
