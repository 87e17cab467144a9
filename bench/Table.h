#pragma once

#include <cstdint>
#include <string>
#include <vector>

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

// Prints the lines as a table, and whether each reached its figure. True when all did.
bool PrintTable(const std::vector<Line>& lines);

}  // namespace bench
