#include "game/file.hpp"
#include "support/text.hpp"

#define WIN32_LEAN_AND_MEAN // only the system's core
#include <windows.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <utility>

namespace sim::file {
namespace {

namespace fs = std::filesystem;

/// What a replaced file keeps of its attributes: those that a new file can be given. A read-only
/// file is not replaced, and a new file is marked for the archive anyway, as a changed one should.
constexpr DWORD KEPT_ATTRIBUTES = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;

/// ERROR_DIRECTORY_NOT_SUPPORTED, which not every set of the system's headers names.
constexpr DWORD IS_A_DIRECTORY = 336;

/// Reading shares every access, so that it stands in the way of no other program.
constexpr DWORD SHARE_ALL = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

std::string to_utf8(const std::wstring& text) {
    const int length = static_cast<int>(text.size());
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), length, bytes.data(), size, nullptr, nullptr);
    return bytes;
}

/// The system's sentence for a code, without its full stop: in English where the system has it,
/// as every other text of the game is, or else in the user's language.
std::string system_text(DWORD code) {
    std::array<wchar_t, 2048> text{};
    for (const DWORD language : {DWORD{MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US)}, DWORD{0}}) {
        const DWORD length =
            FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                           code, language, text.data(), static_cast<DWORD>(text.size()), nullptr);
        if (length != 0) {
            std::string sentence = to_utf8(std::wstring(text.data(), length));
            while (!sentence.empty() && std::string_view(" .\r\n").contains(sentence.back())) {
                sentence.pop_back();
            }
            return sentence;
        }
    }
    return "unknown error";
}

std::unexpected<std::string> failure(DWORD code = GetLastError()) {
    return std::unexpected(concat(system_text(code), " (os error ", code, ')'));
}

/// A path given in UTF-8, in the wide form that the system's calls take.
Result<std::wstring> widen(const std::string& path) {
    if (path.contains('\0')) { // the system would take it for the end, and use another file
        return std::unexpected("the path contains a NUL byte");
    }
    if (path.empty()) {
        return std::wstring();
    }
    if (!std::in_range<int>(path.size())) {
        return failure(ERROR_FILENAME_EXCED_RANGE);
    }
    const int size = static_cast<int>(path.size());
    const int length =
        MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.data(), size, nullptr, 0);
    if (length == 0) {
        return std::unexpected("the path is not UTF-8");
    }
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.data(), size, wide.data(), length);
    return wide;
}

/// The text that a call of the system's usual kind gives: it answers with the length of what it
/// wrote, or with the space that it needs if it was given too little, or 0 when it fails.
std::optional<std::wstring> text_of(auto call) {
    std::wstring text(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = call(text.data(), static_cast<DWORD>(text.size()));
        if (length == 0) {
            return std::nullopt;
        }
        if (length < text.size()) {
            text.resize(length);
            return text;
        }
        text.resize(length);
    }
}

/// What the system begins the name of a device with, and that of a path in the devices' space.
constexpr std::wstring_view DEVICES = LR"(\\.\)";

std::optional<std::wstring> full_path(const std::wstring& path) {
    return text_of([&](wchar_t* text, DWORD size) {
        return GetFullPathNameW(path.c_str(), size, text, nullptr);
    });
}

/// Whether the system takes `name`, one part of a path, for a device. Which names it takes differs
/// between its versions, "nul.txt" and "CON " among them, so it is asked: it makes the full path of
/// such a name alone that of the device.
bool is_device(const std::wstring& name) {
    const std::optional<std::wstring> full = full_path(name);
    return full && full->starts_with(DEVICES);
}

/// The length of the root of a full path, with the separator after it: the drive, the server and
/// its share, or the volume after \\?\ or \\.\.
std::size_t root_length(std::wstring_view full) {
    std::size_t end = 0;
    int names = 1; // the drive, or the volume
    if (full.starts_with(LR"(\\?\UNC\)") || full.starts_with(LR"(\\.\UNC\)")) {
        end = 8;
        names = 2;
    } else if (full.starts_with(LR"(\\?\)") || full.starts_with(DEVICES)) {
        end = 4;
    } else if (full.starts_with(LR"(\\)")) {
        end = 2;
        names = 2;
    }
    for (; names > 0; --names) {
        end = full.find(L'\\', end);
        if (end == std::wstring_view::npos) {
            return full.size();
        }
        ++end;
    }
    return end;
}

/// The characters that part the names of a path: both do on Windows.
constexpr std::wstring_view SEPARATORS = L"\\/";

