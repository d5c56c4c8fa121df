/*
 * Exercises the game's saved settings store against real files: values kept across reopening, the
 * moments at which writes reach the disk, and what happens when the store, its log or its index is
 * damaged. The fixture opens a store in a temporary folder before a test and closes it afterwards,
 * and the store is one object shared by the whole process, so tests close it before they fork,
 * edit the file with plain SQLite or move to another path. Killed games are played by forked child
 * processes. The damage tests first build a sound store, then spoil chosen bytes, and check the
 * log lines, the files moved aside and the values read back.
 */
#include "engine/data/PlayerPrefs.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string_view>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Player.h"
#include "tests/support/LogCapture.h"
#include "tests/support/StoreFileReader.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;
using eng::LogLevel;
using eng::PlayerPrefs;

namespace {

// A file that cannot be opened reads as an empty string, with no error.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Replaces the whole content. The temporary stream is closed at the end of the statement, so the
// bytes are in the file when the function returns. Missing folders are not created.
void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// The page size of the stores the game makes, and the log's frame layout, to aim at its frames.
constexpr size_t kLogHeader = 32, kFrameHeader = 24, kPage = 1024;

// Runs SQL through a plain SQLite connection, past the store's own code, to make foreign or
// damaged databases. Callers have the store closed by then. A failed ASSERT leaves only this
// helper, not the test that called it.
void RunSql(const fs::path& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// A copy of the game in a child process: it opens the store and plays `play`, then says so and
// waits to be killed, as a phone kills an app. The parent must not have the store open: no
// connection may cross the fork.
class ChildGame {
public:
    // Blocks until the child has played, has died or 60 seconds have passed. The child never
    // returns from here, so it cannot run the rest of the test. When pipe or fork fails, pid_
    // stays at or below 0 and Played() is false.
    ChildGame(const std::string& path, const std::function<void()>& play) {
        int ready[2];
        if (pipe(ready) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(ready[0]);
            // The default action of SIGALRM ends the process, so even the endless pause below
            // lasts 60 seconds at most, counted from before the store is opened.
            alarm(60);  // never outlive a parent that went away
            PlayerPrefs::Open(path);
            play();
            char done = 'x';
            [[maybe_unused]] ssize_t written = write(ready[1], &done, 1);
            for (;;)
                pause();
        }
        // The parent has to drop its own write end. Then a child that dies early closes the last
        // one, poll wakes at once, read gives 0 bytes and played_ stays false instead of the wait
        // running its full minute.
        close(ready[1]);
        pollfd wait{ready[0], POLLIN, 0};
        char done = 0;
        // The order of the tests matters: without a child nothing is polled, and read is reached
        // only when poll says it will not block. The limit is in milliseconds, so 60000 is one
        // minute.
        played_ = pid_ > 0 && poll(&wait, 1, 60000) == 1 && read(ready[0], &done, 1) == 1;
        close(ready[0]);
    }
    // Covers tests that leave early through an ASSERT, so the child does not stay behind holding
    // the store.
    ~ChildGame() { Kill(); }
    ChildGame(const ChildGame&) = delete;
    // A copy would kill and wait for the same process twice.
    ChildGame& operator=(const ChildGame&) = delete;

    // True once the child has played and waits.
    bool Played() const { return played_; }
    // Kills the child (once); gives its wait status, 0 when there was no child to wait for.
    int Kill() {
        if (pid_ <= 0) return 0;
        kill(pid_, SIGKILL);
        int status = 0;
        if (waitpid(pid_, &status, 0) != pid_) status = 0;
        // Forgets the process once it is reaped. The destructor calls Kill() again, and by then
        // the system may have given the same number to another process.
        pid_ = -1;
        return status;
    }

private:
    pid_t pid_ = -1;
    bool played_ = false;
};

// Gives each test its own folder and an open store in it. Tests that need the file untouched, or
// that fork, call Close() first.
class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override { PlayerPrefs::Open(StorePath()); }
    // The clock goes back to system time here because some tests set a fake one, and it would
    // otherwise carry over into the next test.
    void TearDown() override {
        PlayerPrefs::Close();
        eng::Clock::UseSystem();
    }
    std::string StorePath() const { return (dir_ / "prefs.db").string(); }
    // Stands for the next launch: what is read afterwards has to come from the file, not from
    // values held in memory.
    void Reopen() {
        PlayerPrefs::Close();
        PlayerPrefs::Open(StorePath());
    }

    TempDir dir_;
};

}  // namespace

