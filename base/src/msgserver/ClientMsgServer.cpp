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
        for (Entry& entry : record.entries)
            entry.delegate->release();
}

std::vector<MsgDelegateTable::Entry>::iterator MsgDelegateTable::find(Record& record, const DelegateKey& key)
{
    return std::find_if(record.entries.begin(), record.entries.end(),
                        [&key](const Entry& entry) { return entry.key == key; });
}

void MsgDelegateTable::subscribe(uint32_t msgId, MsgDelegate* delegate, int logLine)
{
    if (!delegate)
        return;
    Record& record = records_[msgId];
    const DelegateKey key = delegate->getKey();
    auto found = find(record, key);
    if (found != record.entries.end())
    {
        MsgDelegate* old = found->delegate;
        if (old->getKey() == key)
        {
            delegate->release();
            TAVIK_LOG_AT(FclLogSource::instance(), 5, "Tavik/src/msgserver/msgserver", logLine,
                         "ClientMsgServer::subscribe [%d]\n", static_cast<int>(msgId));
            return;
        }
        // The old entry's target is gone and a new object now lives at its address: the old entry is a
        // leftover that was never unsubscribed and must not shut the new object out.
        record.entries.erase(found);
        old->release();
    }
    record.entries.push_back(Entry{key, delegate});
}

void MsgDelegateTable::unsubscribe(uint32_t msgId, MsgDelegate* probe)
{
    if (!probe)
        return;
    auto it = records_.find(msgId);
    if (it != records_.end())
    {
        Record& record = it->second;
        auto found = find(record, probe->getKey());
        if (found != record.entries.end())
        {
            MsgDelegate* delegate = found->delegate;
            record.entries.erase(found);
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
    const std::vector<Entry>& entries = it->second.entries;
    if (entries.size() > MsgSnapshot::INLINE_COUNT)
    {
        out.heap_ = std::make_unique<MsgDelegate*[]>(entries.size());
        out.items_ = out.heap_.get();
    }
    for (const Entry& entry : entries)
    {
        entry.delegate->addRef();
        out.items_[out.count_++] = entry.delegate;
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
