#include "game/core/GlobalProvider.h"

#include "game/entity/Entity.h"
#include "game/war/IWarCfgMgr.h"

#include "tavik/Streambuffer.h"

#include "plat/clock.h"

#include <cstring>

namespace
{
constexpr uint32_t kWorkerSleepMs = 20;
} // namespace

void GlobalProvider::refreshWorkerView()
{
    workerPlayerId_.store(mainPlayer_ ? mainPlayer_->getPropInt(0, 0) : 0, std::memory_order_release);
    workerPlayerScene_.store(mainPlayer_ ? mainPlayer_->getPropInt(3, 0) : 0, std::memory_order_release);
}

bool GlobalProvider::planOnePath()
{
    const int32_t playerId = workerPlayerId_.load(std::memory_order_acquire);
    if (playerId == 0)
        return false;
    PathRequest request;
    if (!takePathRequest(request))
        return false;
    if (workerPlayerScene_.load(std::memory_order_acquire) != request.sceneId)
        return false;
    std::vector<Lindra::Point> path;
    bool cut = false;
    if (!gameScene_.findPathHpa(request.fromX, request.fromY, request.toX, request.toY, path, 1000, 1, true, cut))
        return false;
    size_t first = cut ? 0 : static_cast<size_t>(request.startIndex < 0 ? 0 : request.startIndex);
    if (first > path.size() || path.size() - first < 2)
        first = path.size() < 3 ? 0 : path.size() - 2;
    const size_t n = path.size() - first;

    Tavik::oStreambufferT<4096> out;
    out << static_cast<uint8_t>(2) << static_cast<uint8_t>(3) << playerId << static_cast<uint8_t>(26) << request.sceneId
        << static_cast<uint8_t>(request.mode & 0xFF) << static_cast<uint16_t>(n);
    for (size_t i = first; i < path.size(); ++i)
        out << static_cast<int16_t>(path[i].x) << static_cast<int16_t>(path[i].y);
    if (!out.isGood())
        return false;
    lockPacketQueue();
    if (char* buffer = allocPacketBuffer())
    {
        std::memcpy(buffer, out.getBuffer(), out.getLength());
        pushPacket(buffer, static_cast<int32_t>(out.getLength()));
    }
    unlockPacketQueue();
    return true;
}

void GlobalProvider::pathWorker()
{
    while (!stopWorker_.load(std::memory_order_acquire))
    {
        planOnePath();
        plat::sleep(kWorkerSleepMs);
    }
}

void GlobalProvider::release()
{
    // 1. From here on the main window's messages get default processing.
    running_.store(false, std::memory_order_release);
    // 2 to 4. The activity window manager, the scene sound's timer, the guild client, the tutorial arrow and the
    // external windows come with their subsystems.
    // 5. The path worker.
    stopWorker_.store(true, std::memory_order_release);
    if (worker_.joinable())
        worker_.join();
    // 6. The game scene, the windows, the GUI and the 3D world.
    gameScene_.release();
    mainPlayerProvider_.release();
    if (gameVc_.isStarted())
        gameVc_.release();
    gameWorld_.release();
    // 7 to 10. The chat records, the trade session, the path finding's delegates, the system settings, the
    // window rules and the player viewing come with their subsystems.
    // 11. The activity tables.
    if (warCfgMgr_ != nullptr)
    {
        warCfgMgr_->release();
        warCfgMgr_ = nullptr;
    }
    // The connection goes now rather than with the provider's own end at exit, when the clock and the pools
    // its socket thread still uses may already be gone.
    clientSocket_.shutdown();
}
