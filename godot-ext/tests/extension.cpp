#include "extension.hpp"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

namespace quorvel::testing {

host::Dictionary base_pack() {
    host::Dictionary pack;
    for (const auto& entry : std::filesystem::directory_iterator(BASE_PACK_DIR)) {
        std::ifstream file(entry.path());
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
        }
    }
    return pack;
}

} // namespace quorvel::testing
