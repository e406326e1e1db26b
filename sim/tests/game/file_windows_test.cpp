// What the file layer does with what only Windows has: device names, wide names, attributes, and
// files that another program holds.

#include "file_test.hpp"

namespace sim::file {
namespace {

using testing::AnyOf;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr int ACCESS_DENIED = ERROR_ACCESS_DENIED;
constexpr int SHARING_VIOLATION = ERROR_SHARING_VIOLATION;

TEST_F(File, NeitherReadsNorReplacesADevice) {
    for (const std::string path : {"NUL", "con", "COM1", "LPT1", "saves/nul"}) {
        EXPECT_EQ(failure_of(read(path)), "not a regular file") << path;
        EXPECT_EQ(failure_of(replace(path, "new")), "not a regular file") << path;
    }
    EXPECT_THAT(entries(), IsEmpty());
}

TEST_F(File, RefusesAPathThatIsNotUTF8) {
    // A lone continuation byte, a sequence cut short, an overlong form and a surrogate.
    for (const std::string path : {"save\x80", "save-\xc3", "\xc0\xafsave", "\xed\xa0\x80.json"}) {
        EXPECT_EQ(failure_of(read(path)), "the path is not UTF-8") << path;
        EXPECT_EQ(failure_of(replace(path, "new")), "the path is not UTF-8") << path;
    }
    EXPECT_THAT(entries(), IsEmpty());
}

TEST_F(File, LeavesAReadOnlyFileAsItIs) {
    ASSERT_TRUE(replace("save", "old"));
    ASSERT_NE(SetFileAttributesW(L"save", FILE_ATTRIBUTE_READONLY), 0);
    EXPECT_THAT(failure_of(replace("save", "new")), is_os_error(ACCESS_DENIED));
    EXPECT_EQ(read("save").value(), "old");
    EXPECT_THAT(entries(), ElementsAre("save"));
    SetFileAttributesW(L"save", FILE_ATTRIBUTE_NORMAL); // else its folder cannot be removed
}

TEST_F(File, KeepsTheAttributesOfTheFileItReplaces) {
    constexpr DWORD KEPT = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
    ASSERT_TRUE(replace("save", "old"));
    EXPECT_EQ(GetFileAttributesW(L"save") & KEPT, 0U);
    ASSERT_NE(SetFileAttributesW(L"save", KEPT), 0);
    ASSERT_TRUE(replace("save", "new"));
    EXPECT_EQ(GetFileAttributesW(L"save") & KEPT, KEPT);
    EXPECT_EQ(read("save").value(), "new");
}

// The rename is the last step: what fails there has written the whole temporary file.
TEST_F(File, KeepsTheOldFileWhileAnotherProgramHoldsIt) {
    ASSERT_TRUE(replace("save", "old"));
    HANDLE held =
        CreateFileW(L"save", GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_THAT(failure_of(replace("save", std::string(100'000, 'x'))),
                AnyOf(is_os_error(ACCESS_DENIED), is_os_error(SHARING_VIOLATION)));
    CloseHandle(held);
    EXPECT_EQ(read("save").value(), "old");
    EXPECT_THAT(entries(), ElementsAre("save"));
}

TEST_F(File, WritesThroughALinkToAFile) {
    ASSERT_TRUE(replace("saves/real", "old"));
    // Making a link takes a privilege or the developer mode; wine says that it made one, and makes
    // none.
    CreateSymbolicLinkW(L"link", L"saves\\real", SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE);
    const DWORD attributes = GetFileAttributesW(L"link");
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
        GTEST_SKIP() << "no symbolic link can be made here";
    }
    ASSERT_TRUE(replace("link", "new"));
    EXPECT_EQ(read("saves/real").value(), "new");
    EXPECT_NE(GetFileAttributesW(L"link") & FILE_ATTRIBUTE_REPARSE_POINT, 0U);
}

// wine's texts are shorter than those of Windows, and it has none for some codes.
TEST_F(File, GivesTheSystemsTextInEnglish) {
    EXPECT_THAT(failure_of(read("missing")),
                AnyOf("The system cannot find the file specified (os error 2)",
                      "File not found (os error 2)"));
    EXPECT_THAT(failure_of(read("missing/save")),
                AnyOf("The system cannot find the path specified (os error 3)",
                      "Path not found (os error 3)"));
    EXPECT_THAT(failure_of(read(".")),
                AnyOf("An operation is not supported on a directory (os error 336)",
                      "unknown error (os error 336)"));
}

} // namespace
} // namespace sim::file
