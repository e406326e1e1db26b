// Pack texts from strangers: each input is one file of a pack, which either replaces that file of
// the base pack or belongs to a mod on top of it. What loads must play, save and load again.

#include "content/content.hpp"
#include "content/pack_source.hpp"
#include "fuzz/play.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

constexpr std::uint8_t MOD_BIT = 0x80;
constexpr std::string_view MOD_MANIFEST = "id = \"mod\"\nname = \"Mod\"\nversion = \"1\"\n"
                                          "requires = [\"base\"]\n";

} // namespace

// NOLINTNEXTLINE(readability-identifier-naming): the name that libFuzzer calls
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::string_view file =
        sim::content::PACK_FILES[data[0] % sim::content::PACK_FILES.size()];
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);

    std::array<sim::content::PackSource, 2> packs{sim::content::base_source(), {}};
    std::size_t count = 1;
    if ((data[0] & MOD_BIT) != 0) {
        packs[1].files.emplace(sim::content::MANIFEST_FILE, MOD_MANIFEST);
        packs[1].files.insert_or_assign(std::string(file), text);
        count = 2;
    } else {
        packs[0].files.insert_or_assign(std::string(file), text);
    }

    auto content = sim::content::Content::load(std::span(packs.data(), count));
    if (!content) {
        if (content.error().text().empty()) {
            fuzz::fail("a content error without a text");
        }
        return 0;
    }
    try {
        auto shared = std::make_shared<const sim::content::Content>(*std::move(content));
        fuzz::play_and_reload(sim::sim::Simulation::with_content(fuzz::SMALL_MAP, shared), 50);
    } catch (const sim::Stop& stop) {
        fuzz::fail(stop.what());
    }
    return 0;
}
