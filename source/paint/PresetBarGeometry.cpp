#include "paint/PresetBarGeometry.h"

namespace PresetBarGeometry
{
Areas areas (juce::Rectangle<float> r) noexcept
{
    // The left arrow takes its share first; on a bar too narrow for both it takes it all
    // and the right arrow's area shrinks to nothing at the bar's right edge.
    const float a = juce::jmin (r.getWidth(), 0.95f * r.getHeight());
    const float b = juce::jmin (r.getWidth() - a, 0.95f * r.getHeight());

    Areas result;
    result.leftArrow = { r.getX(), r.getY(), a, r.getHeight() };
    result.rightArrow = { r.getX() + r.getWidth() - b, r.getY(), b, r.getHeight() };
    result.middle = { r.getX() + a, r.getY(), r.getWidth() - a - b, r.getHeight() };
    result.text = result.middle.reduced (0.03f * result.middle.getWidth(), 0.24f * r.getHeight());
    return result;
}

Chevron arrow (juce::Rectangle<float> area, bool pointingLeft, float offsetY) noexcept
{
    const float cx = area.getX() + area.getWidth() / 2.0f;
    const float cy = area.getY() + area.getHeight() / 2.0f + offsetY;
    const float s = 0.2f * area.getHeight();
    const float back = pointingLeft ? 0.6f * s : -0.6f * s; // where the two tips sit

    Chevron c;
    c.points = { { { cx + back, cy - s }, { cx - back, cy }, { cx + back, cy + s } } };
    c.thickness = juce::jmax (0.07f * area.getHeight(), 1.5f);
    return c;
}
} // namespace PresetBarGeometry
