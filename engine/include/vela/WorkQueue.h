// Background requests answered on worker threads and delivered on the thread that processes responses. A request
// names the handler holder that serves it: the holder's request handler answers it on a worker, its response
// handler receives the answer in processResponses. Smaller priorities are served first.
#pragma once

#include "vela/AllocatedObject.h"
#include "vela/Any.h"
#include "vela/Condition.h"
#include "vela/Mutex.h"
#include "vela/ReadWriteLock.h"
#include "vela/Runnable.h"
#include "vela/STLAllocator.h"
#include "vela/SharedPtr.h"
#include "vela/String.h"
#include "vela/Timer.h"
#include "vela/VelaName.h"

#include "plat/sync.h"

#include <atomic>
#include <cstdint>
#include <list>
#include <vector>

namespace Vela
{

class Thread;

class WorkQueue : public AllocatedObject<CategorisedAllocPolicy<MEMCATEGORY_GENERAL>>
{
public:
    using RequestID = uint64_t;
    class RequestHandler;
    class ResponseHandler;

    class HandlerHolder : public AllocatedObject<CategorisedAllocPolicy<MEMCATEGORY_GENERAL>>
    {
    public:
        RequestHandler* requestHandler = nullptr;
        ResponseHandler* responseHandler = nullptr;
        // Read-locked around every call into the request handler; a client write-locks it to change handlers.
        ReadWriteLock lock;
    };
    using HandlerHolderPtr = SharedPtr<HandlerHolder>;

    class Request : public AllocatedObject<CategorisedAllocPolicy<MEMCATEGORY_GENERAL>>
    {
    public:
        Request(HandlerHolder* holder, uint16_t type, void* userData, const Any& data, uint8_t retryCount, RequestID id,
                uint16_t priority)
            : holder(holder), type(type), userData(userData), data(data), retryCount(retryCount), id(id),
              priority(priority)
        {
        }

        HandlerHolder* getHolder() const { return holder; }
        uint16_t getType() const { return type; }
        void* getUserData() const { return userData; }
        const Any& getData() const { return data; }
        uint8_t getRetryCount() const { return retryCount; }
        RequestID getID() const { return id; }
        uint16_t getPriority() const { return priority; }
        bool getAborted() const { return aborted.load(std::memory_order_acquire); }
        void abortRequest() { aborted.store(true, std::memory_order_release); }

    private:
        friend class DefaultWorkQueueBase;
        HandlerHolder* holder;
        uint16_t type;
        void* userData;
        Any data;
        uint8_t retryCount;
        RequestID id;
        uint16_t priority;
        std::atomic<bool> aborted{false};
        plat::CriticalSection lock{4000};
        bool handled = false; // under lock
    };

    class Response : public AllocatedObject<CategorisedAllocPolicy<MEMCATEGORY_GENERAL>>
    {
    public:
        // Owns the request from now on.
        Response(Request* request, bool success, const Any& data, const String& messages = String())
            : request(request), success(success), messages(messages), data(data)
        {
        }
        ~Response() { delete request; }
        Response(const Response&) = delete;
        Response& operator=(const Response&) = delete;

        Request* getRequest() const { return request; }
        bool succeeded() const { return success; }
        const String& getMessages() const { return messages; }
        const Any& getData() const { return data; }
        void abortRequest()
        {
            request->abortRequest();
            data.destroy();
        }

    private:
        Request* request;
        bool success;
        String messages;
        Any data;
    };

    class RequestHandler
    {
    public:
        virtual ~RequestHandler() = default;
        virtual bool canHandleRequest(const Request* request, const WorkQueue* srcQ)
        {
            (void)srcQ;
            return !request->getAborted();
        }
        // A new response (created with new), or null for no answer.
        virtual Response* handleRequest(const Request* request, const WorkQueue* srcQ) = 0;
        // The network files the request needs; only the network-file queue asks.
        virtual void listRequestFiles(const Request* request, std::vector<TVelaName>& files, const WorkQueue* srcQ,
                                      bool& releases)
        {
            (void)request, (void)files, (void)srcQ, (void)releases;
        }
    };

    class ResponseHandler
    {
    public:
        virtual ~ResponseHandler() = default;
        virtual bool canHandleResponse(const Response* response, const WorkQueue* srcQ)
        {
            (void)srcQ;
            return !response->getRequest()->getAborted();
        }
        virtual void handleResponse(const Response* response, const WorkQueue* srcQ) = 0;
    };

