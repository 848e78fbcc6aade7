# Settings every JUCE build in this project shares. Debian's JUCE leaves out the bundled
# FLAC and Ogg codecs and we never show a web view.
set(VELLOMAR_JUCE_DEFINES
    JUCE_USE_FLAC=0
    JUCE_USE_OGGVORBIS=0
    JUCE_WEB_BROWSER=0
    JUCE_DISPLAY_SPLASH_SCREEN=0
    JUCE_REPORT_APP_USAGE=0)

# JUCE modules compiled once into a static archive, for the programs that are not the
# plug-in itself (engine tests, benchmarks, tools). The plug-in compiles its own copy of
# the modules with its own settings, so it never links one of these.
#
#   vellomar_add_juce_archive(<target> CURL <ON|OFF> MODULES juce::juce_core ...)
function(vellomar_add_juce_archive target)
    cmake_parse_arguments(ARG "" "CURL" "MODULES" ${ARGN})
    add_library(${target} STATIC)
    target_link_libraries(${target}
        PRIVATE ${ARG_MODULES}
        PUBLIC juce::juce_recommended_config_flags)
    if(ARG_CURL)
        set(curl JUCE_USE_CURL=1)
    else()
        set(curl JUCE_USE_CURL=0)
    endif()
    target_compile_definitions(${target}
        PUBLIC ${VELLOMAR_JUCE_DEFINES} ${curl} JUCE_STANDALONE_APPLICATION=1
        INTERFACE $<TARGET_PROPERTY:${target},COMPILE_DEFINITIONS>)
    target_include_directories(${target}
        INTERFACE $<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>)
    set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON)
endfunction()

# JUCE's core and audio basics: what the engine's consumers outside the plug-in need.
vellomar_add_juce_archive(vellomar_juce_basics CURL OFF MODULES juce::juce_audio_basics)

# The engine sees JUCE's core and audio basics as headers only; whoever links the engine
# brings the compiled modules (the plug-in its own copy, tests and benchmarks the archive
# above), so no program ever holds two copies of JUCE.
add_library(vellomar_juce_basics_headers INTERFACE)
target_include_directories(vellomar_juce_basics_headers INTERFACE ${JUCE_MODULES_DIR})
target_compile_definitions(vellomar_juce_basics_headers INTERFACE
    JUCE_GLOBAL_MODULE_SETTINGS_INCLUDED=1
    JUCE_MODULE_AVAILABLE_juce_core=1
    JUCE_MODULE_AVAILABLE_juce_audio_basics=1
    $<IF:$<CONFIG:DEBUG>,DEBUG=1 _DEBUG=1,NDEBUG=1 _NDEBUG=1>
    ${VELLOMAR_JUCE_DEFINES})

# The same for the painters, the layout and the glyph tables: JUCE's core and graphics as
# headers only, so their tests render into images in a binary that needs no display.
add_library(vellomar_juce_graphics_headers INTERFACE)
target_include_directories(vellomar_juce_graphics_headers INTERFACE ${JUCE_MODULES_DIR})
target_compile_definitions(vellomar_juce_graphics_headers INTERFACE
    JUCE_GLOBAL_MODULE_SETTINGS_INCLUDED=1
    JUCE_MODULE_AVAILABLE_juce_core=1
    JUCE_MODULE_AVAILABLE_juce_events=1
    JUCE_MODULE_AVAILABLE_juce_graphics=1
    $<IF:$<CONFIG:DEBUG>,DEBUG=1 _DEBUG=1,NDEBUG=1 _NDEBUG=1>
    ${VELLOMAR_JUCE_DEFINES})
