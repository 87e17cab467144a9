#include "kfilesystemtransfer/KPhonePaths.h"

#include "utility/XFileUtilities.h"
#include "utility/XText.h"

std::wstring RootedFolder(std::wstring_view folder) {
    const bool rooted = NamesADrive(folder) || folder.starts_with(kNamedRoot);
    return std::wstring(rooted ? L"" : kNamedRoot).append(folder);
}

std::wstring ItemFolderOfWalk(std::wstring_view folder) {
    if (folder.starts_with(kNamedRoot)) folder.remove_prefix(kNamedRoot.size());
    return RootedFolder(folder);
}

std::wstring ComparablePath(std::wstring_view path) {
    std::wstring form = CXFileUtilities::SetPathSeparator(ToLower(path), L'\\');
    CXFileUtilities::EnsurePathSeparatorAtEnd(form);
    return form;
}

std::wstring WithCapitalDrive(std::wstring_view path) {
    return path.empty() ? L"" : ToUpper(path.substr(0, 1)).append(path.substr(1));
}
