/*
 * Copies the geography's per-cell arrays into images and looks up single cells with a bounds
 * check.
 */
#include "views/map.hpp"

#include "support/stop.hpp"

namespace views {

Image province_map_image(const sim::geo::Geography& geo) {
    Image image = Image::blank(ImageFormat::RF, geo.width, geo.height);
    // The loop below writes one float per cell through a raw pointer, so the sizes must match
    // before it starts.
    if (geo.province_map.size() * sizeof(float) != image.bytes.size()) {
        sim::stop("the province map does not cover the map");
    }
    u8* out = image.bytes.data();
    for (const sim::ProvinceId province : geo.province_map) {
        put_float(out, static_cast<float>(province.value));
        out += sizeof(float);
    }
    return image;
}

Image elevation_image(const sim::geo::Geography& geo) {
    return {ImageFormat::L8, geo.width, geo.height, geo.elevation};
}

i64 province_at(const sim::geo::Geography& geo, i64 x, i64 y) {
    // Tested while still signed: narrowed first, −1 would become 4294967295.
    if (x < 0 || y < 0 || x >= i64{geo.width} || y >= i64{geo.height}) {
        return -1;
    }
    return geo.province_at(static_cast<u32>(x), static_cast<u32>(y)).value;
}

} // namespace views
