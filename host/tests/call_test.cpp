/*
 * Loads the sound build of the probe library and checks what the host makes of it: the class it
 * registered, the values its methods take and return, the refusal of bad calls, reloading and
 * unloading. A test builds a `Host`, creates `Probe` instances by id, calls methods by name and
 * form, and reads the faults from the report that `unload` gives. The parameterised suite runs the
 * same calls in the typed and the dynamic form, which must agree. A `Host` must be unloaded before
 * another can load a library, so each test works on its own.
 */
#include "host/host.hpp"
#include "host/library.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace host {
namespace {

using ::testing::IsEmpty;

TEST(Host, ListsTheRegisteredClassAndItsMethodsInOrder) {
    Host host(PROBE_LIBRARY);
    ASSERT_EQ(host.classes().size(), 1U);
    const Class& probe = host.find_class("Probe");
    EXPECT_EQ(probe.parent, "Node");
    // The probe sets two of its four leading class flags and leaves the others zero, so a shift in
    // the layout of that record shows here.
    EXPECT_TRUE(probe.is_exposed && probe.is_runtime && !probe.is_virtual && !probe.is_abstract);

    std::vector<std::string> names;
    names.reserve(probe.methods.size());
    for (const Method& method : probe.methods) {
        names.push_back(method.name);
    }
    // The order is that of the METHODS table in the probe, so a new row there needs a name here at
    // the same place.
    EXPECT_EQ(names,
              (std::vector<std::string>{"add", "greet", "sum", "picture", "leak", "destroy_twice",
                                        "keep", "overwrite", "wide", "lookups"}));

    const Method& add = probe.method("add");
    // `add` is registered with flags 5 and `leak` with flags 1, so the two checks of `is_const`
    // differ by the bit of value 4.
    EXPECT_TRUE(add.is_const());
    ASSERT_EQ(add.arguments.size(), 2U);
    EXPECT_EQ(add.arguments[1].name, "b");
    EXPECT_EQ(add.arguments[1].type, Type::Int);
    EXPECT_EQ(add.arguments[1].metadata, 4);
    EXPECT_EQ(add.result.at(0).type, Type::Int);

    const Method& picture = probe.method("picture");
    EXPECT_EQ(picture.result.at(0).type, Type::Object);
    EXPECT_EQ(picture.result.at(0).class_name, "Image");
    EXPECT_FALSE(probe.method("leak").is_const());
    EXPECT_FALSE(probe.method("leak").has_result());
    // The lookup throws for an unknown name and does not return an empty method.
    EXPECT_THROW((void)probe.method("absent"), std::out_of_range);
    EXPECT_THAT(host.unload().faults, IsEmpty());
}

class EitherForm : public ::testing::TestWithParam<Form> {};

TEST_P(EitherForm, PassesAndReturnsEveryKindOfValueWithoutAFault) {
    Host host(PROBE_LIBRARY);
    const ObjectId probe = host.create("Probe");
    const Form form = GetParam();

    EXPECT_EQ(host.call(probe, "add", std::vector<Value>{2, 40}, form).value, Value(42));
    // The "ö" takes two bytes in UTF-8, so this fails if characters and bytes are confused on the
    // way in or out.
    EXPECT_EQ(host.call(probe, "greet", std::vector<Value>{"wörld"}, form).value,
              Value("hello, wörld"));
    // The negative number checks the sign: 1 + 2 - 10 = -7, from 3 values.
    EXPECT_EQ(host.call(probe, "sum", std::vector<Value>{PackedInt64Array{1, 2, -10}}, form)
                  .value.to_json(),
              R"({"count":3,"sum":-7})");

    const CallResult picture = host.call(probe, "picture", std::vector<Value>{3, 2}, form);
    ASSERT_TRUE(picture.ok());
    // Width 3 and height 2 at one byte a pixel give 6 bytes, which the probe numbers from 0 to 5.
    EXPECT_EQ(picture.value.as<Image>(),
              (Image{.format = 0, .width = 3, .height = 2, .bytes = {0, 1, 2, 3, 4, 5}}));
    EXPECT_THAT(host.errors(), IsEmpty());
    host.free(probe);

    const UnloadReport report = host.unload();
    EXPECT_THAT(report.faults, IsEmpty());
    EXPECT_TRUE(report.unloaded);
    // The probe prints an error if the levels come in another order than Core to Scene and back.
    EXPECT_THAT(host.errors(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Host, EitherForm, ::testing::Values(Form::Typed, Form::Dynamic),
                         [](const auto& form) {
                             return form.param == Form::Typed ? "Typed" : "Dynamic";
                         });

TEST(Host, GivesTheDynamicCallErrorAndAnEmptyValue) {
    Host host(PROBE_LIBRARY);
    const ObjectId probe = host.create("Probe");
    const CallResult wrong = host.call(probe, "add", std::vector<Value>{1}, Form::Dynamic);
    // 1337 is the number the probe itself sets when the argument count is wrong, so it shows that
    // the error passes through unchanged. The probe returns before it touches the result slot,
    // which leaves the value empty.
    EXPECT_EQ(wrong.error, 1337);
    EXPECT_EQ(wrong.value, Value());
    EXPECT_THAT(host.unload().faults, IsEmpty());
}

TEST(Host, RefusesTypedArgumentsThatDoNotMatchTheDeclaration) {
    Host host(PROBE_LIBRARY);
    const ObjectId probe = host.create("Probe");
    // A typed call carries no argument count or types for the probe to check, so the host must
    // refuse a missing argument, and a float where an int is declared, before the call is made.
    EXPECT_THROW(host.call(probe, "add", std::vector<Value>{1}, Form::Typed),
                 std::invalid_argument);
    EXPECT_THROW(host.call(probe, "add", std::vector<Value>{1, 2.0}, Form::Typed),
                 std::invalid_argument);
    EXPECT_THROW(host.call(probe, "absent", {}, Form::Typed), std::out_of_range);
    EXPECT_THROW(host.create("Absent"), std::out_of_range);
}

TEST(Host, ReloadsTheLibraryAndRecreatesTheInstances) {
    Host host(PROBE_LIBRARY);
    const ObjectId first = host.create("Probe");
    const ObjectId second = host.create("Probe");
    host.reload();
    // The ids handed out before the reload still name the same instances after it, and both forms
    // work on them.
    EXPECT_EQ(host.call(first, "add", std::vector<Value>{1, 2}, Form::Typed).value, Value(3));
    EXPECT_EQ(host.call(second, "add", std::vector<Value>{3, 4}, Form::Dynamic).value, Value(7));
    const UnloadReport report = host.unload();
    EXPECT_THAT(report.faults, IsEmpty());
    EXPECT_TRUE(report.unloaded);
    EXPECT_FALSE(detail::LoadedLibrary::is_loaded(PROBE_LIBRARY));
}

TEST(Host, LoadsOneLibraryAtATime) {
    Host host(PROBE_LIBRARY);
    // With a library loaded, even a path that does not exist gives `logic_error`, so the check for
    // a loaded library comes before any attempt to open the file. After `unload` the same path
    // gives `runtime_error`.
    EXPECT_THROW(Host{PROBE_LIBRARY}, std::logic_error);
    EXPECT_THROW(Host{"no-such-library.so"}, std::logic_error);
    (void)host.unload();
    EXPECT_THROW(Host{"no-such-library.so"}, std::runtime_error);
}

} // namespace
} // namespace host
