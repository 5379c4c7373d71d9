#include "tavik/InstanceLimit.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

using namespace Tavik;

namespace
{

// A client copy in a child process: it calls ControlCreating at once and reports the result, then waits for
// commands over a pipe: 'c' calls CloseControlHandle, 'q' quits. Every command is answered with one byte.
class ClientCopy
{
public:
    ClientCopy()
    {
        int toChild[2], toParent[2];
        if (::pipe(toChild) != 0 || ::pipe(toParent) != 0)
            return;
        pid_ = ::fork();
        if (pid_ == 0)
        {
            ::close(toChild[1]);
            ::close(toParent[0]);
            char reply = static_cast<char>('0' + ControlCreating());
            (void)!::write(toParent[1], &reply, 1);
            char command;
            while (::read(toChild[0], &command, 1) == 1 && command != 'q')
            {
                CloseControlHandle();
                reply = 'k';
                (void)!::write(toParent[1], &reply, 1);
            }
            ::_exit(0);
        }
        ::close(toChild[0]);
        ::close(toParent[1]);
        out_ = toChild[1];
        in_ = toParent[0];
        char c = 0;
        result_ = ::read(in_, &c, 1) == 1 ? c - '0' : -1;
    }
    ~ClientCopy()
    {
        if (pid_ > 0)
        {
            const char q = 'q';
            (void)!::write(out_, &q, 1);
            ::waitpid(pid_, nullptr, 0);
        }
        ::close(out_);
        ::close(in_);
    }
    ClientCopy(const ClientCopy&) = delete;
    ClientCopy& operator=(const ClientCopy&) = delete;

    // What ControlCreating answered in the child, -1 when the child failed.
    int result() const { return result_; }
    bool closeSlot()
    {
        const char c = 'c';
        char reply = 0;
        return ::write(out_, &c, 1) == 1 && ::read(in_, &reply, 1) == 1 && reply == 'k';
    }
    void kill()
    {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    int out_ = -1;
    int in_ = -1;
    int result_ = -1;
};

// The slots have fixed names, so each run keeps its named objects in a private runtime folder of its own:
// other runs of this test (and real clients) never see them.
class InstanceLimitTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "tavik-slots-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        runtime_ = pattern;
        ::setenv("XDG_RUNTIME_DIR", runtime_.c_str(), 1);
    }
    static void TearDownTestSuite()
    {
        std::error_code ec;
        std::filesystem::remove_all(runtime_, ec);
    }

    static std::string runtime_;
};

std::string InstanceLimitTest::runtime_;

TEST_F(InstanceLimitTest, CopiesTakeTheSlotsInOrderAndAFreedSlotIsReused)
{
    ClientCopy first;
    ClientCopy second;
    ClientCopy third;
    EXPECT_EQ(first.result(), 0);
    EXPECT_EQ(second.result(), 1);
    EXPECT_EQ(third.result(), 2);
    {
        ClientCopy fourth;
        EXPECT_EQ(fourth.result(), 3) << "all three taken: nothing held";
    }
    ClientCopy fifth;
    EXPECT_EQ(fifth.result(), 3) << "the fourth copy held no slot to give back";

    ASSERT_TRUE(first.closeSlot());
    ClientCopy sixth;
    EXPECT_EQ(sixth.result(), 0) << "slot 1 is free again while slots 2 and 3 are held";
    ASSERT_TRUE(third.closeSlot());
    ClientCopy seventh;
    EXPECT_EQ(seventh.result(), 2);
}

TEST_F(InstanceLimitTest, AKilledCopyFreesItsSlot)
{
    ClientCopy first;
    ClientCopy second;
    ASSERT_EQ(first.result(), 0);
    ASSERT_EQ(second.result(), 1);
    first.kill();
    ClientCopy third;
    EXPECT_EQ(third.result(), 0);
    second.kill();
    ClientCopy fourth;
    EXPECT_EQ(fourth.result(), 1);
}

TEST_F(InstanceLimitTest, CloseWithoutASlotDoesNothing)
{
    CloseControlHandle();
    EXPECT_EQ(ControlCreating(), 0);
    CloseControlHandle();
    CloseControlHandle();
    ClientCopy next;
    EXPECT_EQ(next.result(), 0) << "this process gave its slot back";
}

} // namespace
