#pragma once

// The engine's C interface as the host serves it: the function table behind `get_proc`.

#include "host/shield.hpp"

namespace host::detail {

/// The function of that name, or null (a fault) for a name the host does not serve.
InterfaceFunction get_proc(const char* name);

} // namespace host::detail
