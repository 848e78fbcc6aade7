#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The editor's rotary knob. In the lab skin a knob picture turns with the value; in the
// studio skin the knob draws itself as a dark disc with a glowing value arc and a pointer.
// Mouse, wheel and keyboard handling are juce::Slider's own.
class ValveSlider : public juce::Slider
{
public:
    // The knob travels 280 degrees through the top: -140 to +140, stopping at both ends.
    static constexpr float startAngle = -2.443461f;
    static constexpr float endAngle = 2.443461f;
    static constexpr float angleSpan = 4.886922f;
    static constexpr float degreesToRadians = 0.017453292f;

    ValveSlider();
    ~ValveSlider() override;

    void paint (juce::Graphics& g) override;

    // The part of a picture that holds its visible content, made square about the content's
    // centre (and cut where that square reaches past the picture's edge). Pictures that
    // cannot be cropped (invalid, without alpha, fully transparent) come back unchanged.
    static juce::Image cropToSquareContent (juce::Image image);

    // Written by the owner, which repaints the knob after each write.
    bool studioLook = false;
    juce::Image valveImage;

private:
    void paintStudio (juce::Graphics& g);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ValveSlider)
};
