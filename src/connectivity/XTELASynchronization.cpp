#include "connectivity/XTELASynchronization.h"

#include "connectivity/XTelaError.h"
#include "connectivity/api/TelaStubs.h"
#include "utility/XCatchChain.h"

void CXTELASynchronization::Clear() try {
    if (IsOpen()) CheckTela(TELACloseSA(m_handle));
    m_handle.Take();
    m_family.Reset();
} catch (...) {
    RethrowTraced();
}
