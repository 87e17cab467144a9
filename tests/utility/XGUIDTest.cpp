#include <gtest/gtest.h>

#include "tests/support/Errors.h"
#include "utility/XGUID.h"

namespace {

TEST(XGUID, ConvertsToAndFromTextWithOrWithoutBraces) {
    const GUID guid{0xC391D95E, 0x6606, 0x4B31, {0xA2, 0xD5, 0x0A, 0xA6, 0xEF, 0x48, 0x2E, 0x77}};
    const std::wstring bare = L"C391D95E-6606-4B31-A2D5-0AA6EF482E77";
    EXPECT_EQ(CXGUID::GUIDToString(guid), L'{' + bare + L'}');
    EXPECT_EQ(CXGUID::GUIDToString(guid, true), bare);
    EXPECT_EQ(CXGUID::StringToGUID(L'{' + bare + L'}'), guid);
    EXPECT_EQ(CXGUID::StringToGUID(bare), guid);
    EXPECT_EQ(CXGUID::StringToGUID(L""), GUID{});
    EXPECT_EQ(CodesOf(ErrorOf([&] { CXGUID::StringToGUID(L'{' + bare); })),
              Codes{CO_E_CLASSSTRING});
}

TEST(XGUID, SortsFieldByFieldAsUnsignedNumbers) {
    const GUID ascending[] = {
        {0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0xFF}},
        {0, 0, 0, {0x7F}},
        {0, 0, 0, {0x80}},
        {0, 0, 0x8000},
        {0, 1},
        {1},
        {0x100},
        {0x80000000},
    };
    for (const GUID& a : ascending) {
        for (const GUID& b : ascending) EXPECT_EQ(CompareGUIDLess()(a, b), &a < &b);
    }
}

}  // namespace
