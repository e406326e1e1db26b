// What the file layer does with what only POSIX systems have: limits and signals, links, pipes and
// permissions.

#include "file_test.hpp"

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>

namespace sim::file {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::UnorderedElementsAre;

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

TEST_F(File, PassesOverALinkWhereATemporaryFileWouldBe) {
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

// The system's own test of write access is the one asked: the superuser passes it for any file, and
// the file that replaces it is write-protected again.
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
    if (geteuid() == 0) {
        ASSERT_TRUE(replace("save", "new"));
        EXPECT_EQ(read("save").value(), "new");
        EXPECT_EQ(fs::status("save").permissions(), fs::perms{0444});
    }
}

// Names are bytes here, and the game's paths are taken as they are given, UTF-8 or not.
TEST_F(File, TakesANameOfAnyBytes) {
    const std::string path = "saves\xff/save\x80.json";
    ASSERT_TRUE(replace(path, "new"));
    EXPECT_EQ(read(path).value(), "new");
    EXPECT_THAT(entries(), ElementsAre("saves\xff"));
}

TEST_F(File, NeitherReadsNorReplacesAPipeOrALoop) {
    ASSERT_EQ(mkfifo("pipe", 0600), 0);
    fs::create_symlink("pipe", "link");
    fs::create_symlink("loop", "loop");

    const std::vector<std::pair<std::string, testing::Matcher<std::string>>> cases{
        {"pipe", "not a regular file"},
        {"link", "not a regular file"},
        {"loop", is_os_error(ELOOP)},
    };
    for (const auto& [path, failure] : cases) {
        EXPECT_THAT(failure_of(read(path)), failure) << path;
        EXPECT_THAT(failure_of(replace(path, "new")), failure) << path;
    }
    EXPECT_TRUE(fs::is_fifo("link"));
    EXPECT_EQ(failure_of(read("/dev/zero")), "not a regular file");
    EXPECT_THAT(entries(), UnorderedElementsAre("pipe", "link", "loop"));
}

TEST_F(File, GivesTheSystemsText) {
    ASSERT_TRUE(replace("save", "old"));
    EXPECT_EQ(failure_of(read("missing")), "No such file or directory (os error 2)");
    EXPECT_EQ(failure_of(replace("save/below", "new")), "Not a directory (os error 20)");
}

} // namespace
} // namespace sim::file
