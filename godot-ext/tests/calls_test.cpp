/*
 * Calls methods of game objects through the engine and checks the answers, the errors and the
 * state left behind. A failed call leaves one message in the engine's error list; `failure` reads
 * and clears it, so each expected failure must be taken before the next. Several tests then read
 * the date to show that the game did not move.
 */
#include "extension.hpp"

#include <thread>

namespace quorvel::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::SizeIs;

// Year, month, day and hour at which a new game stands.
const std::vector<std::int32_t> START{1936, 1, 1, 0};

class Calls : public Extension {
protected:
    /// The one message that the failed call printed.
    host::ErrorMessage failure() {
        // A non-fatal check, since a fatal one cannot be used in a function that returns a value.
        // The line below therefore has to cope with an empty list.
        EXPECT_THAT(engine_.errors(), SizeIs(1));
        host::ErrorMessage message =
            engine_.errors().empty() ? host::ErrorMessage{} : engine_.errors().front();
        // Without this, the next failure in the same test would be counted together with this one.
        engine_.clear_errors();
        return message;
    }
};

TEST_F(Calls, AnswersInBothForms) {
    for (const Form form : BOTH_FORMS) {
        EXPECT_EQ(call("date", {}, form), Value(START)) << form_name(form);
    }
    // Dynamic arguments are converted where the engine's strict check allows it: an int for the
    // float, a float for the int (2.9 is speed 2) and an int for the bool.
    call("advance", {1, 0, 2.9, -1}, Form::Dynamic);
    // One day has passed: 24 hours for a delta of 1 at speed 2.
    EXPECT_EQ(date(), (std::vector<std::int32_t>{1936, 1, 2, 0}));
}

TEST_F(Calls, AStopFailsTheCallWithItsPositionAndLeavesTheObjectUsable) {
    // No province has a negative identifier, so the body itself stops. The argument's type is
    // right, which is why `argument` and `expected` stay 0.
    const host::CallResult dynamic = attempt("province_info", {Value(-1)}, Form::Dynamic);
    EXPECT_EQ(dynamic.error, 1337);
    EXPECT_EQ(dynamic.argument, 0);
    EXPECT_EQ(dynamic.expected, 0);
    EXPECT_EQ(dynamic.value, Value());
    const host::ErrorMessage message = failure();
    EXPECT_THAT(message.message, HasSubstr("QuorvelGame.province_info: "));
    EXPECT_THAT(message.file, HasSubstr("godot-ext/src/"));
    EXPECT_GT(message.line, 0);

    // The typed form leaves the slot as the engine made it: an empty Dictionary.
    EXPECT_EQ(attempt("province_info", {Value(-1)}, Form::Typed).value, Value(host::Dictionary{}));
    (void)failure();
    // The same object still answers after two failed calls.
    EXPECT_EQ(date(), START);
}

TEST_F(Calls, AWrongCountFailsBeforeTheBodyRuns) {
    call("advance", {0.4, false, 0, -1}); // 0.8 hours
    const host::CallResult wrong =
        attempt("advance", {Value(0.1), Value(false), Value(0)}, Form::Dynamic);
    EXPECT_EQ(wrong.error, 1337);
    EXPECT_EQ(wrong.value, Value());
    const host::ErrorMessage message = failure();
    EXPECT_EQ(message.message, "QuorvelGame.advance: takes 4 arguments, not 3");
    EXPECT_THAT(message.file, HasSubstr("godot-ext/src/"));
    EXPECT_GT(message.line, 0);
    // A method with a single parameter also checks the singular wording of the message.
    EXPECT_EQ(attempt("province_info", {}, Form::Dynamic).error, 1337);
    EXPECT_EQ(failure().message, "QuorvelGame.province_info: takes 1 argument, not 0");

    // Speed 0 runs 2 hours per unit of delta: 0.1 adds 0.2 to the 0.8 from before.
    call("advance", {0.1, false, 0, -1}); // the hours were not touched: 1.0 now
    EXPECT_EQ(date(), (std::vector<std::int32_t>{1936, 1, 1, 1}));
}

TEST_F(Calls, AnArgumentThatDoesNotConvertFailsTheCall) {
    // A string, a nil and an array: none converts to a float, and the message has to name the
    // argument.
    for (const Value& delta : {Value("soon"), Value(), Value(host::Array{})}) {
        const host::CallResult wrong =
            attempt("advance", {delta, Value(false), Value(4), Value(-1)}, Form::Dynamic);
        EXPECT_EQ(wrong.error, 1337) << delta.to_json();
        const std::string message = failure().message;
        EXPECT_THAT(message, HasSubstr("QuorvelGame.advance"));
        EXPECT_THAT(message, HasSubstr("delta"));
    }
    EXPECT_EQ(date(), START);
}

TEST_F(Calls, ACallFromAnotherThreadFails) {
    host::CallResult result;
    std::thread other([&] { result = attempt("date", {}, Form::Dynamic); });
    // `result` is written by the other thread, so it may be read only after the join.
    other.join();
    EXPECT_EQ(result.error, 1337);
    EXPECT_THAT(failure().message, HasSubstr("thread"));
    EXPECT_EQ(date(), START);
}

TEST_F(Calls, TwoObjectsHoldIndependentGames) {
    const host::ObjectId other = engine_.create("QuorvelGame");
    // The order names a division that does not exist, so the game that received it must report a
    // rejection, and the other must not. Both calls pass a delta of 0: orders are answered even
    // when no time passes.
    queue(R"({"StopDivision":{"country":3,"division":4000000}})");
    EXPECT_EQ(call(other, "advance", {0.0, true, 0, 3})["rejected"],
              Value(host::PackedStringArray{}));
    EXPECT_EQ(call("advance", {0.0, true, 0, 3})["rejected"],
              Value(host::PackedStringArray{"no such division"}));

    // Speed 4 runs 240 hours per unit of delta, so 0.5 gives 5 days.
    call("advance", {0.5, false, 4, -1}); // 120 hours
    EXPECT_EQ(date(), (std::vector<std::int32_t>{1936, 1, 6, 0}));
    EXPECT_EQ(date(other), START);
    call(other, "new_game", {7});
    EXPECT_EQ(date(), (std::vector<std::int32_t>{1936, 1, 6, 0}));
    engine_.free(other);
}

TEST_F(Calls, AReloadStartsANewDefaultGame) {
    // Saved before any time passes, to compare with the game after the reload. The advance in
    // between makes sure that an unchanged game would fail the test.
    const std::string fresh = saved(game_, "fresh.json");
    call("advance", {0.5, false, 4, -1});
    engine_.reload();
    EXPECT_EQ(date(), START);
    EXPECT_EQ(saved(game_, "reloaded.json"), fresh);
}

} // namespace
} // namespace quorvel::testing
