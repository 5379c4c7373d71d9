#include "vela/Event.h"

#include "thread/WaitTime.h"
#include "vela/Exception.h"

#include "plat/error.h"
#include "plat/kernel.h"

#include <stdexcept>

namespace Vela
{

namespace
{

[[noreturn]] void throwWaitFailed(int line)
{
    const plat::DWORD error = plat::getLastError();
    throw ExceptionFactory::create<Exception::ERR_INTERNAL_ERROR>(
        "wait for event failed , 错误信息：" + plat::formatMessage(error) + "错误码：" + std::to_string(error),
        "EventImpl::waitImpl", "Event_WIN32", line);
}

[[noreturn]] void throwWaitResult(plat::DWORD result, int line)
{
    throw ExceptionFactory::create<Exception::ERR_INTERNAL_ERROR>(
        "wait for event failed , return:" + std::to_string(result), "EventImpl::waitImpl", "Event_WIN32", line);
}

} // namespace

EventImpl::EventImpl() : event(plat::createEvent(plat::FALSE, plat::FALSE, nullptr))
{
    if (event == nullptr)
        throw std::runtime_error("cannot create event");
}

EventImpl::~EventImpl()
{
    plat::closeHandle(event);
}

void EventImpl::setImpl()
{
    if (!plat::setEvent(event))
        throw std::runtime_error("cannot signal event");
}

void EventImpl::resetImpl()
{
    if (!plat::resetEvent(event))
        throw std::runtime_error("cannot reset event");
}

void EventImpl::waitImpl()
{
    const plat::DWORD result = plat::waitForSingleObject(event, plat::INFINITE);
    if (result == plat::WAIT_OBJECT_0)
        return;
    if (result == plat::WAIT_FAILED)
        throwWaitFailed(88);
    throwWaitResult(result, 95);
}

bool EventImpl::waitImpl(plat::DWORD milliseconds)
{
    const plat::DWORD result = plat::waitForSingleObject(event, waitTimePlusOne(milliseconds));
    if (result == plat::WAIT_OBJECT_0)
        return true;
    if (result == plat::WAIT_TIMEOUT)
        return false;
    if (result == plat::WAIT_FAILED)
        throwWaitFailed(131);
    throwWaitResult(result, 138);
}

} // namespace Vela
