/*
 * Feeds short JSON texts to the reader and compares what comes back: the value as the writer puts
 * it, or the error with its position. Most tests hand a table of cases to expect_outcomes(), which
 * passes each input through outcome_of() and from_text(). Because values are compared through the
 * writer, a change in its output shows up here too. The JsonReader tests cover numbers, strings,
 * syntax, positions and nesting; the SavedRecords tests cover the field tables of the saved types,
 * with their widths, defaults and required fields. Columns count bytes from 1, and an error where
 * nothing has been read is at column 0.
 */
#include "json/reader.hpp"
#include "json/writer.hpp"
#include "model/saved_fields.hpp"

#include <gtest/gtest.h>

namespace sim::json {
namespace {

/// No saved record contains itself, so only this one can meet the nesting limit.
struct Tree {
    // In the form by position, each Tree takes two brackets, one for the record and one for this
    // list: `[[]]` is a Tree without branches.
    std::vector<Tree> branches;
};

} // namespace

// A specialization has to stand in a namespace that encloses the template's own, so the unnamed
// namespace is closed around it. It must also come before the first use of from_text<Tree>.
template <>
inline constexpr auto fields<Tree> = record("Tree", field("branches", &Tree::branches));

namespace {

using namespace std::string_literals;

struct Case {
    // A std::string and not a C string, since some inputs contain a zero byte.
    std::string input;
    std::string outcome; ///< the value as the writer gives it, or the error
};

/// Errors on the first line are shortened to "message @column".
template <class T>
std::string outcome_of(std::string_view input) {
    const std::expected<T, Error> value = from_text<T>(input);
    if (value) {
        return to_text(*value);
    }
    const Error& error = value.error();
    return error.line == 1 ? concat(error.message, " @", error.column) : error.text();
}

// T appears in no parameter, so each call has to name the type to read.
template <class T>
void expect_outcomes(std::initializer_list<Case> cases) {
    for (const Case& each : cases) {
        EXPECT_EQ(outcome_of<T>(each.input), each.outcome) << "reading " << each.input;
    }
}

// The error stands at the number's last character: `256` at 3, and `-1 ` at 2, without the space.
// The inputs sit on either side of each limit.
TEST(JsonReader, HoldsIntegersToTheirWidth) {
    expect_outcomes<u8>({
        {"255", "255"},
        {"-0", "0"},
        {"256", "invalid value: integer `256`, expected u8 @3"},
        {"-1 ", "invalid value: integer `-1`, expected u8 @2"},
    });
    expect_outcomes<CountryId>({{"65536", "invalid value: integer `65536`, expected u16 @5"}});
    // One above the largest u64 no longer fits an integer, so it is taken as a floating point
    // number, and the error is of the type and not of the value.
    expect_outcomes<u64>({
        {"18446744073709551615", "18446744073709551615"},
        {"18446744073709551616",
         "invalid type: floating point `18446744073709551616.0`, expected u64 @20"},
    });
    // 9223372036854775808 is too large for i64 but still fits u64, so it remains an integer of
    // invalid value. One below the smallest i64 fits neither and becomes floating point, which
    // shows it rounded to ...808.0.
    expect_outcomes<i64>({
        {"9223372036854775807", "9223372036854775807"},
        {"-9223372036854775808", "-9223372036854775808"},
        {"9223372036854775808", "invalid value: integer `9223372036854775808`, expected i64 @19"},
        {"-9223372036854775809",
         "invalid type: floating point `-9223372036854775808.0`, expected i64 @20"},
    });
}

TEST(JsonReader, NarrowsAnyNumberToAReal) {
    // Long enough to leave the range of double as well as float: "1" and these zeros is 1e400, and
    // "0.", the zeros and "1" is 1e-401. With e-9 the large one is still 1e391, and with e+9 the
    // small one is still 1e-392.
    const std::string zeros(400, '0');
    // Too small gives a zero that keeps its sign; too large is an error.
    // 1.00000005960464477539062500001 lies just above the middle between 1 and the next float.
    // Rounded to double first, it falls exactly on the middle, and the second rounding goes to the
    // even neighbour, 1.0.
    expect_outcomes<float>({
        {"0.42", "0.42"},
        {"1", "1.0"},
        {"-25E-1", "-2.5"},
        {"-3", "-3.0"},
        {"1.00000005960464477539062500001", "1.0"}, // one rounding would give the next float
        {"1e-999", "0.0"},
        {"-1e-99999999999999999999", "-0.0"},
        {"0." + zeros + "1", "0.0"},
        {"0." + zeros + "1e+9", "0.0"},
        {"1e999", "number out of range @5"},
        {"1e+99999999999999999999", "number out of range @23"},
        {"1" + zeros, "number out of range @401"},
        {"-1" + zeros + "e-9", "number out of range @405"},
        {"null", "invalid type: null, expected f32 @4"},
    });
}

TEST(JsonReader, DescribesAValueOfTheWrongType) {
    // Scalars are reported at their last character, lists and objects at the opening bracket,
    // before their contents are read. `1e2` is a whole number but counts as floating point because
    // of its exponent.
    expect_outcomes<u32>({
        {"true,", "invalid type: boolean `true`, expected u32 @4"},
        {"5.0,", "invalid type: floating point `5.0`, expected u32 @3"},
        {"1e2", "invalid type: floating point `100.0`, expected u32 @3"},
        {R"("a\n")", R"(invalid type: string "a\n", expected u32 @5)"},
        {" [1]", "invalid type: sequence, expected u32 @2"},
        {"{}", "invalid type: map, expected u32 @1"},
    });
    expect_outcomes<bool>({{"1", "invalid type: integer `1`, expected a boolean @1"}});
    expect_outcomes<std::string>({{"-7", "invalid type: integer `-7`, expected a string @2"}});
    expect_outcomes<std::vector<u8>>({{"null", "invalid type: null, expected a sequence @4"}});
    // Null is the empty value; for anything else the error names the inner type, here u32, and
    // does not mention null.
    expect_outcomes<std::optional<ArmyId>>({
        {" null", "null"},
        {"false", "invalid type: boolean `false`, expected u32 @5"},
    });
}

TEST(JsonReader, ResolvesEscapesAndRefusesWhatIsNotText) {
    // Compares the string itself, so the writer's escaping plays no part. The suffix `s` on the
    // expected text keeps what follows its zero byte. The pair D83D, DE00 joins to 0x10000 + (0x3D
    // << 10) + 0x200 = 0x1F600, the same character that stands unescaped further on.
    EXPECT_EQ(
        from_text<std::string>(R"("a\"\\\/\b\f\n\r\t\u0000\u007F\u00e9\u20AC\uD83D\ude00é€😀z")")
            .value(),
        "a\"\\/\b\f\n\r\t\0\x7Fé€😀é€😀z"s);
    // A leading surrogate must be followed at once by an escaped trailing one, and the error
    // stands where that fails: at the closing quote (8), at the `n` of `\n` (9), or at the end of
    // a second leading surrogate (13). Raw bytes must be well-formed UTF-8: C0 AF is a long form
    // of `/`, ED A0 80 is U+D800, and F4 90 80 80 is U+110000, one past the last code point.
    expect_outcomes<std::string>({
        {R"("a\x")", "invalid escape @4"},
        {R"("\u12")", "unexpected end of hex escape @6"},
        {R"("\uD800")", "lone leading surrogate in hex escape @8"},
        {R"("\uD800\n")", "lone leading surrogate in hex escape @9"},
        {R"("\uD800\uD800")", "lone leading surrogate in hex escape @13"},
        {R"("\uDC00")", "invalid unicode code point @7"},
        {"\"\x80\"", "invalid unicode code point @2"},
        {"\"\xC3(\"", "invalid unicode code point @3"},
        {"\"\xC0\xAF\"", "invalid unicode code point @3"},         // overlong
        {"\"\xED\xA0\x80\"", "invalid unicode code point @4"},     // a surrogate
        {"\"\xF4\x90\x80\x80\"", "invalid unicode code point @5"}, // beyond the last
        {"\"a\0\""s, R"(control character (\u0000-\u001F) found while parsing a string @3)"},
    });
}

TEST(JsonReader, ReportsSyntaxErrorsAlsoInValuesThatItSkips) {
    // Each entry is input, message and column, counted in the input alone.
    const std::vector<std::tuple<std::string, std::string, std::size_t>> cases{
        {"", "EOF while parsing a value", 0},
        {"[", "EOF while parsing a list", 1},
        {"[[1]", "EOF while parsing a list", 4},
        {"[[1, ", "EOF while parsing a value", 5},
        {"[nul", "EOF while parsing a value", 4},
        {"[{", "EOF while parsing an object", 2},
        {R"([{"a")", "EOF while parsing an object", 5},
        {R"([{"a":)", "EOF while parsing a value", 6},
        {R"([{"a":1)", "EOF while parsing an object", 7},
        {R"([{"a":1,)", "EOF while parsing an object", 8},
        {R"([{"a)", "EOF while parsing a string", 4},
        {R"([{"\u00)", "EOF while parsing a string", 7},
        {R"([{"a" 1}])", "expected `:`", 7},
        {R"([{"a":1])", "expected `,` or `}`", 8},
        {R"([{"a":1, }])", "trailing comma", 10},
        {"[{1:1}]", "key must be a string", 3},
        {"[[1 2]]", "expected `,` or `]`", 5},
        {"[[1}]", "expected `,` or `]`", 4},
        {"[[1],]", "trailing comma", 6},
        {"[,]", "expected value", 2},
        {"[\f]", "expected value", 2},
        {"\xEF\xBB\xBF[]", "expected value", 1},
        {"[[+1]]", "expected value", 3},
        {"[trve]", "expected ident", 4},
        {"[[01]]", "invalid number", 4},
        {"[[-]]", "invalid number", 4},
        {"[[1.]]", "invalid number", 5},
        {"[[1e+]]", "invalid number", 6},
    };
    // No field of Rng has this key, so the reader skips its value without building anything. It
    // must still find the same fault as when it reads the input as a list, just 5 columns later:
    // `[[01]]` fails at 4 when read and at 9 when skipped.
    const std::string unknown_key = R"({"x":)";
    for (const auto& [input, message, column] : cases) {
        SCOPED_TRACE(input);
        EXPECT_EQ(outcome_of<std::vector<rng::Rng>>(input), concat(message, " @", column));
        EXPECT_EQ(outcome_of<rng::Rng>(unknown_key + input),
                  concat(message, " @", unknown_key.size() + column));
    }
}

TEST(JsonReader, CountsLinesAndAllowsOnlyWhitespaceAfterTheValue) {
    expect_outcomes<std::vector<u8>>({
        {" \t[\r\n1 ,\n2 ]\n", "[1,2]"},
        {"[]\n\n  x", "trailing characters at line 3 column 3"},
        {"[]\0"s, "trailing characters @3"},
        {"[1,\n 256\n]", "invalid value: integer `256`, expected u8 at line 2 column 4"},
        {" \n", "EOF while parsing a value at line 2 column 0"},
    });
}

TEST(JsonReader, ReadsARecordByKeyOrByPosition) {
    // The text as the writer gives it, with every field present; the looser forms below must come
    // out the same.
    const std::string army = R"({"id":1,"owner":2,"number":3,"commander":null})";
    expect_outcomes<command::Army>({
        {army, army},
        {R"({"number":3,"ID":[{"id":{}},"]"],"\u0069d":1,"ID":0,"owner":2})", army},
        {"[1,2,3,null]", army},
        {R"({"number":3} )", "missing field `id` @12"},
        {R"({"commander":null,"commander" :null})", "duplicate field `commander` @29"},
        {"[1,2,3 ]", "invalid length 3, expected struct Army with 4 elements @8"},
        {"[1,2,3,4, 5]", "trailing characters @11"},
        {"[1,2,3,4,]", "trailing comma @10"},
        {"7", "invalid type: integer `7`, expected struct Army @1"},
    });
    expect_outcomes<rng::Rng>({{"[]", "invalid length 0, expected struct Rng with 1 element @2"}});
}

TEST(JsonReader, GivesADivisionItsDefaults) {
    const std::string design = R"(["","custom",[],[0,[],0,0,0,0,0,0,0]])";
    // The first nine of twelve elements, without the closing bracket, so that the cases can end
    // the list at different lengths.
    const std::string nine = concat("[0,0,0,", design, ",0,0,null,1000,1000");
    // Ties the reader's defaults to those of a default-constructed Division: a change to one
    // without the other fails here.
    const std::string fresh = to_text(military::Division{});
    const std::string too_short = "invalid length 10, expected struct Division with 12 elements";
    // By key, four fields are left out and take their defaults. By position the twelfth may be
    // missing, but the eleventh may not. Nine elements also report length 10: the tenth is filled
    // in by its default, and the eleventh is the first that cannot be.
    expect_outcomes<military::Division>({
        {concat(R"({"id":0,"owner":0,"number":0,"template":)", design,
                R"(,"location":0,"training":0,"strength":1000,"organization":1000})"),
         fresh},
        {nine + ",1000,null]", fresh},
        {nine + ",1000]", too_short + " @69"},
        {nine + "]", too_short + " @64"},
    });
}

TEST(JsonReader, HoldsArraysAndPairsToTheirLength) {
    // Too few elements are reported at the closing bracket, too many at the first extra element:
    // the 4 in `[1,2,3,4]` is at column 8. Unlike a record, an array cannot be given as an object.
    expect_outcomes<world::Color>({
        {"[1,2,3]", "[1,2,3]"},
        {"[1,2]", "invalid length 2, expected an array of length 3 @5"},
        {"[1,2,3,4]", "trailing characters @8"},
        {"{}", "invalid type: map, expected an array of length 3 @1"},
    });
    expect_outcomes<std::pair<std::string, std::string>>({
        {R"(["\ta","\nb"])", R"(["\ta","\nb"])"},
        {R"(["a"])", "invalid length 1, expected a tuple of size 2 @5"},
        {"null", "invalid type: null, expected a tuple of size 2 @4"},
    });
}

TEST(JsonReader, ReadsAnEnumerationByName) {
    // A name may stand alone or as the single key of an object whose value is null. Names are
    // case-sensitive. Right after that null the object must close, so a comma is `expected value`
    // here and not `trailing comma`.
    expect_outcomes<content::TemplateRole>({
        {R"("armored")", R"("armored")"},
        {R"({ "mobile" : null })", R"("mobile")"},
        {R"("Line")",
         "unknown variant `Line`, expected one of `line`, `mobile`, `armored`, `custom` @6"},
        {R"({"line":1})", "invalid type: integer `1`, expected unit @9"},
        {R"({"line":null,})", "expected value @13"},
        {"null", "expected value @1"},
    });
}

TEST(JsonReader, ReadsAnOrderByTheNameOfItsKind) {
    // The whole list is part of the error text, in this order, so a new kind of order has to be
    // added here as well.
    const std::string kinds =
        "one of `SetOwner`, `SetProduction`, `QueueConstruction`, `CancelConstruction`, "
        "`SetTemplate`, `RecruitDivision`, `MoveDivision`, `StopDivision`, `DeclareWar`, `SetAi`, "
        "`CreateArmy`, `DisbandArmy`, `AssignToArmy`, `AssignCommander`";
    // An order is an object with exactly one key, its kind; a second key fails at the comma before
    // it. The fields may be given by key or by position. The name is checked first: a bare
    // `"Recruit"` is unknown, while a bare `"SetAi"` is known but lacks its fields.
    expect_outcomes<sim::Command>({
        {R"({"SetOwner":[250,3]})", R"({"SetOwner":{"province":250,"country":3}})"},
        {R"({"AssignCommander":{"army":2,"country":1}})",
         R"({"AssignCommander":{"country":1,"army":2,"commander":null}})"},
        {R"({"CreateArmy":[]})",
         "invalid length 0, expected struct variant Command::CreateArmy with 1 element @16"},
        {R"({"SetAi":null})", "invalid type: null, expected struct variant Command::SetAi @13"},
        {R"({"setai":{}})", "unknown variant `setai`, expected " + kinds + " @8"},
        {R"("Recruit")", "unknown variant `Recruit`, expected " + kinds + " @9"},
        {R"("SetAi")", "invalid type: unit variant, expected struct variant @7"},
        {R"({"CreateArmy":[1],"SetAi":{}})", "expected value @18"},
        {R"({"CreateArmy":[1])", "EOF while parsing an object @17"},
        {R"({"CreateArmy"[1]})", "expected `:` @14"},
        {"{7:[1]}", "key must be a string @2"},
        {"{ }", "expected value @3"},
        {"[]", "expected value @1"},
        {"", "EOF while parsing a value @0"},
    });
}

TEST(JsonReader, LimitsNestingExceptInValuesThatItSkips) {
    // The brackets opened and closed again: a depth of 2 gives `[[]]`.
    const auto nested = [](std::size_t depth) {
        return std::string(depth, '[') + std::string(depth, ']');
    };
    // 127 levels in all, the deepest that is read. The outer list takes one, and the other 126 are
    // 63 Trees of two brackets each; read as a Tree, an odd depth would not come out even.
    const std::string levels_127 = concat('[', nested(126), ']');
    EXPECT_TRUE(from_text<std::vector<Tree>>(levels_127));
    // 64 whole Trees, so nothing but the limit can refuse them, and it does so at the 128th
    // bracket.
    EXPECT_EQ(outcome_of<Tree>(nested(128)), "recursion limit exceeded @128");
    // A million levels under an unknown key are passed over, and the field after them is still
    // read. A skip that called itself for each level would put the stack at risk here.
    EXPECT_EQ(outcome_of<rng::Rng>(concat(R"({"x":)", nested(1'000'000), R"(,"state":1})")),
              R"({"state":1})");
}

// The saved records, as their tables have them.

TEST(SavedRecords, ReadEveryKindOfOrderBackAsItWasWritten) {
    // Each text must already be just as the writer gives it: no spaces, fields in the order of the
    // table, and null written out. Several hold values at the edge of their width, such as
    // 4294967295 factories, country 65535 and 255 in the battalions, or one beyond u16, such as
    // state 70000.
    for (
        const std::string_view order : {
            R"({"SetOwner":{"province":250,"country":3}})",
            R"({"SetProduction":{"country":3,"equipment":2,"factories":4294967295}})",
            R"({"QueueConstruction":{"country":3,"state":70000,"kind":1}})",
            R"({"CancelConstruction":{"country":3,"index":0}})",
            R"({"SetTemplate":{"country":3,"index":null,"name":"Infantry \"A\"","battalions":[6,1,0,255]}})",
            R"({"SetTemplate":{"country":3,"index":2,"name":"","battalions":[]}})",
            R"({"RecruitDivision":{"country":3,"template":1,"province":250}})",
            R"({"MoveDivision":{"country":3,"division":17,"target":250}})",
            R"({"StopDivision":{"country":3,"division":17}})",
            R"({"DeclareWar":{"country":65535,"target":0}})",
            R"({"SetAi":{"country":5,"enabled":true}})",
            R"({"CreateArmy":{"country":2}})",
            R"({"DisbandArmy":{"country":2,"army":4}})",
            R"({"AssignToArmy":{"country":3,"army":null,"divisions":[4,9]}})",
            R"({"AssignToArmy":{"country":3,"army":1,"divisions":[]}})",
            R"({"AssignCommander":{"country":3,"army":1,"commander":null}})",
            R"({"AssignCommander":{"country":3,"army":1,"commander":8}})",
        }) {
        EXPECT_EQ(outcome_of<sim::Command>(order), order);
    }
}

