/*
 * Drives one game object through starting, loading content, saving and loading, and checks what
 * each of these replaces or keeps. Whole worlds are compared as the texts of their saves. Hours
 * not yet simulated are probed through the clock instead: a test leaves 0.8 hours over, makes the
 * call in question, then adds 0.2 and looks whether the date moves. Queued orders are probed by an
 * order that must be rejected, which shows up in the next report only if it was still queued.
 */
#include "extension.hpp"

#include <fstream>
#include <string>

namespace quorvel::testing {
namespace {

using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;
using Date = std::vector<std::int32_t>;

const Date START{1936, 1, 1, 0};

/// A pack that needs the base pack and changes nothing.
host::Dictionary mod_pack() {
    return {
        {"pack.toml", "id = \"mod\"\nname = \"Mod\"\nversion = \"2\"\nrequires = [\"base\"]\n"}};
}

class Games : public Extension {
protected:
    std::string path(const std::string& name) const { return scratch(name); }

    std::string load_content(const host::Array& packs, std::int64_t seed = 1936) {
        return call("load_content", {packs, seed}).as<std::string>();
    }

    /// Leaves 0.8 hours not yet simulated: one more tenth of a second at speed 0 makes an hour.
    void start_an_hour() { call("advance", {0.4, false, 0, -1}); }

