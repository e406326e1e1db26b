/*
 * Resolves interface names for the library by a linear search, value functions first and class
 * functions after. A null name is looked up as an empty one, and an unmatched name gives a fault
 * and null.
 */
#include "host/interface.hpp"

#include <algorithm>
#include <array>

namespace host::detail {

InterfaceFunction get_proc(const char* name) {
    return shielded("get_proc", [&]() -> InterfaceFunction {
        const std::string_view wanted = name ? name : "";
        for (const auto functions : {value_functions(), class_functions()}) {
            const auto found = std::ranges::find(functions, wanted, &NamedFunction::name);
            if (found != functions.end()) {
                return found->function;
            }
        }
        engine().fault("get_proc: the engine has no function \"" + std::string(wanted) + "\"");
        return nullptr;
    });
}

} // namespace host::detail
