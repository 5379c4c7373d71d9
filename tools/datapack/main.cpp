// datapack FOLDER [--bulk N]: writes the data pack (GameConfig/... under FOLDER). --bulk adds N filler rows
// to every large table, for load measurements. Exits with 1 when a file cannot be written, 2 on bad arguments.
#include "datapack/Pack.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

int main(int argc, char** argv)
{
    std::string folder;
    int bulk = 0;
    for (int i = 1; i < argc; ++i)
    {
        if (std::strcmp(argv[i], "--bulk") == 0 && i + 1 < argc)
            bulk = std::atoi(argv[++i]);
        else if (folder.empty())
            folder = argv[i];
        else
            folder.clear(), i = argc;
    }
    if (folder.empty() || bulk < 0)
    {
        std::fprintf(stderr, "usage: datapack FOLDER [--bulk N]\n");
        return 2;
    }
    const datapack::Pack pack = datapack::makePack(bulk);
    if (!pack.writeTo(folder))
    {
        std::fprintf(stderr, "datapack: cannot write under %s\n", folder.c_str());
        return 1;
    }
    std::printf("datapack: %zu files under %s\n", pack.files().size(), folder.c_str());
    return 0;
}