    // True only if the 0.8 hours of start_an_hour() are still there: 0.1 seconds at speed 0 add
    // 0.2, and together they make the one tick from 00h to 01h. The call itself moves the clock,
    // so it answers once per start.
    bool finishes_the_hour() {
        call("advance", {0.1, false, 0, -1});
        return date() == Date{1936, 1, 1, 1};
    }
};

TEST_F(Games, LoadsContentAndStartsANewGameOnIt) {
    call("new_game", {7});
    const std::string seven = saved("seven.json");
    // Half a second at speed 4 is 120 hours, so the game has left its start and load_content has
    // something to put back.
    call("advance", {0.5, false, 4, -1});
    EXPECT_EQ(load_content({base_pack()}, 7), "");
    EXPECT_EQ(date(), START);
    EXPECT_EQ(saved("loaded.json"), seven); // the same texts give the same content and world
}

TEST_F(Games, PassesOverWhatIsNoPackAndReadsKeysAsText) {
    host::Dictionary base = base_pack();
    base.emplace_back(5, "not a file of a pack"); // the file "5", which no pack reads
    // Four of the six elements are no dictionaries and are skipped without an error; the two packs
    // keep their order in content_info.
    EXPECT_EQ(load_content({Value(), base, "pack.toml", 5, host::Array{}, mod_pack()}), "");
    const Value packs = call("content_info")["packs"];
    EXPECT_EQ(packs.to_json(), R"([{"id":"base","name":"Quorvel","version":"0.1.0"},)"
                               R"({"id":"mod","name":"Mod","version":"2"}])");
}

// Two keys that the engine turns into the same text. A StringName is the String key of its text,
// so the Dictionary already holds the later value under the first key; a NodePath is a key of its
// own, and the library sees both.
TEST_F(Games, OfTwoKeysWithTheSameTextTheLaterCounts) {
    std::string manifest;
    host::Dictionary others;
    for (auto& [file, text] : base_pack()) {
        if (file == Value("pack.toml")) {
            manifest = text.as<std::string>();
        } else {
            // The pairs are moved out of the temporary dictionary, which lives until the loop
            // ends. The rest of the pack is thus ready to take two manifests.
            others.emplace_back(std::move(file), std::move(text));
        }
    }
    const std::string base_version = R"(version = "0.1.0")";
    const std::size_t at = manifest.find(base_version);
    ASSERT_NE(at, std::string::npos);
    const auto versioned = [&](const std::string& version) {
        // Edits a copy each time, so the position found in the untouched manifest stays right for
        // every version text.
        return std::string(manifest).replace(at, base_version.size(),
                                             "version = \"" + version + "\"");
    };
    const Value file = "pack.toml";
    const Value name = host::StringName{"pack.toml"};
    const Value path = host::NodePath{"pack.toml"};
    // Each pair of key types comes in both orders, so a rule that preferred one type over the
    // other would fail in one of them.
    for (const auto& [first, second] : std::vector<std::pair<Value, Value>>{
             {file, path}, {path, file}, {file, name}, {name, file}}) {
        host::Dictionary pack = others;
        pack.emplace_back(first, versioned("first"));
        pack.emplace_back(second, versioned("second"));
        ASSERT_EQ(load_content({pack}), "");
        EXPECT_EQ(call("content_info")["packs"][0]["version"].as<std::string>(), "second")
            << "a " << host::type_name(first.type()) << " key, then a "
            << host::type_name(second.type());
    }
}

TEST_F(Games, AContentErrorChangesNothing) {
    const Value before = call("content_info");
    start_an_hour();
    // A list of things that are no packs ends like an empty one, with the same message. In the
    // last case the text `id = [` has six characters, so column 7 is the place just after its end.
    const std::vector<std::pair<host::Array, std::string>> refused{
        {{}, "invalid content: no resource defined"},
        {{"pack.toml", 1}, "invalid content: no resource defined"},
        {{host::Dictionary{}}, "a content pack has no pack.toml"},
        {{mod_pack()}, "pack 'mod' requires 'base', which is not installed"},
        {{base_pack_with("pack.toml", "id = [")},
         "pack.toml: line 1, column 7: Error while parsing array: encountered end-of-file"},
    };
    for (const auto& [packs, text] : refused) {
        EXPECT_EQ(load_content(packs), text) << Value(packs).to_json();
    }
    EXPECT_EQ(call("content_info"), before);
    // One started hour serves for all the refusals: had any of them reset the clock, the 0.2 hours
    // added now would not make a tick.
    EXPECT_TRUE(finishes_the_hour());
}

TEST_F(Games, DescribesTheContent) {
    const Value info = call("content_info");
    std::vector<std::string> keys;
    for (const auto& [key, value] : info.as<host::Dictionary>()) {
        keys.push_back(key.as<std::string>());
    }
    // Comparing vectors checks the order of the keys as well as their names.
    EXPECT_EQ(keys, (std::vector<std::string>{"packs", "resources", "equipment", "battalions",
                                              "constructions", "eras", "max_battalions",
                                              "training_days"}));
    EXPECT_EQ(info["resources"][0].to_json(), R"({"id":"steel","name":"Steel"})");
    EXPECT_EQ(info["equipment"][0].to_json(), R"({"id":"rifles","name":"Rifles","unit":"rifles"})");
    EXPECT_EQ(info["battalions"][3].to_json(), R"({"id":"armor","name":"Armor","symbol":"armor"})");
    EXPECT_EQ(info["constructions"][2].to_json(),
              R"({"id":"infrastructure","name":"Infrastructure"})");
    EXPECT_EQ(info["max_battalions"], Value(20));
    EXPECT_EQ(info["training_days"], Value(30)); // 720 hours

    const Value& era = info["eras"][0];
    std::vector<std::string> era_keys;
    for (const auto& [key, value] : era.as<host::Dictionary>()) {
        era_keys.push_back(key.as<std::string>());
    }
    EXPECT_EQ(era_keys, (std::vector<std::string>{"id", "name", "start", "decor", "heading_font",
                                                  "body_font", "body_size", "colors"}));
    EXPECT_EQ(era["start"], Value(1900));
    EXPECT_EQ(era["body_size"], Value(15));
    // Roles in ascending order; "#80241a" as the engine reads it.
    const auto& colors = era["colors"].as<host::Dictionary>();
    EXPECT_EQ(colors.front().first, Value("accent"));
    // 0x80, 0x24 and 0x1a are 128, 36 and 26; the text gives no alpha, which then counts as 1.
    EXPECT_EQ(colors.front().second, Value(host::Color{128.0F / 255, 36.0F / 255, 26.0F / 255, 1}));
}

TEST_F(Games, ShowsAColourThatIsNoColourAsMagenta) {
    const std::string look = "decor = \"d\"\nheading_font = \"h\"\nbody_font = \"b\"\n"
                             "body_size = 12\n";
    const std::string era = "[[era]]\nid = \"plain\"\nname = \"Plain\"\nstart = 1900\n" + look +
                            "colors = { panel = \"#12345\", text = \"fff\" }\n"
                            "[[era]]\nid = \"bare\"\nname = \"Bare\"\nstart = 1950\n" +
                            look + "colors = {}\n";
    ASSERT_EQ(load_content({base_pack_with("eras.toml", era)}), "");
    const Value eras = call("content_info")["eras"];
    // `#12345` has five digits, which is no colour, so it shows as magenta; `fff` is read as white
    // although it has neither a leading # nor six digits.
    EXPECT_EQ(eras[0]["colors"], Value(host::Dictionary{{"panel", host::Color{1, 0, 1, 1}},
                                                        {"text", host::Color{1, 1, 1, 1}}}));
    EXPECT_EQ(eras[1]["colors"], Value(host::Dictionary{}));

    // An empty file is valid content with no eras, not an error.
    ASSERT_EQ(load_content({base_pack_with("eras.toml", "")}), "");
    EXPECT_EQ(call("content_info")["eras"], Value(host::Array{}));
}

TEST_F(Games, CountsWholeDaysOfTraining) {
    std::string manifest;
    for (const auto& [file, text] : base_pack()) {
        if (file == Value("pack.toml")) {
            manifest = text.as<std::string>();
        }
    }
    const std::string base_hours = "training_hours = 720";
    const std::size_t at = manifest.find(base_hours);
    ASSERT_NE(at, std::string::npos);
    // The division by 24 drops the remainder: 725 hours are 30 days and 5 hours, shown as 30, and
    // 23 hours are no whole day, shown as 0.
    for (const auto& [hours, days] : {std::pair{725, 30}, std::pair{23, 0}}) {
        std::string changed = manifest;
        changed.replace(at, base_hours.size(), "training_hours = " + std::to_string(hours));
        ASSERT_EQ(load_content({base_pack_with("pack.toml", changed)}), "");
        EXPECT_EQ(call("content_info")["training_days"], Value(days)) << hours;
    }
}

TEST_F(Games, TakesTheSeedsBitsUnchanged) {
    call("new_game", {-1});
    const std::string first = saved("first.json");
    // The bits of -1 read as an unsigned 64-bit number, 2^64 - 1. A seed clamped to 0 or made
    // positive would show here.
    EXPECT_THAT(first, HasSubstr("\"seed\":18446744073709551615"));
    call("new_game", {-1});
    EXPECT_EQ(saved("second.json"), first);
}

TEST_F(Games, SavesAndLoadsTheWorldButNotTheFractionOfAnHour) {
    call("advance", {0.1, false, 4, -1}); // 24 hours
    const std::string before = saved("game.json");
    call("advance", {0.4, false, 0, -1}); // 0.8 hours left over
    EXPECT_EQ(call("load_game", {path("game.json")}), Value(""));
    EXPECT_EQ(saved("again.json"), before);
    // Had the 0.8 hours outlived the load, these 0.2 would complete an hour and the date would
    // read 01h.
    call("advance", {0.1, false, 0, -1}); // 0.2 hours: no tick
    EXPECT_EQ(date(), (Date{1936, 1, 2, 0}));
}

// Names a division that the game does not have, so applying the order always leaves a trace: the
// rejection `no such division` in the report to country 3.
const std::string ORDER = R"({"StopDivision":{"country":3,"division":4000000}})";

Value rejected(const Value& report) {
    return report["rejected"];
}

TEST_F(Games, KeepsThePendingOrdersUntilANewGameReplacesThem) {
    const host::PackedStringArray refused{"no such division"};
    queue(ORDER);
    // Taken while the order is still queued, because the advance below uses it up; the later steps
    // load this file to get the order back.
    const std::string pending = saved("pending.json");
    EXPECT_THAT(load_content({}), Not(""));
    // No seconds pass and the game is paused, yet the queued orders are applied. The rejection
    // proves that the failed load_content kept the order.
    EXPECT_EQ(rejected(call("advance", {0.0, true, 0, 3})), Value(refused));

    EXPECT_EQ(call("load_game", {path("pending.json")}), Value(""));
    EXPECT_EQ(saved("pending-again.json"), pending);
    call("new_game", {1936});
    // An empty list means that new_game dropped the order; the same is then shown for a
    // load_content that succeeds.
    EXPECT_EQ(rejected(call("advance", {0.0, true, 0, 3})), Value(host::PackedStringArray{}));

    EXPECT_EQ(call("load_game", {path("pending.json")}), Value(""));
    ASSERT_EQ(load_content({base_pack()}), "");
    EXPECT_EQ(rejected(call("advance", {0.0, true, 0, 3})), Value(host::PackedStringArray{}));
}

TEST_F(Games, AFailedLoadChangesNothing) {
    start_an_hour();
    // The system's own text, between these two on every system.
    const Value missing = call("load_game", {path("no-such-save.json")});
    EXPECT_THAT(missing.as<std::string>(), StartsWith("I/O error: "));
    EXPECT_THAT(missing.as<std::string>(), EndsWith(" (os error 2)"));
    EXPECT_TRUE(finishes_the_hour());
}

TEST_F(Games, LoadsASaveOnlyOnItsContent) {
    // Called for the file it writes; the text it returns is not needed.
    saved("base.json");
    // The added pack changes no rule, but the save is still refused, since the list of packs with
    // their versions has to match.
    ASSERT_EQ(load_content({base_pack(), mod_pack()}), "");
    const Value refused = call("load_game", {path("base.json")});
    EXPECT_EQ(refused.as<std::string>(),
              "save was made with content [base 0.1.0] but [base 0.1.0, mod 2] is loaded");
    ASSERT_EQ(load_content({base_pack()}), "");
    EXPECT_EQ(call("load_game", {path("base.json")}), Value(""));
}

TEST_F(Games, ASaveThatCannotBeWrittenTellsWhy) {
    const std::string blocked = path("a-file");
    // Opening the stream creates the file even though nothing is written. A plain file cannot hold
    // others, so the path below it cannot be opened for writing.
    std::ofstream(blocked) << "";
    EXPECT_THAT(call("save_game", {blocked + "/save.json"}).as<std::string>(),
                StartsWith("I/O error: "));
}

} // namespace
} // namespace quorvel::testing
