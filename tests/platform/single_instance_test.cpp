#include <gtest/gtest.h>

#include "platform/sdl_system.h"
#include "support/headless_game.h"

namespace quelbrin {
namespace {

TEST(SingleInstance, ASecondCopyIsRefusedUntilTheFirstEnds) {
    testing::TempDir dir;
    const std::string lock = dir.File("Quelbrin.lock");
    auto first = std::make_unique<SdlSystem>();
    ASSERT_TRUE(first->AcquireSingleInstance(lock));
    EXPECT_TRUE(first->AcquireSingleInstance(lock));  // asking again keeps what it holds
    SdlSystem second;
    EXPECT_FALSE(second.AcquireSingleInstance(lock));
    first.reset();
    SdlSystem third;
    EXPECT_TRUE(third.AcquireSingleInstance(lock));
}

}  // namespace
}  // namespace quelbrin
