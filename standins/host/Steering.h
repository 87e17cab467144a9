#pragma once

#include <windows.h>

#include <atomic>
#include <string>

#include "standins/host/Host.h"

// The objects' side of the steering.
namespace host {

inline std::atomic<long> liveObjects;

// Counts a call and offers it to the steering. A failure is the call's result.
HRESULT Admit(const Call& call);

void Complain(std::string complaint);

}  // namespace host
