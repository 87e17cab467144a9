#include <windows.h>

#include <algorithm>
#include <mutex>
#include <new>
#include <utility>
#include <vector>

#include "host/KItems.h"
#include "standins/host/Lock.h"
#include "standins/host/Object.h"
#include "standins/host/PropertyKey.h"
#include "standins/host/Value.h"

namespace host {
namespace {

struct Property {
    const PropertyKey* key;
    Value value;
};

// Property lists grow in a heap of their own, so that how a client allocates around the items it
// makes does not decide how long the host takes to grow them.
class ListHeap {
public:
    ListHeap() : m_heap(HeapCreate(0, 0, 0)) {}
    ~ListHeap() { HeapDestroy(m_heap); }
    ListHeap(const ListHeap&) = delete;
    ListHeap& operator=(const ListHeap&) = delete;

    HANDLE Get() const { return m_heap; }

private:
    HANDLE m_heap;
};

const ListHeap listHeap;

template <class T>
struct ListAllocator {
    using value_type = T;

    ListAllocator() = default;
    template <class U>
    explicit ListAllocator(const ListAllocator<U>& /*other*/) {}

    T* allocate(std::size_t count) {
        void* const block = HeapAlloc(listHeap.Get(), 0, count * sizeof(T));
        if (!block) throw std::bad_alloc();
        return static_cast<T*>(block);
    }
    void deallocate(T* block, std::size_t /*count*/) { HeapFree(listHeap.Get(), 0, block); }

    friend bool operator==(const ListAllocator&, const ListAllocator&) = default;
};

using PropertyList = std::vector<Property, ListAllocator<Property>>;

// An item's property bag: an object with an identity of its own that shares the item's life.
class Properties final : public EarlyBound<IKItemProperties> {
public:
    Properties(Lifetime& item, PropertyList properties)
        : m_item(item), m_properties(std::move(properties)) {}

    PropertyList Snapshot() {
        const std::lock_guard lock(m_lock);
        return m_properties;
    }

    void Empty() { std::exchange(m_properties, {}); }

    STDMETHODIMP QueryInterface(REFIID iid, void** result) override {
        if (!result) return E_POINTER;
        *result = nullptr;
        if (iid != __uuidof(IKItemProperties) && iid != IID_IDispatch && iid != IID_IUnknown) {
            return E_NOINTERFACE;
        }
        *result = this;
        AddRef();
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return m_item.Retain(); }
    STDMETHODIMP_(ULONG) Release() override { return m_item.Drop(); }

    STDMETHODIMP GetValue(BSTR name, BSTR ns, VARIANT* value) override {
        return m_item.Serve([&] {
            ClearResult(value);
            const PropertyKey& key = AdmitFor(Method::GetValue, name, ns);
            const std::lock_guard lock(m_lock);
            if (const Property* const found = Find(key)) found->value.CopyTo(value);
        });
    }

    STDMETHODIMP SetValue(BSTR name, BSTR ns, VARIANT value) override {
        return m_item.Serve([&] {
            const PropertyKey& key = AdmitFor(Method::SetValue, name, ns, &value);
            Value copy(value);
            const std::lock_guard lock(m_lock);
            if (Property* const found = Find(key)) {
                found->value = std::move(copy);
            } else {
                Insert(key, std::move(copy));
            }
        });
    }

    STDMETHODIMP AddValue(VARIANT value, BSTR name, BSTR ns) override {
        return m_item.Serve([&] {
            const PropertyKey& key = AdmitFor(Method::AddValue, name, ns, &value);
            Value copy(value);
            const std::lock_guard lock(m_lock);
            Require(!Find(key), "a property that exists already");
            Insert(key, std::move(copy));
        });
    }

    STDMETHODIMP RemoveValue(BSTR name, BSTR ns) override {
        return m_item.Serve([&] {
            const PropertyKey& key = AdmitFor(Method::RemoveValue, name, ns);
            Value removed;
            const std::lock_guard lock(m_lock);
            if (Property* const found = Find(key)) {
                removed = std::move(found->value);
                m_properties.erase(m_properties.begin() + (found - m_properties.data()));
            }
        });
    }

