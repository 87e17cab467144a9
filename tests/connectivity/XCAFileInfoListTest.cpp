#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "connectivity/XCAFileInfoList.h"

namespace {

// More than the first block of the list's memory holds.
constexpr int kRecords = 2'000;

void Fill(CXCAFileInfoList& records, const wchar_t* name) {
    const MED_ITEM item{.name = name};
    for (int index = 0; index < kRecords; ++index) {
        records.emplace_back(&item, CXCAFolderInfo(), nullptr);
    }
}

TEST(XCAFileInfoList, KeepsItsRecordsWhenMovedCopiedOrLeftBehind) {
    std::optional<CXCAFileInfoList> first(std::in_place);
    Fill(*first, L"a photo with a name too long to be held in place");
    CXCAFileInfoList moved = std::move(*first);
    const CXCAFileInfoList copied = moved;
    Fill(*first, L"what the list that was moved from holds now");
    first.reset();
    moved.clear();
    Fill(moved, L"and what the list that was emptied holds now");

    ASSERT_EQ(copied.size(), size_t{kRecords});
    EXPECT_EQ(copied.back().name, L"a photo with a name too long to be held in place");
    EXPECT_EQ(moved.front().name, L"and what the list that was emptied holds now");
}

TEST(XCAFileInfoList, GivesARequestLargerThanABlockABlockOfItsOwn) {
    constexpr std::size_t kLarge = 3 << 20;
    CXCARecordArena arena;
    auto* const first = static_cast<std::byte*>(arena.Allocate(16, 8));
    auto* const large = static_cast<std::byte*>(arena.Allocate(kLarge, 8));
    auto* const next = static_cast<std::byte*>(arena.Allocate(16, 8));

    EXPECT_EQ(next, first + 16);
    std::fill_n(large, kLarge, std::byte{1});  // all of it, whatever lies behind the first block
}

}  // namespace
