#include <windows.h>

#include <comdef.h>

#include <stdexcept>

#include <gtest/gtest.h>

#include "tests/support/Errors.h"
#include "utility/XCatchChain.h"
#include "utility/XText.h"

namespace {

void Inner(const std::function<void()>& body) try { body(); } catch (...) {
    RethrowTraced();
}

constexpr int kInnerLine = __LINE__ - 3;

void Outer(const std::function<void()>& body) try { Inner(body); } catch (...) {
    RethrowTraced();
}

constexpr int kOuterLine = __LINE__ - 3;

std::wstring Trace() {
    return FormatText(L"\n\tXCatchChainTest(%d) : Outer\n\tXCatchChainTest(%d) : Inner\n",
                      kOuterLine, kInnerLine);
}

TEST(XCatchChain, AddsOneTraceEntryForEachMethod) {
    const CXException error =
        ErrorOf([] { Outer([] { throw CXException(L"Failed.", 7, L"File", 1, L"Body"); }); });
    EXPECT_EQ(error.GetFullText(),
              L"Failed.\n\terrorcode:\t7\n\nStack trace:" + Trace() + L"\tFile(1) : Body\n");
    EXPECT_STREQ(error.GetLastEntry(false)->GetChildText(L"description"), L"Stacktrace.");
}

TEST(XCatchChain, TurnsAForeignExceptionIntoAnEntryOfTheMethodThatCaughtIt) {
    const struct {
        void (*body)();
        std::int32_t code;
        const wchar_t* text;
    } cases[] = {
        {[] { throw std::runtime_error("why"); }, 1002, L"std exception caught: why"},
        {[] { throw "why"; }, 1003, L"char* exception caught: why"},
        {[] { throw L"why"; }, 1004, L"wchar_t* exception caught: why"},
        {[] { throw 1; }, 1001,
         L"Unhandled exception caught (Possibly caused by access violation)"},
    };
    for (const auto& foreign : cases) {
        const CXException error = ErrorOf([&] { Outer(foreign.body); });
        EXPECT_EQ(CodesOf(error), Codes{foreign.code});
        EXPECT_EQ(error.GetAttribute(L"description"), foreign.text);
        EXPECT_EQ(error.GetStackTraceText(), L"Stack trace:" + Trace());
    }
}

TEST(XCatchChain, FollowsAComErrorWithAnEmptyTraceEntry) {
    const CXException error = ErrorOf([] { Inner([] { throw _com_error(E_POINTER); }); });
    EXPECT_EQ(CodesOf(error), Codes{E_POINTER});
    EXPECT_STREQ(error.GetLastEntry(false)->GetChildText(L"description"), L"");
    EXPECT_STREQ(error.GetLastEntry(false)->GetChildText(L"sourcefunction"), L"Inner");
}

}  // namespace
