#pragma once
// One copy of the game per data folder: a lock (flock) on "carlot.lock" in the folder, held while
// the object lives. The system lets go of it when the process ends, however it ends, so the lock
// file of a copy that was killed never keeps the next one out.
#include <string>

namespace eng {

class FolderLock {
public:
    static constexpr const char* kFileName = "carlot.lock";

    FolderLock() = default;
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Takes the folder (creating it when missing). False when another process holds it or the lock
    // file cannot be made; Problem() then says which, in one line.
    bool Take(const std::string& folder);
    void Release();
    bool held() const { return fd_ >= 0; }
    const std::string& Problem() const { return problem_; }

private:
    int fd_ = -1;
    std::string problem_;
};

}  // namespace eng
