// Two copies of the game on one data folder: the second says the folder is in use and ends with an
// error, before it touches any saved file.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/data/FolderLock.h"
#include "tests/support/TempDir.h"

namespace {

struct Ended {
    int code = -1;
    std::string errors;
};

// Runs the game headless on the folder for a few frames, with its error output caught.
Ended RunGame(const std::string& folder) {
    int err[2];
    EXPECT_EQ(pipe(err), 0);
    pid_t child = fork();
    if (child == 0) {
        close(err[0]);
        dup2(err[1], STDERR_FILENO);
        execl(CARLOT_EXECUTABLE, "carlot", "--headless", "--frames", "3", "--data-dir", folder.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    close(err[1]);
    Ended ended;
    char buffer[1024];
    for (ssize_t n; (n = read(err[0], buffer, sizeof buffer)) > 0;)
        ended.errors.append(buffer, static_cast<size_t>(n));
    close(err[0]);
    int status = 0;
    waitpid(child, &status, 0);
    ended.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return ended;
}

}  // namespace

TEST(DataFolderLock, ASecondCopyOfTheGameSaysTheFolderIsInUseAndEndsWithAnError) {
    TempDir dir;
    const std::string folder = (dir / "carlot").string();
    eng::FolderLock first;  // the first copy, as far as the second can tell
    ASSERT_TRUE(first.Take(folder));
    const Ended second = RunGame(folder);
    EXPECT_EQ(second.code, 3);
    EXPECT_NE(second.errors.find("carlot: the data folder " + folder + " is in use by another copy of the game"),
              std::string::npos)
        << second.errors;
    EXPECT_FALSE(std::filesystem::exists(dir / "carlot" / "prefs.sqlite")) << "it touched the saved data";

    first.Release();
    const Ended alone = RunGame(folder);
    EXPECT_EQ(alone.code, 0) << alone.errors;
    EXPECT_TRUE(std::filesystem::exists(dir / "carlot" / "prefs.sqlite"));
}
