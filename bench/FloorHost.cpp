#include "bench/FloorHost.h"

#include "host/KItems.h"
#include "standins/client/Com.h"

namespace bench {

using client::Check;

namespace {

constexpr DWORD kListenerCookie = 1;

const Name kMethod(client::event::Method);
const Name kEventType(client::event::EventType);
const Name kItemStatus(client::event::ItemStatus);
const Name kItem(client::event::Item);
const Name kSerialNumber(client::event::SerialNumber);
const Name kDone(client::event::Done);
const Name kTotal(client::event::Total);
const Name kDoneItemCount(client::event::DoneItemCount);
const Name kTotalItemCount(client::event::TotalItemCount);
const Name kDoneItem(client::event::DoneItem);
const Name kTotalItem(client::event::TotalItem);

ComPtr<IClassFactory> ClassOf(const CLSID& classId) {
    ComPtr<IClassFactory> factory;
    Check(CoGetClassObject(classId, CLSCTX_INPROC_SERVER, nullptr, IID_PPV_ARGS(&factory)),
          "CoGetClassObject");
    return factory;
}

template <class Interface>
ComPtr<Interface> NewOf(IClassFactory& factory) {
    ComPtr<Interface> object;
    Check(factory.CreateInstance(nullptr, IID_PPV_ARGS(&object)), "CreateInstance");
    return object;
}

_variant_t ObjectValue(IUnknown* object) {
    return _variant_t(object);
}

}  // namespace

Bag::Bag(IKItem* item) {
    Check(item->GetProperties(&m_bag), "GetProperties");
}

_variant_t Bag::Get(const Name& property) const {
    _variant_t value;
    Check(m_bag->GetValue(property.name, property.ns, &value), "GetValue");
    return value;
}

std::wstring Bag::Text(const Name& property) const {
    _variant_t value = Get(property);
    if (value.vt == VT_EMPTY) return {};
    // A conversion to the type that the value has already would copy it.
    if (value.vt != VT_BSTR) {
        Check(VariantChangeType(&value, &value, 0, VT_BSTR), "VariantChangeType");
    }
    return {value.bstrVal, SysStringLen(value.bstrVal)};
}

bool Bag::Has(const Name& property) const {
    VARIANT_BOOL present = VARIANT_FALSE;
    Check(m_bag->HasValue(property.name, property.ns, &present), "HasValue");
    return present != VARIANT_FALSE;
}

void Bag::Set(const Name& property, const _variant_t& value) const {
    Check(m_bag->SetValue(property.name, property.ns, value), "SetValue");
}

void Bag::Add(const Name& property, const _variant_t& value) const {
    Check(m_bag->AddValue(value, property.name, property.ns), "AddValue");
}

FloorHost::FloorHost(const std::wstring& serialNumber)
    : m_items(ClassOf(__uuidof(KItem))),
      m_collections(ClassOf(__uuidof(KEnum))),
      m_dispatcher(client::CreateObject<IKEventDispatcher>(__uuidof(_KEventDispatcher))),
      m_listener(client::Listener::Create([](const client::Item&) {})),
      m_serialNumber(serialNumber.c_str()) {
    Check(m_dispatcher->AddListener(m_listener.Get(), kListenerCookie), "AddListener");
}

FloorHost::~FloorHost() {
    m_dispatcher->RemoveListener(kListenerCookie);
    m_listener->Close();
}

ComPtr<IKItem> FloorHost::NewItem() const {
    return NewOf<IKItem>(*m_items.Get());
}

ComPtr<IKEnum> FloorHost::NewCollection() const {
    return NewOf<IKEnum>(*m_collections.Get());
}

void FloorHost::ItemEvent(long method, long type, long status, IKItem* item) const {
    const ComPtr<IKItem> event = NewItem();
    const Bag bag(event.Get());
    bag.Set(kMethod, method);
    bag.Set(kEventType, type);
    bag.Set(kItemStatus, status);
    bag.Set(kItem, ObjectValue(item));
    Check(m_dispatcher->DispatchEvent(ObjectValue(event.Get())), "DispatchEvent");
}

void FloorHost::CompletedEvent(long method) const {
    constexpr long kCompleted = 1;
    const ComPtr<IKItem> event = NewItem();
    const Bag bag(event.Get());
    bag.Set(kMethod, method);
    bag.Set(kEventType, kCompleted);
    bag.Set(kItem, ObjectValue(nullptr));
    Check(m_dispatcher->DispatchEvent(ObjectValue(event.Get())), "DispatchEvent");
}

void FloorHost::ProgressEvent(long method, const Progress& progress, std::int64_t doneOfItem,
                              std::int64_t totalOfItem, IKItem* item) const {
    constexpr long kProgress = 2;
    const ComPtr<IKItem> event = NewItem();
    const Bag bag(event.Get());
    bag.Add(kMethod, method);
    bag.Add(kEventType, kProgress);
    bag.Add(kSerialNumber, m_serialNumber);
    bag.Add(kDone, progress.doneBytes);
    bag.Add(kTotal, progress.totalBytes);
    bag.Add(kDoneItemCount, progress.doneItems);
    bag.Add(kTotalItemCount, progress.totalItems);
    bag.Add(kDoneItem, doneOfItem);
    bag.Add(kTotalItem, totalOfItem);
    if (item) bag.Add(kItem, ObjectValue(item));
    Check(m_dispatcher->DispatchEvent(ObjectValue(event.Get())), "DispatchEvent");
}

ComPtr<IKItem> ItemAt(IKEnum* collection, long index) {
    VARIANT position{};
    position.vt = VT_INT;
    position.intVal = index;
    _variant_t element;
    Check(collection->GetItem(position, &element), "GetItem");
    return client::Query<IKItem>(client::ObjectIn(element));
}

long CountOf(IKEnum* collection) {
    long count = 0;
    Check(collection->GetCount(&count), "GetCount");
    return count;
}

void Append(IKEnum* collection, IKItem* item) {
    Check(collection->Add(ObjectValue(item), client::Missing()), "Add");
}

}  // namespace bench
