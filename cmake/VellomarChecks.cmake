# Build-wide checks: warnings as errors on the project's own sources, and the sanitizer and
# fuzzing configurations that CI builds in folders of their own (scripts/ci-checks.sh).
#
#   VELLOMAR_WERROR    warnings in the project's own .cpp files fail the build (default ON)
#   VELLOMAR_SANITIZE  AddressSanitizer + UndefinedBehaviorSanitizer (UBSan on the project's
#                      own files unless VELLOMAR_UBSAN_JUCE is on too)
#   VELLOMAR_TSAN      ThreadSanitizer
#   VELLOMAR_RTSAN     RealtimeSanitizer (clang 20 or newer) and the real-time tests
#   VELLOMAR_FUZZ      libFuzzer targets (clang); implies AddressSanitizer + UBSan
#
# Include this before any target is made: the sanitizer flags must reach every translation
# unit, JUCE's modules included, or the runtimes see half-instrumented objects.

option(VELLOMAR_WERROR "Treat warnings in the project's own sources as errors" ON)
option(VELLOMAR_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(VELLOMAR_TSAN "Build with ThreadSanitizer" OFF)
option(VELLOMAR_RTSAN "Build with RealtimeSanitizer and its tests (clang 20 or newer)" OFF)
option(VELLOMAR_FUZZ "Build the libFuzzer targets (clang; implies VELLOMAR_SANITIZE)" OFF)
option(VELLOMAR_UBSAN_JUCE "With VELLOMAR_SANITIZE, check JUCE's modules for undefined behaviour too" OFF)

set(_vellomar_sanitizers "")
if(VELLOMAR_SANITIZE OR VELLOMAR_FUZZ)
    list(APPEND _vellomar_sanitizers address)
endif()
if(VELLOMAR_TSAN)
    list(APPEND _vellomar_sanitizers thread)
endif()
if(VELLOMAR_RTSAN)
    list(APPEND _vellomar_sanitizers realtime)
endif()
list(LENGTH _vellomar_sanitizers _vellomar_sanitizer_count)
if(_vellomar_sanitizer_count GREATER 1)
    message(FATAL_ERROR "Only one of VELLOMAR_SANITIZE/VELLOMAR_FUZZ, VELLOMAR_TSAN and VELLOMAR_RTSAN "
                        "can be on in one build folder: their runtimes do not mix")
endif()

if(_vellomar_sanitizer_count GREATER 0)
    # Reports name files and lines without the cost of full debug information.
    if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        add_compile_options(-gline-tables-only)
    else()
        add_compile_options(-g1)
    endif()
    add_compile_options(-fno-omit-frame-pointer)
endif()

# AddressSanitizer instruments everything. UBSan instruments the project's own files (see
# vellomar_apply_project_source_options): on JUCE's module sources it doubles their
# compile time, and undefined behaviour inside JUCE is not ours to mend.
set(VELLOMAR_UBSAN_OPTIONS -fsanitize=undefined -fno-sanitize-recover=undefined)
if(VELLOMAR_SANITIZE OR VELLOMAR_FUZZ)
    add_compile_options(-fsanitize=address)
    if(VELLOMAR_UBSAN_JUCE)
        add_compile_options(${VELLOMAR_UBSAN_OPTIONS})
    endif()
    add_link_options(-fsanitize=address,undefined)
endif()

if(VELLOMAR_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        message(FATAL_ERROR "VELLOMAR_FUZZ needs clang (libFuzzer): configure with CXX=clang++-14")
    endif()
    # Coverage feedback for the whole program, JUCE included; only the fuzz targets link
    # libFuzzer's own main (tests/fuzz), so the GoogleTest programs keep theirs.
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()

if(VELLOMAR_TSAN)
    add_compile_options(-fsanitize=thread)
    add_link_options(-fsanitize=thread)
endif()

if(VELLOMAR_RTSAN)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang" OR CMAKE_CXX_COMPILER_VERSION VERSION_LESS 20)
        message(FATAL_ERROR "VELLOMAR_RTSAN needs clang 20 or newer (scripts/rtsan.sh builds one in a Debian unstable root)")
    endif()
    add_compile_options(-fsanitize=realtime)
    add_link_options(-fsanitize=realtime)
    # Recent clang checks the bodies of templates that are never instantiated, and rejects
    # one of JUCE 7.0.5's AudioPluginInstance constructor templates; parsing template bodies
    # only when they are used accepts it, as older compilers did.
    add_compile_options(-fdelayed-template-parsing)
endif()

# Every target below `directory`, its sub-folders included.
function(_vellomar_targets_below directory out)
    get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
    get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
    foreach(subdirectory ${subdirectories})
        _vellomar_targets_below(${subdirectory} more)
        list(APPEND targets ${more})
    endforeach()
    set(${out} ${targets} PARENT_SCOPE)
endfunction()

# Adds options to the project's own C and C++ files only: -Werror (VELLOMAR_WERROR) and, in
# a sanitizer build, UBSan. JUCE's module sources are compiled inside the plug-in and
# archive targets with those targets' flags, so a target-wide option would make JUCE's own
# warnings fatal; a per-source option never reaches them, nor the files CMake and JUCE
# generate into the build folder. Every target that compiles such a file must link the
# warning set (cmake/VellomarWarnings.cmake); one that does not stops the configuration.
# Call once, after every add_subdirectory, so targets added later by any folder are covered
# without naming them.
function(vellomar_apply_project_source_options)
    set(options "")
    if(VELLOMAR_WERROR)
        list(APPEND options -Werror)
    endif()
    if((VELLOMAR_SANITIZE OR VELLOMAR_FUZZ) AND NOT VELLOMAR_UBSAN_JUCE)
        list(APPEND options ${VELLOMAR_UBSAN_OPTIONS})
    endif()

    _vellomar_targets_below(${PROJECT_SOURCE_DIR} targets)
    set(compiled_types EXECUTABLE STATIC_LIBRARY SHARED_LIBRARY MODULE_LIBRARY OBJECT_LIBRARY)

    foreach(target ${targets})
        get_target_property(type ${target} TYPE)
        if(NOT type IN_LIST compiled_types)
            continue()
        endif()
        get_target_property(sources ${target} SOURCES)
        get_target_property(target_dir ${target} SOURCE_DIR)
        if(NOT sources)
            continue()
        endif()

        foreach(source ${sources})
            if(source MATCHES "\\$<")
                continue()
            endif()
            get_filename_component(path ${source} ABSOLUTE BASE_DIR ${target_dir})
            if(NOT path MATCHES "\\.(c|cc|cpp|cxx)$")
                continue()
            endif()
            string(FIND "${path}/" "${PROJECT_SOURCE_DIR}/" in_tree)
            string(FIND "${path}/" "${PROJECT_BINARY_DIR}/" in_build)
            if(NOT in_tree EQUAL 0 OR in_build EQUAL 0)
                continue()
            endif()

            get_target_property(links ${target} LINK_LIBRARIES)
            if(NOT "vellomar_warnings" IN_LIST links)
                message(FATAL_ERROR "${target} compiles the project's own ${source} but does not link "
                                    "vellomar_warnings (cmake/VellomarWarnings.cmake)")
            endif()

            # Source properties live per folder; a file two targets of one folder share gets
            # the options once.
            get_property(existing SOURCE ${path} TARGET_DIRECTORY ${target} PROPERTY COMPILE_OPTIONS)
            foreach(option ${options})
                if(NOT option IN_LIST existing)
                    set_property(SOURCE ${path} TARGET_DIRECTORY ${target} APPEND PROPERTY COMPILE_OPTIONS ${option})
                endif()
            endforeach()
        endforeach()
    endforeach()
endfunction()