/// The length of the root of a path as it was given, which holds no name of the user's: the drive,
/// the server and its share, or \\?\ or \\.\ and the volume after it, with either separator.
std::size_t given_root_length(std::wstring_view path) {
    if (path.size() >= 2 && path[1] == L':') {
        return 2;
    }
    if (path.size() < 2 || !SEPARATORS.contains(path[0]) || !SEPARATORS.contains(path[1])) {
        return 0; // a relative path, or one from the root of the current drive
    }
    std::size_t end = 2;
    int names = 2; // the server and its share
    if (path.size() >= 4 && (path[2] == L'?' || path[2] == L'.') && SEPARATORS.contains(path[3])) {
        end = 4;
        names = 1; // the volume
        if (path.size() >= 8 && SEPARATORS.contains(path[7]) &&
            CompareStringOrdinal(&path[4], 3, L"UNC", 3, TRUE) == CSTR_EQUAL) {
            end = 8;
            names = 2;
        }
    }
    for (; names > 0; --names) {
        end = path.find_first_of(SEPARATORS, end);
        if (end == std::wstring_view::npos) {
            return path.size();
        }
        ++end;
    }
    return end;
}

/// Whether a name in `path`, as it was given, ends in a space or a dot. The system drops those from
/// the end of a name, but not in every call alike: the full path of "saves /save.json" keeps the
/// space, and a folder made from the full path of "saves " does not; and a file saved as
/// "save.json." is found again by that path, but listed and looked for by others as "save.json".
bool has_name_with_dropped_end(std::wstring_view path) {
    for (std::size_t start = given_root_length(path); start < path.size();) {
        const std::size_t end = std::min(path.find_first_of(SEPARATORS, start), path.size());
        const std::wstring_view name = path.substr(start, end - start);
        if (name != L"." && name != L".." && (name.ends_with(L' ') || name.ends_with(L'.'))) {
            return true;
        }
        start = end + 1;
    }
    return false;
}

/// The full path that the system makes of `path`, in the form that is held to no length: that of
/// MAX_PATH characters would stop a long name in a deep folder. A name that the system takes for a
/// device, such as NUL, CON or COM1, names the device in any folder, and is refused in every part
/// of the path before anything is opened or made: opening some devices already acts on them, and
/// in the form held to no length, a directory would be made under the name that no program could
/// open by its plain path. So is a name that ends in a space or a dot, which the system would make
/// or find under a name other than the one given; it is looked for in the path as given, since the
/// full path has lost some of those ends already.
Result<std::wstring> full_name(const std::wstring& path) {
    if (path.empty()) { // the system's own answer, which GetFullPathNameW does not give
        return failure(ERROR_PATH_NOT_FOUND);
    }
    if (has_name_with_dropped_end(path)) {
        return std::unexpected("a name in the path ends in a space or a dot");
    }
    const std::optional<std::wstring> full = full_path(path);
    if (!full) {
        return failure();
    }
    // The full path of a device's name in any folder is the device's own, which is all root.
    if (full->starts_with(DEVICES) && full->find(L'\\', DEVICES.size()) == std::wstring::npos) {
        return std::unexpected("not a regular file");
    }
    for (std::size_t start = root_length(*full); start < full->size();) {
        const std::size_t end = std::min(full->find(L'\\', start), full->size());
        if (is_device(full->substr(start, end - start))) {
            return std::unexpected("not a regular file");
        }
        start = end + 1;
    }
    if (full->starts_with(DEVICES)) {
        return *full;
    }
    if (full->starts_with(LR"(\\?\)")) {
        return *full;
    }
    if (full->starts_with(LR"(\\)")) {
        return LR"(\\?\UNC\)" + full->substr(2);
    }
    return LR"(\\?\)" + *full;
}

/// The system's name for the file at a path in UTF-8.
Result<std::wstring> system_name(const std::string& path) {
    const Result<std::wstring> wide = widen(path);
    return wide ? full_name(*wide) : wide;
}

/// Another program, a virus scanner, a backup or a folder's sync, opens a new file for a moment,
/// and often shares less than others need: a rename over the file needs it to share deletion. What
/// fails for that alone is tried again, each wait a step longer than the one before: 1.375 s of
/// waiting in all at most.
constexpr int RETRIES = 10;
constexpr std::chrono::milliseconds RETRY_STEP{25};

