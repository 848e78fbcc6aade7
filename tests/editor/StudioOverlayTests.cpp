// The studio overlay and the panel controls both skins draw: the visualiser, the input
// meter, the animation switch, the layer stack, the freeze glow and the options button.
// Most checks record what the editor drew; the last renders the overlay for real.
#include "EditorPaintFixture.h"
#include "EditorTestSupport.h"
#include "PathProbe.h"

#include "editor/PluginEditor.h"
#include "ParameterIds.h"
#include "PluginProcessor.h"
#include "support/RecordingContext.h"

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace
{
using R = juce::Rectangle<float>;
using Ops = std::vector<vtest::RecordedOp>;
using etest::nearRect;

constexpr float nan = std::numeric_limits<float>::quiet_NaN();

const juce::Colour accent { 0xFFD6FF3A };
const juce::Colour ledOn { 0xFF39FF14 };
const juce::Colour ledOff { 0xFF803020 };

Ops withColour (const Ops& ops, juce::Colour colour)
{
    Ops found;
    for (const auto& op : ops)
        if (! op.fill.isGradient && op.fill.colour == colour && op.kind != vtest::Op::drawGlyph)
            found.push_back (op);
    return found;
}

template <typename Processor>
class OverlayFixture : public etest::EditorPaintFixture<Processor>
{
protected:
    // At 1448 x 1086 design units are window pixels.
    static PaintPass passFor (const Layout& layout, bool studio = false)
    {
        return { studio, layout, DesignScale::forWindow (1448, 1086) };
    }
};

using StudioOverlayTest = OverlayFixture<VellomarAudioProcessor>;

//==============================================================================
const R visualiserComp { 54.0f, 804.0f, 744.0f, 177.0f };

struct HeatCase
{
    const char* name;
    float plenk, meter;
    float heat;
    juce::uint8 alpha; // of every bar: 0.14 + 0.45 heat
};

const HeatCase heatCases[] = {
    { "silence at one layer", 1.0f, 0.0f, 0.22f, 61 },
    { "four layers at full level", 4.0f, 1.0f, 1.0f, 150 },
    { "eight layers at full level", 8.0f, 1.0f, 1.0f, 150 },
    { "two and a half layers at half level", 2.5f, 0.5f, 0.72f, 118 },
    // A meter that is not a number shows silence.
    { "meter not a number", 1.0f, nan, 0.22f, 61 },
};

TEST_F (StudioOverlayTest, VisualiserBarsFollowTheHeatAndTheClock)
{
    Layout layout;
    layout.comps["visualizer"] = { visualiserComp.getX(), visualiserComp.getY(), visualiserComp.getWidth(), visualiserComp.getHeight() };
    const float step = visualiserComp.getWidth() / 40.0f;
    const float h = visualiserComp.getHeight();

    for (const bool animate : { true, false })
    {
        setPlain (ParameterIds::animate, animate ? 1.0f : 0.0f);
        editor->animTime = 1.0f;
        // The pattern moves with the clock only while the animation runs.
        const float phase = animate ? 2.2f : 0.0f;

        for (const auto& c : heatCases)
        {
            setPlain (ParameterIds::plenk, c.plenk);
            processor.engine.outputLevel.store (c.meter);

            vtest::RecordingContext recorder;
            record ([&] (juce::Graphics& g) { editor->drawStudioOverlay (g, passFor (layout, true)); }, &recorder);
            const auto bars = recorder.ofKind (vtest::Op::fillRect);
            ASSERT_EQ (bars.size(), 40u) << c.name;

            for (size_t i = 0; i < bars.size(); ++i)
            {
                const float v = std::abs (std::sin (0.45f * (float) i + phase));
                const float bh = h * c.heat * (0.3f + 0.7f * v);
                EXPECT_TRUE (nearRect (bars[i].bounds, { visualiserComp.getX() + ((float) i + 0.18f) * step,
                                                         visualiserComp.getBottom() - bh, 0.64f * step, bh }, 2.0e-3f))
                    << c.name << " bar " << i << (animate ? " animated" : " still");
                EXPECT_EQ (bars[i].fill.colour, accent.withAlpha (c.alpha)) << c.name;
                EXPECT_GE (bh, 0.066f * h - 1.0e-3f);
            }
        }
    }
}

struct MeterCase
{
    const char* name;
    R comp;
    float meter;
    float fraction; // of the inner width
};

const MeterCase meterCases[] = {
    { "silence", { 1327.0f, 765.0f, 39.0f, 275.0f }, 0.0f, 0.2f },
    { "full level", { 1327.0f, 765.0f, 39.0f, 275.0f }, 1.0f, 0.9f },
    // The studio skin's tall narrow comp still fills across its width.
    { "tall narrow comp", { 1009.0f, 101.0f, 29.0f, 257.0f }, 1.0f, 0.9f },
    { "meter not a number", { 1009.0f, 101.0f, 29.0f, 257.0f }, nan, 0.2f },
};

TEST_F (StudioOverlayTest, InputMeterGrowsAcrossFromTheLeft)
{
    for (const auto& c : meterCases)
    {
        Layout layout;
        layout.comps["input_meter"] = { c.comp.getX(), c.comp.getY(), c.comp.getWidth(), c.comp.getHeight() };
        processor.engine.outputLevel.store (c.meter);

        const auto ops = record ([&] (juce::Graphics& g) { editor->drawStudioOverlay (g, passFor (layout, true)); });
        const auto fills = withColour (ops, accent.withAlpha ((juce::uint8) 158)); // alpha 0.62
        ASSERT_EQ (fills.size(), 1u) << c.name;

        const auto inner = c.comp.reduced (2.5f);
        const auto bar = inner.withWidth (inner.getWidth() * c.fraction);
        EXPECT_TRUE (nearRect (fills[0].bounds, bar)) << c.name;
        // The corner is 2 pixels whatever the comp's size.
        EXPECT_NEAR (ptest::filledCorner (fills[0].path, bar), 2.0f, 0.02f) << c.name;
    }
}

TEST_F (StudioOverlayTest, OverlayDrawsItsPartsInOrder)
{
    setPlain (ParameterIds::studio, 1.0f);
    const Layout& studio = editor->activeLayout();
    ASSERT_NE (studio.findComp ("visualizer"), nullptr);

    const auto ops = record ([&] (juce::Graphics& g) { editor->drawStudioOverlay (g, passFor (studio, true)); });
    ASSERT_GT (ops.size(), 42u);

    // The visualiser's bars, then the input meter, then the switch's glow and LED.
    for (size_t i = 0; i < 40; ++i)
        EXPECT_EQ (ops[i].kind, vtest::Op::fillRect) << i;
    EXPECT_EQ (ops[40].fill.colour, accent.withAlpha ((juce::uint8) 158));
    EXPECT_EQ (ops[42].fill.colour, ledOn);

    // All eight readouts, the six main ones before the preset bar and drive and drift
    // after it, and the options button last.
    size_t faces = 0, firstArrow = 0, lastFace = 0;
    for (size_t i = 0; i < ops.size(); ++i)
    {
        if (ops[i].fill.colour == juce::Colour (0xFF0A130A) && ! ops[i].fill.isGradient)
        {
            ++faces;
            lastFace = i;
            if (faces == 7)
            {
                EXPECT_GT (i, firstArrow);
            }
        }
        if (firstArrow == 0 && ops[i].fill.colour == juce::Colour (0xFF8DFF4A))
        {
            firstArrow = i;
            EXPECT_EQ (faces, 6u);
        }
    }
    EXPECT_EQ (faces, 8u);

    const auto faceOfOptions = withColour (ops, juce::Colour (0x59060A08));
    ASSERT_EQ (faceOfOptions.size(), 1u);
    EXPECT_TRUE (nearRect (faceOfOptions[0].bounds, { 1188.0f, 111.0f, 132.0f, 34.0f }));
    EXPECT_EQ (ops.back().kind, vtest::Op::drawGlyph) << "the options label closes the overlay";
    EXPECT_GT (ops.size() - 1, lastFace);
}

TEST_F (StudioOverlayTest, EveryPartIsDrawnInItsTurn)
{
    // Every comp the overlay draws in, apart from each other; each drawing is told by the
    // comp it lies in. Freeze and the update dot are on, so every part draws.
    const std::pair<const char*, R> comps[] = {
        { "visualizer", { 20.0f, 20.0f, 400.0f, 100.0f } },   { "input_meter", { 440.0f, 20.0f, 30.0f, 200.0f } },
        { "anim", { 500.0f, 20.0f, 140.0f, 24.0f } },         { "lcd_plenk", { 20.0f, 300.0f, 58.0f, 22.0f } },
        { "lcd_detune", { 100.0f, 300.0f, 58.0f, 22.0f } },   { "lcd_span", { 180.0f, 300.0f, 58.0f, 22.0f } },
        { "lcd_valve", { 260.0f, 300.0f, 58.0f, 22.0f } },    { "lcd_width", { 340.0f, 300.0f, 58.0f, 22.0f } },
        { "lcd_mix", { 420.0f, 300.0f, 58.0f, 22.0f } },      { "lcd_drive", { 500.0f, 300.0f, 58.0f, 22.0f } },
        { "lcd_drift", { 580.0f, 300.0f, 58.0f, 22.0f } },    { "preset", { 20.0f, 400.0f, 326.0f, 34.0f } },
        { "layer_stack", { 20.0f, 500.0f, 267.0f, 31.0f } },  { "freeze", { 700.0f, 500.0f, 109.0f, 128.0f } },
        { "options", { 900.0f, 20.0f, 132.0f, 34.0f } },
    };
    Layout layout;
    for (const auto& [key, r] : comps)
        layout.comps[key] = { r.getX(), r.getY(), r.getWidth(), r.getHeight() };

    setPlain (ParameterIds::plenk, 3.0f);
    setPlain (ParameterIds::freeze, 1.0f);
    editor->setUpdateAvailableForReview ("99.0.0");
    const auto ops = record ([&] (juce::Graphics& g) { editor->drawStudioOverlay (g, passFor (layout, true)); });

    juce::StringArray parts;
    for (const auto& op : ops)
    {
        juce::String part = "elsewhere";
        for (const auto& [key, r] : comps)
            if (r.contains (op.bounds.getCentre()))
                part = key;
        if (parts.isEmpty() || parts[parts.size() - 1] != part)
            parts.add (part);
    }

    const juce::StringArray expected { "visualizer", "input_meter", "anim", "lcd_plenk", "lcd_detune", "lcd_span",
                                       "lcd_valve", "lcd_width", "lcd_mix", "preset", "lcd_drive", "lcd_drift",
                                       "layer_stack", "freeze", "options" };
    EXPECT_EQ (parts, expected) << parts.joinIntoString (", ");
}

//==============================================================================
TEST_F (StudioOverlayTest, AnimationSwitchShowsItsState)
{
    Layout layout;
    layout.comps["anim"] = { 45.0f, 145.0f, 138.0f, 24.0f };
    const float dl = 12.0f; // half the height
    const R led { 45.0f, 151.0f, dl, dl };

    for (const bool on : { true, false })
    {
        setPlain (ParameterIds::animate, on ? 1.0f : 0.0f);
        vtest::RecordingContext recorder;
        const auto ops = record ([&] (juce::Graphics& g) { editor->drawAnimToggle (g, passFor (layout)); }, &recorder);

        EXPECT_EQ (recorder.glyphText(), on ? "ANIMON" : "ANIMOFF");
        size_t next = 0;
        if (on)
        {
            ASSERT_GE (ops.size(), 2u);
            EXPECT_EQ (ops[0].fill.colour, ledOn.withAlpha ((juce::uint8) 89)); // alpha 0.35
            EXPECT_EQ (ops[0].bounds.getCentre(), led.getCentre());
            EXPECT_NEAR (ops[0].bounds.getWidth(), 1.7f * dl, 1.0e-3f);
            next = 1;
        }
        ASSERT_GT (ops.size(), next);
        EXPECT_EQ (ops[next].fill.colour, on ? ledOn : ledOff);
        EXPECT_TRUE (nearRect (ops[next].bounds, led));

        // The label starts 1.5 LED widths from the left edge, in the panel's accent, its
        // line (ascent and descent) centred on the switch's height.
        const auto glyphs = recorder.ofKind (vtest::Op::drawGlyph);
        ASSERT_FALSE (glyphs.empty());
        const auto& first = glyphs.front();
        EXPECT_NEAR (first.transform.getTranslationX(), 45.0f + 1.5f * dl, 1.0e-3f);
        const float baseline = first.transform.getTranslationY();
        EXPECT_NEAR (baseline + (first.font.getDescent() - first.font.getAscent()) / 2.0f, 157.0f, 1.0e-3f);
        EXPECT_EQ (first.fill.colour, accent.withAlpha (0.9f));
        EXPECT_FLOAT_EQ (first.font.getHeight(), juce::jmax (0.6f * 24.0f, 10.0f));
        EXPECT_FALSE (first.font.isBold());
        EXPECT_FALSE (first.font.isItalic());
        EXPECT_FLOAT_EQ (first.font.getExtraKerningFactor(), 0.12f);
    }

    // A small switch: the font keeps 10 pixels, and a label that does not fit ends in an
    // ellipsis within the switch.
    setPlain (ParameterIds::animate, 0.0f);
    Layout small;
    small.comps["anim"] = { 45.0f, 145.0f, 30.0f, 12.0f };
    vtest::RecordingContext recorder;
    record ([&] (juce::Graphics& g) { editor->drawAnimToggle (g, passFor (small)); }, &recorder);
    const auto glyphs = recorder.ofKind (vtest::Op::drawGlyph);
    ASSERT_FALSE (glyphs.empty());
    EXPECT_FLOAT_EQ (glyphs.front().font.getHeight(), 10.0f);
    EXPECT_TRUE (recorder.glyphText().startsWith ("A")) << recorder.glyphText();
    EXPECT_TRUE (recorder.glyphText().endsWith ("...")) << recorder.glyphText();
    EXPECT_LE (glyphs.back().bounds.getRight(), 75.0f);

    // Without the comp nothing is drawn.
    EXPECT_TRUE (record ([&] (juce::Graphics& g) { editor->drawAnimToggle (g, passFor (Layout())); }).empty());
}

//==============================================================================
struct StackCase
{
    const char* name;
    R comp;
    float plenk; // written to the raw value as it stands
    const char* lit; // '#' lit, '.' unlit, in drawing order
};

// The lab skin's tall stack and the studio skin's wide one, and a square.
const R tall { 1239.0f, 740.0f, 41.0f, 278.0f };
const R wide { 585.0f, 451.0f, 267.0f, 31.0f };
const R square { 20.0f, 20.0f, 96.0f, 96.0f };

const StackCase stackCases[] = {
    { "tall at 3.7", tall, 3.7f, ".....###" },
    { "wide at 3.7", wide, 3.7f, "###....." },
    { "tall at 8", tall, 8.0f, "########" },
    { "wide at 8", wide, 8.0f, "########" },
    { "tall at 1", tall, 1.0f, ".......#" },
    { "square at 5.5", square, 5.5f, "#####..." },
    // Values a host or a damaged state could leave: none of them may reach an int cast.
    { "not a number", tall, nan, "........" },
    { "far above the range", wide, 1.0e30f, "########" },
    { "minus infinity", wide, -std::numeric_limits<float>::infinity(), "........" },
};

TEST_F (StudioOverlayTest, LayerStackLightsFloorOfTheMainControl)
{
    const auto litColour = accent.withAlpha ((juce::uint8) 235);  // 0.92
    const auto unlitColour = accent.withAlpha ((juce::uint8) 31); // 0.12

    for (const auto& c : stackCases)
    {
        Layout layout;
        layout.comps["layer_stack"] = { c.comp.getX(), c.comp.getY(), c.comp.getWidth(), c.comp.getHeight() };
        processor.apvts.getRawParameterValue (ParameterIds::plenk)->store (c.plenk);

        const auto ops = record ([&] (juce::Graphics& g) { editor->drawOrlixExtras (g, passFor (layout)); });
        ASSERT_EQ (ops.size(), 8u) << c.name;

        const bool vertical = c.comp.getHeight() > c.comp.getWidth();
        const float cell = juce::jmax (c.comp.getWidth(), c.comp.getHeight()) / 8.0f;

        for (size_t i = 0; i < 8; ++i)
        {
            EXPECT_EQ (ops[i].fill.colour, c.lit[i] == '#' ? litColour : unlitColour) << c.name << " cell " << i;

            // Cells run along the longer side, one eighth each; across, a fifth of the
            // shorter side is left free on both sides.
            const auto& b = ops[i].bounds;
            const float along = vertical ? b.getY() : b.getX();
            const float start = vertical ? c.comp.getY() : c.comp.getX();
            EXPECT_NEAR (along, start + ((float) i + 0.18f) * cell, 1.0e-3f) << c.name;
            const float across = vertical ? b.getX() - c.comp.getX() : b.getY() - c.comp.getY();
            EXPECT_NEAR (across, 0.2f * (vertical ? c.comp.getWidth() : c.comp.getHeight()), 1.0e-3f) << c.name;

            // Each cell is the eighth less a gap of 0.18 of it at both ends, and 0.6 of the
            // shorter side across; its corner is 0.3 of its smaller side.
            const float seg = 0.64f * cell, breadth = 0.6f * (vertical ? c.comp.getWidth() : c.comp.getHeight());
            EXPECT_NEAR (vertical ? b.getHeight() : b.getWidth(), seg, 1.0e-3f) << c.name;
            EXPECT_NEAR (vertical ? b.getWidth() : b.getHeight(), breadth, 1.0e-3f) << c.name;
            EXPECT_NEAR (ptest::filledCorner (ops[i].path, b), 0.3f * juce::jmin (seg, breadth), 0.02f) << c.name;
        }
    }
}

//==============================================================================
const R freezeComp { 1098.0f, 923.0f, 109.0f, 128.0f };

TEST_F (StudioOverlayTest, FreezeGlowsRedBehindThePressedButton)
{
    Layout layout;
    layout.comps["freeze"] = { freezeComp.getX(), freezeComp.getY(), freezeComp.getWidth(), freezeComp.getHeight() };

    setPlain (ParameterIds::freeze, 0.0f);
    EXPECT_TRUE (record ([&] (juce::Graphics& g) { editor->drawOrlixExtras (g, passFor (layout)); }).empty());

    setPlain (ParameterIds::freeze, 1.0f);
    const auto ops = record ([&] (juce::Graphics& g) { editor->drawOrlixExtras (g, passFor (layout)); });
    ASSERT_EQ (ops.size(), 2u);

    // A radial glow from the button's centre, fading out at the glow's bottom edge.
    const auto& glow = ops[0].fill;
    ASSERT_TRUE (glow.isGradient);
    EXPECT_TRUE (glow.isRadial);
    EXPECT_EQ (glow.point1, freezeComp.getCentre());
    EXPECT_NEAR (glow.point2.x, freezeComp.getCentreX(), 1.0e-3f);
    EXPECT_NEAR (glow.point2.y, 923.0f + 1.42f * 128.0f, 1.0e-3f);
    EXPECT_EQ (glow.stops.front().colour, juce::Colour (0x8CFF2E14)); // alpha 0.55
    EXPECT_EQ (glow.stops.back().colour.getAlpha(), 0);
    // Half the width beyond each side, 0.42 of the height above and below.
    EXPECT_TRUE (nearRect (ops[0].bounds, { 1098.0f - 54.5f, 923.0f - 53.76f, 218.0f, 235.52f }));

    // The pressed picture (117 x 142) fitted into the comp and centred.
    EXPECT_EQ (ops[1].kind, vtest::Op::drawImage);
    EXPECT_EQ (ops[1].imageBounds, juce::Rectangle<int> (0, 0, 117, 142));
    EXPECT_FLOAT_EQ (ops[1].opacity, 1.0f);
    const float scale = 128.0f / 142.0f;
    EXPECT_TRUE (nearRect (ops[1].bounds, { freezeComp.getCentreX() - 58.5f * scale, 923.0f, 117.0f * scale, 128.0f }, 0.01f));

    // Without the comp nothing is drawn, freeze or not.
    EXPECT_TRUE (record ([&] (juce::Graphics& g) { editor->drawOrlixExtras (g, passFor (Layout())); }).empty());
}

//==============================================================================
TEST_F (StudioOverlayTest, OptionsButtonHasAFaceAnOutlineAndItsLabel)
{
    struct Case
    {
        const char* name;
        Layout layout;
        R button;
    };

    Layout lab;
    lab.comps["options"] = { 1196.0f, 108.0f, 132.0f, 34.0f };
    const Case cases[] = {
        { "placed", lab, { 1196.0f, 108.0f, 132.0f, 34.0f } },
        { "fallback", Layout(), { 26.0f, 20.0f, 132.0f, 34.0f } },
    };

    for (const auto& c : cases)
    {
        vtest::RecordingContext recorder;
        const auto ops = record ([&] (juce::Graphics& g) { editor->drawOptionsGear (g, passFor (c.layout)); }, &recorder);
        ASSERT_GE (ops.size(), 3u) << c.name;

        EXPECT_EQ (ops[0].fill.colour, juce::Colour (0x59060A08));
        EXPECT_TRUE (nearRect (ops[0].bounds, c.button)) << c.name;
        EXPECT_EQ (ops[1].fill.colour, juce::Colour (0x335DFF2F)); // alpha 0.2
        EXPECT_TRUE (nearRect (ops[1].bounds, c.button.reduced (0.1f), 0.02f)) << c.name;

        // Fixed corners of 7 pixels, the outline 0.6 inside the face.
        EXPECT_NEAR (ptest::filledCorner (ops[0].path, c.button), 7.0f, 0.02f) << c.name;
        EXPECT_NEAR (ptest::outlinedCorner (ops[1].path, c.button.reduced (0.6f)), 7.0f, 0.1f) << c.name;

        // The gear, "OPTIONS" and the small triangle. The blanks leave no glyph, so their
        // count shows in the pen's steps: two spaces after the gear and before the triangle.
        const juce::String gear (juce::CharPointer_UTF8 ("\xe2\x9a\x99")), triangle (juce::CharPointer_UTF8 ("\xe2\x96\xbe"));
        EXPECT_EQ (recorder.glyphText(), gear + "OPTIONS" + triangle);
        const auto glyphs = recorder.ofKind (vtest::Op::drawGlyph);
        ASSERT_EQ (glyphs.size(), 9u);
        const auto& first = glyphs.front();
        auto pen = [&glyphs] (size_t i) { return glyphs[i].transform.getTranslationX(); };
        const float quarterSpace = first.font.getStringWidthFloat (" ") / 4.0f;
        EXPECT_NEAR (pen (1) - pen (0), first.font.getStringWidthFloat (gear + "  "), quarterSpace);
        EXPECT_NEAR (pen (8) - pen (7), first.font.getStringWidthFloat ("S  "), quarterSpace);

        EXPECT_EQ (first.fill.colour, juce::Colour (0x85D6FFCE)); // alpha 0.52
        EXPECT_FLOAT_EQ (first.font.getHeight(), juce::jmax (0.42f * 34.0f, 11.0f));
        EXPECT_TRUE (first.font.isBold());
        EXPECT_FLOAT_EQ (first.font.getExtraKerningFactor(), 0.12f);

        // Centred on both axes: the line (ascent and descent) on the button's middle, and
        // the glyphs straddling it across.
        const float baseline = first.transform.getTranslationY();
        EXPECT_NEAR (baseline + (first.font.getDescent() - first.font.getAscent()) / 2.0f, c.button.getCentreY(), 1.0e-3f);
        const float left = first.transform.getTranslationX() - c.button.getX();
        const float right = c.button.getRight() - glyphs.back().bounds.getRight();
        EXPECT_NEAR (left, right, 3.0f) << c.name;

        // No update known: no dot.
        EXPECT_TRUE (withColour (ops, juce::Colour (0xCCFF9A2A)).empty()) << c.name;
    }
}

TEST_F (StudioOverlayTest, OptionsButtonShowsADotWhileAnUpdateIsAvailable)
{
    editor->setUpdateAvailableForReview ("99.0.0");

    for (const R button : { R (1196.0f, 108.0f, 132.0f, 34.0f), R (10.0f, 10.0f, 60.0f, 20.0f) })
    {
        Layout layout;
        layout.comps["options"] = { button.getX(), button.getY(), button.getWidth(), button.getHeight() };

        const auto ops = record ([&] (juce::Graphics& g) { editor->drawOptionsGear (g, passFor (layout)); });
        ASSERT_FALSE (ops.empty());
        // Drawn last, over the label: 7 pixels wide, 9 in from the right and 3 down.
        EXPECT_EQ (ops.back().fill.colour, juce::Colour (0xCCFF9A2A)); // alpha 0.8
        EXPECT_TRUE (nearRect (ops.back().bounds, { button.getRight() - 9.0f, button.getY() + 3.0f, 7.0f, 7.0f }));
    }
}

//==============================================================================
// A processor whose tree lacks the four switches, to show what the panel makes of them.
struct ProcessorWithoutSwitches : public VellomarAudioProcessor
{
    ProcessorWithoutSwitches() : VellomarAudioProcessor (layout()) {}

    static juce::AudioProcessorValueTreeState::ParameterLayout layout()
    {
        juce::AudioProcessorValueTreeState::ParameterLayout l;
        for (const char* id : ParameterIds::knobOrder)
            l.add (std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { id, 1 }, id,
                                                                juce::NormalisableRange<float> (0.0f, 1.0f, 0.001f), 0.5f));
        return l;
    }
};

