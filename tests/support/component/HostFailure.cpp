/*
 * Counts down in a state shared with the host interception and fails the call that reaches 0.
 */
#include "tests/support/component/HostFailure.h"

HostFailure::HostFailure(std::size_t n, HRESULT failure)
    : m_state(std::make_shared<SState>(n)),
      m_interception([state = m_state, failure](const host::Call& call) {
          // With n = 2 the first counted call leaves 1 and passes, the second leaves 0 and fails,
          // and later ones pass here. With n = 0 no call fails, yet Happened is true from the
          // start.
          if (call.method == host::Method::GetClassObject || state->left == 0) return S_OK;
          if (--state->left > 0) return S_OK;
          state->failed = call.method;
          return failure;
      }) {}

bool HostFailure::HitACreation() const {
    const host::Method failed = m_state->failed;
    return Happened() &&
           (failed == host::Method::CreateItem || failed == host::Method::CreateCollection);
}