/// Calls `call`, which answers whether it succeeded and leaves the system's code if not, again for
/// as long as the failure may be another program's hold: a sharing or lock violation, or denied
/// access, as which a rename over a held file and the opening of one whose deletion is pending
/// fail. A read-only file fails with that code too, and is refused before.
bool patiently(auto call) {
    for (int retry = 1;; ++retry) {
        if (call()) {
            return true;
        }
        const DWORD code = GetLastError();
        if (retry > RETRIES || (code != ERROR_SHARING_VIOLATION && code != ERROR_LOCK_VIOLATION &&
                                code != ERROR_ACCESS_DENIED)) {
            return false;
        }
        Sleep(static_cast<DWORD>((RETRY_STEP * retry).count()));
    }
}

class Handle {
public:
    Handle(const std::wstring& name, DWORD access, DWORD share, DWORD disposition, DWORD flags)
        : value_(CreateFileW(name.c_str(), access, share, nullptr, disposition, flags, nullptr)) {}
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    // Whatever closing could report about a write, FlushFileBuffers has reported already.
    ~Handle() { close(); }

    bool is_open() const { return value_ != INVALID_HANDLE_VALUE; }
    HANDLE get() const { return value_; }

    void close() {
        if (is_open()) {
            CloseHandle(value_);
            value_ = INVALID_HANDLE_VALUE;
        }
    }

private:
    HANDLE value_;
};

/// The facts of an open file, if it is a regular one. A directory counts as a disk file, and is
/// told by its attributes.
Result<BY_HANDLE_FILE_INFORMATION> regular_file(const Handle& file) {
    if (GetFileType(file.get()) != FILE_TYPE_DISK) {
        return std::unexpected("not a regular file");
    }
    BY_HANDLE_FILE_INFORMATION information{};
    if (GetFileInformationByHandle(file.get(), &information) == 0) {
        return failure();
    }
    if ((information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return failure(IS_A_DIRECTORY);
    }
    return information;
}

/// A regular file that a path leads to: its name behind any links, and its attributes.
struct Found {
    std::wstring name;
    DWORD attributes;
};

/// What is at `name`, behind any links: a regular file, or nothing. A link that leads nowhere is
/// nothing, and is replaced itself.
Result<std::optional<Found>> find_regular(const std::wstring& name) {
    const Handle file(name, FILE_READ_ATTRIBUTES, SHARE_ALL, OPEN_EXISTING,
                      FILE_FLAG_BACKUP_SEMANTICS);
    if (!file.is_open()) {
        const DWORD code = GetLastError();
        if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND) {
            return std::nullopt;
        }
        return failure(code);
    }
    const Result<BY_HANDLE_FILE_INFORMATION> information = regular_file(file);
    if (!information) {
        return std::unexpected(information.error());
    }
    // Not every file system can name the file; the file is then replaced under the given name.
    std::optional<std::wstring> final_name = text_of([&](wchar_t* text, DWORD size) {
        return GetFinalPathNameByHandleW(file.get(), text, size,
                                         FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    });
    return Found{std::move(final_name).value_or(name), information->dwFileAttributes};
}

/// Makes a directory and those that it is in. Whatever has a name already is left as it is: where
/// that is a file, the path that runs through it fails later, as it would.
Result<void> make_directories(const std::wstring& directory) {
    if (CreateDirectoryW(directory.c_str(), nullptr) != 0) {
        return {};
    }
    DWORD code = GetLastError();
    if (const std::size_t end = directory.find_last_of(L'\\');
        code == ERROR_PATH_NOT_FOUND && end != std::wstring::npos) {
        if (const Result<void> made = make_directories(directory.substr(0, end)); !made) {
            return made;
        }
        if (CreateDirectoryW(directory.c_str(), nullptr) != 0) {
            return {};
        }
        code = GetLastError();
    }
    // The root of a drive, for one, is there but cannot be made.
    if (GetFileAttributesW(directory.c_str()) != INVALID_FILE_ATTRIBUTES) {
        return {};
    }
    return failure(code);
}

Result<void> write_to_disk(const Handle& file, std::string_view bytes) {
    while (!bytes.empty()) {
        const auto size = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), MAXDWORD));
        DWORD count = 0;
        if (WriteFile(file.get(), bytes.data(), size, &count, nullptr) == 0) {
            return failure();
        }
        if (count == 0) {
            return std::unexpected("the write stopped short");
        }
        bytes.remove_prefix(count);
    }
    return FlushFileBuffers(file.get()) != 0 ? Result<void>() : failure();
}

