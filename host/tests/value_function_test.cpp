// The interface functions that serve values, called directly as a library would call them.

#include "host/host.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstring>

namespace host {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Room for one value of whatever type a call builds in place, 24 bytes on an 8-byte boundary. It
// starts uninitialised and has no destructor, so a value made in it must be ended by hand with the
// destroy call that matches its kind: `destroy_value` with its type, or `destroy_variant`.
struct alignas(8) Raw {
    std::array<std::byte, 24> bytes;
};

// Written through a pointer by the called functions, so the order and width of these three fields
// are part of the calling convention. The tests here take an `error` of 0 as success.
struct CallError {
    std::int32_t error;
    std::int32_t argument;
    std::int32_t expected;
};

using Builtin = void (*)(void* self, const void* const* arguments, void* result,
                         std::int32_t count);

// Loads the probe library into a fresh host for each test and reaches the interface functions by
// name. Values travel as untyped pointers to Raw storage: a test makes them through the host,
// passes their addresses, reads results back as Value and destroys what it made before TearDown
// unloads the host.
class ValueFunctions : public ::testing::Test {
protected:
    // The signature is the caller's claim: the cast checks nothing, so a wrong parameter list or
    // return type compiles and is undefined behaviour when called.
    template <class Function>
    Function* get(const char* name) {
        return reinterpret_cast<Function*>(host.lookup(name));
    }

    /// A StringName of the text, destroyed when the test ends.
    const void* name(const char* text) {
        // The returned pointer refers to an element of `names`, so it holds only while the vector
        // does not reallocate. The constructor reserves the room that keeps it in place.
        Raw& raw = names.emplace_back();
        get<void(void*, const char*)>("string_name_new_with_utf8_chars")(&raw, text);
        return &raw;
    }

    // Looks a method up by type, name and hash together, so the hash in a test must belong to the
    // method it names. The StringName made for the lookup lives on in `names` until TearDown.
    Builtin builtin(Type type, const char* method, std::int64_t hash) {
        using Lookup = void*(std::int32_t, const void*, std::int64_t);
        return reinterpret_cast<Builtin>(get<Lookup>("variant_get_ptr_builtin_method")(
            static_cast<std::int32_t>(type), name(method), hash));
    }

    /// What `variant_construct` makes of a Variant of the value.
    std::pair<Value, CallError> construct(Type type, const Value& value) {
        Raw source;
        Raw made;
        host.make_variant(value, &source);
        const std::array<const void*, 1> arguments{&source};
        // Starting from -1 makes a later 0 in `error` proof that the call wrote it, not a
        // leftover.
        CallError error{-1, -1, -1};
        get<void(std::int32_t, void*, const void* const*, std::int32_t, CallError*)>(
            "variant_construct")(static_cast<std::int32_t>(type), &made, arguments.data(), 1,
                                 &error);
        // The result has to be read before its storage is destroyed. It is read after a refused
        // conversion too, so `variant_construct` must leave a readable Variant in `made` even
        // then; the Nil case in ConvertStrictlyAsTheEngineAllows depends on this.
        const Value result = host.read_variant(&made);
        host.destroy_variant(&made);
        host.destroy_variant(&source);
        return {result, error};
    }

    void TearDown() override {
        // The names are values of the host, so they must end before `unload`, whose report is
        // checked below.
        for (Raw& each : names) {
            host.destroy_value(Type::StringName, &each);
        }
        const UnloadReport report = host.unload();
        // By default a test also fails on faults it did not look at itself, because the report at
        // unload must hold none.
        if (expect_clean) {
            EXPECT_THAT(report.faults, IsEmpty());
        }
    }

    Host host{PROBE_LIBRARY};
    std::vector<Raw> names;
    // A test that provokes faults on purpose clears this after checking them itself; otherwise
    // TearDown would fail it.
    bool expect_clean = true;

