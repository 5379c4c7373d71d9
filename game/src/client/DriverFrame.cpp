#include "game/client/DriverFrame.h"

#include "game/core/ClientEvents.h"
#include "game/core/ClientLog.h"
#include "game/core/GlobalProvider.h"
#include "game/entity/Entity.h"
#include "game/move/IEntityMoveSystem.h"

#include "tavik/CrashDump.h"
#include "tavik/IniFile.h"
#include "tavik/LogManager.h"
#include "tavik/MD5.h"
#include "tavik/TraceLogger.h"

#include "plat/clock.h"
#include "plat/desktop.h"
#include "plat/file.h"
#include "plat/kernel.h"
#include "plat/window.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace
{

// The single-instance mark of a running client: a named mutex held for the life of the process.
class ClientRunningMutex
{
public:
    ClientRunningMutex()
    {
        static const char kText[] = "Hqlvuqd.Ujnndak.MIG.219674.PKDDCTA";
        Tavik::MD5 md5;
        md5.update(kText, sizeof kText - 1);
        md5.finalize();
        handle_ = plat::createMutex(plat::TRUE, md5.hexDigest().c_str());
    }
    ~ClientRunningMutex()
    {
        if (handle_ != nullptr)
            plat::closeHandle(handle_);
    }

private:
    plat::HANDLE handle_ = nullptr;
};

constexpr int kIconResource = 102;

} // namespace

plat::LRESULT mainWindowProc(plat::HWND hwnd, plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam)
{
    GlobalProvider* g = global();
    if (g->isRunning())
        return g->getUiMainProc()->wndProc(hwnd, message, wParam, lParam);
    return plat::defWindowProc(hwnd, message, wParam, lParam);
}

CDriverFrame::CDriverFrame() = default;

CDriverFrame::~CDriverFrame()
{
    cleanup_.reset();
}

void CDriverFrame::onTimer(int timerId)
{
    if (timerId == 1)
        plat::postQuitMessage(0);
}

void CDriverFrame::readResolution(int& width, int& height)
{
    char buffer[128];
    plat::getPrivateProfileString("UI", "Resolution", "", buffer, sizeof buffer, "config/SysOperation.ini");
    switch (std::atoi(buffer))
    {
    case 1:
        width = 1440;
        height = 900;
        break;
    case 2:
        width = 1920;
        height = 1080;
        break;
    default:
        width = 1024;
        height = 768;
        break;
    }
}

bool CDriverFrame::createMainWindow(const char* title, int width, int height, int x, int y, bool centred, bool windowed)
{
    readResolution(width, height);
    char buffer[128];
    plat::getPrivateProfileString("UI", "Wnd", "", buffer, sizeof buffer, "config/SysOperation.ini");
    windowed = std::atoi(buffer) != 0;

    plat::WNDCLASS wc;
    wc.style = plat::CS_HREDRAW | plat::CS_VREDRAW | plat::CS_OWNDC;
    wc.lpfnWndProc = &mainWindowProc;
    wc.hCursor = plat::loadCursor(nullptr, plat::IDC_ARROW);
    wc.lpszClassName = kWindowClass;
    (void)kIconResource; // the program's icon resource comes with the packaging
    if (plat::registerClass(&wc) == 0 && plat::getLastError() != plat::ERROR_CLASS_ALREADY_EXISTS)
    {
        plat::messageBox(nullptr, "Failed to register client window class", title, plat::MB_ICONERROR);
        return false;
    }

    int outerWidth = width + plat::getSystemMetrics(plat::SM_CXFRAME);
    int outerHeight = height + plat::getSystemMetrics(plat::SM_CYFRAME) + plat::getSystemMetrics(plat::SM_CYCAPTION);
    int limitWidth = plat::getSystemMetrics(plat::SM_CXMAXIMIZED);
    int limitHeight = plat::getSystemMetrics(plat::SM_CYMAXIMIZED);
    plat::RECT work{};
    if (windowed && plat::systemParametersInfo(plat::SPI_GETWORKAREA, 0, &work, 0))
    {
        const int workWidth = work.right - work.left;
        const int workHeight = work.bottom - work.top;
        outerWidth = std::min(outerWidth, workWidth);
        outerHeight = std::min(outerHeight, workHeight);
        limitWidth = std::min(limitWidth, workWidth);
        limitHeight = std::min(limitHeight, workHeight);
    }
    outerWidth = std::min(outerWidth, limitWidth);
    outerHeight = std::min(outerHeight, limitHeight);
    if (centred)
    {
        x = (limitWidth - outerWidth) / 2;
        y = (limitHeight - outerHeight) / 2;
    }
    if (windowed)
        mainWindow_ =
            plat::createWindowEx(0, kWindowClass, title, plat::WS_CAPTION | plat::WS_SYSMENU | plat::WS_MINIMIZEBOX, x,
                                 y, outerWidth, outerHeight, nullptr, nullptr, nullptr, nullptr);
    else
        mainWindow_ = plat::createWindowEx(0, kWindowClass, title, plat::WS_POPUP | plat::WS_VISIBLE, 0, 0, width,
                                           height, nullptr, nullptr, nullptr, nullptr);
    if (mainWindow_ == nullptr)
    {
        plat::messageBox(nullptr, "Create root fail", title, plat::MB_ICONERROR);
        return false;
    }
    global()->getUiMainProc()->setClientSize(width, height);
    plat::showWindow(mainWindow_, plat::SW_SHOWNORMAL);
    plat::updateWindow(mainWindow_);
    return true;
}

