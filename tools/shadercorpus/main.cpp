// shadercorpus FOLDER [--expect-failures N]: compiles every shader program of a data folder on a headless
// device and prints what compiled and what failed and why. Exits with 0 when exactly N programs failed (0 by
// default), 1 otherwise, 2 on bad arguments or when no device can be made.
#include "shadercorpus/Corpus.h"

#include "plat/d3d9.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

int main(int argc, char** argv)
{
    std::string folder;
    long expected = 0;
    for (int i = 1; i < argc; ++i)
    {
        if (std::strcmp(argv[i], "--expect-failures") == 0 && i + 1 < argc)
            expected = std::strtol(argv[++i], nullptr, 10);
        else if (folder.empty())
            folder = argv[i];
        else
            folder.clear(), i = argc;
    }
    if (folder.empty() || expected < 0)
    {
        std::fprintf(stderr, "usage: shadercorpus FOLDER [--expect-failures N]\n");
        return 2;
    }
    std::vector<std::string> problems;
    const std::vector<shadercorpus::Program> programs = shadercorpus::findPrograms(folder, &problems);
    for (const std::string& p : problems)
        std::printf("note: %s\n", p.c_str());

    using namespace plat;
    IDirect3D9* d3d = Direct3DCreate9(D3D_SDK_VERSION);
    D3DPRESENT_PARAMETERS params{};
    params.BackBufferWidth = params.BackBufferHeight = 16;
    params.BackBufferFormat = D3DFMT_X8R8G8B8;
    params.BackBufferCount = 1;
    params.SwapEffect = D3DSWAPEFFECT_DISCARD;
    params.Windowed = TRUE;
    IDirect3DDevice9* device = nullptr;
    if (!d3d || FAILED(d3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, nullptr,
                                         D3DCREATE_HARDWARE_VERTEXPROCESSING, &params, &device)))
    {
        std::fprintf(stderr, "shadercorpus: no device\n");
        return 2;
    }
    std::vector<shadercorpus::Result> results;
    size_t failed = 0;
    for (const shadercorpus::Program& p : programs)
    {
        results.push_back(shadercorpus::runProgram(device, p));
        failed += !results.back().compiled;
    }
    std::fputs(shadercorpus::formatTable(results).c_str(), stdout);
    device->Release();
    d3d->Release();
    return long(failed) == expected ? 0 : 1;
}
