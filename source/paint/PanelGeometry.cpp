/*
 * Turns a control's rectangle and its meter or parameter values into the rectangles, levels and
 * points the editor draws for the panel controls. Each function stands alone: it reads only its
 * arguments, keeps no state and can be called in any order. Meter values pass through silenceIfNaN
 * and then unitClamp, so a NaN lands at the bottom of the range rather than reaching a rectangle.
 */
#include "paint/PanelGeometry.h"

#include <cmath>

namespace PanelGeometry
{
namespace
{
float silenceIfNaN (float meter) noexcept
{
    return std::isnan (meter) ? 0.0f : meter;
}
} // namespace

float heat (float stack, float meter) noexcept
{
    // Never below 0.22, even at silence with a single layer; for example stack 0.5 and meter 0.5
    // give 0.22 + 0.2 + 0.3 = 0.72, while stack 1 and meter 1 give 1.22, which is clamped to 1.
    return unitClamp (0.22f + 0.4f * stack + 0.6f * silenceIfNaN (meter));
}

juce::Rectangle<float> visualiserBar (juce::Rectangle<float> r, int i, float heatAmount, float phase) noexcept
{
    // Each of the 40 bars owns one slot of width step and fills its middle 0.64. A 400-pixel comp
    // gives step 10, so bar i spans x + 10i + 1.8 for 6.4 pixels. Its height swings between 0.3
    // and 1.0 of heat times the comp's height.
    const float step = r.getWidth() / (float) visualiserBarCount;
    const float v = std::abs (std::sin (0.45f * (float) i + phase));
    const float bh = r.getHeight() * heatAmount * (0.3f + 0.7f * v);

    return { r.getX() + (float) i * step + 0.18f * step, r.getBottom() - bh, 0.64f * step, bh };
}

juce::Rectangle<float> inputMeterBar (juce::Rectangle<float> r, float meter) noexcept
{
    // 0.2 wide at silence and 0.9 at a full meter; jmax keeps the width at 0 when r is under 5
    // pixels wide and reduced() leaves a negative width.
    const float fill = unitClamp (0.2f + 0.7f * silenceIfNaN (meter));
    const auto inner = r.reduced (2.5f);
    return { inner.getX(), inner.getY(), juce::jmax (0.0f, inner.getWidth() * fill), inner.getHeight() };
}

std::array<LayerCell, layerCellCount> layerStack (juce::Rectangle<float> r, int lit) noexcept
{
    const float x = r.getX(), y = r.getY(), w = r.getWidth(), h = r.getHeight();
    // The cell size comes from the longer side, so the eight cells always span it, whichever way
    // they run.
    const float cell = juce::jmax (w, h) / (float) layerCellCount;
    const float gap = 0.18f * cell;
    const float seg = juce::jmax (0.0f, cell - 2.0f * gap);

    std::array<LayerCell, layerCellCount> cells;

    if (h > w)
    {
        const float pad = 0.2f * w;
        const float cw = juce::jmax (0.0f, w - 2.0f * pad);
        const float corner = 0.3f * juce::jmin (seg, cw);

        for (int i = 0; i < layerCellCount; ++i)
            cells[(size_t) i] = { { x + pad, y + (float) i * cell + gap, cw, seg }, corner, lit >= layerCellCount - i };
    }
    else
    {
        const float pad = 0.2f * h;
        const float ch = juce::jmax (0.0f, h - 2.0f * pad);
        const float corner = 0.3f * juce::jmin (ch, seg);

        for (int i = 0; i < layerCellCount; ++i)
            cells[(size_t) i] = { { x + (float) i * cell + gap, y + pad, seg, ch }, corner, lit > i };
    }

    return cells;
}

AnimSwitch animSwitch (juce::Rectangle<float> r) noexcept
{
    // The LED is a square half the comp's height, centred vertically; the glow adds 0.35 of the
    // LED on every side, and the label starts half an LED past the LED's right edge.
    const float dl = 0.5f * r.getHeight();
    const float ly = r.getY() + r.getHeight() / 2.0f - dl / 2.0f;

    AnimSwitch s;
    s.led = { r.getX(), ly, dl, dl };
    s.glow = { r.getX() - 0.35f * dl, ly - 0.35f * dl, 1.7f * dl, 1.7f * dl };
    s.label = r.withLeft (r.getX() + 1.5f * dl);
    s.fontHeight = juce::jmax (0.6f * r.getHeight(), 10.0f);
    return s;
}

FreezeGlow freezeGlow (juce::Rectangle<float> r) noexcept
{
    const auto centre = r.getCentre();
    // The gradient ends 1.42 heights below the comp's top; the ellipse adds half the comp's width
    // on each side and 0.42 of its height above and below.
    return { centre,
             { centre.x, r.getY() + 1.42f * r.getHeight() },
             r.expanded (0.5f * r.getWidth(), 0.42f * r.getHeight()) };
}
} // namespace PanelGeometry
