#include "utility/XSourcePosition.h"

#include "utility/XText.h"

namespace {

constexpr size_t kNone = std::wstring_view::npos;

// The compiler writes "Result Class<T>::Method(Parameters) [with T = Argument]".
std::wstring_view QualifiedName(std::wstring_view signature) {
    int nesting = 0;
    size_t begin = 0;
    for (size_t at = 0; at < signature.size(); ++at) {
        const wchar_t character = signature[at];
        if (character == L'<') ++nesting;
        if (character == L'>') --nesting;
        if (nesting > 0) continue;
        if (character == L' ') begin = at + 1;
        if (character == L'(') return signature.substr(begin, at - begin);
    }
    return signature;
}

// Turns "Class<T>::Method" into "Class<class Argument>::Method".
std::wstring WithTemplateArgument(std::wstring name, std::wstring_view signature) {
    const size_t open = name.find(L'<');
    if (open == kNone) return name;
    const size_t length = name.rfind(L'>') - open - 1;

    const std::wstring binding = L"[with " + name.substr(open + 1, length) + L" = ";
    const size_t bound = signature.find(binding);
    if (bound == kNone) return name;
    const std::wstring_view rest = signature.substr(bound + binding.size());
    const std::wstring argument(rest.substr(0, rest.find_first_of(L";]")));
    return name.replace(open + 1, length, L"class " + argument);
}

}  // namespace

std::wstring Here::File() const {
    const std::string_view path = m_location.file_name();
    const std::string_view name = path.substr(path.find_last_of("/\\") + 1);
    return WidenText(name.substr(0, name.find('.')));
}

std::wstring Here::Function() const {
    const std::wstring signature = WidenText(m_location.function_name());
    std::wstring name = ReplaceAll(QualifiedName(signature), L"{anonymous}::", L"");
    name = ReplaceAll(name, L"operator=", L"operator =");
    return WithTemplateArgument(std::move(name), signature);
}
