#include "tavik/ClientMsgServer.h"

#include "tavik/LogSource.h"
#include "tavik/String.h"

#include <algorithm>

namespace Tavik
{
namespace detail
{

void MsgDelegate::logTargetGone()
{
    TAVIK_LOG_AT(FclLogSource::instance(), 5, "Tavik/include/msgserver/msgserver", 103, "事件回掉对象已经无效\n");
}

MsgSnapshot::~MsgSnapshot()
{
    for (size_t i = 0; i < count_; ++i)
        items_[i]->release();
}

MsgDelegateTable::~MsgDelegateTable()
{
    // Delegates still held by a running dispatch's snapshot outlive this.
    for (auto& [id, record] : records_)
        for (MsgDelegate* delegate : record.order)
            delegate->release();
}

void MsgDelegateTable::remove(Record& record, MsgDelegate* delegate)
{
    auto it = std::find(record.order.begin(), record.order.end(), delegate);
    if (it != record.order.end())
        record.order.erase(it);
}

void MsgDelegateTable::subscribe(uint32_t msgId, MsgDelegate* delegate, int logLine)
{
    if (!delegate)
        return;
    Record& record = records_[msgId];
    const DelegateKey key = delegate->getKey();
    auto found = record.byKey.find(key);
    if (found != record.byKey.end())
    {
        MsgDelegate* old = found->second;
        if (old->getKey() == key)
        {
            delegate->release();
            TAVIK_LOG_AT(FclLogSource::instance(), 5, "Tavik/src/msgserver/msgserver", logLine,
                         "ClientMsgServer::subscribe [%d]\n", static_cast<int>(msgId));
            return;
        }
        // The old entry's target is gone and a new object now lives at its address: the old entry is a
        // leftover that was never unsubscribed and must not shut the new object out.
        record.byKey.erase(found);
        remove(record, old);
        old->release();
    }
    record.order.push_back(delegate);
    record.byKey.emplace(key, delegate);
}

void MsgDelegateTable::unsubscribe(uint32_t msgId, MsgDelegate* probe)
{
    if (!probe)
        return;
    auto it = records_.find(msgId);
    if (it != records_.end())
    {
        Record& record = it->second;
        auto found = record.byKey.find(probe->getKey());
        if (found != record.byKey.end())
        {
            MsgDelegate* delegate = found->second;
            record.byKey.erase(found);
            remove(record, delegate);
            delegate->release();
        }
    }
    probe->release();
}

bool MsgDelegateTable::snapshot(uint32_t msgId, MsgSnapshot& out) const
{
    auto it = records_.find(msgId);
    if (it == records_.end())
        return false;
    const std::vector<MsgDelegate*>& order = it->second.order;
    if (order.size() > MsgSnapshot::INLINE_COUNT)
    {
        out.heap_ = std::make_unique<MsgDelegate*[]>(order.size());
        out.items_ = out.heap_.get();
    }
    for (MsgDelegate* delegate : order)
    {
        delegate->addRef();
        out.items_[out.count_++] = delegate;
    }
    return true;
}

} // namespace detail

void ClientMsgServer::dispatch(uint32_t msgId, const char* data, int length)
{
    detail::MsgSnapshot snapshot;
    if (!table_.snapshot(msgId, snapshot))
        return;
    // From here on only the snapshot is touched: a delegate may destroy this server.
    for (size_t i = 0; i < snapshot.size(); ++i)
        static_cast<ClientMsgServerDelegateBase*>(snapshot[i])->invoke(static_cast<int>(msgId), data, length);
}

void ServerMsgServer::dispatch(int32_t source, uint32_t msgId, const char* data, int length)
{
    detail::MsgSnapshot snapshot;
    if (!table_.snapshot(msgId, snapshot))
        return;
    for (size_t i = 0; i < snapshot.size(); ++i)
        static_cast<ServerMsgServerDelegateBase*>(snapshot[i])->invoke(source, static_cast<int>(msgId), data, length);
}

} // namespace Tavik
