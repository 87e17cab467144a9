#pragma once

#include "host/KProperty.h"
#include "host/Namespaces.h"
#include "host/TransferCodes.h"

// The properties that this component reads and writes. The metadata of images, audio and video is
// listed with the rules that fill it.

namespace ns {

inline constexpr KNamespace Config = CONFIG_NS;
inline constexpr KNamespace Event = EVENT_NS;
inline constexpr KNamespace Item = ITEM_NS;
inline constexpr KNamespace FileSystem = FS_NS;
inline constexpr KNamespace DataStore = DATASTORE_NS;
inline constexpr KNamespace DataStoreInternal = DATASTORE_INTERNAL_NS;
inline constexpr KNamespace Rds = RDS_NS;
inline constexpr KNamespace Vrx = VRX_NS;

}  // namespace ns

// A file or playlist.
namespace prop {

inline constexpr KTextProperty Title{{L"Title", ns::Vrx}};
inline constexpr KTextProperty ItemType{{L"ItemType", ns::Vrx}};
inline constexpr KDateProperty LastModifiedDate{{L"LastModifiedDate", ns::Vrx}};
inline constexpr KDateProperty CreationDate{{L"CreationDate", ns::Vrx}};
inline constexpr KUInt32Property Size{{L"Size", ns::Vrx}};
inline constexpr KTextProperty URI{{L"URI", ns::Vrx}};
inline constexpr KTextProperty Artist{{L"Artist", ns::Vrx}};
inline constexpr KTextProperty Album{{L"Album", ns::Vrx}};
inline constexpr SKProperty FromGUID{L"FromGUID", ns::Vrx};
inline constexpr SKProperty ToGUID{L"ToGUID", ns::Vrx};

inline constexpr KTextProperty StoragePath{{L"StoragePath", ns::Item}};
inline constexpr KTextProperty StorageFolderPath{{L"StorageFolderPath", ns::Item}};
inline constexpr KTextProperty RemoteID{{L"RemoteID", ns::Item}};
inline constexpr KBoolProperty ThumbnailOnly{{L"ThumbnailOnly", ns::Item}};
inline constexpr KTextProperty DeviceItemID{{L"DeviceItemID", ns::Item}};
// Delete looks for a playlist's ID here only; hosts put it there themselves.
inline constexpr KTextProperty RdsDeviceItemID{{L"DeviceItemID", ns::Rds}};

inline constexpr KObjectProperty References{{L"References", ns::FileSystem}};
inline constexpr KTextProperty ReferenceStoragePath{{L"ReferenceStoragePath", ns::FileSystem}};

inline constexpr KBoolProperty FileMissing{{L"FileMissing", ns::DataStore}};
inline constexpr KIntProperty ChangeType{{L"MEDAPI_Item_Change_Type", ns::DataStoreInternal}};
inline constexpr KInt64Property ThumbnailSize{{L"MEDAPI_Thumbnail_Size", ns::DataStoreInternal}};
inline constexpr KBytesProperty ThumbnailData{{L"MEDAPI_Thumbnail_Data", ns::DataStoreInternal}};

}  // namespace prop

// The configuration item of a transfer, and the storage items in it.
namespace prop::config {

inline constexpr KTextProperty TransferCLSID{{L"TransferCLSID", ns::Config}};
inline constexpr KTextProperty TransferEnumCLSID{{L"TransferEnumCLSID", ns::Config}};
inline constexpr KTextProperty TransferType{{L"TransferType", ns::Config}};
inline constexpr KTextProperty UID{{L"UID", ns::Config}};
inline constexpr KTextProperty SerialNumber{{L"SerialNumber", ns::Config}};
inline constexpr KTextsProperty AcceptedTypes{{L"AcceptedTypes", ns::Config}};

inline constexpr KTextProperty ProductCode{{L"ProductCode", ns::Config}};
inline constexpr KUInt32Property KCType{{L"KCType", ns::Config}};
inline constexpr KTextProperty SoftwareVersion{{L"SoftwareVersion", ns::Config}};
inline constexpr KTextProperty Manufacturer{{L"Manufacturer", ns::Config}};
inline constexpr KTextProperty Model{{L"Model", ns::Config}};
inline constexpr KTextProperty Name{{L"Name", ns::Config}};

inline constexpr KUIntProperty NumberOfStorages{{L"NumberOfStorages", ns::Config}};
inline constexpr KObjectProperty Storages{{L"Storages", ns::Config}};
inline constexpr KTextProperty TargetStorageID{{L"TargetStorageID", ns::Config}};
inline constexpr KTextProperty StorageID{{L"StorageID", ns::Config}};
inline constexpr KTextProperty Location{{L"Location", ns::Config}};
inline constexpr KTextProperty StorageName{{L"StorageName", ns::Config}};
inline constexpr KInt64Property FreeMemory{{L"FreeMemory", ns::Config}};
inline constexpr KInt64Property TotalMemory{{L"TotalMemory", ns::Config}};

}  // namespace prop::config

// An event item.
namespace prop::event {

inline constexpr SKTypedProperty<VT_I4, TransferOperation> Method{{L"Method", ns::Event}};
inline constexpr SKTypedProperty<VT_I4, TransferEventType> EventType{{L"EventType", ns::Event}};
inline constexpr SKTypedProperty<VT_I4, TransferItemStatus> ItemStatus{{L"ItemStatus", ns::Event}};
inline constexpr SKTypedProperty<VT_INT, DeviceChange> DeviceEvent{{L"DeviceEvent", ns::Event}};
inline constexpr KObjectProperty Item{{L"Item", ns::Event}};
inline constexpr KTextProperty ErrorXML{{L"ErrorXML", ns::Event}};
inline constexpr KTextProperty SerialNumber{{L"SerialNumber", ns::Event}};

inline constexpr KInt64Property Done{{L"Done", ns::Event}};
inline constexpr KInt64Property Total{{L"Total", ns::Event}};
inline constexpr KInt64Property DoneItem{{L"DoneItem", ns::Event}};
inline constexpr KInt64Property TotalItem{{L"TotalItem", ns::Event}};
inline constexpr KInt64Property DoneItemCount{{L"DoneItemCount", ns::Event}};
inline constexpr KInt64Property TotalItemCount{{L"TotalItemCount", ns::Event}};

}  // namespace prop::event
