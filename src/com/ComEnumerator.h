/*
 * Walks a fixed list of elements for COM clients. Create wraps the list in a shared pointer, Next
 * and Skip both move through Advance, and a clone gets the same list with its own position and
 * lock. The lock guards only the position, because the elements do not change after creation.
 */
#pragma once

#include <algorithm>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "com/ComLock.h"
#include "com/ComObject.h"

// A standard enumerator over a snapshot, which it shares with its clones. `HandOut` makes of an
// element what Next gives its caller, with a reference of the caller's own.
template <class Enumeration, class Element, auto HandOut>
class CComEnumerator final : public CComObject<Enumeration> {
public:
    using Elements = std::vector<Element>;
    using Snapshot = std::shared_ptr<const Elements>;
    using Item = std::invoke_result_t<decltype(HandOut), const Element&>;

    static HRESULT Create(Elements elements, Enumeration** enumerator) {
        return CreateComObject<CComEnumerator>(nullptr, IID_PPV_ARGS(enumerator),
                                               std::make_shared<Elements>(std::move(elements)), 0);
    }

    CComEnumerator(Snapshot elements, size_t position)
        : m_elements(std::move(elements)), m_position(position) {}

    STDMETHODIMP Next(ULONG wanted, Item* items, ULONG* fetched) override {
        if (fetched) *fetched = 0;
        // The caller may leave out the count only when asking for one element; the result code
        // then tells whether it came.
        if (!items || (!fetched && wanted != 1)) return E_POINTER;
        // The range is claimed under the lock but converted outside it, so HandOut runs without
        // the lock and two threads never receive the same elements.
        const auto [first, count] = Advance(wanted);
        std::transform(first, first + count, items, HandOut);
        if (fetched) *fetched = count;
        return count == wanted ? S_OK : S_FALSE;
    }

    STDMETHODIMP Skip(ULONG wanted) override {
        return Advance(wanted).count == wanted ? S_OK : S_FALSE;
    }

    STDMETHODIMP Reset() override {
        const CComScopedLock lock(m_lock);
        m_position = 0;
        return S_OK;
    }

    STDMETHODIMP Clone(Enumeration** copy) override {
        const CComScopedLock lock(m_lock);
        return CreateComObject<CComEnumerator>(nullptr, IID_PPV_ARGS(copy), m_elements, m_position);
    }

private:
    struct SRange {
        const Element* first;
        size_t count;
    };

    SRange Advance(size_t wanted) {
        const CComScopedLock lock(m_lock);
        // The position never exceeds the size, so the subtraction cannot wrap. With 5 elements at
        // position 3, a request for 4 passes 2 and leaves the position at 5; Next then returns
        // S_FALSE.
        const SRange passed{m_elements->data() + m_position,
                            std::min(wanted, m_elements->size() - m_position)};
        m_position += passed.count;
        return passed;
    }

    const Snapshot m_elements;
    SRWLOCK m_lock = SRWLOCK_INIT;
    size_t m_position;
};
