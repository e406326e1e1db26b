/*
 * Drives the game's clock through "advance" and checks the date, the report and the world's
 * checksum. Seconds become hours at a rate set by the speed: 2 an hour-count per second at speed
 * 0, 24 at speed 2 and 240 at speed 4. Whole hours run as ticks and the fraction waits for the
 * next call, so the calls within a test build on each other. Queued orders are applied by the same
 * call, paused or not.
 */
#include "content/content.hpp"
#include "extension.hpp"
#include "game/save.hpp"
#include "game/simulation.hpp"

#include <limits>

namespace quorvel::testing {
namespace {

using Date = std::vector<std::int32_t>;

class Time : public Extension {
protected:
    /// The checksum of the world, read back from the game's save.
    std::uint64_t checksum() {
        // Goes through a file on purpose: saving, reading and rebuilding the simulation must all
        // succeed for the checksum to match. A game that cannot be rebuilt fails the expectation
        // and yields 0.
        const std::string path = scratch("checksum.json");
        EXPECT_EQ(call("save_game", {path}), Value(""));
        auto saved = sim::save::SaveGame::read(path);
        EXPECT_TRUE(saved);
        auto game =
            sim::sim::Simulation::from_save(std::move(*saved), sim::content::Content::base());
        EXPECT_TRUE(game);
        return game ? game->checksum() : 0;
    }

