#include "support/text.hpp"

#include <gtest/gtest.h>

namespace sim {
namespace {

TEST(Text, TellsUtf8FromOtherBytes) {
    for (const std::string_view text : {"", "plain", "\xc3\xa9", "\xe2\x82\xac", "\xf0\x9f\x98\x80",
                                        "\xed\x9f\xbf", "\xf4\x8f\xbf\xbf", "\x7f"}) {
        EXPECT_TRUE(is_utf8(text)) << text;
    }
    // A lone continuation byte, cut sequences, overlong forms, surrogates, beyond U+10FFFF.
    for (const std::string_view text :
         {"\x80", "a\xc3", "\xe2\x82", "\xc3(", "\xc0\x80", "\xe0\x80\x80", "\xf0\x80\x80\x80",
          "\xed\xa0\x80", "\xf4\x90\x80\x80", "\xf5\x80\x80\x80", "\xff"}) {
        EXPECT_FALSE(is_utf8(text)) << text;
    }
}

} // namespace
} // namespace sim
