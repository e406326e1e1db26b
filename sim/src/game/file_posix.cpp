#include "game/file.hpp"
#include "support/text.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>

namespace sim::file {
namespace {

namespace fs = std::filesystem;

using Status = struct stat;

constexpr mode_t NEW_FILE_MODE = 0666; ///< less the process's umask
constexpr mode_t PERMISSION_BITS = 07777;
constexpr int MAX_LINKS = 40;

std::unexpected<std::string> failure(int code = errno) {
    return std::unexpected(concat(std::generic_category().message(code), " (os error ", code, ')'));
}

/// Repeats a system call for as long as signals interrupt it.
auto uninterrupted(auto call) {
    auto result = call();
    while (result < 0 && errno == EINTR) {
        result = call();
    }
    return result;
}

class Descriptor {
public:
    Descriptor(const fs::path& path, int flags, mode_t mode = 0)
        : number_(uninterrupted([&] { return ::open(path.c_str(), flags | O_CLOEXEC, mode); })) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    // Whatever closing could report about a write, `flush` has reported already.
    ~Descriptor() {
        if (is_open()) {
            ::close(number_);
        }
    }

    bool is_open() const { return number_ >= 0; }
    int number() const { return number_; }

    bool flush() const {
        return uninterrupted([&] { return ::fsync(number_); }) == 0;
    }

private:
    int number_;
};

/// What is at `path`, behind any links: a regular file, or nothing.
Result<std::optional<Status>> find_regular(const std::string& path) {
    if (path.contains('\0')) { // the system would take it for the end, and use another file
        return std::unexpected("the path contains a NUL byte");
    }
    Status status{};
    if (::stat(path.c_str(), &status) != 0) {
        if (errno == ENOENT) {
            return std::nullopt;
        }
        return failure();
    }
    if (S_ISDIR(status.st_mode)) {
        return failure(EISDIR);
    }
    if (!S_ISREG(status.st_mode)) {
        return std::unexpected("not a regular file");
    }
    return status;
}

/// The name that a chain of symbolic links ends in, whether or not a file has it yet.
Result<fs::path> follow_links(fs::path path) {
    for (int links = 0; links <= MAX_LINKS; ++links) {
        std::error_code not_a_link;
        const fs::path next = fs::read_symlink(path, not_a_link);
        if (not_a_link) {
            return path;
        }
        path.replace_filename(next);
    }
    return failure(ELOOP);
}

/// As far as the file system and our rights go: a save is worth more than its attributes.
void copy_permissions(const Status& from, const Descriptor& to) {
    if (::fchown(to.number(), from.st_uid, from.st_gid) != 0) {
        std::ignore = ::fchown(to.number(), static_cast<uid_t>(-1), from.st_gid);
    }
    ::fchmod(to.number(), from.st_mode & PERMISSION_BITS);
}

Result<void> write_to_disk(const Descriptor& file, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t count =
            uninterrupted([&] { return ::write(file.number(), bytes.data(), bytes.size()); });
        if (count < 0) {
            return failure();
        }
        if (count == 0) {
            return std::unexpected("the write stopped short");
        }
        bytes.remove_prefix(static_cast<std::size_t>(count));
    }
    return file.flush() ? Result<void>() : failure();
}

/// Gives a temporary file the name of `target` once its bytes are safely on disk.
Result<void> fill_and_rename(const Descriptor& file, const fs::path& temporary,
                             const fs::path& target, std::string_view bytes) {
    Result<void> result = write_to_disk(file, bytes);
    if (result && std::rename(temporary.c_str(), target.c_str()) != 0) {
        result = failure();
    }
    if (!result) {
        ::unlink(temporary.c_str());
    } else if (const Descriptor directory(target.parent_path() / ".", O_RDONLY);
               directory.is_open()) {
        directory.flush(); // makes the new name last; not every file system can
    }
    return result;
}

Result<void> replace_by_temporary(const fs::path& target, const std::optional<Status>& old,
                                  std::string_view bytes) {
    const mode_t mode = old ? old->st_mode & NEW_FILE_MODE : NEW_FILE_MODE;
    for (unsigned attempt = 0;; ++attempt) {
        // The target's own name is no part of it: that may be as long as a name can be.
        const fs::path temporary =
            target.parent_path() / concat(".quorvel-", ::getpid(), '-', attempt, ".tmp");
        const Descriptor file(temporary, O_WRONLY | O_CREAT | O_EXCL, mode);
        if (file.is_open()) {
            if (old) {
                copy_permissions(*old, file);
            }
            return fill_and_rename(file, temporary, target, bytes);
        }
        if (errno != EEXIST) {
            return failure();
        }
    }
}

} // namespace

Result<std::string> read(const std::string& path) {
    const Result<std::optional<Status>> status = find_regular(path);
    if (!status) {
        return std::unexpected(status.error());
    }
    if (!*status) {
        return failure(ENOENT);
    }
    const auto size = static_cast<std::size_t>((*status)->st_size);
    if (size > MAX_SIZE) {
        return failure(EFBIG);
    }
    const Descriptor file(path, O_RDONLY | O_NONBLOCK);
    if (!file.is_open()) {
        return failure();
    }

    // The size is only a hint: another save may have taken the name in the meantime.
    std::string bytes;
    bytes.reserve(size);
    std::array<char, 16'384> block;
    while (bytes.size() <= MAX_SIZE) {
        const ssize_t count =
            uninterrupted([&] { return ::read(file.number(), block.data(), block.size()); });
        if (count < 0) {
            return failure();
        }
        if (count == 0) {
            return bytes;
        }
        bytes.append(block.data(), static_cast<std::size_t>(count));
    }
    return failure(EFBIG);
}

Result<void> replace(const std::string& path, std::string_view bytes) {
    if (bytes.size() > MAX_SIZE) { // it could not be read again
        return failure(EFBIG);
    }
    const Result<std::optional<Status>> old = find_regular(path);
    if (!old) {
        return std::unexpected(old.error());
    }
    // Renaming asks only the directory for permission, and would override a write protection.
    if (*old && ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) {
        return failure();
    }
    if (const fs::path directory = fs::path(path).parent_path(); !directory.empty()) {
        std::error_code error;
        fs::create_directories(directory, error);
        if (error) {
            return failure(error.value());
        }
        // The path may name one of the directories just made, as "saves/" does.
        if (const Result<std::optional<Status>> made = find_regular(path); !made) {
            return std::unexpected(made.error());
        }
    }
    const Result<fs::path> target = follow_links(path);
    if (!target) {
        return std::unexpected(target.error());
    }
    return replace_by_temporary(*target, *old, bytes);
}

} // namespace sim::file
