#include "MessageQueue.h"

#include "Input.h"

#include "plat/clock.h"
#include "plat/error.h"
#include "plat/thread.h"

#include <algorithm>
#include <unordered_map>

namespace plat::detail
{

namespace
{

// The longest blocking wait while timers exist: a replaced clock may jump at any moment.
constexpr uint64_t kTimerWaitCapMs = 20;

struct QueueRegistry
{
    std::mutex m;
    std::unordered_map<DWORD, std::shared_ptr<MessageQueue>> queues;
};

// Never destroyed: threads may end (and drop their queues) during static destruction.
QueueRegistry& registry()
{
    static QueueRegistry* r = new QueueRegistry;
    return *r;
}

enum class QueueState : int
{
    None,
    Live,
    Ended
};

// Trivial thread_locals stay usable while the thread's other thread_locals are destroyed.
thread_local QueueState tlsState = QueueState::None;
thread_local MessageQueue* tlsQueue = nullptr;

struct QueueHolder
{
    std::shared_ptr<MessageQueue> queue;
    ~QueueHolder()
    {
        tlsState = QueueState::Ended;
        tlsQueue = nullptr;
        if (queue)
            queue->shutdown();
    }
};
thread_local QueueHolder tlsHolder;

bool hwndMatches(HWND h, HWND filter)
{
    if (!filter)
        return true;
    if (filter == reinterpret_cast<HWND>(intptr_t{-1}))
        return h == nullptr;
    return h == filter;
}

bool inRange(UINT message, UINT min, UINT max)
{
    return (min == 0 && max == 0) || (message >= min && message <= max);
}

bool sameMessage(const MSG& a, const MSG& b)
{
    return a.hwnd == b.hwnd && a.message == b.message && a.wParam == b.wParam && a.lParam == b.lParam;
}

} // namespace

MessageQueue::~MessageQueue() = default;

std::shared_ptr<MessageQueue> MessageQueue::current()
{
    if (tlsState == QueueState::Live)
        return tlsHolder.queue;
    if (tlsState == QueueState::Ended)
        return nullptr;
    auto queue = std::make_shared<MessageQueue>(getCurrentThreadId());
    {
        QueueRegistry& r = registry();
        std::lock_guard lock(r.m);
        r.queues[queue->threadId_] = queue;
    }
    tlsHolder.queue = queue;
    tlsQueue = queue.get();
    tlsState = QueueState::Live;
    return queue;
}

MessageQueue* MessageQueue::currentIfAny()
{
    return tlsQueue;
}

std::shared_ptr<MessageQueue> MessageQueue::ofThread(DWORD threadId)
{
    QueueRegistry& r = registry();
    std::lock_guard lock(r.m);
    auto it = r.queues.find(threadId);
    return it == r.queues.end() ? nullptr : it->second;
}

bool MessageQueue::post(const MSG& msg, std::unique_ptr<MessageAttachment> attachment, const Window* target, bool input)
{
    DWORD error = ERROR_SUCCESS;
    {
        std::lock_guard lock(m_);
        std::deque<Posted>& q = input ? input_ : posted_;
        if (!alive_ || (target && target->dead.load(std::memory_order_relaxed)))
            error = target ? ERROR_INVALID_WINDOW_HANDLE : ERROR_INVALID_THREAD_ID;
        else if (input && msg.message == WM_MOUSEMOVE && !q.empty() && q.back().msg.message == WM_MOUSEMOVE &&
                 q.back().msg.hwnd == msg.hwnd)
        {
            // Consecutive moves collapse into the latest, as Win32 keeps one pending mouse move.
            q.back().msg = msg;
            ++changes_;
        }
        else if (q.size() >= MESSAGE_QUEUE_LIMIT)
            error = ERROR_NOT_ENOUGH_QUOTA;
        else
        {
            q.push_back(Posted{msg, std::move(attachment)});
            ++changes_;
        }
    }
    if (error != ERROR_SUCCESS)
    {
        setLastError(error);
        return false; // the refused attachment is released on return, outside the lock
    }
    cv_.notify_one();
    return true;
}

bool MessageQueue::pushSent(SentMessage* sent, const Window& target)
{
    {
        std::lock_guard lock(m_);
        if (!alive_ || target.dead.load(std::memory_order_relaxed))
            return false;
        sent_.push_back(sent);
        ++changes_;
    }
    cv_.notify_one();
    return true;
}

void MessageQueue::complete(SentMessage& sent, LRESULT result)
{
    // Keep the sender's queue alive: once done is seen the sender may return and its thread end.
    std::shared_ptr<MessageQueue> sender = sent.sender;
    std::lock_guard lock(sender->m_);
    sent.result = result;
    sent.done = true;
    ++sender->changes_;
    sender->cv_.notify_one();
}

void MessageQueue::waitReply(SentMessage& sent)
{
    for (;;)
    {
        processSent();
        std::unique_lock lock(m_);
        if (sent.done)
            return;
        if (!sent_.empty())
            continue;
        cv_.wait(lock, [&] { return sent.done || !sent_.empty(); });
        if (sent.done)
            return;
    }
}

void MessageQueue::processSent()
{
    for (;;)
    {
        SentMessage* sent;
        {
            std::lock_guard lock(m_);
            if (sent_.empty())
                return;
            sent = sent_.front();
            sent_.pop_front();
        }
        LRESULT result = 0;
        std::shared_ptr<Window> window = findWindow(sent->hwnd, false);
        if (window && window->queue.get() == this)
            result = callWindow(*window, sent->message, sent->wParam, sent->lParam);
        complete(*sent, result);
    }
}

void MessageQueue::postQuit(int exitCode)
{
    std::lock_guard lock(m_);
    quit_ = true;
    quitCode_ = exitCode;
    ++changes_;
}

bool MessageQueue::scan(MSG* out, HWND filter, UINT min, UINT max, UINT flags,
                        std::unique_ptr<MessageAttachment>& released, bool& fromInput)
{
    const bool remove = (flags & PM_REMOVE) != 0;
    fromInput = false;
    auto take = [&](const MSG& msg, std::unique_ptr<MessageAttachment>* attachment)
    {
        *out = msg;
        if (!remove)
            return;
        // A message taken earlier and never dispatched gives up its attachment now.
        released = std::move(retrieved_);
        retrievedMsg_ = msg;
        if (attachment)
            retrieved_ = std::move(*attachment);
    };
    auto fromList = [&](std::deque<Posted>& list)
    {
        for (auto it = list.begin(); it != list.end(); ++it)
        {
            if (!hwndMatches(it->msg.hwnd, filter) || !inRange(it->msg.message, min, max))
                continue;
            take(it->msg, &it->attachment);
            if (remove)
                list.erase(it);
            return true;
        }
        return false;
    };

    if (fromList(posted_))
        return true;
    // WM_QUIT ignores the number range but not a window filter (it belongs to no window).
    if (quit_ && posted_.empty() && (!filter || filter == reinterpret_cast<HWND>(intptr_t{-1})))
    {
        take(MSG{nullptr, WM_QUIT, static_cast<WPARAM>(quitCode_), 0, tickCount(), {}}, nullptr);
        if (remove)
            quit_ = false;
        return true;
    }
    if (fromList(input_))
    {
        fromInput = true;
        return true;
    }
    if (inRange(WM_PAINT, min, max))
    {
        for (HWND h : invalid_)
        {
            if (hwndMatches(h, filter))
            {
                // Stays until the window is validated, as on Windows.
                take(MSG{h, WM_PAINT, 0, 0, tickCount(), {}}, nullptr);
                return true;
            }
        }
    }
    if (inRange(WM_TIMER, min, max) && !timers_.empty())
    {
        const uint64_t now = tickCount64();
        Timer* due = nullptr;
        for (Timer& t : timers_)
            if (t.due <= now && hwndMatches(t.hwnd, filter) && (!due || t.due < due->due))
                due = &t;
        if (due)
        {
            take(MSG{due->hwnd, WM_TIMER, due->id, reinterpret_cast<LPARAM>(due->proc), static_cast<DWORD>(now), {}},
                 nullptr);
            if (remove)
                due->due = now + due->elapse; // late ticks are not made up
            return true;
        }
    }
    return false;
}

void MessageQueue::pump()
{
    processSent();
    if (WindowBackend* b = backend())
        b->pumpEvents();
    if (inputPending.load(std::memory_order_acquire))
        flushInput();
}

bool MessageQueue::peek(MSG* out, HWND filter, UINT min, UINT max, UINT flags)
{
    for (;;)
    {
        pump();
        bool fromInput;
        {
            std::unique_ptr<MessageAttachment> released; // destroyed after the lock is let go
            std::lock_guard lock(m_);
            if (!scan(out, filter, min, max, flags, released, fromInput))
                return false;
        }
        // A message a keyboard hook discards is gone; look again.
        if (!fromInput || !(flags & PM_REMOVE) || inputRetrieved(*this, *out))
            return true;
    }
}

bool MessageQueue::get(MSG* out, HWND filter, UINT min, UINT max)
{
    for (;;)
    {
        pump();
        WindowBackend* b = backend();
        std::unique_ptr<MessageAttachment> released;
        std::unique_lock lock(m_);
        bool fromInput;
        if (scan(out, filter, min, max, PM_REMOVE, released, fromInput))
        {
            lock.unlock();
            if (!fromInput || inputRetrieved(*this, *out))
                return true;
            continue;
        }

        uint64_t waitMs = 0; // 0: until woken
        if (!timers_.empty())
        {
            const uint64_t now = tickCount64();
            uint64_t next = UINT64_MAX;
            for (const Timer& t : timers_)
                next = std::min(next, t.due);
            waitMs = next > now ? std::min(next - now, kTimerWaitCapMs) : kTimerWaitCapMs;
        }
        if (DWORD poll = b ? b->pollInterval() : 0)
            waitMs = waitMs ? std::min<uint64_t>(waitMs, poll) : poll;
        const uint64_t seen = changes_;
        auto changed = [&] { return changes_ != seen; };
        if (waitMs)
            cv_.wait_for(lock, std::chrono::milliseconds(waitMs), changed);
        else
            cv_.wait(lock, changed);
    }
}

std::unique_ptr<MessageAttachment> MessageQueue::takeRetrieved(const MSG& msg)
{
    std::lock_guard lock(m_);
    if (!retrieved_ || !sameMessage(msg, retrievedMsg_))
        return nullptr;
    return std::move(retrieved_);
}

UINT_PTR MessageQueue::setTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc)
{
    elapse = std::clamp(elapse, USER_TIMER_MINIMUM, USER_TIMER_MAXIMUM);
    std::lock_guard lock(m_);
    auto find = [&](UINT_PTR wanted)
    {
        return std::find_if(timers_.begin(), timers_.end(),
                            [&](const Timer& t) { return t.hwnd == hwnd && t.id == wanted; });
    };
    auto it = find(id);
    if (!hwnd && (id == 0 || it == timers_.end()))
    {
        // A new thread timer gets a fresh id.
        do
        {
            id = nextThreadTimer_++;
            if (nextThreadTimer_ == 0)
                nextThreadTimer_ = 1;
        } while (id == 0 || find(id) != timers_.end());
        it = timers_.end();
    }
    const uint64_t due = tickCount64() + elapse;
    if (it != timers_.end())
        *it = Timer{hwnd, id, elapse, proc, due};
    else
        timers_.push_back(Timer{hwnd, id, elapse, proc, due});
    ++changes_;
    return hwnd && id == 0 ? 1 : id;
}