    // The default player of -1 stands for no player, for whom no rejections are reported.
    Value advance(double delta, bool paused, std::int64_t speed, std::int64_t player = -1) {
        return call("advance", {delta, paused, speed, player});
    }
};

// The checksums of the default world after 0, 1 and 365 days.
TEST_F(Time, RunsTheWorldHourByHour) {
    EXPECT_EQ(checksum(), 0xb5a3f0f1570921efU);
    for (int hour = 0; hour < 24; ++hour) {
        // Alternates the two call forms over 24 half seconds, one hour each, so both have to
        // advance the same world for the checksum to hold.
        call("advance", {0.5, false, 0, -1}, hour % 2 == 0 ? Form::Typed : Form::Dynamic);
    }
    EXPECT_EQ(checksum(), 0x0fea4ee4bb037c6fU);
    // 18 × 480 = 8640 hours are 360 days; with the first day and the four days below that makes
    // 365.
    for (int call = 0; call < 18; ++call) { // 480 hours each
        advance(2.0, false, 4);
    }
    advance(4.0, false, 2);                     // the last 96 hours
    EXPECT_EQ(date(), (Date{1936, 12, 31, 0})); // a leap year
    EXPECT_EQ(checksum(), 0x97aade7b5dddfa87U);
}

TEST_F(Time, CarriesTheFractionOfAnHourOver) {
    EXPECT_EQ(advance(0.4, false, 0)["new_day"], Value(false)); // 0.8 hours
    EXPECT_EQ(date(), (Date{1936, 1, 1, 0}));
    advance(0.1, false, 0); // one tick, and nothing left over
    EXPECT_EQ(date(), (Date{1936, 1, 1, 1}));
    // 0.98 hours: a remainder of even 0.02 from the call before would complete a tick here.
    advance(0.49, false, 0);
    EXPECT_EQ(date(), (Date{1936, 1, 1, 1}));
}

TEST_F(Time, RunsAtMost480TicksAndDropsTheRest) {
    advance(2.0, false, 4); // exactly 480 hours
    EXPECT_EQ(date(), (Date{1936, 1, 21, 0}));
    // A call of zero seconds would run whatever hours had been kept, so an unchanged date shows
    // that none were.
    advance(0.0, false, 4); // nothing carried over
    EXPECT_EQ(date(), (Date{1936, 1, 21, 0}));
    advance(3.0, false, 4); // 720 hours asked, 240 dropped
    EXPECT_EQ(date(), (Date{1936, 2, 10, 0}));
    advance(0.0, false, 4);
    EXPECT_EQ(date(), (Date{1936, 2, 10, 0}));
    // Infinity meets the same limit of 480 hours: twenty days from 10 February, which has 29 days
    // this year, end on 1 March.
    advance(std::numeric_limits<double>::infinity(), false, 0);
    EXPECT_EQ(date(), (Date{1936, 3, 1, 0}));
    advance(0.0, false, 0);
    EXPECT_EQ(date(), (Date{1936, 3, 1, 0}));
}

TEST_F(Time, HoldsTheSpeedToItsRange) {
    // Sixty-fourths and eighths are exact in binary, so 0.75 + 0.25 reaches exactly one hour and
    // rounding cannot lose the tick.
    advance(1.0 / 64, false, 7); // as speed 4: 3.75 hours
    EXPECT_EQ(date(), (Date{1936, 1, 1, 3}));
    advance(1.0 / 8, false, -3); // as speed 0: 0.25 hours, with the 0.75 left over
    EXPECT_EQ(date(), (Date{1936, 1, 1, 4}));
}

// The first call leaves 0.8 hours. If the pause kept them, the 0.2 hours of the last call would
// complete a tick and the date would read hour 1.
TEST_F(Time, APauseRunsNothingAndDropsTheFraction) {
    advance(0.4, false, 0);
    EXPECT_EQ(advance(5.0, true, 4).to_json(),
              R"({"borders_changed":false,"new_day":false,"new_month":false,)"
              R"("events":[],"completed":[],"rejected":[]})");
    advance(0.1, false, 0);
    EXPECT_EQ(date(), (Date{1936, 1, 1, 0}));
}

// Division 4000000 does not exist; province 4000000 neither.
const std::string ORDERS = R"({"StopDivision":{"country":3,"division":4000000}},)"
                           R"({"StopDivision":{"country":4,"division":4000000}},)"
                           R"({"SetOwner":{"province":4000000,"country":3}})";

TEST_F(Time, AppliesQueuedOrdersEvenWhilePausedAndReportsThePlayersRejections) {
    queue(ORDERS);
    // 65539 is 65536 + 3, so its low 16 bits name country 3. That country's division order is
    // reported; country 4's is not, nor is the SetOwner order, although it names country 3.
    const Value report = advance(1.0, true, 4, 65539); // country 3
    EXPECT_EQ(report["rejected"], Value(host::PackedStringArray{"no such division"}));
    EXPECT_EQ(report["new_day"], Value(false));
    EXPECT_EQ(date(), (Date{1936, 1, 1, 0}));
    // The queue is empty by now: a rejected order is dropped, not tried again.
    EXPECT_EQ(advance(1.0, true, 4, 3)["rejected"], Value(host::PackedStringArray{}));

    queue(ORDERS);
    EXPECT_EQ(advance(0.0, false, 0, -1)["rejected"], Value(host::PackedStringArray{}));
    queue(ORDERS);
    EXPECT_EQ(advance(0.0, false, 0, 4)["rejected"],
              Value(host::PackedStringArray{"no such division"}));
}

TEST_F(Time, TellsOfANewDayAndMonth) {
    // 23 hours at speed 2, one short of midnight; the next call adds the hour that turns the day.
    EXPECT_EQ(advance(23.0 / 24, false, 2)["new_day"], Value(false));
    EXPECT_EQ(advance(1.0 / 24, false, 2)["new_day"], Value(true));
    EXPECT_EQ(date(), (Date{1936, 1, 2, 0}));
    // 360 hours lead from 2 to 17 January, and the same again to 1 February.
    EXPECT_EQ(advance(1.5, false, 4)["new_month"], Value(false)); // 15 days
    EXPECT_EQ(advance(1.5, false, 4)["new_month"], Value(true));
    EXPECT_EQ(date(), (Date{1936, 2, 1, 0}));
}

// Had either value entered the carried fraction, it would have stayed there, since adding to NaN
// or minus infinity gives the same again, and the half second at the end could not complete its
// hour.
TEST_F(Time, SecondsThatAreNoNumberOrMinusInfinityDoNotStopTime) {
    for (const Form form : BOTH_FORMS) {
        call("advance", {-std::numeric_limits<double>::infinity(), false, 4, -1}, form);
        call("advance", {std::numeric_limits<double>::quiet_NaN(), false, 4, -1}, form);
    }
    advance(0.5, false, 0);
    EXPECT_EQ(date(), (Date{1936, 1, 1, 1}));
}

} // namespace
} // namespace quorvel::testing