TEST(SavedRecords, ReadByTheirFieldsWidthsAndDefaults) {
    // An `index` left out by key becomes null, but by position nothing may be left out: in
    // `[1,"X",[1]]` the name lands where the index is expected. Unknown keys inside an order are
    // skipped, while a second kind beside the first is refused.
    expect_outcomes<sim::Command>({
        {R"({"SetTemplate":{"country":1,"name":"X","battalions":[1]}})",
         R"({"SetTemplate":{"country":1,"index":null,"name":"X","battalions":[1]}})"},
        {R"({"SetTemplate":[1,null,"X"]})",
         "invalid length 3, expected struct variant Command::SetTemplate with 4 elements @27"},
        {R"({"SetTemplate":[1,"X",[1]]})", R"(invalid type: string "X", expected u32 @21)"},
        {R"({"SetTemplate":[1,null,"X",[300]]})", "invalid value: integer `300`, expected u8 @31"},
        {R"({"MoveDivision":{"target":5}})", "missing field `country` @28"},
        {R"({"CreateArmy":{}})", "missing field `country` @16"},
        {R"({"SetAi":{"country":1,"enabled":1}})",
         "invalid type: integer `1`, expected a boolean @33"},
        {R"({"DeclareWar":{"country":70000,"target":1}})",
         "invalid value: integer `70000`, expected u16 @30"},
        {R"({"StopDivision":{"country":1,"division":2,"note":"x"}})",
         R"({"StopDivision":{"country":1,"division":2}})"},
        {R"({"StopDivision":{"country":1,"division":2},"MoveDivision":{}})", "expected value @43"},
    });
    // Owner and controller may be missing by key, population may not. An owner that is too large
    // is reported at once, before the missing population is noticed.
    expect_outcomes<world::ProvinceState>({
        {R"({"population":5})", R"({"owner":null,"controller":null,"population":5})"},
        {"[null,3,1000]", R"({"owner":null,"controller":3,"population":1000})"},
        {"{}", "missing field `population` @2"},
        {"[null,3]", "invalid length 2, expected struct ProvinceState with 3 elements @8"},
        {R"({"owner":65536})", "invalid value: integer `65536`, expected u16 @14"},
    });
    // The same 65536 is accepted as a state, which is wider, and refused as a kind, which is u16.
    expect_outcomes<economy::ConstructionProject>({
        {"[0,65536,18446744073709551615]",
         R"({"kind":0,"state":65536,"progress":18446744073709551615})"},
        {"[65536,0,0]", "invalid value: integer `65536`, expected u16 @6"},
    });
    expect_outcomes<economy::ProductionLine>({
        {"[1,2,3,1500,5]",
         R"({"factories":1,"efficiency":2,"progress":3,"supply":1500,"last_output":5})"},
        {"[1,4294967296]", "invalid value: integer `4294967296`, expected u32 @13"},
    });
    expect_outcomes<economy::StateData>({
        {"[256]", "invalid value: integer `256`, expected u8 @4"},
    });
    // Lists have no default: even an empty one must be written, and the sixth is missing in both
    // cases.
    expect_outcomes<economy::Economy>({
        {R"({"stockpile":[],"income":[],"demand":[],"equipment":[],"lines":[]})",
         "missing field `construction` @66"},
        {"[[],[],[],[],[]]", "invalid length 5, expected struct Economy with 6 elements @16"},
    });
    // The length of the skills is checked as they are read, before the record's own, so records
    // that are too short still report the inner fault. The input with 256 never closes its outer
    // bracket; the reader stops before it gets there.
    expect_outcomes<command::Commander>({
        {R"([0,1,"Ann",200,[1,2,3,9],0,null])",
         R"({"id":0,"owner":1,"name":"Ann","aggression":200,"skills":[1,2,3,9],"experience":0,"army":null})"},
        {R"([0,1,"",0,[1,2,3]])", "invalid length 3, expected an array of length 4 @17"},
        {R"([0,1,"",0,[1,2,3,4,5]])", "trailing characters @20"},
        {R"([0,1,"",0,[256])", "invalid value: integer `256`, expected u8 @14"},
        {"[0,65536]", "invalid value: integer `65536`, expected u16 @8"},
    });
    expect_outcomes<command::CommandBonus>({
        {R"({"attack":1,"defense":2,"logistics":3})", "missing field `planning` @38"},
    });
    // An empty object is not the empty value: it stands for a movement, whose path is then
    // missing.
    expect_outcomes<std::optional<military::Movement>>({
        {"{}", "missing field `path` @2"},
    });
    // Hours are signed, so dates before hour 0 are kept as negative numbers.
    expect_outcomes<date::GameDate>({
        {"[-298056]", R"({"hours":-298056})"},
        {"[]", "invalid length 0, expected struct GameDate with 1 element @2"},
        {R"({"hours":1.5})", "invalid type: floating point `1.5`, expected i64 @12"},
    });
    expect_outcomes<rng::Rng>({
        {"[18446744073709551615]", R"({"state":18446744073709551615})"},
        {"[18446744073709551616]",
         "invalid type: floating point `18446744073709551616.0`, expected u64 @21"},
    });
    // The seed is above the largest i64, so it must be read as unsigned. The ratio may be given as
    // `1` and is written as `1.0`, but null is no number.
    expect_outcomes<mapgen::MapGenParams>({
        {"[9223372036854775809,1600,800,1,1100,140,22]",
         R"({"seed":9223372036854775809,"width":1600,"height":800,"land_ratio":1.0,"land_provinces":1100,"sea_provinces":140,"countries":22})"},
        {"[0,0,0,null]", "invalid type: null, expected f32 @11"},
    });
    // Thirteen of fourteen elements: the last has no default by position, so a list one short is
    // refused at its closing bracket.
    expect_outcomes<world::WorldState>({
        {"[[0],[],[],[],[],0,[],[],[],[],[],0,0]",
         "invalid length 13, expected struct WorldState with 14 elements @38"},
    });
}

} // namespace
} // namespace sim::json
