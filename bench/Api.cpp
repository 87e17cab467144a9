#include "bench/Api.h"

#include <stdexcept>
#include <string>

#include "standins/phone/Software.h"

namespace bench {
namespace {

// Loads the module once more, which keeps it as long as the process. Only that the export is
// there is asked now; each call asks for it again.
template <class Signature>
Export<Signature> ExportOf(TelaFamily family, const char* name) {
    const HMODULE module = LoadLibraryW(phone::ModulePath(family).c_str());
    if (!module || !GetProcAddress(module, name)) {
        throw std::runtime_error(std::string("The API does not export ") + name);
    }
    return {module, name};
}

Api Bind() {
    Api api;
#define TELA_FUNCTION(family, name, Result, parameters) \
    api.name = ExportOf<Result parameters>(TelaFamily::family, #name);
#include "standins/phone/Functions.inc"
    return api;
}

}  // namespace

const Api& Api::Bound() {
    static const Api api = Bind();
    return api;
}

}  // namespace bench
