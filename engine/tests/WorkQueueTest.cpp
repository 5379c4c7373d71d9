#include "vela/WorkQueue.h"

#include "plat/clock.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

using namespace Vela;

namespace
{

// Answers each request with its payload (an int); a payload of -1 blocks until released, -2 fails.
class Client : public WorkQueue::RequestHandler, public WorkQueue::ResponseHandler
{
public:
    explicit Client(WorkQueue& queue) : queue(queue), holder(queue.createHandlerHolder())
    {
        holder->requestHandler = this;
        holder->responseHandler = this;
    }
    ~Client() override { queue.waitForHolderRequests(holder.get()); }

    WorkQueue::RequestID post(int value, uint16_t priority = 0, uint8_t retries = 0, bool sync = false)
    {
        return queue.addRequest(holder.get(), 7, this, Any(value), priority, retries, sync);
    }

    WorkQueue::Response* handleRequest(const WorkQueue::Request* request, const WorkQueue*) override
    {
        const int value = *request->getData().get<int>();
        {
            std::unique_lock<std::mutex> guard(lock);
            handled.push_back(value);
            workerThreads.insert(std::this_thread::get_id());
            if (value == -1)
            {
                blocked = true;
                changed.notify_all();
                changed.wait(guard, [this] { return released; });
            }
        }
        return new WorkQueue::Response(const_cast<WorkQueue::Request*>(request), value != -2, Any(value * 10),
                                       value == -2 ? "failed" : "");
    }

    void handleResponse(const WorkQueue::Response* response, const WorkQueue*) override
    {
        std::lock_guard<std::mutex> guard(lock);
        EXPECT_EQ(std::this_thread::get_id(), mainThread) << "responses arrive where they are processed";
        delivered.push_back(response->getData().isEmpty() ? -999 : *response->getData().get<int>());
        successes.push_back(response->succeeded());
        if (clock)
            clock->advanceMilliseconds(6);
    }

    void waitUntilBlocked()
    {
        std::unique_lock<std::mutex> guard(lock);
        changed.wait(guard, [this] { return blocked; });
    }
    void release()
    {
        std::lock_guard<std::mutex> guard(lock);
        released = true;
        changed.notify_all();
    }
    std::vector<int> handledSoFar()
    {
        std::lock_guard<std::mutex> guard(lock);
        return handled;
    }

    WorkQueue& queue;
    WorkQueue::HandlerHolderPtr holder;
    std::mutex lock;
    std::condition_variable changed;
    bool blocked = false;
    bool released = false;
    std::vector<int> handled;
    std::vector<int> delivered;
    std::vector<bool> successes;
    std::set<std::thread::id> workerThreads;
    std::thread::id mainThread = std::this_thread::get_id();
    plat::ManualClock* clock = nullptr;
};

} // namespace

TEST(WorkQueueTest, PriorityOrderAndIds)
{
    DefaultWorkQueue queue("Test");
    EXPECT_EQ(queue.getNextRequestID(), 1u);
    Client client(queue);
    // Posted before the worker exists, handed over in one batch.
    client.post(50, 5);
    client.post(10, 1);
    client.post(30, 3);
    client.post(11, 1);
    EXPECT_EQ(queue.addRequest(client.holder.get(), 1, nullptr, Any(99), 9, 0, false, 1234), 1234u);
    EXPECT_EQ(queue.getPendingRequestCount(), 5u);
    queue.startup(false);
    queue.waitForAllRequests();
    EXPECT_EQ(client.handled, (std::vector<int>{10, 11, 30, 50, 99}));
    EXPECT_EQ(client.delivered, (std::vector<int>{100, 110, 300, 500, 990}));
    EXPECT_EQ(queue.getNextRequestID(), 6u) << "an explicit id does not move the counter";
    EXPECT_EQ(client.workerThreads.count(std::this_thread::get_id()), 0u);

    queue.setRequestsAccepted(false);
    EXPECT_EQ(client.post(1), 0u);
    EXPECT_EQ(queue.getPendingRequestCount(), 0u);
}

TEST(WorkQueueTest, RetriesThenDeliversTheLastFailure)
{
    DefaultWorkQueue queue("Test");
    queue.startup();
    Client client(queue);
    client.post(-2, 0, 2);
    queue.waitForAllRequests();
    EXPECT_EQ(client.handled, (std::vector<int>{-2, -2, -2}));
    EXPECT_EQ(client.successes, (std::vector<bool>{false}));
}