// Save() is not called here, so closing the store has to write what is still pending.
TEST_F(PlayerPrefsTest, ValuesSurviveReopening) {
    // The quote would end a text literal if keys were pasted into SQL, so this key only survives
    // when it is handled as plain data.
    const std::string awkwardKey = "name'); DROP TABLE prefs; --";
    // The length is given because a plain C string would end at the NUL and keep only "a".
    const std::string withNul("a\0b", 3);
    const std::string longText(100000, 'x');
    PlayerPrefs::SetInt("PlayerCoin", 1000);
    PlayerPrefs::SetInt("min", INT_MIN);
    PlayerPrefs::SetInt("max", INT_MAX);
    // Floats are compared exactly after reopening, so they must come back with the same bits and
    // not through a rounded text form.
    PlayerPrefs::SetFloat("tenth", 0.1f);
    PlayerPrefs::SetFloat("tiny", -3.5e-20f);
    PlayerPrefs::SetString("PlayerNickname", "Привет 車");
    PlayerPrefs::SetString("empty", "");
    PlayerPrefs::SetString("nul", withNul);
    PlayerPrefs::SetString("long", longText);
    PlayerPrefs::SetString(awkwardKey, "kept");
    PlayerPrefs::SetInt("PlayerCoin", 1250);  // the last write wins

    Reopen();
    EXPECT_EQ(PlayerPrefs::Path(), StorePath());
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerCoin"), 1250);
    EXPECT_EQ(PlayerPrefs::GetInt("min"), INT_MIN);
    EXPECT_EQ(PlayerPrefs::GetInt("max"), INT_MAX);
    EXPECT_EQ(PlayerPrefs::GetFloat("tenth"), 0.1f);
    EXPECT_EQ(PlayerPrefs::GetFloat("tiny"), -3.5e-20f);
    EXPECT_EQ(PlayerPrefs::GetString("PlayerNickname"), "Привет 車");
    EXPECT_TRUE(PlayerPrefs::HasKey("empty"));
    EXPECT_EQ(PlayerPrefs::GetString("empty", "default"), "");
    EXPECT_EQ(PlayerPrefs::GetString("nul"), withNul);
    EXPECT_EQ(PlayerPrefs::GetString("long"), longText);
    EXPECT_EQ(PlayerPrefs::GetString(awkwardKey), "kept");
    EXPECT_EQ(PlayerPrefs::GetInt("missing", 7), 7);
}

// Values are not converted between types: the whole number 42 read as a float gives the caller's
// -1, not 42.0, and the text "12" read as a whole number gives -1, not 12.
TEST_F(PlayerPrefsTest, ReadingAnotherTypeGivesTheDefault) {
    PlayerPrefs::SetInt("int", 42);
    PlayerPrefs::SetFloat("float", 2.5f);
    PlayerPrefs::SetString("text", "12");
    EXPECT_EQ(PlayerPrefs::GetFloat("int", -1.0f), -1.0f);
    EXPECT_EQ(PlayerPrefs::GetString("int", "d"), "d");
    EXPECT_EQ(PlayerPrefs::GetInt("float", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("float", "d"), "d");
    EXPECT_EQ(PlayerPrefs::GetInt("text", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetFloat("text", -1.0f), -1.0f);

    // A key written again with another type takes the new type.
    PlayerPrefs::SetString("int", "now text");
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("int", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("int"), "now text");
}

TEST_F(PlayerPrefsTest, HasKeyDeleteKeyAndDeleteAll) {
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetFloat("b", 2.0f);
    PlayerPrefs::SetString("c", "3");
    EXPECT_TRUE(PlayerPrefs::HasKey("a"));
    // Keys differ by case.
    EXPECT_FALSE(PlayerPrefs::HasKey("A"));

    PlayerPrefs::DeleteKey("a");
    // Deleting a key that was never set must do no harm.
    PlayerPrefs::DeleteKey("never there");
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_EQ(PlayerPrefs::GetInt("a", 9), 9);
    Reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_TRUE(PlayerPrefs::HasKey("b"));

    PlayerPrefs::DeleteAll();
    Reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    EXPECT_FALSE(PlayerPrefs::HasKey("c"));
    PlayerPrefs::SetInt("a", 5);  // still usable after clearing
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 5);
}

// With no file open the store still takes and gives values. They are dropped when a file is
// opened, neither merged into it nor hiding what it holds.
TEST_F(PlayerPrefsTest, WithoutAFileTheStoreLivesInMemory) {
    PlayerPrefs::SetInt("onFile", 1);
    PlayerPrefs::Close();
    EXPECT_EQ(PlayerPrefs::Path(), "");
    EXPECT_FALSE(PlayerPrefs::HasKey("onFile"));
    PlayerPrefs::SetString("inMemory", "yes");
    EXPECT_EQ(PlayerPrefs::GetString("inMemory"), "yes");

    PlayerPrefs::Open(StorePath());
    EXPECT_EQ(PlayerPrefs::GetInt("onFile"), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("inMemory"));
}

TEST_F(PlayerPrefsTest, AnotherFileCanBeOpenedAfterClose) {
    PlayerPrefs::SetInt("which", 1);
    PlayerPrefs::Close();
    TempDir other;
    // The folder "deeper" is not made by the test, so Open has to create it.
    const std::string otherPath = (other / "deeper/prefs.db").string();
    PlayerPrefs::Open(otherPath);
    EXPECT_EQ(PlayerPrefs::Path(), otherPath);
    EXPECT_FALSE(PlayerPrefs::HasKey("which"));
    PlayerPrefs::SetInt("which", 2);
    // Back to the first file, which must still hold 1: the 2 written in between belongs to the
    // other file alone.
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("which"), 1);
}

// A child writes a batch and saves it, then writes a second batch and is killed before any save
// moment: the next launch has the first batch whole and nothing of the second.
TEST_F(PlayerPrefsTest, AKilledGameKeepsWhatItSavedAndLosesWhatItDidNot) {
    constexpr int kCount = 300;
    PlayerPrefs::Close();  // the child opens its own connection; none may cross the fork
    // The constructor returns only once the child has finished both batches, so the kill below
    // always comes after the second one. The second batch gives other values to the same keys:
    // int5 is saved as 35 and then set to -5.
    ChildGame child(StorePath(), [] {
        for (int i = 0; i < kCount; ++i) {
            PlayerPrefs::SetInt("int" + std::to_string(i), i * 7);
            PlayerPrefs::SetFloat("float" + std::to_string(i), static_cast<float>(i) / 3.0f);
            PlayerPrefs::SetString("text" + std::to_string(i), "value " + std::to_string(i));
        }
        PlayerPrefs::SetInt("marker", 1);
        PlayerPrefs::Save();
        for (int i = 0; i < kCount; ++i)
            PlayerPrefs::SetInt("int" + std::to_string(i), -i);
        PlayerPrefs::SetInt("unsaved", 1);
    });
    // Played() was settled in the constructor, so killing first does not change it. The status
    // must be taken from this call, since a later Kill() gives 0.
    const int status = child.Kill();
    ASSERT_TRUE(child.Played()) << "the writer did not finish in time";
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGKILL);

    PlayerPrefs::Open(StorePath());
    EXPECT_EQ(PlayerPrefs::GetInt("marker"), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("unsaved"));
    for (int i = 0; i < kCount; ++i) {
        ASSERT_EQ(PlayerPrefs::GetInt("int" + std::to_string(i), -1), i * 7) << i;
        // The expected value comes from the same float division as in the child, so an exact
        // comparison holds.
        ASSERT_EQ(PlayerPrefs::GetFloat("float" + std::to_string(i), -1.0f), static_cast<float>(i) / 3.0f)
            << i;
        ASSERT_EQ(PlayerPrefs::GetString("text" + std::to_string(i)), "value " + std::to_string(i)) << i;
    }
}

