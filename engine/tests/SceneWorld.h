// A headless engine for scene, mesh and entity tests: a scratch folder holding the fixture meshes and
// skeletons as the resource location "media", the root on the headless render system with a window (so that
// the buffer manager and the prefab meshes exist), and a default scene manager drawing into it.
#pragma once

#include "VelaLogCapture.h"

#include "meshfixture/MeshFixture.h"
#include "vela/BaseRoot.h"
#include "vela/HeadlessRenderSystem.h"
#include "vela/MaterialManager.h"
#include "vela/MeshManager.h"
#include "vela/Root.h"
#include "vela/SceneManager.h"
#include "vela/SkeletonManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

class SceneWorld
{
public:
    // Files written before the location is indexed: name and bytes.
    using Files = std::vector<std::pair<std::string, std::string>>;

    explicit SceneWorld(const Files& extra = {}) : cwd(dir.path())
    {
        std::filesystem::create_directories("media");
        for (const auto& [name, mesh] : meshfixture::sampleMeshes())
            write(name + ".mesh", meshfixture::writeMesh(mesh, meshfixture::Version::V2_00, false));
        write("fixture.skeleton", meshfixture::writeSkeleton(meshfixture::sampleSkeleton(), false));
        meshfixture::Skeleton base;
        base.bones.push_back({"root", 0, {0, 0, 0}, {1, 0, 0, 0}, false, {1, 1, 1}});
        base.animations.push_back({"borrowed", 3.0f, {}});
        write("fixture_base.skeleton", meshfixture::writeSkeleton(base, false));
        for (const auto& [name, bytes] : extra)
            write(name, bytes);

        Vela::createBaseRoot(dir.file("vela.log"));
        Vela::LogManager::getSingleton().getDefaultLog()->setDebugOutputEnabled(false);
        Vela::LogManager::getSingleton().getDefaultLog()->addListener(&messages);
        root = std::make_unique<Vela::Root>(Vela::TVelaName(), Vela::TVelaName(), Vela::TVelaName());
        root->installPlugin(&renderer);
        root->setRenderSystem(renderer.getRenderSystem());
        root->addResourceLocation(Vela::TVelaName("media"), Vela::TVelaName("FileSystem"));
        root->initialise(false);
        window = root->createRenderWindow("Main", 800, 600, false);
        scene = std::make_unique<Vela::DefaultSceneManager>(Vela::TVelaName("Scene"));
        scene->_setDestinationRenderSystem(renderer.getRenderSystem());
    }

    ~SceneWorld()
    {
        scene.reset();
        root.reset();
        if (Vela::LogManager* logs = Vela::LogManager::getSingletonPtr())
            logs->getDefaultLog()->removeListener(&messages);
        Vela::destroyBaseRoot();
    }

    void write(const std::string& name, const std::string& bytes)
    {
        std::ofstream out("media/" + name, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), std::streamsize(bytes.size()));
    }

    Vela::HeadlessRenderSystem* renderSystem() { return renderer.getRenderSystem(); }

    ScratchDir dir;
    ScopedCwd cwd;
    MessageCollector messages;
    Vela::HeadlessRenderSystemPlugin renderer;
    std::unique_ptr<Vela::Root> root;
    Vela::RenderWindow* window = nullptr;
    std::unique_ptr<Vela::DefaultSceneManager> scene;
};

// f must throw E with exactly this description.
template <class E>
void expectMessage(const std::function<void()>& f, const std::string& description)
{
    try
    {
        f();
        ADD_FAILURE() << "no exception";
    }
    catch (const E& e)
    {
        EXPECT_EQ(e.getDescription(), description);
    }
}
