/*
 * Wraps the Windows loader around one module handle, null once closed, and turns its error codes
 * into text.
 */
#include "host/library.hpp"

#include <windows.h>

#include <stdexcept>
#include <utility>

namespace host::detail {
namespace {

/// The loader's reason for the last failure, as a line of text.
std::string last_error() {
    // Read first, since later system calls may replace it.
    const DWORD code = GetLastError();
    char* text = nullptr;
    // With `FORMAT_MESSAGE_ALLOCATE_BUFFER` the system allocates the text and stores its address
    // through the cast pointer, so `LocalFree` must release it. On failure the pointer stays null,
    // which `LocalFree` accepts.
    const DWORD length = FormatMessageA(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<char*>(&text), 0, nullptr);
    std::string reason = length > 0 ? std::string(text, length) : "error";
    LocalFree(text);
    // System messages usually end in a line break, which would split the reason from the code
    // added after it.
    while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r')) {
        reason.pop_back();
    }
    return reason + " (" + std::to_string(code) + ")";
}

HMODULE module(void* handle) {
    return static_cast<HMODULE>(handle);
}

} // namespace

LoadedLibrary::LoadedLibrary(const std::filesystem::path& path)
    : handle_(LoadLibraryW(path.c_str())) {
    if (!handle_) {
        throw std::runtime_error("cannot load " + path.string() + ": " + last_error());
    }
}

LoadedLibrary::~LoadedLibrary() {
    if (handle_) {
        FreeLibrary(module(handle_));
    }
}

void* LoadedLibrary::symbol(const char* name) const {
    // A function pointer as a data pointer, as the loader's interface has it.
    return reinterpret_cast<void*>(GetProcAddress(module(handle_), name));
}

std::string LoadedLibrary::close() {
    // Zero means failure here, unlike `dlclose`. The handle is emptied either way, so the
    // destructor does not free it again.
    if (FreeLibrary(module(std::exchange(handle_, nullptr))) == 0) {
        return last_error();
    }
    return {};
}

bool LoadedLibrary::is_loaded(const std::filesystem::path& path) {
    // `GetModuleHandleW` adds no reference, so there is nothing to release.
    return GetModuleHandleW(path.c_str()) != nullptr;
}

} // namespace host::detail
