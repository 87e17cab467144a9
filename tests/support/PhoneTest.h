#pragma once

#include <ostream>

#include <gtest/gtest.h>

#include "standins/phone/Calls.h"
#include "standins/phone/Phone.h"
#include "standins/phone/Software.h"

// A test program that includes this links to the target `phone`.

// Installs the connectivity API. At its end, a complaint or unbalanced books fail the test.
class AuditedApi {
public:
    AuditedApi() { phone::Reset(); }
    ~AuditedApi() {
        EXPECT_TRUE(phone::WaitForNotifications());
        for (const std::string& line : phone::Audit()) ADD_FAILURE() << "The API: " << line;
        phone::Reset();
    }

private:
    phone::Installation m_installation;
};

// The audit comes after the members of a derived fixture are gone. No phone is plugged in yet.
class PhoneTest : public testing::Test {
private:
    AuditedApi m_api;
};

namespace phone {

inline void PrintTo(Function function, std::ostream* stream) {
    *stream << NameOf(function);
}

}  // namespace phone