using MissingSwitchesTest = OverlayFixture<ProcessorWithoutSwitches>;

TEST_F (MissingSwitchesTest, AnimationCountsAsOnAndFreezeAsOff)
{
    Layout layout;
    layout.comps["anim"] = { 45.0f, 145.0f, 138.0f, 24.0f };
    layout.comps["freeze"] = { freezeComp.getX(), freezeComp.getY(), freezeComp.getWidth(), freezeComp.getHeight() };

    vtest::RecordingContext recorder;
    const auto ops = record ([&] (juce::Graphics& g) { editor->drawAnimToggle (g, passFor (layout)); }, &recorder);
    EXPECT_EQ (recorder.glyphText(), "ANIMON");
    ASSERT_GE (ops.size(), 2u);
    EXPECT_EQ (ops[0].fill.colour, ledOn.withAlpha ((juce::uint8) 89)) << "the glow";
    EXPECT_EQ (ops[1].fill.colour, ledOn);

    EXPECT_TRUE (record ([&] (juce::Graphics& g) { editor->drawOrlixExtras (g, passFor (layout)); }).empty());
}

//==============================================================================
TEST_F (StudioOverlayTest, AnEmptyWindowDrawsFiniteShapes)
{
    setPlain (ParameterIds::studio, 1.0f);
    setPlain (ParameterIds::freeze, 1.0f);
    editor->setUpdateAvailableForReview ("99.0.0");
    const Layout& studio = editor->activeLayout();

    for (const auto size : { juce::Point<int> (0, 0), juce::Point<int> (0, 600), juce::Point<int> (800, 0) })
    {
        const PaintPass pass { true, studio, DesignScale::forWindow (size.x, size.y) };
        const auto ops = record ([&] (juce::Graphics& g) { editor->drawStudioOverlay (g, pass); });

        for (const auto& op : ops)
        {
            const auto b = op.bounds;
            EXPECT_TRUE (std::isfinite (b.getX()) && std::isfinite (b.getY()) && std::isfinite (b.getWidth())
                         && std::isfinite (b.getHeight())) << size.toString() << " " << vtest::toString (op.kind);
            // With no room at all, only the options button's fixed-pixel parts and its
            // label keep a size (a window flat along one axis still has shapes along the other).
            if (size.isOrigin() && op.kind != vtest::Op::drawGlyph && op.fill.colour != juce::Colour (0x59060A08)
                && op.fill.colour != juce::Colour (0x335DFF2F) && op.fill.colour != juce::Colour (0xCCFF9A2A))
            {
                EXPECT_LE (b.getWidth() * b.getHeight(), 25.0f) << size.toString() << " " << vtest::toString (op.kind) << " "
                                                                << op.fill.colour.toDisplayString (true);
            }
        }
    }
}

