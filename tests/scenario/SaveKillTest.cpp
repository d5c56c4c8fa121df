// The game killed (SIGKILL) at every point between the saves of a player action, and at random
// points of a scripted play: at the next launch every action is there whole or not at all, and no
// action that was saved is lost. The game runs in a child process (this program again, running
// the DISABLED_ child test below), which stops itself after the n-th write of the store and is
// then killed by the test.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/PlayerPrefsManager.h"
#include "core/UIManager.h"
#include "engine/core/Player.h"
#include "engine/core/Time.h"
#include "engine/data/PlayerPrefs.h"
#include "park/MergeInfoMgr.h"
#include "platform/RemoteConfigService.h"
#include "road/PlayManager.h"
#include "tests/scenario/ParkScene.h"
#include "tests/support/FakeRemoteConfigService.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// ---------------------------------------------------------------- what is compared

// A slot's saved car, "-" when empty.
std::string SlotText(const ParkUnits& park, int n) {
    for (const ParkUnit& unit : park.parkUnits)
        if (unit.ParkId == "Park_" + std::to_string(n)) return unit.ParkedCar ? unit.CarId : "-";
    return "?";
}

// What an action changes, as saved: the state it must leave whole or not at all.
std::string Signature(const std::string& action) {
    ParkUnits park;
    eng::FromJsonText(eng::PlayerPrefs::GetString("ParkInfomation", ""), park, "test");
    std::ostringstream out;
    auto slots = [&](int count) {
        for (int n = 1; n <= count; ++n)
            out << SlotText(park, n) << ' ';
    };
    if (action == "swap" || action == "merge") {
        slots(4);
    } else if (action == "purchase") {
        out << eng::PlayerPrefs::GetInt("PlayerCoin", -1) << ' ';
        slots(8);
    } else if (action == "level") {
        for (const char* key : {"ChallengePlayCurrentLv", "CurrentLevel", "PlayerFinishedTimes",
                                "PlayerGetedTotalStars", "FlurryEvent_FinishTotal"})
            out << key << '=' << eng::PlayerPrefs::GetInt(key, -1) << ' ';
    } else {  // the scripted play: coins and the whole park
        out << eng::PlayerPrefs::GetInt("PlayerCoin", -1) << ' ' << eng::PlayerPrefs::GetString("ParkInfomation", "");
    }
    return out.str();
}

// ---------------------------------------------------------------- the child

// The child's report goes to this file, a line at a time; a line written is kept when the child is
// killed after it.
void Report(const std::string& line) {
    static const int fd = open(std::getenv("CARLOT_KILL_REPORT"), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    const std::string text = line + "\n";
    [[maybe_unused]] ssize_t n = write(fd, text.data(), text.size());
}

class KillChild : public ParkScene {
protected:
    void SetUp() override {
        if (!std::getenv("CARLOT_KILL_REPORT")) GTEST_SKIP() << "run by the kill tests only";
        alarm(120);  // never outlive a test that went away
        remote = std::make_shared<FakeRemoteConfigService>();
        RemoteConfigService::Install(remote);
        remote->SetActiveValue("cfg_coins_perCar_init", "0");  // no income: every coin is the action's
        action = std::getenv("CARLOT_KILL_ACTION");
        stopAt = std::atol(std::getenv("CARLOT_KILL_AT"));
        Report("dir " + host.dataDir());
    }

    // Counts the store's writes from here on, reports them when counting, and stops the process
    // after the stopAt-th.
    void Watch() {
        host.RunFrames(2);  // the home screen settles
        eng::PlayerPrefs::Save();
        if (stopAt == 0) raise(SIGSTOP);  // the state before the action
        eng::PlayerPrefs::SetWriteObserver([this](const std::string& key) {
            ++writes;
            if (stopAt < 0) Report("w " + std::to_string(writes) + " " + std::to_string(eng::Time::frameCount()) + " " + key);
            if (writes == stopAt) raise(SIGSTOP);
        });
    }
    void Finish() {
        host.RunFrames(5);
        eng::PlayerPrefs::SetWriteObserver({});
        Report("end");
        raise(SIGSTOP);  // the state after: killed here too, so its folder stays for the test
    }

    void BuyCar() {
        ASSERT_TRUE(host.Tap("UIStart/AddCarBtn"));
        host.RunFrames(15);
        UIManager::HideUI("UINewCarUnlock");
        host.RunFrames(1);
    }
    void DragCar(int from, int to) {
        ASSERT_TRUE(host.Drag(Path(from), Path(to)));
        host.RunFrames(15);
        UIManager::HideUI("UINewCarUnlock");
        host.RunFrames(1);
    }

    std::shared_ptr<FakeRemoteConfigService> remote;
    std::string action;
    long stopAt = -1;
    long writes = 0;
};

}  // namespace

