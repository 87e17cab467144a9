#include "bench/HeapCount.h"

#include <windows.h>

#include <tlhelp32.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "standins/client/Heap.h"

namespace bench {
namespace {

// Every heap call of every module ends in these of ntdll, which the modules import directly or
// through kernel32's forwarders. Calls inside ntdll itself are the system's, not the work's.
using AllocateHeap = void* __stdcall(HANDLE heap, ULONG flags, SIZE_T bytes);
using ReAllocateHeap = void* __stdcall(HANDLE heap, ULONG flags, void* block, SIZE_T bytes);
using FreeHeap = BOOLEAN __stdcall(HANDLE heap, ULONG flags, void* block);
using SizeHeap = SIZE_T __stdcall(HANDLE heap, ULONG flags, const void* block);

template <class Function>
Function* NtdllExport(const char* name) {
    auto* const function = reinterpret_cast<Function*>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), name)));
    if (!function) throw std::runtime_error(std::string("ntdll does not export ") + name);
    return function;
}

struct HeapFunctions {
    AllocateHeap* allocate = NtdllExport<AllocateHeap>("RtlAllocateHeap");
    ReAllocateHeap* reallocate = NtdllExport<ReAllocateHeap>("RtlReAllocateHeap");
    FreeHeap* free = NtdllExport<FreeHeap>("RtlFreeHeap");
    SizeHeap* size = NtdllExport<SizeHeap>("RtlSizeHeap");
};

const HeapFunctions& System() {
    static const HeapFunctions functions;
    return functions;
}

// What the heaps hand out, from the start of the count, and the most that it has been. A block
// counts from the moment that it is handed out until it is handed back, on any thread.
std::atomic<std::int64_t> g_bytes = 0;
std::atomic<std::int64_t> g_peak = 0;

void Count(std::int64_t change) {
    const std::int64_t now = g_bytes += change;
    std::int64_t peak = g_peak;
    while (now > peak && !g_peak.compare_exchange_weak(peak, now)) {
    }
}

std::int64_t SizeOf(HANDLE heap, ULONG flags, const void* block) {
    if (!block) return 0;
    const SIZE_T size = System().size(heap, flags & HEAP_NO_SERIALIZE, block);
    return size == static_cast<SIZE_T>(-1) ? 0 : static_cast<std::int64_t>(size);
}

void* __stdcall CountedAllocate(HANDLE heap, ULONG flags, SIZE_T bytes) {
    void* const block = System().allocate(heap, flags, bytes);
    Count(SizeOf(heap, flags, block));
    return block;
}

void* __stdcall CountedReAllocate(HANDLE heap, ULONG flags, void* block, SIZE_T bytes) {
    const std::int64_t before = SizeOf(heap, flags, block);
    void* const moved = System().reallocate(heap, flags, block, bytes);
    if (moved) Count(SizeOf(heap, flags, moved) - before);
    return moved;
}

BOOLEAN __stdcall CountedFree(HANDLE heap, ULONG flags, void* block) {
    Count(-SizeOf(heap, flags, block));
    return System().free(heap, flags, block);
}

// One entry of a module's table of imported functions, as the loader filled it.
using ImportSlot = void*;

// The import slots of a loaded module.
std::vector<ImportSlot*> ImportSlotsOf(HMODULE module) {
    auto* const base = reinterpret_cast<BYTE*>(module);
    const auto& dos = *reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto& nt = *reinterpret_cast<const IMAGE_NT_HEADERS32*>(base + dos.e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports =
        nt.OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    std::vector<ImportSlot*> slots;
    if (imports.VirtualAddress == 0) return slots;
    for (auto* library =
             reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress);
         library->Name != 0; ++library) {
        for (auto* slot = reinterpret_cast<ImportSlot*>(base + library->FirstThunk); *slot;
             ++slot) {
            slots.push_back(slot);
        }
    }
    return slots;
}

std::vector<HMODULE> LoadedModules() {
    const std::unique_ptr<void, decltype(&CloseHandle)> snapshot(
        CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, 0), CloseHandle);
    if (snapshot.get() == INVALID_HANDLE_VALUE) {
        throw std::runtime_error("The system lists no modules.");
    }
    std::vector<HMODULE> modules;
    MODULEENTRY32W entry{.dwSize = sizeof entry};
    for (BOOL more = Module32FirstW(snapshot.get(), &entry); more;
         more = Module32NextW(snapshot.get(), &entry)) {
        modules.push_back(entry.hModule);
    }
    return modules;
}

void Write(ImportSlot* slot, void* function) {
    DWORD protection = 0;
    if (!VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &protection)) {
        throw std::runtime_error("An import table cannot be written.");
    }
    *slot = function;
    VirtualProtect(slot, sizeof *slot, protection, &protection);
}

// While it lives, every module that calls the heap through its imports calls the counting
// functions above.
class CountedHeapCalls {
public:
    CountedHeapCalls();
    ~CountedHeapCalls();

    CountedHeapCalls(const CountedHeapCalls&) = delete;
    CountedHeapCalls& operator=(const CountedHeapCalls&) = delete;

private:
    struct Redirected {
        ImportSlot* slot;
        void* system;
    };
    std::vector<Redirected> m_redirected;
};

CountedHeapCalls::CountedHeapCalls() {
    const HeapFunctions& system = System();
    const std::pair<void*, void*> counted[] = {
        {reinterpret_cast<void*>(system.allocate), reinterpret_cast<void*>(CountedAllocate)},
        {reinterpret_cast<void*>(system.reallocate), reinterpret_cast<void*>(CountedReAllocate)},
        {reinterpret_cast<void*>(system.free), reinterpret_cast<void*>(CountedFree)},
    };
    for (const HMODULE module : LoadedModules()) {
        for (ImportSlot* slot : ImportSlotsOf(module)) {
            for (const auto& [function, counting] : counted) {
                if (*slot != function) continue;
                m_redirected.push_back({slot, function});
                Write(slot, counting);
            }
        }
    }
}

CountedHeapCalls::~CountedHeapCalls() {
    for (const Redirected& redirected : m_redirected) Write(redirected.slot, redirected.system);
}

}  // namespace

HeapGrowth HeapGrowthDuring(const Work& work) {
    // What ntdll allocates for itself, a thread's start for one, is not counted.
    constexpr std::int64_t kUncounted = 64 << 10;
    const std::int64_t walkedBefore = client::HeapBytes();
    HeapGrowth growth{};
    {
        const CountedHeapCalls counting;
        g_bytes = 0;
        g_peak = 0;
        work();
        growth = {g_peak, g_bytes};
    }
    if (std::abs(client::HeapBytes() - walkedBefore - growth.held) > kUncounted) {
        throw std::runtime_error("The heap's calls were not all counted.");
    }
    return growth;
}

}  // namespace bench
