#pragma once

// Folders of the tests' own: the tests run in parallel, in processes that share the temporary
// directory.

#include <filesystem>
#include <random>
#include <string>
#include <system_error>

namespace sim::scratch {

/// A path in UTF-8, the form in which the game is given paths on every system.
inline std::string utf8(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}

/// An empty folder with a name of its own in the temporary directory, removed with all that it
/// holds when it goes.
class Folder {
public:
    Folder() {
        std::random_device random;
        do {
            path_ =
                std::filesystem::temp_directory_path() / ("quorvel-" + std::to_string(random()));
        } while (!std::filesystem::create_directory(path_));
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;

    ~Folder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

} // namespace sim::scratch
