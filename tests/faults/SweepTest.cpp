#include <gtest/gtest.h>

#include "tests/faults/Checks.h"
#include "tests/support/component/Platform.h"

namespace {

constexpr FaultKind kFaultKinds[] = {FaultKind::ApiFailsOnce, FaultKind::ConnectionLost,
                                     FaultKind::HostFails, FaultKind::AbortDuring,
                                     FaultKind::ReleaseAndReload};

// Runs a scenario with its fault at the first call, then at the second, and so on, until the
// fault's call never comes. Each run starts afresh and ends with nothing left.
class Sweep : public testing::TestWithParam<std::tuple<Scenario, FaultKind, stage::Connection>> {
protected:
    const Scenario& m_scenario = std::get<0>(GetParam());
    const FaultKind m_kind = std::get<1>(GetParam());
    const stage::Connection m_connection = std::get<2>(GetParam());

    // False when the call never came.
    bool RunWithFaultAt(std::size_t n) {
        m_platform.Reset();
        stage::Stage stage(m_connection);
        if (m_scenario.refreshedBefore) Refresh(stage);

        bool fired = false;
        Performance faulty;
        {
            const Signal ended;
            Fault fault(m_kind, n);
            faulty = Perform(m_scenario, stage, &fault, ended);
            fired = fault.Fired();
            faulty.unreadItem = fault.UnreadItem();
            ExpectOneEnding(m_scenario, faulty, &fault);
        }
        ExpectReportsTrue(stage, m_platform.FetchFolder(), faulty);
        m_platform.ExpectNothingLeft();

        // Once the fault is gone, a new transfer does the same work.
        const Performance clean = Perform(m_scenario, stage, nullptr, Signal());
        ExpectOneEnding(m_scenario, clean);
        ExpectReportsTrue(stage, m_platform.FetchFolder(), clean);
        ExpectWorkDone(m_scenario, stage, faulty, clean);
        m_platform.ExpectNothingLeft();
        return fired;
    }

    Platform m_platform;

private:
    // The first refresh lists everything. Then the phone's owner changes something.
    void Refresh(stage::Stage& stage) {
        const Performance first = Perform(m_scenario, stage, nullptr, Signal());
        ASSERT_TRUE(first.Completed(m_scenario));
        stage.ChangeBehindThePcsBack();
    }
};

TEST_P(Sweep, EndsOnceLosesNothingAndLeavesNothing) {
    std::size_t n = 1;
    for (; !HasFailure(); ++n) {
        SCOPED_TRACE(testing::Message() << "The fault at call " << n);
        if (!RunWithFaultAt(n)) break;
    }
    EXPECT_GT(n, 1) << "The fault never came.";
}

std::string NameOf(const testing::TestParamInfo<Sweep::ParamType>& info) {
    const auto& [scenario, kind, connection] = info.param;
    return scenario.name + testing::PrintToString(kind) + testing::PrintToString(connection);
}

INSTANTIATE_TEST_SUITE_P(, Sweep,
                         testing::Combine(testing::ValuesIn(Scenarios()),
                                          testing::ValuesIn(kFaultKinds),
                                          testing::Values(stage::Connection::ChosenMedium,
                                                          stage::Connection::FirstMediumOnly)),
                         NameOf);

}  // namespace
