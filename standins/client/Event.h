#pragma once

#include <cstdint>
#include <string>

#include "standins/client/Item.h"

namespace client {

// In each of these, None stands for a property that the event does not have.
enum class Method { None, Send, Enum, Fetch, Delete };
enum class EventType {
    None = 0,
    Completed = 1,
    Progress = 2,
    Error = 3,
    Cancelled = 4,
    ItemSent = 5,
    ItemReceived = 6,  // listed or fetched
    ItemDeleted = 7,
    FullRefresh = 10,
};
enum class ItemStatus { None = 0, Done = 1, Failed = 2, Skipped = 4 };
enum class DeviceEvent { None, Added, Removed };

// Bytes for Send and Fetch, items for Delete, folders for Enum.
struct Progress {
    std::int64_t done;
    std::int64_t total;
    // Of the current item.
    std::int64_t doneItem;
    std::int64_t totalItem;
    std::int64_t doneItemCount;
    std::int64_t totalItemCount;

    bool operator==(const Progress&) const = default;
};

// An event of a transfer or of an enumerator, read out of its event item.
struct Event {
    explicit Event(const Item& eventItem);

    // Whether the operation has ended. A cancelled event can come twice.
    bool IsFinal() const {
        return type == EventType::Completed || type == EventType::Error ||
               type == EventType::Cancelled;
    }

    Item properties;
    Method method;
    EventType type;
    ItemStatus status;
    DeviceEvent device;
    Item item;
    std::wstring serialNumber;
    std::wstring errorXml;
    Progress progress{};
};

}  // namespace client
