#include "host/KHostFactory.h"

#include "utility/XCOMUtilities.h"

namespace {

constexpr wchar_t kItemClassName[] = L"KItemsLib::KItem";
constexpr wchar_t kListClassName[] = L"KItemsLib::KEnum";

CKItem AsItem(const ComPtr<IUnknown>& object) {
    return CKItem(AskFor<IKItem>(object.Get()));
}

CKItemList AsList(const ComPtr<IUnknown>& object) {
    return CKItemList(AskFor<IKEnum>(object.Get()));
}

}  // namespace

CKItem CKHostFactory::NewItem() {
    return CKItem(New<IKItem>(__uuidof(KItem), kItemClassName));
}

CKItemList CKHostFactory::NewList() {
    return CKItemList(New<IKEnum>(__uuidof(KEnum), kListClassName));
}

// A refresh makes two items for each file, so each is asked for its interface when it is made. A
// factory that refuses is not asked again, which would cost each object a second creation.
template <class Interface>
ComPtr<Interface> CKHostFactory::New(REFCLSID clsid, const wchar_t* name) {
    const CXLockHolder hold(m_lock);
    if (!m_askedForIUnknown.contains(clsid)) {
        ComPtr<Interface> object;
        if (m_cache.TryCreateObject(clsid, IID_PPV_ARGS(object.GetAddressOf()))) return object;
        m_askedForIUnknown.insert(clsid);
    }
    return AskFor<Interface>(m_cache.CreateObject(clsid, name).Get());
}

ComPtr<IUnknown> CKHostFactory::NewObject(REFCLSID clsid, const wchar_t* name) {
    const CXLockHolder hold(m_lock);
    return m_cache.CreateObject(clsid, name);
}

// The next factories may answer otherwise.
void CKHostFactory::Clear() {
    const CXLockHolder hold(m_lock);
    m_cache.Clear();
    m_askedForIUnknown.clear();
}

CKItem NewHostItem() {
    return AsItem(CXCOMUtils::CreateObject(__uuidof(KItem), kItemClassName));
}

CKItemList NewHostList() {
    return AsList(CXCOMUtils::CreateObject(__uuidof(KEnum), kListClassName));
}
