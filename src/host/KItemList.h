#pragma once

#include <iterator>

#include "host/KItem.h"

// A reference to one of the host's ordered collections, or to none. Copies refer to the same
// collection. A failed host call, and any use of no collection, raise a _com_error.
class CKItemList {
public:
    // Asks for the count anew before each item, so a loop sees what is added meanwhile.
    class Iterator {
    public:
        explicit Iterator(const CKItemList& list) : m_list(list) {}

        CKItem operator*() const { return m_list.At(m_index); }
        void operator++() { ++m_index; }
        bool operator==(std::default_sentinel_t) const { return m_index >= m_list.Count(); }

    private:
        const CKItemList& m_list;
        long m_index = 0;
    };

    CKItemList() = default;
    explicit CKItemList(ComPtr<IKEnum> list) : m_list(std::move(list)) {}

    explicit operator bool() const { return m_list.Get() != nullptr; }
    IKEnum* Get() const { return m_list.Get(); }
    // A new reference, for an out parameter.
    IKEnum* Share() const { return ComPtr<IKEnum>(m_list).Detach(); }

    Iterator begin() const { return Iterator(*this); }
    static std::default_sentinel_t end() { return {}; }

    long Count() const;
    CKItem At(long index) const;
    // The item whose property has this text, or none.
    CKItem Find(const KTextProperty& property, std::wstring_view text) const;

    void Add(IUnknown* element) const;
    void Add(const CKItem& item) const { Add(item.Get()); }
    void Append(const CKItemList& other) const;
    void Put(long index, const CKItem& item) const;
    void Remove(long index) const;
    void Clear() const;

private:
    ComPtr<IKEnum> m_list;
};
