#include <cstdlib>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/Errors.h"
#include "tests/utility/Buffers.h"
#include "utility/XBufHGlobal.h"
#include "utility/XBufSafeArray.h"

namespace {

constexpr std::int64_t kFourGiB = 1LL << 32;
constexpr std::int64_t kImpossibleSizes[] = {-1, 3 - kFourGiB, kFourGiB, kFourGiB + 3, INT32_MAX};

template <class Buffer>
class XBuf : public testing::Test {
protected:
    Buffer m_buffer{BufferOf("old bytes")};
};

using Storages = testing::Types<CXBufMalloc, CXBufSafeArray, CXBufHGlobal>;
TYPED_TEST_SUITE(XBuf, Storages);

TYPED_TEST(XBuf, CopiesBytesAcrossKindsOfStorage) {
    CXBuf& buffer = this->m_buffer;
    buffer = CXBufMalloc();
    EXPECT_EQ(BytesIn(buffer), "old bytes");

    buffer = CXBufSafeArray(BufferOf("array"));
    EXPECT_EQ(BytesIn(buffer), "array");
    this->m_buffer = TypeParam(BufferOf("its own kind"));
    EXPECT_EQ(BytesIn(CXBufHGlobal(buffer)), "its own kind");
}

TYPED_TEST(XBuf, IsEmptiedByACopyOfNothing) {
    const struct {
        const char* data;
        int size;
    } cases[] = {{"abc", 0}, {"abc", -1}, {nullptr, 3}};
    for (const auto& [data, size] : cases) {
        this->m_buffer.Copy("old", 3);
        this->m_buffer.Copy(data, size);
        EXPECT_EQ(this->m_buffer.GetSize(), 0) << size;
    }
}

TYPED_TEST(XBuf, SurvivesAssignmentToItself) {
    const TypeParam& same = this->m_buffer;
    this->m_buffer = same;
    EXPECT_EQ(BytesIn(same), "old bytes");
    static_cast<CXBuf&>(this->m_buffer) = same;
    EXPECT_EQ(BytesIn(same), "old bytes");
}

TYPED_TEST(XBuf, RefusesAnImpossibleSizeAndIsLeftEmpty) {
    for (const std::int64_t size : kImpossibleSizes) {
        const HRESULT result = ErrorOf([&] { this->m_buffer.Alloc(size); }).GetHRESULT();
        // Global memory reports its own failure in the system's words.
        if (size != INT32_MAX) {
            EXPECT_EQ(result, E_OUTOFMEMORY) << size;
        }
        EXPECT_EQ(this->m_buffer.GetSize(), 0) << size;
    }
}

TEST(XBufResizing, KeepsTheFirstBytesAndSurvivesAFailure) {
    CXBufMalloc heap = BufferOf("abcdef");
    CXBufSafeArray array(heap);
    for (CXBuf* buffer : std::initializer_list<CXBuf*>{&heap, &array}) {
        buffer->Realloc(100'000);
        EXPECT_EQ(buffer->GetSize(), 100'000);
        buffer->Realloc(4);
        for (const std::int64_t size : {std::int64_t{-1}, kFourGiB, kFourGiB + 3}) {
            EXPECT_EQ(ErrorOf([&] { buffer->Realloc(size); }).GetHRESULT(), E_OUTOFMEMORY) << size;
        }
        EXPECT_EQ(BytesIn(*buffer), "abcd");
    }
    heap.Realloc(0);
    EXPECT_EQ(heap.GetBuf(), nullptr);
    EXPECT_EQ(ErrorOf([&] { CXBufHGlobal(array).Realloc(1); }).GetHRESULT(), E_NOTIMPL);
}

TEST(XBufMalloc, IsAValue) {
    static_assert(std::is_nothrow_move_constructible_v<CXBufMalloc> &&
                  std::is_nothrow_move_assignable_v<CXBufMalloc>);
    const CXBufMalloc original = BufferOf("abc");
    CXBufMalloc copy = original;
    BYTE* block = copy.GetBuf();
    block[0] = 'x';

    CXBufMalloc moved = std::move(copy);
    EXPECT_EQ(moved.GetBuf(), block);
    EXPECT_EQ(BytesIn(moved), "xbc");
    EXPECT_EQ(BytesIn(original), "abc");

    const CXBufMalloc empty(kFourGiB + 3);
    moved = empty;
    EXPECT_EQ(moved.GetSize(), 0);
}

TEST(XBufMalloc, TakesOverAndHandsBackABlock) {
    CXBufMalloc buffer(10);
    EXPECT_EQ(CodesOf(ErrorOf([&] { buffer.Attach(nullptr, 1); })), Codes{1010});
    EXPECT_EQ(buffer.GetSize(), 10);

    void* block = _strdup("abc");
    buffer.Attach(block, 3);
    EXPECT_EQ(BytesIn(buffer), "abc");
    EXPECT_EQ(buffer.Detach(), block);
    EXPECT_EQ(buffer.GetSize(), 0);
    std::free(block);
}

TEST(XBufSafeArray, PassesItsArrayOnWithoutACopy) {
    _variant_t value = CXBufSafeArray(BufferOf("abc")).Detach();
    ASSERT_EQ(value.vt, VT_ARRAY | VT_UI1);
    const SAFEARRAY* array = value.parray;

    CXBufSafeArray copy;
    copy.Attach(&value, /*copy=*/true);
    EXPECT_EQ(BytesIn(copy), "abc");
    EXPECT_NE(copy.Detach().parray, array);

    CXBufSafeArray owner(&value);
    EXPECT_EQ(value.vt, VT_EMPTY);
    owner.Lock();
    const _variant_t detached = owner.Detach();
    EXPECT_EQ(detached.parray, array);
    EXPECT_EQ(array->cLocks, 0U);
    EXPECT_EQ(owner.Detach().vt, VT_EMPTY);
}

_variant_t ByteArray(std::vector<SAFEARRAYBOUND> bounds) {
    VARIANT value{};
    value.parray = SafeArrayCreate(VT_UI1, bounds.size(), bounds.data());
    value.vt = VT_ARRAY | VT_UI1;
    EXPECT_NE(value.parray, nullptr);
    return _variant_t(value, /*fCopy=*/false);
}

// Bytes are counted by the first dimension alone, so an array of more would be read past its end.
TEST(XBufSafeArray, LeavesAValueOfAnotherTypeOrShapeAlone) {
    const struct {
        const char* name;
        _variant_t value;
    } cases[] = {
        {"text", _variant_t(L"abc")},
        {"10 x 0", ByteArray({{.cElements = 10}, {.cElements = 0}})},
        {"0 x 10", ByteArray({{.cElements = 0}, {.cElements = 10}})},
        {"2 x 3", ByteArray({{.cElements = 2}, {.cElements = 3}})},
    };
    for (auto [name, value] : cases) {
        SCOPED_TRACE(name);
        const VARTYPE type = value.vt;
        CXBufSafeArray buffer(BufferOf("kept"));
        for (const bool copy : {true, false}) {
            EXPECT_EQ(CodesOf(ErrorOf([&] { buffer.Attach(&value, copy); })), Codes{1015});
        }
        EXPECT_EQ(BytesIn(buffer), "kept");

        EXPECT_EQ(CXBufSafeArray(&value).GetSize(), 0);
        EXPECT_EQ(value.vt, type);
    }
}

TEST(XBufSafeArray, ShowsItsBytesOnlyUnderOneLock) {
    CXBufSafeArray buffer;
    EXPECT_EQ(CodesOf(ErrorOf([&] { buffer.Lock(); })), Codes{1015});
    buffer.Alloc(3);
    EXPECT_EQ(CodesOf(ErrorOf([&] { buffer.GetBuf(); })), Codes{2007});

    buffer.Lock();
    buffer.Lock();
    EXPECT_EQ(ErrorOf([&] { buffer.Clear(); }).GetHRESULT(), DISP_E_ARRAYISLOCKED);
    buffer.Unlock();
    buffer.Lock();
    buffer.Clear();
    EXPECT_EQ(buffer.GetSize(), 0);
}

TEST(XBufHGlobal, ReportsLocksThatDoNotPair) {
    CXBufHGlobal buffer(BufferOf("abc"));
    EXPECT_EQ(CodesOf(ErrorOf([&] { buffer.GetBuf(); })), Codes{2007});
    EXPECT_EQ(ErrorOf([&] { buffer.Unlock(); }).GetHRESULT(), HRESULT_FROM_WIN32(ERROR_NOT_LOCKED));

    buffer.Lock();
    buffer.Lock();
    SetLastError(ERROR_ACCESS_DENIED);
    EXPECT_EQ(CodesOf(ErrorOf([&] { buffer.Unlock(); })), Codes{2011});
    buffer.Clear();
    EXPECT_EQ(CodesOf(ErrorOf([&] { buffer.Lock(); })), Codes{1013});
}

TEST(XBufHGlobal, HandsItsMemoryToAStreamThatOutlivesIt) {
    const auto stream = CXBufHGlobal(BufferOf("abc")).DetachStream();
    char bytes[8]{};
    ASSERT_HRESULT_SUCCEEDED(stream->Read(bytes, 3, nullptr));
    EXPECT_STREQ(bytes, "abc");
}

}  // namespace
