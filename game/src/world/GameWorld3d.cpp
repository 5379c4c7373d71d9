#include "game/world/GameWorld3d.h"

#include "game/core/GlobalProvider.h"
#include "game/entity/Entity.h"

#include "tavik/SplitString.h"

#include <cstdlib>
#include <cstring>
#include <strings.h>

namespace
{

constexpr uint32_t kDisplayFlags = 859;
constexpr uint32_t kPickMask = 0x800014;

void copyName(char* out, int outSize, const std::string& name)
{
    if (out == nullptr || outSize <= 0)
        return;
    const size_t n = std::min(name.size(), static_cast<size_t>(outSize - 1));
    std::memcpy(out, name.data(), n);
    out[n] = '\0';
}

} // namespace

GameWorld3d::~GameWorld3d() = default;

int32_t GameWorld3d::init(plat::HWND mainWindow)
{
    moduleMade_ = true;
    Vela::DisplayLayerRecord record{mainWindow, kDisplayFlags};
    Vela::DisplayLayer* layer = nullptr;
    if (!Vela::createDisplayLayer(512, &record, &layer, nullptr) || layer == nullptr)
        return E_FAIL_RESULT;
    displayLayer_ = layer;
    // The grid-line helper of the movement code (range 20) comes with the main-player panels.
    return 0;
}

int32_t GameWorld3d::getRenderTarget(Vela::RenderWindow*& out) const
{
    out = displayLayer_ != nullptr ? displayLayer_->getRenderer()->getRenderWindow() : nullptr;
    return out != nullptr ? 0 : E_FAIL_RESULT;
}

int32_t GameWorld3d::release()
{
    if (!moduleMade_)
        return 0;
    if (displayLayer_ != nullptr)
    {
        Vela::destroyDisplayLayer(displayLayer_);
        displayLayer_ = nullptr;
    }
    moduleMade_ = false;
    return 0;
}

int32_t GameWorld3d::update()
{
    if (displayLayer_ != nullptr)
        displayLayer_->getRenderer()->renderOneFrame();
    return 0;
}

int32_t GameWorld3d::setViewCentre(float x, float y, float z, bool first, bool second)
{
    if (displayLayer_ == nullptr)
        return E_FAIL_RESULT;
    const Vela::Vector3 p(x - viewOffset_.x, y - viewOffset_.y, z - viewOffset_.z);
    displayLayer_->getScene2DOperator()->setViewCentre(p, second, first);
    return 0;
}

int32_t GameWorld3d::setCameraPosition(float x, float y, float z)
{
    if (displayLayer_ != nullptr)
        displayLayer_->getCamera()->setPosition(Vela::Vector3(x, y, z));
    return 0;
}

int32_t GameWorld3d::setCameraDirection(float x, float y, float z)
{
    if (displayLayer_ != nullptr)
        displayLayer_->getCamera()->setDirection(Vela::Vector3(x, y, z));
    return 0;
}

int32_t GameWorld3d::loadScene(const char* file, int x, int y, int z)
{
    if (displayLayer_ == nullptr)
        return E_FAIL_RESULT;
    Vela::Scene2DOperator* op = displayLayer_->getScene2DOperator();
    try
    {
        op->setProgressSink(global()->getMainPlayerProvider()->getLoadingUI());
        op->loadScene(file ? file : "", Vela::Vector3(float(x), float(y), float(z)));
        // The tutorial scenes' fire layers follow the flag of the main player's guild-entity subsystem (type
        // 55); that subsystem is not built yet, so the flag reads as clear.
        const bool flag = false;
        static const char* const kFirst[] = {"C_TX_dahuo", "C_TX_mubanranshaohuo", "C_TX_muban", "C_TX_heiban"};
        static const char* const kSecond[] = {"C_TX_huoceng", "C_TX_dicenghuoceng", "C_TX_mubanceng",
                                              "C_TX_heibanceng"};
        Entity* player = global()->getMainPlayer();
        if (player != nullptr && player->getSubSystem(55) != nullptr && file != nullptr)
        {
            if (strcasecmp(file, "01Xsyd_01.s2d") == 0)
                for (const char* layer : kFirst)
                    op->setLayerVisible(layer, flag);
            else if (strcasecmp(file, "01Xsyd_02.s2d") == 0)
                for (const char* layer : kSecond)
                    op->setLayerVisible(layer, flag);
        }
    }
    catch (...)
    {
    }
    return 0;
}

