#pragma once

// What the tests of the file layer share: a working directory of each test's own, and the codes
// that each system gives for the failures that every system has.

#include "game/file.hpp"
#include "scratch.hpp"
#include "support/text.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#endif

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace sim::file {

#ifdef _WIN32
inline constexpr int NOT_FOUND = ERROR_FILE_NOT_FOUND;
inline constexpr int NO_PATH = ERROR_PATH_NOT_FOUND;         ///< of the empty path
inline constexpr int NOT_A_DIRECTORY = ERROR_PATH_NOT_FOUND; ///< where the path runs through a file
inline constexpr int IS_A_DIRECTORY = 336;                   ///< ERROR_DIRECTORY_NOT_SUPPORTED
inline constexpr int TOO_LARGE = ERROR_FILE_TOO_LARGE;
/// What a save asks of the system for its file, as `calls_on_the_file` tells it: the rename itself
/// writes through.
inline constexpr const char* LASTING_SAVE = "w*fR";
#else
inline constexpr int NOT_FOUND = ENOENT;
inline constexpr int NO_PATH = ENOENT;
inline constexpr int NOT_A_DIRECTORY = ENOTDIR;
inline constexpr int IS_A_DIRECTORY = EISDIR;
inline constexpr int TOO_LARGE = EFBIG;
/// What a save asks of the system for its file, as `calls_on_the_file` tells it: the folder is
/// flushed after the rename.
inline constexpr const char* LASTING_SAVE = "w*frd";
#endif

/// What names the temporary files of this process.
inline unsigned long process_id() {
#ifdef _WIN32
    return GetCurrentProcessId();
#else
    return static_cast<unsigned long>(getpid());
#endif
}

/// Addresses of the process that no one may read or write: reserved and never backed, they cost
/// no memory however many they are.
class UnreadableBytes {
public:
    explicit UnreadableBytes(std::size_t size) : size_(size) {
#ifdef _WIN32
        start_ = VirtualAlloc(nullptr, size, MEM_RESERVE, PAGE_NOACCESS);
#else
        start_ = mmap(nullptr, size, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (start_ == MAP_FAILED) {
            start_ = nullptr;
        }
#endif
    }
    UnreadableBytes(const UnreadableBytes&) = delete;
    UnreadableBytes& operator=(const UnreadableBytes&) = delete;

    ~UnreadableBytes() {
        if (start_ == nullptr) {
            return;
        }
#ifdef _WIN32
        VirtualFree(start_, 0, MEM_RELEASE);
#else
        munmap(start_, size_);
#endif
    }

    bool is_reserved() const { return start_ != nullptr; }
    std::string_view view() const { return {static_cast<const char*>(start_), size_}; }

private:
    std::size_t size_;
    void* start_ = nullptr;
};

inline std::string failure_of(const auto& result) {
    return result ? "no failure" : result.error();
}

inline auto is_os_error(int code) {
    return testing::EndsWith(concat(" (os error ", code, ')'));
}

/// Runs each test in an empty working directory.
class File : public testing::Test {
protected:
    void SetUp() override { std::filesystem::current_path(folder_.path()); }
    void TearDown() override { std::filesystem::current_path(previous_); }

    static std::vector<std::string> entries() {
        std::vector<std::string> names;
        for (const std::filesystem::directory_entry& entry :
             std::filesystem::directory_iterator(".")) {
            names.push_back(scratch::utf8(entry.path().filename()));
        }
        return names;
    }

    /// The working directory that the test was started in, before it moved into its own.
    const std::filesystem::path& start_folder() const { return previous_; }

private:
    std::filesystem::path previous_ = std::filesystem::current_path();
    scratch::Folder folder_;
};

} // namespace sim::file
