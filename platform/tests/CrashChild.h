// Runs the test program itself again as a crash child, "<program> --crash-child <what> <argument>", with the
// sanitizers' hands off the fault signals (the child's own handler must see them) and no core file. Answers the
// child's wait status.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

inline int runCrashChild(const std::string& what, const std::string& argument)
{
    std::string asan = "ASAN_OPTIONS=";
    if (const char* old = std::getenv("ASAN_OPTIONS"))
        asan += std::string(old) + ":";
    asan += "handle_segv=0:handle_sigbus=0:handle_sigfpe=0:handle_sigill=0:handle_abort=0:detect_leaks=0:"
            "detect_stack_use_after_return=0";
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e)
    {
        if (std::strncmp(*e, "ASAN_OPTIONS=", 13) != 0)
            env.emplace_back(*e);
    }
    env.push_back(asan);
    std::vector<char*> envp;
    for (std::string& s : env)
        envp.push_back(s.data());
    envp.push_back(nullptr);
    std::string self = "/proc/self/exe";
    std::string flag = "--crash-child";
    std::string name = what;
    std::string arg = argument;
    char* argv[] = {self.data(), flag.data(), name.data(), arg.data(), nullptr};

    int status = 0;
    const pid_t pid = ::fork();
    if (pid == 0)
    {
        rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        ::execve("/proc/self/exe", argv, envp.data());
        ::_exit(127);
    }
    EXPECT_GT(pid, 0);
    EXPECT_EQ(::waitpid(pid, &status, 0), pid);
    return status;
}
