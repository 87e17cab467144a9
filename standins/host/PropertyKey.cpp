#include "standins/host/PropertyKey.h"

#include <array>
#include <cstring>
#include <forward_list>
#include <mutex>

#include "standins/host/Checks.h"
#include "standins/host/Lock.h"

namespace host {
namespace {

// Several times as many buckets as the platform has names.
std::array<std::forward_list<PropertyKey>, 1024> buckets;
Lock bucketsLock;

// The runtime compares wide characters one by one, and bytes in blocks.
bool Equal(std::wstring_view a, std::wstring_view b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof a[0]) == 0;
}

}  // namespace

const PropertyKey& PropertyKey::Of(BSTR name, BSTR ns) {
    const std::wstring_view nameText = TextOf(name);
    const std::wstring_view nsText = TextOf(ns);
    Require(!nameText.empty() && !nsText.empty(), "a property without a name or a namespace");

    auto& bucket = buckets[std::hash<std::wstring_view>()(nameText) % buckets.size()];
    const std::lock_guard lock(bucketsLock);
    for (const PropertyKey& key : bucket) {
        if (Equal(key.name, nameText) && Equal(key.ns, nsText)) return key;
    }
    bucket.push_front({std::wstring(nameText), std::wstring(nsText)});
    return bucket.front();
}

}  // namespace host
