/*
 * Turns the outcome of a component call into assertions, collections and lists of codes. The
 * functions that take error XML filter what ErrorEntries returns and keep its order.
 */
#include "tests/support/component/Outcomes.h"

#include "standins/host/Host.h"

testing::AssertionResult Succeeded(const client::Outcome& outcome) {
    // Other success codes, such as S_FALSE, count as failures too.
    if (outcome.result == S_OK) return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << client::ComError("The call", outcome.result).what() << '\n'
           << outcome.errorXml;
}

client::Collection ItemsOf(const client::Outcome& outcome) {
    const host::Unsteered ownCalls;
    // A non-fatal check, so the function goes on and the caller gets a collection it can walk
    // through.
    EXPECT_TRUE(Succeeded(outcome));
    return outcome.result == S_OK ? outcome.items : client::Collection::Of({});
}

Codes CodesOf(const std::wstring& errorXml) {
    Codes codes;
    for (const client::ErrorEntry& entry : client::ErrorEntries(errorXml)) {
        if (!entry.IsTrace()) codes.push_back(entry.code);
    }
    return codes;
}

Codes CodesOf(const client::Outcome& outcome) {
    EXPECT_EQ(outcome.result, client::kErrorWithXml);
    // Empty text never reaches the XML reader; it yields no codes.
    return outcome.errorXml.empty() ? Codes() : CodesOf(outcome.errorXml);
}

TelaResult ApiCodeOf(const std::wstring& errorXml) {
    const std::vector<std::wstring> codes = AttributesOf(errorXml, L"TELAPI_errorcode");
    // Base 0 accepts decimal and prefixed hexadecimal: "16" and "0x10" both give 16. Text without
    // a number makes stoul throw.
    return codes.empty() ? kTelaOk : std::stoul(codes.front(), nullptr, 0);
}

std::vector<std::wstring> AttributesOf(const std::wstring& errorXml, const std::wstring& name) {
    std::vector<std::wstring> values;
    for (const client::ErrorEntry& entry : client::ErrorEntries(errorXml)) {
        // Entries without the attribute leave no gap, so positions here need not match those of
        // the entries.
        if (entry.attributes.contains(name)) values.push_back(entry.attributes.at(name));
    }
    return values;
}
