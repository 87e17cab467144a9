#pragma once

#include "host/KHostCall.h"
#include "host/KItems.h"
#include "host/KProperty.h"
#include "host/KValue.h"

class CKItemList;
class CXBufSafeArray;

// A reference to a host item, or to none. Copies refer to the same item, and each thread uses its
// own copy. A failed host call, and any use of no item, raise a _com_error.
class CKItem {
public:
    CKItem() = default;
    explicit CKItem(ComPtr<IKItem> item) : m_item(std::move(item)) {}

    explicit operator bool() const { return m_item.Get() != nullptr; }
    IKItem* Get() const { return m_item.Get(); }
    // A new reference, for an out parameter.
    IKItem* Share() const { return ComPtr<IKItem>(m_item).Detach(); }

    CKItem Clone() const;
    // The host's description of the whole item, for the log.
    std::wstring ToText() const;

    bool Has(const SKProperty& property) const;
    std::wstring Text(const SKProperty& property) const { return Value(property).ToText(); }
    std::int64_t Int64(const SKProperty& property) const { return Value(property).ToInt64(); }
    std::uint64_t UInt64(const SKProperty& property) const { return Value(property).ToUInt64(); }
    // Asks first whether the item has the property; empty when it has not.
    std::wstring TextIfPresent(const SKProperty& property) const;
    CKItemList List(const KObjectProperty& property) const;
    // These two raise "Invalid variant type" for a value that is no such array.
    std::vector<std::wstring> Texts(const KTextsProperty& property) const;
    void ReadBytes(const KBytesProperty& property, CXBufSafeArray& bytes) const;

    template <VARTYPE Type, class Value>
    void Set(const SKTypedProperty<Type, Value>& property,
             const std::type_identity_t<Value>& value) const {
        SetAs<Type, Value>(property, value);
    }
    // The same for a property whose type the caller's rule gives.
    template <VARTYPE Type, class Value>
    void SetAs(const SKProperty& property, const std::type_identity_t<Value>& value) const {
        SetValue(property, CKValue(Type, value));
    }
    // For a property that the item does not have yet.
    template <VARTYPE Type, class Value>
    void Add(const SKTypedProperty<Type, Value>& property,
             const std::type_identity_t<Value>& value) const {
        AddValue(property, CKValue(Type, value));
    }
    void Remove(const SKProperty& property) const;

private:
    const ComPtr<IKItemProperties>& Properties() const;
    CKValue Value(const SKProperty& property) const;
    void SetValue(const SKProperty& property, const CKValue& value) const;
    void AddValue(const SKProperty& property, const CKValue& value) const;

    ComPtr<IKItem> m_item;
    mutable ComPtr<IKItemProperties> m_properties;  // asked for on first use
};