TEST_F(PlayerPrefsTest, WritesReachTheFileTogetherAtTheEndOfTheFrame) {
    // Shows what is in the file, while the store's own getters also see writes that are still
    // pending. A key with no row reads as "absent".
    FileReader file(StorePath());
    PlayerPrefs::SetInt("PlayerCoin", 900);
    PlayerPrefs::SetString("ParkInfomation", "{}");
    PlayerPrefs::SetInt("Deleted", 1);
    PlayerPrefs::Save();
    EXPECT_EQ(file.Value("Deleted"), "1");

    PlayerPrefs::SetInt("PlayerCoin", 800);
    PlayerPrefs::SetString("ParkInfomation", "{\"parkUnits\":[]}");
    PlayerPrefs::DeleteKey("Deleted");
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerCoin"), 800) << "reads see the frame's own writes";
    // Until the frame ends the file still has the old state for all three keys, including the one
    // already deleted in memory.
    EXPECT_EQ(file.Value("PlayerCoin"), "900");
    EXPECT_EQ(file.Value("Deleted"), "1");
    // One frame of play, with no call to Save(): ending the frame is what writes the two sets and
    // the delete.
    eng::Player::Get().Frame(1.0f / 70.0f);
    EXPECT_EQ(file.Value("PlayerCoin"), "800");
    EXPECT_EQ(file.Value("ParkInfomation"), "{\"parkUnits\":[]}");
    EXPECT_EQ(file.Value("Deleted"), "absent");

    // The moments a phone may end the game without another frame save at once.
    const std::pair<const char*, std::function<void()>> moments[] = {
        {"focus lost", [] { eng::Application::SetFocus(false); }},
        {"pause", [] { eng::Application::SetPaused(true); }},
        {"quit", [] { eng::Application::Quit(); }},
    };
    // Each moment gets its own amount, 700, 600 and then 500, so a value saved by an earlier
    // moment cannot pass for the current one.
    int coins = 700;
    for (const auto& [name, reach] : moments) {
        PlayerPrefs::SetInt("PlayerCoin", coins);
        reach();
        EXPECT_EQ(file.Value("PlayerCoin"), std::to_string(coins)) << name;
        coins -= 100;
    }
    eng::Player::Reset();
}

// Games set the same values over and over, so an unchanged one must neither be written nor grow
// the log. The observer shows which keys counted as writes, and the size of the log shows what
// reached the disk.
TEST_F(PlayerPrefsTest, ASetOfTheValueAlreadyHeldWritesNothing) {
    std::vector<std::string> written;
    PlayerPrefs::SetWriteObserver([&](const std::string& key) { written.push_back(key); });
    PlayerPrefs::SetInt("PlayerCoin", 5);
    PlayerPrefs::SetFloat("Volume", 0.5f);
    PlayerPrefs::SetString("Nickname", "Ann");
    PlayerPrefs::Save();
    // Taken after the first save, so later growth could only come from the repeated sets, the
    // delete of a missing key or the empty save.
    const auto logSize = fs::file_size(StorePath() + "-wal");
    PlayerPrefs::SetInt("PlayerCoin", 5);
    PlayerPrefs::SetFloat("Volume", 0.5f);
    PlayerPrefs::SetString("Nickname", "Ann");
    PlayerPrefs::DeleteKey("never there");
    PlayerPrefs::Save();
    EXPECT_EQ(fs::file_size(StorePath() + "-wal"), logSize);
    // Another type under the same key is a change.
    PlayerPrefs::SetFloat("PlayerCoin", 5.0f);
    // The observer holds a reference to the local vector, so it must be removed before the test
    // ends, or later writes would push into a dead object.
    PlayerPrefs::SetWriteObserver({});
    // Three first writes plus the change of type make four. The repeats and the delete of a
    // missing key do not appear.
    EXPECT_EQ(written, (std::vector<std::string>{"PlayerCoin", "Volume", "Nickname", "PlayerCoin"}));
}

