#pragma once

#include "tests/faults/Performance.h"
#include "tests/faults/Scenario.h"
#include "tests/faults/Stage.h"

// What must hold after each performance, whatever the fault. Each fails the test otherwise.

// One final event, or two cancelled ones; none only when the host refused the command or that
// event. A synchronous caller's result agrees with it.
void ExpectOneEnding(const Scenario& scenario, const Performance& performance,
                     const Fault* fault = nullptr);

// Every item reported done is really on the phone or the PC, byte for byte, or really gone.
void ExpectReportsTrue(const stage::Stage& stage, const std::wstring& fetchFolder,
                       const Performance& performance);

// The performance without a fault has done the whole work, and nothing that the one with the fault
// did is lost: in particular, no change of the phone that a refresh cut short had to report.
void ExpectWorkDone(const Scenario& scenario, const stage::Stage& stage, const Performance& faulty,
                    const Performance& clean);
