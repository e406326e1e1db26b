#include "content/key_limits.hpp"

#include "support/text.hpp"

#include <algorithm>

namespace sim::content {
namespace {

/// The offset just behind the string that begins at `start`.
std::size_t end_of_string(std::string_view text, std::size_t start) {
    const char quote = text[start];
    const std::string_view triple = quote == '"' ? R"(""")" : "'''";
    const bool multi_line = text.substr(start).starts_with(triple);
    const std::string_view delimiter = multi_line ? triple : triple.substr(0, 1);

    for (std::size_t at = start + delimiter.size(); at < text.size(); ++at) {
        if (quote == '"' && text[at] == '\\') {
            ++at;
        } else if (text.substr(at).starts_with(delimiter)) {
            // A multi-line string may end in quotes of its own, right before its delimiter.
            return multi_line ? std::min(text.find_first_not_of(quote, at), text.size()) : at + 1;
        }
    }
    return text.size();
}

/// Follows just enough of TOML's punctuation to tell the dots of keys from those of numbers.
class KeyScan {
public:
    explicit KeyScan(std::string_view text) : text_(text) {}

    std::optional<KeyExcess> run() {
        while (at_ < text_.size() && !excess_) {
            step();
        }
        return excess_;
    }

private:
    void step() {
        switch (text_[at_]) {
        case '"':
        case '\'':
            at_ = end_of_string(text_, at_);
            return;
        case '#':
            at_ = text_.find('\n', at_);
            return;
        case '.':
            ++dots_;
            break;
        case '=':
            end_key(dots_);
            in_value_ = true;
            break;
        case '[':
        case '{':
            open_bracket();
            break;
        case ']':
        case '}':
            close_bracket();
            break;
        case '\n':
            in_value_ = depth_ > 0;
            [[fallthrough]];
        case ',':
            dots_ = 0;
            break;
        default:
            break;
        }
        ++at_;
    }

    void open_bracket() {
        if (depth_++ == 0) {
            bracket_start_ = at_;
        }
    }

    void close_bracket() {
        if (depth_ == 0) {
            return;
        }
        --depth_;
        if (depth_ > 0 || in_value_) {
            return;
        }
        const std::string_view header = text_.substr(bracket_start_, at_ - bracket_start_);
        if (first_array_header_.empty() && header.starts_with("[[")) {
            first_array_header_ = header;
        }
        end_key(header == first_array_header_ ? dots_ : dots_ + 1);
    }

    void end_key(std::size_t tables_opened) {
        tables_ += tables_opened;
        if (dots_ >= MAX_KEY_SEGMENTS) {
            excess_ = {at_, concat("a key has more than ", MAX_KEY_SEGMENTS, " dotted segments")};
        } else if (tables_ > MAX_OPENED_TABLES) {
            excess_ = {at_, concat("headers and dotted keys open more than ", MAX_OPENED_TABLES,
                                   " tables; inline tables have no such limit")};
        }
        dots_ = 0;
    }

    std::string_view text_;
    std::size_t at_ = 0;
    std::size_t depth_ = 0;         ///< brackets and braces that are open
    std::size_t bracket_start_ = 0; ///< where the outermost of them is
    bool in_value_ = false;         ///< behind the `=` of a top-level key
    std::size_t dots_ = 0;          ///< in the key or value at hand
    std::size_t tables_ = 0;
    std::string_view first_array_header_;
    std::optional<KeyExcess> excess_;
};

} // namespace

std::optional<KeyExcess> find_key_excess(std::string_view text) {
    return KeyScan(text).run();
}

} // namespace sim::content
