#include "host/KItemList.h"

namespace {

CKValue Index(long index) {
    return {VT_INT, index};
}

}  // namespace

long CKItemList::Count() const {
    long count = 0;
    CallHost(m_list, &IKEnum::GetCount, &count);
    return count;
}

CKItem CKItemList::At(long index) const {
    CKValue element;
    CallHost(m_list, &IKEnum::GetItem, Index(index).Get(), element.Out());
    return CKItem(AskFor<IKItem>(element.ToObject()));
}

CKItem CKItemList::Find(const KTextProperty& property, std::wstring_view text) const {
    ComPtr<IKItem> item;
    CallHost(m_list, &IKEnum::Find, property.name.Get(), property.ns.Get(),
             CKValue(VT_BSTR, text).Get(), item.GetAddressOf());
    return CKItem(std::move(item));
}

void CKItemList::Add(IUnknown* element) const {
    CallHost(m_list, &IKEnum::Add, CKValue(VT_UNKNOWN, element).Get(), CKValue::Missing().Get());
}

void CKItemList::Append(const CKItemList& other) const {
    if (!other) _com_issue_error(E_POINTER);
    CallHost(m_list, &IKEnum::Append, other.Get());
}

void CKItemList::Put(long index, const CKItem& item) const {
    IUnknown* element = item.Get();
    CallHost(m_list, &IKEnum::PutItem, Index(index).Get(), CKValue(VT_DISPATCH, element).Get());
}

void CKItemList::Remove(long index) const {
    CallHost(m_list, &IKEnum::Remove, Index(index).Get());
}

void CKItemList::Clear() const {
    CallHost(m_list, &IKEnum::Clear);
}
