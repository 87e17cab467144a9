#pragma once

#include "standins/phone/inside/Sessions.h"

// Which phones are plugged in, and the notifications about that.
namespace phone::hub {

// In the order of their arrival.
const std::vector<std::shared_ptr<Device>>& Devices();
// Null when no such phone is plugged in.
std::shared_ptr<Device> Find(std::wstring_view serialNumber);

void Plug(const std::shared_ptr<Device>& device);
void Unplug(const std::shared_ptr<Device>& device);

// No notification starts for the manager's listener after this. May let go of the lock.
void RemoveListener(Manager& manager);
bool IsNotifying();

}  // namespace phone::hub
