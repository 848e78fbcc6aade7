#pragma once

#include "paint/KeptGlass.h"
#include "paint/KeptPicture.h"

#include <array>

// The parts of a frame that stand still between frames, kept as pictures that draw the same
// pixels as a fresh paint:
//  - base: the panel over the fill, scaled to the window (the window size and the skin);
//    in the lab skin with the vignette blended in wherever nothing is painted before it;
//  - panel: in the lab skin, the base with the readouts, the preset bar, the vignette over
//    them, the shadows and the glows blended in, in their usual order, wherever nothing
//    moving is painted before them (outside the live area); made again when a value it
//    shows or is painted from, the live area, the readouts' places or the layout changes;
//  - the vignette, shadows and glows by themselves, for the live area;
//  - the glass's shading over the tanks and the chamber (KeptGlass), blended over the
//    moving liquids where its fill was, beneath the sheen and the highlight strips.
// Everything that moves with the clock or the meter is painted afresh.
struct KeptFrameParts
{
    KeptPicture base { KeptPicture::Kind::opaque };
    KeptPicture panel { KeptPicture::Kind::opaque };
    KeptPicture vignette;
    std::array<KeptPicture, 5> shadows;
    std::array<KeptPicture, 3> areaGlows;
    std::array<KeptPicture, 5> knobGlows;
    // In the glass's drawing order: the detune and span tanks, the chamber, the drive and
    // drift tanks.
    std::array<KeptGlass, 5> glasses;

    // What the kept panel was made from besides the window: the preset name, the readout
    // texts and the glow values; the live area left out of it; where the readouts reach;
    // the layout.
    juce::String panelInputs;
    juce::RectangleList<int> panelLive;
    juce::RectangleList<int> panelSpots;
    const void* panelLayout = nullptr;

    // What the still parts of the window were painted from at the last animation frame,
    // and whether anything was painted from other inputs since: while neither changes, the
    // clock repaints only what moves.
    juce::String frameInputs;
    bool paintedOtherInputs = true;

    void setEnabled (bool shouldKeep)
    {
        for (auto* picture : { &base, &panel, &vignette })
            picture->setEnabled (shouldKeep);
        for (auto& p : shadows)
            p.setEnabled (shouldKeep);
        for (auto& p : areaGlows)
            p.setEnabled (shouldKeep);
        for (auto& p : knobGlows)
            p.setEnabled (shouldKeep);
        for (auto& glass : glasses)
            glass.setEnabled (shouldKeep);
    }
};
