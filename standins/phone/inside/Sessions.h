#pragma once

#include <deque>
#include <memory>

#include "connectivity/api/TelaApi.h"
#include "standins/phone/Function.h"
#include "standins/phone/inside/Device.h"

// What stands behind a handle. A call that lets go of the lock keeps its session alive.
namespace phone {

struct Session {
    virtual ~Session() = default;

    bool IsLost() const { return device && device->unpluggings != unpluggings; }
    virtual bool HasListener() const { return false; }

    Function openedBy{};
    TelaHandle handle = 0;
    TelaHandle owner = 0;            // the content access of an operation or a log
    std::shared_ptr<Device> device;  // null for device management
    unsigned unpluggings = 0;        // the device's, when this was opened
};

struct Manager : Session {
    bool HasListener() const override { return listener; }

    IHUBAPIDeviceNotify* listener = nullptr;
    // Counts the listeners that came and went: a notification is only for the one of its time.
    unsigned registration = 0;
};

struct FileSystem : Session {
    bool HasListener() const override { return listener; }

    IVOLAPINotify* listener = nullptr;
    Folder* current = nullptr;
};

struct Access : Session {};

// Holds changes back until they are committed.
struct Operation : Session {
    struct Changes {
        std::vector<Playlist> toWrite;
        std::vector<DWORD> toDelete;
    } pending;
};

struct LogReading : Session {
    std::deque<Change> unread;
    std::int64_t end = 0;
};

}  // namespace phone
