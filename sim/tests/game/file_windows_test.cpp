// What the file layer does with what only Windows has: device names, wide names, attributes, and
// files that another program holds.

#include "file_test.hpp"
#include "system_calls.hpp"

#include <array>
#include <cstdlib>
#include <functional>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

namespace sim::file {
namespace {

using testing::AnyOf;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

constexpr int ACCESS_DENIED = ERROR_ACCESS_DENIED;
constexpr int SHARING_VIOLATION = ERROR_SHARING_VIOLATION;

/// Opens a file as another program would, sharing with others only `share`.
HANDLE hold(const wchar_t* name, DWORD share) {
    return CreateFileW(name, GENERIC_READ, share, nullptr, OPEN_EXISTING, 0, nullptr);
}

/// The waits, in milliseconds, that a save or load makes when a hold stands in its way all along:
/// 25 ms longer each time, ten times.
constexpr std::array<u64, 10> ALL_WAITS{25, 50, 75, 100, 125, 150, 175, 200, 225, 250};

/// Whether anything is at `name`, a path held to no length; what is there is removed with all that
/// it holds. A file or folder under a device's name is removed by no other form of its path.
bool remove_made(const std::wstring& name) {
    if (GetFileAttributesW(name.c_str()) == INVALID_FILE_ATTRIBUTES) {
        return false;
    }
    std::error_code ignored;
    std::filesystem::remove_all(name, ignored);
    return true;
}

// A device's name stands for the device in any folder, and a folder made under one, which the form
// of a path held to no length allows, could be opened by no program. That form, given, is judged
// alike.
TEST_F(File, NeitherReadsNorReplacesADevice) {
    const std::wstring wide_here = std::filesystem::current_path().native();
    const std::wstring long_drive = LR"(\\?\)" + wide_here.substr(0, 2) + L'\\';
    const std::wstring long_wide_here = LR"(\\?\)" + wide_here + L'\\';
    const std::string here = scratch::utf8(wide_here);
    const std::string drive = here.substr(0, 2);
    const std::string long_here = R"(\\?\)" + here + '\\';
    for (const std::string name : {"CON", "nul", "COM1", "LPT1", "aux"}) {
        for (const std::string& path :
             {name, "saves/" + name, name + "/save.json", name + "/saves/save.json",
              "saves/" + name + "/deeper/save.json", concat(drive, '/', name, "/deeper/save.json"),
              long_here + name + R"(\save.json)", long_here + name}) {
            EXPECT_EQ(failure_of(read(path)), "not a regular file") << path;
            EXPECT_EQ(failure_of(replace(path, "new")), "not a regular file") << path;
        }
        // The first name after the root is judged like any other.
        const std::wstring wide(name.begin(), name.end());
        EXPECT_FALSE(remove_made(long_drive + wide)) << name;
        EXPECT_FALSE(remove_made(long_wide_here + wide)) << name;
    }
    EXPECT_THAT(entries(), IsEmpty());
    // A name that only begins like a device's is a name like any other.
    EXPECT_TRUE(replace("console/nul-saves/save.json", "new"));
    EXPECT_THAT(entries(), ElementsAre("console"));
}

// The system drops a space or a dot from the end of a name, but not in every call alike. The
// folders of "saves /save.json" would be made as "saves", and the file then looked for in "saves ",
// which is not there; "save.json." would be saved as "save.json", where it would be loaded again by
// its path, but not found by that path by anything else. Such a name is refused wherever it stands
// and in every form of path, before anything is opened or made.
TEST_F(File, RefusesANameThatEndsInASpaceOrADot) {
    const std::string here = scratch::utf8(std::filesystem::current_path());
    std::vector<std::string> paths;
    for (const std::string end : {" ", ".", " .", ". "}) {
        for (const std::string& path :
             {"saves" + end + "/save.json", "save.json" + end, R"(saves\save.json)" + end,
              R"(saves\deeper)" + end + "/save.json",
              concat(here, R"(\saves)", end, R"(\save.json)"),
              concat(R"(\\?\)", here, R"(\saves)", end, R"(\save.json)"),
              concat(R"(\\?\)", here, R"(\save.json)", end)}) {
            paths.push_back(path);
        }
    }
    // Also where the name begins with a dot, and where it is all dots but "." and "..".
    for (const std::string path :
         {".saves./save.json", ".backup ", R"(saves\.backup.)", ".../save.json", "saves/...."}) {
        paths.push_back(path);
    }
    constexpr std::string_view REFUSED = "a name in the path ends in a space or a dot";
    for (const std::string& path : paths) {
        EXPECT_EQ(failure_of(replace(path, "new")), REFUSED) << path;
    }
    EXPECT_THAT(entries(), IsEmpty());
    // What the system would load instead, under the names without those ends.
    for (const std::string path : {"save.json", "saves/save.json", "saves/deeper/save.json",
                                   ".saves/save.json", ".backup", "saves/.backup"}) {
        ASSERT_TRUE(replace(path, "other"));
    }
    for (const std::string& path : paths) {
        EXPECT_EQ(failure_of(read(path)), REFUSED) << path;
    }

    // Neither the names "." and "..", nor one with a space or a dot elsewhere, nor the root.
    ASSERT_TRUE(replace(R"( saves\./new/..\.my save.v2.json)", "new"));
    EXPECT_EQ(read(" saves/.my save.v2.json").value(), "new");
    for (const std::string path : {R"(\\server.\share.\save.json)", R"(//server./share./save.json)",
                                   R"(\\?\UNC\server.\share.\save.json)"}) {
        EXPECT_THAT(failure_of(read(path)), Not(REFUSED)) << path;
    }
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
    const calls::Recording recording;
    EXPECT_THAT(failure_of(replace("save", "new")), is_os_error(ACCESS_DENIED));
    EXPECT_THAT(recording.waits(), IsEmpty()) << "the user's protection is no other program's hold";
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

// A reader that does not share deletion, as most programs open a file, stands in the way of the
// rename; one that shares nothing stands in the way of reading too. Each lets go while the save or
// the load waits for it, which then goes on.
TEST_F(File, WaitsForAnotherProgramThatHoldsTheFileForAMoment) {
    ASSERT_TRUE(replace("save", "old"));
    HANDLE reader = hold(L"save", FILE_SHARE_READ);
    ASSERT_NE(reader, INVALID_HANDLE_VALUE);
    {
        calls::Recording recording;
        recording.on_wait(3, [&] { CloseHandle(reader); });
        EXPECT_TRUE(replace("save", "new"));
        EXPECT_THAT(recording.waits(), ElementsAre(25, 50, 75));
    }
    HANDLE writer = hold(L"save", 0);
    ASSERT_NE(writer, INVALID_HANDLE_VALUE);
    {
        calls::Recording recording;
        recording.on_wait(1, [&] { CloseHandle(writer); });
        EXPECT_EQ(failure_of(read("save")), "no failure");
        EXPECT_THAT(recording.waits(), ElementsAre(25));
    }
    EXPECT_EQ(read("save").value(), "new");
    EXPECT_THAT(entries(), ElementsAre("save"));
}

// Only another program's hold is waited for: a game that looks for a save that is not there, or
// is given a path that cannot be, hears of it at once.
TEST_F(File, FailsAtOnceWhereNoOtherProgramStandsInTheWay) {
    ASSERT_TRUE(replace("save", "old"));
    const std::vector<std::pair<std::string_view, std::function<bool()>>> cases{
        {"the load of a missing file", [] { return read("missing").has_value(); }},
        {"a load from a missing folder", [] { return read("missing/save").has_value(); }},
        {"a save below a file", [] { return replace("save/below", "new").has_value(); }},
    };
    for (const auto& [name, succeeds] : cases) {
        const calls::Recording recording;
        EXPECT_FALSE(succeeds()) << name;
        EXPECT_THAT(recording.waits(), IsEmpty()) << name;
    }
}

// The rename is the last step: what fails there has written the whole temporary file. It is tried
// again for a while, and then given up; the temporary file is removed, and waited for as long if
// another program holds that too.
TEST_F(File, KeepsTheOldFileWhileAnotherProgramHoldsIt) {
    ASSERT_TRUE(replace("save", "old"));
    HANDLE held = hold(L"save", FILE_SHARE_READ);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    {
        const calls::Recording recording;
        EXPECT_THAT(failure_of(replace("save", std::string(100'000, 'x'))),
                    AnyOf(is_os_error(ACCESS_DENIED), is_os_error(SHARING_VIOLATION)));
        EXPECT_THAT(recording.waits(), testing::ElementsAreArray(ALL_WAITS));
    }
    EXPECT_THAT(entries(), ElementsAre("save"));

    // A scanner opens the temporary file as the save waits for the first time, and lets go as its
    // removal waits for the second time.
    const std::wstring temporary = L".quorvel-" + std::to_wstring(process_id()) + L"-0.tmp";
    {
        calls::Recording recording;
        HANDLE scanner = INVALID_HANDLE_VALUE;
        recording.on_wait(1, [&] {
            scanner = hold(temporary.c_str(), FILE_SHARE_READ);
            recording.on_wait(ALL_WAITS.size() + 2, [&] { CloseHandle(scanner); });
        });
        EXPECT_THAT(failure_of(replace("save", "new")),
                    AnyOf(is_os_error(ACCESS_DENIED), is_os_error(SHARING_VIOLATION)));
        ASSERT_NE(scanner, INVALID_HANDLE_VALUE);
        std::vector<u64> waits(ALL_WAITS.begin(), ALL_WAITS.end());
        waits.insert(waits.end(), {25, 50});
        EXPECT_EQ(recording.waits(), waits);
    }
    CloseHandle(held);
    EXPECT_EQ(read("save").value(), "old");
    EXPECT_THAT(entries(), ElementsAre("save"));
}

/// Whether the tests run under wine, which follows a link but makes none.
bool under_wine() {
    const HMODULE system = GetModuleHandleW(L"ntdll.dll");
    return system != nullptr && GetProcAddress(system, "wine_get_version") != nullptr;
}

// The link must lead on to the file after the save: one replaced by a file of its own would no
// longer show the file's next content. Where the build machine made the link, to saves/real, the
// tests are told its folder, and a missing link fails them; under wine, only it can make one.
TEST_F(File, WritesThroughALinkToAFile) {
    std::string folder;
    if (const char* made = std::getenv("QUORVEL_TEST_LINKS"); made != nullptr) {
        folder = scratch::utf8(start_folder() / made) + '/';
    } else {
        ASSERT_FALSE(under_wine()) << "under wine, the build machine must make the link";
        // Making a link takes a privilege or the developer mode.
        CreateSymbolicLinkW(L"link", L"saves\\real", SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE);
        const DWORD attributes = GetFileAttributesW(L"link");
        if (attributes == INVALID_FILE_ATTRIBUTES ||
            (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
            GTEST_SKIP() << "no symbolic link can be made here";
        }
    }
    const std::string real = folder + "saves/real";
    const std::string link = folder + "link";
    ASSERT_TRUE(replace(real, "old"));
    ASSERT_EQ(failure_of(read(link)), "no failure") << "no link leads to " << real;
    ASSERT_TRUE(replace(link, "new"));
    EXPECT_EQ(read(real).value(), "new");
    ASSERT_TRUE(replace(real, "newer"));
    EXPECT_EQ(read(link).value(), "newer");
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
