/*
 * Calls the methods that give orders and compares what they leave waiting with the JSON in which a
 * save lists it. The queue is the evidence: most of these methods answer nothing, and
 * `move_divisions` answers counts that have to agree with it. Table rows run one after another on
 * the same loaded game, in both forms, and each applies its orders before the next so that
 * `pending` shows one call's orders at a time. Whether the game would accept an order is not
 * checked here.
 */
#include "saved_game.hpp"

namespace quorvel::testing {
namespace {

using host::PackedInt32Array;
using host::PackedInt64Array;

using Orders = SavedGame;

struct Queued {
    std::string method;
    Values arguments;
    std::string orders; ///< as a save lists them
};

TEST_F(Orders, QueueWhatTheyAreGivenNarrowedOrClampedAndNoMore) {
    // Three rules meet in this table. Identifiers keep their low bits, so country 65539 is 3 and
    // province -1 is 4294967295. Amounts and kinds turn negative values into 0 first and then keep
    // their low bits, so 4294967298 factories are 2. Where an identifier may be absent, as the
    // army or commander in an assignment, -1 gives null, while 4294967296 is not negative and
    // gives 0. Battalions are instead held between 0 and 255, and the list is padded with zeros or
    // cut to four.
    const std::vector<Queued> cases{
        {"set_player", {3, -1}, R"([{"SetAi":{"country":3,"enabled":false}}])"},
        {"set_player", {-1, 3}, R"([{"SetAi":{"country":3,"enabled":true}}])"},
        // The old country goes back to the computer first, so the same one stays the player's.
        {"set_player",
         {5, 5},
         R"([{"SetAi":{"country":5,"enabled":true}},{"SetAi":{"country":5,"enabled":false}}])"},
        {"set_player", {-1, -1}, "[]"},
        {"declare_war", {65539, 1}, R"([{"DeclareWar":{"country":3,"target":1}}])"},
        {"annex", {-1, 2}, R"([{"SetOwner":{"province":4294967295,"country":2}}])"},
        {"set_production",
         {1, -2, -5},
         R"([{"SetProduction":{"country":1,"equipment":0,"factories":0}}])"},
        {"set_production",
         {1, 65537, 4294967298},
         R"([{"SetProduction":{"country":1,"equipment":1,"factories":2}}])"},
        {"queue_construction",
         {1, 7, -1},
         R"([{"QueueConstruction":{"country":1,"state":7,"kind":0}}])"},
        {"cancel_construction",
         {1, -1},
         R"([{"CancelConstruction":{"country":1,"index":4294967295}}])"},
        {"recruit",
         {2, 4294967297, 65},
         R"([{"RecruitDivision":{"country":2,"template":1,"province":65}}])"},
        {"add_template",
         {0, " ", PackedInt32Array{-3, 300, 2}},
         R"([{"SetTemplate":{"country":0,"index":null,"name":" ","battalions":[0,255,2,0]}}])"},
        {"add_template",
         {0, "Six", PackedInt32Array{1, 2, 3, 4, 5, 6}},
         R"([{"SetTemplate":{"country":0,"index":null,"name":"Six","battalions":[1,2,3,4]}}])"},
        {"add_template",
         {0, "None", PackedInt32Array{}},
         R"([{"SetTemplate":{"country":0,"index":null,"name":"None","battalions":[0,0,0,0]}}])"},
        {"stop_divisions",
         {1, PackedInt64Array{7, 7}},
         R"([{"StopDivision":{"country":1,"division":7}},)"
         R"({"StopDivision":{"country":1,"division":7}}])"},
        {"stop_divisions", {1, PackedInt64Array{}}, "[]"},
        {"create_army", {4}, R"([{"CreateArmy":{"country":4}}])"},
        {"disband_army", {4, 9}, R"([{"DisbandArmy":{"country":4,"army":9}}])"},
        {"assign_to_army",
         {0, -1, PackedInt64Array{3, 3, 4294967297}},
         R"([{"AssignToArmy":{"country":0,"army":null,"divisions":[3,3,1]}}])"},
        {"assign_to_army",
         {0, 33, PackedInt64Array{}},
         R"([{"AssignToArmy":{"country":0,"army":33,"divisions":[]}}])"},
        {"assign_commander",
         {0, 2, -1},
         R"([{"AssignCommander":{"country":0,"army":2,"commander":null}}])"},
        {"assign_commander",
         {0, 2, 4294967296},
         R"([{"AssignCommander":{"country":0,"army":2,"commander":0}}])"},
    };
    for (const Queued& queued : cases) {
        for (const Form form : BOTH_FORMS) {
            // The answer is empty even for a call that queues nothing, so the queue has to be read
            // to tell the two apart.
            EXPECT_EQ(call(queued.method, queued.arguments, form), Value());
            EXPECT_EQ(pending(), queued.orders) << queued.method << " in the " << form_name(form)
                                                << " form, after " << queued.orders;
            apply_pending();
        }
    }
}

// A call, the counts it answers and the orders it queues. `sent` equals the number of orders, and
// `unreachable` counts the country's own divisions that have no route; those that are missing,
// foreign or already at the target count in neither.
struct Move {
    const char* what;
    Values arguments;
    std::string answer;
    std::string orders;
};

// Division 0 of country 0 stands in province 65; its 276 trains in 210; 34 was destroyed and 8 is
// country 1's. Province 165 is country 0's, 265 belongs to country 1 (at peace with 0), and 1099
// is sea.
TEST_F(Orders, MoveOnlyTheCountrysDivisionsThatHaveARoute) {
    // In the row with routes, country 65536 is cut to 0 and the last division to 276. Division 8
    // is skipped as foreign, and 0, 0 and 276 each give an order, in the order given, so `sent` is
    // 3. The last row names a province beyond the map yet succeeds, because none of its divisions
    // belongs to country 0.
    const std::vector<Move> cases{
        {"nothing to move", {0, PackedInt64Array{}, 165}, R"({"sent":0,"unreachable":0})", "[]"},
        {"missing and foreign",
         {0, PackedInt64Array{34, 8, 4294967295}, 165},
         R"({"sent":0,"unreachable":0})",
         "[]"},
        {"already there", {0, PackedInt64Array{0}, 65}, R"({"sent":0,"unreachable":0})", "[]"},
        // Duplicates go twice, and training is for the order's own check.
        {"with routes",
         {65536, PackedInt64Array{0, 8, 0, 276 + 4294967296}, 165},
         R"({"sent":3,"unreachable":0})",
         R"([{"MoveDivision":{"country":0,"division":0,"target":165}},)"
         R"({"MoveDivision":{"country":0,"division":0,"target":165}},)"
         R"({"MoveDivision":{"country":0,"division":276,"target":165}}])"},
        {"to the sea", {0, PackedInt64Array{0, 276}, 1099}, R"({"sent":0,"unreachable":2})", "[]"},
        {"to a country at peace",
         {0, PackedInt64Array{0, 34}, 265},
         R"({"sent":0,"unreachable":1})",
         "[]"},
        {"off the map, with none to send",
         {0, PackedInt64Array{8}, 100000},
         R"({"sent":0,"unreachable":0})",
         "[]"},
    };
    for (const Move& move : cases) {
        for (const Form form : BOTH_FORMS) {
            EXPECT_EQ(call("move_divisions", move.arguments, form).to_json(), move.answer)
                << move.what << " in the " << form_name(form) << " form";
            EXPECT_EQ(pending(), move.orders) << move.what;
            // Without this the second form would find the first one's orders still waiting and the
            // comparison would fail.
            apply_pending();
        }
    }
}

TEST_F(Orders, MovingADivisionOffTheMapFailsAndQueuesNothing) {
    // The same target as in the table's last row, but both divisions are country 0's own, and that
    // makes the call fail.
    const Values arguments{0, PackedInt64Array{276, 0}, 100000};
    EXPECT_EQ(attempt("move_divisions", arguments, Form::Dynamic).error, 1337);
    (void)attempt("move_divisions", arguments, Form::Typed);
    EXPECT_THAT(engine_.errors(), ::testing::SizeIs(2));
    engine_.clear_errors();
    // Neither form may leave part of the list queued when it fails.
    EXPECT_EQ(pending(), "[]");
}

} // namespace
} // namespace quorvel::testing
