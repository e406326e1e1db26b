#pragma once

// The system's loader of shared libraries, as the host needs it. A platform implements it in one
// file.

#include <filesystem>
#include <string>

namespace host::detail {

/// A shared library loaded into the process, until `close`.
class LoadedLibrary {
public:
    /// Loads it and resolves all its symbols. Throws `std::runtime_error` with the loader's reason.
    explicit LoadedLibrary(const std::filesystem::path& path);
    LoadedLibrary(const LoadedLibrary&) = delete;
    LoadedLibrary& operator=(const LoadedLibrary&) = delete;
    LoadedLibrary(LoadedLibrary&&) = delete;
    LoadedLibrary& operator=(LoadedLibrary&&) = delete;
    /// Closes it if `close` has not.
    ~LoadedLibrary();

    /// The exported function or datum of that name, or null.
    void* symbol(const char* name) const;

    /// Drops the process's reference to it: the loader's reason when that fails, or "".
    std::string close();

    /// Whether a library of that path is still mapped into the process.
    static bool is_loaded(const std::filesystem::path& path);

private:
    void* handle_;
};

} // namespace host::detail
