# Headers and type libraries from IDL.

find_program(KORVID_WIDL i686-w64-mingw32-widl REQUIRED)
set(KORVID_WINE_IDL_DIR "/usr/include/wine/wine/windows"
    CACHE PATH "Folder with the system's IDL files")
set(KORVID_WINE_TLB_DIR "/usr/lib/i386-linux-gnu/wine/i386-windows"
    CACHE PATH "Folder with stdole2.tlb")

add_custom_target(generated_headers)

# idl_library(<name> <file>.idl...): makes <folder>/<file>.h of each file below GENERATED_DIR, and
# <folder>/<file>.tlb of each that holds a library. Whatever links to <name> is built after them.
function(idl_library name)
    cmake_path(GET CMAKE_CURRENT_SOURCE_DIR FILENAME folder)
    file(MAKE_DIRECTORY "${GENERATED_DIR}/${folder}")
    file(GLOB host_idl "${PROJECT_SOURCE_DIR}/src/host/*.idl")
    set(widl "${KORVID_WIDL}" --win32 -I "${KORVID_WINE_IDL_DIR}" -L "${KORVID_WINE_TLB_DIR}"
        -I "${PROJECT_SOURCE_DIR}/src" -I "${PROJECT_SOURCE_DIR}/src/host")

    foreach(file IN LISTS ARGN)
        cmake_path(GET file STEM stem)
        cmake_path(ABSOLUTE_PATH file)
        file(STRINGS "${file}" library REGEX "^library ")
        set(kinds h)
        if(library)
            list(APPEND kinds tlb)
        endif()
        foreach(kind IN LISTS kinds)
            # The extension tells widl what to write.
            set(output "${GENERATED_DIR}/${folder}/${stem}.${kind}")
            add_custom_command(OUTPUT "${output}" COMMAND ${widl} -o "${output}" "${file}"
                DEPENDS "${file}" ${host_idl} VERBATIM)
            list(APPEND outputs "${output}")
        endforeach()
    endforeach()

    add_custom_target(${name}_files DEPENDS ${outputs})
    add_dependencies(generated_headers ${name}_files)
    add_library(${name} INTERFACE)
    # A generated header includes those of its imports by their bare names.
    target_include_directories(${name} SYSTEM INTERFACE "${GENERATED_DIR}/${folder}")
    add_dependencies(${name} ${name}_files)
endfunction()
