#include "utility/XLock.h"

#include <tuple>

#include "utility/XCatchChain.h"
#include "utility/XSystem.h"
#include "utility/XSystemError.h"

namespace {

UniqueHandle NewMutex(std::wstring_view name, bool global, Here where = {}) {
    CXKernelObjectIdentity identity(name, global);
    UniqueHandle mutex = AdoptHandle(CreateMutexW(identity.Attributes(), FALSE, identity.Name()));
    if (!mutex) throw LastSystemError(where).AddParameter(L"MutexName", identity.Text());
    return mutex;
}

}  // namespace

CXCOMLock::CXCOMLock() {
    if (!InitializeCriticalSectionAndSpinCount(&m_section, 0)) throw LastSystemError();
}

CXCOMLock::~CXCOMLock() {
    DeleteCriticalSection(&m_section);
}

bool CXCOMLock::Lock() {
    EnterCriticalSection(&m_section);
    return true;
}

void CXCOMLock::Unlock() {
    LeaveCriticalSection(&m_section);
}

CXMutexLock::~CXMutexLock() {
    Clear();
}

void CXMutexLock::Init(std::wstring_view name, bool global) try {
    Clear();
    m_mutex = NewMutex(name, global).release();
} catch (...) {
    RethrowTraced();
}

bool CXMutexLock::Lock() try {
    if (!m_mutex) Init();
    if (!CXSystem::WaitForObject(m_mutex, INFINITE)) return false;
    m_held = true;
    return true;
} catch (...) {
    RethrowTraced();
}

void CXMutexLock::Unlock() noexcept try {
    if (!m_mutex) return;
    // Cleared first: once the mutex is released, the flag is the next owner's.
    m_held = false;
    if (!ReleaseMutex(m_mutex)) {
        throw LastSystemError().AddParameter(L"ThreadID", GetCurrentThreadId(), false);
    }
} catch (...) {
    LogSwallowedText();
}

void CXMutexLock::Clear() noexcept {
    if (m_held) Unlock();
    const UniqueHandle closing(m_mutex.exchange(nullptr));
}

void CXMutexLock::Init() try {
    UniqueHandle mutex = NewMutex(L"", true);
    HANDLE none = nullptr;
    if (m_mutex.compare_exchange_strong(none, mutex.get())) std::ignore = mutex.release();
} catch (...) {
    RethrowTraced();
}

CXLockHolder::~CXLockHolder() {
    try {
        if (m_taken) m_lock.Unlock();
    } catch (...) {
        LogSwallowed();
    }
}