bool CDriverFrame::init()
{
    if (!createMainWindow("澄屿浮歌", 1024, 768, 0, 0, true, true))
        return false;
    GlobalProvider* g = global();
    if (!g->setMainWindow(mainWindow_))
        return false;
    Tavik::createTraceLogger();
    Tavik::IniFile cfg;
    if (!cfg.load("GameCfg.ini"))
        return false;
    if (cfg.getInt("Log", "hasLogWindow", 0) != 0 && traceWindow_.create(mainWindow_, false))
    {
        Tavik::addTraceSink(&traceWindow_);
        traceWindowOn_ = true;
    }
    if (cfg.getInt("Log", "hasLogFile", 0) != 0)
    {
        traceFile_.open("log/", "client", true);
        Tavik::addTraceSink(&traceFile_);
        traceFileOn_ = true;
    }
    if (!g->init(mainWindow_))
    {
        TAVIK_LOG(Tavik::GlobalLogSource::instance(), 5, "CDriverFrame::init globalProvider init error");
        return false;
    }
    Tavik::LogManager::instance().setGlobalLevel(7);
    if (!cleanup_)
    {
        cleanup_ = std::make_unique<CleanupWorker>();
        cleanup_->start();
    }
    plat::setWindowLong(mainWindow_, plat::GWL_STYLE,
                        plat::getWindowLong(mainWindow_, plat::GWL_STYLE) &
                            ~static_cast<plat::LONG>(plat::WS_MAXIMIZEBOX));
    return true;
}

void CDriverFrame::pumpNetwork()
{
    GlobalProvider* g = global();
    g->lockPacketQueue();
    g->refreshWorkerView();
    Entity* player = g->getMainPlayer();
    const auto* move =
        player ? dynamic_cast<const IEntityMoveSystem*>(player->getSubSystem(IEntityMoveSystem::kType)) : nullptr;
    const bool walking = move != nullptr && move->isMoving();
    Tavik::ClientMsgServer* server = g->getMsgServer();
    if (walking)
    {
        const uint32_t start = plat::tickCount();
        PacketEntry e;
        while (g->popPacket(e))
        {
            server->dispatch(MSG_PACKET, e.buffer, e.length);
            g->freePacketBuffer(e.buffer);
            if (plat::tickCount() - start >= kWalkingPumpBudgetMs)
                break;
        }
    }
    else
    {
        std::deque<PacketEntry>& queue = g->getPacketQueue();
        while (!queue.empty())
        {
            PacketEntry e = queue.front();
            queue.pop_front();
            server->dispatch(MSG_PACKET, e.buffer, e.length);
            g->freePacketBuffer(e.buffer);
        }
    }
    g->unlockPacketQueue();
}

void CDriverFrame::onIdle()
{
    Tavik::flushTrace();
}

bool CDriverFrame::loopPass()
{
    bool gotMessage = false;
    plat::MSG msg;
    while (plat::peekMessage(&msg, nullptr, 0, 0, plat::PM_REMOVE))
    {
        gotMessage = true;
        if (msg.message == plat::WM_QUIT)
        {
            exitCode_ = static_cast<int>(msg.wParam);
            plat::showWindow(mainWindow_, plat::SW_HIDE);
            return false;
        }
        plat::translateMessage(&msg);
        plat::dispatchMessage(&msg);
    }
    GlobalProvider* g = global();
    pumpNetwork();
    // The UI animation manager comes with the UI support managers.
    g->getGameWorld3d()->update();
    g->getMainPlayerProvider()->getMousePickUpPanel()->update();
    if (Tavik::ITimeAxis* axis = g->getTimeAxis())
        axis->update();
    g->getGameVc()->update();
    if (!gotMessage)
        onIdle();
    return true;
}

void CDriverFrame::run()
{
    while (loopPass())
    {
    }
}

bool CDriverFrame::shutdown()
{
    global()->release();
    Tavik::flushTrace();
    if (traceFileOn_)
        Tavik::removeTraceSink(&traceFile_);
    if (traceWindowOn_)
        Tavik::removeTraceSink(&traceWindow_);
    traceFileOn_ = traceWindowOn_ = false;
    Tavik::destroyTraceLogger();
    return true;
}

CleanupWorker::~CleanupWorker()
{
    if (thread_.joinable())
        thread_.join();
}

void CleanupWorker::start()
{
    thread_ = std::thread(
        []
        {
            const std::string base = plat::moduleDirectory();
            trimFolder(base + "/log", 100);
            trimFolder(base + "/patch", 10);
        });
}

void CleanupWorker::trimFolder(const std::string& folder, size_t keep)
{
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.is_regular_file(ec))
            files.push_back(entry.path());
    if (files.size() <= keep)
        return;
    std::sort(files.begin(), files.end());
    for (size_t i = 0; i + keep < files.size(); ++i)
        std::filesystem::remove(files[i], ec);
}

int clientMain(const char* commandLine)
{
    static ClientRunningMutex running;
    GlobalProvider* g = global();
    g->parseCommandLine(commandLine);
    std::srand(plat::tickCount());
    Tavik::CCrashDumpHelper::install();
    // The crash handler stays until the program's own end, whichever way it returns.
    struct CrashHandlerScope
    {
        ~CrashHandlerScope() { Tavik::CCrashDumpHelper::uninstall(); }
    } crashHandler;
    Tavik::CCrashDumpHelper::setup(".", "Client", true);
    if (!g->loadServerConfig())
        return -1;
    auto frame = std::make_unique<CDriverFrame>();
    if (!frame->init())
    {
        frame->shutdown();
        return -1;
    }
    frame->run();
    frame->shutdown();
    return 0;
}