bool MessageQueue::killTimer(HWND hwnd, UINT_PTR id)
{
    std::lock_guard lock(m_);
    auto it =
        std::find_if(timers_.begin(), timers_.end(), [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
    if (it == timers_.end())
        return false;
    timers_.erase(it);
    return true;
}

bool MessageQueue::hasTimer(HWND hwnd, UINT_PTR id, TIMERPROC proc)
{
    std::lock_guard lock(m_);
    return std::any_of(timers_.begin(), timers_.end(),
                       [&](const Timer& t) { return t.hwnd == hwnd && t.id == id && t.proc == proc; });
}

void MessageQueue::invalidate(HWND hwnd)
{
    {
        std::lock_guard lock(m_);
        if (std::find(invalid_.begin(), invalid_.end(), hwnd) != invalid_.end())
            return;
        invalid_.push_back(hwnd);
        ++changes_;
    }
    cv_.notify_one();
}

void MessageQueue::validate(HWND hwnd)
{
    std::lock_guard lock(m_);
    invalid_.erase(std::remove(invalid_.begin(), invalid_.end(), hwnd), invalid_.end());
}

bool MessageQueue::isInvalid(HWND hwnd)
{
    std::lock_guard lock(m_);
    return std::find(invalid_.begin(), invalid_.end(), hwnd) != invalid_.end();
}

bool MessageQueue::dropWindow(Window& window)
{
    const HWND hwnd = window.hwnd;
    std::deque<Posted> dropped;
    std::vector<SentMessage*> senders;
    {
        std::lock_guard lock(m_);
        if (window.dead.exchange(true))
            return false;
        auto split = [&](std::deque<Posted>& list)
        {
            std::deque<Posted> kept;
            for (Posted& p : list)
                (p.msg.hwnd == hwnd ? dropped : kept).push_back(std::move(p));
            list.swap(kept);
        };
        split(posted_);
        split(input_);
        for (auto it = sent_.begin(); it != sent_.end();)
        {
            if ((*it)->hwnd == hwnd)
            {
                senders.push_back(*it);
                it = sent_.erase(it);
            }
            else
                ++it;
        }
        invalid_.erase(std::remove(invalid_.begin(), invalid_.end(), hwnd), invalid_.end());
        timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [&](const Timer& t) { return t.hwnd == hwnd; }),
                      timers_.end());
    }
    for (SentMessage* s : senders)
        complete(*s, 0);
    return true; // dropped attachments are released here, outside the lock
}

void MessageQueue::shutdown()
{
    {
        QueueRegistry& r = registry();
        std::lock_guard lock(r.m);
        auto it = r.queues.find(threadId_);
        if (it != r.queues.end() && it->second.get() == this)
            r.queues.erase(it);
    }
    std::deque<Posted> posted, input;
    std::deque<SentMessage*> sent;
    std::unique_ptr<MessageAttachment> retrieved;
    {
        std::lock_guard lock(m_);
        alive_ = false;
        posted.swap(posted_);
        input.swap(input_);
        sent.swap(sent_);
        retrieved = std::move(retrieved_);
        timers_.clear();
        invalid_.clear();
        quit_ = false;
    }
    for (SentMessage* s : sent)
        complete(*s, 0);
    discardThreadWindows(threadId_);
}

} // namespace plat::detail