    // Room for 32 names in one test. A 33rd would move the vector's storage and leave the pointers
    // given out by `name` dangling, so raise this number before a test goes beyond it.
    ValueFunctions() { names.reserve(32); }
};

TEST_F(ValueFunctions, CarryEveryTypeOfTheMethodsThereAndBack) {
    const Image image{.format = 11, .width = 1, .height = 1, .bytes = PackedByteArray(16, 7)};
    // Besides plain values, the samples hold text outside ASCII, an empty string inside a packed
    // array, a Nil inside a Dictionary, images nested in containers, and -2^40, which would not
    // survive being cut to 32 bits.
    const std::vector<Value> values{
        true,
        -5,
        0.25,
        "t\xC3\xA9xt",
        StringName{"n\xC3\xA4me"},
        NodePath{"a/b:c"},
        Vector2{1.5F, -2},
        Vector2i{-3, 4},
        Vector3{1, 2, 3},
        Color{0.5F, 0.25F, 0, 1},
        Array{1, Array{Image{}}, Dictionary{{"image", image}}},
        Dictionary{{"b", PackedStringArray{"x", ""}}, {"a", Value()}},
        PackedByteArray{0, 255},
        PackedInt32Array{-1, 2},
        PackedInt64Array{-(std::int64_t{1} << 40)},
        PackedStringArray{"one", "two"},
        PackedVector2Array{{0.5F, 1}},
        image,
    };
    for (const Value& value : values) {
        // One storage serves both forms in turn, first the bare typed value and then a Variant of
        // it. The first must be destroyed before the second is made over it.
        Raw raw;
        host.make_value(value.type(), value, &raw);
        EXPECT_EQ(host.read_value(value.type(), &raw), value) << value.to_json();
        host.destroy_value(value.type(), &raw);
        host.make_variant(value, &raw);
        EXPECT_EQ(host.read_variant(&raw), value) << value.to_json();
        host.destroy_variant(&raw);
    }
}

TEST_F(ValueFunctions, DecodeUtf8AsTheEngineDoes) {
    struct Case {
        std::string bytes;
        std::string text;
        std::int64_t result;
    };
    // Text ends at a NUL even when the length given goes further, and a leading byte order mark is
    // dropped. Bytes that form no character become U+FFFD one by one and turn the result into 1:
    // the cut-off pair E2 82 gives two replacements, as does the overlong C0 AF. The literal with
    // FF is split in two because the `b` after it would be read as another hex digit.
    const std::vector<Case> cases{
        {"abc", "abc", 0},
        {std::string("a\0b", 3), "a", 0},
        {"\xEF\xBB\xBFhi", "hi", 0},
        {"d\xC3\xA9j\xC3\xA0", "d\xC3\xA9j\xC3\xA0", 0},
        {"a\xFF"
         "b",
         "a\xEF\xBF\xBD"
         "b",
         1},
        {"\xE2\x82", "\xEF\xBF\xBD\xEF\xBF\xBD", 1},
        {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD", 1},
    };
    const auto make =
        get<std::int64_t(void*, const char*, std::int64_t)>("string_new_with_utf8_chars_and_len2");
    for (const Case& each : cases) {
        Raw string;
        // The length is passed explicitly, which is what lets the case with an embedded NUL reach
        // the function whole.
        EXPECT_EQ(make(&string, each.bytes.data(), static_cast<std::int64_t>(each.bytes.size())),
                  each.result);
        EXPECT_EQ(host.read_value(Type::String, &string), Value(each.text)) << each.bytes;
        host.destroy_value(Type::String, &string);
    }
}

TEST_F(ValueFunctions, EncodeUtf8IntoTheRoomGivenWithoutATerminator) {
    Raw string;
    host.make_value(Type::String, "h\xC3\xA9llo", &string);
    const auto encode = get<std::int64_t(const void*, char*, std::int64_t)>("string_to_utf8_chars");
    // Seven x's and the literal's own NUL fill the eight bytes, so bytes the encoder leaves alone
    // show up as x's and the buffer can still be read as a C string.
    std::array<char, 8> buffer{"xxxxxxx"};
    // The return value is the full length in bytes, 6 for five characters since the accented one
    // takes two, whatever room was given. A null buffer with no room can therefore be used to ask
    // for the size.
    EXPECT_EQ(encode(&string, nullptr, 0), 6);
    EXPECT_EQ(encode(&string, buffer.data(), 3), 6);
    // Three bytes of room take `h` and the two bytes of the accented letter. A terminator written
    // after them would have ended the string there instead of leaving the four x's.
    EXPECT_EQ(std::string(buffer.data()), "h\xC3\xA9xxxx");
    host.destroy_value(Type::String, &string);
}

TEST_F(ValueFunctions, ConvertStrictlyAsTheEngineAllows) {
    const auto strict = get<std::uint8_t(std::int32_t, std::int32_t)>("variant_can_convert_strict");
    const auto can = [&](Type from, Type to) {
        return strict(static_cast<std::int32_t>(from), static_cast<std::int32_t>(to)) == 1;
    };
    // The relation has a direction: StringName converts to String but not back, and packed arrays
    // convert to and from Array but not, as the Int32 to Int64 pair shows, straight into one
    // another.
    EXPECT_TRUE(can(Type::Float, Type::Int));
    EXPECT_TRUE(can(Type::Bool, Type::Float));
    EXPECT_TRUE(can(Type::StringName, Type::String));
    EXPECT_TRUE(can(Type::PackedVector2Array, Type::Array));
    EXPECT_TRUE(can(Type::Array, Type::PackedInt64Array));
    EXPECT_TRUE(can(Type::Dictionary, Type::Dictionary));
    EXPECT_FALSE(can(Type::Nil, Type::Int));
    EXPECT_FALSE(can(Type::String, Type::Int));
    EXPECT_FALSE(can(Type::Int, Type::String));
    EXPECT_FALSE(can(Type::String, Type::StringName));
    EXPECT_FALSE(can(Type::PackedInt32Array, Type::PackedInt64Array));
    EXPECT_FALSE(can(Type::Array, Type::Dictionary));

    struct Case {
        Type type;
        Value from;
        Value to;
    };
    // Floats are cut towards zero, so -2.9 becomes -2 where rounding down would give -3. The same
    // conversion applies element by element when an Array becomes a packed array: 2.9, 7 and true
    // become 2, 7 and 1.
    const std::vector<Case> cases{
        {Type::Int, 2.9, 2},
        {Type::Int, -2.9, -2},
        {Type::Float, 3, 3.0},
        {Type::Bool, 0.5, true},
        {Type::Int, true, 1},
        {Type::PackedInt32Array, Array{2.9, 7, true}, PackedInt32Array{2, 7, 1}},
        {Type::Array, PackedInt64Array{5, -6}, Array{5, -6}},
        {Type::Array, PackedStringArray{"a"}, Array{"a"}},
        {Type::String, "same", "same"},
        {Type::String, StringName{"name"}, "name"},
        {Type::String, NodePath{"a/b"}, "a/b"},
    };
    for (const Case& each : cases) {
        const auto [made, error] = construct(each.type, each.from);
        EXPECT_EQ(error.error, 0);
        EXPECT_EQ(made, each.to) << each.from.to_json();
    }
    // A refused conversion shows in two places: a nonzero `error`, and a Nil in the result
    // storage.
    const auto [refused, error] = construct(Type::Int, Value());
    EXPECT_EQ(refused, Value());
    EXPECT_NE(error.error, 0);
}

TEST_F(ValueFunctions, PrintValuesAsTheEngineDoes) {
    const auto stringify = get<void(const void*, void*)>("variant_stringify");
    for (const auto& [value, printed] :
         std::vector<std::pair<Value, std::string>>{{5, "5"},
                                                    {1.0, "1.0"},
                                                    {true, "true"},
                                                    {Value(), "<null>"},
                                                    {"text", "text"},
                                                    {StringName{"name"}, "name"},
                                                    {NodePath{"a/b"}, "a/b"}}) {
        Raw variant;
        Raw string;
        host.make_variant(value, &variant);
        // The output is a bare String, not a Variant of one, which is why it is read and destroyed
        // by type while the input goes through `destroy_variant`.
        stringify(&variant, &string);
        EXPECT_EQ(host.read_value(Type::String, &string), Value(printed));
        host.destroy_value(Type::String, &string);
        host.destroy_variant(&variant);
    }
}

TEST_F(ValueFunctions, ReadHtmlColours) {
    const Builtin valid = builtin(Type::Color, "html_is_valid", 2942997125);
    const Builtin html = builtin(Type::Color, "html", 2500054655);
    // Both pointers are called below, so the test has to stop here if either lookup gave null.
    ASSERT_TRUE(valid && html);
    // Digits come in pairs or singly, with an optional alpha last. A pair is divided by 255, so 80
    // gives 128/255; a single digit stands for itself doubled, so 8 means 88, and 136/255 is 8/15.
    // An empty optional marks text that must be refused, such as five digits or a second `#`.
    for (const auto& [text, color] : std::vector<std::pair<std::string, std::optional<Color>>>{
             {"#ff8000", Color{1, 128.0F / 255, 0, 1}},
             {"FF800040", Color{1, 128.0F / 255, 0, 64.0F / 255}},
             {"#f80", Color{1, 8.0F / 15, 0, 1}},
             {"#f808", Color{1, 8.0F / 15, 0, 8.0F / 15}},
             {"#12345", std::nullopt},
             {"##123456", std::nullopt},
             {"zzz", std::nullopt},
             {"", std::nullopt}}) {
        Raw string;
        host.make_value(Type::String, text, &string);
        const std::array<const void*, 1> arguments{&string};
        // Neither 0 nor 1, so the comparison fails if the method writes no answer.
        std::uint8_t answer = 7;
        // Both methods are called without an instance, hence the null `self`; the text is the one
        // argument.
        valid(nullptr, arguments.data(), &answer, 1);
        EXPECT_EQ(answer, color ? 1 : 0) << text;
        // `html` is asked only about text that `html_is_valid` is expected to accept; what it does
        // with other text is not tested here.
        if (color) {
            Color read;
            html(nullptr, arguments.data(), &read, 1);
            EXPECT_EQ(read, *color) << text;
        }
        host.destroy_value(Type::String, &string);
    }
}

TEST_F(ValueFunctions, SizeResizeAndKeys) {
    Raw strings;
    host.make_value(Type::PackedStringArray, PackedStringArray{"a", "b", "c"}, &strings);
    std::int64_t answer = -1;
    // A method without arguments takes a null argument list and a count of 0.
    builtin(Type::PackedStringArray, "size", 3173160232)(&strings, nullptr, &answer, 0);
    EXPECT_EQ(answer, 3);
    // The sizes act on one array in turn: 1 leaves `a`, 3 adds two empty strings without bringing
    // `b` and `c` back, and -1 is answered with 31 and changes nothing. The loop variable is a
    // reference because its address is passed as the argument.
    for (const std::int64_t& size : std::array<std::int64_t, 3>{1, 3, -1}) {
        const std::array<const void*, 1> arguments{&size};
        builtin(Type::PackedStringArray, "resize", 848867239)(&strings, arguments.data(), &answer,
                                                              1);
        EXPECT_EQ(answer, size < 0 ? 31 : 0);
    }
    EXPECT_EQ(host.read_value(Type::PackedStringArray, &strings),
              Value(PackedStringArray{"a", "", ""}));
    host.destroy_value(Type::PackedStringArray, &strings);

    Raw dictionary;
    Raw keys;
    host.make_value(Type::Dictionary, Dictionary{{"z", 1}, {"a", 2}, {3, 4}}, &dictionary);
    // The result storage already holds an Array when `keys` is called, and the call must replace
    // its content rather than add to it. The keys come back in insertion order with their types
    // kept, so 3 is still an integer.
    host.make_value(Type::Array, Array{"replaced"}, &keys);
    builtin(Type::Dictionary, "keys", 4144163970)(&dictionary, nullptr, &keys, 0);
    EXPECT_EQ(host.read_value(Type::Array, &keys), Value(Array{"z", "a", 3}));
    host.destroy_value(Type::Array, &keys);
    host.destroy_value(Type::Dictionary, &dictionary);
}

TEST_F(ValueFunctions, IndexContainersAndCopyPackedArraysOnWrite) {
    using Index = void*(void*, std::int64_t);
    const auto packed_index = get<Index>("packed_int32_array_operator_index");
    Raw original;
    Raw copy;
    host.make_value(Type::PackedInt32Array, PackedInt32Array{1, 2}, &original);
    const std::array<const void*, 1> source{&original};
    using Constructor = void (*)(void*, const void* const*);
    // Constructor 1 is called with an existing value of the same type as its one argument, and
    // builds a copy in `copy`, which then needs its own destroy.
    reinterpret_cast<Constructor>(get<void*(std::int32_t, std::int32_t)>(
        "variant_get_ptr_constructor")(static_cast<std::int32_t>(Type::PackedInt32Array), 1))(
        &copy, source.data());
    *static_cast<std::int32_t*>(packed_index(&copy, 1)) = 9;
    // An index equal to the size is already out of range and gives null rather than a pointer one
    // past the end.
    EXPECT_EQ(packed_index(&copy, 2), nullptr);
    // The 9 was written through the copy's pointer, so the original still reading 1, 2 shows that
    // the two no longer share storage.
    EXPECT_EQ(host.read_value(Type::PackedInt32Array, &original), Value(PackedInt32Array{1, 2}));
    EXPECT_EQ(host.read_value(Type::PackedInt32Array, &copy), Value(PackedInt32Array{1, 9}));
    host.destroy_value(Type::PackedInt32Array, &copy);
    host.destroy_value(Type::PackedInt32Array, &original);

    Raw empty;
    host.make_value(Type::PackedInt32Array, PackedInt32Array{}, &empty);
    EXPECT_EQ(packed_index(&empty, 0), nullptr);
    host.destroy_value(Type::PackedInt32Array, &empty);

    // An Array's copies share one list.
    Raw array;
    Raw shared;
    host.make_value(Type::Array, Array{1}, &array);
    const std::array<const void*, 1> array_source{&array};
    reinterpret_cast<Constructor>(get<void*(std::int32_t, std::int32_t)>(
        "variant_get_ptr_constructor")(static_cast<std::int32_t>(Type::Array), 1))(
        &shared, array_source.data());
    // The pointer leads to the live Variant inside the list, not to a copy of it.
    void* element = get<Index>("array_operator_index")(&shared, 0);
    // `make_variant` builds into storage without ending what was there, so the old element has to
    // be destroyed first. Between the two calls the list holds a dead element and must not be
    // read.
    host.destroy_variant(element);
    host.make_variant("new", element);
    EXPECT_EQ(host.read_value(Type::Array, &array), Value(Array{"new"}));
    EXPECT_EQ(get<Index>("array_operator_index")(&array, 1), nullptr);
    host.destroy_value(Type::Array, &shared);
    host.destroy_value(Type::Array, &array);
}

TEST_F(ValueFunctions, AppendNewDictionaryKeysInOrder) {
    using Index = void*(void*, const void*);
    Raw dictionary;
    host.make_value(Type::Dictionary, Dictionary{{"b", 1}}, &dictionary);
    // One key that exists between two that do not. Looking up a missing key inserts it with Nil at
    // the end, while `b` keeps its value and place, which gives the order b, c, a.
    for (const char* key : {"c", "b", "a"}) {
        Raw name;
        host.make_variant(key, &name);
        // The returned Variant belongs to the dictionary. It is read but not destroyed here; it
        // ends with the dictionary.
        void* value = get<Index>("dictionary_operator_index")(&dictionary, &name);
        EXPECT_EQ(host.read_variant(value), std::string(key) == "b" ? Value(1) : Value());
        host.destroy_variant(&name);
    }
    EXPECT_EQ(host.read_value(Type::Dictionary, &dictionary).to_json(),
              R"({"b":1,"c":null,"a":null})");

    Raw absent;
    host.make_variant("absent", &absent);
    // Unlike the lookup above, the const one does not insert: a missing key gives null and is
    // recorded as a fault.
    EXPECT_EQ(get<Index>("dictionary_operator_index_const")(&dictionary, &absent), nullptr);
    host.destroy_variant(&absent);
    host.destroy_value(Type::Dictionary, &dictionary);
    EXPECT_THAT(host.faults(), Contains(HasSubstr("the key is not present")));
    expect_clean = false;
}

// A Dictionary made of entries is the one the engine makes by setting them in turn: a StringName
// is the String key of its text, which keeps its place and takes the later value, and a NodePath
// is a key of its own.
TEST_F(ValueFunctions, MakeDictionariesAsTheEngineSetsTheirKeys) {
    using Index = const void*(const void*, const void*);
    Raw dictionary;
    host.make_value(Type::Dictionary,
                    Dictionary{{"k", 1}, {NodePath{"k"}, 2}, {StringName{"k"}, 3}, {"p", 4}},
                    &dictionary);
    EXPECT_EQ(host.read_value(Type::Dictionary, &dictionary),
              Value(Dictionary{{"k", 3}, {NodePath{"k"}, 2}, {"p", 4}}));
    // Lookup follows the same rule as making the dictionary: StringName `p` finds the entry stored
    // under String `p`, while NodePath `k` finds its own entry and not the 3 under the text key.
    for (const auto& [key, value] : std::vector<std::pair<Value, Value>>{
             {StringName{"k"}, 3}, {NodePath{"k"}, 2}, {StringName{"p"}, 4}}) {
        Raw variant;
        host.make_variant(key, &variant);
        EXPECT_EQ(
            host.read_variant(get<Index>("dictionary_operator_index_const")(&dictionary, &variant)),
            value)
            << key.to_json();
        host.destroy_variant(&variant);
    }
    host.destroy_value(Type::Dictionary, &dictionary);
}

TEST_F(ValueFunctions, CreateImagesOnlyFromDataOfTheRightLength) {
    // The bind is found by class, method and hash, and is called below with Variants through the
    // general call path.
    void* bind = get<void*(const void*, const void*, std::int64_t)>("classdb_get_method_bind")(
        name("Image"), name("create_from_data"), 299398494);
    ASSERT_NE(bind, nullptr);
    const auto create = [&](PackedByteArray bytes) {
        std::array<Raw, 5> arguments;
        // Width 2, height 1 and format 8 at four bytes a pixel need 2 x 1 x 4 = 8 bytes, so the
        // length of `bytes` alone decides whether an image comes out.
        const std::array<Value, 5> values{2, 1, false, 8, std::move(bytes)};
        std::array<const void*, 5> pointers;
        for (std::size_t at = 0; at < 5; ++at) {
            host.make_variant(values[at], &arguments[at]);
            pointers[at] = &arguments[at];
        }
        Raw image;
        CallError error{-1, -1, -1};
        get<void(void*, void*, const void* const*, std::int64_t, void*, CallError*)>(
            "object_method_bind_call")(bind, nullptr, pointers.data(), 5, &image, &error);
        // This holds for the wrong length too. The call itself succeeds, and the failure shows as
        // an empty Image and a message in `host.errors()`.
        EXPECT_EQ(error.error, 0);
        Value made = host.read_variant(&image);
        host.destroy_variant(&image);
        for (Raw& each : arguments) {
            host.destroy_variant(&each);
        }
        return made;
    };
    EXPECT_EQ(create(PackedByteArray(8, 1)).as<Image>(),
              (Image{.format = 8, .width = 2, .height = 1, .bytes = PackedByteArray(8, 1)}));
    // Checked between the two calls, so that the single error counted below can only come from the
    // second.
    EXPECT_THAT(host.errors(), IsEmpty());
    EXPECT_EQ(create(PackedByteArray(7, 1)).as<Image>(), Image{});
    // Stops the test before `errors()[0]` is read from a list that may be empty.
    ASSERT_EQ(host.errors().size(), 1U);
    EXPECT_THAT(host.errors()[0].message, HasSubstr("2x1x4 = 8 bytes, got 7"));
}

TEST_F(ValueFunctions, CatchValuesUsedAfterTheirEnd) {
    Raw variant;
    host.make_variant("once", &variant);
    get<void(void*)>("variant_destroy")(&variant);
    // Destroying the same storage twice is the point of the test: the second call must record a
    // fault.
    get<void(void*)>("variant_destroy")(&variant);

    // A packed array is 16 bytes: a copy of its first 8 alone is not a packed array.
    Raw packed;
    host.make_value(Type::PackedByteArray, PackedByteArray{1}, &packed);
    // Zeroed first, so the eight bytes not copied hold a known value when the host inspects them.
    // `half` is not destroyed, because the array's owner is still `packed`.
    Raw half{};
    std::memcpy(&half, &packed, 8);
    EXPECT_EQ(get<void*(void*, std::int64_t)>("packed_byte_array_operator_index")(&half, 0),
              nullptr);
    host.destroy_value(Type::PackedByteArray, &packed);

    // A bool is one byte, 0 or 1.
    const std::uint8_t two = 2;
    // The read still yields true for a byte of 2; the bad byte is reported as a fault beside the
    // value.
    EXPECT_EQ(host.read_value(Type::Bool, &two), Value(true));

    // The list must match exactly and in the order the three misuses were made, so an extra fault
    // from any other step would fail here as well.
    EXPECT_THAT(host.faults(),
                ::testing::ElementsAre(HasSubstr("not a live Variant"),
                                       HasSubstr("whose second eight bytes were not copied"),
                                       HasSubstr("a bool holds 2")));
    expect_clean = false;
}

} // namespace
} // namespace host
