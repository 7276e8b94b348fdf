/*
 * Checks both states of ErrnoOr: one built from a string reports ok() with error 0 and keeps the
 * text, while failure(ENOENT) reports that errno and an empty value().
 */
#include "platform/base/ErrnoOr.h"

#include <cerrno>
#include <string>

#include <gtest/gtest.h>

namespace quarry {
namespace {

TEST(ErrnoOr, AValueIsNoErrorAndAFailureHoldsNoValue) {
    const ErrnoOr<std::string> value = std::string("text");
    EXPECT_TRUE(value.ok());
    EXPECT_EQ(value.error(), 0);
    EXPECT_EQ(value.value(), "text");

    const auto failure = ErrnoOr<std::string>::failure(ENOENT);
    EXPECT_FALSE(failure.ok());
    EXPECT_EQ(failure.error(), ENOENT);
    EXPECT_EQ(failure.value(), "");
}

} // namespace
} // namespace quarry
