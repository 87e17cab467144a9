#pragma once

#include <type_traits>

#include "connectivity/api/TelaApi.h"

namespace bench {

// One export of the API's modules, called without the product in between. Like each call of the
// product's binding, each call looks the function up by its name anew.
template <class Signature>
struct Export;

template <class Result, class... Parameters>
struct Export<Result(Parameters...)> {
    Result operator()(Parameters... arguments) const {
        using Function = Result __stdcall(Parameters...);
        auto* const function =
            reinterpret_cast<Function*>(reinterpret_cast<void*>(GetProcAddress(module, name)));
        if (function) return function(arguments...);
        if constexpr (std::is_pointer_v<Result>) {
            return nullptr;
        } else {
            return kTelaExportNotFound;
        }
    }

    HMODULE module = nullptr;
    const char* name = nullptr;
};

// The connectivity API's exports, taken straight from its modules, for the floor to call. The
// product's own binding is meanwhile loaded and initialised.
struct Api {
// NOLINTBEGIN(bugprone-macro-parentheses): the arguments are names and types
#define TELA_FUNCTION(family, name, Result, parameters) Export<Result parameters> name;
#include "standins/phone/Functions.inc"
    // NOLINTEND(bugprone-macro-parentheses)

    static const Api& Bound();
};

}  // namespace bench
