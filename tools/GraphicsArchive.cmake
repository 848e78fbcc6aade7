# JUCE's graphics (and core) compiled once for the artwork generator, the layout check and
# the resource tests: they decode, draw and write images but never open a window.
# Debian's JUCE decodes PNG and JPEG with the system libraries, which JUCE only links into
# its own app targets, so this archive names them for whoever links it.
if(NOT TARGET vellomar_juce_graphics_archive)
    vellomar_add_juce_archive(vellomar_juce_graphics_archive CURL OFF MODULES juce::juce_graphics)
    if(TARGET juce::pkgconfig_JUCE_IMG_LINUX_DEPS)
        target_link_libraries(vellomar_juce_graphics_archive PUBLIC juce::pkgconfig_JUCE_IMG_LINUX_DEPS)
    endif()
endif()
