#pragma once

#include <cstdint>

namespace quorvel::bindings {

/// How a method takes the object: shared by any number of calls, or exclusively by one.
enum class Access : std::uint8_t { Shared, Exclusive };

/// Who holds the object now.
class AccessState {
public:
    /// False when `access` conflicts with the calls that hold it already.
    bool acquire(Access access) {
        if (exclusive_ || (access == Access::Exclusive && shared_ != 0)) {
            return false;
        }
        if (access == Access::Exclusive) {
            exclusive_ = true;
        } else {
            ++shared_;
        }
        return true;
    }

    void release(Access access) {
        if (access == Access::Exclusive) {
            exclusive_ = false;
        } else {
            --shared_;
        }
    }

private:
    std::uint32_t shared_ = 0;
    bool exclusive_ = false;
};

/// What the engine's object points to: the C++ object of the class, with what the bindings keep.
template <class Game>
struct Instance {
    void* object = nullptr; ///< the engine object that this one extends
    AccessState access;
    Game game;
};

} // namespace quorvel::bindings
