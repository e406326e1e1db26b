/*
 * Turns a member function pointer into a table row at compile time, with one static function for
 * each of the engine's two call forms. `Signature` takes the member's type apart, `Binding` builds
 * the calls from it, and `method` fills the row, with `ValueTraits` giving the type numbers and
 * conversions. Both forms convert the arguments into a tuple and go through `invoke`, which locks
 * the object and runs the member; they differ in how they read arguments and deliver the result.
 */
#pragma once

// Binding a method by its C++ signature. One line of the method table,
//
//     method<&QuorvelGame::can_build>("can_build", "country", "state", "kind"),
//
// gives the engine both call forms, the argument and result info, and the method flags; a const
// member takes the object shared, any other member exclusively.

#include "bindings/c_interface.hpp"
#include "bindings/call.hpp"
#include "bindings/convert.hpp"
#include "bindings/image.hpp"
#include "bindings/instance.hpp"

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <tuple>
#include <type_traits>
#include <utility>

namespace quorvel::bindings {

// Left undefined, so a member that matches neither specialisation below does not compile. A
// `noexcept` member is one such case, because `noexcept` is part of its type.
template <class Member>
struct Signature;

// Parameters lose their reference and const here, so a `const T&` becomes a `T` in the tuple,
// which owns the value for the whole call.
template <class Class, class Result, class... Parameters>
struct Signature<Result (Class::*)(Parameters...) const> {
    using Game = Class;
    using Returns = Result;
    using Arguments = std::tuple<std::remove_cvref_t<Parameters>...>;
    static constexpr Access ACCESS = Access::Shared;
};

template <class Class, class Result, class... Parameters>
struct Signature<Result (Class::*)(Parameters...)> {
    using Game = Class;
    using Returns = Result;
    using Arguments = std::tuple<std::remove_cvref_t<Parameters>...>;
    static constexpr Access ACCESS = Access::Exclusive;
};

template <class T>
constexpr ValueInfo value_info() {
    return {ValueTraits<T>::TYPE, ValueTraits<T>::CLASS_NAME, ValueTraits<T>::METADATA};
}

/// The argument at `index` of a dynamic call, converted as the engine converts where the
/// engine's strict check allows it.
template <class T>
T dynamic_argument(const MethodEntry& entry, std::size_t index, const void* argument) {
    const Variant given = Variant::copy_of(argument);
    std::optional<Variant> converted = given.converted(ValueTraits<T>::TYPE);
    // `refuse_argument` must not return: the line after this branch dereferences the optional
    // without another test.
    if (!converted) {
        refuse_argument(entry, index, given.type());
    }
    return from_variant<T>(*converted);
}

template <auto Member>
struct Binding {
    using S = Signature<decltype(Member)>;
    using Game = typename S::Game;
    using Result = typename S::Returns;
    using Arguments = typename S::Arguments;
    static constexpr std::size_t ARITY = std::tuple_size_v<Arguments>;
    static_assert(ARITY <= MAX_PARAMETERS);

    template <std::size_t Index>
    using Argument = std::tuple_element_t<Index, Arguments>;

    // The cast checks nothing, so `method_data` has to be the address of the row made for this
    // same `Member`.
    static const MethodEntry& entry_of(void* method_data) noexcept {
        return *static_cast<const MethodEntry*>(method_data);
    }

    /// Runs the member on the converted arguments; gives what `finish` makes of the result.
    template <class Finish>
    static void invoke(void* instance, const MethodEntry& entry, Arguments& arguments,
                       Finish&& finish) {
        auto& self = *static_cast<Instance<Game>*>(instance);
        // Held to the end of the function, so `finish` still converts the result under the lock.
        const AccessLock lock(self.access, entry);
        // The tuple's elements are passed as lvalues, so `const T&` parameters bind to them
        // without another copy.
        const auto call = [&self](auto&... values) { return (self.game.*Member)(values...); };
        // A void member has no value to pass on, so `finish` is not called and the caller's result
        // stays as it was prepared.
        if constexpr (std::is_void_v<Result>) {
            std::apply(call, arguments);
        } else {
            std::forward<Finish>(finish)(std::apply(call, arguments));
        }
    }

