#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "standins/phone/Export.h"

namespace phone {

// The functions that the API's two modules export.
enum class Function {
#define TELA_FUNCTION(family, name, Result, parameters) name,
#include "standins/phone/Functions.inc"
    // No calls, and not counted, but moments inside one at which rules apply too.
    BlockCopied,
    FolderWalked,
};

PHONE_API std::string_view NameOf(Function function);

// Every argument and result of the API is one word.
using Word = std::uintptr_t;
using Arguments = std::array<Word, 6>;

template <class Type>
Type FromWord(Word word) {
    return __builtin_bit_cast(Type, word);
}

template <class Type>
Word ToWord(Type value) {
    return __builtin_bit_cast(Word, value);
}

}  // namespace phone
