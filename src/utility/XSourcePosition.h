#pragma once

#include <source_location>
#include <string>

// Where an error was raised or passed on. As a defaulted last parameter, `Here where = {}`, it
// names the caller; it costs one pointer until its texts are asked for.
class Here {
public:
    Here(std::source_location location = std::source_location::current()) : m_location(location) {}

    // The bare name of the source file: "XTime". The parts of a source that is split by subject,
    // such as XFileUtilities.Paths.cpp, share one name.
    std::wstring File() const;
    int Line() const { return static_cast<int>(m_location.line()); }
    // "Class::Method"; for a lambda, the function that holds it.
    std::wstring Function() const;

private:
    std::source_location m_location;
};
