/*
 * Checks that a data folder can be held by one process at a time and that the lock of a dead
 * process does not block the next one. Real child processes are forked to compete for the folder,
 * and pipes carry their results back to the test.
 */
#include "engine/data/FolderLock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/support/TempDir.h"

namespace {

// Tries the folder from another process: its exit code is 0 when it got the lock, and it writes
// what it was told to the pipe.
struct Attempt {
    bool took = false;
    std::string problem;
};

Attempt TryFromAnotherProcess(const std::string& folder) {
    int out[2];
    EXPECT_EQ(pipe(out), 0);
    pid_t child = fork();
    if (child == 0) {
        close(out[0]);
        eng::FolderLock lock;
        bool took = lock.Take(folder);
        [[maybe_unused]] ssize_t n = write(out[1], lock.Problem().data(), lock.Problem().size());
        // _exit runs no destructors, so the child's copies of the test's lock and temporary folder
        // are not cleaned up from here.
        _exit(took ? 0 : 1);
    }
    // The parent has to close its own write end, or the read loop would never see the end of the
    // pipe and would hang.
    close(out[1]);
    Attempt attempt;
    char buffer[512];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        attempt.problem.append(buffer, static_cast<size_t>(n));
    close(out[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // A child that died from a signal counts as not having taken the lock.
    attempt.took = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return attempt;
}

}  // namespace

TEST(FolderLock, ASecondCopyIsToldTheFolderIsInUseUntilTheFirstLetsGo) {
    TempDir dir;
    const std::string folder = (dir / "carlot").string();
    eng::FolderLock lock;
    ASSERT_TRUE(lock.Take(folder)) << lock.Problem();
    const Attempt second = TryFromAnotherProcess(folder);
    EXPECT_FALSE(second.took);
    EXPECT_NE(second.problem.find("the data folder " + folder + " is in use by another copy of the game"),
              std::string::npos)
        << second.problem;
    EXPECT_NE(second.problem.find("(process " + std::to_string(getpid()) + ")"), std::string::npos)
        << second.problem;
    lock.Release();
    EXPECT_TRUE(TryFromAnotherProcess(folder).took);
}

TEST(FolderLock, TheLockOfAKilledCopyKeepsNoOneOut) {
    TempDir dir;
    const std::string folder = (dir / "carlot").string();
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t holder = fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        close(ready[0]);
        // If a failed assertion ends the test before the kill below, the alarm's signal ends this
        // child instead of leaving it waiting forever.
        alarm(60);
        eng::FolderLock lock;
        char took = lock.Take(folder) ? 'y' : 'n';
        [[maybe_unused]] ssize_t n = write(ready[1], &took, 1);
        for (;;)
            pause();
    }
    close(ready[1]);
    char took = 0;
    // This read blocks until the child has tried the lock, so the attempt below cannot come too
    // early.
    ASSERT_EQ(read(ready[0], &took, 1), 1);
    close(ready[0]);
    ASSERT_EQ(took, 'y');
    EXPECT_FALSE(TryFromAnotherProcess(folder).took);
    // SIGKILL cannot be caught, so the child gets no chance to release the lock. Waiting for it
    // then makes sure it is gone before the folder is tried again.
    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);
    // Its lock file stays behind, naming a process that is gone.
    EXPECT_TRUE(std::filesystem::exists(dir / "carlot" / eng::FolderLock::kFileName));
    eng::FolderLock lock;
    EXPECT_TRUE(lock.Take(folder)) << lock.Problem();
}
