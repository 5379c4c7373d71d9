#include "tavik/MsgServer.h"

#include "tavik/LogSource.h"
#include "tavik/String.h"

namespace Tavik
{

namespace
{

constexpr const char* MSGSERVER_FILE = "Tavik/src/msgserver/msgserver";

} // namespace

bool MsgServer::registerHandle(IMsgHandler* handler)
{
    if (!handler)
        return false;
    const unsigned char mainType = handler->getType();
    if (handlers_[mainType])
    {
        TAVIK_LOG_AT(FclLogSource::instance(), 5, MSGSERVER_FILE, 39, "MsgServer::registerHandle　消息ＩＤ:%d已经注册",
                     static_cast<int>(mainType));
        return false;
    }
    handlers_[mainType] = handler;
    return true;
}

void MsgServer::unregisterHandle(IMsgHandler* handler)
{
    if (handler)
        handlers_[handler->getType()] = nullptr;
}

int MsgServer::dispatch(int context, int mainType, int subType, const char* data, int length)
{
    if (mainType > 255)
    {
        TAVIK_LOG_AT(FclLogSource::instance(), 5, MSGSERVER_FILE, 56,
                     "MsgServer::dispatch　消息ＩＤ:%d　错误，不能大于２５５", mainType);
        return 0;
    }
    IMsgHandler* handler = handlers_[static_cast<unsigned char>(mainType)];
    return handler ? handler->handle(context, subType, data, length) : 0;
}

} // namespace Tavik