//==============================================================================
// The studio skin as a user sees it: the whole editor rendered at the design size, its
// panel, knobs and overlay. A few pixels where the overlay's parts must be.
TEST_F (StudioOverlayTest, StudioSkinRendersTheOverlayWhereTheLayoutPutsIt)
{
    editor->setSize (1448, 1086);
    setPlain (ParameterIds::studio, 1.0f);
    editor->updateModeVisibility();
    setPlain (ParameterIds::detune, 0.3f);
    setPlain (ParameterIds::plenk, 1.0f);
    editor->animTime = 0.0f;

    auto render = [this] (bool animate, float meter)
    {
        setPlain (ParameterIds::animate, animate ? 1.0f : 0.0f);
        processor.engine.outputLevel.store (meter);
        return vtest::snapshot (*editor);
    };

    const auto quietStill = render (false, 0.0f);
    const auto loudMoving = render (true, 1.0f);

    // The switch's LED (comp 383, 110, 122, 23), red while still, green while moving.
    EXPECT_TRUE (etest::near (quietStill.getPixelAt (388, 121), ledOff, 4));
    EXPECT_TRUE (etest::near (loudMoving.getPixelAt (388, 121), ledOn, 4));

    // A readout's face below its shade, clear of the outlines, their rounded corners and
    // the digits (lcd_detune at 136, 407, 58, 22).
    EXPECT_TRUE (etest::near (quietStill.getPixelAt (140, 421), juce::Colour (0xFF0A130A), 2));

    // The input meter (comp 1009, 101, 29, 257; inner width 24 from x = 1011.5): the
    // first pixels are lit at any level, the far end only when loud.
    EXPECT_TRUE (etest::near (quietStill.getPixelAt (1013, 200), loudMoving.getPixelAt (1013, 200), 1));
    EXPECT_FALSE (etest::near (quietStill.getPixelAt (1030, 200), loudMoving.getPixelAt (1030, 200), 8));
    EXPECT_TRUE (etest::near (loudMoving.getPixelAt (1030, 200), loudMoving.getPixelAt (1013, 200), 8));

    // The visualiser (comp 54, 804, 744, 177): its fourth bar (x 113 to 125) stands on the
    // comp's bottom at both levels, brighter than the gap after it (x 125 to 131); 60
    // pixels up it reaches only when loud.
    auto green = [] (const juce::Image& image, int px, int py) { return (int) image.getPixelAt (px, py).getGreen(); };
    for (const auto* image : { &quietStill, &loudMoving })
        EXPECT_GT (green (*image, 119, 978), green (*image, 128, 978) + 10);
    EXPECT_NEAR (green (quietStill, 119, 920), green (quietStill, 128, 920), 8);
    EXPECT_GT (green (loudMoving, 119, 920), green (loudMoving, 128, 920) + 20);
}

} // namespace
