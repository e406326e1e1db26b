#pragma once

#include "bindings/containers.hpp"
#include "bindings/convert.hpp"
#include "bindings/variant.hpp"

#include <cstdint>
#include <optional>

namespace quorvel::bindings {

/// The engine's pixel formats, by their numbers.
// NOLINTNEXTLINE(performance-enum-size): an engine int
enum class ImageFormat : std::int64_t { L8 = 0, Rgba8 = 5, Rf = 8, Rgbaf = 11 };

/// An engine `Image`: a reference-counted object, of which this holds one reference.
class Image {
public:
    /// `Image.create_from_data` without mipmaps; none when the engine gives no image.
    static std::optional<Image> create(std::uint32_t width, std::uint32_t height,
                                       ImageFormat format, const PackedByteArray& bytes);

    const Variant& variant() const { return object_; }

private:
    explicit Image(Variant object) : object_(std::move(object)) {}

    Variant object_;
};

template <>
struct ValueTraits<Image> {
    static constexpr c::Type TYPE = c::Type::Object;
    static constexpr std::int32_t METADATA = c::METADATA_NONE;
    static constexpr const char* CLASS_NAME = "Image";

    /// `live` is a reference slot, which takes a reference of its own.
    static void to_typed(const Image& image, void* live);

    static Variant to_variant(const Image& image) { return image.variant(); }
};

} // namespace quorvel::bindings
