// Writes every sample mesh in every version and byte order, and the sample skeleton in both byte orders, into a
// folder: the seeds of the mesh and skeleton fuzz targets.
#include "meshfixture/MeshFixture.h"

#include <cstdio>
#include <fstream>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: meshfixture <output folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    auto save = [&](const std::string& name, const std::string& bytes)
    {
        std::ofstream out(folder + "/" + name, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), std::streamsize(bytes.size()));
        if (!out)
        {
            std::fprintf(stderr, "cannot write %s\n", name.c_str());
            return false;
        }
        return true;
    };
    for (const auto& [name, mesh] : meshfixture::sampleMeshes())
        for (meshfixture::Version v : meshfixture::allVersions())
            for (bool swapped : {false, true})
                if (!save(name + "_v" + meshfixture::versionTag(v) + (swapped ? "_be" : "_le") + ".mesh",
                          meshfixture::writeMesh(mesh, v, swapped)))
                    return 1;
    for (bool swapped : {false, true})
        if (!save(std::string("fixture") + (swapped ? "_be" : "_le") + ".skeleton",
                  meshfixture::writeSkeleton(meshfixture::sampleSkeleton(), swapped)))
            return 1;
    return 0;
}