    STDMETHODIMP HasValue(BSTR name, BSTR ns, VARIANT_BOOL* present) override {
        return m_item.Serve([&] {
            ClearResult(present);
            const PropertyKey& key = AdmitFor(Method::HasValue, name, ns);
            const std::lock_guard lock(m_lock);
            if (Find(key)) *present = VARIANT_TRUE;
        });
    }

    STDMETHODIMP Reserved7() override { return m_item.Reserved(); }
    STDMETHODIMP Reserved8() override { return m_item.Reserved(); }
    STDMETHODIMP Reserved9() override { return m_item.Reserved(); }
    STDMETHODIMP Reserved12() override { return m_item.Reserved(); }
    STDMETHODIMP Reserved15() override { return m_item.Reserved(); }
    STDMETHODIMP Reserved16() override { return m_item.Reserved(); }

private:
    static const PropertyKey& AdmitFor(Method method, BSTR name, BSTR ns,
                                       const VARIANT* value = nullptr) {
        const PropertyKey& key = PropertyKey::Of(name, ns);
        Check(Admit({.method = method, .property = key.name, .value = value}));
        return key;
    }

    Property* Find(const PropertyKey& key) {
        const auto found = std::ranges::find(m_properties, &key, &Property::key);
        return found == m_properties.end() ? nullptr : &*found;
    }

    void Insert(const PropertyKey& key, Value&& value) {
        constexpr std::size_t kUsualCount = 10;
        m_properties.reserve(kUsualCount);
        m_properties.push_back({&key, std::move(value)});
    }

    Lifetime& m_item;
    Lock m_lock;
    PropertyList m_properties;
};

// "name=value" on a line; a value that has no text is shown by its type.
std::wstring LineOf(const Property& property) {
    const VARIANT& value = property.value.Get();
    Value text;
    const bool converted =
        SUCCEEDED(VariantChangeType(text.Receive(), const_cast<VARIANT*>(&value), 0, VT_BSTR));
    return property.key->name + L'=' +
           (converted ? std::wstring(TextOf(text.Get().bstrVal))
                      : L"(type " + std::to_wstring(value.vt) + L')') +
           L'\n';
}

class Item final : public DualObject<IKItem, IKItemText> {
public:
    explicit Item(PropertyList properties) : m_bag(*this, std::move(properties)) {}

    STDMETHODIMP ToText(VARIANT option, BSTR* text) override {
        return Serve([&] {
            ClearResult(text);
            RequireMissing(option);
            Check(Admit({Method::ToText}));
            std::wstring lines;
            for (const Property& property : m_bag.Snapshot()) lines += LineOf(property);
            *text = SysAllocString(lines.c_str());
            Check(*text ? S_OK : E_OUTOFMEMORY);
        });
    }

    STDMETHODIMP GetProperties(IKItemProperties** bag) override {
        return Serve([&] {
            ClearResult(bag);
            Check(Admit({Method::GetProperties}));
            Retain();
            *bag = &m_bag;
        });
    }

    // The copy shares the objects that the properties refer to.
    STDMETHODIMP Clone(VARIANT option, IKItem** copy) override {
        return Serve([&] {
            ClearResult(copy);
            RequireMissing(option);
            Check(Admit({Method::Clone}));
            *copy = new Item(m_bag.Snapshot());
        });
    }

    STDMETHODIMP Reserved8() override { return Reserved(); }
    STDMETHODIMP Reserved9() override { return Reserved(); }
    STDMETHODIMP Reserved10() override { return Reserved(); }
    STDMETHODIMP Reserved11() override { return Reserved(); }
    STDMETHODIMP Reserved12() override { return Reserved(); }
    STDMETHODIMP Reserved13() override { return Reserved(); }
    STDMETHODIMP Reserved15() override { return Reserved(); }

private:
    void Empty() override { m_bag.Empty(); }

    Properties m_bag;
};

}  // namespace

IUnknown* NewItem() {
    return new Item({});
}

}  // namespace host
