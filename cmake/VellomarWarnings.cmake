# The one warning set of the project's own code: JUCE's recommended warnings, with -Wall and
# -Wextra added for clang (JUCE's clang list leaves -Wextra out). Every target that compiles
# the project's own sources links it, privately; vellomar_apply_project_source_options checks
# that none is left out. -Werror is added per source file (cmake/VellomarChecks.cmake), so
# JUCE's module sources compiled inside the plug-in target see these warnings but never fail
# the build.
add_library(vellomar_warnings INTERFACE)
target_link_libraries(vellomar_warnings INTERFACE juce::juce_recommended_warning_flags)
target_compile_options(vellomar_warnings INTERFACE -Wall -Wextra)
