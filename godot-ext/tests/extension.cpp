/*
 * Gives the tests their saves and packs through real files: orders get into a game by editing its
 * save and loading it back, and packs are dictionaries read from the base pack's folder.
 */
#include "extension.hpp"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

namespace quorvel::testing {

std::string Extension::saved(host::ObjectId game, std::string_view name) {
    const std::string path = scratch(name);
    EXPECT_EQ(call(game, "save_game", {path}), Value(""));
    std::ostringstream text;
    text << std::ifstream(path).rdbuf();
    return text.str();
}

void Extension::queue(const std::string& orders_json) {
    std::string save = saved("queued.json");
    const std::string path = scratch("queued.json");
    // Matches only a save with no orders queued; otherwise the assertion returns before anything
    // is loaded.
    const std::string none = "\"pending\":[]";
    const std::size_t at = save.find(none);
    ASSERT_NE(at, std::string::npos);
    save.replace(at, none.size(), "\"pending\":[" + orders_json + "]");
    // The temporary stream closes at the end of this statement, so the whole text is written
    // before load_game reads it.
    std::ofstream(path) << save;
    ASSERT_EQ(call("load_game", {path}), Value(""));
}

host::Dictionary base_pack() {
    host::Dictionary pack;
    for (const auto& entry : std::filesystem::directory_iterator(BASE_PACK_DIR)) {
        const std::ifstream file(entry.path());
        std::ostringstream text;
        text << file.rdbuf();
        pack.emplace_back(entry.path().filename().string(), text.str());
    }
    return pack;
}

host::Dictionary base_pack_with(std::string_view name, std::string text) {
    host::Dictionary pack = base_pack();
    for (auto& [file, content] : pack) {
        if (file.as<std::string>() == name) {
            content = std::move(text);
            break;
        }
    }
    return pack;
}

} // namespace quorvel::testing
