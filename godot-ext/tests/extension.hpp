#pragma once

// The library loaded by the stand-in engine, with one game object, for the tests of its methods.

#include "host/host.hpp"
#include "scratch.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel::testing {

using host::Form;
using host::Value;
using Values = std::vector<Value>;

inline constexpr auto BOTH_FORMS = {Form::Typed, Form::Dynamic};

inline const char* form_name(Form form) {
    return form == Form::Typed ? "typed" : "dynamic";
}

class Extension : public ::testing::Test {
public:
    Extension(const Extension&) = delete;
    Extension& operator=(const Extension&) = delete;
    Extension(Extension&&) = delete;
    Extension& operator=(Extension&&) = delete;

protected:
    Extension() : game_(engine_.create("QuorvelGame")) {}

    ~Extension() override {
        engine_.free(game_);
        const host::UnloadReport report = engine_.unload();
        EXPECT_THAT(report.faults, ::testing::IsEmpty());
        EXPECT_TRUE(report.unloaded);
    }

    /// The result of a call that must succeed and print nothing.
    Value call(host::ObjectId game, std::string_view method, const Values& arguments = {},
               Form form = Form::Typed) {
        const host::CallResult result = engine_.call(game, method, arguments, form);
        EXPECT_TRUE(result.ok()) << method << " in the " << form_name(form) << " form";
        EXPECT_THAT(engine_.errors(), ::testing::IsEmpty()) << method;
        engine_.clear_errors();
        return result.value;
    }

    Value call(std::string_view method, const Values& arguments = {}, Form form = Form::Typed) {
        return call(game_, method, arguments, form);
    }

    /// A call that may fail; its messages stay in `engine_.errors()`.
    host::CallResult attempt(std::string_view method, const Values& arguments, Form form) {
        return engine_.call(game_, method, arguments, form);
    }

    /// Gives the game these orders, in the JSON form of a save, as if they had been queued.
    void queue(const std::string& orders_json);

    /// The text of the save of `game`, written to this test's file `name`.
    std::string saved(host::ObjectId game, std::string_view name);
    std::string saved(std::string_view name) { return saved(game_, name); }

    /// The path of a file named `name` in this test's own folder, which goes with the test.
    std::string scratch(std::string_view name) const {
        return sim::scratch::utf8(folder_.path() / name);
    }

    /// `date()` as [year, month, day, hour].
    std::vector<std::int32_t> date(host::ObjectId game) {
        return call(game, "date").as<host::PackedInt32Array>();
    }
    std::vector<std::int32_t> date() { return date(game_); }

    sim::scratch::Folder folder_;
    host::Host engine_{QUORVEL_LIBRARY};
    host::ObjectId game_;
};

/// The texts of the base pack, as a script hands them over: file name to TOML text.
host::Dictionary base_pack();

/// The base pack with `text` in place of the file `name`.
host::Dictionary base_pack_with(std::string_view name, std::string text);

} // namespace quorvel::testing
