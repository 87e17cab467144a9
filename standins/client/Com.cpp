#include "standins/client/Com.h"

#include <sstream>

namespace client {
namespace {

std::string Describe(std::string_view action, HRESULT failure) {
    std::ostringstream text;
    text << action << " failed with 0x" << std::hex << std::uppercase << failure;
    return text.str();
}

}  // namespace

ComError::ComError(std::string_view action, HRESULT failure)
    : std::runtime_error(Describe(action, failure)), result(failure) {}

IUnknown* ObjectIn(const VARIANT& value) {
    if (value.vt == VT_UNKNOWN || value.vt == VT_DISPATCH) return value.punkVal;
    if (value.vt != VT_EMPTY) throw ComError("Reading an object", DISP_E_TYPEMISMATCH);
    return nullptr;
}

std::wstring TakeText(BSTR text) {
    std::wstring copy(text, text + SysStringLen(text));
    SysFreeString(text);
    return copy;
}

}  // namespace client
