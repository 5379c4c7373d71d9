#include "vela/ResourceBackgroundQueue.h"

#include "vela/Exception.h"
#include "vela/ResourceGroupManager.h"
#include "vela/ResourceManager.h"

namespace Vela
{

namespace
{
constexpr uint16_t kPriority = 30;
} // namespace

ResourceBackgroundQueue::ResourceBackgroundQueue(WorkQueue* queue) : queue(queue) {}

ResourceBackgroundQueue::~ResourceBackgroundQueue() = default;

void ResourceBackgroundQueue::initialise()
{
    channel = queue->createHandlerHolder();
    channel->requestHandler = this;
    channel->responseHandler = this;
}

void ResourceBackgroundQueue::shutdown()
{
    if (!channel)
        return;
    queue->abortRequestsByHolder(channel.get());
    // Requests still running name the channel until their responses are gone.
    queue->waitForHolderRequests(channel.get());
    channel.setNull();
}

BackgroundProcessTicket ResourceBackgroundQueue::addRequest(ResourceRequest& request)
{
    const BackgroundProcessTicket ticket =
        queue->addRequest(channel.get(), request.type, nullptr, Any(request), kPriority, 0, false, 0);
    if (ticket != 0)
        outstanding.insert(ticket);
    return ticket;
}

BackgroundProcessTicket ResourceBackgroundQueue::initialiseAllResourceGroups(Listener* listener)
{
    ResourceRequest request;
    request.type = RT_INITIALISE_ALL_GROUPS;
    request.listener = listener;
    return addRequest(request);
}

BackgroundProcessTicket ResourceBackgroundQueue::unload(const TVelaName& resourceType, ResourceHandle handle,
                                                        Listener* listener, bool remove)
{
    return unloadRequest(resourceType, TVelaName(), handle, listener, remove);
}

BackgroundProcessTicket ResourceBackgroundQueue::unload(const TVelaName& resourceType, const TVelaName& name,
                                                        Listener* listener, bool remove)
{
    return unloadRequest(resourceType, name, 0, listener, remove);
}

BackgroundProcessTicket ResourceBackgroundQueue::unloadRequest(const TVelaName& resourceType, const TVelaName& name,
                                                               ResourceHandle handle, Listener* listener, bool remove)
{
    ResourceRequest request;
    request.type = remove ? RT_REMOVE_RESOURCE : RT_UNLOAD_RESOURCE;
    request.resourceType = resourceType;
    request.resourceName = name;
    request.resourceHandle = handle;
    request.listener = listener;
    return addRequest(request);
}

BackgroundProcessTicket ResourceBackgroundQueue::load(const TVelaName& resourceType, const TVelaName& name,
                                                      bool isManual, ManualResourceLoader* loader,
                                                      const NameValuePairList* params, Listener* listener)
{
    ResourceRequest request;
    request.type = RT_LOAD_RESOURCE;
    request.resourceType = resourceType;
    request.resourceName = name;
    request.isManual = isManual;
    request.loader = loader;
    if (params)
        request.loadParams.bind(new NameValuePairList(*params));
    request.listener = listener;
    return addRequest(request);
}

BackgroundProcessTicket ResourceBackgroundQueue::unloadUnreferencedResources(Listener* listener)
{
    ResourceRequest request;
    request.type = RT_UNLOAD_UNREFERENCED;
    request.listener = listener;
    return addRequest(request);
}

void ResourceBackgroundQueue::abortRequest(BackgroundProcessTicket ticket)
{
    queue->abortRequest(ticket);
}

WorkQueue::Response* ResourceBackgroundQueue::handleRequest(const WorkQueue::Request* request, const WorkQueue*)
{
    ResourceRequest resourceRequest = *request->getData().get<ResourceRequest>();
    auto* owned = const_cast<WorkQueue::Request*>(request);
    if (request->getAborted())
    {
        resourceRequest.loadParams.setNull();
        return new WorkQueue::Response(owned, true, Any(ResourceResponse{ResourcePtr(), resourceRequest}));
    }
    try
    {
        ResourceGroupManager& groups = ResourceGroupManager::getSingleton();
        const bool byName = !resourceRequest.resourceName.isEmpty();
        switch (resourceRequest.type)
        {
        case RT_INITIALISE_ALL_GROUPS:
            groups.parseScriptsIfNotAborted();
            break;
        case RT_LOAD_RESOURCE:
            resourceRequest.result = groups._getResourceManager(resourceRequest.resourceType)
                                         ->load(resourceRequest.resourceName, resourceRequest.isManual,
                                                resourceRequest.loader, resourceRequest.loadParams.get());
            break;
        case RT_UNLOAD_RESOURCE:
        case RT_REMOVE_RESOURCE:
        {
            ResourceManager* manager = groups._getResourceManager(resourceRequest.resourceType);
            if (byName)
                manager->unload(resourceRequest.resourceName);
            else
                manager->unload(resourceRequest.resourceHandle);
            if (resourceRequest.type == RT_REMOVE_RESOURCE)
            {
                if (byName)
                    manager->remove(resourceRequest.resourceName);
                else
                    manager->remove(resourceRequest.resourceHandle);
            }
            break;
        }
        case RT_UNLOAD_UNREFERENCED:
            groups.unloadUnreferencedResources();
            break;
        default:
            break;
        }
    }
    catch (const Exception& e)
    {
        resourceRequest.loadParams.setNull();
        return new WorkQueue::Response(owned, false, Any(), e.getFullDescription());
    }
    resourceRequest.loadParams.setNull();
    ResourcePtr result = resourceRequest.result;
    return new WorkQueue::Response(owned, true, Any(ResourceResponse{result, resourceRequest}));
}

void ResourceBackgroundQueue::handleResponse(const WorkQueue::Response* response, const WorkQueue*)
{
    const BackgroundProcessTicket ticket = response->getRequest()->getID();
    if (response->getRequest()->getAborted())
    {
        outstanding.erase(ticket);
        return;
    }
    if (!response->succeeded())
        return;
    outstanding.erase(ticket);
    const ResourceResponse* answer = response->getData().get<ResourceResponse>();
    if (!answer)
        return;
    if (answer->request.type == RT_LOAD_RESOURCE && answer->resource)
        answer->resource->_fireLoadingComplete(true);
    if (answer->request.listener)
        answer->request.listener->operationCompleted(ticket, answer->resource);
}

} // namespace Vela
