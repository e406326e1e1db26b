// The wrappers of the POSIX calls that the file layer writes, flushes and renames with. The linker
// sends every call of `write`, `fsync`, `fdatasync` and `rename` in the program here
// (--wrap=NAME), and the system's own under the name __real_NAME.

#include "system_calls.hpp"

#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

namespace sim::file::calls {
namespace {

Identity identity_of(const struct stat& status) {
    return {static_cast<u64>(status.st_dev), static_cast<u64>(status.st_ino)};
}

Identity identity_of(int descriptor) {
    struct stat status{};
    ::fstat(descriptor, &status);
    return identity_of(status);
}

Identity identity_of(const std::filesystem::path& path) {
    struct stat status{};
    ::stat(path.empty() ? "." : path.c_str(), &status);
    return identity_of(status);
}

/// Notes a call for the recording thread, if it succeeded, and leaves the call's `errno` as it was.
template <class Result>
Result noted(Result result, auto call) {
    const int error = errno;
    if (Recording* const recording = Recording::of_this_thread(); recording && result >= 0) {
        recording->note(call());
    }
    errno = error;
    return result;
}

} // namespace

// NOLINTBEGIN(bugprone-reserved-identifier,readability-identifier-naming): the linker's names
extern "C" {

ssize_t __real_write(int descriptor, const void* bytes, size_t size);
int __real_fsync(int descriptor);
int __real_fdatasync(int descriptor);
int __real_rename(const char* from, const char* to);

ssize_t __wrap_write(int descriptor, const void* bytes, size_t size) {
    return noted(__real_write(descriptor, bytes, size),
                 [&] { return Call{.kind = Kind::Write, .file = identity_of(descriptor)}; });
}

int __wrap_fsync(int descriptor) {
    return noted(__real_fsync(descriptor),
                 [&] { return Call{.kind = Kind::Flush, .file = identity_of(descriptor)}; });
}

int __wrap_fdatasync(int descriptor) {
    return noted(__real_fdatasync(descriptor),
                 [&] { return Call{.kind = Kind::Flush, .file = identity_of(descriptor)}; });
}

// What is renamed is known by its old name only before the call.
int __wrap_rename(const char* from, const char* to) {
    const std::filesystem::path old_name = from;
    const Identity file =
        Recording::of_this_thread() != nullptr ? identity_of(old_name) : Identity{};
    return noted(__real_rename(from, to), [&] {
        return Call{.kind = Kind::Rename,
                    .file = file,
                    .folder = identity_of(std::filesystem::path(to).parent_path()),
                    .old_folder = identity_of(old_name.parent_path())};
    });
}

} // extern "C"
// NOLINTEND(bugprone-reserved-identifier,readability-identifier-naming)

} // namespace sim::file::calls
