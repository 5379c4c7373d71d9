#include "plat/kernel.h"
#include "plat/thread.h"

#include "NamedMutexFile.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace plat
{
namespace
{

constexpr DWORD kLongWait = 10000;

// A name of this test run; its lock file is removed afterwards (lock files outlive their objects).
struct UniqueName
{
    explicit UniqueName(const char* what)
    {
        static int counter = 0;
        name = std::string("{plat-test-") + what + "-" + std::to_string(getCurrentProcessId()) + "-" +
               std::to_string(++counter) + "}";
    }
    ~UniqueName()
    {
        const int dir = detail::NamedMutexFile::openRuntimeDirectory(std::getenv("XDG_RUNTIME_DIR"), "/tmp");
        if (dir >= 0)
        {
            ::unlinkat(dir, detail::NamedMutexFile::fileNameFor(name).c_str(), 0);
            ::close(dir);
        }
    }
    const char* c_str() const { return name.c_str(); }
    std::string name;
};

// A child process that holds a named mutex until told otherwise. Commands over a pipe: 'r' releases the
// mutex, 'q' quits; every step answers one byte.
class Holder
{
public:
    Holder(const UniqueName& name, bool owned)
    {
        int toChild[2], toParent[2];
        if (::pipe(toChild) != 0 || ::pipe(toParent) != 0)
            return;
        pid_ = ::fork();
        if (pid_ == 0)
        {
            ::close(toChild[1]);
            ::close(toParent[0]);
            HANDLE m = createMutex(owned ? TRUE : FALSE, name.c_str());
            char reply = m == nullptr ? 'F' : getLastError() == ERROR_ALREADY_EXISTS ? 'E' : 'R';
            (void)!::write(toParent[1], &reply, 1);
            char command;
            while (::read(toChild[0], &command, 1) == 1 && command != 'q')
            {
                reply = releaseMutex(m) ? 'D' : 'F';
                (void)!::write(toParent[1], &reply, 1);
            }
            ::_exit(0);
        }
        ::close(toChild[0]);
        ::close(toParent[1]);
        out_ = toChild[1];
        in_ = toParent[0];
    }
    ~Holder()
    {
        if (pid_ > 0)
        {
            send('q');
            ::waitpid(pid_, nullptr, 0);
        }
        ::close(out_);
        ::close(in_);
    }

    // The first answer: 'R' created, 'E' already existed, 'F' failed.
    char started() { return receive(); }
    char send(char command)
    {
        (void)!::write(out_, &command, 1);
        return command == 'q' ? 0 : receive();
    }
    void kill()
    {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    char receive()
    {
        char c = 0;
        return ::read(in_, &c, 1) == 1 ? c : 0;
    }

    pid_t pid_ = -1;
    int out_ = -1;
    int in_ = -1;
};

TEST(NamedMutex, SecondCreateInTheProcessSharesTheObject)
{
    const UniqueName name("local");
    HANDLE a = createMutex(TRUE, name.c_str());
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(getLastError(), ERROR_SUCCESS);
    HANDLE b = createMutex(TRUE, name.c_str());
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(getLastError(), ERROR_ALREADY_EXISTS);
    HANDLE c = openMutex(SYNCHRONIZE, FALSE, name.c_str());
    ASSERT_NE(c, nullptr);

    std::thread([&] { EXPECT_EQ(waitForSingleObject(c, 0), WAIT_TIMEOUT) << "owned through a"; }).join();
    EXPECT_TRUE(releaseMutex(b)) << "b names the object a owns; its initial ownership was not taken";
    EXPECT_FALSE(releaseMutex(a));
    std::thread(
        [&]
        {
            EXPECT_EQ(waitForSingleObject(c, 0), WAIT_OBJECT_0);
            EXPECT_TRUE(releaseMutex(c));
        })
        .join();

    closeHandle(a);
    closeHandle(b);
    HANDLE d = openMutex(SYNCHRONIZE, FALSE, name.c_str());
    EXPECT_NE(d, nullptr) << "c still holds the name";
    closeHandle(c);
    closeHandle(d);
}

TEST(NamedMutex, NameIsGoneWhenTheLastHandleCloses)
{
    const UniqueName name("gone");
    EXPECT_EQ(openMutex(SYNCHRONIZE, FALSE, name.c_str()), nullptr);
    EXPECT_EQ(getLastError(), ERROR_FILE_NOT_FOUND);
    HANDLE a = createMutex(FALSE, name.c_str());
    HANDLE b = openMutex(SYNCHRONIZE, FALSE, name.c_str());
    ASSERT_NE(b, nullptr);
    closeHandle(a);
    closeHandle(b);
    EXPECT_EQ(openMutex(SYNCHRONIZE, FALSE, name.c_str()), nullptr);
    HANDLE again = createMutex(FALSE, name.c_str());
    EXPECT_EQ(getLastError(), ERROR_SUCCESS);
    closeHandle(again);
    EXPECT_EQ(openMutex(SYNCHRONIZE, FALSE, nullptr), nullptr);
    EXPECT_EQ(getLastError(), ERROR_INVALID_PARAMETER);
}

TEST(NamedMutex, NamesBecomeSafeFileNames)
{
    using detail::NamedMutexFile;
    struct
    {
        const char* name;
        const char* file;
    } const cases[] = {
        {"{5652DA9F-1CA3-430E-BA48-1525B8846640}", "{5652DA9F-1CA3-430E-BA48-1525B8846640}.mutex"},
        {"..", "%2E%2E.mutex"},
        {"../../etc/passwd", "%2E%2E%2F%2E%2E%2Fetc%2Fpasswd.mutex"},
        {"a%2Fb", "a%252Fb.mutex"},
        {"Global\\app", "app.mutex"},
        {"Local\\app", "app.mutex"},
        {"x\\y z", "x%5Cy%20z.mutex"},
        {"\xD6\xD0", "%D6%D0.mutex"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NamedMutexFile::fileNameFor(c.name), c.file) << c.name;

    const std::string longA(250, 'a'), longB = std::string(249, 'a') + 'b';
    const std::string fileA = NamedMutexFile::fileNameFor(longA), fileB = NamedMutexFile::fileNameFor(longB);
    EXPECT_LE(fileA.size(), 255u);
    EXPECT_NE(fileA, fileB);
    EXPECT_EQ(NamedMutexFile::fileNameFor(std::string(261, 'a')), "");
    EXPECT_EQ(getLastError(), ERROR_FILENAME_EXCED_RANGE);
}

// A scratch folder standing for both $XDG_RUNTIME_DIR and /tmp.
class RuntimeFolder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/plat-runtime-test-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        root_ = pattern;
        xdg_ = root_ + "/xdg";
        tmp_ = root_ + "/tmp";
        ASSERT_EQ(::mkdir(xdg_.c_str(), 0700), 0);
        ASSERT_EQ(::mkdir(tmp_.c_str(), 0777), 0);
        fallback_ = tmp_ + "/plat-mutex-" + std::to_string(::getuid());
    }
    void TearDown() override { std::filesystem::remove_all(root_); }

    // The folder the call opened, or "" when it refused.
    static std::string opened(int fd)
    {
        if (fd < 0)
            return "";
        std::string path = std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(fd));
        struct stat st;
        EXPECT_EQ(::fstat(fd, &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u) << path;
        ::close(fd);
        return path;
    }
    std::string open(const char* xdg) { return opened(detail::NamedMutexFile::openRuntimeDirectory(xdg, tmp_)); }

    std::string root_, xdg_, tmp_, fallback_;
};

TEST_F(RuntimeFolder, PrivateXdgFolderIsUsed)
{
    EXPECT_EQ(open(xdg_.c_str()), xdg_ + "/plat-mutex");
}

TEST_F(RuntimeFolder, UnusableXdgFallsBackToTmp)
{
    ASSERT_EQ(::chmod(xdg_.c_str(), 0755), 0);
    EXPECT_EQ(open(xdg_.c_str()), fallback_) << "readable by others";
    EXPECT_EQ(open("relative/run"), fallback_);
    EXPECT_EQ(open(nullptr), fallback_);
    EXPECT_EQ(open(""), fallback_);
}

TEST_F(RuntimeFolder, SymbolicLinksAreNotFollowed)
{
    const std::string elsewhere = root_ + "/elsewhere";
    ASSERT_EQ(::mkdir(elsewhere.c_str(), 0700), 0);
    ASSERT_EQ(::symlink(elsewhere.c_str(), (xdg_ + "/plat-mutex").c_str()), 0);
    EXPECT_EQ(open(xdg_.c_str()), fallback_);
    std::filesystem::remove(fallback_);
    ASSERT_EQ(::symlink(elsewhere.c_str(), fallback_.c_str()), 0);
    EXPECT_EQ(open(nullptr), "") << "a planted link in /tmp is refused";
}

TEST_F(RuntimeFolder, LooseFolderOfOursIsTightened)
{
    ASSERT_EQ(::mkdir(fallback_.c_str(), 0755), 0);
    ASSERT_EQ(::chmod(fallback_.c_str(), 0755), 0);
    EXPECT_EQ(open(nullptr), fallback_); // opened() checks 0700
}

TEST(NamedMutex, HeldNameIsSeenByAnotherProcessAndFreedWhenItIsKilled)
{
    const UniqueName name("held");
    Holder child(name, false);
    ASSERT_EQ(child.started(), 'R');

    HANDLE m = createMutex(TRUE, name.c_str());
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(getLastError(), ERROR_ALREADY_EXISTS);
    EXPECT_EQ(waitForSingleObject(m, 0), WAIT_OBJECT_0) << "free, though its initial ownership was not taken";
    EXPECT_TRUE(releaseMutex(m));
    EXPECT_FALSE(releaseMutex(m));
    HANDLE opened = openMutex(SYNCHRONIZE, FALSE, name.c_str());
    EXPECT_NE(opened, nullptr);
    closeHandle(opened);
    closeHandle(m);

    child.kill();
    m = createMutex(FALSE, name.c_str());
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(getLastError(), ERROR_SUCCESS) << "a killed holder frees the name";
    closeHandle(m);
}

TEST(NamedMutex, OwnershipIsExclusiveAcrossProcesses)
{
    const UniqueName name("owned");
    Holder child(name, true);
    ASSERT_EQ(child.started(), 'R');
    HANDLE m = openMutex(SYNCHRONIZE, FALSE, name.c_str());
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(waitForSingleObject(m, 0), WAIT_TIMEOUT);
    EXPECT_EQ(waitForSingleObject(m, 5), WAIT_TIMEOUT);

    // A waiter that is already blocked gets it when the other process lets go.
    DWORD result = WAIT_FAILED;
    std::thread waiter(
        [&]
        {
            result = waitForSingleObject(m, kLongWait);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            releaseMutex(m);
        });
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_EQ(child.send('r'), 'D');
    waiter.join();
    EXPECT_EQ(result, WAIT_OBJECT_0);

    // Now this process owns it and the child cannot release what it does not own.
    EXPECT_EQ(waitForSingleObject(m, 0), WAIT_OBJECT_0);
    EXPECT_EQ(child.send('r'), 'F');
    EXPECT_TRUE(releaseMutex(m));
    closeHandle(m);
}

TEST(NamedMutex, KilledOwnerAbandonsIt)
{
    const UniqueName name("abandoned");
    Holder child(name, true);
    ASSERT_EQ(child.started(), 'R');
    HANDLE m = createMutex(FALSE, name.c_str());
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(getLastError(), ERROR_ALREADY_EXISTS);
    EXPECT_EQ(waitForSingleObject(m, 0), WAIT_TIMEOUT);
    child.kill();
    EXPECT_EQ(waitForSingleObject(m, kLongWait), WAIT_ABANDONED_0);
    EXPECT_TRUE(releaseMutex(m));
    EXPECT_EQ(waitForSingleObject(m, 0), WAIT_OBJECT_0) << "reported once";
    EXPECT_TRUE(releaseMutex(m));
    closeHandle(m);
}

TEST(NamedMutex, WaitAllTakesANamedMutexWithTheRest)
{
    const UniqueName name("all");
    Holder child(name, true);
    ASSERT_EQ(child.started(), 'R');
    HANDLE m = openMutex(SYNCHRONIZE, FALSE, name.c_str());
    HANDLE e = createEvent(FALSE, TRUE, nullptr);
    HANDLE both[2] = {e, m};
    EXPECT_EQ(waitForMultipleObjects(2, both, TRUE, 5), WAIT_TIMEOUT);
    EXPECT_EQ(waitForSingleObject(e, 0), WAIT_OBJECT_0) << "the event was not consumed";
    setEvent(e);
    EXPECT_EQ(child.send('r'), 'D');
    EXPECT_EQ(waitForMultipleObjects(2, both, TRUE, kLongWait), WAIT_OBJECT_0);
    EXPECT_EQ(waitForSingleObject(e, 0), WAIT_TIMEOUT);
    EXPECT_TRUE(releaseMutex(m));
    closeHandle(m);
    closeHandle(e);
}

} // namespace
} // namespace plat
