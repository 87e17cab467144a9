#pragma once

#include "host/Namespaces.h"

namespace client {

struct Property {
    const wchar_t* name;
    const wchar_t* ns;
};

// A property of the metadata vocabulary that has no constant below.
constexpr Property Metadata(const wchar_t* name) {
    return {name, VRX_NS};
}

// Of a transfer's configuration, and of the items in its Storages.
namespace config {
inline constexpr Property TransferCLSID{L"TransferCLSID", CONFIG_NS};
inline constexpr Property TransferEnumCLSID{L"TransferEnumCLSID", CONFIG_NS};
inline constexpr Property TransferType{L"TransferType", CONFIG_NS};
inline constexpr Property UID{L"UID", CONFIG_NS};
inline constexpr Property SerialNumber{L"SerialNumber", CONFIG_NS};
inline constexpr Property AcceptedTypes{L"AcceptedTypes", CONFIG_NS};
inline constexpr Property ProductCode{L"ProductCode", CONFIG_NS};
inline constexpr Property KCType{L"KCType", CONFIG_NS};
inline constexpr Property SoftwareVersion{L"SoftwareVersion", CONFIG_NS};
inline constexpr Property Manufacturer{L"Manufacturer", CONFIG_NS};
inline constexpr Property Model{L"Model", CONFIG_NS};
inline constexpr Property Name{L"Name", CONFIG_NS};
inline constexpr Property NumberOfStorages{L"NumberOfStorages", CONFIG_NS};
inline constexpr Property FreeMemory{L"FreeMemory", CONFIG_NS};
inline constexpr Property TotalMemory{L"TotalMemory", CONFIG_NS};
inline constexpr Property Storages{L"Storages", CONFIG_NS};
inline constexpr Property TargetStorageID{L"TargetStorageID", CONFIG_NS};
inline constexpr Property StorageID{L"StorageID", CONFIG_NS};
inline constexpr Property Location{L"Location", CONFIG_NS};
inline constexpr Property StorageName{L"StorageName", CONFIG_NS};
}  // namespace config

// Of an event.
namespace event {
inline constexpr Property Method{L"Method", EVENT_NS};
inline constexpr Property EventType{L"EventType", EVENT_NS};
inline constexpr Property ItemStatus{L"ItemStatus", EVENT_NS};
inline constexpr Property Item{L"Item", EVENT_NS};
inline constexpr Property ErrorXML{L"ErrorXML", EVENT_NS};
inline constexpr Property SerialNumber{L"SerialNumber", EVENT_NS};
inline constexpr Property Done{L"Done", EVENT_NS};
inline constexpr Property Total{L"Total", EVENT_NS};
inline constexpr Property DoneItem{L"DoneItem", EVENT_NS};
inline constexpr Property TotalItem{L"TotalItem", EVENT_NS};
inline constexpr Property DoneItemCount{L"DoneItemCount", EVENT_NS};
inline constexpr Property TotalItemCount{L"TotalItemCount", EVENT_NS};
inline constexpr Property DeviceEvent{L"DeviceEvent", EVENT_NS};
}  // namespace event

// Of a file, a playlist, or a playlist's reference to a track.
namespace prop {
inline constexpr Property Title{L"Title", VRX_NS};
inline constexpr Property ItemType{L"ItemType", VRX_NS};
inline constexpr Property Size{L"Size", VRX_NS};
inline constexpr Property URI{L"URI", VRX_NS};
inline constexpr Property LastModifiedDate{L"LastModifiedDate", VRX_NS};
inline constexpr Property CreationDate{L"CreationDate", VRX_NS};
inline constexpr Property Artist{L"Artist", VRX_NS};
inline constexpr Property Album{L"Album", VRX_NS};
inline constexpr Property StoragePath{L"StoragePath", ITEM_NS};
inline constexpr Property StorageFolderPath{L"StorageFolderPath", ITEM_NS};
inline constexpr Property RemoteID{L"RemoteID", ITEM_NS};
inline constexpr Property ThumbnailOnly{L"ThumbnailOnly", ITEM_NS};
inline constexpr Property DeviceItemID{L"DeviceItemID", ITEM_NS};
inline constexpr Property References{L"References", FS_NS};
inline constexpr Property ReferenceStoragePath{L"ReferenceStoragePath", FS_NS};
inline constexpr Property FileMissing{L"FileMissing", DATASTORE_NS};
inline constexpr Property ChangeType{L"MEDAPI_Item_Change_Type", DATASTORE_INTERNAL_NS};
inline constexpr Property ThumbnailSize{L"MEDAPI_Thumbnail_Size", DATASTORE_INTERNAL_NS};
inline constexpr Property ThumbnailData{L"MEDAPI_Thumbnail_Data", DATASTORE_INTERNAL_NS};
}  // namespace prop

}  // namespace client
