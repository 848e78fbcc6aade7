/*
 * Paints a vertically dragged rotary slider in one of two looks, chosen by studioLook on each
 * paint. Both looks turn the value's proportion of the range, p from 0 to 1, into an angle within
 * the 280-degree travel. The lab look rotates valveImage, and the studio look draws a disc, arcs
 * and a pointer. cropToSquareContent only forwards to the shared image helper.
 */
#include "editor/ValveSlider.h"

#include "paint/SquareCrop.h"

#include <cmath>

ValveSlider::ValveSlider()
{
    setSliderStyle (juce::Slider::RotaryVerticalDrag);
    setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    // Only our own painting reads the angles (the knob is dragged vertically), so the
    // symmetric range about the top is used as it stands.
    setRotaryParameters (startAngle, endAngle, true);
    // A drag of 220 pixels covers the whole range.
    setMouseDragSensitivity (220);
}

ValveSlider::~ValveSlider() = default;

void ValveSlider::paint (juce::Graphics& g)
{
    if (studioLook)
    {
        paintStudio (g);
        return;
    }

    // Without a picture the lab look draws nothing.
    if (! valveImage.isValid())
        return;

    const auto bounds = getLocalBounds();
    const auto centre = bounds.toFloat().getCentre();
    const auto p = (float) valueToProportionOfLength (getValue());
    const bool hover = isMouseOverOrDragging (false);

    const int iw = valveImage.getWidth();
    const int ih = valveImage.getHeight();
    // s is the larger scale that still fits the whole picture, keeping its aspect ratio.
    const float s = juce::jmin ((float) bounds.getWidth() / (float) iw,
                                (float) bounds.getHeight() / (float) ih);
    // p 0 gives -140 degrees, p 0.5 gives 0 (upright) and p 1 gives +140 degrees.
    const float angle = (-140.0f + 280.0f * p) * degreesToRadians;

    // Centre the picture on the origin, fit it, turn it about its own centre and move it
    // onto the knob's centre: an upright picture shows the middle of the range.
    const auto transform = juce::AffineTransform::translation ((float) -iw / 2.0f, (float) -ih / 2.0f)
                               .scaled (s)
                               .rotated (angle)
                               .translated (centre.x, centre.y);

    g.setOpacity (hover ? 1.0f : 0.97f);
    // false draws the image's own colours rather than filling its alpha with the current colour.
    g.drawImageTransformed (valveImage, transform, false);
}

void ValveSlider::paintStudio (juce::Graphics& g)
{
    const auto bounds = getLocalBounds();
    const auto centre = bounds.toFloat().getCentre();
    const float cx = centre.x, cy = centre.y;
    const auto p = (float) valueToProportionOfLength (getValue());
    const bool hover = isMouseOverOrDragging (false);

    // The widest glow stroke, 0.34R wide at radius 0.74R, reaches out to 0.91R, so everything
    // stays inside the 0.46 margin.
    const float R = 0.46f * (float) juce::jmin (bounds.getWidth(), bounds.getHeight());
    const float a = startAngle + angleSpan * p;
    const float arcRadius = 0.74f * R;
    // Angles run clockwise from the top, so a = 0 puts the pointer straight above the centre.
    const float px = cx + arcRadius * std::sin (a);
    const float py = cy - arcRadius * std::cos (a);

    const juce::Colour disc (0xFF0A0E06);
    const juce::Colour accent (0xFFC6FF36);
    const juce::Colour pale (0xFFEAFFB4);

    auto strokeArc = [&] (float from, float to, float width, juce::Colour colour)
    {
        juce::Path arc;
        arc.addCentredArc (cx, cy, arcRadius, arcRadius, 0.0f, from, to, true);
        g.setColour (colour);
        g.strokePath (arc, juce::PathStrokeType (width, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    };

    // The value arc always grows from the fixed start of the travel.
    auto valueArc = [&] (float width, juce::Colour colour) { strokeArc (startAngle, a, width, colour); };

    g.setColour (disc);
    g.fillEllipse (cx - R, cy - R, 2.0f * R, 2.0f * R);

    g.setColour (accent.withAlpha (hover ? 0.40f : 0.22f));
    g.drawEllipse (cx - 0.98f * R, cy - 0.98f * R, 1.96f * R, 1.96f * R, 0.04f * R);

    // A faint track shows the whole travel under the value arc.
    strokeArc (startAngle, endAngle, 0.13f * R, accent.withAlpha (0.12f));

    // Three strokes go from wide and faint to narrow and bright to build the glow.
    valueArc (0.34f * R, accent.withAlpha (hover ? 0.30f : 0.20f));
    valueArc (0.18f * R, accent.withAlpha (hover ? 0.70f : 0.55f));
    valueArc (0.09f * R, pale.withAlpha (hover ? 1.0f : 0.92f));

    g.setColour (accent.withAlpha (0.45f));
    g.fillEllipse (px - 0.2f * R, py - 0.2f * R, 0.4f * R, 0.4f * R);

    g.setColour (pale);
    g.fillEllipse (px - 0.09f * R, py - 0.09f * R, 0.18f * R, 0.18f * R);
}

juce::Image ValveSlider::cropToSquareContent (juce::Image image)
{
    return cropImageToSquareContent (std::move (image));
}
