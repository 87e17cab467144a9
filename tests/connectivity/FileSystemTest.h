#pragma once

#include "connectivity/XTelaCore.h"
#include "connectivity/XTelaError.h"
#include "tests/support/Errors.h"
#include "tests/support/PhoneTest.h"

// A phone with drives, and its open file system.
class FileSystemTest : public PhoneTest {
protected:
    phone::Phone m_phone;
    CXTelaCore m_core;
    CXTELAFileSystem& m_files = m_core.GetFileSystem(m_phone.SerialNumber(), kTelaAnyMedium);
};

// Notes the progress of a copy.
class ProgressListener final : public IVOLAPINotify {
public:
    TelaResult OnFSOperationState(DWORD state, DWORD, DWORD done, DWORD) override {
        if (state == kTelaStateCopying) bytesDone = done;
        return kTelaOk;
    }
    TelaResult OnFSNotification(DWORD) override { return kTelaOk; }

    DWORD bytesDone = 0;
};
