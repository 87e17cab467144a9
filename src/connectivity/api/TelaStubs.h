#pragma once

#include <string_view>
#include <type_traits>

#include "connectivity/api/TelaBinding.h"

// The API's functions under their own names, to be called as if they were linked.

// The cancel and the free functions finish; every other is ordinary.
constexpr TelaCallKind KindOfTelaCall(std::string_view name) {
    const bool finishes =
        name == "TELACancel" || name.starts_with("TELAFree") || name.starts_with("MEDFree");
    return finishes ? TelaCallKind::Finishing : TelaCallKind::Ordinary;
}

// Looks its function up at every call. Where that cannot be done it answers with the binding's
// code, or with null in place of a pointer.
template <class Result>
struct STelaUntypedStub {
    template <class... Arguments>
    Result operator()(Arguments... arguments) const {
        const CTelaModulePin pin(family, kind);
        if (!pin.Module()) return Failure(kTelaNotInitialized);
        auto* const function = FindTelaExport<Result __stdcall(Arguments...)>(pin.Module(), name);
        return function ? function(arguments...) : Failure(kTelaExportNotFound);
    }

    static Result Failure(TelaResult result) {
        if constexpr (std::is_pointer_v<Result>) {
            return nullptr;
        } else {
            return result;
        }
    }

    TelaFamily family;
    const char* name;
    TelaCallKind kind;
};

// The same for a function whose parameters are known.
template <class Signature>
struct STelaStub;

template <class Result, class... Parameters>
struct STelaStub<Result(Parameters...)> {
    Result operator()(Parameters... arguments) const { return untyped(arguments...); }

    STelaUntypedStub<Result> untyped;
};

// NOLINTBEGIN(bugprone-macro-parentheses): the arguments are names and types
#define TELA_FUNCTION(family, name, Result, parameters) \
    inline constexpr STelaStub<Result parameters> name{ \
        {TelaFamily::family, #name, KindOfTelaCall(#name)}};
#define TELA_UNCALLED(family, name, Result)                                   \
    inline constexpr STelaUntypedStub<Result> name{TelaFamily::family, #name, \
                                                   KindOfTelaCall(#name)};
#include "connectivity/api/TelaFunctions.inc"
#undef TELA_FUNCTION
#undef TELA_UNCALLED
// NOLINTEND(bugprone-macro-parentheses)

#define TELA_FAMILY(family)                                                 \
    inline TelaResult family##_Initialize(LONG version, void* reserved) {   \
        return InitializeTelaFamily(TelaFamily::family, version, reserved); \
    }                                                                       \
    inline TelaResult family##_Terminate(DWORD argument) {                  \
        return TerminateTelaFamily(TelaFamily::family, argument);           \
    }
TELA_FAMILY(GLUEAPI)
TELA_FAMILY(HUBAPI)
TELA_FAMILY(VOLAPI)
TELA_FAMILY(MEDAPI)
TELA_FAMILY(ReplAPI)
#undef TELA_FAMILY
