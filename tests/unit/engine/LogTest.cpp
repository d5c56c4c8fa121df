/*
 * Checks how the engine log folds a run of identical lines for a sink that asked for counted
 * repeats, while a plain sink still receives each call. WrittenLog registers the counting sink and
 * gathers its output. The tests log, step the player's frames to age a run, and compare the whole
 * list, so order and count text both matter. The fixture restores the player around each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Player.h"

namespace {

// The log as written (repeats counted), kept line by line.
class WrittenLog {
public:
    WrittenLog() {
        // Flushed before the sink exists, so whatever this writes does not land in lines.
        eng::Log::Flush();
        eng::Log::SetEcho(false);
        // The callback captures this, so the sink must be removed before the object dies and the
        // object must stay at one address.
        sink_ = eng::Log::AddSink([this](eng::LogLevel, const std::string& text) { lines.push_back(text); },
                                  /*countRepeats=*/true);
    }
    ~WrittenLog() {
        eng::Log::RemoveSink(sink_);
        eng::Log::SetEcho(true);
    }
    std::vector<std::string> lines;

private:
    int sink_ = 0;
};

class LogTest : public ::testing::Test {
protected:
    void SetUp() override { eng::Player::Reset(); }
    void TearDown() override { eng::Player::Reset(); }
    WrittenLog log_;
};

TEST_F(LogTest, ALineRepeatedEveryFrameIsWrittenOnceThenCounted) {
    int plain = 0;
    const int sink = eng::Log::AddSink([&](eng::LogLevel, const std::string&) { ++plain; });
    // The first call is written in full and the other 2,499 only counted: 1,000 + 1,000 + 499.
    for (int frame = 0; frame < 2500; ++frame) {
        eng::Log::Error("panel \"UIStart\" has no child \"LevelBtn\"");
        eng::Player::Get().Frame(1 / 70.0f);
    }
    // A different line ends the run, which brings out the remaining 499 before its own text.
    eng::Log::Warning("something else");
    eng::Log::RemoveSink(sink);
    const std::string line = "panel \"UIStart\" has no child \"LevelBtn\"";
    EXPECT_EQ(log_.lines, (std::vector<std::string>{line, line + " ... repeated 1,000 times",
                                                     line + " ... repeated 1,000 times",
                                                     line + " ... repeated 499 times", "something else"}));
    EXPECT_EQ(plain, 2501);  // a sink that asks for every line still gets every one
}

TEST_F(LogTest, ALineIsWrittenAfreshAfterAnotherLineOrAFrameWithoutIt) {
    eng::Log::Warning("remote settings: fetch failed");
    eng::Log::Warning("remote settings: fetch failed");
    // Another text closes the run with one repeat pending, hence the singular "1 time"; the next
    // warning starts a new run.
    eng::Log::Info("remote settings: fetched");
    eng::Log::Warning("remote settings: fetch failed");
    // Two frames without it: the fault had ended, so it is news again.
    eng::Player::Get().Frame(1 / 70.0f);
    // One frame between equal lines does not break a run, as the test above shows, so a second is
    // needed.
    eng::Player::Get().Frame(1 / 70.0f);
    eng::Log::Warning("remote settings: fetch failed");
    // The same text at another level is another line.
    eng::Log::Error("remote settings: fetch failed");
    eng::Log::Flush();
    EXPECT_EQ(log_.lines, (std::vector<std::string>{"remote settings: fetch failed",
                                                     "remote settings: fetch failed ... repeated 1 time",
                                                     "remote settings: fetched", "remote settings: fetch failed",
                                                     "remote settings: fetch failed",
                                                     "remote settings: fetch failed"}));
}

}  // namespace
