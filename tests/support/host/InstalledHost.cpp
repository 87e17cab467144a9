/*
 * Resets the host when a test begins and checks it for leftovers when the test ends.
 */
#include "tests/support/host/InstalledHost.h"

#include <gtest/gtest.h>

InstalledHost::InstalledHost() {
    host::Reset();
}

InstalledHost::~InstalledHost() {
    // m_server is still registered here, because members end after this body.
    EXPECT_EQ(host::LiveObjects(), 0);
    EXPECT_EQ(host::TakeComplaints(), std::vector<std::string>());
}
