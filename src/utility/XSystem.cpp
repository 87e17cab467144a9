#include "utility/XSystem.h"

#include <algorithm>

#include "utility/XCatchChain.h"

namespace {

constexpr size_t kMaxNameLength = MAX_PATH;
constexpr std::wstring_view kGlobalPrefix = L"Global\\";

wchar_t NameCharacter(wchar_t character) {
    if (character >= L'a' && character <= L'z') return character - L'a' + L'A';
    WORD kind = 0;
    GetStringTypeW(CT_CTYPE1, &character, 1, &kind);
    return kind & (C1_ALPHA | C1_DIGIT) ? character : L'_';
}

}  // namespace

std::wstring CXSystem::MakeKernelObjectName(std::wstring_view text, bool global) try {
    std::wstring name(global ? kGlobalPrefix : L"");
    const size_t kept = std::min(text.size(), kMaxNameLength - name.size());
    for (const wchar_t character : text.substr(text.size() - kept)) {
        name += NameCharacter(character);
    }
    return name;
} catch (...) {
    RethrowTraced();
}

void CXSystem::GetNullDaclSecurityAttributes(SECURITY_ATTRIBUTES& attributes,
                                             SECURITY_DESCRIPTOR& descriptor) {
    attributes = {.nLength = sizeof attributes};
    InitializeSecurityDescriptor(&descriptor, SECURITY_DESCRIPTOR_REVISION);
    if (SetSecurityDescriptorDacl(&descriptor, TRUE, nullptr, FALSE)) {
        attributes.lpSecurityDescriptor = &descriptor;
    }
}

bool CXSystem::WaitForObject(HANDLE object, DWORD milliseconds) {
    const DWORD result = WaitForSingleObject(object, milliseconds);
    return result == WAIT_OBJECT_0 || result == WAIT_ABANDONED;
}

CXKernelObjectIdentity::CXKernelObjectIdentity(std::wstring_view name, bool global) {
    if (name.empty()) return;
    m_name = CXSystem::MakeKernelObjectName(name, global);
    CXSystem::GetNullDaclSecurityAttributes(m_attributes, m_descriptor);
}
