#pragma once

#include <cstdint>
#include <string>

#include "host/KEvent.h"
#include "standins/client/Listener.h"
#include "standins/client/Properties.h"

// The host calls that the floor makes, as directly as COM allows: classes asked for once, names
// allocated once, no wrapper that converts.
namespace bench {

using client::ComPtr;

// A property's name and namespace, each a BSTR made once.
struct Name {
    explicit Name(client::Property property) : name(property.name), ns(property.ns) {}

    _bstr_t name;
    _bstr_t ns;
};

// The property bag of an item.
class Bag {
public:
    explicit Bag(IKItem* item);

    _variant_t Get(const Name& property) const;
    std::wstring Text(const Name& property) const;
    bool Has(const Name& property) const;
    void Set(const Name& property, const _variant_t& value) const;
    void Add(const Name& property, const _variant_t& value) const;

private:
    ComPtr<IKItemProperties> m_bag;
};

// The counters that a progress event carries.
struct Progress {
    std::int64_t doneBytes = 0;
    std::int64_t totalBytes = 0;
    std::int64_t doneItems = 0;
    std::int64_t totalItems = 0;
};

// The host's classes and an event dispatcher, which hands every event to the same kind of
// listener that hears the product.
class FloorHost {
public:
    explicit FloorHost(const std::wstring& serialNumber);
    ~FloorHost();

    FloorHost(const FloorHost&) = delete;
    FloorHost& operator=(const FloorHost&) = delete;

    ComPtr<IKItem> NewItem() const;
    ComPtr<IKEnum> NewCollection() const;

    void ItemEvent(long method, long type, long status, IKItem* item) const;
    // The event that ends every command that succeeds.
    void CompletedEvent(long method) const;
    void ProgressEvent(long method, const Progress& progress, std::int64_t doneOfItem,
                       std::int64_t totalOfItem, IKItem* item = nullptr) const;

private:
    ComPtr<IClassFactory> m_items;
    ComPtr<IClassFactory> m_collections;
    ComPtr<IKEventDispatcher> m_dispatcher;
    ComPtr<client::Listener> m_listener;
    const _bstr_t m_serialNumber;
};

// The element of a collection at an index.
ComPtr<IKItem> ItemAt(IKEnum* collection, long index);
long CountOf(IKEnum* collection);
void Append(IKEnum* collection, IKItem* item);

}  // namespace bench
