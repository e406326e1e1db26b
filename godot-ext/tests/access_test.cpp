/*
 * Walks one `AccessState` through shared and exclusive holds; each step depends on what the
 * earlier ones left held.
 */
#include "bindings/instance.hpp"

#include <gtest/gtest.h>

namespace quorvel::bindings {
namespace {

TEST(AccessState, SharesAmongReadersAndGivesAWriterTheObjectAlone) {
    AccessState state;
    ASSERT_TRUE(state.acquire(Access::Shared));
    ASSERT_TRUE(state.acquire(Access::Shared));
    EXPECT_FALSE(state.acquire(Access::Exclusive));
    state.release(Access::Shared);
    EXPECT_FALSE(state.acquire(Access::Exclusive)); // one reader is still there
    state.release(Access::Shared);

    // Succeeds only once both shared holds are released. While it lasts, it refuses a second
    // writer as well as readers.
    ASSERT_TRUE(state.acquire(Access::Exclusive));
    EXPECT_FALSE(state.acquire(Access::Exclusive));
    EXPECT_FALSE(state.acquire(Access::Shared));
    state.release(Access::Exclusive);
    EXPECT_TRUE(state.acquire(Access::Shared));
}

} // namespace
} // namespace quorvel::bindings
