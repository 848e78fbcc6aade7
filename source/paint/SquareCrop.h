#pragma once

#include <juce_graphics/juce_graphics.h>

// The part of a picture that holds its visible content, made square about the content's
// centre (and cut where that square reaches past the picture's edge). Pixels with an alpha
// below 9 of 255 are background. Pictures that cannot be cropped (invalid, without alpha,
// fully transparent) come back unchanged. Needs only JUCE's graphics, so review tools can
// crop the knob pictures exactly as the knob does.
juce::Image cropImageToSquareContent (juce::Image image);
