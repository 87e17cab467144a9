#pragma once

#include <windows.h>

#include <oaidl.h>

#include <string_view>

namespace host {

// Ends a call whose caller broke a rule.
struct Complaint {
    const char* text;
};

// Ends a call that cannot be served through no fault of its caller.
struct Failure {
    HRESULT result;
};

inline void Require(bool kept, const char* complaint) {
    if (!kept) throw Complaint{complaint};
}

inline void Check(HRESULT result) {
    if (FAILED(result)) throw Failure{result};
}

// The text of a BSTR whose length prefix is right. A plain string has no such prefix.
std::wstring_view TextOf(BSTR text);

void RequireMissing(const VARIANT& argument);

// Empties an out parameter, as COM asks of a call that fails.
template <class Result>
void ClearResult(Result* result) {
    Require(result != nullptr, "a null result pointer");
    *result = {};
}

}  // namespace host
