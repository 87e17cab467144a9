#include <windows.h>

#include <objbase.h>

#include <gtest/gtest.h>

// Tests run in the multithreaded apartment, as the host's threads do.
int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (FAILED(CoInitializeEx(nullptr, COINIT_MULTITHREADED))) return 1;
    const int result = RUN_ALL_TESTS();
    CoUninitialize();
    return result;
}
