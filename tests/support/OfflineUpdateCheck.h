#pragma once

#include <juce_core/juce_core.h>

#include "support/TestHome.h"

namespace vtest
{
// Where the test binaries' editors look for the version file: a file under the test home
// that does not exist, so every check an editor starts ends at once, without the network.
inline juce::String offlineVersionFileUrl()
{
    const auto file = vtest::testHome() / "offline" / "vl-version.json";
    return juce::URL (juce::File (juce::String (file.string()))).toString (false);
}
} // namespace vtest
