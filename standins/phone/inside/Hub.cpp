/*
 * Tracks the plugged phones and tells registered listeners of changes from a separate thread. Plug
 * and Unplug change the list, then Announce queues messages, which DeliverAll hands out one by one
 * in that order. The list, the queue and the delivery record are shared under the lock, which
 * callers hold and which is let go while a listener runs. RemoveListener makes queued messages
 * stale through the registration number.
 */
#include "standins/phone/inside/Hub.h"

#include <thread>

#include "standins/phone/inside/Books.h"
#include "standins/phone/inside/Lock.h"

namespace phone::hub {
namespace {

// No listener can guard itself against a call that has been decided on but has not reached it yet.
// So a notification is given this long to get there before its listener is told it is free to go.
constexpr DWORD kHeadStartMs = 50;

using Message = std::function<void(IHUBAPIDeviceNotify&)>;

// The weak pointer lets a session end while messages for it are queued; the registration ties the
// message to the listener of that time.
struct Notification {
    std::weak_ptr<Manager> manager;
    unsigned registration;
    Message message;
};

struct Delivery {
    const Manager* manager = nullptr;
    DWORD thread = 0;
    DWORD startTick = 0;
};

std::vector<std::shared_ptr<Device>> g_devices;
std::deque<Notification> g_queue;
bool g_notifying = false;
Delivery g_delivery;

void Deliver(const Notification& notification) {
    // Keeps the manager alive while the lock is open below, when its session may be closed.
    const std::shared_ptr<Manager> manager = notification.manager.lock();
    if (!manager || manager->registration != notification.registration) return;
    IHUBAPIDeviceNotify& listener = *manager->listener;
    g_delivery = {manager.get(), GetCurrentThreadId(), GetTickCount()};
    {
        // Without this, a listener that waits for another thread's call into the API could block
        // both.
        const Unlocked unlocked;
        notification.message(listener);
    }
    g_delivery = {};
    WakeWaiters();
}

// The API's own thread, which lives while there is something to deliver.
void DeliverAll() {
    const Locked lock;
    // The entry is removed after its delivery. Others may be queued meanwhile, as adding to the
    // end of a deque leaves references to its elements intact.
    for (; !g_queue.empty(); g_queue.pop_front()) Deliver(g_queue.front());
    // Cleared under the same lock that found the queue empty, so a later Announce starts a new
    // thread and no message is stranded.
    g_notifying = false;
    WakeWaiters();
}

void Announce(const Message& message) {
    for (const auto& [handle, session] : TheBooks().Sessions()) {
        const auto manager = std::dynamic_pointer_cast<Manager>(session);
        if (!manager || !manager->listener) continue;
        g_queue.push_back({manager, manager->registration, message});
        g_queue.push_back(
            {manager, manager->registration, &IHUBAPIDeviceNotify::OnDeviceListUpdated});
        if (!std::exchange(g_notifying, true)) std::thread(DeliverAll).detach();
    }
}

}  // namespace

const std::vector<std::shared_ptr<Device>>& Devices() {
    return g_devices;
}

std::shared_ptr<Device> Find(std::wstring_view serialNumber) {
    for (const auto& device : g_devices) {
        if (SameName(device->Described().serialNumber, serialNumber)) return device;
    }
    return nullptr;
}

void Plug(const std::shared_ptr<Device>& device) {
    if (std::exchange(device->plugged, true)) return;
    g_devices.push_back(device);
    // Takes a copy of the serial number, since the message is delivered later, when the phone may
    // have been described anew.
    Announce([serialNumber = device->Described().serialNumber](IHUBAPIDeviceNotify& listener) {
        listener.OnDeviceAdded(serialNumber.c_str(), 0);
    });
}

void Unplug(const std::shared_ptr<Device>& device) {
    if (!std::exchange(device->plugged, false)) return;
    // Counted up so that connections from before stay invalid even after the phone is plugged in
    // again.
    ++device->unpluggings;
    std::erase(g_devices, device);
    Announce([serialNumber = device->Described().serialNumber](IHUBAPIDeviceNotify& listener) {
        listener.OnDeviceRemoved(serialNumber.c_str(), 0);
    });
}

void RemoveListener(Manager& manager) {
    manager.listener = nullptr;
    ++manager.registration;

    // Unsigned subtraction stays right when the tick count wraps. A delivery begun 20 ms ago is
    // waited for 30 ms at most.
    const DWORD running = GetTickCount() - g_delivery.startTick;
    // A listener that removes itself from within its own notification would otherwise wait for
    // itself.
    if (g_delivery.thread == GetCurrentThreadId() || running >= kHeadStartMs) return;
    WaitUntil([&] { return g_delivery.manager != &manager; }, kHeadStartMs - running);
}

bool IsNotifying() {
    return g_notifying;
}

}  // namespace phone::hub
