/*
 * Runs an action for the error it raises, and reads an error's codes out of its XML form without
 * the stack trace entries.
 */
#include "tests/support/Errors.h"

#include <gtest/gtest.h>

CXException ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const CXException& error) {
        return error;
    }
    // Does not stop the test: the caller goes on with a default error.
    ADD_FAILURE() << "no error was raised";
    return {};
}

Codes CodesOf(const CXException& error) {
    CXXmlNode root;
    CXXmlParseInfo settings;
    root.Parse(error.ToXML().c_str(), settings);

    Codes codes;
    for (const auto& entry : root.GetChildren()) {
        const std::int32_t code = CXException::GetEntryErrorCode(*entry);
        if (code != XErrorCode::Stacktrace.code) codes.push_back(code);
    }
    return codes;
}
