/*
 * Implements the folder tree: lookups walk down from a folder by the names in a path, while full
 * paths, storage roots and refusals are worked out by walking up through the parents. Fold
 * underlies both the order of the maps and SameName, so the two agree on which names are equal.
 * Children point back to their parent, so a folder that has any must stay at its address.
 */
#include "standins/phone/inside/Folder.h"

#include <algorithm>

namespace phone {
namespace {

// Names are compared all the time, so plain letters do without a call to the system.
wchar_t Fold(wchar_t letter) {
    if (letter >= L'A' && letter <= L'Z') return letter - L'A' + L'a';
    if (letter >= 0x80) CharLowerBuffW(&letter, 1);
    return letter;
}

std::vector<std::wstring_view> NamesIn(std::wstring_view path) {
    std::vector<std::wstring_view> names;
    while (!path.empty()) {
        const std::wstring_view name = path.substr(0, path.find(L'\\'));
        if (!name.empty()) names.push_back(name);
        // An empty name means that a backslash comes next. Removing at least one character skips
        // it and keeps the loop moving, so "\\C:\Data\" gives "C:" and "Data".
        path.remove_prefix(std::max<size_t>(name.size(), 1));
    }
    return names;
}

}  // namespace

bool NameOrder::operator()(std::wstring_view left, std::wstring_view right) const {
    const auto [l, r] = std::ranges::mismatch(
        left, right, [](wchar_t a, wchar_t b) { return a == b || Fold(a) == Fold(b); });
    // A name that is the beginning of the other comes first: "Data" before "data2". For "Data" and
    // "DATA" both ends are reached, neither is less, and the maps treat them as one key.
    return r != right.end() && (l == left.end() || Fold(*l) < Fold(*r));
}

bool SameName(std::wstring_view left, std::wstring_view right) {
    return std::ranges::equal(left, right, {}, Fold, Fold);
}

bool StartsWithDrive(std::wstring_view path) {
    return path.size() >= 2 && path[1] == L':';
}

Folder* Folder::Find(std::wstring_view path) {
    Folder* folder = this;
    for (const std::wstring_view step : NamesIn(path)) {
        const auto found = folder->folders.find(step);
        if (found == folder->folders.end()) return nullptr;
        folder = found->second.get();
    }
    return folder;
}

StoredFile* Folder::FindFile(std::wstring_view fileName) {
    const auto found = files.find(fileName);
    return found == files.end() ? nullptr : &found->second;
}

Folder& Folder::Build(std::wstring_view path) {
    Folder* folder = this;
    for (const std::wstring_view step : NamesIn(path)) {
        std::unique_ptr<Folder>& child = folder->folders[std::wstring(step)];
        // The braces fill name and parent by position, so these must remain the first two fields.
        if (!child) child = std::make_unique<Folder>(Folder{std::wstring(step), folder});
        folder = child.get();
    }
    return *folder;
}

std::wstring Folder::RelativePath() const {
    // Stops below the top folder, whose empty name would otherwise put a backslash in front.
    return parent && parent->parent ? parent->RelativePath() + L'\\' + name : name;
}

std::wstring Folder::HostPath() const {
    // The top folder has no name, and the lines below would give it three backslashes instead of
    // two.
    if (!parent) return DevicePath();
    const std::wstring path = RelativePath() + L'\\';
    return StartsWithDrive(path) ? path : L"\\\\" + path;
}

Folder& Folder::StorageRoot() {
    // The nearest marked folder wins, beginning with this one.
    return isStorageRoot || !parent ? *this : parent->StorageRoot();
}

bool Folder::RefusesNewFolders() const {
    return refusesNewFolders || (parent && parent->RefusesNewFolders());
}

}  // namespace phone
