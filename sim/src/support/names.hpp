#pragma once

#include "support/numbers.hpp"
#include "support/rng.hpp"

#include <string>
#include <unordered_set>

namespace sim::names {

/// Invents pronounceable names, and never the same one twice.
class NameGen {
public:
    /// A capitalised word of at least one syllable; it may have been handed out before.
    static std::string raw_word(rng::Rng& rng, u32 syllables);

    /// A new word of two or three syllables.
    std::string place(rng::Rng& rng);

    /// A new name made of a short stem and an ending such as "ia".
    std::string country(rng::Rng& rng);

private:
    using Inventor = std::string (*)(rng::Rng&);

    std::string unused(Inventor invent, rng::Rng& rng);

    std::unordered_set<std::string> used_;
};

} // namespace sim::names
