#pragma once

// The system's calls that the file layer makes, as its tests see them. The program of the file
// tests is linked with its own wrappers of the calls that write, flush, rename and wait (one file
// for each system), which pass every call on and, for a thread that records, note it first.

#include "support/numbers.hpp"

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace sim::file::calls {

/// A file or folder as the system knows it, whatever names lead to it: its device or volume, and
/// its number there.
struct Identity {
    u64 device = 0;
    u64 number = 0;

    friend bool operator==(const Identity&, const Identity&) = default;
};

enum class Kind : u8 { Write, Flush, Rename, Wait };

/// A call that succeeded.
struct Call {
    Kind kind = Kind::Write;
    Identity file;        ///< what was written to or flushed, or what was renamed
    Identity folder;      ///< of a rename: the folder of the new name
    Identity old_folder;  ///< of a rename: the folder of the old name
    bool lasting = false; ///< of a rename: it returned only once it was on disk
    u64 milliseconds = 0; ///< of a wait
};

/// Notes the calls of the thread that makes it, for as long as it lives.
class Recording {
public:
    Recording() : outer_(std::exchange(active(), this)) {}
    Recording(const Recording&) = delete;
    Recording& operator=(const Recording&) = delete;
    ~Recording() { active() = outer_; }

    const std::vector<Call>& calls() const { return calls_; }

    /// The length of each wait, in order.
    std::vector<u64> waits() const {
        std::vector<u64> lengths;
        for (const Call& call : calls_) {
            if (call.kind == Kind::Wait) {
                lengths.push_back(call.milliseconds);
            }
        }
        return lengths;
    }

    /// Has `action` run as the thread begins its `count`-th wait, counting from 1: what another
    /// program does while the file layer waits for it. The action may name the next.
    void on_wait(std::size_t count, std::function<void()> action) {
        wait_action_ = {count, std::move(action)};
    }

    /// For the wrappers: notes a call of the thread that made the recording.
    void note(const Call& call) {
        calls_.push_back(call);
        if (call.kind == Kind::Wait && ++waits_ == wait_action_.first) {
            std::exchange(wait_action_, {}).second();
        }
    }

    /// The recording of the calling thread, or null.
    static Recording* of_this_thread() { return active(); }

private:
    static Recording*& active() {
        thread_local Recording* recording = nullptr;
        return recording;
    }

    Recording* outer_;
    std::vector<Call> calls_;
    std::size_t waits_ = 0;
    std::pair<std::size_t, std::function<void()>> wait_action_;
};

} // namespace sim::file::calls