    static void dynamic_call(void* method_data, void* instance, const void* const* arguments,
                             c::Int64 count, void* result, c::CallError* error) noexcept {
        const MethodEntry& entry = entry_of(method_data);
        auto body = [&] {
            // This has to come before the conversion, which reads `ARITY` entries of `arguments`
            // whatever `count` says.
            check_count(entry, count);
            auto converted = [&]<std::size_t... I>(std::index_sequence<I...>) {
                // A braced list converts the arguments in order.
                return Arguments{dynamic_argument<Argument<I>>(entry, I, arguments[I])...};
            }(std::make_index_sequence<ARITY>{});
            // Starts as nil, which is what a void method hands back.
            Variant value;
            invoke(instance, entry, converted,
                   [&value](const auto& returned) { value = to_variant(returned); });
            // Reached only after the member and the conversion have succeeded. `result` must
            // already hold a live Variant, because `replace` destroys that value first.
            value.replace(result);
        };
        // On success `error` is not written, so it keeps what the caller put there.
        if (!run_call(entry, CallBody(body))) {
            *error = {.error = FAILED_CALL, .argument = 0, .expected = 0};
        }
    }

    // This form gets neither a count nor type numbers, so `arguments` must hold `ARITY` pointers
    // to values of exactly the declared types.
    static void typed_call(void* method_data, void* instance, const void* const* arguments,
                           void* result) noexcept {
        const MethodEntry& entry = entry_of(method_data);
        auto body = [&] {
            auto converted = [&]<std::size_t... I>(std::index_sequence<I...>) {
                return Arguments{ValueTraits<Argument<I>>::from_typed(arguments[I])...};
            }(std::make_index_sequence<ARITY>{});
            invoke(instance, entry, converted, [result](const auto& returned) {
                if (result != nullptr) {
                    ValueTraits<std::remove_cvref_t<decltype(returned)>>::to_typed(returned,
                                                                                   result);
                }
            });
        };
        // There is no error parameter to fill here: after a failure before the conversion,
        // `result` simply keeps what it held.
        run_call(entry, CallBody(body));
    }

    /// The call error that a failed dynamic call reports.
    static constexpr std::int32_t FAILED_CALL = 1337;
};

// Lets `value_info<void>()` describe a method without a result. No conversions are needed, because
// `invoke` skips `finish` for void.
template <>
struct ValueTraits<void> {
    static constexpr c::Type TYPE = c::Type::Nil;
    static constexpr const char* CLASS_NAME = "";
    static constexpr std::int32_t METADATA = c::METADATA_NONE;
};

/// The table row of `Member`, registered as `name` with these parameter names.
template <auto Member, std::convertible_to<const char*>... Names>
constexpr MethodEntry method(const char* name, Names... parameter_names) {
    using B = Binding<Member>;
    static_assert(sizeof...(Names) == B::ARITY, "name every parameter");
    MethodEntry entry{
        .class_name = B::Game::CLASS_NAME,
        .name = name,
        .access = B::S::ACCESS,
        .has_result = !std::is_void_v<typename B::Result>,
        .result = value_info<typename B::Result>(),
        .parameter_count = static_cast<std::uint32_t>(B::ARITY),
        .parameter_names = {parameter_names...},
        .parameters = {},
        .dynamic_call = &B::dynamic_call,
        .typed_call = &B::typed_call,
    };
    // Fills one slot per parameter, in order: `can_build` with its three parameters gets slots 0,
    // 1 and 2.
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        ((entry.parameters[I] = value_info<typename B::template Argument<I>>()), ...);
    }(std::make_index_sequence<B::ARITY>{});
    return entry;
}

} // namespace quorvel::bindings
