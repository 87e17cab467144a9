#pragma once

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "kfilesystemtransfer/KFileSystemTransferLib.h"
#include "tests/support/Signal.h"
#include "tests/support/component/EventLog.h"
#include "tests/support/component/HostFailure.h"
#include "tests/support/component/Inputs.h"
#include "tests/support/component/Outcomes.h"
#include "tests/support/component/Platform.h"

// The fixtures of the tests that reach the real DLL through COM only.

using Texts = std::vector<std::wstring>;

// Everything is installed, and no phone is plugged in.
class ComponentTest : public testing::Test {
protected:
    // Writes a file on the PC and gives the item that sends it.
    client::Item PcFile(std::wstring_view name, std::string_view bytes,
                        const std::wstring& type = L"image/jpeg") const {
        return PcFileItem(m_pc.Write(name, bytes), type);
    }

    TempFolder m_pc;  // outside the platform's temporary folder
    Platform m_platform;
};

// One phone is plugged in. m_transfer holds the only reference to its transfer.
class TransferTest : public ComponentTest {
protected:
    explicit TransferTest(phone::Description description = phone::DrivePhone())
        : m_phone(std::move(description)) {}

    phone::Phone m_phone;
    client::Transfer m_transfer = OpenTransfer(m_phone);
    EventLog m_events{m_transfer.Get()};
};

enum class PathKind { Drive, Named };

inline void PrintTo(PathKind kind, std::ostream* stream) {
    *stream << (kind == PathKind::Drive ? "Drive" : "Named");
}

// The same for each kind of phone path:
//
//     INSTANTIATE_TEST_SUITE_P(, Suite, BothPathKinds(), testing::PrintToStringParamName());
class EitherPhoneTest : public TransferTest, public testing::WithParamInterface<PathKind> {
protected:
    EitherPhoneTest()
        : TransferTest(GetParam() == PathKind::Drive ? phone::DrivePhone() : phone::NamedPhone()) {}

    // A media folder of either kind of phone.
    std::wstring ImagesFolder() const {
        return GetParam() == PathKind::Drive ? LR"(C:\Data\Images\)" : LR"(\\Images\)";
    }
};

inline auto BothPathKinds() {
    return testing::Values(PathKind::Drive, PathKind::Named);
}
