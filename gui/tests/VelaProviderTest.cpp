// The engine renderer module's resource provider: GUI files found in any engine resource location, whatever
// GUI group is named, and the engine's file index listed by pattern.
#include "support/GuiFixture.h"

#include "weft/Exceptions.h"
#include "weft/ImagesetManager.h"
#include "weft/renderers/VelaResourceProvider.h"

#include "vela/BaseRoot.h"
#include "vela/ResourceGroupManager.h"

#include "plat/file.h"

using namespace Weft;
using WeftTest::CaptureLogger;
using WeftTest::ScratchFolder;

TEST(VelaProviderTest, GuiFilesComeFromTheEnginesResourceLocations)
{
    ScratchFolder folder;
    folder.write("gui.png", WeftTest::pngHeader(32, 32));
    folder.write("gui.imageset", "<Imageset Name=\"Engine\" Imagefile=\"gui.png\">"
                                 "<Image Name=\"I\" XPos=\"0\" YPos=\"0\" Width=\"4\" Height=\"4\" /></Imageset>");
    folder.write("other.imageset", "<Imageset Name=\"Other\" Imagefile=\"gui.png\" />");
    plat::flushPathCache();

    Vela::BaseRoot root;
    root.initialise(folder.path() + "/engine.log");
    {
        Vela::ResourceGroupManager groups;
        groups.addResourceLocation(Vela::TVelaName(folder.path()), Vela::TVelaName("FileSystem"));
        CaptureLogger log;
        VelaResourceProvider provider;
        NullRenderer renderer;
        System::create(renderer, renderer.getDefaultRenderingRoot(), &provider);

        Imageset& set = ImagesetManager::getSingleton().create("gui.imageset", "AnyGuiGroup");
        EXPECT_EQ(set.getName(), "Engine");
        EXPECT_EQ(set.getTexture()->getOriginalDataSize(), Size(32, 32)) << "the image file came the same way";

        std::vector<String> names;
        EXPECT_EQ(provider.getResourceGroupFileNames(names, "*.imageset", "ignored"), 2u);
        std::sort(names.begin(), names.end(), [](const String& a, const String& b) { return a.compare(b) < 0; });
        EXPECT_EQ(names, (std::vector<String>{"gui.imageset", "other.imageset"}));

        RawDataContainer data;
        try
        {
            provider.loadRawDataContainer("missing.layout", data, "Layouts");
            ADD_FAILURE();
        }
        catch (const InvalidRequestException& e)
        {
            EXPECT_EQ(e.getMessage(), "VelaWeftResourceProvider::loadRawDataContainer: Unable to open resource file "
                                      "'missing.layout' in resource group 'Layouts'.");
        }
        EXPECT_EQ(data.getDataPtr(), nullptr);
        provider.setDefaultResourceGroup("Defaults");
        EXPECT_THROW(provider.loadRawDataContainer("", data, ""), InvalidRequestException);
        System::destroy();
    }
    root.shutdown();
}
