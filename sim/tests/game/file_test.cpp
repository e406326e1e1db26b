// What the file layer promises on every system.

#include "file_test.hpp"

#include "pattern.hpp"
#include "system_calls.hpp"

#include <fstream>

namespace sim::file {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using matching::matches_pattern;
using testing::ElementsAre;
using testing::UnorderedElementsAre;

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

/// What a save asked of the system for the file that took the save's name, in order: `w` for a
/// write to it, `f` a flush of it, `r` its rename within its folder, `R` such a rename that
/// returned only once it was on disk, `m` a rename from another folder, and `d` a flush of the
/// folder of its new name.
std::string calls_on_the_file(const std::vector<calls::Call>& calls) {
    const auto rename = std::ranges::find(calls, calls::Kind::Rename, &calls::Call::kind);
    if (rename == calls.end()) {
        return "no rename";
    }
    std::string letters;
    for (const calls::Call& call : calls) {
        if (call.kind == calls::Kind::Write && call.file == rename->file) {
            letters += 'w';
        } else if (call.kind == calls::Kind::Flush && call.file == rename->file) {
            letters += 'f';
        } else if (call.kind == calls::Kind::Rename && call.file == rename->file &&
                   call.old_folder != call.folder) {
            letters += 'm';
        } else if (call.kind == calls::Kind::Rename && call.file == rename->file) {
            letters += call.lasting ? 'R' : 'r';
        } else if (call.kind == calls::Kind::Flush && call.file == rename->folder) {
            letters += 'd';
        }
    }
    return letters;
}

// The machine may stop at any moment. The bytes are on disk before the file takes the save's name,
// so that the name never leads to a file cut short, and the new name is on disk before the save
// returns. The file is written beside the save, where the rename moves nothing but the name.
TEST_F(File, PutsTheBytesOnDiskBeforeTheFileTakesTheName) {
    for (const std::string& bytes : {std::string(100'000, 'x'), "short"s, ""s}) {
        for (const std::string path : {"save", "saves/new/save"}) {
            const calls::Recording recording;
            ASSERT_TRUE(replace(path, bytes)) << path;
            EXPECT_THAT(calls_on_the_file(recording.calls()), matches_pattern(LASTING_SAVE))
                << path << ", " << bytes.size() << " bytes";
            EXPECT_EQ(read(path).value(), bytes);
        }
    }
}

// The listing shows the names that the system was given, which it would not if the path had been
// read in another encoding.
TEST_F(File, TakesPathsInUTF8) {
    const std::string folder = "sauvegardes-été-日本";
    ASSERT_TRUE(replace(folder + "/partie ø.json", "new"));
    EXPECT_THAT(entries(), ElementsAre(folder));
    std::ofstream(fs::path(u8"sauvegardes-été-日本") / u8"ξένο.json") << "made elsewhere";
    EXPECT_EQ(read(folder + "/ξένο.json").value(), "made elsewhere");
    EXPECT_EQ(read(folder + "/partie ø.json").value(), "new");
}

TEST_F(File, PassesOverTemporaryFilesThatWereLeftBehind) {
    const std::string leftover = concat(".quorvel-", process_id(), "-0.tmp");
    const std::string left_folder = concat(".quorvel-", process_id(), "-1.tmp");
    std::ofstream(leftover) << "old";
    fs::create_directory(left_folder);
    ASSERT_TRUE(replace("save", "new"));
    EXPECT_EQ(read("save").value(), "new");
    EXPECT_EQ(read(leftover).value(), "old");
    EXPECT_THAT(entries(), UnorderedElementsAre("save", leftover, left_folder));
}

TEST_F(File, NeitherReadsNorReplacesWhatIsNoRegularFile) {
    ASSERT_TRUE(replace("save", "old"));
    fs::create_directory("folder");

    const std::vector<std::pair<std::string, testing::Matcher<std::string>>> cases{
        {"folder", is_os_error(IS_A_DIRECTORY)},
        {"save/below", is_os_error(NOT_A_DIRECTORY)},
        {"", is_os_error(NO_PATH)},
        {"save\0.json"s, "the path contains a NUL byte"},
    };
    for (const auto& [path, failure] : cases) {
        EXPECT_THAT(failure_of(read(path)), failure) << path;
        EXPECT_THAT(failure_of(replace(path, "new")), failure) << path;
    }
    EXPECT_THAT(failure_of(read("missing")), is_os_error(NOT_FOUND));
    EXPECT_EQ(read("save").value(), "old");
    EXPECT_THAT(entries(), UnorderedElementsAre("save", "folder"));
}

TEST_F(File, MakesTheMissingDirectoriesButNoFileWhereThePathNamesOne) {
    for (const std::string path : {"saves/", "games/.", "old/new/.."}) {
        EXPECT_THAT(failure_of(replace(path, "new")), is_os_error(IS_A_DIRECTORY)) << path;
        EXPECT_TRUE(fs::is_empty(fs::path(path).parent_path())) << path;
    }
}

// A file too large to be read is replaced like any other. Bytes that no one may read stand for a
// save too large to be read again: it is refused before anything reads it.
TEST_F(File, NeitherReadsNorWritesMoreThanMemoryCanHold) {
    ASSERT_TRUE(replace("huge", ""));
    fs::resize_file("huge", MAX_SIZE + 1);
    EXPECT_THAT(failure_of(read("huge")), is_os_error(TOO_LARGE));
    ASSERT_TRUE(replace("huge", "small"));
    EXPECT_EQ(read("huge").value(), "small");

    const UnreadableBytes too_many(MAX_SIZE + 1);
    ASSERT_TRUE(too_many.is_reserved());
    EXPECT_THAT(failure_of(replace("huge", too_many.view())), is_os_error(TOO_LARGE));
    EXPECT_EQ(read("huge").value(), "small");
    EXPECT_THAT(entries(), ElementsAre("huge"));
}

} // namespace
} // namespace sim::file