/// Gives a temporary file the name of `target` once its bytes are safely on disk. That is one
/// rename, which leaves one file or the other whole under the name, and returns only once it is on
/// disk itself. ReplaceFileW would keep more of the old file, its security and its streams, but it
/// can fail part way and leave neither.
Result<void> fill_and_move(Handle& file, const std::wstring& temporary, const std::wstring& target,
                           std::string_view bytes) {
    Result<void> result = write_to_disk(file, bytes);
    file.close(); // the rename opens the file again, and it shares nothing
    if (result && !patiently([&] {
            return MoveFileExW(temporary.c_str(), target.c_str(),
                               MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
        })) {
        result = failure();
    }
    if (!result) {
        patiently([&] { return DeleteFileW(temporary.c_str()) != 0; });
    }
    return result;
}

Result<void> replace_by_temporary(const std::wstring& target, DWORD attributes,
                                  std::string_view bytes) {
    const std::wstring folder = target.substr(0, target.find_last_of(L'\\') + 1);
    for (unsigned attempt = 0;; ++attempt) {
        // The target's own name is no part of it: that may be as long as a name can be.
        const std::wstring temporary = folder + L".quorvel-" +
                                       std::to_wstring(GetCurrentProcessId()) + L'-' +
                                       std::to_wstring(attempt) + L".tmp";
        Handle file(temporary, GENERIC_WRITE, 0, CREATE_NEW, attributes);
        if (file.is_open()) {
            return fill_and_move(file, temporary, target, bytes);
        }
        if (GetLastError() != ERROR_FILE_EXISTS) {
            return failure();
        }
    }
}

} // namespace

Result<std::string> read(const std::string& path) {
    const Result<std::wstring> name = system_name(path);
    if (!name) {
        return std::unexpected(name.error());
    }
    // Reading shares everything, and so waits only for a program that holds the file alone, as
    // one that writes or copies it may for a moment.
    std::optional<Handle> file;
    if (!patiently([&] {
            return file
                .emplace(*name, GENERIC_READ, SHARE_ALL, OPEN_EXISTING,
                         FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_SEQUENTIAL_SCAN)
                .is_open();
        })) {
        return failure();
    }
    const Result<BY_HANDLE_FILE_INFORMATION> information = regular_file(*file);
    if (!information) {
        return std::unexpected(information.error());
    }
    const std::uint64_t size =
        std::uint64_t{information->nFileSizeHigh} << 32U | information->nFileSizeLow;
    if (size > MAX_SIZE) {
        return failure(ERROR_FILE_TOO_LARGE);
    }

    // The size is only a hint: the file is shared, and another program may write to it meanwhile.
    std::string bytes;
    bytes.reserve(size);
    std::array<char, 16'384> block;
    while (bytes.size() <= MAX_SIZE) {
        DWORD count = 0;
        if (ReadFile(file->get(), block.data(), static_cast<DWORD>(block.size()), &count,
                     nullptr) == 0) {
            return failure();
        }
        if (count == 0) {
            return bytes;
        }
        bytes.append(block.data(), count);
    }
    return failure(ERROR_FILE_TOO_LARGE);
}

Result<void> replace(const std::string& path, std::string_view bytes) {
    if (bytes.size() > MAX_SIZE) { // it could not be read again
        return failure(ERROR_FILE_TOO_LARGE);
    }
    const Result<std::wstring> given = widen(path);
    const Result<std::wstring> name = given ? full_name(*given) : given;
    if (!name) {
        return std::unexpected(name.error());
    }
    Result<std::optional<Found>> old = find_regular(*name);
    if (old && !*old) {
        // The directories come from the path as it was given: the full path of "games/." is that
        // of "games", and no longer shows that it names a directory.
        if (const fs::path directory = fs::path(*given).parent_path(); !directory.empty()) {
            const Result<std::wstring> full = full_name(directory.native());
            if (!full) {
                return std::unexpected(full.error());
            }
            if (const Result<void> made = make_directories(*full); !made) {
                return made;
            }
        }
        // The path may name one of the directories just made, as "saves/" does.
        old = find_regular(*name);
    }
    if (!old) {
        return std::unexpected(old.error());
    }
    // The user's protection of the file: renaming over it is refused on Windows, as access denied,
    // which would be waited for, and not by every emulation of it.
    if (*old && ((*old)->attributes & FILE_ATTRIBUTE_READONLY) != 0) {
        return failure(ERROR_ACCESS_DENIED);
    }
    return *old ? replace_by_temporary((*old)->name, (*old)->attributes & KEPT_ATTRIBUTES, bytes)
                : replace_by_temporary(*name, 0, bytes);
}

} // namespace sim::file
