#pragma once

// Marks what SimulatedPhone.dll exports. It has its own C++ runtime, so no exception may cross in
// either direction.
#ifdef SimulatedPhone_EXPORTS
#define PHONE_API __declspec(dllexport)
#else
#define PHONE_API __declspec(dllimport)
#endif
