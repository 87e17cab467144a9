# How the project's own targets are made. A folder is one target, built from the sources in it.

include(GoogleTest)

set(GENERATED_DIR "${PROJECT_BINARY_DIR}/generated")

add_library(project_settings INTERFACE)
target_include_directories(project_settings INTERFACE "${PROJECT_SOURCE_DIR}/src")
target_include_directories(project_settings SYSTEM INTERFACE "${GENERATED_DIR}")
target_compile_definitions(project_settings INTERFACE
    UNICODE _UNICODE NOMINMAX WIN32_LEAN_AND_MEAN _WIN32_WINNT=0x0601)
target_compile_options(project_settings INTERFACE
    -Wall -Wextra -Wshadow -Werror
    # Designated initialisers zero what they leave out, which is what the API's structures need.
    -Wno-missing-field-initializers)

# Stand-ins, tests and the benchmark include each other from the top: "standins/phone/Phone.h".
add_library(harness_settings INTERFACE)
target_include_directories(harness_settings INTERFACE "${PROJECT_SOURCE_DIR}")
target_link_libraries(harness_settings INTERFACE project_settings)

# folder_library(<name> [<library>...]): a static library of the current folder's sources.
function(folder_library name)
    file(GLOB sources CONFIGURE_DEPENDS *.cpp)
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC project_settings ${ARGN})
endfunction()

# folder_tests(<name> [<library>...]): a GoogleTest program of the current folder's sources.
# Each test runs in a process of its own, and one that hangs fails. The Wine prefix is one machine,
# with one registry and one set of global events, so tests take turns on it.
function(folder_tests name)
    file(GLOB sources CONFIGURE_DEPENDS *.cpp)
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE test_support ${ARGN})
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
        PROPERTIES TIMEOUT 120 RESOURCE_LOCK wine_prefix
        # Under Wine, a process that overflows its stack exits with 0.
        FAIL_REGULAR_EXPRESSION "wine: Unhandled")
endfunction()