TEST_F(KillChild, DISABLED_PlaysOneActionOrTheScript) {
    if (action == "swap") {
        LaunchWithPark({{1, "Morva"}, {2, "Pipkin"}});
        Watch();
        DragCar(1, 2);
    } else if (action == "merge") {
        LaunchWithPark({{1, "Morva"}, {2, "Morva"}, {3, "Pipkin"}});
        Watch();
        DragCar(1, 2);
    } else if (action == "purchase") {
        LaunchWithPark({{1, "Morva"}, {2, "Pipkin"}});
        Watch();
        BuyCar();
    } else if (action == "level") {
        LaunchWithPark({{1, "Morva"}, {2, "Pipkin"}});
        Watch();
        ASSERT_TRUE(host.Tap("UIStart/LevelBtn"));
        ASSERT_TRUE(host.Tap("UIPlayView/Root/Angle_1_Btn"));
        host.RunFrames(2);
        ASSERT_TRUE(host.Tap("QTEEvent"));
        PlayManager::Instance()->TargetDistance = 20;  // a short level: the result is what is tested
        ASSERT_TRUE(host.RunUntil([] { return UIManager::IsUIActiveByTag("UIGameFinish"); }, 70 * 60));
    } else {
        // The scripted play: merges, purchases and swaps. Every commit reports what it saved; the
        // child only ever stops right after a write, so every commit before the kill is reported.
        LaunchWithPark({{1, "Morva"}, {2, "Morva"}, {3, "Pipkin"}, {4, "Morva"}});
        Watch();
        Report("committed " + Signature("play"));
        eng::Player::OnSaveMoment([](eng::SaveMoment) { Report("committed " + Signature("play")); });
        const std::vector<std::pair<int, int>> steps = {{1, 2}, {0, 0}, {3, 4}, {0, 0}, {2, 3}, {0, 0}, {4, 1}};
        for (auto [from, to] : steps)
            from == 0 ? BuyCar() : DragCar(from, to);
    }
    Finish();
}

namespace {

// ---------------------------------------------------------------- the test's side

struct ChildRun {
    std::string dir;                  // the child's data folder
    std::vector<std::string> lines;   // its report, "dir" line left out
    bool stopped = false;             // it stopped itself (then was killed), rather than ending
};

ChildRun RunChild(const std::string& action, long stopAt) {
    static TempDir reports;
    static int count = 0;
    const std::string reportFile = (reports / ("report" + std::to_string(++count))).string();
    pid_t child = fork();
    if (child == 0) {
        setenv("CARLOT_KILL_REPORT", reportFile.c_str(), 1);
        setenv("CARLOT_KILL_ACTION", action.c_str(), 1);
        setenv("CARLOT_KILL_AT", std::to_string(stopAt).c_str(), 1);
        if (int quiet = open("/dev/null", O_WRONLY); quiet >= 0) dup2(quiet, STDOUT_FILENO);
        execl("/proc/self/exe", "scenario_tests", "--gtest_filter=KillChild.DISABLED_PlaysOneActionOrTheScript",
              "--gtest_also_run_disabled_tests", static_cast<char*>(nullptr));
        _exit(127);
    }
    ChildRun run;
    int status = 0;
    // The child stops itself (SIGSTOP) at its kill point; then it is killed like a phone kills an app.
    EXPECT_EQ(waitpid(child, &status, WUNTRACED), child);
    if (WIFSTOPPED(status)) {
        run.stopped = true;
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
    }
    std::ifstream in(reportFile);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("dir ", 0) == 0)
            run.dir = line.substr(4);
        else
            run.lines.push_back(line);
    }
    return run;
}

// What the next launch finds, read the way the game reads it.
std::string SavedSignature(const ChildRun& run, const std::string& action) {
    eng::PlayerPrefs::Open(run.dir + "/prefs.sqlite");
    std::string signature = Signature(action);
    eng::PlayerPrefs::Close();
    std::error_code ec;
    fs::remove_all(run.dir, ec);
    return signature;
}

// The write numbers (from 1) of the frame in which the action saves its first marked key.
std::pair<long, long> ActionFrame(const std::vector<std::string>& lines, const std::string& marker) {
    std::map<long, std::vector<long>> byFrame;
    long markerFrame = -1;
    for (const std::string& line : lines) {
        std::istringstream in(line);
        std::string tag, key;
        long n = 0, frame = 0;
        if (!(in >> tag >> n >> frame >> key) || tag != "w") continue;
        byFrame[frame].push_back(n);
        if (markerFrame < 0 && key == marker) markerFrame = frame;
    }
    if (markerFrame < 0) return {0, 0};
    return {byFrame[markerFrame].front(), byFrame[markerFrame].back()};
}

