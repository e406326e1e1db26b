#include "game/file.hpp"
#include "support/text.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>

namespace sim::file {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using testing::ElementsAre;
using testing::EndsWith;
using testing::UnorderedElementsAre;

std::string failure_of(const auto& result) {
    return result ? "no failure" : result.error();
}

auto is_os_error(int code) {
    return EndsWith(concat(" (os error ", code, ')'));
}

/// Makes every write beyond `bytes` raise SIGXFSZ, and fail if the process survives that.
void limit_file_size(rlim_t bytes) {
    const rlimit limit{bytes, bytes};
    const rlimit none{0, 0};
    setrlimit(RLIMIT_FSIZE, &limit);
    setrlimit(RLIMIT_CORE, &none);
}

/// Ends a child process, successfully if `result` is that failure of the system.
[[noreturn]] void exit_expecting(int code, const Result<void>& result) {
    std::_Exit(testing::Value(failure_of(result), is_os_error(code)) ? 0 : 1);
}

/// Runs each test in an empty working directory.
class File : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(mkdtemp(directory_.data()), nullptr);
        fs::current_path(directory_);
    }

    void TearDown() override {
        fs::current_path(previous_);
        fs::remove_all(directory_);
    }

    static std::vector<std::string> entries() {
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(".")) {
            names.push_back(entry.path().filename());
        }
        return names;
    }

private:
    fs::path previous_ = fs::current_path();
    std::string directory_ = fs::temp_directory_path() / "quorvel-XXXXXX";
};

TEST_F(File, CreatesAndReplacesAFileAndLeavesNothingElse) {
    const std::string longest_name(255, 'n');
    const std::string large = std::string(100'000, 'x') + '\0' + "end";
    for (const std::string& path : {"bare"s, "new/deep/save"s, longest_name}) {
        for (const std::string& bytes : {large, "short"s, ""s}) {
            ASSERT_TRUE(replace(path, bytes)) << path;
            EXPECT_EQ(read(path).value(), bytes) << path;
        }
    }
    EXPECT_THAT(entries(), UnorderedElementsAre("bare", "new", longest_name));
}

TEST_F(File, KeepsTheOldFileWhenAWriteFailsPartWay) {
    ASSERT_TRUE(replace("save", "old"));
    EXPECT_EXIT(
        {
            std::signal(SIGXFSZ, SIG_IGN);
            limit_file_size(1000);
            exit_expecting(EFBIG, replace("save", std::string(5000, 'x')));
        },
        testing::ExitedWithCode(0), "");
    EXPECT_EQ(read("save").value(), "old");
    EXPECT_THAT(entries(), ElementsAre("save"));
}

TEST_F(File, KeepsTheOldFileWhenTheProcessDiesPartWay) {
    ASSERT_TRUE(replace("save", "old"));
    EXPECT_EXIT(
        {
            limit_file_size(1000);
            std::ignore = replace("save", std::string(5000, 'x'));
        },
        testing::KilledBySignal(SIGXFSZ), "");
    EXPECT_EQ(read("save").value(), "old");
}

TEST_F(File, PassesOverATemporaryFileThatWasLeftBehind) {
    const std::string leftover = concat(".quorvel-", getpid(), "-0.tmp");
    fs::create_symlink("elsewhere", leftover);
    ASSERT_TRUE(replace("save", "new"));
    EXPECT_THAT(entries(), UnorderedElementsAre("save", leftover));
    EXPECT_FALSE(fs::is_symlink("save"));
}

TEST_F(File, WritesThroughLinksWhetherOrNotTheirFileExists) {
    fs::create_directories("links");
    fs::create_directories("saves");
    fs::create_symlink(fs::absolute("links/relative"), "absolute");
    fs::create_symlink("../saves/real", "links/relative");
    for (const std::string bytes : {"first", "second"}) {
        ASSERT_TRUE(replace("absolute", bytes));
        EXPECT_EQ(read("saves/real").value(), bytes);
        EXPECT_TRUE(fs::is_symlink("absolute") && fs::is_symlink("links/relative"));
    }
}

TEST_F(File, KeepsPermissionsAndGivesANewFileTheUsualOnes) {
    const mode_t previous_mask = umask(027);
    EXPECT_TRUE(replace("save", "old"));
    EXPECT_EQ(fs::status("save").permissions(), fs::perms{0640});
    for (const fs::perms kept : {fs::perms{0600}, fs::perms{0766}}) {
        fs::permissions("save", kept);
        EXPECT_TRUE(replace("save", "new"));
        EXPECT_EQ(fs::status("save").permissions(), kept);
    }
    umask(previous_mask);
}

TEST_F(File, RespectsAWriteProtection) {
    ASSERT_TRUE(replace("save", "old"));
    fs::permissions("save", fs::perms{0444});
    fs::permissions(".", fs::perms::all);
    EXPECT_EXIT(
        {
            constexpr uid_t NOBODY = 65'534;
            std::ignore = seteuid(NOBODY); // the superuser may write anything
            exit_expecting(EACCES, replace("save", "new"));
        },
        testing::ExitedWithCode(0), "");
    EXPECT_EQ(read("save").value(), "old");
}

TEST_F(File, NeitherReadsNorReplacesWhatIsNoRegularFile) {
    ASSERT_TRUE(replace("save", "old"));
    ASSERT_EQ(mkfifo("pipe", 0600), 0);
    fs::create_directory("folder");
    fs::create_symlink("pipe", "link");
    fs::create_symlink("loop", "loop");

    const std::vector<std::pair<std::string, testing::Matcher<std::string>>> cases{
        {"pipe", "not a regular file"},
        {"link", "not a regular file"},
        {"folder", is_os_error(EISDIR)},
        {"loop", is_os_error(ELOOP)},
        {"save/below", is_os_error(ENOTDIR)},
        {"", is_os_error(ENOENT)},
        {"save\0.json"s, "the path contains a NUL byte"},
    };
    for (const auto& [path, failure] : cases) {
        EXPECT_THAT(failure_of(read(path)), failure) << path;
        EXPECT_THAT(failure_of(replace(path, "new")), failure) << path;
    }
    EXPECT_TRUE(fs::is_fifo("link"));
    EXPECT_EQ(read("save").value(), "old");
    EXPECT_THAT(entries(), UnorderedElementsAre("save", "pipe", "folder", "link", "loop"));
}

TEST_F(File, MakesTheMissingDirectoriesButNoFileWhereThePathNamesOne) {
    for (const std::string path : {"saves/", "games/.", "old/new/.."}) {
        EXPECT_THAT(failure_of(replace(path, "new")), is_os_error(EISDIR)) << path;
        EXPECT_TRUE(fs::is_empty(fs::path(path).parent_path())) << path;
    }
}

TEST_F(File, RefusesToReadMoreThanMemoryCanHold) {
    EXPECT_EQ(failure_of(read("/dev/zero")), "not a regular file");
    ASSERT_TRUE(replace("huge", ""));
    fs::resize_file("huge", MAX_SIZE + 1);
    EXPECT_THAT(failure_of(read("huge")), is_os_error(EFBIG));
}

} // namespace
} // namespace sim::file
