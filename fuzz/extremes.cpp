// Writes, for every number of a fuzz target's seed, copies of the seed with that number at the
// edges of the types that hold such numbers, so that the target meets each one at least once.
//
// usage: quorvel-extremes SEED DIRECTORY
// A seed of the packs target keeps its first byte, which says which file the text is. The copies
// are dealt out over DIRECTORY/0 to DIRECTORY/7, so that eight runs can share them.

#include <array>
#include <cctype>
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

/// 0, 1 and the largest value of each unsigned width, and of a signed 64-bit number.
constexpr std::size_t SHARES = 8;

constexpr std::array<std::string_view, 7> EDGES = {
    "0", "1", "255", "65535", "4294967295", "9223372036854775807", "18446744073709551615"};

struct Span {
    std::size_t begin = 0;
    std::size_t end = 0;
};

bool is_number_part(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0 || c == '.' || c == '-' || c == '+' ||
           c == 'e' || c == 'E' || c == '_';
}

/// The numbers outside strings and comments: runs of digits, with their sign and fraction.
std::vector<Span> numbers(std::string_view text, std::size_t from) {
    std::vector<Span> found;
    bool in_string = false;
    bool in_comment = false;
    for (std::size_t at = from; at < text.size(); ++at) {
        const char c = text[at];
        if (in_comment) {
            in_comment = c != '\n';
        } else if (in_string) {
            if (c == '\\') {
                ++at;
            } else {
                in_string = c != '"';
            }
        } else if (c == '"') {
            in_string = true;
        } else if (c == '#') {
            in_comment = true;
        } else if (std::isdigit(static_cast<unsigned char>(c)) != 0 || c == '-') {
            const bool starts =
                at == from || (std::isalnum(static_cast<unsigned char>(text[at - 1])) == 0 &&
                               text[at - 1] != '_');
            std::size_t end = at;
            while (end < text.size() && is_number_part(text[end])) {
                ++end;
            }
            if (starts && end > at + (c == '-' ? 1 : 0)) {
                found.push_back({at, end});
            }
            at = end - 1;
        }
    }
    return found;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: quorvel-extremes SEED DIRECTORY\n", stderr);
        return 2;
    }
    const std::ifstream file(argv[1], std::ios::binary);
    std::ostringstream read;
    read << file.rdbuf();
    const std::string seed = read.str();
    if (!file) {
        std::fputs("cannot read the seed\n", stderr);
        return 1;
    }
    // A packs seed begins with its selector byte, which is no text.
    const std::size_t text_start = !seed.empty() && seed.front() != '{' ? 1 : 0;
    for (std::size_t share = 0; share < SHARES; ++share) {
        std::filesystem::create_directories(std::filesystem::path(argv[2]) / std::to_string(share));
    }
    std::size_t written = 0;
    for (const Span number : numbers(seed, text_start)) {
        for (const std::string_view edge : EDGES) {
            const std::string variant =
                seed.substr(0, number.begin) + std::string(edge) + seed.substr(number.end);
            const std::filesystem::path path = std::filesystem::path(argv[2]) /
                                               std::to_string(written % SHARES) /
                                               (std::filesystem::path(argv[1]).filename().string() +
                                                "-" + std::to_string(written));
            ++written;
            std::ofstream(path, std::ios::binary) << variant;
        }
    }
    std::fputs((std::to_string(written) + " variants\n").c_str(), stdout);
    return 0;
}