struct KillCase {
    const char* action;
    const char* marker;  // a key the action saves
};

void PrintTo(const KillCase& c, std::ostream* out) {
    *out << c.action;
}

class KilledAction : public ::testing::TestWithParam<KillCase> {};

}  // namespace

TEST_P(KilledAction, IsWholeOrAbsentAtTheNextLaunchWhereverTheKillLands) {
    const KillCase& c = GetParam();
    const std::string before = SavedSignature(RunChild(c.action, 0), c.action);
    const ChildRun counted = RunChild(c.action, -1);
    ASSERT_TRUE(counted.stopped);
    ASSERT_FALSE(counted.lines.empty());
    ASSERT_EQ(counted.lines.back(), "end");
    const std::string after = SavedSignature(counted, c.action);
    ASSERT_NE(before, after) << "the action changed nothing";
    const auto [first, last] = ActionFrame(counted.lines, c.marker);
    ASSERT_GT(first, 0) << "the action never saved " << c.marker;
    ASSERT_GT(last, first) << "an action of a single write cannot be split";
    RecordProperty("writes_in_the_actions_frame", static_cast<int>(last - first + 1));
    // Killed before any write of the action's frame and after each one of them: nothing of it.
    for (long n = first - 1; n <= last; ++n) {
        if (n <= 0) continue;
        SCOPED_TRACE("killed after write " + std::to_string(n) + " (the action's frame writes " +
                     std::to_string(first) + " to " + std::to_string(last) + ")");
        const ChildRun killed = RunChild(c.action, n);
        ASSERT_TRUE(killed.stopped);
        EXPECT_EQ(SavedSignature(killed, c.action), before);
    }
    // Killed at the first write after that frame: all of it.
    const long total = static_cast<long>(counted.lines.size()) - 1;
    if (last < total) {
        const ChildRun killed = RunChild(c.action, last + 1);
        ASSERT_TRUE(killed.stopped);
        EXPECT_EQ(SavedSignature(killed, c.action), after);
    }
}

INSTANTIATE_TEST_SUITE_P(Saves, KilledAction,
                         ::testing::Values(KillCase{"swap", "ParkInfomation"}, KillCase{"merge", "ParkInfomation"},
                                           KillCase{"purchase", "PlayerCoin"},
                                           KillCase{"level", "PlayerFinishedTimes"}),
                         [](const ::testing::TestParamInfo<KillCase>& info) { return std::string(info.param.action); });

namespace {
class KilledPlay : public ::testing::TestWithParam<int> {};
}  // namespace

// 50 kills in all (five shards of ten, so they run side by side), each at a write drawn with a
// fixed seed: the next launch holds exactly what the last commit before the kill saved.
TEST_P(KilledPlay, TheNextLaunchHoldsExactlyWhatTheLastCommitSaved) {
    const ChildRun counted = RunChild("play", -1);
    ASSERT_TRUE(counted.stopped);
    long total = 0;
    std::set<std::string> states;
    for (const std::string& line : counted.lines) {
        total += line.rfind("w ", 0) == 0 ? 1 : 0;
        if (line.rfind("committed ", 0) == 0) states.insert(line);
    }
    ASSERT_GE(states.size(), 8u) << "the play saved fewer states than it has actions";
    std::error_code ec;
    fs::remove_all(counted.dir, ec);
    ASSERT_GT(total, 10);
    uint32_t seed = 77u + static_cast<uint32_t>(GetParam());
    for (int run = 0; run < 10; ++run) {
        seed = seed * 1664525u + 1013904223u;
        const long at = 1 + static_cast<long>((seed >> 8) % static_cast<uint32_t>(total));
        SCOPED_TRACE("killed after write " + std::to_string(at) + " of " + std::to_string(total));
        const ChildRun killed = RunChild("play", at);
        ASSERT_TRUE(killed.stopped);
        std::string committed;
        for (const std::string& line : killed.lines)
            if (line.rfind("committed ", 0) == 0) committed = line.substr(10);
        ASSERT_FALSE(committed.empty());
        EXPECT_EQ(SavedSignature(killed, "play"), committed);
    }
}

INSTANTIATE_TEST_SUITE_P(Saves, KilledPlay, ::testing::Range(0, 5));
