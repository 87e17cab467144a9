# Third-party code, built from its sources and outside the project's warnings and lint.

function(third_party_library name)
    add_library(${name} STATIC ${ARGN})
    set_target_properties(${name} PROPERTIES EXPORT_COMPILE_COMMANDS OFF)
    target_compile_options(${name} PRIVATE -w)
endfunction()

if(NOT EXISTS "${KORVID_CRYPTOPP_DIR}/base64.h")
    message(FATAL_ERROR "No Crypto++ sources: run scripts/setup or set KORVID_CRYPTOPP_DIR.")
endif()
file(GLOB cryptopp_sources "${KORVID_CRYPTOPP_DIR}/*.cpp")
list(FILTER cryptopp_sources EXCLUDE REGEX
    "/(test|bench[0-9]*|validat[0-9]*|regtest[0-9]*|datatest|dlltest|fipstest|adhoc|[^/]*_simd)\\.cpp$")
third_party_library(cryptopp ${cryptopp_sources})
target_compile_definitions(cryptopp PUBLIC CRYPTOPP_DISABLE_ASM)
target_compile_options(cryptopp PRIVATE "-ffile-prefix-map=${KORVID_CRYPTOPP_DIR}/=")

# Its headers are included as <cryptopp/...>, whatever the source folder is called.
set(cryptopp_includes "${PROJECT_BINARY_DIR}/include")
file(MAKE_DIRECTORY "${cryptopp_includes}")
file(CREATE_LINK "${KORVID_CRYPTOPP_DIR}" "${cryptopp_includes}/cryptopp" SYMBOLIC)
target_include_directories(cryptopp SYSTEM INTERFACE "${cryptopp_includes}")

third_party_library(gtest "${KORVID_GOOGLETEST_DIR}/src/gtest-all.cc")
target_include_directories(gtest SYSTEM
    PUBLIC "${KORVID_GOOGLETEST_DIR}/include" PRIVATE "${KORVID_GOOGLETEST_DIR}")