TEST_F(PlayerPrefsTest, TheLogStaysBoundedAndIsFoldedOnPause) {
    // The store folds its log past 1000 pages; a frame's commit adds a few pages at most.
    constexpr uintmax_t kBound = 1010u * (kPage + kFrameHeader) + kLogHeader;
    uintmax_t last = 0;
    int folds = 0;
    for (int frame = 0; frame < 3000; ++frame) {
        // The number differs in each round, so each Save() has something to commit and the log
        // keeps growing until it is folded.
        PlayerPrefs::SetInt("PlayerCoin", frame);
        PlayerPrefs::SetString("ParkInfomation", std::string(static_cast<size_t>(frame % 500), 'p'));
        PlayerPrefs::Save();
        const uintmax_t size = fs::file_size(StorePath() + "-wal");
        ASSERT_LT(size, kBound) << frame;
        // The file only gets shorter when the log has been folded and cut back, so a drop in size
        // counts as one fold.
        folds += size < last ? 1 : 0;
        last = size;
    }
    EXPECT_GE(folds, 1);
    // Pausing folds the whole log and cuts it to nothing, however few pages it holds. The
    // reopening below shows that the last save, 2999, was kept.
    eng::Application::SetPaused(true);
    EXPECT_EQ(fs::file_size(StorePath() + "-wal"), 0u);
    eng::Player::Reset();
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerCoin"), 2999);
}

// The threads use separate keys, from t0_0 to t3_99, so all 400 values must be there in the end
// whatever the order of the writes.
TEST_F(PlayerPrefsTest, WritersOnSeveralThreadsAllLand) {
    constexpr int kThreads = 4;
    constexpr int kEach = 100;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < kEach; ++i) {
                std::string key = "t" + std::to_string(t) + "_" + std::to_string(i);
                PlayerPrefs::SetInt(key, i);
                // The result is not needed. The read is there so that reads and writes from
                // different threads meet.
                PlayerPrefs::GetInt(key);
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    Reopen();
    for (int t = 0; t < kThreads; ++t)
        for (int i = 0; i < kEach; ++i)
            ASSERT_EQ(PlayerPrefs::GetInt("t" + std::to_string(t) + "_" + std::to_string(i), -1), i);
}

// One way to spoil the files. make gets the path of the store, builds what it needs there and must
// leave the store closed.
struct DamageCase {
    const char* name;
    // Which file the log line must name: "" the store, "-wal" its log, "-shm" its index.
    const char* damaged;
    std::function<void(const fs::path&)> make;
};

// GoogleTest finds this through the argument's type and prints the case's name in failures.
// Without it the raw bytes of the struct would be printed.
void PrintTo(const DamageCase& damage, std::ostream* os) {
    *os << damage.name;
}

// Keeps the parent's TearDown but not its SetUp. Some cases fork while they build their files, so
// no store may be open when make runs.
class PlayerPrefsDamageTest : public PlayerPrefsTest, public ::testing::WithParamInterface<DamageCase> {
protected:
    void SetUp() override {}  // the file is made by each case before the store opens it
};

// Endings added to the store's path: the store itself, its log and its index. The order does not
// matter to the loops that use them.
constexpr const char* kStoreFiles[] = {"", "-wal", "-shm"};

// Every case: one warning naming the damaged file, every file moved aside as it was (never written
// over), defaults, a store that saves again, and nothing more said at the next launch.
TEST_P(PlayerPrefsDamageTest, DamageIsReportedOnceMovedAsideAndTheGameStartsWithDefaults) {
    GetParam().make(StorePath());
    // Taken before Open, which moves the files away. Folders are noted apart because they have no
    // bytes to compare.
    std::map<std::string, std::string> before;  // ending -> bytes of each file there was
    std::map<std::string, bool> folders;
    for (const char* suffix : kStoreFiles) {
        const fs::path file = StorePath() + suffix;
        if (fs::is_regular_file(file)) before[suffix] = ReadFile(file);
        if (fs::is_directory(file)) folders[suffix] = true;
    }

    // A fixed time makes the name of the moved files predictable: 2026-03-04 05:06:07 becomes
    // ".damaged-20260304-050607".
    eng::Clock::SetFake({2026, 3, 4, 5, 6, 7});
    // Starts after the files are made, so lines logged while building them are not counted.
    LogCapture log;
    PlayerPrefs::Open(StorePath());

    const auto lines = log.Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, LogLevel::Warning);
    // The path is followed at once by " is damaged", so a message about "prefs.db-wal" does not
    // pass for one about "prefs.db".
    const std::string named = "file " + StorePath() + GetParam().damaged + " is damaged";
    EXPECT_NE(lines[0].text.find(named), std::string::npos) << lines[0].text;
    EXPECT_EQ(lines[0].text.find('\n'), std::string::npos) << lines[0].text;
    // The ending comes after the time stamp, so a moved log is
    // "prefs.db.damaged-20260304-050607-wal" and still fits the name of its moved store.
    const std::string aside = StorePath() + ".damaged-20260304-050607";
    // Files that were not themselves damaged are checked too: a sound log beside an emptied store
    // must be moved along with it, unchanged.
    for (const auto& [suffix, bytes] : before)
        EXPECT_TRUE(ReadFile(aside + suffix) == bytes) << "\"" << suffix << "\" was not kept as it was";
    for (const auto& [suffix, folder] : folders)
        EXPECT_TRUE(fs::is_directory(aside + suffix)) << suffix;

    EXPECT_EQ(PlayerPrefs::Path(), StorePath());
    EXPECT_FALSE(PlayerPrefs::HasKey("PlayerCoin"));
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerCoin", 1000), 1000);
    PlayerPrefs::SetInt("PlayerCoin", 1500);
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerCoin"), 1500);
    // The reopening must add no line: the fresh store is sound and the moved files are not looked
    // at again.
    EXPECT_EQ(log.Lines().size(), 1u);
}

// A real store of saved coins, written and closed, before the case damages it.
void MakeStore(const fs::path& path) {
    PlayerPrefs::Open(path.string());
    for (int i = 0; i < 500; ++i)
        PlayerPrefs::SetString("key" + std::to_string(i), std::string(100, 'v'));
    PlayerPrefs::SetInt("PlayerCoin", 99);
    PlayerPrefs::Close();
}

