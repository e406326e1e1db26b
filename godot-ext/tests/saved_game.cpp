/*
 * Loads the played game, straight from the test data or through an edited copy, and cuts the
 * queued orders out of a fresh save as raw text.
 */
#include "saved_game.hpp"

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
        // The edited game goes to a scratch file, so the test data that other tests load stays
        // unchanged.
        path = scratch("edited.json");
        ASSERT_TRUE(save->write(path).has_value());
    }
    ASSERT_EQ(call("load_game", {path}), Value(""));
}

std::string SavedGame::pending() {
    // The list is the last entry of the file's one object.
    const std::string save = saved("pending.json");
    const std::string key = R"("pending":)";
    const std::size_t start = save.rfind(key);
    if (start == std::string::npos) {
        ADD_FAILURE() << "the save has no pending orders";
        return {};
    }
    // The final 1 drops the object's closing brace: for {"pending":[]} that is 14 - 1 - 10 - 1 = 2
    // characters, "[]".
    return save.substr(start + key.size(), save.size() - start - key.size() - 1);
}

} // namespace quorvel::testing
