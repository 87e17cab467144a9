#include "bench/Api.h"

#include <bit>
#include <stdexcept>

#include "standins/phone/Software.h"

namespace bench {
namespace {

// Loads the module once more, which keeps it as long as the process.
FARPROC ExportOf(TelaFamily family, const char* name) {
    const HMODULE module = LoadLibraryW(phone::ModulePath(family).c_str());
    const FARPROC function = module ? GetProcAddress(module, name) : nullptr;
    if (!function) throw std::runtime_error(std::string("The API does not export ") + name);
    return function;
}

Api Bind() {
    Api api;
#define TELA_FUNCTION(family, name, Result, parameters) \
    api.name = std::bit_cast<decltype(api.name)>(ExportOf(TelaFamily::family, #name));
#include "standins/phone/Functions.inc"
    return api;
}

}  // namespace

const Api& Api::Bound() {
    static const Api api = Bind();
    return api;
}

}  // namespace bench
