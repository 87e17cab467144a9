#include "standins/client/Item.h"

#include <algorithm>
#include <span>

namespace client {
namespace {

template <class Element>
std::span<Element> ElementsIn(const VARIANT& value, VARTYPE elementType) {
    if (value.vt == VT_EMPTY) return {};
    if (value.vt != (VT_ARRAY | elementType) || SafeArrayGetDim(value.parray) != 1) {
        throw ComError("Reading an array", DISP_E_TYPEMISMATCH);
    }
    return {static_cast<Element*>(value.parray->pvData), value.parray->rgsabound[0].cElements};
}

_variant_t NewArray(VARTYPE elementType, std::size_t count) {
    _variant_t value;
    value.parray = SafeArrayCreateVector(elementType, 0, count);
    if (!value.parray) throw ComError("SafeArrayCreateVector", E_OUTOFMEMORY);
    value.vt = VT_ARRAY | elementType;
    return value;
}

}  // namespace

std::vector<std::wstring> TextsIn(const VARIANT& value) {
    std::vector<std::wstring> texts;
    for (BSTR text : ElementsIn<BSTR>(value, VT_BSTR)) {
        texts.emplace_back(text, text + SysStringLen(text));
    }
    return texts;
}

Item Item::Create() {
    return Item(CreateObject<IKItem>(__uuidof(KItem)).Get());
}

ComPtr<IKItemProperties> Item::Bag() const {
    ComPtr<IKItemProperties> bag;
    Check(m_item ? m_item->GetProperties(&bag) : E_POINTER, "GetProperties");
    return bag;
}

bool Item::Has(Property property) const {
    VARIANT_BOOL present = VARIANT_FALSE;
    Check(Bag()->HasValue(_bstr_t(property.name), _bstr_t(property.ns), &present), "HasValue");
    return present != VARIANT_FALSE;
}

_variant_t Item::Value(Property property) const {
    _variant_t value;
    Check(Bag()->GetValue(_bstr_t(property.name), _bstr_t(property.ns), &value), "GetValue");
    return value;
}

_variant_t Item::ValueAs(Property property, VARTYPE type) const {
    _variant_t value = Value(property);
    Check(VariantChangeTypeEx(&value, &value, LOCALE_INVARIANT, 0, type), "VariantChangeTypeEx");
    return value;
}

std::wstring Item::Text(Property property) const {
    return TakeText(ValueAs(property, VT_BSTR).Detach().bstrVal);
}

std::int64_t Item::Integer(Property property) const {
    return ValueAs(property, VT_I8).llVal;
}

double Item::Real(Property property) const {
    return ValueAs(property, VT_R8).dblVal;
}

bool Item::Flag(Property property) const {
    return ValueAs(property, VT_BOOL).boolVal != VARIANT_FALSE;
}

std::vector<std::wstring> Item::Texts(Property property) const {
    return TextsIn(Value(property));
}

std::string Item::Bytes(Property property) const {
    const _variant_t value = Value(property);
    const std::span<char> bytes = ElementsIn<char>(value, VT_UI1);
    return {bytes.begin(), bytes.end()};
}

Item Item::ItemIn(Property property) const {
    return Item(ObjectIn(Value(property)));
}

Collection Item::CollectionIn(Property property) const {
    return Collection(ObjectIn(Value(property)));
}

Item Item::Set(Property property, const _variant_t& value) const {
    Check(Bag()->SetValue(_bstr_t(property.name), _bstr_t(property.ns), value), "SetValue");
    return *this;
}

Item Item::SetText(Property property, const std::wstring& text) const {
    return Set(property, text.c_str());
}

Item Item::SetInteger(Property property, std::int64_t number) const {
    return Set(property, number);
}

Item Item::SetTexts(Property property, const std::vector<std::wstring>& texts) const {
    const _variant_t array = NewArray(VT_BSTR, texts.size());
    std::ranges::transform(texts, ElementsIn<BSTR>(array, VT_BSTR).begin(),
                           [](const std::wstring& text) { return SysAllocString(text.c_str()); });
    return Set(property, array);
}

Item Item::SetBytes(Property property, std::string_view bytes) const {
    const _variant_t array = NewArray(VT_UI1, bytes.size());
    std::ranges::copy(bytes, ElementsIn<char>(array, VT_UI1).begin());
    return Set(property, array);
}

Item Item::SetCollection(Property property, const Collection& collection) const {
    return Set(property, static_cast<IUnknown*>(collection.Get()));
}

Item Item::Remove(Property property) const {
    Check(Bag()->RemoveValue(_bstr_t(property.name), _bstr_t(property.ns)), "RemoveValue");
    return *this;
}

Collection Collection::Of(const std::vector<Item>& items) {
    Collection collection(CreateObject<IKEnum>(__uuidof(KEnum)).Get());
    for (const Item& item : items) collection.Add(item);
    return collection;
}

IKEnum& Collection::Object() const {
    if (!m_collection) throw ComError("Using a collection", E_POINTER);
    return *m_collection.Get();
}

int Collection::Count() const {
    long count = 0;
    Check(Object().GetCount(&count), "GetCount");
    return count;
}

_variant_t Collection::Element(int index) const {
    _variant_t element;
    Check(Object().GetItem(_variant_t(index), &element), "GetItem");
    return element;
}

std::vector<Item> Collection::Items() const {
    const int count = Count();
    std::vector<Item> items;
    items.reserve(count);
    for (int index = 0; index < count; ++index) items.push_back((*this)[index]);
    return items;
}

std::vector<std::wstring> Collection::Texts(Property property) const {
    std::vector<std::wstring> texts;
    for (const Item& item : Items()) texts.push_back(item.Text(property));
    return texts;
}

Item Collection::Find(Property property, const std::wstring& text) const {
    ComPtr<IKItem> item;
    Check(Object().Find(_bstr_t(property.name), _bstr_t(property.ns), _variant_t(text.c_str()),
                        &item),
          "Find");
    return Item(item.Get());
}

void Collection::Add(const Item& item) const {
    Check(Object().Add(_variant_t(static_cast<IUnknown*>(item.Get())), Missing()), "Add");
}

}  // namespace client
