/*
 * Gives the game's query methods identifiers that are negative, one past the end or wider than the
 * type that holds them, and fixes how each is answered. A look-up of something that does not exist
 * fails the call and logs an engine error, while a comparison, a test or a listing answers with a
 * plain value. An identifier that is too wide is cut to its low bits first, so it can name
 * something that exists. The tests are tables walked row by row against the saved game, and a new
 * query method belongs in one of them.
 */
#include "saved_game.hpp"

namespace quorvel::testing {
namespace {

using Identifiers = SavedGame;

struct Query {
    std::string method;
    Values arguments;
};

// 1249 provinces, 165 states and 23 countries; -1 names the last identifier of its width.
TEST_F(Identifiers, ThatNameNothingInAListFailTheLookUp) {
    // Country identifiers have 16 bits, so 65559 is cut to 65559 - 65536 = 23, one past the last
    // country, and fails just as 23 does.
    const std::vector<Query> queries{
        {"province_info", {1249}}, {"state_info", {165}},  {"state_info", {-1}},
        {"country_info", {-1}},    {"country_info", {23}}, {"economy_info", {23}},
        {"army_info", {-1}},       {"army_info", {65559}},
    };
    for (const Query& query : queries) {
        const host::CallResult dynamic = attempt(query.method, query.arguments, Form::Dynamic);
        EXPECT_EQ(dynamic.error, 1337) << query.method;
        EXPECT_EQ(dynamic.value, Value()) << query.method;
        (void)attempt(query.method, query.arguments, Form::Typed);
        // One error from each form. The typed attempt's result is dropped, so this count is what
        // shows that it failed too; without the clearing below, the next query would start with
        // two errors already logged.
        EXPECT_THAT(engine_.errors(), ::testing::SizeIs(2)) << query.method;
        engine_.clear_errors();
    }
    EXPECT_EQ(date(), (std::vector<std::int32_t>{1936, 4, 30, 0}));
}

struct Answer {
    std::string method;
    Values arguments;
    std::string answer;
};

TEST_F(Identifiers, ThatOnlyCompareOrTestAreAnsweredSoftly) {
    const std::vector<Answer> answers{
        {"at_war", {-1, 0}, "false"},
        {"at_war", {0, -1}, "false"},
        {"at_war", {65535, 0}, "false"},
        {"at_war", {3, 3}, "false"},
        {"can_build", {-1, 6, 0}, R"("state is not owned by this country")"},
        {"can_build", {0, 165, 0}, R"("no such state")"},
        {"can_build", {0, -1, 0}, R"("no such state")"},
        {"can_build", {0, 6, 3}, R"("no such construction")"},
        {"can_build", {0, 6, 65535}, R"("no such construction")"},
        {"can_build", {0, 6, -7}, R"("")"}, // kind 0
        {"division_info", {-1}, "{}"},
        {"division_exists", {-1}, "false"},
        {"armies_info", {-1}, "[]"},
        {"armies_info", {23}, "[]"},
        {"commanders_info", {-1}, "[]"},
        {"unassigned_divisions", {-1}, "[]"},
    };
    for (const Answer& expected : answers) {
        for (const Form form : BOTH_FORMS) {
            EXPECT_EQ(call(expected.method, expected.arguments, form).to_json(), expected.answer)
                << expected.method << " " << Value(expected.arguments).to_json() << " in the "
                << form_name(form) << " form";
        }
    }
}

TEST_F(Identifiers, KeepTheirLowBits) {
    // 2 to the 32nd, which leaves the low 32 bits alone: WRAP + 3 is state 3. For countries 65536
    // is enough.
    constexpr std::int64_t WRAP = 4294967296;
    const std::vector<std::pair<Query, Query>> same{
        {{"province_info", {WRAP}}, {"province_info", {0}}},
        {{"state_info", {WRAP + 3}}, {"state_info", {3}}},
        {{"country_info", {65536}}, {"country_info", {0}}},
        {{"economy_info", {65539}}, {"economy_info", {3}}},
        {{"at_war", {65536, 14}}, {"at_war", {0, 14}}},
        {{"can_build", {65536, WRAP + 6, 65536}}, {"can_build", {0, 6, 0}}},
        {{"army_info", {65539}}, {"army_info", {3}}},
        {{"division_info", {WRAP + 28}}, {"division_info", {28}}},
        {{"division_exists", {WRAP}}, {"division_exists", {0}}},
        {{"armies_info", {65539}}, {"armies_info", {3}}},
        {{"commanders_info", {65539}}, {"commanders_info", {3}}},
        {{"unassigned_divisions", {65536}}, {"unassigned_divisions", {0}}},
    };
    for (const auto& [wide, narrow] : same) {
        const std::string answer = call(narrow.method, narrow.arguments).to_json();
        // An empty answer here would prove nothing, since an identifier that names nothing can get
        // the same one.
        EXPECT_THAT(answer, ::testing::Not(::testing::AnyOf("{}", "[]", "false"))) << narrow.method;
        EXPECT_EQ(call(wide.method, wide.arguments).to_json(), answer) << wide.method;
    }
}

} // namespace
} // namespace quorvel::testing
