#pragma once

#include <cstddef>
#include <span>
#include <vector>

// An array that the API hands out. A null one is empty, whatever its count says.
template <class Element>
std::span<const Element> ArrayOrEmpty(const Element* elements, size_t count) {
    return {elements, elements ? count : 0};
}

// One record for each structure of such an array, in its order.
template <class Record, class Structure>
std::vector<Record> RecordsOf(const Structure* structures, size_t count) {
    const std::span array = ArrayOrEmpty(structures, count);
    std::vector<Record> records;
    records.reserve(array.size());
    for (const Structure& structure : array) records.emplace_back(&structure);
    return records;
}