    virtual ~WorkQueue() = default;
    virtual void startup(bool forceRestart = true) = 0;
    // The request's id, or 0 when the queue refuses it. An id of 0 asks for a new one.
    virtual RequestID addRequest(HandlerHolder* holder, uint16_t requestType, void* userData, const Any& data,
                                 uint16_t priority = 0, uint8_t retryCount = 0, bool forceSynchronous = false,
                                 RequestID id = 0) = 0;
    virtual void abortRequest(RequestID id) = 0;
    virtual void abortRequestsByHolder(HandlerHolder* holder) = 0;
    virtual void abortAllRequests() = 0;
    virtual void processRequestNow(RequestID id) = 0;
    virtual void waitForHolderRequests(HandlerHolder* holder) = 0;
    virtual void waitForAllRequests() = 0;
    virtual void setPaused(bool pause) = 0;
    virtual bool isPaused() const = 0;
    virtual void setRequestsAccepted(bool accept) = 0;
    virtual bool getRequestsAccepted() const = 0;
    virtual void processResponses() = 0;
    virtual uint32_t getResponseProcessingTimeLimit() const = 0;
    virtual void setResponseProcessingTimeLimit(uint32_t milliseconds) = 0;
    virtual void shutdown() = 0;
    // Both handlers null; the client fills them in.
    virtual HandlerHolderPtr createHandlerHolder() { return HandlerHolderPtr(new HandlerHolder); }
    virtual uint32_t getPendingRequestCount() const = 0;
    virtual uint32_t getWorkerThreadCount() const = 0;
    virtual RequestID getNextRequestID() = 0;
};

// The bookkeeping: requests go incoming -> worker list (by priority) -> processing -> responses.
class DefaultWorkQueueBase : public WorkQueue
{
public:
    explicit DefaultWorkQueueBase(const String& name);
    // Frees every request and response left.
    ~DefaultWorkQueueBase() override;

    const String& getName() const { return name; }

    RequestID addRequest(HandlerHolder* holder, uint16_t requestType, void* userData, const Any& data,
                         uint16_t priority = 0, uint8_t retryCount = 0, bool forceSynchronous = false,
                         RequestID id = 0) override;
    void abortRequest(RequestID id) override;
    void abortRequestsByHolder(HandlerHolder* holder) override;
    void abortAllRequests() override;
    void processRequestNow(RequestID id) override;
    void waitForHolderRequests(HandlerHolder* holder) override;
    void waitForAllRequests() override;
    void setPaused(bool pause) override;
    bool isPaused() const override { return paused.load(std::memory_order_relaxed); }
    void setRequestsAccepted(bool accept) override;
    bool getRequestsAccepted() const override { return accepted.load(std::memory_order_relaxed); }
    void processResponses() override;
    uint32_t getResponseProcessingTimeLimit() const override { return timeLimit.load(std::memory_order_relaxed); }
    void setResponseProcessingTimeLimit(uint32_t milliseconds) override
    {
        timeLimit.store(milliseconds, std::memory_order_relaxed);
    }
    uint32_t getPendingRequestCount() const override;
    uint32_t getWorkerThreadCount() const override { return workerThreadCount.load(std::memory_order_relaxed); }
    RequestID getNextRequestID() override { return requestCount.fetch_add(1, std::memory_order_relaxed) + 1; }

    // Takes effect at the next startup.
    virtual void setWorkerThreadCount(uint32_t count) { workerThreadCount.store(count, std::memory_order_relaxed); }
    virtual void _processNextRequest();
    virtual void _threadMain() = 0;
    virtual bool isShuttingDown() const { return shuttingDown.load(std::memory_order_acquire); }
    virtual void notifyWorkers() = 0;

protected:
    using RequestList = std::list<Request*, STLAllocator<Request*>>;
    using ResponseList = std::list<Response*, STLAllocator<Response*>>;

    // The runnable of the worker threads.
    class WorkerFunc : public Runnable, public AllocatedObject<CategorisedAllocPolicy<MEMCATEGORY_GENERAL>>
    {
    public:
        explicit WorkerFunc(DefaultWorkQueueBase* queue) : queue(queue) {}
        void run() override { queue->_threadMain(); }

    private:
        DefaultWorkQueueBase* queue;
    };

    // Hands one request to its handler; synchronous delivers the response at once, else it is queued. A counted
    // request is among the pending ones until its answer is delivered or dropped.
    void processRequest(Request* request, bool synchronous, bool counted);
    // One pending request is done.
    void finished();
    // Calls the response handler when it takes the response; the caller destroys the response.
    void deliver(Response* response);
    // Moves the incoming requests to the worker list, sorted by priority, and wakes a worker.
    void handOverIncoming();
    template <class Match>
    void abortMatching(Match match, bool firstOnly);

    // The engine thread number of the calling thread, 0 for threads the engine did not start.
    static unsigned currentThreadNumber();

    String name;
    std::atomic<uint32_t> workerThreadCount{1};
    std::atomic<bool> running{false};
    std::atomic<uint32_t> timeLimit{8};
    RequestList incoming;
    RequestList workerList;
    RequestList processing;
    ResponseList responses;
    WorkerFunc* workerFunc = nullptr;
    std::atomic<RequestID> requestCount{0};
    std::atomic<bool> paused{false};
    std::atomic<bool> accepted{true};
    std::atomic<bool> shuttingDown{false};
    Mutex incomingLock;
    Mutex workerListLock;
    Mutex processingLock;
    Mutex responseLock;
    // Requests in any of the four lists, or being moved between them; read without locks.
    std::atomic<uint32_t> pending{0};
    Timer responseTimer;
};

// The bookkeeping with its worker threads, which wait on one condition for requests.
class DefaultWorkQueue : public DefaultWorkQueueBase
{
public:
    explicit DefaultWorkQueue(const String& name);
    // Shuts down first.
    ~DefaultWorkQueue() override;

    void startup(bool forceRestart = true) override;
    // Delivers every queued and running request first, then ends the workers.
    void shutdown() override;
    void _threadMain() override;
    void notifyWorkers() override;
    virtual void waitForNextRequest();

private:
    Condition requestCondition;
    std::vector<Thread*> workers;
};

} // namespace Vela