TEST(WorkQueueTest, ForcedSynchronousAndProcessNow)
{
    DefaultWorkQueue queue("Test");
    Client client(queue);
    client.post(4, 0, 0, true);
    EXPECT_EQ(client.delivered, (std::vector<int>{40}));
    EXPECT_EQ(queue.getPendingRequestCount(), 0u);
    EXPECT_EQ(client.workerThreads.count(std::this_thread::get_id()), 1u) << "handled on the calling thread";

    // Not started: requests wait, and processRequestNow completes one wherever it is.
    WorkQueue::RequestID incoming = client.post(5);
    queue.processRequestNow(incoming);
    EXPECT_EQ(client.delivered, (std::vector<int>{40, 50}));
    WorkQueue::RequestID waiting = client.post(6);
    queue.processResponses(); // into the worker list, no worker to take it
    queue.processRequestNow(waiting);
    EXPECT_EQ(client.delivered, (std::vector<int>{40, 50, 60}));
    EXPECT_EQ(queue.getPendingRequestCount(), 0u);
}

TEST(WorkQueueTest, AbortInEachList)
{
    DefaultWorkQueue queue("Test");
    queue.startup();
    Client client(queue);

    // Incoming: destroyed before any handler sees it.
    WorkQueue::RequestID first = client.post(1);
    queue.abortRequest(first);
    EXPECT_EQ(queue.getPendingRequestCount(), 0u);

    // Processing and worker lists: one request blocks the only worker, the next waits behind it.
    WorkQueue::RequestID blocking = client.post(-1);
    queue.processResponses();
    client.waitUntilBlocked();
    WorkQueue::RequestID behind = client.post(2);
    queue.processResponses();
    queue.abortRequest(behind);
    queue.abortRequest(blocking);
    client.release();
    queue.waitForAllRequests();
    EXPECT_EQ(client.handledSoFar(), (std::vector<int>{-1})) << "the aborted waiting request is refused";
    EXPECT_TRUE(client.delivered.empty()) << "an aborted answer is not delivered";

    // Response list: answered, then aborted before delivery. A queue without workers answers on this thread
    // when told, so the answer surely waits in the list.
    DefaultWorkQueue idle("Idle");
    Client waiting(idle);
    WorkQueue::RequestID answered = waiting.post(3);
    idle.processResponses();
    idle._processNextRequest();
    EXPECT_EQ(waiting.handledSoFar(), (std::vector<int>{3}));
    idle.abortRequest(answered);
    idle.processResponses();
    EXPECT_TRUE(waiting.delivered.empty());
    EXPECT_EQ(idle.getPendingRequestCount(), 0u);

    // By holder and all.
    Client other(queue);
    client.post(4);
    other.post(5);
    queue.abortRequestsByHolder(client.holder.get());
    queue.waitForAllRequests();
    EXPECT_EQ(other.delivered, (std::vector<int>{50}));
    EXPECT_TRUE(client.delivered.empty());
    other.post(6);
    queue.abortAllRequests();
    queue.waitForAllRequests();
    EXPECT_EQ(other.delivered, (std::vector<int>{50}));
}

TEST(WorkQueueTest, ResponseBudgetPerCall)
{
    plat::ManualClock clock(1000);
    plat::ScopedClock useClock(clock);
    DefaultWorkQueue queue("Test");
    queue.setResponseProcessingTimeLimit(10);
    Client client(queue);
    client.clock = &clock;
    // Five answers waiting, handled on this thread so none is delivered early.
    for (int i = 1; i <= 5; ++i)
        client.post(i);
    queue.processResponses();
    for (int i = 1; i <= 5; ++i)
        queue._processNextRequest();
    EXPECT_EQ(queue.getPendingRequestCount(), 5u);
    queue.processResponses();
    EXPECT_EQ(client.delivered.size(), 2u) << "stops after the handler that ended past 10 ms";
    queue.setResponseProcessingTimeLimit(0);
    queue.processResponses();
    EXPECT_EQ(client.delivered.size(), 5u);
}

TEST(WorkQueueTest, ShutdownDrainsAndRestarts)
{
    DefaultWorkQueue queue("Test");
    queue.setWorkerThreadCount(2);
    queue.startup();
    Client client(queue);
    for (int i = 0; i < 20; ++i)
        client.post(i);
    queue.shutdown();
    EXPECT_EQ(client.delivered.size(), 20u);
    EXPECT_TRUE(queue.isShuttingDown());
    EXPECT_EQ(client.post(1), 0u) << "refused while shut down";

    queue.startup(false);
    client.workerThreads.clear();
    client.post(1);
    queue.waitForAllRequests();
    std::set<std::thread::id> firstRun = client.workerThreads;
    queue.startup(false); // running: nothing happens
    queue.startup(true);  // new workers
    client.workerThreads.clear();
    client.post(2);
    queue.waitForAllRequests();
    EXPECT_EQ(client.delivered.size(), 22u);
    EXPECT_EQ(client.workerThreads.size(), 1u);
}
