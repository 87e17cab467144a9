#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/KItems.h"
#include "standins/client/Com.h"
#include "standins/client/Properties.h"

// Items and collections are references: a copy names the same host object. A call that fails
// throws a ComError.
namespace client {

class Collection;

class Item {
public:
    static Item Create();

    // No item.
    Item() = default;
    explicit Item(IUnknown* object) : m_item(Query<IKItem>(object)) {}

    IKItem* Get() const { return m_item.Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Item& other) const { return Get() == other.Get(); }

    bool Has(Property property) const;
    _variant_t Value(Property property) const;
    VARTYPE TypeOf(Property property) const { return Value(property).vt; }

    // These convert. An absent property reads as empty, 0 or false.
    std::wstring Text(Property property) const;
    std::int64_t Integer(Property property) const;
    double Real(Property property) const;
    bool Flag(Property property) const;
    // These need the right type, or an absent property.
    std::vector<std::wstring> Texts(Property property) const;
    std::string Bytes(Property property) const;
    Item ItemIn(Property property) const;
    Collection CollectionIn(Property property) const;

    // The writers return the item, so that one expression can build it.
    Item Set(Property property, const _variant_t& value) const;
    Item SetText(Property property, const std::wstring& text) const;
    Item SetInteger(Property property, std::int64_t number) const;
    Item SetTexts(Property property, const std::vector<std::wstring>& texts) const;
    Item SetBytes(Property property, std::string_view bytes) const;
    Item SetCollection(Property property, const Collection& collection) const;
    Item Remove(Property property) const;

private:
    ComPtr<IKItemProperties> Bag() const;
    _variant_t ValueAs(Property property, VARTYPE type) const;

    ComPtr<IKItem> m_item;
};

class Collection {
public:
    static Collection Of(const std::vector<Item>& items);

    // No collection.
    Collection() = default;
    explicit Collection(IUnknown* object) : m_collection(Query<IKEnum>(object)) {}

    IKEnum* Get() const { return m_collection.Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    int Count() const;
    _variant_t Element(int index) const;
    Item operator[](int index) const { return Item(ObjectIn(Element(index))); }
    std::vector<Item> Items() const;
    // The property of every item, in their order.
    std::vector<std::wstring> Texts(Property property) const;
    // The first item whose property is exactly this text, or no item.
    Item Find(Property property, const std::wstring& text) const;

    void Add(const Item& item) const;

private:
    IKEnum& Object() const;

    ComPtr<IKEnum> m_collection;
};

// The texts of a VT_ARRAY of VT_BSTR; none for VT_EMPTY.
std::vector<std::wstring> TextsIn(const VARIANT& value);

}  // namespace client