int32_t GameWorld3d::load3DScene(const char* name, int x, int y, int z, Vela::IProgress* progress)
{
    if (displayLayer_ == nullptr)
        return E_FAIL_RESULT;
    try
    {
        Vela::Scene3DOperator* op = displayLayer_->getScene3DOperator();
        op->setProgressSink(progress);
        op->loadScene(name ? name : "", Vela::Vector3(float(x), float(y), float(z)));
    }
    catch (...)
    {
    }
    return 0;
}

int32_t GameWorld3d::unload3DScene()
{
    if (displayLayer_ != nullptr)
        displayLayer_->getScene3DOperator()->unloadScene();
    return 0;
}

int32_t GameWorld3d::pickEntityName(int x, int y, int maxLength, char* out, int outSize)
{
    if (displayLayer_ == nullptr)
        return 1;
    std::vector<Vela::RectHitTestInfo> hits;
    displayLayer_->getCamera()->queryScreenRect(x - 8, y - 8, x + 8, y + 8, hits, kPickMask);
    if (hits.empty())
        return 1;
    struct Candidate
    {
        uint32_t id;
        std::string name;
    };
    std::vector<Candidate> candidates;
    bool sawLogicObject = false;
    for (const Vela::RectHitTestInfo& hit : hits)
    {
        if (static_cast<int>(hit.name.size()) >= maxLength)
            continue;
        std::vector<Tavik::String> pieces;
        Tavik::splitString(hit.name, ":", pieces);
        const std::string number = pieces.size() >= 2 ? std::string(pieces.back()) : hit.name;
        Entity* e = getEntityByHandle(static_cast<uint32_t>(std::strtoul(number.c_str(), nullptr, 10)));
        if (e == nullptr)
            continue;
        const int kind = e->getPropInt(2, 0);
        if (kind == 2)
        {
            copyName(out, outSize, hit.name);
            return 0;
        }
        if (kind == 4)
            sawLogicObject = true;
        candidates.push_back(Candidate{e->getId(), hit.name});
    }
    if (!candidates.empty())
    {
        if (!sawLogicObject)
        {
            copyName(out, outSize, candidates.front().name);
            return 0;
        }
        for (const Candidate& c : candidates)
        {
            Entity* e = getEntityByHandle(c.id);
            if (e != nullptr && e->getPropInt(2, 0) == 4)
            {
                copyName(out, outSize, c.name);
                return 0;
            }
        }
    }
    if (static_cast<int>(hits.front().name.size()) < maxLength)
    {
        copyName(out, outSize, hits.front().name);
        return 0;
    }
    return 1;
}

int32_t GameWorld3d::screenToMap(int sx, int sy, int& mx, int& my)
{
    float fx;
    float fy;
    if (screenToMapF(sx, sy, fx, fy) != 0)
        return E_FAIL_RESULT;
    mx = static_cast<int>(fx);
    my = static_cast<int>(fy);
    return 0;
}

int32_t GameWorld3d::screenToMapF(int sx, int sy, float& mx, float& my)
{
    if (displayLayer_ == nullptr)
        return E_FAIL_RESULT;
    const Vela::Vector3 p = displayLayer_->getScene2DOperator()->screenToScene(sx, sy);
    mx = p.x;
    my = p.z;
    return 0;
}

int32_t GameWorld3d::mapToScreen(int mx, int my, int& sx, int& sy)
{
    float fx;
    float fy;
    if (mapToScreenF(float(mx), float(my), fx, fy) != 0)
        return E_FAIL_RESULT;
    sx = static_cast<int>(fx);
    sy = static_cast<int>(fy);
    return 0;
}

int32_t GameWorld3d::mapToScreenF(float mx, float my, float& sx, float& sy)
{
    if (displayLayer_ == nullptr)
        return E_FAIL_RESULT;
    displayLayer_->getScene2DOperator()->sceneToScreen(Vela::Vector3(mx, 0.0f, my), sx, sy);
    return 0;
}

