// The resource provider of the engine renderer module: GUI files open through the engine's resource group
// manager, so they come from the same folders, packages and archives as every other game resource. The group
// named by the GUI only appears in error texts: the engine searches every location.
#pragma once

#include "weft/ResourceProvider.h"

namespace Weft
{

class VelaResourceProvider : public ResourceProvider
{
public:
    // InvalidRequestException when the engine finds no such file.
    void loadRawDataContainer(const String& filename, RawDataContainer& output, const String& resourceGroup) override;
    // The engine's indexed names matching the pattern, across all groups.
    size_t getResourceGroupFileNames(std::vector<String>& outNames, const String& filePattern,
                                     const String& resourceGroup) override;
};

} // namespace Weft
