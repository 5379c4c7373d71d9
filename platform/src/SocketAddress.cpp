// IPv4 address text and name lookup.
#include "SocketObject.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

namespace plat
{

namespace
{

// What gethostbyname hands out: the calling thread's, until its next call.
struct HostEntry
{
    hostent entry{};
    std::string name;
    std::vector<in_addr> addresses;
    std::vector<char*> addressList;
    char* noAliases[1] = {nullptr};
};

// Up to 35 addresses, as WinSock hands out.
constexpr size_t kMaxAddresses = 35;

int lookupError(int code)
{
    switch (code)
    {
    case EAI_NONAME:
        return WSAHOST_NOT_FOUND;
    case EAI_AGAIN:
        return WSATRY_AGAIN;
    case EAI_NODATA:
    case EAI_ADDRFAMILY:
        return WSANO_DATA;
    case EAI_MEMORY:
        return WSAENOBUFS;
    case EAI_SYSTEM:
        return wsaErrorFromErrno(errno);
    default:
        return WSANO_RECOVERY;
    }
}

int digitValue(char c, int base)
{
    int v;
    if (c >= '0' && c <= '9')
        v = c - '0';
    else if (c >= 'a' && c <= 'f')
        v = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
        v = c - 'A' + 10;
    else
        return -1;
    return v < base ? v : -1;
}

} // namespace

hostent* gethostbyname(const char* name)
{
    if (!detail::wsaStarted())
        return nullptr;
    if (name == nullptr)
    {
        setLastError(WSAEFAULT);
        return nullptr;
    }
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const int code = ::getaddrinfo(name, nullptr, &hints, &found);
    if (code != 0)
    {
        setLastError(static_cast<DWORD>(lookupError(code)));
        return nullptr;
    }
    thread_local HostEntry host;
    host.name = name;
    host.addresses.clear();
    for (const addrinfo* a = found; a != nullptr && host.addresses.size() < kMaxAddresses; a = a->ai_next)
    {
        if (a->ai_family != AF_INET || a->ai_addrlen < sizeof(sockaddr_in))
            continue;
        const in_addr address = reinterpret_cast<const sockaddr_in*>(a->ai_addr)->sin_addr;
        bool known = false;
        for (const in_addr& seen : host.addresses)
            known = known || seen.s_addr == address.s_addr;
        if (!known)
            host.addresses.push_back(address);
    }
    ::freeaddrinfo(found);
    if (host.addresses.empty())
    {
        setLastError(WSANO_DATA);
        return nullptr;
    }
    host.addressList.clear();
    for (in_addr& address : host.addresses)
        host.addressList.push_back(reinterpret_cast<char*>(&address));
    host.addressList.push_back(nullptr);
    host.entry.h_name = host.name.data();
    host.entry.h_aliases = host.noAliases;
    host.entry.h_addrtype = AF_INET;
    host.entry.h_length = sizeof(in_addr);
    host.entry.h_addr_list = host.addressList.data();
    return &host.entry;
}

ULONG inet_addr(const char* text)
{
    if (text == nullptr)
        return INADDR_NONE;
    uint64_t parts[4];
    int count = 0;
    const char* p = text;
    for (;;)
    {
        if (count == 4)
            return INADDR_NONE;
        int base = 10;
        if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X'))
        {
            base = 16;
            p += 2;
        }
        else if (p[0] == '0')
        {
            base = 8;
        }
        const char* start = p;
        uint64_t value = 0;
        for (int d; (d = digitValue(*p, base)) >= 0; ++p)
        {
            value = value * static_cast<unsigned>(base) + static_cast<unsigned>(d);
            if (value > 0xFFFFFFFFu)
                return INADDR_NONE;
        }
        if (p == start)
            return INADDR_NONE;
        parts[count++] = value;
        if (*p == '\0')
            break;
        if (*p != '.')
            return INADDR_NONE;
        ++p;
    }
    // The last part fills the bytes that no part before it took.
    uint64_t address = 0;
    for (int i = 0; i < count - 1; ++i)
    {
        if (parts[i] > 0xFF)
            return INADDR_NONE;
        address |= parts[i] << (24 - 8 * i);
    }
    const uint64_t lastLimit = 0xFFFFFFFFu >> (8 * (count - 1));
    if (parts[count - 1] > lastLimit)
        return INADDR_NONE;
    address |= parts[count - 1];
    return htonl(static_cast<uint32_t>(address));
}

char* inet_ntoa(in_addr address)
{
    thread_local char text[16];
    const auto* b = reinterpret_cast<const unsigned char*>(&address.s_addr);
    std::snprintf(text, sizeof text, "%u.%u.%u.%u", b[0], b[1], b[2], b[3]);
    return text;
}

} // namespace plat
