/*
 * Implements a COM collection as a vector of VARIANT values behind a lock. A typical method clears
 * its result, passes Admit, and only then locks and touches m_elements. Append and Find read
 * through ElementsOf, which uses the public GetCount and GetItem, so they must not hold the lock
 * at that point. Values that Remove and Clear take out are kept in a local until the lock is free.
 */
#include <algorithm>
#include <iterator>
#include <mutex>
#include <vector>

#include "host/KItems.h"
#include "standins/host/Lock.h"
#include "standins/host/Object.h"
#include "standins/host/PropertyKey.h"
#include "standins/host/Value.h"

namespace host {
namespace {

std::vector<Value> ElementsOf(IKEnum& collection) {
    const Unsteered partOfAnotherCall;
    // The count is taken once, so an element that is added during the loop is left out.
    long count = 0;
    Check(collection.GetCount(&count));

    std::vector<Value> elements(count);
    VARIANT index{};
    index.vt = VT_INT;
    for (Value& element : elements) {
        Check(collection.GetItem(index, element.Receive()));
        ++index.intVal;
    }
    return elements;
}

// Null for an element that is no item.
ComPtr<IKItem> AsItem(const VARIANT& element) {
    ComPtr<IKItem> item;
    if ((element.vt == VT_UNKNOWN || element.vt == VT_DISPATCH) && element.punkVal) {
        // The result needs no check: a failure leaves item null, which is the answer for an object
        // of another kind.
        element.punkVal->QueryInterface(IID_PPV_ARGS(&item));
    }
    return item;
}

// The types must be the same, and the case of a text matters.
bool HoldsValue(IKItem& item, BSTR name, BSTR ns, VARIANT wanted) {
    const Unsteered partOfAnotherCall;
    ComPtr<IKItemProperties> bag;
    Check(item.GetProperties(&bag));
    Value value;
    Check(bag->GetValue(name, ns, value.Receive()));

    VARIANT found = value.Get();
    // VarCmp also compares numbers of different types, so without this line a VT_I4 of 5 could
    // match a VT_I8 of 5.
    if (found.vt != wanted.vt) return false;
    if (found.vt == VT_BSTR) return TextOf(found.bstrVal) == TextOf(wanted.bstrVal);
    return VarCmp(&found, &wanted, LOCALE_INVARIANT, 0) == VARCMP_EQ;
}

class Collection final : public DualObject<IKEnum> {
public:
    STDMETHODIMP GetItem(VARIANT index, VARIANT* element) override {
        return Serve([&] {
            ClearResult(element);
            Check(Admit({Method::GetItem}));
            // Held during the copy, so that no other thread can replace or erase the element
            // meanwhile.
            const std::lock_guard lock(m_lock);
            At(index)->CopyTo(element);
        });
    }

    STDMETHODIMP PutItem(VARIANT index, VARIANT element) override {
        return Serve([&] {
            Check(Admit({.method = Method::PutItem, .value = &element}));
            Value copy(element);
            const std::lock_guard lock(m_lock);
            *At(index) = std::move(copy);
        });
    }

    STDMETHODIMP Add(VARIANT element, VARIANT key) override {
        return Serve([&] {
            RequireMissing(key);
            Check(Admit({.method = Method::Add, .value = &element}));
            // Copied before locking: if the copy throws, the list is unchanged, and the lock is
            // held only for the move.
            Value copy(element);
            const std::lock_guard lock(m_lock);
            m_elements.push_back(std::move(copy));
        });
    }

    STDMETHODIMP Remove(VARIANT index) override {
        return Serve([&] {
            Check(Admit({Method::Remove}));
            // Declared before the lock and so destroyed after it. Releasing the last reference to
            // an object runs that object's code, which should not happen while the list is locked.
            Value removed;
            const std::lock_guard lock(m_lock);
            removed = std::move(*At(index));
            m_elements.erase(At(index));
        });
    }

    STDMETHODIMP GetCount(long* count) override {
        return Serve([&] {
            ClearResult(count);
            Check(Admit({Method::GetCount}));
            const std::lock_guard lock(m_lock);
            *count = std::ssize(m_elements);
        });
    }

    STDMETHODIMP Clear() override {
        return Serve([&] {
            Check(Admit({Method::Clear}));
            Empty();
        });
    }

    STDMETHODIMP Append(IKEnum* other) override {
        return Serve([&] {
            Require(other != nullptr, "a null collection");
            Check(Admit({Method::Append}));
            // Read before locking, because other may be this collection: appending [a, b] to
            // itself gives [a, b, a, b]. It also keeps two collections that append each other on
            // two threads from waiting for each other's lock.
            std::vector<Value> added = ElementsOf(*other);
            const std::lock_guard lock(m_lock);
            std::ranges::move(added, std::back_inserter(m_elements));
        });
    }

    STDMETHODIMP Find(BSTR name, BSTR ns, VARIANT value, IKItem** item) override {
        return Serve([&] {
            ClearResult(item);
            Check(Admit({Method::Find, PropertyKey::Of(name, ns).name, &value}));
            // Works on copies, so the items are called without the lock. The first match wins, and
            // without one the result stays null.
            for (const Value& element : ElementsOf(*this)) {
                ComPtr<IKItem> candidate = AsItem(element.Get());
                if (candidate && HoldsValue(*candidate.Get(), name, ns, value)) {
                    *item = candidate.Detach();
                    return;
                }
            }
        });
    }

    STDMETHODIMP Reserved7() override { return Reserved(); }
    STDMETHODIMP Reserved8() override { return Reserved(); }
    STDMETHODIMP Reserved9() override { return Reserved(); }
    STDMETHODIMP Reserved12() override { return Reserved(); }
    STDMETHODIMP Reserved13() override { return Reserved(); }
    STDMETHODIMP Reserved19() override { return Reserved(); }

private:
    void Empty() override {
        std::vector<Value> removed;
        const std::lock_guard lock(m_lock);
        // The list becomes empty in one step, and the old values are released after the lock.
        removed.swap(m_elements);
    }

    // Call it with m_lock held, and use the iterator before the list changes. With three elements,
    // 0 to 2 pass, while 3 and -1 are complaints. An empty list refuses every index, and VT_I4 is
    // refused too.
    std::vector<Value>::iterator At(const VARIANT& index) {
        Require(index.vt == VT_INT, "an index that is not VT_INT");
        Require(index.intVal >= 0 && index.intVal < std::ssize(m_elements),
                "an index out of range");
        return m_elements.begin() + index.intVal;
    }

    Lock m_lock;
    std::vector<Value> m_elements;
};

}  // namespace

// HandOut gives up the reference that comes with the new object once it has asked for the wanted
// interface.
IUnknown* NewCollection() {
    return new Collection;
}

}  // namespace host
