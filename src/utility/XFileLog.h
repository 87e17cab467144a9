#pragma once

#include "utility/XLock.h"
#include "utility/XLogBase.h"

// Appends each message to a UTF-16 file that any number of processes may share. A file above its
// size limit is first renamed from "app.log" to "app_old.log".
class CXFileLog final : public CXLogBase {
public:
    void Init() noexcept override;
    void Log(CXLogLevel level, const std::wstring& text, bool force) noexcept override;
    bool IsDebugging() const noexcept override {
        return m_config.fileLogLevel >= CXLogLevel::Debug;
    }

private:
    // Under the file lock. A failure leaves the file where it is, to grow on.
    void RollOver() const noexcept;

    CXMutexLock m_fileLock;  // machine-wide, named after the file
};
