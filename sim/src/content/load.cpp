// From pack texts to content: manifests, load order, merge, resolution, fingerprint.

#include "content/content.hpp"
#include "content/fingerprint.hpp"
#include "content/load_order.hpp"
#include "content/merge.hpp"
#include "content/pack_fields.hpp"
#include "content/parse.hpp"
#include "content/record_reader.hpp"
#include "content/resolve.hpp"
#include "support/stop.hpp"
#include "support/text.hpp"

#include <set>

namespace sim::content {
namespace {

Loaded<PackInfo> read_manifest(const PackSource& source) {
    const auto text = source.files.find(MANIFEST_FILE);
    if (text == source.files.end()) {
        return refuse(ContentError::MissingManifest{});
    }
    // The pack's id is not known before this text is read, so errors carry the bare file name.
    auto table = parse(MANIFEST_FILE, text->second);
    if (!table) {
        return std::unexpected(table.error());
    }
    PackInfo info;
    // The whole manifest goes in, so the reader has to pass over `[scenario]` and `[rules]`, for
    // which PackInfo has no fields.
    if (const Fit fit = read(Value{std::move(*table)}, info); !fit) {
        return refuse(ContentError::Parse{std::string(MANIFEST_FILE), fit.error().text()});
    }
    return info;
}

// The result runs parallel to `sources`: `load` uses one position for both, so no source may be
// skipped or moved.
Loaded<std::vector<PackInfo>> read_manifests(std::span<const PackSource> sources) {
    std::vector<PackInfo> packs;
    std::set<std::string> ids;
    for (const PackSource& source : sources) {
        auto pack = read_manifest(source);
        if (!pack) {
            return std::unexpected(pack.error());
        }
        // `order_packs` counts on distinct ids, so a repeated one is refused before it runs.
        if (!ids.insert(pack->id).second) {
            return refuse(ContentError::DuplicatePack{pack->id});
        }
        packs.push_back(std::move(*pack));
    }
    return packs;
}

Loaded<> merge_pack(MergedTables& merged, const PackSource& source, std::string_view id) {
    for (const std::string_view file : PACK_FILES) {
        const auto text = source.files.find(file);
        if (text == source.files.end()) {
            continue;
        }
        auto table = parse(concat(id, '/', file), text->second);
        if (!table) {
            return std::unexpected(table.error());
        }
        if (file == MANIFEST_FILE) {
            // A manifest belongs to its own pack.
            json::fields<PackInfo>.for_each(
                [&](const auto& field) { table->erase(std::string(field.name)); });
        }
        // Each file has a merged table of its own, so equal keys in two files of a pack never
        // meet.
        merge_table(merged[file], std::move(*table));
    }
    return {};
}

} // namespace

std::expected<Content, ContentError> Content::load(std::span<const PackSource> sources) {
    const auto packs = read_manifests(sources);
    if (!packs) {
        return std::unexpected(packs.error());
    }
    const auto order = order_packs(*packs);
    if (!order) {
        return std::unexpected(order.error());
    }

    MergedTables merged;
    // The positions index `sources` and `packs` alike. With the order {1, 0}, sources[1] is merged
    // first and sources[0] is laid over it, so the values of sources[0] win.
    for (const std::size_t pack : *order) {
        if (const Loaded<> done = merge_pack(merged, sources[pack], (*packs)[pack].id); !done) {
            return std::unexpected(done.error());
        }
    }

    Loaded<Content> loaded = resolve(merged);
    if (loaded) {
        // The fingerprint covers the ids, versions and order of the packs, so they must be in
        // place before it is taken.
        for (const std::size_t pack : *order) {
            loaded->packs.push_back((*packs)[pack]);
        }
        loaded->fingerprint = content::fingerprint(*loaded);
    }
    return loaded;
}

std::shared_ptr<const Content> Content::base() {
    // Loaded once, on the first call, even when several threads arrive together; later callers
    // share the same object.
    static const auto BASE = [] {
        auto loaded = load(std::array{base_source()});
        if (!loaded) {
            stop(concat("base content is valid: ", loaded.error().structure()));
        }
        return std::make_shared<const Content>(std::move(*loaded));
    }();
    return BASE;
}

} // namespace sim::content
