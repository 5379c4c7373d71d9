#include "weft/renderers/VelaResourceProvider.h"

#include "weft/Exceptions.h"

#include "vela/DataStream.h"
#include "vela/Exception.h"
#include "vela/ResourceGroupManager.h"

namespace Weft
{

namespace
{
const char* const kSource = "weft/src/VelaWeftResourceProvider";
}

void VelaResourceProvider::loadRawDataContainer(const String& filename, RawDataContainer& output,
                                                const String& resourceGroup)
{
    const String group = resourceGroup.empty() ? d_defaultResourceGroup : resourceGroup;
    Vela::DataStreamPtr stream;
    try
    {
        if (Vela::ResourceGroupManager* groups = Vela::ResourceGroupManager::getSingletonPtr();
            groups && !filename.empty())
            stream = groups->openResource(Vela::TVelaName(filename.toUtf8()));
    }
    catch (const Vela::Exception&)
    {
        stream.setNull();
    }
    if (stream.isNull())
        WEFT_THROW(InvalidRequestException, "VelaWeftResourceProvider::loadRawDataContainer: Unable to open resource "
                                            "file '" +
                                                filename + "' in resource group '" + group + "'.");
    const size_t size = stream->size();
    uint8_t* bytes = output.allocate(size);
    const size_t read = size ? stream->read(bytes, size) : 0;
    if (read != size)
    {
        output.release();
        WEFT_THROW(GenericException, "VelaWeftResourceProvider::loadRawDataContainer: A problem occurred while "
                                     "reading file '" +
                                         filename + "'.");
    }
}

size_t VelaResourceProvider::getResourceGroupFileNames(std::vector<String>& outNames, const String& filePattern,
                                                       const String&)
{
    Vela::ResourceGroupManager* groups = Vela::ResourceGroupManager::getSingletonPtr();
    if (!groups)
        return 0;
    Vela::VelaNameVectorPtr names = groups->findResourceNames(filePattern.toUtf8());
    size_t added = 0;
    if (!names.isNull())
        for (const Vela::TVelaName& name : *names)
        {
            outNames.push_back(String(name.toString()));
            ++added;
        }
    return added;
}

} // namespace Weft
