#include "bench/Census.h"

#include <windows.h>

#include <tlhelp32.h>
#include <winternl.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "standins/client/Heap.h"

namespace bench {
namespace {

constexpr NTSTATUS kLengthMismatch = static_cast<NTSTATUS>(0xC0000004);

// The system's list of every process's handles, grown until it fits.
std::vector<BYTE> HandleList() {
    std::vector<BYTE> list(64 << 10);
    for (;;) {
        ULONG needed = 0;
        const NTSTATUS status =
            NtQuerySystemInformation(SystemHandleInformation, list.data(), list.size(), &needed);
        if (status == kLengthMismatch) {
            list.resize(std::max<size_t>(needed, list.size() * 2));
            continue;
        }
        if (!NT_SUCCESS(status)) throw std::runtime_error("The system lists no handles.");
        return list;
    }
}

long HandleCount() {
    const std::vector<BYTE> list = HandleList();
    const auto& handles = *reinterpret_cast<const SYSTEM_HANDLE_INFORMATION*>(list.data());
    const ULONG self = GetCurrentProcessId();
    long count = 0;
    for (ULONG index = 0; index < handles.Count; ++index) {
        if (handles.Handle[index].OwnerPid == self) ++count;
    }
    return count;
}

long ThreadCount() {
    const std::unique_ptr<void, decltype(&CloseHandle)> snapshot(
        CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0), CloseHandle);
    if (snapshot.get() == INVALID_HANDLE_VALUE) {
        throw std::runtime_error("The system lists no threads.");
    }
    const DWORD self = GetCurrentProcessId();
    long count = 0;
    THREADENTRY32 entry{.dwSize = sizeof entry};
    for (BOOL more = Thread32First(snapshot.get(), &entry); more;
         more = Thread32Next(snapshot.get(), &entry)) {
        if (entry.th32OwnerProcessID == self) ++count;
    }
    return count;
}

}  // namespace

Census Census::Now() {
    return {client::HeapBytes(), HandleCount(), ThreadCount()};
}

Census Census::operator-(const Census& earlier) const {
    return {heapBytes - earlier.heapBytes, handles - earlier.handles, threads - earlier.threads};
}

void ExpectHandlesCounted() {
    const long before = HandleCount();
    const HANDLE event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    const long during = HandleCount();
    CloseHandle(event);
    if (!event || during != before + 1 || HandleCount() != before) {
        throw std::runtime_error("The handles of the process cannot be counted here.");
    }
}

}  // namespace bench
