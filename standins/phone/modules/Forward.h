#pragma once

#include "connectivity/api/TelaApi.h"
#include "standins/phone/Function.h"

namespace phone {

// The one way from the API's modules to the phones.
PHONE_API Word Serve(Function function, const Arguments& arguments);

template <Function function, class Signature>
struct Forward;

template <Function function, class Result, class... Parameters>
struct Forward<function, Result(Parameters...)> {
    static Result __stdcall Call(Parameters... arguments) {
        return FromWord<Result>(Serve(function, {ToWord(arguments)...}));
    }
};

}  // namespace phone

// Exports a jump to the __stdcall function, whose own name would be decorated.
#define PHONE_EXPORT(name, Signature)                                                 \
    extern "C" __declspec(dllexport) __attribute__((naked)) void name() {             \
        asm("jmp %P0" ::"X"(phone::Forward<phone::Function::name, Signature>::Call)); \
    }
#define PHONE_OMIT(name, Signature)
