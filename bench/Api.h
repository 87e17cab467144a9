#pragma once

#include "connectivity/api/TelaApi.h"

namespace bench {

// The connectivity API's exports, taken straight from its modules, for the floor to call without
// the product in between. The product's own binding is meanwhile loaded and initialised.
struct Api {
// NOLINTBEGIN(bugprone-macro-parentheses): the arguments are names and types
#define TELA_FUNCTION(family, name, Result, parameters) \
    Result(__stdcall* name) parameters = nullptr;
#include "standins/phone/Functions.inc"
    // NOLINTEND(bugprone-macro-parentheses)

    static const Api& Bound();
};

}  // namespace bench
