#include "game/net/ClientSocket.h"

#include "game/core/ClientEvents.h"
#include "game/core/GlobalProvider.h"

#include "plat/window.h"

#include <cstring>

ClientSocket::~ClientSocket()
{
    shutdown();
}

void ClientSocket::shutdown()
{
    if (link_ != nullptr)
        link_->release();
    link_ = nullptr;
    if (factory_ != nullptr)
        factory_->shutdown();
    factory_ = nullptr;
    connected_ = false;
}

bool ClientSocket::init()
{
    connected_ = false;
    if (factory_ == nullptr && Tavik::getClientSocketFactory(&factory_) == 0)
        factory_ = nullptr;
    if (factory_ == nullptr)
        return false;
    if (link_ == nullptr)
        link_ = factory_->createClientLink(0, this);
    return link_ != nullptr;
}

int ClientSocket::connect(const char* host, int port, const void* proxySettings)
{
    if (link_ == nullptr)
        return 0;
    return link_->connect(host, port, static_cast<const Tavik::ProxySettings*>(proxySettings));
}

void ClientSocket::close()
{
    if (link_ != nullptr)
        link_->close();
}

int ClientSocket::send(const char* data, int length)
{
    if (link_ == nullptr)
        return -1;
    return link_->send(data, length);
}

// The link's reason text lives only during its call, so the posted messages carry the code alone.
void ClientSocket::onConnectError(int32_t, const char*, int32_t code)
{
    connected_ = false;
    plat::postMessage(global()->getMainWindow(), MSG_CONNECT_ERROR, 0, code);
}

void ClientSocket::onConnected(int32_t)
{
    connected_ = true;
    plat::postMessage(global()->getMainWindow(), MSG_CONNECT_OK, 0, 0);
}

void ClientSocket::onReceive(int32_t, const uint8_t* payload, int32_t length)
{
    queuePacket(payload, length);
}

void ClientSocket::onClose(int32_t, const char*, int32_t code)
{
    connected_ = false;
    plat::postMessage(global()->getMainWindow(), MSG_CONNECT_CLOSE, static_cast<plat::WPARAM>(code), 0);
}

void ClientSocket::queuePacket(const uint8_t* payload, int32_t length)
{
    if (payload == nullptr || length <= 0)
        return;
    GlobalProvider* g = global();
    g->lockPacketQueue();
    char* buffer = static_cast<size_t>(length) <= GlobalProvider::kPacketBufferSize
                       ? g->allocPacketBuffer()
                       : g->allocLargePacketBuffer(static_cast<size_t>(length));
    if (buffer != nullptr)
    {
        std::memcpy(buffer, payload, static_cast<size_t>(length));
        g->pushPacket(buffer, length);
    }
    g->unlockPacketQueue();
}
