#pragma once

#include "KeptPicture.h"

#include <array>

// The parts of a frame that only the window size, the skin and values that stand still
// between knob moves decide, kept between frames: the panel over the fill scaled to the
// window (in the lab skin with the vignette already blended in wherever nothing else is
// painted before it), the lab skin's vignette, and its knob shadows and glows (keyed by
// their intensities). Everything that moves with the clock or the meter is painted afresh.
struct KeptFrameParts
{
    KeptPicture panel { KeptPicture::Kind::opaque };
    KeptPicture vignette;
    std::array<KeptPicture, 5> shadows;
    std::array<KeptPicture, 3> areaGlows;
    std::array<KeptPicture, 5> knobGlows;

    // Where the kept panel has no vignette blended in (what is painted over the panel
    // before the vignette); the panel is made again when this changes.
    juce::RectangleList<int> panelBusy;

    void setEnabled (bool shouldKeep)
    {
        panel.setEnabled (shouldKeep);
        vignette.setEnabled (shouldKeep);
        for (auto& p : shadows)
            p.setEnabled (shouldKeep);
        for (auto& p : areaGlows)
            p.setEnabled (shouldKeep);
        for (auto& p : knobGlows)
            p.setEnabled (shouldKeep);
    }
};
