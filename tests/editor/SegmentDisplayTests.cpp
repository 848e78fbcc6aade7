// The seven-segment readouts and the preset bar, drawn by the editor into a recording
// context and checked as numbers: where each shape went and in which colour.
#include "EditorPaintFixture.h"
#include "EditorTestSupport.h"
#include "PathProbe.h"

#include "editor/PluginEditor.h"
#include "ParameterIds.h"
#include "PluginProcessor.h"
#include "skin/SegmentGlyphs.h"
#include "support/RecordingContext.h"

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace
{
using R = juce::Rectangle<float>;
using etest::nearRect;

// Colours as the display shows them, alphas written out as bytes.
const juce::Colour face { 0xFF0A130A };
const juce::Colour outerOutline { 0x99000000 }; // black, alpha 0.6
const juce::Colour innerOutline { 0x3839FF14 }; // alpha 0.22
const juce::Colour lit { 0xFF86FF42 };
const juce::Colour unlit { 0x1A39FF14 };        // alpha 0.10
const juce::Colour accent { 0xFF8DFF4A };
const juce::Colour nameShadow { 0x99000000 };

class SegmentDisplayTest : public etest::EditorPaintFixture<>
{
protected:
    // A pass over a layout of the test's own at 1448 x 1086, where design units are pixels.
    static PaintPass passFor (const Layout& layout, int w = 1448, int h = 1086)
    {
        return { false, layout, DesignScale::forWindow (w, h) };
    }

    std::vector<vtest::RecordedOp> readout (const PaintPass& pass, const char* id, const juce::String& text)
    {
        return record ([&] (juce::Graphics& g) { editor->drawValueLabel (g, pass, id, text); });
    }

    std::vector<vtest::RecordedOp> presetBar (const PaintPass& pass)
    {
        return record ([&] (juce::Graphics& g) { editor->drawPresetBar (g, pass); });
    }

    // Makes the bar show this name, as loading a user preset of that name does.
    void showPresetName (const juce::String& name)
    {
        ASSERT_TRUE (processor.saveUserPreset (name)) << name;
        ASSERT_TRUE (processor.loadUserPreset (VellomarAudioProcessor::userPresetsFolder().getChildFile (name + ".xml"))) << name;
        ASSERT_EQ (processor.currentPresetName(), name);
    }
};

//==============================================================================
TEST_F (SegmentDisplayTest, FrameIsAFaceAShadeAndTwoOutlines)
{
    Layout layout;
    layout.comps["lcd_mix"] = { 100.0f, 200.0f, 58.0f, 22.0f };
    const R r { 100.0f, 200.0f, 58.0f, 22.0f };

    const auto ops = readout (passFor (layout), ParameterIds::mix, {});
    ASSERT_EQ (ops.size(), 4u) << "an empty text draws the frame alone";

    EXPECT_TRUE (nearRect (ops[0].bounds, r));
    EXPECT_EQ (ops[0].fill.colour, face);

    // The shade darkens the upper half: black at 0.55 at the top fading out by the middle.
    ASSERT_TRUE (ops[1].fill.isGradient);
    EXPECT_FALSE (ops[1].fill.isRadial);
    EXPECT_EQ (ops[1].fill.point1, juce::Point<float> (100.0f, 200.0f));
    EXPECT_EQ (ops[1].fill.point2, juce::Point<float> (100.0f, 211.0f));
    EXPECT_EQ (ops[1].fill.stops.front().colour, juce::Colour (0x8C000000));
    EXPECT_EQ (ops[1].fill.stops.back().colour, juce::Colour (0x00000000));
    EXPECT_TRUE (nearRect (ops[1].bounds, r));

    // One-pixel outlines 0.5 and 1.3 pixels inside the edge.
    EXPECT_EQ (ops[2].fill.colour, outerOutline);
    EXPECT_TRUE (nearRect (ops[2].bounds, r, 0.02f));
    EXPECT_EQ (ops[3].fill.colour, innerOutline);
    EXPECT_TRUE (nearRect (ops[3].bounds, r.reduced (0.8f), 0.02f));
}

TEST_F (SegmentDisplayTest, FrameCornersFollowTheReadoutsHeight)
{
    // A tall readout, so a corner of a quarter of the height is far from any other guess.
    Layout layout;
    layout.comps["lcd_mix"] = { 100.0f, 200.0f, 300.0f, 100.0f };
    const R r { 100.0f, 200.0f, 300.0f, 100.0f };
    const float cr = 0.24f * 100.0f;

    const auto ops = readout (passFor (layout), ParameterIds::mix, {});
    ASSERT_EQ (ops.size(), 4u);
    EXPECT_NEAR (ptest::filledCorner (ops[0].path, r), cr, 0.05f) << "face";
    EXPECT_NEAR (ptest::filledCorner (ops[1].path, r), cr, 0.05f) << "shade";
    EXPECT_NEAR (ptest::outlinedCorner (ops[2].path, r.reduced (0.5f)), cr, 0.1f) << "outer outline";
    EXPECT_NEAR (ptest::outlinedCorner (ops[3].path, r.reduced (1.3f)), 0.85f * cr, 0.1f) << "inner outline";
}

struct TextCase
{
    const char* text;
    const char* cells; // 'd' a digit cell, '.' a point cell
    std::vector<std::uint32_t> masks; // lit segments of each digit cell
};

const TextCase textCases[] = {
    { "3.0", "d.d", { 0x4F, 0x3F } },
    { "100", "ddd", { 0x06, 0x3F, 0x3F } },
    { "0", "d", { 0x3F } },          // six lit segments and an unlit middle bar
    { "-", "d", { 0x00 } },          // a cell of unlit segments
    { "85", "dd", { 0x7F, 0x6D } },
};

TEST_F (SegmentDisplayTest, DigitsLightTheirSegmentsAndSitCentred)
{
    Layout layout;
    layout.comps["lcd_plenk"] = { 300.0f, 100.0f, 122.0f, 35.0f };
    const R r { 300.0f, 100.0f, 122.0f, 35.0f };
    const float ih = 0.56f * 35.0f; // the inner area leaves 0.22 of the height above and below

    for (const auto& c : textCases)
    {
        const auto ops = readout (passFor (layout), ParameterIds::plenk, c.text);
        const std::vector<vtest::RecordedOp> segments (ops.begin() + 4, ops.end());

        // Colours, cell by cell, segment by segment in bit order.
        std::vector<juce::Colour> expected;
        std::vector<float> cellLefts; // left edge of each digit's shapes
        size_t digit = 0, next = 0;
        for (const char* cell = c.cells; *cell != 0; ++cell)
        {
            if (*cell == '.')
            {
                expected.push_back (lit);
                ++next;
                continue;
            }
            for (int bit = 0; bit < 7; ++bit)
                expected.push_back ((c.masks[digit] >> bit) & 1 ? lit : unlit);

            float left = std::numeric_limits<float>::max();
            for (size_t i = next; i < next + 7 && i < segments.size(); ++i)
                left = juce::jmin (left, segments[i].bounds.getX());
            cellLefts.push_back (left);
            ++digit;
            next += 7;
        }

        ASSERT_EQ (segments.size(), expected.size()) << c.text;
        for (size_t i = 0; i < expected.size(); ++i)
            EXPECT_EQ (segments[i].fill.colour, expected[i]) << c.text << " shape " << i;

        // The row of shapes is centred on the readout.
        float lo = std::numeric_limits<float>::max(), hi = std::numeric_limits<float>::lowest();
        for (const auto& s : segments)
        {
            lo = juce::jmin (lo, s.bounds.getX());
            hi = juce::jmax (hi, s.bounds.getRight());
        }
        EXPECT_NEAR ((lo + hi) / 2.0f, r.getCentreX(), 1.0e-3f) << c.text;

        // Digits step by a cell and a gap, and a point between them adds its own cell.
        for (size_t i = 1; i < cellLefts.size(); ++i)
        {
            const bool pointBetween = juce::String (c.cells).indexOf (".") == (int) (2 * i - 1);
            EXPECT_NEAR (cellLefts[i] - cellLefts[i - 1], (pointBetween ? 0.94f : 0.70f) * ih, 1.0e-3f) << c.text;
        }
    }
}

TEST_F (SegmentDisplayTest, DigitAndPointAreBuiltAsTheirMeasuresPlaceThem)
{
    // A large readout in a window smaller than the design, so every measure is well apart
    // from its neighbours and the rectangle is scaled on each axis by its own factor.
    Layout layout;
    layout.comps["lcd_plenk"] = { 200.0f, 300.0f, 300.0f, 100.0f };
    const auto pass = passFor (layout, 1086, 814);
    const R r { 200.0f * pass.scale.sx, 300.0f * pass.scale.sy, 300.0f * pass.scale.sx, 100.0f * pass.scale.sy };

    const float H = r.getHeight();
    const R inner { r.getX() + 0.26f * H, r.getY() + 0.22f * H, r.getWidth() - 0.52f * H, H - 0.44f * H };
    const float ih = inner.getHeight(), dw = 0.58f * ih, pw = 0.24f * ih, gap = 0.12f * ih;
    const float total = dw + gap + pw - gap; // "8.": a digit cell and a gap, a point cell, less the last gap
    const float x = inner.getCentreX() - total / 2.0f;
    const float t = 0.17f * juce::jmin (ih, dw);
    const float top = inner.getY() + 0.7f * t, mid = inner.getY() + ih / 2.0f, bot = inner.getBottom() - 0.7f * t;
    const float L = x + 0.7f * t, Rt = x + dw - 0.7f * t;
    const float barW = Rt - L - 0.9f * t, upH = mid - top - 0.9f * t, loH = bot - mid - 0.9f * t;

    const R segments[] = {
        { L + 0.45f * t, top - t / 2.0f, barW, t },     // top
        { Rt - t / 2.0f, top + 0.45f * t, t, upH },     // upper right
        { Rt - t / 2.0f, mid + 0.45f * t, t, loH },     // lower right
        { L + 0.45f * t, bot - t / 2.0f, barW, t },     // bottom
        { L - t / 2.0f, mid + 0.45f * t, t, loH },      // lower left
        { L - t / 2.0f, top + 0.45f * t, t, upH },      // upper left
        { L + 0.45f * t, mid - t / 2.0f, barW, t },     // middle
    };

    const auto ops = readout (pass, ParameterIds::plenk, "8.");
    ASSERT_EQ (ops.size(), 4u + 7u + 1u);
    for (size_t i = 0; i < 7; ++i)
    {
        const auto& op = ops[4 + i];
        EXPECT_TRUE (nearRect (op.bounds, segments[i])) << "segment " << i;
        EXPECT_EQ (op.fill.colour, lit) << "segment " << i;
        // Every segment is longer than thick, so its corner is 0.45 of the thickness.
        EXPECT_NEAR (ptest::filledCorner (op.path, segments[i]), 0.45f * t, 0.02f) << "segment " << i;
    }

    // The point after the digit's cell and gap, on the inner area's bottom edge, round.
    const auto& point = ops[4 + 7];
    EXPECT_EQ (point.fill.colour, lit);
    EXPECT_TRUE (nearRect (point.bounds, { x + dw + gap + 0.15f * pw, inner.getBottom() - 0.55f * pw, 0.55f * pw, 0.55f * pw }));
    EXPECT_TRUE (point.path.contains (point.bounds.getCentre()));
    EXPECT_FALSE (point.path.contains (point.bounds.getTopLeft() + juce::Point<float> (0.1f, 0.1f) * point.bounds.getWidth()));
}

struct FallbackCase
{
    const char* id;
    R design;
};

const FallbackCase fallbackCases[] = {
    { ParameterIds::plenk, { 699.0f, 459.0f, 58.0f, 22.0f } }, { ParameterIds::detune, { 115.0f, 817.0f, 58.0f, 22.0f } },
    { ParameterIds::span, { 423.0f, 788.0f, 58.0f, 22.0f } },  { ParameterIds::valve, { 515.0f, 345.0f, 58.0f, 22.0f } },
    { ParameterIds::width, { 343.0f, 1001.0f, 58.0f, 22.0f } }, { ParameterIds::mix, { 997.0f, 1001.0f, 58.0f, 22.0f } },
};

TEST_F (SegmentDisplayTest, MainReadoutsFallBackToFixedPlacesScaledToTheWindow)
{
    const Layout empty;
    const float sx = 1086.0f / 1448.0f, sy = 814.0f / 1086.0f;

    for (const auto& c : fallbackCases)
    {
        const auto ops = readout (passFor (empty, 1086, 814), c.id, "1");
        ASSERT_EQ (ops.size(), 4u + 7u) << c.id;
        const R expected { c.design.getX() * sx, c.design.getY() * sy, c.design.getWidth() * sx, c.design.getHeight() * sy };
        EXPECT_TRUE (nearRect (ops[0].bounds, expected)) << c.id;
    }

    // A comp of width 0 counts as missing; its height is not looked at.
    Layout zeroWidth;
    zeroWidth.comps["lcd_plenk"] = { 10.0f, 10.0f, 0.0f, 50.0f };
    const auto ops = readout (passFor (zeroWidth), ParameterIds::plenk, "3.0");
    ASSERT_FALSE (ops.empty());
    EXPECT_TRUE (nearRect (ops[0].bounds, { 699.0f, 459.0f, 58.0f, 22.0f }));
}

TEST_F (SegmentDisplayTest, OtherReadoutsWithoutACompDrawNothing)
{
    const Layout empty;
    for (const char* id : { ParameterIds::drive, ParameterIds::drift, ParameterIds::freeze, "nonsense" })
        EXPECT_TRUE (readout (passFor (empty), id, "42").empty()) << id;

    Layout withDrive;
    withDrive.comps["lcd_drive"] = { 984.0f, 862.0f, 58.0f, 20.0f };
    const auto ops = readout (passFor (withDrive), ParameterIds::drive, "42");
    ASSERT_EQ (ops.size(), 4u + 14u);
    EXPECT_TRUE (nearRect (ops[0].bounds, { 984.0f, 862.0f, 58.0f, 20.0f }));
}

//==============================================================================
struct ValueCase
{
    const char* id;
    float plain;
    const char* text;
};

const ValueCase valueCases[] = {
    { ParameterIds::plenk, 3.0f, "3.0" }, { ParameterIds::plenk, 8.0f, "8.0" },  { ParameterIds::plenk, 1.0f, "1.0" },  { ParameterIds::plenk, 2.5f, "2.5" },
    { ParameterIds::plenk, 3.7f, "3.7" }, { ParameterIds::mix, 1.0f, "100" },    { ParameterIds::mix, 0.0f, "0" },      { ParameterIds::mix, 0.85f, "85" },
    { ParameterIds::detune, 0.5f, "50" }, { ParameterIds::drive, 0.25f, "25" },  { ParameterIds::drift, 0.333f, "33" }, { ParameterIds::width, 0.999f, "100" },
};

TEST_F (SegmentDisplayTest, ValueTextIsTheMainControlWithOneDecimalAndPercentForTheRest)
{
    for (const auto& c : valueCases)
    {
        setPlain (c.id, c.plain);
        EXPECT_EQ (editor->studioValueText (c.id), juce::String (c.text)) << c.id << " " << c.plain;
    }
}

TEST_F (SegmentDisplayTest, PercentagesRoundHalvesToTheEvenNeighbour)
{
    // As JUCE's roundToInt rounds. The raw values are exact binary fractions, so the value
    // times 100 is exactly a half.
    const std::pair<float, const char*> halves[] = { { 0.125f, "12" }, { 0.375f, "38" }, { 0.625f, "62" }, { 0.875f, "88" } };
    for (const auto& [raw, text] : halves)
    {
        processor.apvts.getRawParameterValue (ParameterIds::mix)->store (raw);
        EXPECT_EQ (editor->studioValueText (ParameterIds::mix), juce::String (text)) << raw;
    }
}

TEST_F (SegmentDisplayTest, ValueTextOfAMissingOrNonNumericValueIsZero)
{
    EXPECT_EQ (editor->studioValueText ("nonsense"), "0");

    // A value that is not a number must not reach the integer conversion.
    for (const float bad : { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                             -std::numeric_limits<float>::infinity() })
    {
        processor.apvts.getRawParameterValue (ParameterIds::plenk)->store (bad);
        processor.apvts.getRawParameterValue (ParameterIds::mix)->store (bad);
        EXPECT_EQ (editor->studioValueText (ParameterIds::plenk), "0.0") << bad;
        EXPECT_EQ (editor->studioValueText (ParameterIds::mix), "0") << bad;
    }

    // Far outside any control's range the text is still a number.
    processor.apvts.getRawParameterValue (ParameterIds::mix)->store (1.0e20f);
    EXPECT_TRUE (editor->studioValueText (ParameterIds::mix).containsOnly ("0123456789"));
}

//==============================================================================
int litSegments (const juce::String& name)
{
    int count = 0;
    const auto upper = name.toUpperCase(); // must outlive the pointer walking it
    for (auto p = upper.getCharPointer(); ! p.isEmpty();)
    {
        auto mask = SegmentGlyphs::fourteenSegmentMask (p.getAndAdvance());
        for (; mask != 0; mask &= mask - 1)
            ++count;
    }
    return count;
}

TEST_F (SegmentDisplayTest, PresetNameIsDrawnOverItsShadowBetweenTheArrows)
{
    int molten = -1;
    for (int i = 0; i < processor.getNumPrograms(); ++i)
        if (processor.getProgramName (i) == "Molten Wall")
            molten = i;
    ASSERT_GE (molten, 0);
    processor.setCurrentProgram (molten);

    const Layout& layout = editor->activeLayout();
    const auto pass = passFor (layout);
    const auto ops = presetBar (pass);

    const int lit14 = litSegments ("MOLTEN WALL");
    ASSERT_EQ ((int) ops.size(), 2 + 2 * lit14);

    EXPECT_EQ (ops[0].fill.colour, accent);
    EXPECT_EQ (ops[1].fill.colour, accent);

    // The lab bar (516, 975, 354, 45): arrows 42.75 wide at each end.
    const float middleLeft = 516.0f + 42.75f, middleRight = 516.0f + 354.0f - 42.75f;
    for (int i = 0; i < lit14; ++i)
    {
        const auto& shadow = ops[(size_t) (2 + i)];
        const auto& name = ops[(size_t) (2 + lit14 + i)];
        EXPECT_EQ (shadow.fill.colour, nameShadow);
        EXPECT_EQ (name.fill.colour, accent);
        EXPECT_TRUE (nearRect (shadow.bounds, name.bounds.translated (1.5f, 2.0f))) << i;
        EXPECT_GT (name.bounds.getX(), middleLeft);
        EXPECT_LT (name.bounds.getRight(), middleRight);
        EXPECT_GT (name.bounds.getY(), 975.0f);
        EXPECT_LT (name.bounds.getBottom(), 975.0f + 45.0f);
    }
}

R unionOf (const std::vector<vtest::RecordedOp>& ops, size_t begin, size_t end)
{
    R area = ops[begin].bounds;
    for (size_t i = begin + 1; i < end; ++i)
        area = area.getUnion (ops[i].bounds);
    return area;
}

TEST_F (SegmentDisplayTest, PresetNameCellIsPlacedByTheBarsMeasures)
{
    // The lab bar in a window smaller than the design, scaled on each axis by its own factor.
    Layout layout;
    layout.comps["preset"] = { 516.0f, 975.0f, 354.0f, 45.0f };
    const auto pass = passFor (layout, 1086, 814);
    const R r { 516.0f * pass.scale.sx, 975.0f * pass.scale.sy, 354.0f * pass.scale.sx, 45.0f * pass.scale.sy };
    showPresetName ("8");

    const auto ops = presetBar (pass);
    ASSERT_EQ (ops.size(), 2u + 8u + 8u); // two arrows, then '8' as shadow and as name

    // A wide bar: both arrow areas are 0.95 of its height wide; the name's area is the
    // middle less 3 % of its width on each side and 24 % of the bar's height above and below.
    const float a = 0.95f * r.getHeight();
    const R middle { r.getX() + a, r.getY(), r.getWidth() - 2.0f * a, r.getHeight() };
    const R text = middle.reduced (0.03f * middle.getWidth(), 0.24f * r.getHeight());

    // One cell, 1.7 times as tall as wide unless the area's height limits it, centred.
    const float ch = juce::jmin (1.7f * text.getWidth(), text.getHeight());
    const float cw = juce::jmin (ch / 1.7f, text.getWidth());
    const float x0 = text.getCentreX() - cw / 2.0f, y0 = text.getCentreY() - ch / 2.0f;
    const float t = 0.13f * juce::jmin (ch, cw);

    // '8' lights the outer bars, the outer verticals and both middle halves: together they
    // cover the cell less 0.2 t all round. The shadow is the same, 1.5 right and 2 down.
    const R lit8 { x0 + 0.2f * t, y0 + 0.2f * t, cw - 0.4f * t, ch - 0.4f * t };
    EXPECT_TRUE (nearRect (unionOf (ops, 10, 18), lit8));
    EXPECT_TRUE (nearRect (unionOf (ops, 2, 10), lit8.translated (1.5f, 2.0f)));
    EXPECT_TRUE (nearRect (ops[10].bounds, { x0 + 1.2f * t, y0 + 0.2f * t, cw - 2.4f * t, t })) << "the top bar comes first";
}

// The glyphs of one name: the bounds of the name's own (not the shadow's) fills.
std::vector<R> nameShapes (const std::vector<vtest::RecordedOp>& ops)
{
    std::vector<R> shapes;
    for (size_t i = 2 + (ops.size() - 2) / 2; i < ops.size(); ++i)
        shapes.push_back (ops[i].bounds);
    return shapes;
}

TEST_F (SegmentDisplayTest, PresetNameCellsAreEqualWithTheSpaceLeftBlank)
{
    showPresetName ("8888 88");
    const Layout& layout = editor->activeLayout();
    const auto shapes = nameShapes (presetBar (passFor (layout)));
    ASSERT_EQ (shapes.size(), 6u * 8u); // '8' lights the six outer bars and both middle halves

    std::vector<R> cells;
    for (size_t c = 0; c < 6; ++c)
    {
        R cell = shapes[c * 8];
        for (size_t i = 1; i < 8; ++i)
            cell = cell.getUnion (shapes[c * 8 + i]);
        cells.push_back (cell);
    }

    const float pitch = cells[1].getX() - cells[0].getX();
    EXPECT_GT (pitch, cells[0].getWidth());
    for (size_t c = 1; c < cells.size(); ++c)
    {
        EXPECT_NEAR (cells[c].getWidth(), cells[0].getWidth(), 1.0e-3f);
        EXPECT_NEAR (cells[c].getY(), cells[0].getY(), 1.0e-3f);
        // The fifth cell is the space's: the glyph after it is two pitches on.
        EXPECT_NEAR (cells[c].getX() - cells[c - 1].getX(), c == 4 ? 2.0f * pitch : pitch, 1.0e-3f) << c;
    }
}

TEST_F (SegmentDisplayTest, PresetNameIsUpperCasedAndUnknownCharactersShowNothing)
{
    const Layout& layout = editor->activeLayout();

    showPresetName ("MOLTEN WALL");
    const auto upper = nameShapes (presetBar (passFor (layout)));
    showPresetName ("molten wall");
    const auto lower = nameShapes (presetBar (passFor (layout)));
    ASSERT_EQ (upper.size(), lower.size());
    for (size_t i = 0; i < upper.size(); ++i)
        EXPECT_EQ (upper[i], lower[i]);

    // A character outside the glyph table takes a cell of unlit (here invisible) segments,
    // exactly as a space does.
    showPresetName ("8 8");
    const auto spaced = nameShapes (presetBar (passFor (layout)));
    for (const char* other : { "8-8", "8_8", "8\xc3\xa9" "8" })
    {
        showPresetName (juce::String (juce::CharPointer_UTF8 (other)));
        const auto shapes = nameShapes (presetBar (passFor (layout)));
        ASSERT_EQ (shapes.size(), spaced.size()) << other;
        for (size_t i = 0; i < shapes.size(); ++i)
            EXPECT_EQ (shapes[i], spaced[i]) << other;
    }
}

struct ArrowCase
{
    const char* name;
    int w, h;
    R bar;       // design units
    float leftX, rightX; // arrow centres in window pixels
};

TEST_F (SegmentDisplayTest, ArrowsSitAtTheEndsFiveDesignUnitsBelowTheCentre)
{
    const float sx = 1086.0f / 1448.0f, sy = 814.0f / 1086.0f;
    const ArrowCase cases[] = {
        // A wide bar: each arrow's area is 0.95 of the height wide.
        { "wide", 1086, 814, { 516.0f, 975.0f, 354.0f, 45.0f }, 516.0f * sx + 0.475f * 45.0f * sy, (516.0f + 354.0f) * sx - 0.475f * 45.0f * sy },
        // No wider than 0.95 heights: the left arrow takes the bar, the right one sits
        // full size on the bar's right edge.
        { "narrow", 1448, 1086, { 100.0f, 100.0f, 30.0f, 40.0f }, 115.0f, 130.0f },
    };

    for (const auto& c : cases)
    {
        Layout layout;
        layout.comps["preset"] = { c.bar.getX(), c.bar.getY(), c.bar.getWidth(), c.bar.getHeight() };
        const auto pass = passFor (layout, c.w, c.h);
        showPresetName ("X");
        const auto ops = presetBar (pass);
        ASSERT_GE (ops.size(), 2u) << c.name;

        const float barTop = c.bar.getY() * pass.scale.sy, barH = c.bar.getHeight() * pass.scale.sy;
        const float cy = barTop + barH / 2.0f + 5.0f * pass.scale.sy;
        const float s = 0.2f * barH, thickness = juce::jmax (0.07f * barH, 1.5f);

        // Each stroke covers its chevron's two tips and its point: the left one points
        // left, the right one right.
        const float centres[] = { c.leftX, c.rightX };
        for (size_t i = 0; i < 2; ++i)
        {
            const auto& outline = ops[i].path;
            auto covers = [&outline] (float x, float y) { return outline.contains (x, y, 1.0e-3f); };
            const float back = i == 0 ? 0.6f * s : -0.6f * s;
            const float outwards = i == 0 ? -1.0f : 1.0f; // the way the point points
            const float cx = centres[i];
            EXPECT_TRUE (covers (cx + back, cy - s)) << c.name << " arrow " << i;
            EXPECT_TRUE (covers (cx - back, cy)) << c.name << " arrow " << i;
            EXPECT_TRUE (covers (cx + back, cy + s)) << c.name << " arrow " << i;
            EXPECT_FALSE (covers (cx + back, cy)) << c.name << " arrow " << i << " is open";

            // Round caps: the stroke reaches half its thickness past the tips, and no further.
            EXPECT_TRUE (covers (cx + back, cy - s - 0.45f * thickness)) << c.name << " arrow " << i;
            EXPECT_FALSE (covers (cx + back, cy - s - 0.55f * thickness)) << c.name << " arrow " << i;
            EXPECT_TRUE (covers (cx + back, cy + s + 0.45f * thickness)) << c.name << " arrow " << i;
            EXPECT_FALSE (covers (cx + back, cy + s + 0.55f * thickness)) << c.name << " arrow " << i;

            // A curved joint: the point is rounded off half a thickness beyond it, where a
            // mitre would run on to almost a whole thickness and a bevel stop short.
            EXPECT_TRUE (covers (cx - back + outwards * 0.45f * thickness, cy)) << c.name << " arrow " << i;
            EXPECT_FALSE (covers (cx - back + outwards * 0.55f * thickness, cy)) << c.name << " arrow " << i;
        }

        // Both arrows are the same size, whatever room the right one was given.
        EXPECT_NEAR (ops[0].bounds.getWidth(), ops[1].bounds.getWidth(), 1.0e-3f) << c.name;
        EXPECT_NEAR (ops[0].bounds.getHeight(), ops[1].bounds.getHeight(), 1.0e-3f) << c.name;
    }
}
} // namespace
