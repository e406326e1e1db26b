// Calls from scripts that try everything: each input is a short sequence of method calls on one
// engine object, in either call form, with arguments at the edges of their types. Every call must
// either answer or fail as a call, the stand-in engine must see no breach of the interface, and the
// game must still save, and load what it saved, which saves again to the same bytes.

#include "host/host.hpp"

#include <unistd.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <span>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr std::size_t MAX_CALLS = 8;
constexpr std::size_t MAX_ELEMENTS = 8;
constexpr std::size_t MAX_TEXT = 16;
constexpr std::int64_t BASE_SEED = 1936;
/// At speed 2 one real second is one game day.
constexpr double ONE_DAY_OF_SECONDS = 1.0;
constexpr std::int64_t SPEED_ONE_DAY_PER_SECOND = 2;
constexpr std::int64_t NO_PLAYER = -1;

constexpr std::array<std::int64_t, 14> INTS = {0,
                                               1,
                                               2,
                                               3,
                                               5,
                                               17,
                                               255,
                                               65539,
                                               -1,
                                               -7,
                                               std::numeric_limits<std::int32_t>::max(),
                                               std::numeric_limits<std::uint32_t>::max(),
                                               std::numeric_limits<std::int64_t>::min(),
                                               std::numeric_limits<std::int64_t>::max()};

constexpr std::array<double, 10> FLOATS = {0.0,
                                           0.5,
                                           1.0,
                                           2.0,
                                           -1.0,
                                           1e300,
                                           std::numeric_limits<double>::infinity(),
                                           -std::numeric_limits<double>::infinity(),
                                           std::numeric_limits<double>::quiet_NaN(),
                                           1e-300};

[[noreturn]] void fail(const std::string& what) {
    std::fputs((what + "\n").c_str(), stderr);
    std::abort();
}

/// The input, read a little at a time; past its end every read gives 0.
class Input {
public:
    explicit Input(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    bool empty() const { return bytes_.empty(); }

    std::uint8_t byte() {
        if (bytes_.empty()) {
            return 0;
        }
        const std::uint8_t first = bytes_.front();
        bytes_ = bytes_.subspan(1);
        return first;
    }

    template <class T, std::size_t N>
    T pick(const std::array<T, N>& choices) {
        return choices.at(byte() % N);
    }

private:
    std::span<const std::uint8_t> bytes_;
};

std::string read_file(const std::filesystem::path& path) {
    const std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

host::Value base_pack() {
    host::Dictionary files;
    for (const auto& entry : std::filesystem::directory_iterator(BASE_PACK_DIR)) {
        files.emplace_back(entry.path().filename().string(), read_file(entry.path()));
    }
    return {std::move(files)};
}

/// The engine with one object, kept from input to input: loading the library and building the
/// first game is the slow part.
struct Harness {
    host::Host engine{QUORVEL_LIBRARY};
    host::ObjectId game = engine.create("QuorvelGame");
    std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                   ("quorvel-fuzz-calls-" + std::to_string(::getpid()));
    host::Value base = base_pack();

    Harness() { std::filesystem::create_directories(folder); }

    host::CallResult call(std::string_view method, std::vector<host::Value> arguments,
                          host::Form form) {
        return engine.call(game, method, arguments, form);
    }

    void expect_empty_text(std::string_view method, std::vector<host::Value> arguments) {
        const host::CallResult result = call(method, std::move(arguments), host::Form::Dynamic);
        if (!result.ok() || !result.value.as<std::string>().empty()) {
            fail(std::string(method) + " failed: " + result.value.to_json());
        }
    }
};

host::Value text(Harness& harness, const std::string& method, Input& input) {
    if (method == "save_game" || method == "load_game") {
        // Only files of our own folder: a path from the input could name any file.
        const std::array<std::filesystem::path, 4> paths = {
            harness.folder / "a.json", harness.folder / "b" / "c.json", harness.folder,
            harness.folder / "missing" / ".." / "a.json"};
        return input.pick(paths).string();
    }
    std::string chosen;
    for (std::size_t length = input.byte() % MAX_TEXT; length > 0; --length) {
        chosen.push_back(static_cast<char>(input.byte()));
    }
    return chosen;
}

host::Value packs(Harness& harness, Input& input) {
    switch (input.byte() % 5) {
    case 0:
        return host::Array{harness.base};
    case 1:
        return host::Array{};
    case 2:
        return host::Array{harness.base, harness.base};
    case 3:
        return host::Array{host::Value(std::int64_t{5}), harness.base, host::Value()};
    default:
        return host::Array{host::Dictionary{{host::Value(std::int64_t{5}), "x"}}};
    }
}

template <class Element>
std::vector<Element> packed(Input& input) {
    std::vector<Element> elements;
    for (std::size_t length = input.byte() % MAX_ELEMENTS; length > 0; --length) {
        elements.push_back(static_cast<Element>(input.pick(INTS)));
    }
    return elements;
}

host::Value argument(Harness& harness, const host::Method& method, const host::Property& parameter,
                     Input& input) {
    switch (parameter.type) {
    case host::Type::Bool:
        return (input.byte() & 1U) != 0;
    case host::Type::Int:
        return input.pick(INTS);
    case host::Type::Float:
        return input.pick(FLOATS);
    case host::Type::String:
        return text(harness, method.name, input);
    case host::Type::Array:
        return packs(harness, input);
    case host::Type::PackedInt32Array:
        return packed<std::int32_t>(input);
    case host::Type::PackedInt64Array:
        return packed<std::int64_t>(input);
    default:
        fail("a parameter of an unexpected type in " + method.name);
    }
}

} // namespace

// NOLINTNEXTLINE(readability-identifier-naming): the name that libFuzzer calls
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::unique_ptr<Harness> harness = std::make_unique<Harness>();
    Input input({data, size});

    // Every input starts from the same game.
    harness->expect_empty_text("load_content", {host::Array{harness->base}, BASE_SEED});
    const std::vector<host::Method>& methods = harness->engine.find_class("QuorvelGame").methods;
    for (std::size_t calls = 0; calls < MAX_CALLS && !input.empty(); ++calls) {
        const host::Method& method = methods.at(input.byte() % methods.size());
        const std::uint8_t form = input.byte();
        std::vector<host::Value> arguments;
        arguments.reserve(method.arguments.size());
        for (const host::Property& parameter : method.arguments) {
            arguments.push_back(argument(*harness, method, parameter, input));
        }
        if ((form & 2U) != 0 && !arguments.empty()) {
            arguments.pop_back(); // a wrong count, which only the dynamic form can give
        }
        harness->call(method.name, std::move(arguments),
                      (form & 3U) == 0 ? host::Form::Typed : host::Form::Dynamic);
        if (!harness->engine.faults().empty()) {
            fail("the engine saw a breach: " + harness->engine.faults().front());
        }
        harness->engine.clear_errors();
    }

    // The game loaded is the one saved: a day played between them is gone, to the byte.
    const std::string saved = (harness->folder / "final.json").string();
    const std::string again = (harness->folder / "again.json").string();
    harness->expect_empty_text("save_game", {saved});
    harness->call("advance", {ONE_DAY_OF_SECONDS, false, SPEED_ONE_DAY_PER_SECOND, NO_PLAYER},
                  host::Form::Dynamic);
    harness->expect_empty_text("load_game", {saved});
    harness->expect_empty_text("save_game", {again});
    if (read_file(saved) != read_file(again)) {
        fail("a loaded game is not the one saved");
    }
    return 0;
}
