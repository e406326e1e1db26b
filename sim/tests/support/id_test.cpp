/*
 * Checks the typed identifiers and the lists and groups indexed by them, then the conversion of
 * reals to integers. A subscript takes only the list's own kind of identifier, which is settled at
 * compile time, and one out of range throws a Stop.
 */
#include "support/groups.hpp"
#include "support/id.hpp"
#include "support/numbers.hpp"

#include <gmock/gmock.h>

#include <cmath>

namespace sim {
namespace {

using AppleId = Id<struct AppleTag, u16>;
using PearId = Id<struct PearTag, u16>;

// Asks whether the subscript compiles at all. Pears share the apples' u16 and are still refused,
// as is a bare int.
template <class Key>
constexpr bool subscripts_apples = requires(IdList<AppleId, int> apples, Key key) { apples[key]; };
static_assert(subscripts_apples<AppleId> && !subscripts_apples<PearId> && !subscripts_apples<int>);

TEST(IdList, StopsWithTheCallersPositionOnAnIdOutOfRange) {
    const IdList<AppleId, int> apples{7, 8};
    EXPECT_EQ(apples[AppleId{1}], 8);
    // The line expected below is counted back from the check itself, so the subscript must stay
    // exactly two lines above it.
    try {
        FAIL() << apples[AppleId{2}];
    } catch (const Stop& stop) {
        EXPECT_EQ(stop.where().line(), __LINE__ - 2U);
        EXPECT_THAT(stop.where().file_name(), testing::EndsWith("id_test.cpp"));
        EXPECT_STREQ(stop.what(), "identifier 2 is out of range: the list has 2 entries");
    }
}

TEST(IdList, ListsEveryIdOfAFullList) {
    // The count of 65'536 does not fit the u16 of the identifier, so a loop that kept its end in
    // that type would wrap to 0 and list nothing.
    const IdList<AppleId, char> apples(65'536);
    EXPECT_EQ(std::ranges::distance(apples.ids()), 65'536);
    EXPECT_EQ(apples.ids().back(), AppleId{65'535});
}

TEST(Groups, KeepsTheOrderWithinEachGroup) {
    const Groups<AppleId, char> groups(3, [](auto add) {
        add(AppleId{2}, 'z');
        add(AppleId{0}, 'b');
        add(AppleId{2}, 'a');
    });
    const auto text = [&](AppleId id) { return std::string(groups[id].begin(), groups[id].end()); };
    EXPECT_EQ(text({0}), "b");
    EXPECT_EQ(text({1}), "");
    EXPECT_EQ(text({2}), "za");
    EXPECT_THROW(text({3}), Stop);
}

TEST(Saturate, IsDefinedForEveryReal) {
    EXPECT_EQ(saturate<u8>(254.9F), 254);
    EXPECT_EQ(saturate<u8>(-3.0F), 0);
    // 2^64 is one more than the largest u64. A plain cast of a real out of range, or of NaN, is
    // undefined.
    EXPECT_EQ(saturate<u64>(0x1p64F), std::numeric_limits<u64>::max());
    EXPECT_EQ(saturate<i32>(-2.9F), -2);
    EXPECT_EQ(saturate<i32>(2147483520.0F), 2147483520);
    EXPECT_EQ(saturate<i32>(-INFINITY), std::numeric_limits<i32>::min());
    EXPECT_EQ(saturate<i32>(NAN), 0);
}

} // namespace
} // namespace sim
