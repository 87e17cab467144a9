#include "standins/client/Transfer.h"

#include <iterator>

namespace client {
namespace {

constexpr wchar_t kTransfersKey[] = LR"(SOFTWARE\Quorvane\KorvidPlatform\Transfers)";

// For a call whose last argument receives a collection.
template <class Call>
Outcome WithItems(const Call& call) {
    ComPtr<IKEnum> items;
    Outcome outcome = Outcome::Of(call(items.GetAddressOf()));
    outcome.items = Collection(items.Get());
    return outcome;
}

}  // namespace

Outcome Transfer::Send(const Collection& items, Flags flags) const {
    return Outcome::Of(m_transfer->Send(items.Get(), _variant_t(flags)));
}

Outcome Transfer::Enum(Flags flags) const {
    return WithItems(
        [&](IKEnum** found) { return m_transfer->Enum(_variant_t(flags), Missing(), found); });
}

Outcome Transfer::Fetch(const Collection& items, Flags flags) const {
    return WithItems([&](IKEnum** fetched) {
        return m_transfer->Fetch(items.Get(), _variant_t(flags), fetched);
    });
}

Outcome Transfer::Delete(const Collection& items, Flags flags) const {
    return Outcome::Of(m_transfer->Delete(items.Get(), _variant_t(flags)));
}

Outcome Transfer::Abort() const {
    return Outcome::Of(m_transfer->Abort());
}

Outcome Transfer::Refresh() const {
    return Outcome::Of(As<IKTransferInfo2>()->Refresh());
}

Item Transfer::Configuration() const {
    ComPtr<IKItem> configuration;
    Check(As<IKTransferInfo>()->get_Configuration(&configuration), "get_Configuration");
    return Item(configuration.Get());
}

std::wstring Transfer::Name() const {
    BSTR name = nullptr;
    Check(As<IKTransferInfo>()->get_Name(&name), "get_Name");
    return TakeText(name);
}

std::wstring Transfer::Type() const {
    BSTR type = nullptr;
    Check(As<IKTransferInfo>()->get_Type(&type), "get_Type");
    return TakeText(type);
}

std::wstring Transfer::UID() const {
    BSTR uid = nullptr;
    Check(As<IKTransferInfo>()->get_UID(&uid), "get_UID");
    return TakeText(uid);
}

std::vector<std::wstring> Transfer::AcceptedTypes() const {
    _variant_t types;
    Check(As<IKTransferInfo>()->get_AcceptedTypes(&types), "get_AcceptedTypes");
    return TextsIn(types);
}

std::vector<CLSID> Enumerator::Installed() {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kTransfersKey, 0, KEY_READ, &key) != ERROR_SUCCESS) {
        return {};
    }
    std::vector<CLSID> classes;
    wchar_t name[MAX_PATH];
    for (DWORD index = 0; RegEnumKeyW(key, index, name, std::size(name)) == ERROR_SUCCESS;
         ++index) {
        CLSID classId;
        if (SUCCEEDED(CLSIDFromString(name, &classId))) classes.push_back(classId);
    }
    RegCloseKey(key);
    return classes;
}

Outcome Enumerator::GetTransfers(const Item& filter) const {
    return WithItems(
        [&](IKEnum** transfers) { return m_enumerator->GetTransfers(filter.Get(), transfers); });
}

std::vector<Transfer> TransfersIn(const Collection& collection) {
    std::vector<Transfer> transfers(collection.Count());
    for (int index = 0; index < std::ssize(transfers); ++index) {
        transfers[index] = Transfer(ObjectIn(collection.Element(index)));
    }
    return transfers;
}

}  // namespace client
