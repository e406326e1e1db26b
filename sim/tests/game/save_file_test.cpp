// Saves against games whose bytes are known, and the texts of the files that do not load.

#include "fixtures.hpp"
#include "game/consistency.hpp"
#include "game/file.hpp"
#include "game/simulation.hpp"
#include "json/writer.hpp"
#include "model/saved_fields.hpp"
#include "reference_maps.hpp"
#include "scratch.hpp"
#include "support/fnv1a.hpp"
#include "support/overloaded.hpp"
#include "support/text.hpp"

#include <gtest/gtest.h>

namespace sim::sim {
namespace {

using save::SaveGame;

/// One hour, after which the world must be one whose save loads: what the rules make of a world
/// is never refused.
TickReport tick(Simulation& game) {
    TickReport report = game.tick();
    // An empty optional means that nothing inconsistent was found. GoogleTest's ASSERT macros
    // return without a value and so cannot stand in a function that gives back a report; with
    // EXPECT the run goes on after a failure, and the message names the hour.
    EXPECT_EQ(save::find_inconsistency(game.geo, *game.content, game.world), std::nullopt)
        << "after hour " << game.world.date.hours;
    return report;
}

// Goes through tick() above, so the world is checked after every hour and not just at the end of
// the run. The reports are dropped; a test that needs them has to loop itself.
void run_days(Simulation& game, u32 days) {
    for (u32 hour = 0; hour < days * date::HOURS_PER_DAY; ++hour) {
        tick(game);
    }
}

/// A save as it is written, read and restored on the base content; or why it failed.
std::string load_outcome(std::string_view bytes) {
    // Decoding and restoring fail separately, but both give their error as text, so one string
    // comparison covers either stage. On success the game is encoded again: a result equal to the
    // input shows that nothing was lost or reordered on the way.
    std::expected<SaveGame, save::SaveError> save = SaveGame::decode(bytes);
    if (!save) {
        return save.error().text();
    }
    std::expected<Simulation, save::SaveError> game =
        Simulation::from_save(*std::move(save), content::Content::base());
    return game ? game->to_save().encode() : game.error().text();
}

// A new game is compared byte for byte with a stored file, later states by hash alone. A change in
// the rules, the generator or the encoding can each move these values.
TEST(SaveFile, HoldsTheKnownBytesOfAGameOnItsFirstDays) {
    const std::string new_game = fixtures::stored("new-game.json");
    Simulation game = Simulation::create({});
    EXPECT_EQ(game.to_save().encode(), new_game);
    EXPECT_EQ(load_outcome(new_game), new_game);

    run_days(game, 1);
    EXPECT_EQ(fnv1a(game.to_save().encode()), 0x73b5'1ec4'a0ae'fd5bU);
    // Continues the same game: 1 + 364 days make 365 in all, so this hash also depends on the
    // first day's.
    run_days(game, 364);
    const std::string year_on = game.to_save().encode();
    EXPECT_EQ(fnv1a(year_on), 0x3d9c'fa21'b50a'c453U);
    EXPECT_EQ(load_outcome(year_on), year_on);
}

// Indexed by the skill's enumerator, so the order here must be that of the enumeration. The lookup
// uses at(), which throws for an index above 3.
constexpr std::array<std::string_view, 4> SKILLS{"attack", "defense", "logistics", "planning"};

// The rejections of an hour follow its events and finished constructions, each with the hour
// that the tick ended in.
std::string log_of(const TickReport& report, date::GameDate after) {
    std::string log;
    // One line for each entry, such as `30 event {"kind":"capitulated","country":3,"winner":5}`
    // for a tick that ended in hour 30.
    const auto line = [&](std::string_view kind, const std::string& text) {
        log += concat(after.hours, ' ', kind, ' ', text, '\n');
    };
    for (const war::Event& event : report.events) {
        // The result type is given, so each lambda must yield a string. There is no catch-all: a
        // new kind of event needs its own lambda before this compiles. Names go through
        // json::to_text, which quotes them, while ids are written as bare numbers.
        line("event",
             std::visit<std::string>(
                 Overloaded{
                     [](const war::WarDeclared& war) {
                         return concat(R"({"kind":"war_declared","attacker":)", war.attacker.value,
                                       R"(,"defender":)", war.defender.value, '}');
                     },
                     [](const war::Capitulated& fall) {
                         return concat(R"({"kind":"capitulated","country":)", fall.country.value,
                                       R"(,"winner":)", fall.winner.value, '}');
                     },
                     [](const war::DivisionDestroyed& loss) {
                         return concat(R"({"kind":"division_destroyed","owner":)", loss.owner.value,
                                       R"(,"number":)", loss.number, R"(,"template":)",
                                       json::to_text(loss.template_), R"(,"province":)",
                                       loss.province.value, '}');
                     },
                     [](const war::CommanderImproved& rise) {
                         return concat(R"({"kind":"commander_improved","owner":)", rise.owner.value,
                                       R"(,"name":)", json::to_text(rise.name), R"(,"skill":)",
                                       json::to_text(SKILLS.at(index_of(rise.skill))), '}');
                     },
                 },
                 event));
    }
    for (const economy::Completed& done : report.completed) {
        line("completed", concat(R"({"country":)", done.country.value, R"(,"state":)",
                                 done.state.value, R"(,"kind":)", done.kind.value, '}'));
    }
    for (const Rejection& rejection : report.rejected) {
        // The order is written as JSON, but the message after it is plain text, so this line as a
        // whole is not JSON.
        line("rejected", concat(json::to_text(rejection.order), ' ', rejection.message));
    }
    return log;
}

TEST(SaveFile, CarriesPendingOrdersIntoTheLoadedGame) {
    const std::string start = fixtures::stored("pending-orders.json");
    std::expected<Simulation, save::SaveError> game =
        Simulation::from_save(SaveGame::decode(start).value(), content::Content::base());
    // Stops here on failure, because the lines below dereference the game.
    ASSERT_TRUE(game) << game.error().text();
    EXPECT_EQ(game->pending.size(), 600U);
    // Compared before the first tick, while the 600 orders are still waiting: this shows that they
    // survive loading and saving unchanged.
    EXPECT_EQ(game->to_save().encode(), start);

    std::string log;
    // Does not use run_days(), which would throw away the reports that the log is made of.
    for (u32 hour = 0; hour < 20 * date::HOURS_PER_DAY; ++hour) {
        const TickReport report = tick(*game);
        log += log_of(report, game->world.date);
    }
    EXPECT_EQ(log, fixtures::stored("pending-orders.log"));
    const std::string end = game->to_save().encode();
    EXPECT_EQ(fnv1a(end), 0x0dcf'6c26'7c32'b47cU);
    // Works on a second game made from the bytes, so the checksum below is still that of the game
    // that was ticked.
    EXPECT_EQ(load_outcome(end), end);
    EXPECT_EQ(game->checksum(), 0xf611'905a'dee8'a018U);
}

/// A small game, quick to generate again.
std::string small_save() {
    // Generated at the first call and kept; later calls copy the same text.
    static const std::string text = Simulation::create(reference_maps::SMALL).to_save().encode();
    return text;
}

// Changes just the first occurrence. If `from` is absent, the expectation names it, and replace()
// then throws std::out_of_range, so a case cannot go on with an unchanged text.
std::string replaced(std::string text, std::string_view from, std::string_view to) {
    const std::size_t start = text.find(from);
    EXPECT_NE(start, std::string::npos) << from;
    return text.replace(start, from.size(), to);
}

// Cuts from the comma before `key` up to the comma before `next`, which must be the key right
// after it. From `{"a":1,"b":2,"c":3}`, removing b with next c leaves `{"a":1,"c":3}`. The comma
// in the pattern means that the first key of an object, as in `{"state":1}`, is not matched.
std::string without_key(const std::string& text, std::string_view key, std::string_view next) {
    const std::size_t start = text.find(concat(",\"", key, "\":"));
    return text.substr(0, start) + text.substr(text.find(concat(",\"", next, "\":"), start));
}

TEST(SaveFile, TellsWhyItDoesNotLoad) {
    const std::string save = small_save();
    const std::string fingerprint = std::to_string(content::Content::base()->fingerprint);
    const std::string content =
        concat(R"("content":{"packs":[["base","0.1.0"]],"fingerprint":)", fingerprint, '}');
    const std::string other_content = R"("content":{"packs":[],"fingerprint":1})";
    const std::string no_state = without_key(save, "state", "pending");
    // Pending orders are the last key, so everything from there on is dropped and the outer brace
    // closed again. The table expects this text to load as a save with no orders.
    const std::string no_pending = save.substr(0, save.rfind(",\"pending\"")) + '}';

    // Cases with two faults fix the order of the checks: version before content, content before
    // map generator. The fingerprint decides whether content matches, not the list of packs: an
    // added pack with the same fingerprint loads, and a changed fingerprint is refused although
    // the message then shows the same packs twice. A missing field is reported at the closing
    // brace, hence the column equal to the text's size.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"", "corrupt save: EOF while parsing a value at line 1 column 0"},
        {save + "\n", save},
        {save + "\n x", "corrupt save: trailing characters at line 2 column 2"},
        {no_state,
         concat("corrupt save: missing field `state` at line 1 column ", no_state.size())},
        {R"({"version":5.0})",
         "corrupt save: invalid type: floating point `5.0`, expected u32 at line 1 column 14"},
        {replaced(save, R"("version":10)", R"("version":9)"),
         "unsupported save version 9 (expected 10)"},
        {replaced(replaced(save, R"("version":10)", R"("version":9)"), content, other_content),
         "unsupported save version 9 (expected 10)"},
        {replaced(save, content, other_content),
         "save was made with content [] but [base 0.1.0] is loaded"},
        {replaced(replaced(save, content, other_content), R"("seed":1936)", R"("seed":1937)"),
         "save was made with content [] but [base 0.1.0] is loaded"},
        {replaced(save, fingerprint, "7"),
         "save was made with content [base 0.1.0] but [base 0.1.0] is loaded"},
        {replaced(save, R"([["base","0.1.0"]])", R"([["base","0.1.0"],["mod","2"]])"), save},
        {replaced(save, R"(["base","0.1.0"])", R"(["base","0.1","0"])"),
         concat("corrupt save: trailing characters at line 1 column ",
                save.find(R"("0.1.0")") + 7)},
        {replaced(save, R"("seed":1936)", R"("seed":1937)"),
         "save does not match the current map generator"},
        {no_pending, save},
    };
    for (const auto& [bytes, outcome] : cases) {
        // A save is long, so a failure shows just its first 200 bytes.
        EXPECT_EQ(load_outcome(bytes), outcome) << bytes.substr(0, 200);
    }
}

// The texts of the failures are the file layer's, after the kind of the error.
TEST(SaveFile, IsWrittenWholeAndReadBack) {
    const scratch::Folder folder;
    // Nothing in this test creates the `saves` folder; the write has to succeed all the same.
    const std::string path = scratch::utf8(folder.path() / "saves" / "first.json");

    const SaveGame save = SaveGame::decode(small_save()).value();
    ASSERT_TRUE(save.write(path));
    const std::string bytes = file::read(path).value();
    EXPECT_EQ(bytes, small_save());
    EXPECT_EQ(bytes.back(), '}');
    EXPECT_EQ(SaveGame::read(path).value().encode(), bytes);

    const std::string missing = scratch::utf8(folder.path() / "missing");
    // The expected text is taken from the file layer for the same path, so the system's own
    // wording does not matter.
    EXPECT_EQ(SaveGame::read(missing).error().text(), "I/O error: " + file::read(missing).error());
    // `path` is a regular file by now, so nothing can be written beneath it.
    EXPECT_EQ(save.write(path + "/below").error().text(),
              "I/O error: " + file::replace(path + "/below", "").error());
}

} // namespace
} // namespace sim::sim
