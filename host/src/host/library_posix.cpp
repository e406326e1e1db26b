/*
 * Wraps the `dlopen` family around one handle, which is null once the library is closed.
 */
#include "host/library.hpp"

#include <dlfcn.h>

#include <stdexcept>
#include <utility>

namespace host::detail {

LoadedLibrary::LoadedLibrary(const std::filesystem::path& path)
    : handle_(dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) {
    if (!handle_) {
        throw std::runtime_error("cannot load " + path.string() + ": " + dlerror());
    }
}

LoadedLibrary::~LoadedLibrary() {
    if (handle_) {
        dlclose(handle_);
    }
}

void* LoadedLibrary::symbol(const char* name) const {
    return dlsym(handle_, name);
}

std::string LoadedLibrary::close() {
    // Emptied before the call, so the destructor does not close again even when `dlclose` fails.
    void* const handle = std::exchange(handle_, nullptr);
    if (dlclose(handle) != 0) {
        return dlerror();
    }
    return {};
}

bool LoadedLibrary::is_loaded(const std::filesystem::path& path) {
    void* const left = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    // `RTLD_NOLOAD` loads nothing, but a handle it gives adds a reference; kept, it would itself
    // hold the library in the process.
    if (left) {
        dlclose(left);
    }
    return left != nullptr;
}

} // namespace host::detail
