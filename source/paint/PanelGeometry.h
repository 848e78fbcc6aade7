#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

// The numbers behind the panel controls and the studio overlay, in window pixels: how hot
// the visuals run, the visualiser's bars, the input meter, the layer stack's cells, the
// animation switch, the freeze glow and the options button's update dot. The editor draws
// what these return.
//
// The meter and the parameters arrive from other threads and hosts as plain floats. None
// of these functions lets a NaN reach a rectangle or an integer: a NaN meter reads as
// silence and a NaN control as its bottom, while every real value gives the same picture
// as a plain clamp would.
namespace PanelGeometry
{
// v limited to [0, 1], with NaN giving 0.
constexpr float unitClamp (float v) noexcept
{
    return v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f;
}

// How far the main control stacks the wall: 0 at one layer, 1 from four layers upwards.
constexpr float stackAmount (float plenk) noexcept
{
    return unitClamp ((plenk - 1.0f) / 3.0f);
}

// How hot the visuals run, from the stack amount and the output meter (0 to 1).
float heat (float stack, float meter) noexcept;

// How many of the eight layer cells light: floor(plenk), kept within 0 to 8.
constexpr int litLayerCount (float plenk) noexcept
{
    return plenk > 0.0f ? (plenk < 8.0f ? (int) plenk : 8) : 0; // truncation is floor above 0
}

//==============================================================================
inline constexpr int visualiserBarCount = 40;

// Bar i of the visualiser in its comp r, standing on r's bottom edge: a sine pattern
// across the bars that moves with phase and scales with heat.
juce::Rectangle<float> visualiserBar (juce::Rectangle<float> r, int i, float heat, float phase) noexcept;

// The alpha of every visualiser bar.
constexpr float visualiserAlpha (float heat) noexcept { return 0.14f + 0.45f * heat; }

// The input meter's filled bar in its comp r: it grows from the left edge across the
// width whatever r's proportions, a fifth of the width at silence.
juce::Rectangle<float> inputMeterBar (juce::Rectangle<float> r, float meter) noexcept;
inline constexpr float inputMeterCorner = 2.0f;

//==============================================================================
inline constexpr int layerCellCount = 8;

struct LayerCell
{
    juce::Rectangle<float> area;
    float corner = 0.0f;
    bool lit = false;
};

// The eight cells of the layer stack in its comp r, in drawing order, with lit of them
// lit. A comp taller than wide stacks upwards from the bottom; any other (a square too)
// runs rightwards from the left. The cells span the longer side.
std::array<LayerCell, layerCellCount> layerStack (juce::Rectangle<float> r, int lit) noexcept;

//==============================================================================
// The animation switch in its comp r: an LED at the left, vertically centred, with a glow
// around it while the animation runs, and the label to its right.
struct AnimSwitch
{
    juce::Rectangle<float> led;
    juce::Rectangle<float> glow;
    juce::Rectangle<float> label;
    float fontHeight = 0.0f;
};

AnimSwitch animSwitch (juce::Rectangle<float> r) noexcept;

// The red glow behind the pressed freeze button in its comp r: a radial gradient from the
// button's centre to the glow's bottom edge, filling an ellipse wider and taller than r.
struct FreezeGlow
{
    juce::Point<float> centre;
    juce::Point<float> edge;
    juce::Rectangle<float> ellipse;
};

FreezeGlow freezeGlow (juce::Rectangle<float> r) noexcept;

// The options button: its face and label are fixed pixels apart from the label's height.
inline constexpr float optionsCorner = 7.0f;
inline constexpr float optionsOutlineInset = 0.6f;

inline float optionsFontHeight (juce::Rectangle<float> button) noexcept
{
    return juce::jmax (0.42f * button.getHeight(), 11.0f);
}

// The dot near the button's top-right corner while an update is available.
inline juce::Rectangle<float> updateDot (juce::Rectangle<float> button) noexcept
{
    return { button.getX() + button.getWidth() - 9.0f, button.getY() + 3.0f, 7.0f, 7.0f };
}
} // namespace PanelGeometry
