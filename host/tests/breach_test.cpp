// Each method of the probe library that breaks the interface, and what the host reports.

#include "host/host.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace host {
namespace {

using ::testing::AllOf;
using ::testing::Contains;
using ::testing::HasSubstr;

// One case: the probe method to call, the form to call it in, and a piece of the fault text that
// must appear. The form is part of the case because one method can break different rules in each,
// as the two `overwrite` rows show.
struct Breach {
    const char* method;
    Form form;
    const char* fault;
};

// NOLINTNEXTLINE(readability-identifier-naming): the name GoogleTest looks for.
void PrintTo(const Breach& breach, std::ostream* out) {
    *out << breach.method << (breach.form == Form::Typed ? ", typed" : ", dynamic");
}

class Breaches : public ::testing::TestWithParam<Breach> {};

// The faults are read from the unload report, since a value left alive can be told from one in use
// only once the Scene level is gone. `Contains` with `HasSubstr` lets a report hold further faults
// or longer text. A breach must not keep the library in memory either, hence the last check.
TEST_P(Breaches, AreReported) {
    const Breach& breach = GetParam();
    Host host(PROBE_LIBRARY);
    const ObjectId probe = host.create("Probe");
    (void)host.call(probe, breach.method, {}, breach.form);
    host.free(probe);
    const UnloadReport report = host.unload();
    EXPECT_THAT(report.faults, Contains(HasSubstr(breach.fault)));
    EXPECT_TRUE(report.unloaded);
}

// The number after a type name is the one the probe uses for that type, so "String (4)" matches
// its STRING constant.
INSTANTIATE_TEST_SUITE_P(
    Host, Breaches,
    ::testing::Values(
        Breach{"leak", Form::Typed,
               R"(a String (4) "lost" made by string_new_with_utf8_chars_and_len2 is alive )"
               "after the Scene level was de-initialised"},
        Breach{"destroy_twice", Form::Typed,
               "a destructor: not a live String (4) (destroyed already, moved away, or never "
               "made)"},
        Breach{"keep", Form::Dynamic,
               "a Variant of type String (4) made by a from-type constructor is alive after the "
               "Scene level was de-initialised"},
        Breach{"overwrite", Form::Typed,
               "the result slot of Probe.overwrite was overwritten without destroying the empty "
               "String (4) it held"},
        Breach{"overwrite", Form::Dynamic,
               "the result slot of Probe.overwrite was overwritten without destroying the live "
               "nil it held"},
        Breach{"wide", Form::Typed, "a write outside the result slot of Probe.wide"}),
    [](const auto& breach) {
        // The index keeps the two `overwrite` cases apart from each other and from later
        // additions: they become overwriteTyped3 and overwriteDynamic4.
        return std::string(breach.param.method) +
               (breach.param.form == Form::Typed ? "Typed" : "Dynamic") +
               std::to_string(breach.index);
    });

TEST(Host, GivesNullForAnUnknownNameOrAWrongHash) {
    Host host(PROBE_LIBRARY);
    const ObjectId probe = host.create("Probe");
    // `lookups` gives true only if all three of its requests came back null. `ElementsAre` then
    // fixes both the number and the order of the faults, which follow the order of the requests in
    // that method.
    EXPECT_EQ(host.call(probe, "lookups", {}, Form::Typed).value, Value(true));
    EXPECT_THAT(host.unload().faults,
                ::testing::ElementsAre(
                    R"(get_proc: the engine has no function "no_such_function")",
                    "variant_get_ptr_builtin_method: PackedInt64Array (31).size has no hash 1",
                    "classdb_get_method_bind: Object.notification has no hash 2"));
}

TEST(Host, ReportsRecordsItCannotUseAClassLeftRegisteredAndALibraryLeftLoaded) {
    Host host(FAULTY_PROBE_LIBRARY);
    const UnloadReport report = host.unload();
    const char* where = "classdb_register_extension_class_method of Probe.faulty";
    // No method is called here: the first two faults come from the registration of `faulty`, the
    // other two from unloading. A change in the order of these steps in the host breaks this list.
    EXPECT_THAT(report.faults,
                ::testing::ElementsAre(
                    std::string(where) + ": a null pointer, where an empty value belongs",
                    std::string(where) + ", argument 0: metadata 0 with a int (2)",
                    "the class Probe is still registered after the Scene level was de-initialised",
                    "the library stays loaded after it was closed"));
    // The faulty build pins itself, so closing it cannot remove it.
    EXPECT_FALSE(report.unloaded);
}

TEST(Host, ReportsALeakOncePerKindWithItsCount) {
    Host host(PROBE_LIBRARY);
    const ObjectId probe = host.create("Probe");
    // Three calls lose three equal Strings, which must come out as one fault ending in a count and
    // not as three lines.
    for (int time = 0; time < 3; ++time) {
        (void)host.call(probe, "leak", {}, Form::Typed);
    }
    const UnloadReport report = host.unload();
    EXPECT_THAT(report.faults, Contains(AllOf(HasSubstr("\"lost\""), HasSubstr("(3 times)"))));
}

} // namespace
} // namespace host
