#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "connectivity/api/TelaResult.h"
#include "standins/client/Outcome.h"
#include "tests/support/Errors.h"

// For EXPECT_TRUE: S_OK, or else a failure that shows the result and the error XML.
testing::AssertionResult Succeeded(const client::Outcome& outcome);

// The collection of a call that must succeed; an empty one when it fails the test.
client::Collection ItemsOf(const client::Outcome& outcome);

// The codes of the entries, oldest first, without the trace entries. MSXML reads the XML.
Codes CodesOf(const std::wstring& errorXml);
// The same for a call that must have failed with error XML.
Codes CodesOf(const client::Outcome& outcome);

// The oldest TELAPI_errorcode; kTelaOk when there is none.
TelaResult ApiCodeOf(const std::wstring& errorXml);

// One attribute of every entry that has it, such as "sourcefunction".
std::vector<std::wstring> AttributesOf(const std::wstring& errorXml, const std::wstring& name);