int32_t GameWorld3d::unloadScene()
{
    if (displayLayer_ != nullptr)
        displayLayer_->getScene2DOperator()->unloadScene();
    return 0;
}

int32_t GameWorld3d::setSceneDebugView(bool on)
{
    if (displayLayer_ == nullptr)
        return E_FAIL_RESULT;
    displayLayer_->getScene2DOperator()->setDebugSwitch(0, on);
    return 0;
}

int32_t GameWorld3d::setSceneDebugView2(bool on)
{
    if (displayLayer_ == nullptr)
        return E_FAIL_RESULT;
    displayLayer_->getScene2DOperator()->setDebugSwitch(1, on);
    return 0;
}

int32_t GameWorld3d::setDebugOverlayVisible(bool on)
{
    if (displayLayer_ == nullptr)
        return E_FAIL_RESULT;
    displayLayer_->getRenderer()->setDebugOverlayVisible(on);
    return 0;
}

int32_t GameWorld3d::onWindowResized()
{
    if (displayLayer_ != nullptr)
        displayLayer_->windowResized(true);
    return 0;
}

int32_t GameWorld3d::setCursorVisible(bool on)
{
    if (displayLayer_ == nullptr)
        return E_FAIL_RESULT;
    displayLayer_->getRenderer()->setCursorVisible(on);
    displayLayer_->getRenderer()->applyCursor();
    return 0;
}

int32_t GameWorld3d::registerCursor(int32_t id, const char* image, int32_t x, int32_t y, int32_t width, int32_t height)
{
    cursors_[id] = Vela::CursorRecord{image ? image : "", x, y, width, height};
    return 0;
}

int32_t GameWorld3d::setCursorByName(const char* image)
{
    if (image == nullptr || displayLayer_ == nullptr)
        return E_FAIL_RESULT;
    displayLayer_->getRenderer()->setCursor(Vela::CursorRecord{image, 0, 0, 32, 32});
    return 0;
}

int32_t GameWorld3d::setCursor(int32_t id)
{
    auto it = cursors_.find(id);
    if (it == cursors_.end() || displayLayer_ == nullptr)
        return E_FAIL_RESULT;
    displayLayer_->getRenderer()->setCursor(it->second);
    return 0;
}

int32_t GameWorld3d::setSceneGrid(int width, int height, const int32_t* values)
{
    if (displayLayer_ == nullptr || values == nullptr || width < 0 || height < 0)
        return E_FAIL_RESULT;
    std::vector<uint8_t> bytes(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = values[i] != 0 ? 15 : 0;
    displayLayer_->getScene2DOperator()->setCellGrid(bytes, width, height);
    return 0;
}

void GameWorld3d::smallMapToScene(float x, float y, float& outX, float& outY, const char* transform)
{
    outX = outY = 0.0f;
    if (displayLayer_ == nullptr)
        return;
    const Vela::Matrix3& m = displayLayer_->getScene2DOperator()->smallMapTransform(transform ? transform : "");
    const Vela::Vector3 v = m * Vela::Vector3(x, y, 1.0f);
    outX = v.x;
    outY = v.y;
}

void GameWorld3d::sceneToSmallMap(float& outX, float& outY, float x, float y, const char* transform)
{
    outX = outY = 0.0f;
    if (displayLayer_ == nullptr)
        return;
    const Vela::Matrix3& m = displayLayer_->getScene2DOperator()->smallMapTransform(transform ? transform : "");
    const Vela::Vector3 v = m.Inverse(1e-6f) * Vela::Vector3(x, y, 1.0f);
    outX = v.x;
    outY = v.y;
}

void GameWorld3d::setViewOffset(int x, int y, int z)
{
    viewOffset_ = Vela::Vector3(float(x), float(y), float(z));
}

void GameWorld3d::setSceneGridBytes(const std::vector<uint8_t>& bytes, int width, int height)
{
    if (displayLayer_ != nullptr)
        displayLayer_->getScene2DOperator()->setCellGrid(bytes, width, height);
}

int32_t GameWorld3d::setRenderSwitch2(bool on)
{
    if (displayLayer_ != nullptr)
        displayLayer_->getRenderer()->setSecondSwitch(on);
    return 0;
}
