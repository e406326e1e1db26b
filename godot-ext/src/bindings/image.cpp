/*
 * Creates engine images through the engine's dynamic call form and passes their objects on to
 * typed results. The arguments travel as Variants, and the Variant that comes back becomes the one
 * reference that the Image holds.
 */
#include "bindings/image.hpp"

#include <algorithm>
#include <array>

namespace quorvel::bindings {

namespace {

/// The object that a Variant of type Object holds, or null.
void* object_of(const Variant& variant) {
    void* object = nullptr;
    functions_of(c::Type::Object)
        .from_variant(static_cast<void*>(&object), const_cast<void*>(variant.raw()));
    return object;
}

} // namespace

std::optional<Image> Image::create(std::uint32_t width, std::uint32_t height, ImageFormat format,
                                   const PackedByteArray& bytes) {
    const std::array arguments{to_variant(std::int64_t{width}), to_variant(std::int64_t{height}),
                               to_variant(false), to_variant(static_cast<std::int64_t>(format)),
                               to_variant(bytes)};
    // These pointers borrow the storage of `arguments`, so both arrays must live until the call
    // below has returned.
    std::array<const void*, arguments.size()> pointers{};
    std::ranges::transform(arguments, pointers.begin(),
                           [](const Variant& argument) { return argument.raw(); });
    c::CallError error;
    Variant result = Variant::filled_by([&](void* raw) {
        engine().bind_call(engine().image_create_from_data, nullptr, pointers.data(),
                           static_cast<c::Int64>(pointers.size()), raw, &error);
    });
    // A call can fail, give another type, or give an Object that is null. The type is tested
    // before `object_of`, which reads the Variant as an Object.
    if (error.error != 0 || result.type() != c::Type::Object || object_of(result) == nullptr) {
        return std::nullopt;
    }
    return Image(std::move(result));
}

void ValueTraits<Image>::to_typed(const Image& image, void* live) {
    engine().ref_set_object(live, object_of(image.variant()));
}

} // namespace quorvel::bindings
