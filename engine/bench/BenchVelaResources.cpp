// The file index, file packages and the work queue: looking a file up by name among 100,000 indexed files (goal:
// under 200 ns), reading package entries of each storage kind, and one request's round trip through a queue.
#include "vela/BaseResourceGroupManager.h"
#include "vela/FilePackageArchive.h"
#include "vela/WorkQueue.h"

#include "../tests/PackageWriter.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

using namespace Vela;

namespace
{

constexpr size_t kIndexedFiles = 100000;

std::string fileName(size_t i)
{
    return "models/set" + std::to_string(i % 97) + "/mesh_" + std::to_string(i * 2654435761u % 1000003) + ".mesh";
}

// An archive listing many files without touching the disk.
class ListingArchive : public Archive
{
public:
    ListingArchive(const TVelaName& name, const TVelaName& type) : Archive(name, type) {}
    bool isCaseSensitive() const override { return false; }
    void load() override {}
    void unload() override {}
    DataStreamPtr open(const TVelaName&, bool) override { return DataStreamPtr(); }
    VelaNameVectorPtr list(bool, bool) override { return VelaNameVectorPtr(new VelaNameVector); }
    FileInfoListPtr listFileInfo(bool, bool) override
    {
        FileInfoListPtr out(new FileInfoList);
        for (size_t i = 0; i < kIndexedFiles; ++i)
        {
            FileInfo info;
            info.archive = this;
            const std::string name = fileName(i);
            info.filename = TVelaName(name);
            info.basename = TVelaName(name.substr(name.rfind('/') + 1));
            out->push_back(info);
        }
        return out;
    }
    VelaNameVectorPtr find(const String&, bool, bool) override { return list(true, false); }
    bool exists(const TVelaName&) override { return false; }
    int64_t getModifiedTime(const TVelaName&) override { return 0; }
    FileInfoListPtr findFileInfo(const String&, bool, bool) override { return listFileInfo(true, false); }
};

const char kListingType[] = "Listing";
using ListingFactory = TArchiveFactory<ListingArchive, kListingType>;

struct Index
{
    Index()
    {
        archives.addArchiveFactory(&factory);
        files.addResourceLocation(TVelaName("all"), TVelaName("Listing"));
    }
    ListingFactory factory;
    ArchiveManager archives;
    BaseResourceGroupManager files;
};

Index& sharedIndex()
{
    static Index index;
    return index;
}

// Names as callers hold them, in an order that defeats the caches.
void BM_IndexLookupByName(benchmark::State& state)
{
    BaseResourceGroupManager& files = sharedIndex().files;
    std::vector<TVelaName> names;
    std::mt19937 random(7);
    for (int i = 0; i < 4096; ++i)
    {
        const std::string name = fileName(random() % kIndexedFiles);
        names.emplace_back(name.substr(name.rfind('/') + 1));
    }
    size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(files.resourceExists(names[i++ & 4095]));
}
BENCHMARK(BM_IndexLookupByName);

// The same with the name made from its text on each lookup, directory included.
void BM_IndexLookupByText(benchmark::State& state)
{
    BaseResourceGroupManager& files = sharedIndex().files;
    std::vector<std::string> texts;
    std::mt19937 random(7);
    for (int i = 0; i < 4096; ++i)
        texts.push_back(fileName(random() % kIndexedFiles));
    size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(files.resourceExists(TVelaName(texts[i++ & 4095])));
}
BENCHMARK(BM_IndexLookupByText);

struct Package
{
    Package()
    {
        char pattern[] = "/tmp/vela-bench-XXXXXX";
        dir = ::mkdtemp(pattern);
        std::mt19937 random(3);
        std::string text;
        while (text.size() < kSize)
            text += "vertex " + std::to_string(random() % 1000) + " " + std::to_string(random() % 1000) + "\n";
        text.resize(kSize);
        path = dir + "/bench.pak";
        writeFile(path, packageBytes(codec, {{"stored", text, 0}, {"lzma", text, 1}, {"snappy", text, 2}}));
        archive = std::make_unique<FilePackageArchive>(TVelaName(path), TVelaName("FilePackage"));
        archive->load();
    }
    ~Package() { std::filesystem::remove_all(dir); }

    static constexpr size_t kSize = 4 << 20;
    VemrixCodec codec;
    std::string dir;
    std::string path;
    std::unique_ptr<FilePackageArchive> archive;
};

void BM_PackageRead(benchmark::State& state)
{
    static const char* kinds[] = {"stored", "lzma", "snappy"};
    static Package package;
    const TVelaName entry(kinds[state.range(0)]);
    std::vector<char> buffer(1 << 16);
    for (auto _ : state)
    {
        DataStreamPtr stream = package.archive->open(entry);
        while (stream->read(buffer.data(), buffer.size()) > 0)
        {
        }
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(Package::kSize));
    state.SetLabel(kinds[state.range(0)]);
}
BENCHMARK(BM_PackageRead)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

class Echo : public WorkQueue::RequestHandler, public WorkQueue::ResponseHandler
{
public:
    WorkQueue::Response* handleRequest(const WorkQueue::Request* request, const WorkQueue*) override
    {
        return new WorkQueue::Response(const_cast<WorkQueue::Request*>(request), true, request->getData());
    }
    void handleResponse(const WorkQueue::Response*, const WorkQueue*) override { ++answered; }
    uint64_t answered = 0;
};

// Post, let the worker answer, deliver on this thread.
void BM_WorkQueueRoundTrip(benchmark::State& state)
{
    DefaultWorkQueue queue("Bench");
    queue.setResponseProcessingTimeLimit(0);
    queue.startup();
    Echo echo;
    WorkQueue::HandlerHolderPtr holder = queue.createHandlerHolder();
    holder->requestHandler = &echo;
    holder->responseHandler = &echo;
    for (auto _ : state)
    {
        const uint64_t before = echo.answered;
        queue.addRequest(holder.get(), 1, nullptr, Any(42));
        while (echo.answered == before)
            queue.processResponses();
    }
    queue.shutdown();
}
BENCHMARK(BM_WorkQueueRoundTrip)->UseRealTime();

} // namespace
