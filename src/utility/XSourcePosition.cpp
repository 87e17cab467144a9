#include "utility/XSourcePosition.h"

#include "utility/XText.h"

namespace {

constexpr size_t kNone = std::wstring_view::npos;
constexpr std::wstring_view kOperator = L"operator";

// Turns "operator=(Parameters)" into "operator ="; empty for any other name.
std::wstring OperatorName(std::wstring_view text) {
    if (!text.starts_with(kOperator)) return {};
    text.remove_prefix(kOperator.size());
    if (text.find_first_of(L" =!<>+-*/%^&|~,([") != 0) return {};
    // The first character belongs to the symbol even when it is a parenthesis.
    return std::wstring(kOperator).append(L" ").append(
        TrimText(text.substr(0, text.find(L'(', 1))));
}

// The compiler writes "Result Class<T>::Method(Parameters) [with T = Argument]".
std::wstring QualifiedName(std::wstring_view signature) {
    int nesting = 0;
    size_t begin = 0;
    for (size_t at = 0; at < signature.size(); ++at) {
        const wchar_t character = signature[at];
        if (character == L'<') ++nesting;
        if (character == L'>') --nesting;
        if (nesting > 0) continue;
        if (character == L'(') return std::wstring(signature.substr(begin, at - begin));
        if (character == L' ') begin = at + 1;
        if (character != L' ' && character != L':') continue;

        const std::wstring name = OperatorName(signature.substr(at + 1));
        if (!name.empty()) return std::wstring(signature.substr(begin, at + 1 - begin)) + name;
    }
    return std::wstring(signature);
}

// Turns "Class<T>::Method" into "Class<class Argument>::Method". In a lambda's signature the
// argument already stands in place of T.
std::wstring WithTemplateArgument(std::wstring name, std::wstring_view signature) {
    const size_t close = name.rfind(L">::");
    if (close == kNone) return name;
    const size_t begin = name.find(L'<') + 1;
    std::wstring argument = name.substr(begin, close - begin);
    if (argument.find(L',') != kNone) return name;

    const std::wstring binding = L' ' + argument + L" = ";
    if (const size_t bound = signature.find(binding); bound != kNone) {
        const std::wstring_view rest = signature.substr(bound + binding.size());
        argument = rest.substr(0, rest.find_first_of(L";]"));
    }
    return name.replace(begin, close - begin, L"class " + argument);
}

}  // namespace

std::wstring Here::File() const {
    const std::string_view path = m_location.file_name();
    const std::string_view name = path.substr(path.find_last_of("/\\") + 1);
    return WidenText(name.substr(0, name.find('.')));
}

std::wstring Here::Function() const {
    const std::wstring signature =
        ReplaceAll(WidenText(m_location.function_name()), L"{anonymous}::", L"");
    return WithTemplateArgument(QualifiedName(signature), signature);
}
