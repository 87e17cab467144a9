#pragma once

#include <string_view>
#include <type_traits>

#include "connectivity/api/TelaBinding.h"

// The API's functions under their own names, to be called as if they were linked.

// The cancel, the closes, the ends and the frees finish; every other is ordinary, but for a
// registration, which is either by its action.
constexpr TelaCallKind KindOfTelaCall(std::string_view name) {
    const bool finishes = name == "TELACancel" || name == "MEDEndOperation" ||
                          name.ends_with("End") || name.starts_with("TELAClose") ||
                          name.starts_with("MEDClose") || name.starts_with("TELAFree") ||
                          name.starts_with("MEDFree");
    return finishes ? TelaCallKind::Finishing : TelaCallKind::Ordinary;
}

// Registers a listener with a handle or takes it away.
constexpr bool IsTelaRegistration(std::string_view name) {
    return name.ends_with("NotifyIF");
}

// Looks its function up at every call. Where that cannot be done it answers with the binding's
// code, or with null in place of a pointer.
template <class Result>
struct STelaUntypedStub {
    template <class... Arguments>
    Result operator()(Arguments... arguments) const {
        return Call(kind, arguments...);
    }

    template <class... Arguments>
    Result Call(TelaCallKind callKind, Arguments... arguments) const {
        const CTelaModulePin pin(family, callKind);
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
template <class Signature, bool registers>
struct STelaStub;

template <class Result, class... Parameters>
struct STelaStub<Result(Parameters...), false> {
    Result operator()(Parameters... arguments) const { return untyped(arguments...); }

    STelaUntypedStub<Result> untyped;
};

// Taking a listener away finishes: the API must hear of it before the listener is freed, even
// while a release waits.
template <class Listener>
struct STelaStub<TelaResult(TelaHandle, DWORD, Listener*), true> {
    TelaResult operator()(TelaHandle handle, DWORD action, Listener* listener) const {
        const TelaCallKind kind =
            action == kTelaUnregister ? TelaCallKind::Finishing : TelaCallKind::Ordinary;
        return untyped.Call(kind, handle, action, listener);
    }

    STelaUntypedStub<TelaResult> untyped;
};

// NOLINTBEGIN(bugprone-macro-parentheses): the arguments are names and types
#define TELA_FUNCTION(family, name, Result, parameters)                            \
    inline constexpr STelaStub<Result parameters, IsTelaRegistration(#name)> name{ \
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
