#include <stdexcept>

#include <gtest/gtest.h>

#include "utility/XScopeExit.h"

namespace {

TEST(ScopeExit, SwallowsAnActionThatThrowsAndLetsTheScopeEndAsItWould) {
    bool after = false;
    {
        const ScopeExit fails([] { throw std::runtime_error("the action failed"); });
        const ScopeExit runs([&] { after = true; });
    }
    EXPECT_TRUE(after);

    // An action that throws while another exception ends its scope would end the process.
    const auto failsWhileUnwinding = [] {
        const ScopeExit fails([] { throw std::runtime_error("the action failed"); });
        throw std::logic_error("the scope's own error");
    };
    EXPECT_THROW(failsWhileUnwinding(), std::logic_error);
}

}  // namespace
