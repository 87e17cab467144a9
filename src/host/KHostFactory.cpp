#include "host/KHostFactory.h"

#include "utility/XCOMUtilities.h"

namespace {

constexpr wchar_t kItemClassName[] = L"KItemsLib::KItem";
constexpr wchar_t kListClassName[] = L"KItemsLib::KEnum";

}  // namespace

CKItem CKHostFactory::NewItem() {
    return CKItem(AskFor<IKItem>(NewObject(__uuidof(KItem), kItemClassName).Get()));
}

CKItemList CKHostFactory::NewList() {
    return CKItemList(AskFor<IKEnum>(NewObject(__uuidof(KEnum), kListClassName).Get()));
}

ComPtr<IUnknown> CKHostFactory::NewObject(REFCLSID clsid, const wchar_t* name) {
    const CXLockHolder hold(m_lock);
    return m_cache.CreateObject(clsid, name);
}

void CKHostFactory::Clear() {
    const CXLockHolder hold(m_lock);
    m_cache.Clear();
}

CKItem NewHostItem() {
    const auto object = CXCOMUtils::CreateObject(__uuidof(KItem), kItemClassName, CLSCTX_ALL);
    return CKItem(AskFor<IKItem>(object.Get()));
}

CKItemList NewHostList() {
    const auto object = CXCOMUtils::CreateObject(__uuidof(KEnum), kListClassName, CLSCTX_ALL);
    return CKItemList(AskFor<IKEnum>(object.Get()));
}
