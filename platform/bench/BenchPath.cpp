// nativePath on a 4-component path whose folders are already cached.
#include "plat/file.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

class PathTree
{
public:
    PathTree()
    {
        std::string tmpl = (std::filesystem::temp_directory_path() / "benchpath-XXXXXX").string();
        if (::mkdtemp(tmpl.data()))
            root_ = tmpl;
        std::filesystem::create_directories(root_ / "GameConfig/csv/Mission");
        std::ofstream(root_ / "GameConfig/csv/Mission/Mission.dbc") << "x";
        // Old folder times, so the cached listings are trusted at once.
        timespec times[2] = {{1'500'000'000, 0}, {1'500'000'000, 0}};
        for (const char* dir : {"", "GameConfig", "GameConfig/csv", "GameConfig/csv/Mission"})
            ::utimensat(AT_FDCWD, (root_ / dir).c_str(), times, 0);
    }
    ~PathTree()
    {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    std::string path(const char* rel) const { return root_.string() + "\\" + rel; }

private:
    std::filesystem::path root_;
};

void run(benchmark::State& state, const char* rel)
{
    PathTree tree;
    std::string path = tree.path(rel);
    for (auto _ : state)
        benchmark::DoNotOptimize(plat::nativePath(path));
}

void BM_NativePathExactCase(benchmark::State& state)
{
    run(state, "GameConfig\\csv\\Mission\\Mission.dbc");
}
void BM_NativePathOtherCase(benchmark::State& state)
{
    run(state, "gameconfig\\CSV\\mission\\MISSION.DBC");
}
void BM_NativePathMissingFile(benchmark::State& state)
{
    run(state, "GameConfig\\csv\\Mission\\None.dbc");
}

BENCHMARK(BM_NativePathExactCase);
BENCHMARK(BM_NativePathOtherCase);
BENCHMARK(BM_NativePathMissingFile);

} // namespace
