/*
 * Builds pack sources for the tests and loads them, giving back either the content or a text to
 * compare.
 */
#include "packs.hpp"

#include "support/text.hpp"

#include <gtest/gtest.h>

namespace sim::content::fixtures {

PackSource pack(std::string_view id, std::initializer_list<std::string_view> required,
                std::initializer_list<File> files) {
    PackSource source{{files.begin(), files.end()}};
    const std::string manifest = concat(
        "id = \"", id, "\"\nname = \"Pack ", id, "\"\nversion = \"1\"\nrequires = [",
        join(required, ", ", [](std::string_view each) { return concat('"', each, '"'); }), "]\n");
    source.files["pack.toml"].insert(0, manifest);
    return source;
}

PackSource mod(std::initializer_list<File> files) {
    return pack("mod", {"base"}, files);
}

PackSource base_with(std::initializer_list<File> files) {
    PackSource source = base_source();
    for (const auto& [name, text] : files) {
        // Empty text removes the file; other text replaces it whole or adds it.
        if (text.empty()) {
            source.files.erase(name);
        } else {
            source.files[name] = text;
        }
    }
    return source;
}

std::string outcome(const std::vector<PackSource>& packs) {
    const auto loaded = Content::load(packs);
    return loaded ? "loads" : loaded.error().text();
}

Content load_on_base(std::initializer_list<PackSource> packs) {
    // The base is put in here, so callers pass only the other packs.
    std::vector<PackSource> all{base_source()};
    all.insert(all.end(), packs);
    auto loaded = Content::load(all);
    if (!loaded) {
        // The test is marked as failed but goes on with an empty Content, so later checks in the
        // caller may fail as well.
        ADD_FAILURE() << loaded.error().text();
        return {};
    }
    return std::move(*loaded);
}

void expect_outcomes(std::initializer_list<Case> cases) {
    for (const Case& each : cases) {
        EXPECT_EQ(outcome(each.packs), each.outcome);
    }
}

} // namespace sim::content::fixtures
