/*
 * Hashes the serialized text of a copy whose pack names and eras are cleared; the caller's content
 * stays as it is.
 */
#include "content/fingerprint.hpp"

#include "content/pack_fields.hpp"
#include "json/writer.hpp"
#include "support/fnv1a.hpp"

namespace sim::content {

u64 fingerprint(const Content& content) {
    Content essentials = content;
    for (PackInfo& pack : essentials.packs) {
        pack.name.clear();
    }
    essentials.eras.clear();
    return fnv1a(json::to_text(essentials));
}

} // namespace sim::content
