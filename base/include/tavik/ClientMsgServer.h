// Message servers: per 32-bit message id a set of counted message delegates.
//
// Main thread only. A dispatch works on a snapshot that holds one reference on each delegate, so
// subscribing, unsubscribing or even destroying the server from inside a delegate never frees a delegate
// that the running dispatch will still call. A delegate unsubscribed during a dispatch is still called
// in that dispatch (its target check still applies) and never after.
#pragma once

#include "tavik/ObjectHandle.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Tavik
{

namespace detail
{

// What the message servers need of a delegate, whatever its call signature.
class MsgDelegate
{
public:
    MsgDelegate() = default;
    MsgDelegate(const MsgDelegate&) = delete;
    MsgDelegate& operator=(const MsgDelegate&) = delete;
    virtual ~MsgDelegate() = default;

    virtual DelegateKey getKey() const = 0;

    // Plain counts: message delegates live on the main thread.
    void addRef() { ++refCount_; }
    void release()
    {
        if (--refCount_ == 0)
            delete this;
    }

protected:
    // Writes the line for a call whose target has been destroyed.
    static void logTargetGone();

private:
    int32_t refCount_ = 1;
};

// The delegates of one id at the start of a dispatch, each with a reference of its own.
class MsgSnapshot
{
public:
    MsgSnapshot() = default;
    MsgSnapshot(const MsgSnapshot&) = delete;
    MsgSnapshot& operator=(const MsgSnapshot&) = delete;
    ~MsgSnapshot();

    size_t size() const { return count_; }
    MsgDelegate* operator[](size_t i) const { return items_[i]; }

private:
    friend class MsgDelegateTable;
    static constexpr size_t INLINE_COUNT = 16;

    MsgDelegate* inline_[INLINE_COUNT];
    std::unique_ptr<MsgDelegate*[]> heap_;
    MsgDelegate** items_ = inline_;
    size_t count_ = 0;
};

// The id table shared by both message servers.
class MsgDelegateTable
{
public:
    MsgDelegateTable() = default;
    MsgDelegateTable(const MsgDelegateTable&) = delete;
    MsgDelegateTable& operator=(const MsgDelegateTable&) = delete;
    ~MsgDelegateTable();

    // logLine: where the server that owns the table logs a refused duplicate.
    void subscribe(uint32_t msgId, MsgDelegate* delegate, int logLine);
    void unsubscribe(uint32_t msgId, MsgDelegate* probe);
    // Fills an empty snapshot; false when the id has no set.
    bool snapshot(uint32_t msgId, MsgSnapshot& out) const;

private:
    struct Entry
    {
        DelegateKey key; // the delegate's key when it was subscribed
        MsgDelegate* delegate;
    };

    // Made by the first subscription of an id and kept, even empty, until the server goes. An id has few
    // delegates, so its entries are searched in place rather than through an index of their own.
    struct Record
    {
        std::vector<Entry> entries; // subscription order, which is the order of dispatch
    };

    static std::vector<Entry>::iterator find(Record& record, const DelegateKey& key);

    std::unordered_map<uint32_t, Record> records_;
};

} // namespace detail

class ClientMsgServerDelegateBase : public detail::MsgDelegate
{
public:
    virtual int invoke(int msgId, const char* data, int length) = 0;
};

// Binds int T::function(int msgId, const char* data, int length) on an object deriving from
// ObjectHandleBase<T>.
template <class T>
class ClientMsgServerDelegateTemplate : public ClientMsgServerDelegateBase
{
public:
    using Function = int (T::*)(int, const char*, int);

    ClientMsgServerDelegateTemplate(Function function, T* target) : binding_(function, target) {}

    int invoke(int msgId, const char* data, int length) override
    {
        int result = 0;
        if (!binding_.call(result, msgId, data, length))
            logTargetGone();
        return result;
    }

    DelegateKey getKey() const override { return binding_.key(); }

private:
    MemberBinding<T, int(int, const char*, int)> binding_;
};

// A delegate of ServerMsgServer: its calls carry the message's source value first.
class ServerMsgServerDelegateBase : public detail::MsgDelegate
{
public:
    virtual int invoke(int32_t source, int msgId, const char* data, int length) = 0;
};

class ClientMsgServer
{
public:
    // Takes the delegate over in every case: keeps it, or releases it when its key is already subscribed.
    void subscribe(uint32_t msgId, ClientMsgServerDelegateBase* delegate) { table_.subscribe(msgId, delegate, 113); }
    // The probe is a new delegate for the same function and object; it is always released.
    void unsubscribe(uint32_t msgId, ClientMsgServerDelegateBase* probe) { table_.unsubscribe(msgId, probe); }
    void dispatch(uint32_t msgId, const char* data, int length);

private:
    detail::MsgDelegateTable table_;
};

// The twin of ClientMsgServer for receivers that must know where a message came from.
class ServerMsgServer
{
public:
    void subscribe(uint32_t msgId, ServerMsgServerDelegateBase* delegate) { table_.subscribe(msgId, delegate, 227); }
    void unsubscribe(uint32_t msgId, ServerMsgServerDelegateBase* probe) { table_.unsubscribe(msgId, probe); }
    void dispatch(int32_t source, uint32_t msgId, const char* data, int length);

private:
    detail::MsgDelegateTable table_;
};

} // namespace Tavik
