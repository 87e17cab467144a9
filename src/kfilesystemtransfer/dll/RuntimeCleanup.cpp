// The C++ runtime is linked into the library, and sets memory aside for exceptions each time it is
// loaded. Only this call, which no header declares, gives that memory back.

// NOLINTBEGIN(bugprone-reserved-identifier): the runtime's own names
namespace __gnu_cxx {
void __freeres() noexcept;
}
// NOLINTEND(bugprone-reserved-identifier)

namespace {

struct SRuntimeCleanup {
    ~SRuntimeCleanup() { __gnu_cxx::__freeres(); }
};

// Built before every other static object, so that it is destroyed after them.
[[gnu::init_priority(101)]] const SRuntimeCleanup runtimeCleanup;

}  // namespace
