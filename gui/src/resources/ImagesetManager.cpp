#include "weft/ImagesetManager.h"

#include "weft/XMLLoaders.h"
#include "weft/XMLSerializer.h"

#include <memory>

namespace Weft
{

ImagesetManager::ImagesetManager() : NamedXMLResourceManager("Imageset")
{
    Logger::log("Weft::ImagesetManager singleton created " + addressText(this));
}

ImagesetManager::~ImagesetManager()
{
    Logger::log("---- Begining cleanup of Imageset system ----");
    destroyAll();
    Logger::log("Weft::ImagesetManager singleton destroyed " + addressText(this));
}

Imageset& ImagesetManager::create(const String& name, Texture& texture, XMLResourceExistsAction action)
{
    Logger::log("Attempting to create Imageset '" + name + "' with texture only.");
    return checkExistingObjectAction(name, new Imageset(name, &texture), action);
}

Imageset& ImagesetManager::createFromImageFile(const String& name, const String& filename, const String& resourceGroup,
                                               XMLResourceExistsAction action)
{
    Logger::log("Attempting to create Imageset '" + name + "' using image file '" + filename + "'.");
    return checkExistingObjectAction(name, new Imageset(name, filename, resourceGroup, Size(0, 0)), action);
}

Imageset& ImagesetManager::createDynamicImageset(const String& name, int cellWidth, int cellHeight, int rows,
                                                 int columns, XMLResourceExistsAction action)
{
    Logger::log("Attempting to create Imageset '" + name + "' using image file '" + name + "'.");
    return checkExistingObjectAction(name, new DynamicImageset(name, cellWidth, cellHeight, rows, columns), action);
}

bool ImagesetManager::addImageset(Imageset* imageset)
{
    if (!imageset)
    {
        Logger::log("ImagesetManager::addImageset(), parameter is empty!", Errors);
        return false;
    }
    if (isDefined(imageset->getName()))
    {
        Logger::log("ImagesetManager::addImageset(), object already exist!", Errors);
        return false;
    }
    d_objects[imageset->getName()] = imageset;
    Logger::log("ImagesetManager::addImageset(), add imageset to manager success!");
    return true;
}

void ImagesetManager::notifyDisplaySizeChanged(const Size& size)
{
    notifyObjectsOfDisplaySize(size);
}

void ImagesetManager::writeImagesetToStream(const String& imageset, std::ostream& out) const
{
    writeObjectToStream(imageset, out);
}

} // namespace Weft
