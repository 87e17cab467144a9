#pragma once

#include <cstdint>
#include <string>

namespace bench {

// One line of the table: a figure measured, and the one that it must reach.
struct Line {
    std::wstring work;
    std::wstring measured;
    std::wstring target;
    bool reached;
};

// "1.03 x"
std::wstring RatioText(double ratio);
// "256 KB", "64 MB"
std::wstring SizeText(std::int64_t bytes);

// A table of lines, printed as they are measured, with whether each reached its figure.
void PrintHeading();
void PrintLine(const Line& line);

}  // namespace bench
