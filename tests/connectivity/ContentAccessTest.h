#pragma once

#include <string>
#include <vector>

#include "connectivity/XTelaCore.h"
#include "connectivity/XTelaError.h"
#include "tests/support/Errors.h"
#include "tests/support/PhoneTest.h"

// One phone, and its content access, which opens when it is first asked for.
class ContentAccessTest : public PhoneTest {
protected:
    using Function = phone::Function;
    using Names = std::vector<std::wstring>;

    CXTELAContentAccess& Access() {
        return m_core.GetContentAccess(m_phone.SerialNumber(), kTelaAnyMedium);
    }

    phone::Phone m_phone;
    CXTelaCore m_core;
};
