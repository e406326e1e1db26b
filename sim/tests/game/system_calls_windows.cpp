// The wrappers of the Windows calls that the file layer writes, flushes, renames and waits with.
// A call of the system's libraries goes through a pointer that the loader fills in, __imp_NAME: the
// linker sends every use of that pointer in the program to __wrap___imp_NAME (--wrap=__imp_NAME),
// which points to the wrapper here, and gives the loader's own as __real___imp_NAME.

#include "system_calls.hpp"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <string>

namespace sim::file::calls {

extern "C" {
// NOLINTBEGIN(bugprone-reserved-identifier,readability-identifier-naming): the linker's names
extern decltype(&WriteFile) __real___imp_WriteFile;
extern decltype(&FlushFileBuffers) __real___imp_FlushFileBuffers;
extern decltype(&MoveFileExW) __real___imp_MoveFileExW;
extern decltype(&Sleep) __real___imp_Sleep;
// NOLINTEND(bugprone-reserved-identifier,readability-identifier-naming)
}

namespace {

Identity identity_of(HANDLE file) {
    BY_HANDLE_FILE_INFORMATION information{};
    GetFileInformationByHandle(file, &information);
    return {information.dwVolumeSerialNumber,
            u64{information.nFileIndexHigh} << 32U | information.nFileIndexLow};
}

/// Shares everything, so that it stands in the way of nothing.
Identity identity_of(const wchar_t* name) {
    HANDLE file = CreateFileW(name, FILE_READ_ATTRIBUTES,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    const Identity identity = identity_of(file);
    CloseHandle(file);
    return identity;
}

/// Notes a call for the recording thread, if it succeeded, and leaves the call's code as it was.
template <class Result>
Result noted(Result result, auto call) {
    const DWORD code = GetLastError();
    if (Recording* const recording = Recording::of_this_thread(); recording && result != 0) {
        recording->note(call());
    }
    SetLastError(code);
    return result;
}

BOOL WINAPI write_file(HANDLE file, LPCVOID bytes, DWORD size, LPDWORD written,
                       LPOVERLAPPED overlapped) {
    return noted(__real___imp_WriteFile(file, bytes, size, written, overlapped),
                 [&] { return Call{.kind = Kind::Write, .file = identity_of(file)}; });
}

BOOL WINAPI flush_file_buffers(HANDLE file) {
    return noted(__real___imp_FlushFileBuffers(file),
                 [&] { return Call{.kind = Kind::Flush, .file = identity_of(file)}; });
}

/// The folder that a path given in full names a file in.
Identity folder_of(const std::wstring& name) {
    return identity_of(name.substr(0, name.find_last_of(L'\\')).c_str());
}

// What is renamed is known by its old name only before the call.
BOOL WINAPI move_file(LPCWSTR from, LPCWSTR to, DWORD flags) {
    const Identity file = Recording::of_this_thread() != nullptr ? identity_of(from) : Identity{};
    return noted(__real___imp_MoveFileExW(from, to, flags), [&] {
        return Call{.kind = Kind::Rename,
                    .file = file,
                    .folder = folder_of(to),
                    .old_folder = folder_of(from),
                    .lasting = (flags & MOVEFILE_WRITE_THROUGH) != 0};
    });
}

void WINAPI wait(DWORD milliseconds) {
    if (Recording* const recording = Recording::of_this_thread()) {
        recording->note({.kind = Kind::Wait, .milliseconds = milliseconds});
    }
    __real___imp_Sleep(milliseconds);
}

} // namespace

extern "C" {
// NOLINTBEGIN(bugprone-reserved-identifier,readability-identifier-naming): the linker's names
decltype(&WriteFile) __wrap___imp_WriteFile = write_file;
decltype(&FlushFileBuffers) __wrap___imp_FlushFileBuffers = flush_file_buffers;
decltype(&MoveFileExW) __wrap___imp_MoveFileExW = move_file;
decltype(&Sleep) __wrap___imp_Sleep = wait;
// NOLINTEND(bugprone-reserved-identifier,readability-identifier-naming)
}

} // namespace sim::file::calls
