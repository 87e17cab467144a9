#include <functional>
#include <map>

#include <gtest/gtest.h>

#include "utility/XSourcePosition.h"

namespace {

std::wstring g_caller;

void NoteCaller(Here where = {}) {
    g_caller = where.Function();
}

class Owner {
public:
    Owner() { NoteCaller(); }
    ~Owner() { NoteCaller(); }

    static void __stdcall Method() { NoteCaller(); }
    static void InLambda() {
        [](auto /*generic*/) { NoteCaller(); }(0);
    }
    static std::map<int, std::function<void(int)>> WithLongResult() {
        NoteCaller();
        return {};
    }
    static void operatorLike() { NoteCaller(); }

    Owner& operator=(int /*value*/) {
        NoteCaller();
        return *this;
    }
    void operator()(int /*value*/) const { NoteCaller(); }
    void operator<(int /*value*/) const { NoteCaller(); }
    explicit operator bool() const {
        NoteCaller();
        return true;
    }
};

template <class T>
struct CKEventDispatcher {
    static void DispatchEvent(T* /*owner*/) { NoteCaller(); }
    static void InLambda() {
        [] { NoteCaller(); }();
    }
    template <class Event>
    static void Generic(Event /*event*/) {
        NoteCaller();
    }
};

TEST(XSourcePosition, NamesTheCallerAsClassAndMethod) {
    using Dispatcher = CKEventDispatcher<Owner>;
    Owner owner;
    EXPECT_EQ(g_caller, L"Owner::Owner");

    const struct {
        std::function<void()> call;
        const wchar_t* name;
    } cases[] = {
        {[] { const Owner passing; }, L"Owner::~Owner"},
        {[] { Owner::Method(); }, L"Owner::Method"},
        {Owner::InLambda, L"Owner::InLambda"},
        {Owner::WithLongResult, L"Owner::WithLongResult"},
        {Owner::operatorLike, L"Owner::operatorLike"},
        {[&] { owner = 1; }, L"Owner::operator ="},
        {[&] { owner(1); }, L"Owner::operator ()"},
        {[&] { owner.operator<(1); }, L"Owner::operator <"},
        {[&] { owner.operator bool(); }, L"Owner::operator bool"},
        {[] { Dispatcher::DispatchEvent(nullptr); },
         L"CKEventDispatcher<class Owner>::DispatchEvent"},
        {Dispatcher::InLambda, L"CKEventDispatcher<class Owner>::InLambda"},
        {[] { Dispatcher::Generic(1); }, L"CKEventDispatcher<class Owner>::Generic"},
    };
    for (const auto& [call, name] : cases) {
        call();
        EXPECT_EQ(g_caller, name);
    }
}

}  // namespace
