// Resource work (script parsing, loading, unloading, removal) done on a work-queue thread and reported on the
// thread that processes the queue's responses. Every call returns a ticket, the work queue's request id.
#pragma once

#include "vela/Resource.h"
#include "vela/Singleton.h"
#include "vela/WorkQueue.h"

#include <set>

namespace Vela
{

using BackgroundProcessTicket = WorkQueue::RequestID;

class ResourceBackgroundQueue : public WorkQueue::RequestHandler,
                                public WorkQueue::ResponseHandler,
                                public Singleton<ResourceBackgroundQueue>,
                                public AllocatedObject<CategorisedAllocPolicy<MEMCATEGORY_GENERAL>>
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        // On the response thread; result is the loaded resource of a load, else null.
        virtual void operationCompleted(BackgroundProcessTicket ticket, const ResourcePtr& result) = 0;
    };

    enum RequestType : uint16_t
    {
        RT_INITIALISE_ALL_GROUPS = 1,
        RT_LOAD_RESOURCE = 5,
        RT_UNLOAD_RESOURCE = 7,
        RT_UNLOAD_UNREFERENCED = 8,
        RT_REMOVE_RESOURCE = 9
    };

    struct ResourceRequest
    {
        uint16_t type = 0;
        TVelaName resourceName;
        ResourceHandle resourceHandle = 0;
        TVelaName resourceType;
        TVelaName groupName; // left empty
        bool isManual = false;
        ManualResourceLoader* loader = nullptr;
        SharedPtr<NameValuePairList> loadParams;
        Listener* listener = nullptr;
        ResourcePtr result;
        String text;
    };

    struct ResourceResponse
    {
        ResourcePtr resource;
        ResourceRequest request;
    };

    // Requests go to the given queue (the root's).
    explicit ResourceBackgroundQueue(WorkQueue* queue);
    ~ResourceBackgroundQueue() override;

    // Takes a channel of the queue and serves both its ends.
    void initialise();
    // Aborts the channel's requests and lets the channel go.
    void shutdown();

    BackgroundProcessTicket initialiseAllResourceGroups(Listener* listener = nullptr);
    BackgroundProcessTicket unload(const TVelaName& resourceType, ResourceHandle handle, Listener* listener = nullptr,
                                   bool remove = false);
    BackgroundProcessTicket unload(const TVelaName& resourceType, const TVelaName& name, Listener* listener = nullptr,
                                   bool remove = false);
    BackgroundProcessTicket load(const TVelaName& resourceType, const TVelaName& name, bool isManual = false,
                                 ManualResourceLoader* loader = nullptr, const NameValuePairList* params = nullptr,
                                 Listener* listener = nullptr);
    BackgroundProcessTicket unloadUnreferencedResources(Listener* listener = nullptr);
    // True when the ticket is no longer outstanding (also for tickets never issued).
    bool isProcessComplete(BackgroundProcessTicket ticket) const { return outstanding.count(ticket) == 0; }
    void abortRequest(BackgroundProcessTicket ticket);

    bool canHandleRequest(const WorkQueue::Request*, const WorkQueue*) override { return true; }
    WorkQueue::Response* handleRequest(const WorkQueue::Request* request, const WorkQueue* srcQ) override;
    bool canHandleResponse(const WorkQueue::Response*, const WorkQueue*) override { return true; }
    void handleResponse(const WorkQueue::Response* response, const WorkQueue* srcQ) override;

private:
    BackgroundProcessTicket addRequest(ResourceRequest& request);
    // By name, or by handle when the name is empty.
    BackgroundProcessTicket unloadRequest(const TVelaName& resourceType, const TVelaName& name, ResourceHandle handle,
                                          Listener* listener, bool remove);

    WorkQueue* queue;
    WorkQueue::HandlerHolderPtr channel;
    std::set<BackgroundProcessTicket> outstanding;
};

} // namespace Vela
