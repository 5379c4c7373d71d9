#include "vela/WorkQueue.h"

#include "vela/LogManager.h"
#include "vela/Thread.h"

#include <algorithm>
#include <thread>

namespace Vela
{

namespace
{

// Removes the first entry for which match is true and returns it, or null.
template <class List, class Match>
typename List::value_type takeFirst(List& list, Match match)
{
    auto it = std::find_if(list.begin(), list.end(), match);
    if (it == list.end())
        return nullptr;
    auto entry = *it;
    list.erase(it);
    return entry;
}

void logLine(const String& text)
{
    if (LogManager* manager = LogManager::getSingletonPtr())
        manager->stream() << text;
}

} // namespace

DefaultWorkQueueBase::DefaultWorkQueueBase(const String& name) : name(name) {}

DefaultWorkQueueBase::~DefaultWorkQueueBase()
{
    for (Request* r : incoming)
        delete r;
    for (Request* r : workerList)
        delete r;
    for (Response* r : responses)
        delete r;
    incoming.clear();
    workerList.clear();
    processing.clear();
    responses.clear();
}

unsigned DefaultWorkQueueBase::currentThreadNumber()
{
    Thread* thread = Thread::current();
    return thread ? unsigned(thread->id()) : 0u;
}

uint32_t DefaultWorkQueueBase::getPendingRequestCount() const
{
    return pending.load(std::memory_order_acquire);
}

void DefaultWorkQueueBase::finished()
{
    pending.fetch_sub(1, std::memory_order_acq_rel);
}

void DefaultWorkQueueBase::setPaused(bool pause)
{
    Mutex::ScopedLock guard(workerListLock);
    paused.store(pause, std::memory_order_relaxed);
}

void DefaultWorkQueueBase::setRequestsAccepted(bool accept)
{
    Mutex::ScopedLock guard(workerListLock);
    accepted.store(accept, std::memory_order_relaxed);
}

WorkQueue::RequestID DefaultWorkQueueBase::addRequest(HandlerHolder* holder, uint16_t requestType, void* userData,
                                                      const Any& data, uint16_t priority, uint8_t retryCount,
                                                      bool forceSynchronous, RequestID id)
{
    if (!getRequestsAccepted() || isShuttingDown())
        return 0;
    if (id == 0)
        id = getNextRequestID();
    auto* request = new Request(holder, requestType, userData, data, retryCount, id, priority);
    if (forceSynchronous)
    {
        processRequest(request, true, false);
        return id;
    }
    pending.fetch_add(1, std::memory_order_acq_rel);
    Mutex::ScopedLock guard(incomingLock);
    incoming.push_back(request);
    return id;
}

void DefaultWorkQueueBase::handOverIncoming()
{
    RequestList batch;
    {
        Mutex::ScopedLock guard(incomingLock);
        batch.splice(batch.end(), incoming);
    }
    if (batch.empty())
        return;
    Mutex::ScopedLock guard(workerListLock);
    workerList.splice(workerList.end(), batch);
    workerList.sort([](const Request* a, const Request* b) { return a->getPriority() < b->getPriority(); });
    notifyWorkers();
}

void DefaultWorkQueueBase::_processNextRequest()
{
    Request* request = nullptr;
    {
        Mutex::ScopedLock processingGuard(processingLock);
        Mutex::ScopedLock workerGuard(workerListLock);
        if (!workerList.empty())
        {
            request = workerList.front();
            workerList.pop_front();
            processing.push_back(request);
        }
    }
    if (request)
        processRequest(request, false, true);
}

void DefaultWorkQueueBase::processRequest(Request* request, bool synchronous, bool counted)
{
    Response* response = nullptr;
    {
        plat::CriticalSectionGuard requestGuard(request->lock);
        // Another thread got here first and owns the request now.
        if (request->handled)
            return;
        request->handled = true;
        HandlerHolder* holder = request->holder;
        ScopedReadLock handlerGuard(&holder->lock);
        if (holder->requestHandler && holder->requestHandler->canHandleRequest(request, this))
            response = holder->requestHandler->handleRequest(request, this);
    }

    std::unique_lock<Mutex> processingGuard(processingLock);
    if (auto it = std::find(processing.begin(), processing.end(), request); it != processing.end())
    {
        processing.erase(it);
    }
    if (!response)
    {
        delete request;
        if (counted)
            finished();
        return;
    }
    if (!response->succeeded() && request->retryCount > 0)
    {
        // The copy takes the place of the failed request in the count.
        if (!isShuttingDown())
        {
            auto* retry = new Request(request->holder, request->type, request->userData, request->data,
                                      uint8_t(request->retryCount - 1), request->id, request->priority);
            Mutex::ScopedLock workerGuard(workerListLock);
            workerList.push_back(retry);
            notifyWorkers();
        }
        else if (counted)
            finished();
        delete response;
        return;
    }
    if (synchronous)
    {
        // Delivered without the list lock: a response handler may post or abort requests.
        processingGuard.unlock();
        deliver(response);
        delete response;
        if (counted)
            finished();
        return;
    }
    if (request->getAborted())
        response->abortRequest();
    Mutex::ScopedLock responseGuard(responseLock);
    responses.push_back(response);
}

void DefaultWorkQueueBase::deliver(Response* response)
{
    ResponseHandler* handler = response->getRequest()->getHolder()->responseHandler;
    if (handler && handler->canHandleResponse(response, this))
        handler->handleResponse(response, this);
}

void DefaultWorkQueueBase::processResponses()
{
    const uint32_t start = responseTimer.getMilliseconds();
    handOverIncoming();
    std::unique_lock<Mutex> guard(responseLock);
    while (!responses.empty())
    {
        Response* response = responses.front();
        responses.pop_front();
        guard.unlock();
        deliver(response);
        delete response;
        finished();
        const uint32_t limit = getResponseProcessingTimeLimit();
        if (limit != 0 && responseTimer.getMilliseconds() - start > limit)
            return;
        guard.lock();
    }
}

void DefaultWorkQueueBase::processRequestNow(RequestID id)
{
    auto hasId = [id](const Request* r) { return r->getID() == id; };
    {
        Mutex::ScopedLock guard(incomingLock);
        if (Request* request = takeFirst(incoming, hasId))
        {
            processRequest(request, true, true);
            return;
        }
    }
    // A worker has taken it: only that worker may touch it now, so wait until it has been answered (its
    // response, or its retry, then lies in the lists below).
    for (;;)
    {
        {
            Mutex::ScopedLock guard(processingLock);
            if (std::none_of(processing.begin(), processing.end(), hasId))
                break;
        }
        std::this_thread::yield();
    }
    Request* waiting = nullptr;
    {
        Mutex::ScopedLock guard(workerListLock);
        waiting = takeFirst(workerList, hasId);
    }
    if (waiting)
        processRequest(waiting, true, true);
    Response* answered = nullptr;
    {
        Mutex::ScopedLock guard(responseLock);
        answered = takeFirst(responses, [id](const Response* r) { return r->getRequest()->getID() == id; });
    }
    if (answered)
    {
        deliver(answered);
        delete answered;
        finished();
    }
}

template <class Match>
void DefaultWorkQueueBase::abortMatching(Match match, bool firstOnly)
{
    {
        Mutex::ScopedLock guard(incomingLock);
        bool removed = false;
        for (auto it = incoming.begin(); it != incoming.end();)
        {
            if (!match(*it))
            {
                ++it;
                continue;
            }
            delete *it;
            it = incoming.erase(it);
            finished();
            removed = true;
            if (firstOnly)
                break;
        }
        if (removed && firstOnly)
            return;
    }
    Mutex::ScopedLock processingGuard(processingLock);
    for (Request* r : processing)
        if (match(r))
        {
            r->abortRequest();
            if (firstOnly)
                break;
        }
    {
        Mutex::ScopedLock guard(workerListLock);
        for (Request* r : workerList)
            if (match(r))
            {
                r->abortRequest();
                if (firstOnly)
                    break;
            }
    }
    Mutex::ScopedLock guard(responseLock);
    for (Response* r : responses)
        if (match(r->getRequest()))
        {
            r->abortRequest();
            if (firstOnly)
                break;
        }
}

void DefaultWorkQueueBase::abortRequest(RequestID id)
{
    abortMatching([id](const Request* r) { return r->getID() == id; }, true);
}

void DefaultWorkQueueBase::abortRequestsByHolder(HandlerHolder* holder)
{
    abortMatching([holder](const Request* r) { return r->getHolder() == holder; }, false);
}

void DefaultWorkQueueBase::abortAllRequests()
{
    abortMatching([](const Request*) { return true; }, false);
}

void DefaultWorkQueueBase::waitForHolderRequests(HandlerHolder*)
{
    waitForAllRequests();
}

void DefaultWorkQueueBase::waitForAllRequests()
{
    while (getPendingRequestCount() != 0)
    {
        processResponses();
        std::this_thread::yield();
    }
}

// ---------------------------------------------------------------------------------------------------------------

DefaultWorkQueue::DefaultWorkQueue(const String& name) : DefaultWorkQueueBase(name) {}

DefaultWorkQueue::~DefaultWorkQueue()
{
    DefaultWorkQueue::shutdown();
}

void DefaultWorkQueue::startup(bool forceRestart)
{
    if (running.load(std::memory_order_acquire))
    {
        if (!forceRestart)
            return;
        shutdown();
    }
    shuttingDown.store(false, std::memory_order_release);
    workerFunc = new WorkerFunc(this);
    logLine("DefaultWorkQueue('" + name + "') initialising on thread " + std::to_string(currentThreadNumber()) + ".");
    // The count was an 8-bit loop: at most 255 workers.
    const uint32_t count = std::min<uint32_t>(getWorkerThreadCount(), 255);
    for (uint32_t i = 0; i < count; ++i)
    {
        auto* thread = new Thread();
        thread->start(*workerFunc);
        workers.push_back(thread);
    }
    running.store(true, std::memory_order_release);
}

void DefaultWorkQueue::shutdown()
{
    if (!running.load(std::memory_order_acquire))
        return;
    logLine("DefaultWorkQueue('" + name + "') shutting down on thread " + std::to_string(currentThreadNumber()) + ".");
    waitForAllRequests();
    shuttingDown.store(true, std::memory_order_release);
    for (Thread* thread : workers)
    {
        while (!thread->tryJoin())
            requestCondition.broadcast();
        delete thread;
    }
    workers.clear();
    delete workerFunc;
    workerFunc = nullptr;
    running.store(false, std::memory_order_release);
}

void DefaultWorkQueue::_threadMain()
{
    const String prefix =
        "DefaultWorkQueue('" + name + "')::WorkerFunc - thread " + std::to_string(currentThreadNumber());
    logLine(prefix + " starting.");
    while (!isShuttingDown())
    {
        waitForNextRequest();
        _processNextRequest();
    }
    logLine(prefix + " stopped.");
}

void DefaultWorkQueue::notifyWorkers()
{
    requestCondition.signal();
}

void DefaultWorkQueue::waitForNextRequest()
{
    Mutex::ScopedLock guard(workerListLock);
    if (workerList.empty() && !isShuttingDown())
        requestCondition.wait(workerListLock);
}

} // namespace Vela
