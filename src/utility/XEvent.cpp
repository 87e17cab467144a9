#include "utility/XEvent.h"

#include "utility/XCatchChain.h"
#include "utility/XSystem.h"
#include "utility/XSystemError.h"

void CXEvent::Init(bool manualReset, bool initialState, std::wstring_view name) try {
    Close();
    CXKernelObjectIdentity identity(name, false);
    m_event = AdoptHandle(
        CreateEventW(identity.Attributes(), manualReset, initialState, identity.Name()));
    if (!m_event) throw LastSystemError().AddParameter(L"EventName", identity.Text());
} catch (...) {
    RethrowTraced();
}

bool CXEvent::WaitForEvent(DWORD milliseconds) const {
    return CXSystem::WaitForObject(m_event.get(), milliseconds);
}
