#include "saved_game.hpp"

#include <fstream>
#include <sstream>

namespace quorvel::testing {

std::string played_game_path() {
    return std::string(TEST_DATA_DIR) + "/after-orders.json";
}

void SavedGame::load(const Edit& edit) {
    std::string path = played_game_path();
    if (edit) {
        auto save = sim::save::SaveGame::read(path);
        ASSERT_TRUE(save.has_value());
        edit(*save);
        path = scratch("edited.json");
        ASSERT_TRUE(save->write(path).has_value());
    }
    ASSERT_EQ(call("load_game", {path}), Value(""));
}

std::string SavedGame::pending() {
    const std::string path = scratch("pending.json");
    EXPECT_EQ(call("save_game", {path}), Value(""));
    const std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    // The list is the last entry of the file's one object.
    const std::string saved = text.str();
    const std::string key = R"("pending":)";
    const std::size_t start = saved.rfind(key);
    if (start == std::string::npos) {
        ADD_FAILURE() << "the save has no pending orders";
        return {};
    }
    return saved.substr(start + key.size(), saved.size() - start - key.size() - 1);
}

} // namespace quorvel::testing
