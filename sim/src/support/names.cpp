/*
 * Builds words out of drawn syllables and turns them into names that one `NameGen` does not give
 * twice. `place` and `country` each hand a plain inventing function to `unused`, which draws
 * candidates until its set accepts one. The result hangs on the generator's state and the names
 * already used, so a change to a table or to the number of draws changes the names that follow.
 */
#include "support/names.hpp"

#include "support/text.hpp"

#include <array>
#include <string_view>

namespace sim::names {
namespace {

// Entries that stand twice, and the empty codas, weight the draw.
constexpr auto ONSETS = std::to_array<std::string_view>(
    {"b",  "d",  "g",  "k",  "l",  "m",  "n",  "r",  "s", "t", "v", "z",
     "br", "dr", "gr", "kr", "st", "tr", "th", "sh", "h", "f", "p", "ch"});
// Of the 11 entries, a, e and o fill two each, so each of them comes up about 2 times in 11.
constexpr auto NUCLEI =
    std::to_array<std::string_view>({"a", "e", "i", "o", "u", "a", "e", "o", "ai", "ei", "au"});
// Three of the 12 are empty: about a quarter of the codas drawn add nothing.
constexpr auto CODAS =
    std::to_array<std::string_view>({"", "", "", "n", "r", "l", "s", "th", "m", "k", "nd", "rn"});
constexpr auto COUNTRY_SUFFIXES = std::to_array<std::string_view>(
    {"ia", "and", "or", "ar", "esh", "ovia", "an", "ium", "ona", "eth", "ara", "ic"});

/// Collisions after which a name is made unique by a number instead.
constexpr int MAX_TRIES = 64;

template <std::size_t N>
std::string_view pick(const std::array<std::string_view, N>& table, rng::Rng& rng) {
    return table[rng.below(N)];
}

std::string word_of_either_length(rng::Rng& rng, u32 fewest_syllables) {
    // The top bit of one draw is 0 or 1, so a minimum of 2 gives 2 or 3 syllables.
    const auto coin = static_cast<u32>(rng.next_u64() >> 63);
    return NameGen::raw_word(rng, fewest_syllables + coin);
}

std::string invent_place(rng::Rng& rng) {
    return word_of_either_length(rng, 2);
}

std::string invent_country(rng::Rng& rng) {
    std::string stem;
    while (stem.size() < 2) {
        stem = word_of_either_length(rng, 1);
        // "Korai" is cut to "Kor", which can become "Koria"; "Ai" is cut to "A", too short, and
        // the loop draws again.
        stem.erase(stem.find_last_not_of("aeiou") + 1); // the capital letter always stays
    }
    return concat(stem, pick(COUNTRY_SUFFIXES, rng));
}

} // namespace

std::string NameGen::raw_word(rng::Rng& rng, u32 syllables) {
    std::string word;
    for (u32 syllable = 1; syllable <= syllables; ++syllable) {
        // Only a first syllable can lack its onset, one time in four; later ones skip this draw
        // altogether.
        if (syllable > 1 || rng.below(4) != 0) {
            word += pick(ONSETS, rng);
        }
        word += pick(NUCLEI, rng);
        if (syllable == syllables || rng.below(3) == 0) {
            word += pick(CODAS, rng);
        }
    }
    // Table entries are lower-case ASCII, which the subtraction needs. With 0 syllables the word
    // is empty and `at` throws.
    word.at(0) = static_cast<char>(word.at(0) - 'a' + 'A');
    return word;
}

std::string NameGen::place(rng::Rng& rng) {
    return unused(invent_place, rng);
}

std::string NameGen::country(rng::Rng& rng) {
    return unused(invent_country, rng);
}

std::string NameGen::unused(Inventor invent, rng::Rng& rng) {
    for (int tries = 0; tries < MAX_TRIES; ++tries) {
        if (const auto [name, is_new] = used_.insert(invent(rng)); is_new) {
            return *name;
        }
    }
    // Invented names have no digits, and the set grows with each name handed out, so a number such
    // as the 70 in "Koria 70" is not used twice and this insert succeeds.
    return *used_.insert(concat(invent(rng), ' ', used_.size())).first;
}

} // namespace sim::names
