#include "host/KItem.h"

#include "host/KItemList.h"
#include "utility/XBstr.h"
#include "utility/XBufSafeArray.h"
#include "utility/XText.h"
#include "utility/XVariant.h"

CKItem CKItem::Clone() const {
    ComPtr<IKItem> copy;
    CallHost(m_item, &IKItem::Clone, CKValue::Missing().Get(), copy.GetAddressOf());
    return CKItem(std::move(copy));
}

std::wstring CKItem::ToText() const {
    BSTR text = nullptr;
    CallHost(m_item, &IKItem::ToText, CKValue::Missing().Get(), &text);
    const UniqueBstr owner(text);
    return std::wstring(TextOrEmpty(text));
}

bool CKItem::Has(const SKProperty& property) const {
    VARIANT_BOOL present = VARIANT_FALSE;
    CallHost(Properties(), &IKItemProperties::HasValue, property.name.Get(), property.ns.Get(),
             &present);
    return present != VARIANT_FALSE;
}

std::wstring CKItem::TextIfPresent(const SKProperty& property) const {
    return Has(property) ? Text(property) : std::wstring();
}

CKItemList CKItem::List(const KObjectProperty& property) const {
    return CKItemList(AskFor<IKEnum>(Value(property).ToObject()));
}

std::vector<std::wstring> CKItem::Texts(const KTextsProperty& property) const {
    return CXVariant::VariantToStringVector(Value(property).Get());
}

void CKItem::ReadBytes(const KBytesProperty& property, CXBufSafeArray& bytes) const {
    bytes.Attach(Value(property).Out(), false);
}

void CKItem::Remove(const SKProperty& property) const {
    CallHost(Properties(), &IKItemProperties::RemoveValue, property.name.Get(), property.ns.Get());
}

const ComPtr<IKItemProperties>& CKItem::Properties() const {
    if (!m_properties) CallHost(m_item, &IKItem::GetProperties, m_properties.GetAddressOf());
    return m_properties;
}

CKValue CKItem::Value(const SKProperty& property) const {
    CKValue value;
    CallHost(Properties(), &IKItemProperties::GetValue, property.name.Get(), property.ns.Get(),
             value.Out());
    return value;
}

void CKItem::SetValue(const SKProperty& property, const CKValue& value) const {
    CallHost(Properties(), &IKItemProperties::SetValue, property.name.Get(), property.ns.Get(),
             value.Get());
}

void CKItem::AddValue(const SKProperty& property, const CKValue& value) const {
    CallHost(Properties(), &IKItemProperties::AddValue, value.Get(), property.name.Get(),
             property.ns.Get());
}