// A store whose last saves are still in its log: a game that saved and was then killed.
void MakeKilledStore(const fs::path& path) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        PlayerPrefs::Open(path.string());
        for (int i = 0; i < 500; ++i)
            PlayerPrefs::SetString("key" + std::to_string(i), std::string(100, 'v'));
        PlayerPrefs::Save();
        PlayerPrefs::SetInt("PlayerCoin", 99);
        PlayerPrefs::Save();
        // Unlike exit, _exit runs no exit handlers or static destructors, so nothing gets a chance
        // to close the store and fold the log.
        _exit(0);  // no close: the log stays behind (the game keeps the log's index in memory)
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(fs::file_size(path.string() + "-wal") > 4 * kPage);
}

// The same, as a game that kept the log's index in a shared file beside it ("-shm") leaves it:
// SQLite builds that index from the log when a connection that shares it opens the file.
void MakeKilledStoreWithIndex(const fs::path& path) {
    MakeKilledStore(path);
    sqlite3* db = nullptr;
    // Opened without the create flag, so a missing store is an error here and not quietly replaced
    // by a new one.
    ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    // SQLite normally folds the log and removes both side files when the last connection closes,
    // which would leave this case nothing to work on.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);  // the log stays unfolded
    // Opening alone does not read the database. The query makes SQLite go through the log and
    // build the index.
    EXPECT_EQ(sqlite3_exec(db, "SELECT count(*) FROM prefs", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    ASSERT_TRUE(fs::file_size(path.string() + "-wal") > 4 * kPage);
    ASSERT_TRUE(fs::file_size(path.string() + "-shm") > 0u);
}

// The XOR with a non-zero value always changes the byte. At offset 16 of a store it hits the page
// size in SQLite's header: 1024 is stored as 04 00, and 04 becomes 5E, giving 24064, which is not
// a power of two and so no valid size.
void FlipByte(const fs::path& file, size_t at) {
    std::string bytes = ReadFile(file);
    ASSERT_LT(at, bytes.size());
    bytes[at] = static_cast<char>(bytes[at] ^ 0x5A);
    WriteFile(file, bytes);
}

// Puts a folder where a file belongs. It has something inside, so it cannot be removed like a file
// or an empty folder.
void MakeFolder(const fs::path& where) {
    fs::remove(where);
    fs::create_directories(where / "inside");
}

// The last argument names the tests after the cases, so names must be unique and use only letters,
// digits and underscores. Each case starts from an empty folder.
INSTANTIATE_TEST_SUITE_P(
    Files, PlayerPrefsDamageTest,
    ::testing::Values(
        DamageCase{"GarbageBytes", "",
                   [](const fs::path& p) {
                       // The step 37 is odd, so the pattern runs through all 256 byte values
                       // before it repeats. It starts with 11, not with the text that opens an
                       // SQLite file.
                       std::string bytes(8192, '\0');
                       for (size_t i = 0; i < bytes.size(); ++i)
                           bytes[i] = static_cast<char>(i * 37 + 11);
                       WriteFile(p, bytes);
                   }},
        DamageCase{"TextFile", "", [](const fs::path& p) { WriteFile(p, "PlayerCoin=1000\n"); }},
        DamageCase{"ZeroLength", "",
                   [](const fs::path& p) {
                       // SQLite takes a file of zero length for a new, empty database, so this
                       // loss would go unnoticed unless the store looks for it.
                       MakeStore(p);
                       WriteFile(p, "");
                   }},
        DamageCase{"ZeroLengthWithItsLog", "",
                   [](const fs::path& p) {
                       // The log still holds the saves here, yet the emptied store is the file to
                       // be named.
                       MakeKilledStore(p);
                       WriteFile(p, "");
                   }},
        DamageCase{"StoreIsAFolder", "", [](const fs::path& p) { MakeFolder(p); }},
        DamageCase{"OtherDatabase", "",
                   [](const fs::path& p) { RunSql(p, "CREATE TABLE scores (name TEXT, score INTEGER)"); }},
        DamageCase{"OtherTableShape", "",
                   [](const fs::path& p) {
                       // The table has the expected name but lacks the type column, so finding a
                       // table called prefs is not enough to accept a file.
                       RunSql(p,
                              "CREATE TABLE prefs (key TEXT, value TEXT); INSERT INTO prefs "
                              "VALUES ('PlayerCoin', '5')");
                   }},
        DamageCase{"WreckedPage", "",
                   [](const fs::path& p) {
                       MakeStore(p);
                       std::string bytes = ReadFile(p);
                       ASSERT_GT(bytes.size(), 3 * kPage);
                       // Overwrites the second page only. The first, with the file header, stays
                       // whole, so the file still looks like a database at its start.
                       for (size_t i = kPage; i < 2 * kPage; ++i)
                           bytes[i] = static_cast<char>(0xA5);
                       WriteFile(p, bytes);
                   }},
        DamageCase{"CutShort", "",
                   [](const fs::path& p) {
                       // The header survives in the first half but counts more pages than the file
                       // now has.
                       MakeStore(p);
                       std::string bytes = ReadFile(p);
                       WriteFile(p, bytes.substr(0, bytes.size() / 2));
                   }},
        // Single flipped bytes in the store file: its header, a page's header, a page's cells.
        DamageCase{"FlipInTheFileHeader", "", [](const fs::path& p) { MakeStore(p), FlipByte(p, 16); }},
        DamageCase{"FlipInAPageHeader", "", [](const fs::path& p) { MakeStore(p), FlipByte(p, kPage); }},
        DamageCase{"FlipInALeafPagesCellPointers", "",
                   [](const fs::path& p) { MakeStore(p), FlipByte(p, 2 * kPage + 9); }},
        DamageCase{"LogFrameFlipped", "-wal",
                   [](const fs::path& p) {
                       // Byte 32 + 24 + 512 = 568 lies in the middle of the first frame's page.
                       MakeKilledStore(p);
                       FlipByte(p.string() + "-wal", kLogHeader + kFrameHeader + kPage / 2);
                   }},
        DamageCase{"LogLastFrameFlipped", "-wal",
                   [](const fs::path& p) {
                       // SQLite ends its reading of a log at the first frame that does not check
                       // out, without an error. Damage in the last frame would then silently drop
                       // the save of the coins, and the store has to tell it from a normal end.
                       MakeKilledStore(p);
                       const fs::path log = p.string() + "-wal";
                       FlipByte(log, fs::file_size(log) - 1000);
                   }},
        DamageCase{"LogFrameLostItsSalt", "-wal",
                   [](const fs::path& p) {
                       // Byte 8 of a frame header begins its salt, which must match the log
                       // header. A frame with another salt looks like a leftover from an earlier
                       // round of the log, so the loss is easily taken for a normal end.
                       MakeKilledStore(p);
                       FlipByte(p.string() + "-wal", kLogHeader + 8);
                   }},
        DamageCase{"LogHeaderFlipped", "-wal",
                   [](const fs::path& p) {
                       // Byte 17 lies in the salt of the log's header, which the header's own
                       // check sum covers.
                       MakeKilledStore(p);
                       FlipByte(p.string() + "-wal", 17);
                   }},
        DamageCase{"LogCutInItsHeader", "-wal",
                   [](const fs::path& p) {
                       // Keeps 20 of the header's 32 bytes.
                       MakeKilledStore(p);
                       WriteFile(p.string() + "-wal", ReadFile(p.string() + "-wal").substr(0, 20));
                   }},
        DamageCase{"LogOfGarbage", "-wal",
                   [](const fs::path& p) {
                       // Long enough for a header and one whole frame, 1080 bytes, so the size
                       // alone does not give it away.
                       MakeKilledStore(p);
                       WriteFile(p.string() + "-wal", std::string(kLogHeader + kFrameHeader + kPage, 'g'));
                   }},
        DamageCase{"LogWithoutItsStore", "-wal",
                   [](const fs::path& p) {
                       // Saves exist only in the log now. It has to be moved aside before a new
                       // store is made under the same name.
                       MakeKilledStore(p);
                       fs::remove(p);
                   }},
        DamageCase{"LogIsAFolder", "-wal",
                   [](const fs::path& p) {
                       MakeStore(p);
                       MakeFolder(p.string() + "-wal");
                   }},
        DamageCase{"IndexOfGarbage", "-shm",
                   [](const fs::path& p) {
                       // Store and log are sound here. Only the index is spoiled, though SQLite
                       // could build it again from the log.
                       MakeKilledStoreWithIndex(p);
                       WriteFile(p.string() + "-shm", std::string(32768, 'g'));
                   }},
        DamageCase{"IndexHeaderFlipped", "-shm",
                   [](const fs::path& p) {
                       MakeKilledStoreWithIndex(p);
                       const fs::path index = p.string() + "-shm";
                       // Both copies get the same change, so they still agree with each other, and
                       // comparing them does not reveal the damage.
                       FlipByte(index, 20);       // the database size in pages, in both copies
                       FlipByte(index, 48 + 20);  // of the header
                   }},
        DamageCase{"IndexCutShort", "-shm",
                   [](const fs::path& p) {
                       // The index begins with two header copies of 48 bytes each, so 50 bytes cut
                       // the second one short.
                       MakeKilledStoreWithIndex(p);
                       WriteFile(p.string() + "-shm", ReadFile(p.string() + "-shm").substr(0, 50));
                   }},
        DamageCase{"IndexIsAFolder", "-shm",
                   [](const fs::path& p) {
                       MakeStore(p);
                       MakeFolder(p.string() + "-shm");
                   }}),
    [](const ::testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

// What a killed game leaves is not damage: its log (and the index an earlier game kept beside it)
// is read as it is.
TEST_F(PlayerPrefsTest, AKilledGamesLogAndIndexAreNotDamage) {
    const std::pair<const char*, void (*)(const fs::path&)> killed[] = {
        {"log", MakeKilledStore}, {"log and index", MakeKilledStoreWithIndex}};
    for (const auto& [name, make] : killed) {
        SCOPED_TRACE(name);
        // The fixture or the round before has the store open, and make forks. The files are
        // removed as well, so that the second round does not build on the first.
        PlayerPrefs::Close();
        for (const char* suffix : kStoreFiles)
            fs::remove(StorePath() + suffix);
        make(StorePath());
        // A frame half written when the game died, after its last commit.
        const fs::path logFile = StorePath() + "-wal";
        std::string log = ReadFile(logFile);
        // Adds a copy of the first frame's header and 100 bytes of its page, 124 of the 1048 a
        // frame takes. Such a torn end is normal after a kill and must raise no warning.
        WriteFile(logFile, log + log.substr(kLogHeader, kFrameHeader + 100));
        LogCapture capture;
        PlayerPrefs::Open(StorePath());
        EXPECT_TRUE(capture.Lines().empty()) << capture.Lines()[0].text;
        EXPECT_EQ(PlayerPrefs::GetInt("PlayerCoin"), 99);
        EXPECT_EQ(PlayerPrefs::GetString("key499"), std::string(100, 'v'));
    }
}

// A store made by an earlier version (4 KB pages, no check sums yet, its last saves in the log and
// its index beside it) opens without a word, keeps its pages and saves on.
TEST_F(PlayerPrefsTest, AStoreFromAnEarlierVersionOpensAndSavesOn) {
    PlayerPrefs::Close();
    fs::remove(StorePath());
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(StorePath().c_str(), &db), SQLITE_OK);
    // The page size is set first because it cannot be changed once the database is in WAL mode.
    // The table has no sum column, and its type numbers 1 and 3 are read below as a whole number
    // and as text.
    ASSERT_EQ(sqlite3_exec(db,
                           "PRAGMA page_size=4096; PRAGMA journal_mode=WAL; "
                           "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) "
                           "WITHOUT ROWID; "
                           "INSERT INTO prefs VALUES ('PlayerCoin', 1, 99), ('Nickname', 3, 'Ann')",
                           nullptr, nullptr, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(db);
    // Keeps the log and the index on disk after the close, so the rows are still to be read from
    // the log.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_close(db);
    ASSERT_TRUE(fs::exists(StorePath() + "-shm"));

    LogCapture log;
    PlayerPrefs::Open(StorePath());
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerCoin"), 99);
    PlayerPrefs::SetInt("PlayerCoin", 150);
    Reopen();
    EXPECT_TRUE(log.Lines().empty()) << log.Lines()[0].text;
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerCoin"), 150);
    EXPECT_EQ(PlayerPrefs::GetString("Nickname"), "Ann");
    PlayerPrefs::Close();
    const std::string header = ReadFile(StorePath()).substr(16, 2);  // the page size, big-endian
    // 4096 is 0x1000, so the bytes are 10 00. The length is given because the second one is a NUL.
    // A store rebuilt with the usual 1024 would show 04 00.
    EXPECT_EQ(header, std::string("\x10\x00", 2));
}

// The game holds its store file for itself while it has it open: another copy that opens the same
// file (one the data folder's lock did not keep out) keeps its values in memory and leaves the file
// alone, neither writing to it nor taking it for damaged.
TEST_F(PlayerPrefsTest, AStoreFileInUseElsewhereIsLeftAlone) {
    PlayerPrefs::Close();
    // Stays alive, with the file open, until Kill() below.
    ChildGame holder(StorePath(), [] {
        PlayerPrefs::SetInt("PlayerCoin", 500);
        PlayerPrefs::Save();
    });
    ASSERT_TRUE(holder.Played()) << "the holder did not open the file in time";
    // File names are compared before and after, so a file moved aside or a new one made by the
    // second copy would show up.
    std::vector<std::string> filesBefore;
    for (const auto& entry : fs::directory_iterator(dir_.Path()))
        filesBefore.push_back(entry.path().filename().string());
    {
        LogCapture log;
        PlayerPrefs::Open(StorePath());
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
        EXPECT_NE(log.Lines()[0].text.find("cannot use the saved data file " + StorePath()), std::string::npos)
            << log.Lines()[0].text;
        EXPECT_EQ(PlayerPrefs::Path(), "");
        EXPECT_FALSE(PlayerPrefs::HasKey("PlayerCoin"));
        // Goes to memory only. If it reached the file, the last check would find 7 and not 500.
        PlayerPrefs::SetInt("PlayerCoin", 7);
        PlayerPrefs::Save();
        PlayerPrefs::Close();
    }
    std::vector<std::string> filesAfter;
    for (const auto& entry : fs::directory_iterator(dir_.Path()))
        filesAfter.push_back(entry.path().filename().string());
    // The holder must be gone before the last Open, or the file would still be in use.
    holder.Kill();
    // A directory is listed in no fixed order.
    std::sort(filesBefore.begin(), filesBefore.end());
    std::sort(filesAfter.begin(), filesAfter.end());
    EXPECT_EQ(filesAfter, filesBefore);

    PlayerPrefs::Open(StorePath());
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerCoin"), 500);
}

struct ValueDamage {
    const char* name;
    const char* sql;        // what damages the row of "PlayerCoin" on disk
    const char* keptText;   // what "PlayerCoin_Damaged" holds
};

// A damaged value is reported once, copied to "<key>_Damaged" and read as the default; the rest of
// the store is kept.
TEST_F(PlayerPrefsTest, ADamagedValueIsCopiedAsideOnceAndReadsAsTheDefault) {
    // Each statement changes the row without renewing its check sum. In "changed on disk" the
    // value 100000 is a proper whole number, so only the sum can show that it is not the saved 99.
    // 5000000000 is above INT_MAX, 2147483647.
    const ValueDamage cases[] = {
        {"stored as bytes", "UPDATE prefs SET value = x'2a00ff' WHERE key = 'PlayerCoin'", "*\x00\xff"},
        {"text under the whole-number type", "UPDATE prefs SET value = 'lots' WHERE key = 'PlayerCoin'", "lots"},
        {"a whole number too large", "UPDATE prefs SET value = 5000000000 WHERE key = 'PlayerCoin'", "5000000000"},
        {"an unknown type", "UPDATE prefs SET type = 9 WHERE key = 'PlayerCoin'", "99"},
        {"changed on disk", "UPDATE prefs SET value = 100000 WHERE key = 'PlayerCoin'", "100000"},
        {"no check sum", "UPDATE prefs SET sum = NULL WHERE key = 'PlayerCoin'", "99"},
    };
    for (const ValueDamage& c : cases) {
        SCOPED_TRACE(c.name);
        // Also clears "PlayerCoin_Damaged" from the case before, which could otherwise satisfy the
        // checks below.
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetInt("PlayerCoin", 99);
        PlayerPrefs::SetString("ParkInfomation", "{}");
        // The game keeps the file to itself while it is open, so it must be closed before the SQL
        // runs.
        PlayerPrefs::Close();
        RunSql(StorePath(), c.sql);
        LogCapture log;
        PlayerPrefs::Open(StorePath());
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
        EXPECT_NE(log.Lines()[0].text.find("\"PlayerCoin\""), std::string::npos) << log.Lines()[0].text;
        EXPECT_EQ(PlayerPrefs::GetInt("PlayerCoin", 7), 7);
        EXPECT_FALSE(PlayerPrefs::HasKey("PlayerCoin"));
        // strlen would stop at the NUL inside the three stored bytes and give 1, so that case has
        // its length set by hand.
        const size_t keptSize = std::string_view(c.name) == "stored as bytes" ? 3 : std::strlen(c.keptText);
        EXPECT_EQ(PlayerPrefs::GetString("PlayerCoin_Damaged"), std::string(c.keptText, keptSize));
        EXPECT_EQ(PlayerPrefs::GetString("ParkInfomation"), "{}");
        Reopen();
        EXPECT_EQ(log.Lines().size(), 1u) << "said once, not at every launch";
        EXPECT_TRUE(PlayerPrefs::HasKey("PlayerCoin_Damaged"));
    }
}

// Any one byte of the store file flipped: never a crash, and every value reads as it was saved or,
// when it was hit, as its default with a warning; never as something else.
TEST_F(PlayerPrefsTest, AFlippedByteAnywhereNeverGivesAWrongValue) {
    PlayerPrefs::Close();
    const fs::path clean = dir_ / "clean.db";
    PlayerPrefs::Open(clean.string());
    for (int i = 0; i < 200; ++i)
        PlayerPrefs::SetInt("int" + std::to_string(i), i * 11);
    for (int i = 0; i < 100; ++i)
        PlayerPrefs::SetString("text" + std::to_string(i), "value of " + std::to_string(i));
    PlayerPrefs::Close();
    // Read after the close, when the store file alone holds all the values. Each round damages a
    // fresh copy of these bytes.
    const std::string bytes = ReadFile(clean);
    uint32_t seed = 20260304;
    for (int round = 0; round < 60; ++round) {
        // Unsigned arithmetic wraps, so the same places are hit on each run and a failure can be
        // repeated.
        seed = seed * 1103515245u + 12345u;
        const size_t at = (seed >> 8) % bytes.size();
        SCOPED_TRACE("byte " + std::to_string(at));
        // A folder for each round keeps logs and files moved aside in one round away from the
        // next.
        const fs::path folder = dir_ / ("flip" + std::to_string(round));
        fs::create_directories(folder);
        const fs::path file = folder / "prefs.db";
        std::string flipped = bytes;
        // Flips one bit, chosen by the low three bits of the seed. They run through 1, 6, 7, 4, 5,
        // 2, 3, 0, so eight rounds cover all eight bits.
        flipped[at] = static_cast<char>(flipped[at] ^ (1 << (seed % 8)));
        WriteFile(file, flipped);
        LogCapture log;
        PlayerPrefs::Open(file.string());
        int lost = 0;
        for (int i = 0; i < 200; ++i) {
            int v = PlayerPrefs::GetInt("int" + std::to_string(i), -1);
            // The defaults mark a lost value. No saved number is -1, since they run from 0 to
            // 2189, and no saved text is "-".
            if (v == -1) {
                ++lost;
                continue;
            }
            ASSERT_EQ(v, i * 11) << i;
        }
        for (int i = 0; i < 100; ++i) {
            std::string v = PlayerPrefs::GetString("text" + std::to_string(i), "-");
            if (v == "-") {
                ++lost;
                continue;
            }
            ASSERT_EQ(v, "value of " + std::to_string(i)) << i;
        }
        // A flip may hit unused space and cost nothing, so a warning is demanded only when a value
        // is missing.
        if (lost > 0) {
            EXPECT_FALSE(log.Lines(LogLevel::Warning).empty());
        }
        PlayerPrefs::Close();
    }
}

// The clock stands still, so both damaged files would get the same name. The second gets "-2"
// added instead of replacing the first.
TEST_F(PlayerPrefsTest, ASecondDamagedFileKeepsTheFirstCopy) {
    PlayerPrefs::Close();
    eng::Clock::SetFake({2026, 3, 4, 5, 6, 7});
    WriteFile(StorePath(), "first");
    PlayerPrefs::Open(StorePath());
    PlayerPrefs::Close();
    WriteFile(StorePath(), "second");
    PlayerPrefs::Open(StorePath());
    EXPECT_EQ(ReadFile(StorePath() + ".damaged-20260304-050607"), "first");
    EXPECT_EQ(ReadFile(StorePath() + ".damaged-20260304-050607-2"), "second");
}

TEST_F(PlayerPrefsTest, AnUnusableLocationKeepsValuesInMemory) {
    PlayerPrefs::Close();
    WriteFile(dir_ / "notAFolder", "x");
    // A regular file stands where the folder should be, so neither the folder nor the store can be
    // made. The path is warned about once, and the file in the way keeps its content.
    const std::string path = (dir_ / "notAFolder" / "prefs.db").string();
    LogCapture log;
    PlayerPrefs::Open(path);
    ASSERT_EQ(log.Lines(LogLevel::Warning).size(), 1u);
    EXPECT_NE(log.Lines()[0].text.find(path), std::string::npos);
    EXPECT_EQ(PlayerPrefs::Path(), "");
    PlayerPrefs::SetInt("PlayerCoin", 3);
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerCoin"), 3);
    EXPECT_EQ(ReadFile(dir_ / "notAFolder"), "x");
}
