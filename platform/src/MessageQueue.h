// The message queue of one thread: posted, sent, input, paint and timer messages, retrieved in Win32 order.
#pragma once

#include "WindowInternal.h"

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

namespace plat::detail
{

class MessageQueue;

// A message sent from another thread; lives on the sender's stack until done.
struct SentMessage
{
    HWND hwnd = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    LRESULT result = 0;
    bool done = false; // under the sender queue's lock
    std::shared_ptr<MessageQueue> sender;
};

class MessageQueue
{
public:
    explicit MessageQueue(DWORD threadId) : threadId_(threadId) {}
    ~MessageQueue();
    MessageQueue(const MessageQueue&) = delete;
    MessageQueue& operator=(const MessageQueue&) = delete;

    DWORD threadId() const { return threadId_; }

    // The calling thread's queue, created on first use; null once the thread is ending.
    static std::shared_ptr<MessageQueue> current();
    // The calling thread's queue when it has one; never creates it.
    static MessageQueue* currentIfAny();
    // The queue of a thread, null when it has none.
    static std::shared_ptr<MessageQueue> ofThread(DWORD threadId);

    // Any thread. target is the window msg.hwnd names (null for a thread message); sets the error on failure.
    bool post(const MSG& msg, std::unique_ptr<MessageAttachment> attachment, const Window* target, bool input);
    // Any thread: queues a sent message for the owner; false when the window or the queue is gone.
    bool pushSent(SentMessage* sent, const Window& target);
    // Waits on the calling (sender) thread's queue until sent is done, processing messages sent to it meanwhile.
    void waitReply(SentMessage& sent);

    // Owner thread.
    void postQuit(int exitCode);
    bool peek(MSG* out, HWND filter, UINT min, UINT max, UINT flags);
    bool get(MSG* out, HWND filter, UINT min, UINT max);
    void processSent();
    // The attachment of msg when it is the message retrieved last; it leaves the queue.
    std::unique_ptr<MessageAttachment> takeRetrieved(const MSG& msg);
    UINT_PTR setTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc);
    bool killTimer(HWND hwnd, UINT_PTR id);
    bool hasTimer(HWND hwnd, UINT_PTR id, TIMERPROC proc);
    void invalidate(HWND hwnd);
    void validate(HWND hwnd);
    bool isInvalid(HWND hwnd);
    // The window leaves the queue: marked dead, its messages, timers and paint dropped, its senders answered 0.
    // False when it had left already.
    bool dropWindow(Window& window);
    // The thread ends: everything is dropped and later posts fail.
    void shutdown();

private:
    struct Posted
    {
        MSG msg;
        std::unique_ptr<MessageAttachment> attachment;
    };
    struct Timer
    {
        HWND hwnd;
        UINT_PTR id;
        UINT elapse;
        TIMERPROC proc;
        uint64_t due;
    };

    static void complete(SentMessage& sent, LRESULT result);
    // Finds the next message; called under the lock. A replaced retrieved attachment moves to released.
    // fromInput tells whether the message came from the input list.
    bool scan(MSG* out, HWND filter, UINT min, UINT max, UINT flags, std::unique_ptr<MessageAttachment>& released,
              bool& fromInput);
    // Pumps the backend and resolves waiting input; the start of every retrieval.
    void pump();

    const DWORD threadId_;
    std::mutex m_;
    std::condition_variable cv_;
    uint64_t changes_ = 0; // bumped by everything that may wake the owner
    bool alive_ = true;
    std::deque<Posted> posted_;
    std::deque<Posted> input_;
    std::deque<SentMessage*> sent_;
    bool quit_ = false;
    int quitCode_ = 0;
    std::vector<HWND> invalid_;
    std::vector<Timer> timers_;
    UINT_PTR nextThreadTimer_ = 1;
    // The last message taken with PM_REMOVE and its attachment, until dispatched or replaced.
    MSG retrievedMsg_;
    std::unique_ptr<MessageAttachment> retrieved_;
};

} // namespace plat::detail
