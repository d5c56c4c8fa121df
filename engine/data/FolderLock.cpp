#include "engine/data/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

namespace eng {

FolderLock::~FolderLock() {
    Release();
}

bool FolderLock::Take(const std::string& folder) {
    Release();
    problem_.clear();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::string path = (std::filesystem::path(folder) / kFileName).string();
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        problem_ = "cannot make the lock file " + path + ": " + std::strerror(errno);
        return false;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        // The holder wrote its process id into the file when it took the lock.
        char text[32] = {};
        const ssize_t n = pread(fd, text, sizeof text - 1, 0);
        close(fd);
        std::string holder = n > 0 ? std::string(text, static_cast<size_t>(n)) : "";
        while (!holder.empty() && (holder.back() == '\n' || holder.back() == ' ')) holder.pop_back();
        if (error == EWOULDBLOCK)
            problem_ = "the data folder " + folder + " is in use by another copy of the game" +
                       (holder.empty() ? "" : " (process " + holder + ")") +
                       "; close it first, or give this one another folder with --data-dir";
        else
            problem_ = "cannot lock " + path + ": " + std::strerror(error);
        return false;
    }
    const std::string pid = std::to_string(getpid()) + "\n";
    if (ftruncate(fd, 0) == 0) {
        [[maybe_unused]] ssize_t written = pwrite(fd, pid.data(), pid.size(), 0);
    }
    fd_ = fd;
    return true;
}

void FolderLock::Release() {
    if (fd_ < 0) return;
    // The file stays: removing it would let a copy that opened it a moment ago lock a file that no
    // longer has the name, while a third copy makes a new one.
    flock(fd_, LOCK_UN);
    close(fd_);
    fd_ = -1;
}

}  // namespace eng
