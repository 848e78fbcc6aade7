// The lab skin's painting beneath and over the knobs: geometry, colours and order checked
// as numbers with the recording context, a few pixels of real renders, and the proof that
// the pictures kept between frames draw what a fresh paint draws.
#include "EditorPaintFixture.h"
#include "EditorTestSupport.h"

#include "BinaryData.h"
#include "editor/PluginEditor.h"
#include "ParameterIds.h"
#include "PluginProcessor.h"
#include "support/RecordingContext.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace
{
using R = juce::Rectangle<float>;
using P = juce::Point<float>;
using Ops = std::vector<vtest::RecordedOp>;

// Stored into the meter and into parameters by NotANumberDrawsAsZero to show it draws as 0.
constexpr float notANumber = std::numeric_limits<float>::quiet_NaN();

// The palette, written out again as an independent check.
const juce::Colour fillColour { 0xFF060606 };
// Glow and tank colours; where the drawn alpha depends on an intensity they are compared through
// sameRgb, RGB only.
const juce::Colour green { 0xFF4DFF2A }, yellow { 0xFFE8FF14 }, violet { 0xFF9A4CFF };
const juce::Colour orange { 0xFFFF9A2A }, cyan { 0xFF2ADCFF };
const juce::Colour black { 0xFF000000 }, clearBlack { 0x00000000 };
const juce::Colour ledOn { 0xFF39FF14 }, readoutFace { 0xFF0A130A }, optionsFace { 0x59060A08 };

// The lab skin's layout in design units, as layout.json gives it.
struct KnobEntry
{
    const char* key;
    // Centre and radius in design units of the 1448 x 1086 panel.
    float cx, cy, r;
};
// The five knobs that get a shadow and a glow; at the design size detune's bounds are 212 - 36 =
// 176 by 811 - 36 = 775, as in EditorTests' sizeCases.
const KnobEntry shadowedKnobs[] = {
    { ParameterIds::plenk, 721.0f, 325.0f, 119.0f }, { ParameterIds::detune, 212.0f, 811.0f, 36.0f }, { ParameterIds::span, 326.0f, 809.0f, 36.0f },
    { ParameterIds::width, 313.0f, 984.0f, 36.0f },  { ParameterIds::mix, 425.0f, 985.0f, 36.0f },
};
const R detuneTank { 60.0f, 334.0f, 161.0f, 276.0f }, spanTank { 314.0f, 336.0f, 161.0f, 276.0f };
const R driveTank { 974.0f, 335.0f, 161.0f, 278.0f }, driftTank { 1218.0f, 339.0f, 155.0f, 273.0f };
const R chamberComp { 566.0f, 529.0f, 317.0f, 307.0f };
// The six readout faces in design units, matched against scaled drawings in
// BeneathTheKnobsInOrder.
const R labReadoutComps[] = { { 657.0f, 460.0f, 122.0f, 35.0f }, { 183.0f, 862.0f, 58.0f, 20.0f }, { 295.0f, 862.0f, 58.0f, 20.0f },
                              { 410.0f, 862.0f, 58.0f, 20.0f },  { 284.0f, 1033.0f, 58.0f, 20.0f }, { 393.0f, 1032.0f, 58.0f, 20.0f } };

bool near (float a, float b, float tolerance = 2.0e-3f)
{
    // Relative tolerance, but never below an absolute 2e-3 for values under 1: for b = 1000 the
    // tolerance is 2, for b = 0.1 it is 0.002.
    return std::abs (a - b) <= tolerance * juce::jmax (1.0f, std::abs (b));
}

testing::AssertionResult nearRect (R actual, R expected)
{
    // All four of x, y, width and height must be near; the failure message shows both rectangles.
    if (near (actual.getX(), expected.getX()) && near (actual.getY(), expected.getY()) && near (actual.getWidth(), expected.getWidth())
        && near (actual.getHeight(), expected.getHeight()))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << actual.toString() << " is not " << expected.toString();
}

testing::AssertionResult nearPoint (P actual, P expected)
{
    if (near (actual.x, expected.x) && near (actual.y, expected.y))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << actual.toString() << " is not " << expected.toString();
}

struct Stop
{
    double position;
    juce::Colour colour;
};

// Checks in turn the radial flag, the centre, the outer point, the stop count and then each stop's
// position (within 1e-6) and exact colour, returning at the first mismatch with what was found.
testing::AssertionResult radialGradient (const vtest::RecordedOp& op, P from, P to, std::vector<Stop> stops)
{
    if (! op.fill.isGradient || ! op.fill.isRadial)
        return testing::AssertionFailure() << "not a radial gradient";
    if (auto r = nearPoint (op.fill.point1, from); ! r)
        return r << " (centre)";
    if (auto r = nearPoint (op.fill.point2, to); ! r)
        return r << " (outer point)";
    if (op.fill.stops.size() != stops.size())
        return testing::AssertionFailure() << op.fill.stops.size() << " stops, not " << stops.size();
    for (size_t i = 0; i < stops.size(); ++i)
        if (std::abs (op.fill.stops[i].position - stops[i].position) > 1.0e-6 || op.fill.stops[i].colour != stops[i].colour)
            return testing::AssertionFailure() << "stop " << i << " is " << op.fill.stops[i].position << " "
                                               << op.fill.stops[i].colour.toDisplayString (true) << ", not " << stops[i].position
                                               << " " << stops[i].colour.toDisplayString (true);
    return testing::AssertionSuccess();
}

// What a drawing covers: a path's own bounds for shapes, else the recorded bounds.
R shapeOf (const vtest::RecordedOp& op)
{
    // For paths the op's own bounds are not the shape, so the path's bounds are taken.
    return op.kind == vtest::Op::fillPath ? op.path.getBounds() : op.bounds;
}

bool isRadial (const vtest::RecordedOp& op) { return op.fill.isGradient && op.fill.isRadial; }

// Keeps the recording order, which expectRadials relies on.
Ops radials (const Ops& ops)
{
    Ops out;
    std::copy_if (ops.begin(), ops.end(), std::back_inserter (out), isRadial);
    return out;
}

// Ignores the alpha byte, so a colour matches whatever opacity an intensity gave it.
bool sameRgb (juce::Colour a, juce::Colour b) { return (a.getARGB() & 0xFFFFFFu) == (b.getARGB() & 0xFFFFFFu); }

// Index of the first (or last) op that matches, or -1.
template <typename Pred>
int firstIndex (const Ops& ops, Pred&& pred)
{
    // -1 when nothing matches; order tests check for it before comparing indices.
    for (size_t i = 0; i < ops.size(); ++i)
        if (pred (ops[i]))
            return (int) i;
    return -1;
}

template <typename Pred>
int lastIndex (const Ops& ops, Pred&& pred)
{
    // Counts down with i-- > 0, so an empty list returns -1 without the index wrapping.
    for (size_t i = ops.size(); i-- > 0;)
        if (pred (ops[i]))
            return (int) i;
    return -1;
}

bool finite (R r) { return std::isfinite (r.getX()) && std::isfinite (r.getY()) && std::isfinite (r.getWidth()) && std::isfinite (r.getHeight()); }

testing::AssertionResult allFinite (const Ops& ops)
{
    for (size_t i = 0; i < ops.size(); ++i)
    {
        const auto& op = ops[i];
        // Checks every number a drawing carries: its bounds, its path's bounds, both gradient
        // points and its opacity.
        const bool ok = finite (op.bounds) && finite (op.path.getBounds()) && std::isfinite (op.fill.point1.x)
                        && std::isfinite (op.fill.point1.y) && std::isfinite (op.fill.point2.x) && std::isfinite (op.fill.point2.y)
                        && std::isfinite (op.opacity);
        if (! ok)
            return testing::AssertionFailure() << "op " << i << " (" << vtest::toString (op.kind) << ") has a number that is not finite";
    }
    return testing::AssertionSuccess();
}

// Two recordings draw the same: same operations, places, shapes and fills.
testing::AssertionResult sameDrawing (const Ops& a, const Ops& b)
{
    // Exact comparison, drawing by drawing; paths are compared through their bounds, gradients
    // through their points and every stop.
    if (a.size() != b.size())
        return testing::AssertionFailure() << a.size() << " drawings against " << b.size();

    for (size_t i = 0; i < a.size(); ++i)
    {
        const auto &x = a[i], &y = b[i];
        const bool same = x.kind == y.kind && x.bounds == y.bounds && x.path.getBounds() == y.path.getBounds()
                          && x.fill.isGradient == y.fill.isGradient && x.fill.colour == y.fill.colour
                          && x.fill.point1 == y.fill.point1 && x.fill.point2 == y.fill.point2
                          && x.fill.stops.size() == y.fill.stops.size() && x.opacity == y.opacity && x.glyph == y.glyph;
        if (! same)
            return testing::AssertionFailure() << "drawing " << i << " differs: " << vtest::toString (x.kind) << " "
                                               << x.bounds.toString() << " against " << vtest::toString (y.kind) << " " << y.bounds.toString();
        // The stop counts are known to match here, so the loop can index both lists.
        for (size_t s = 0; s < x.fill.stops.size(); ++s)
            if (x.fill.stops[s].colour != y.fill.stops[s].colour || x.fill.stops[s].position != y.fill.stops[s].position)
                return testing::AssertionFailure() << "drawing " << i << " has another gradient stop " << s;
    }
    return testing::AssertionSuccess();
}

Layout labLayoutFromResources()
{
    Layout layout;
    // Reads the lab skin's section from the embedded layout, the same data the design values above
    // are written from.
    layout.load (BinaryData::layout_json, BinaryData::layout_jsonSize, "OrlixLab");
    return layout;
}

class LabPaintingTest : public etest::EditorPaintFixture<>
{
protected:
    void SetUp() override
    {
        EditorPaintFixture::SetUp();
        // A visible tour leaves the pass over the knobs empty
        // (NothingOverTheKnobsWhileTheTourShows), so it is hidden for every test.
        editor->getTour().setVisible (false);
        // The numeric checks look at the drawing operations themselves, not at copies.
        editor->setKeepPaintCopies (false);
        // The meter starts silent, so the boil and glows depend on the parameters alone unless a
        // test sets it.
        processor.engine.outputLevel.store (0.0f);
    }

    // The plain value from the tree, as the drawing formulas take it.
    float raw (const char* id) const { return processor.apvts.getRawParameterValue (id)->load(); }

    PaintPass pass (const Layout& layout, bool studio = false) const
    {
        // Scaled for the editor's current size, so a test can paint any layout, including an empty
        // or edited one, at that size.
        return { studio, layout, DesignScale::forWindow (editor->getWidth(), editor->getHeight()) };
    }

    // These two paint a chosen layout directly; the two without arguments go through paint and
    // paintOverChildren, which pick the active skin and kept copies themselves.
    Ops beneath (const Layout& layout) { return record ([&] (juce::Graphics& g) { editor->paintBeneath (g, pass (layout)); }); }
    Ops above (const Layout& layout) { return record ([&] (juce::Graphics& g) { editor->paintAbove (g, pass (layout)); }); }
    Ops beneath() { return record ([&] (juce::Graphics& g) { editor->paint (g); }); }
    Ops above() { return record ([&] (juce::Graphics& g) { editor->paintOverChildren (g); }); }
};

// N = (plenk - 1) / 3 clamped to 0..1: plenk 2.5 gives 0.5, plenk 4 gives 1, plenk 8 would give
// 2.33 and is held at 1.
float mainAmount (float plenk) { return juce::jlimit (0.0f, 1.0f, (plenk - 1.0f) / 3.0f); }

// The expected radial fills over the children, in drawing order: the vignette, the five
// knob shadows, the three area glows and the five knob glows.
struct ExpectedRadial
{
    const char* name;
    vtest::Op kind;
    R shape;
    P from, to;
    std::vector<Stop> stops;
};

std::vector<ExpectedRadial> expectedRadials (float w, float h, float N, float detune, float span)
{
    // Scales from the design size; positions take their own axis, sizes the horizontal scale
    // alone.
    const float sx = w / 1448.0f, sy = h / 1086.0f;
    std::vector<ExpectedRadial> out;

    // The gradient runs from the centre to (0, h), half the diagonal away, so it reaches full
    // strength at the corners: clear up to 0.28 of that distance, then to black at 0.68.
    out.push_back ({ "vignette", vtest::Op::fillRect, { 0.0f, 0.0f, w, h }, { w / 2.0f, h / 2.0f }, { 0.0f, h },
                     { { 0.0, clearBlack }, { 0.28, clearBlack }, { 1.0, black.withAlpha (0.68f) } } });

    for (const auto& k : shadowedKnobs)
    {
        // The shadow sits 0.8 r below the knob's centre; at 1086 x 814 plenk's is 1.8 * 119 * 0.75
        // = 160.65 wide on each side and 0.55 of that, 88.36, tall.
        const P c { k.cx * sx, (k.cy + 0.8f * k.r) * sy };
        const float rx = 1.8f * k.r * sx, ry = 0.55f * rx;
        out.push_back ({ k.key, vtest::Op::fillPath, { c.x - rx, c.y - ry, 2.0f * rx, 2.0f * ry }, c, { c.x, c.y + ry },
                         { { 0.0, black.withAlpha (0.72f) }, { 1.0, clearBlack } } });
    }

    auto area = [&] (const char* name, R comp, juce::Colour colour, float I)
    {
        const R r { comp.getX() * sx, comp.getY() * sy, comp.getWidth() * sx, comp.getHeight() * sy };
        const float padX = 0.6f * r.getWidth(), padY = 0.32f * r.getHeight();
        const R padded { r.getX() - padX, r.getY() - padY, r.getWidth() + 2.0f * padX, r.getHeight() + 2.0f * padY };
        out.push_back ({ name, vtest::Op::fillRect, padded, r.getCentre(), { r.getCentreX(), padded.getBottom() },
                         { { 0.0, colour.brighter (0.7f).withAlpha (std::min (0.45f * I, 0.55f)) },
                           { 0.45, colour.brighter (0.5f).withAlpha (std::min (0.3f * I, 0.4f)) },
                           { 1.0, colour.withAlpha (0.0f) } } });
    };
    // Intensity 0.4 + 0.6 v: a value of 0 still gives a glow at 0.4.
    area ("detune tank glow", detuneTank, yellow, 0.4f + 0.6f * detune);
    area ("span tank glow", spanTank, violet, 0.4f + 0.6f * span);
    area ("chamber glow", chamberComp, green, 0.5f + 0.5f * N);

    const juce::Colour knobColours[] = { green, yellow, violet, green, green };
    // Plenk, width and mix follow N; detune and span follow their own values.
    const float knobIntensities[] = { 0.5f + 0.5f * N, 0.4f + 0.6f * detune, 0.4f + 0.6f * span, 0.5f + 0.5f * N, 0.5f + 0.5f * N };
    for (size_t i = 0; i < std::size (shadowedKnobs); ++i)
    {
        const auto& k = shadowedKnobs[i];
        const P c { k.cx * sx, k.cy * sy };
        const float radius = 1.05f * k.r * sx;
        out.push_back ({ k.key, vtest::Op::fillPath, { c.x - radius, c.y - radius, 2.0f * radius, 2.0f * radius }, { c.x, c.y - 0.35f * radius }, { c.x, c.y + radius },
                         { { 0.0, knobColours[i].brighter (0.7f).withAlpha (std::min (0.22f * knobIntensities[i], 0.3f)) },
                           { 1.0, knobColours[i].withAlpha (0.0f) } } });
    }
    return out;
}

void expectRadials (const Ops& ops, const std::vector<ExpectedRadial>& expected)
{
    const auto found = radials (ops);
    // Stops on a count mismatch, so the loop below never indexes past the recording.
    ASSERT_EQ (found.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        SCOPED_TRACE (juce::String (i) + " " + expected[i].name);
        EXPECT_EQ (found[i].kind, expected[i].kind);
        EXPECT_TRUE (nearRect (shapeOf (found[i]), expected[i].shape));
        EXPECT_TRUE (radialGradient (found[i], expected[i].from, expected[i].to, expected[i].stops));
    }
}

// The drips' drops: fills whose gradient starts on one of the three drip columns.
bool isDripAt (const vtest::RecordedOp& op, float columnX, float width)
{
    // A linear gradient starting within 6 % of the knob's width of its column; at 1086 x 814
    // plenk's width is 0.95 * 119 * 0.75 ≈ 84.8, a tolerance of about 5.1 pixels.
    return op.fill.isGradient && ! op.fill.isRadial && std::abs (op.fill.point1.x - columnX) <= 0.06f * width;
}
} // namespace

//==============================================================================
TEST_F (LabPaintingTest, ShadowsGlowsAndVignetteFollowTheirFormulasAtEverySize)
{
    // Positions follow each axis, sizes the horizontal scale alone, also away from 4:3.
    const juce::Point<int> sizes[] = { { 1086, 814 }, { 1448, 1086 }, { 1448, 543 }, { 724, 543 } };

    for (const auto size : sizes)
    {
        SCOPED_TRACE (size.toString());
        editor->setSize (size.x, size.y);
        const auto ops = above();
        // Uses whatever the parameters hold, so the formulas are checked at their defaults.
        expectRadials (ops, expectedRadials ((float) size.x, (float) size.y, mainAmount (raw (ParameterIds::plenk)), raw (ParameterIds::detune), raw (ParameterIds::span)));
    }
}

TEST_F (LabPaintingTest, MainControlDrivesTheGreenGlowsUpToFourLayers)
{
    struct Case
    {
        float plenk, N;
    };
    // N reaches 1 at four layers; more layers change nothing.
    const Case cases[] = { { 1.0f, 0.0f }, { 2.5f, 0.5f }, { 4.0f, 1.0f }, { 8.0f, 1.0f } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.plenk);
        setPlain (ParameterIds::plenk, c.plenk);
        const float N = mainAmount (raw (ParameterIds::plenk));
        EXPECT_FLOAT_EQ (N, c.N);

        expectRadials (above(), expectedRadials (1086.0f, 814.0f, N, raw (ParameterIds::detune), raw (ParameterIds::span)));

        // The leak: (int) (3 + 9 k) drops with k = 0.18 + 0.82 N, so 4 at one layer and 12 from four.
        const auto under = beneath();
        // Leak drops are solid paths in green brightened by 0.2. N = 0: k = 0.18, 3 + 1.62 -> 4; N
        // = 0.5: k = 0.59, 3 + 5.31 -> 8; N = 1: k = 1, 12.
        const auto drops = std::count_if (under.begin(), under.end(), [] (const vtest::RecordedOp& op)
        {
            return op.kind == vtest::Op::fillPath && ! op.fill.isGradient && sameRgb (op.fill.colour, green.brighter (0.2f));
        });
        EXPECT_EQ (drops, (long) (3.0f + 9.0f * (0.18f + 0.82f * N))) << "leak drops";
    }
}

TEST_F (LabPaintingTest, BoilFollowsMixAndMeter)
{
    struct Case
    {
        const char* name;
        float plenk, mix, meter;
        float intensity;
    };
    // Defaults, half meter: plenk 3 gives N = 2/3, (0.3 + 0.45 * 2/3) * 0.85 = 0.51, plus 0.6 *
    // 0.5 = 0.81. Everything up: 0.75 + 0.6 = 1.35, clamped to 1. A NaN meter counts as 0: 0.3 * 1
    // = 0.3.
    const Case cases[] = {
        { "no mix, silent", 3.0f, 0.0f, 0.0f, 0.0f },
        { "no mix, full meter", 1.0f, 0.0f, 1.0f, 0.6f },
        { "full mix at one layer", 1.0f, 1.0f, 0.0f, 0.3f },
        { "full mix at four layers", 4.0f, 1.0f, 0.0f, 0.75f },
        { "everything up: clamped", 8.0f, 1.0f, 1.0f, 1.0f },
        { "defaults, half meter", 3.0f, 0.85f, 0.5f, (0.3f + 0.45f * (2.0f / 3.0f)) * 0.85f + 0.3f },
        { "meter not a number: silent", 1.0f, 1.0f, notANumber, 0.3f },
    };

    const Layout layout = labLayoutFromResources();
    // Scales at the fixture's window size, 1086 x 814.
    const float sx = 1086.0f / 1448.0f, sy = 814.0f / 1086.0f;
    const float chamberHeight = chamberComp.getHeight() * sy;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        setPlain (ParameterIds::plenk, c.plenk);
        setPlain (ParameterIds::mix, c.mix);
        processor.engine.outputLevel.store (c.meter);
        // Checks the table against the formula first, so a mistyped case shows here rather than in
        // the drawing.
        const float expected = std::isnan (c.meter) ? c.intensity
                                                    : juce::jlimit (0.0f, 1.0f, (0.3f + 0.45f * mainAmount (raw (ParameterIds::plenk))) * raw (ParameterIds::mix) + 0.6f * c.meter);
        EXPECT_NEAR (expected, c.intensity, 1.0e-5f);

        // The boil's column rises from the chamber's floor to h (0.3 + 0.55 k).
        const auto ops = beneath (layout);
        const int column = firstIndex (ops, [] (const vtest::RecordedOp& op)
        {
            // The boil column is the only gradient rectangle in green brightened by 0.3.
            return op.kind == vtest::Op::fillRect && op.fill.isGradient && sameRgb (op.fill.colour, green.brighter (0.3f));
        });
        ASSERT_GE (column, 0);
        const auto rect = ops[(size_t) column].bounds;
        EXPECT_NEAR (rect.getBottom(), chamberComp.getBottom() * sy, 1.0e-2f);
        EXPECT_NEAR (rect.getX(), chamberComp.getX() * sx, 1.0e-2f);
        // Inverts h = H (0.3 + 0.55 k): k = 0.3 gives h = 0.465 H, back to (0.465 - 0.3) / 0.55 =
        // 0.3.
        EXPECT_NEAR ((rect.getHeight() / chamberHeight - 0.3f) / 0.55f, c.intensity, 2.0e-4f);
    }
}

TEST_F (LabPaintingTest, BeneathTheKnobsInOrder)
{
    const auto ops = beneath();
    // Scales at the fixture's 1086 x 814.
    const float sx = 1086.0f / 1448.0f, sy = 814.0f / 1086.0f;
    auto scaled = [&] (R r) { return R { r.getX() * sx, r.getY() * sy, r.getWidth() * sx, r.getHeight() * sy }; };

    // The fill, then the panel stretched over the window.
    ASSERT_GE (ops.size(), 2u);
    EXPECT_EQ (ops[0].kind, vtest::Op::fillAll);
    EXPECT_EQ (ops[0].fill.colour, fillColour);
    EXPECT_EQ (ops[1].kind, vtest::Op::drawImage);
    // The whole 1448 x 1086 panel picture, drawn into the 1086 x 814 window.
    EXPECT_EQ (ops[1].imageBounds, juce::Rectangle<int> (0, 0, 1448, 1086));
    EXPECT_TRUE (nearRect (ops[1].bounds, { 0.0f, 0.0f, 1086.0f, 814.0f }));

    // Tanks (each body's gradient starts at the colour brightened by 0.25), the boil, the
    // leak, the glass over the five areas, the six readouts and the preset bar.
    std::vector<int> order;
    // Each tank is found by its first linear gradient in its colour brightened by 0.25.
    for (const auto colour : { yellow, violet, orange, cyan })
        order.push_back (firstIndex (ops, [colour] (const vtest::RecordedOp& op)
        {
            return op.fill.isGradient && ! op.fill.isRadial && sameRgb (op.fill.colour, colour.brighter (0.25f));
        }));
    order.push_back (firstIndex (ops, [] (const vtest::RecordedOp& op) { return op.fill.isGradient && sameRgb (op.fill.colour, green.brighter (0.3f)); }));
    order.push_back (firstIndex (ops, [] (const vtest::RecordedOp& op) { return ! op.fill.isGradient && sameRgb (op.fill.colour, green.brighter (0.2f)); }));
    // The glass over each area: a black gradient rectangle on the area's scaled bounds.
    for (const auto comp : { detuneTank, spanTank, chamberComp, driveTank, driftTank })
        order.push_back (firstIndex (ops, [&] (const vtest::RecordedOp& op)
        {
            return op.kind == vtest::Op::fillRect && op.fill.isGradient && sameRgb (op.fill.colour, black) && nearRect (op.bounds, scaled (comp));
        }));
    for (const auto comp : labReadoutComps)
        order.push_back (firstIndex (ops, [&] (const vtest::RecordedOp& op)
        {
            return op.fill.colour == readoutFace && ! op.fill.isGradient && nearRect (shapeOf (op), scaled (comp));
        }));
    // The preset bar is found by its colour.
    order.push_back (firstIndex (ops, [] (const vtest::RecordedOp& op) { return op.fill.colour == juce::Colour (0xFF8DFF4A); }));

    for (size_t i = 0; i < order.size(); ++i)
    {
        // An index of at least 2 means the part was found and lies after the fill and the panel;
        // -1 fails here.
        EXPECT_GE (order[i], 2) << "part " << i << " missing";
        if (i > 0)
        {
            // Strictly increasing: each part starts after the one before it.
            EXPECT_GT (order[i], order[i - 1]) << "part " << i << " out of order";
        }
    }

    // Nothing of the over-the-knobs layers beneath them.
    EXPECT_TRUE (radials (ops).empty());
}

TEST_F (LabPaintingTest, OverTheKnobsInOrderAndDripsOnlyWhileAnimating)
{
    const float sx = 1086.0f / 1448.0f;
    // The drip columns are the centres of plenk, detune and span at 1086 x 814.
    const float columns[] = { 721.0f * sx, 212.0f * sx, 326.0f * sx };
    const float widths[] = { 0.95f * 119.0f * sx, 0.95f * 36.0f * sx, 0.95f * 36.0f * sx };
    auto isDrip = [&] (const vtest::RecordedOp& op)
    {
        for (size_t i = 0; i < 3; ++i)
            if (isDripAt (op, columns[i], widths[i]))
                return true;
        return false;
    };

    for (const bool animate : { true, false })
    {
        SCOPED_TRACE (animate ? "animating" : "still");
        setPlain (ParameterIds::animate, animate ? 1.0f : 0.0f);
        // The same clock for both passes, so the drips stand in the same place.
        editor->animTime = 0.4f;
        const auto ops = above();

        // Vignette, shadows and glows are drawn either way.
        expectRadials (ops, expectedRadials (1086.0f, 814.0f, mainAmount (raw (ParameterIds::plenk)), raw (ParameterIds::detune), raw (ParameterIds::span)));

        // The last radial fill is the last knob glow.
        const int lastGlow = lastIndex (ops, isRadial);
        const int firstDrip = firstIndex (ops, isDrip);
        const int lastDrip = lastIndex (ops, isDrip);
        // The switch light, found as the first solid fill in either of the two colours listed.
        const int led = firstIndex (ops, [] (const vtest::RecordedOp& op) { return ! op.fill.isGradient && (op.fill.colour == ledOn || op.fill.colour == juce::Colour (0xFF803020)); });
        const int extras = firstIndex (ops, [] (const vtest::RecordedOp& op) { return op.fill.colour == readoutFace; });
        const int options = firstIndex (ops, [] (const vtest::RecordedOp& op) { return op.fill.colour == optionsFace; });

        if (animate)
        {
            // Three drips under each of three knobs, each drop a gradient body.
            EXPECT_EQ (std::count_if (ops.begin(), ops.end(), isDrip), 9);
            EXPECT_GT (firstDrip, lastGlow);
            EXPECT_LT (lastDrip, led);
        }
        else
        {
            EXPECT_EQ (firstDrip, -1) << "no drips while the animation is off";
        }

        // The switch, then the extras, then the options button, above every glow.
        EXPECT_GT (led, lastGlow);
        EXPECT_GT (extras, led);
        EXPECT_GT (options, extras);
    }
}

TEST_F (LabPaintingTest, NothingOverTheKnobsWhileTheTourShows)
{
    for (const bool studio : { false, true })
    {
        SCOPED_TRACE (studio ? "studio" : "lab");
        setPlain (ParameterIds::studio, studio ? 1.0f : 0.0f);
        editor->updateModeVisibility();

        editor->getTour().setVisible (true);
        // The whole pass over the knobs is left out while the tour covers the window, in either
        // skin.
        EXPECT_TRUE (above().empty());
        EXPECT_FALSE (beneath().empty()) << "the usual picture stays beneath the knobs";

        editor->getTour().setVisible (false);
        EXPECT_FALSE (above().empty());
    }
}

TEST_F (LabPaintingTest, StudioSkinPaintsOnlyItsPanelBeneathAndItsOverlayAbove)
{
    setPlain (ParameterIds::studio, 1.0f);
    editor->updateModeVisibility();

    const auto under = beneath();
    // Only the fill and the panel: none of the lab's tanks, boil, leak or glass.
    ASSERT_EQ (under.size(), 2u);
    EXPECT_EQ (under[0].kind, vtest::Op::fillAll);
    EXPECT_EQ (under[0].fill.colour, fillColour);
    EXPECT_EQ (under[1].kind, vtest::Op::drawImage);
    EXPECT_EQ (under[1].imageBounds, juce::Rectangle<int> (0, 0, 1448, 1086));

    // Over the knobs: exactly what the studio overlay draws by itself.
    const auto pass = editor->makePaintPass();
    // The studio overlay recorded by itself, to compare with the full pass over the knobs.
    const auto overlay = record ([&] (juce::Graphics& g) { editor->drawStudioOverlay (g, pass); });
    EXPECT_FALSE (overlay.empty());
    EXPECT_TRUE (sameDrawing (above(), overlay));

    // With the pictures kept, the fill and panel come as one copy the window's size.
    editor->setKeepPaintCopies (true);
    const auto kept = beneath();
    ASSERT_EQ (kept.size(), 1u);
    EXPECT_EQ (kept[0].kind, vtest::Op::drawImage);
    EXPECT_EQ (kept[0].imageBounds, juce::Rectangle<int> (0, 0, 1086, 814));
}

TEST_F (LabPaintingTest, LayoutWithoutChamberLeavesOutBoilGlassAndGlowOnly)
{
    const Layout full = labLayoutFromResources();
    // A copy of the full layout without its chamber entry, so the two differ in that alone.
    Layout noChamber = full;
    noChamber.comps.erase ("chamber");
    // The full layout must have a chamber, or the comparison would show nothing.
    ASSERT_NE (full.findComp ("chamber"), nullptr);

    const float sx = 1086.0f / 1448.0f, sy = 814.0f / 1086.0f;
    const R chamber { chamberComp.getX() * sx, chamberComp.getY() * sy, chamberComp.getWidth() * sx, chamberComp.getHeight() * sy };
    // The boil, the chamber's glass and the leak drops, told apart by kind, colour and bounds.
    auto isBoil = [] (const vtest::RecordedOp& op) { return op.fill.isGradient && sameRgb (op.fill.colour, green.brighter (0.3f)); };
    auto isChamberGlass = [&] (const vtest::RecordedOp& op) { return op.kind == vtest::Op::fillRect && op.fill.isGradient && nearRect (op.bounds, chamber); };
    auto isLeakDrop = [] (const vtest::RecordedOp& op) { return op.kind == vtest::Op::fillPath && ! op.fill.isGradient && sameRgb (op.fill.colour, green.brighter (0.2f)); };

    const auto fullBeneath = beneath (full), bareBeneath = beneath (noChamber);
    EXPECT_GE (firstIndex (fullBeneath, isBoil), 0);
    EXPECT_GE (firstIndex (fullBeneath, isChamberGlass), 0);
    EXPECT_EQ (firstIndex (bareBeneath, isBoil), -1);
    EXPECT_EQ (firstIndex (bareBeneath, isChamberGlass), -1);

    // The leak and the four tanks are untouched.
    EXPECT_EQ (std::count_if (bareBeneath.begin(), bareBeneath.end(), isLeakDrop), std::count_if (fullBeneath.begin(), fullBeneath.end(), isLeakDrop));
    for (const auto colour : { yellow, violet, orange, cyan })
    {
        auto ofTank = [colour] (const Ops& ops)
        {
            Ops out;
            // A tank's drawings are those in its colour brightened by 0.25 or by 0.85; they must
            // come out identical with and without the chamber.
            std::copy_if (ops.begin(), ops.end(), std::back_inserter (out), [colour] (const vtest::RecordedOp& op) { return sameRgb (op.fill.colour, colour.brighter (0.25f)) || sameRgb (op.fill.colour, colour.brighter (0.85f)); });
            return out;
        };
        EXPECT_FALSE (ofTank (fullBeneath).empty());
        EXPECT_TRUE (sameDrawing (ofTank (bareBeneath), ofTank (fullBeneath)));
    }

    // Over the knobs: the chamber's glow is the only radial fill missing.
    auto expected = expectedRadials (1086.0f, 814.0f, mainAmount (raw (ParameterIds::plenk)), raw (ParameterIds::detune), raw (ParameterIds::span));
    // The name must match the one expectedRadials gives the chamber's glow.
    expected.erase (std::find_if (expected.begin(), expected.end(), [] (const ExpectedRadial& e) { return juce::String (e.name) == "chamber glow"; }));
    expectRadials (above (noChamber), expected);
}

TEST_F (LabPaintingTest, WindowWithoutWidthOrHeightDrawsOnlyTheFill)
{
    // Nothing may reach the liquid painters, which divide by the width of what they draw.
    for (const bool keep : { false, true })
        for (const auto size : { juce::Point<int> (0, 814), juce::Point<int> (1086, 0), juce::Point<int> (0, 0) })
        {
            SCOPED_TRACE (size.toString() + (keep ? " kept" : " fresh"));
            editor->setKeepPaintCopies (keep);
            editor->setSize (size.x, size.y);

            const auto under = beneath();
            const auto over = above();
            EXPECT_TRUE (allFinite (under));
            EXPECT_TRUE (allFinite (over));
            // Nothing at all over the knobs in an empty window.
            EXPECT_TRUE (over.empty());
            // With or without kept copies, only the fill and the panel, each checked for its kind.
            ASSERT_LE (under.size(), 2u) << "the fill and the panel, nothing more";
            for (const auto& op : under)
                EXPECT_TRUE (op.kind == vtest::Op::fillAll || op.kind == vtest::Op::drawImage) << vtest::toString (op.kind);
        }
}

TEST_F (LabPaintingTest, NotANumberDrawsAsZero)
{
    // A meter or parameter that is not a number draws exactly the picture of 0: every
    // clamp passes a valid value unchanged and sends NaN to 0.
    editor->animTime = 0.7f;
    // One frame: the pass beneath the knobs followed by the pass over them.
    auto frame = [&] { auto a = beneath(); const auto b = above(); a.insert (a.end(), b.begin(), b.end()); return a; };

    processor.engine.outputLevel.store (0.0f);
    const auto silent = frame();
    processor.engine.outputLevel.store (notANumber);
    const auto noisy = frame();
    EXPECT_TRUE (allFinite (noisy));
    EXPECT_TRUE (sameDrawing (noisy, silent)) << "meter";
    processor.engine.outputLevel.store (0.0f);

    // Each knob in turn: NaN is stored straight into the raw value, without a parameter
    // notification, and the old value put back afterwards so the later ids see the defaults.
    for (const char* id : ParameterIds::knobOrder)
    {
        SCOPED_TRACE (id);
        auto* value = processor.apvts.getRawParameterValue (id);
        const float before = value->load();

        value->store (0.0f);
        const auto zero = frame();
        value->store (notANumber);
        const auto broken = frame();
        value->store (before);

        EXPECT_TRUE (allFinite (broken));
        // The broken frame must match the frame at 0, not only have finite numbers.
        EXPECT_TRUE (sameDrawing (broken, zero));
    }
}

//==============================================================================
// Real renders.

namespace
{
juce::Image render (VellomarAudioProcessorEditor& editor)
{
    // A real render of the whole editor, children included.
    return vtest::snapshot (editor);
}

juce::Image grey (int w, int h)
{
    juce::Image image (juce::Image::ARGB, w, h, true);
    juce::Graphics g (image);
    // Mid grey, 128 in each channel, so both darkening and brightening show.
    g.fillAll (juce::Colour (0xFF808080));
    return image;
}
} // namespace

TEST_F (LabPaintingTest, VignetteDarkensTowardsTheCornersOnly)
{
    // An empty layout leaves the vignette and the options button (at its fallback, top left).
    editor->setSize (1448, 1086);
    const Layout empty;
    auto image = grey (1448, 1086);
    {
        juce::Graphics g (image);
        editor->paintAbove (g, pass (empty));
    }

    // hypot (724, 543) = 905, the distance from the centre to a corner at this size.
    const float halfDiagonal = std::hypot (724.0f, 543.0f);
    auto expectedGrey = [&] (float distance)
    {
        const float t = distance / halfDiagonal;
        // Alpha rises linearly from 0 at 0.28 of the half diagonal to 0.68 at the corner: 300.5
        // pixels below the centre gives t ≈ 0.332, alpha ≈ 0.049, grey ≈ 121.7; 150 to the right
        // gives t ≈ 0.166 and stays 128.
        const float alpha = t <= 0.28f ? 0.0f : 0.68f * (t - 0.28f) / 0.72f;
        return 128.0f * (1.0f - alpha);
    };

    struct Probe
    {
        int x, y;
    };
    for (const auto p : { Probe { 724, 543 }, Probe { 724 + 150, 543 }, Probe { 724, 543 + 300 }, Probe { 1300, 900 }, Probe { 1447, 1085 }, Probe { 1440, 10 } })
    {
        // Measured to the pixel's centre, hence the 0.5.
        const float d = std::hypot ((float) p.x + 0.5f - 724.0f, (float) p.y + 0.5f - 543.0f);
        const auto pixel = image.getPixelAt (p.x, p.y);
        EXPECT_NEAR ((float) pixel.getGreen(), expectedGrey (d), 2.0f) << p.x << ", " << p.y;
        // Black blends each channel alike, so red equals green.
        EXPECT_EQ (pixel.getRed(), pixel.getGreen()) << "black darkens without a tint";
    }
}

TEST_F (LabPaintingTest, KnobGlowBrightensOnlyItsDiscAndGrowsWithItsValue)
{
    // Only the detune knob in the layout, animation off: two renders that differ in the
    // detune value differ only by its glow.
    setPlain (ParameterIds::animate, 0.0f);
    editor->setSize (1448, 1086);
    Layout layout;
    // Only the detune knob, at design (700, 500) with radius 60; at 1448 x 1086 design units are
    // pixels.
    layout.knobs[ParameterIds::detune] = { 700.0f, 500.0f, 60.0f };

    auto renderWith = [&] (float detune)
    {
        setPlain (ParameterIds::detune, detune);
        auto image = grey (1448, 1086);
        juce::Graphics g (image);
        editor->paintAbove (g, pass (layout));
        return image;
    };
    const auto dim = renderWith (0.0f), bright = renderWith (1.0f);

    // 1.05 * 60 = 63 pixels.
    const float radius = 1.05f * 60.0f;
    for (int y = 400; y < 600; y += 3)
        for (int x = 600; x < 800; x += 3)
        {
            const float d = std::hypot ((float) x + 0.5f - 700.0f, (float) y + 0.5f - 500.0f);
            // One pixel of margin outside the disc, where the edge is blended; beyond it the two
            // renders must be equal.
            if (d > radius + 1.0f)
            {
                EXPECT_EQ (dim.getPixelAt (x, y), bright.getPixelAt (x, y)) << x << ", " << y;
            }
        }

    // Just above the centre, where the gradient starts: yellow brightened at alpha 0.22 I.
    const int cx = 700, cy = (int) (500.0f - 0.35f * radius);
    const auto lit = yellow.brighter (0.7f);
    auto expected = [&] (float I, juce::Colour under)
    {
        return under.overlaidWith (lit.withAlpha (std::min (0.22f * I, 0.3f)));
    };
    EXPECT_TRUE (etest::near (dim.getPixelAt (cx, cy), expected (0.4f, juce::Colour (0xFF808080)), 4));
    EXPECT_TRUE (etest::near (bright.getPixelAt (cx, cy), expected (1.0f, juce::Colour (0xFF808080)), 4));
}

TEST_F (LabPaintingTest, AreaGlowFadesOutAtThePaddedEdges)
{
    setPlain (ParameterIds::animate, 0.0f);
    editor->setSize (1448, 1086);
    Layout layout;
    const R comp { 600.0f, 400.0f, 200.0f, 250.0f };
    // A span area only, so the violet glow is the only area glow drawn.
    layout.comps["span_fluid"] = { comp.getX(), comp.getY(), comp.getWidth(), comp.getHeight() };

    auto renderWith = [&] (float span)
    {
        setPlain (ParameterIds::span, span);
        auto image = grey (1448, 1086);
        juce::Graphics g (image);
        editor->paintAbove (g, pass (layout));
        return image;
    };
    const auto dim = renderWith (0.0f), bright = renderWith (1.0f);

    // Padded rectangle: 0.6 w to each side, 0.32 h above and below.
    const R padded = comp.expanded (0.6f * comp.getWidth(), 0.32f * comp.getHeight());
    // cx = 700; the gradient runs from (700, 525) to (700, 730), a radius of 205, which the top
    // row at y = 320 also lies at, so both padded rows reach the clear stop.
    const int cx = (int) comp.getCentreX();

    // Outside the padded rectangle and at its top and bottom rows nothing changes.
    for (const int y : { (int) padded.getY() - 2, (int) padded.getY(), (int) padded.getBottom() - 1, (int) padded.getBottom() + 2 })
        EXPECT_TRUE (etest::near (bright.getPixelAt (cx, y), dim.getPixelAt (cx, y), 1)) << y;
    // Three pixels left of the padded rectangle the fill never reaches, so the pixels match
    // exactly.
    EXPECT_EQ (bright.getPixelAt ((int) padded.getX() - 3, (int) comp.getCentreY()), dim.getPixelAt ((int) padded.getX() - 3, (int) comp.getCentreY()));

    // At the centre: violet brightened at alpha 0.45 I.
    const auto lit = violet.brighter (0.7f);
    const auto under = juce::Colour (0xFF808080);
    // At the centre: span 0 gives I = 0.4, alpha 0.45 * 0.4 = 0.18; span 1 gives alpha 0.45. The
    // vignette is clear about 30 pixels from the window's centre.
    EXPECT_TRUE (etest::near (dim.getPixelAt (cx, (int) comp.getCentreY()), under.overlaidWith (lit.withAlpha (0.45f * 0.4f)), 4));
    EXPECT_TRUE (etest::near (bright.getPixelAt (cx, (int) comp.getCentreY()), under.overlaidWith (lit.withAlpha (0.45f)), 4));
}

//==============================================================================
// The pictures kept between frames draw what a fresh paint draws.

TEST_F (LabPaintingTest, KeptPicturesDrawTheSamePixelsAsAFreshPaint)
{
    using Processor = VellomarAudioProcessor;
    using Editor = VellomarAudioProcessorEditor;

    struct State
    {
        const char* name;
        std::function<void (Processor&, Editor&)> set;
        // Each state can set its own clock; the default stands for any ordinary moment.
        float time = 2.0f; // the clock: where the glass's sheen stands
    };
    // π/2 ÷ 0.4 ≈ 3.93, and three times that ≈ 11.78.
    const float sheenAtRightEnd = juce::MathConstants<float>::halfPi / 0.4f, sheenAtLeftEnd = 3.0f * sheenAtRightEnd;

    const State states[] = {
        { "lab defaults", [] (Processor&, Editor&) {} },
        { "lab at 724 x 543", [] (Processor&, Editor& e) { e.setSize (724, 543); } },
        { "lab at 1448 x 1086", [] (Processor&, Editor& e) { e.setSize (1448, 1086); } },
        { "lab away from 4:3", [] (Processor&, Editor& e) { e.setSize (1200, 700); } },
        // The glass: its sheen at either end of its sway (at the left end it reaches the
        // rounded corners), and a window so small that the top edge strip crosses the long one.
        { "lab, sheen at its left end", [] (Processor&, Editor&) {}, sheenAtLeftEnd },
        { "lab, sheen at its right end", [] (Processor&, Editor&) {}, sheenAtRightEnd },
        { "lab at 362 x 271", [] (Processor&, Editor& e) { e.setSize (362, 271); }, sheenAtLeftEnd },
        { "lab, eight layers, freeze, full meter, update known",
          [&] (Processor& p, Editor& e)
          {
              vtest::setPlain (p, ParameterIds::plenk, 8.0f);
              vtest::setPlain (p, ParameterIds::freeze, 1.0f);
              p.engine.outputLevel.store (1.0f);
              e.setUpdateAvailableForReview ("9.9.9");
          } },
        { "lab, animation off", [&] (Processor& p, Editor&) { vtest::setPlain (p, ParameterIds::animate, 0.0f); } },
        { "lab, another preset", [] (Processor& p, Editor&) { p.setCurrentProgram (3); } },
        { "lab under the tour", [] (Processor&, Editor& e) { e.getTour().setVisible (true); } },
        { ParameterIds::studio, [&] (Processor& p, Editor& e) { vtest::setPlain (p, ParameterIds::studio, 1.0f); e.updateModeVisibility(); } },
        { "lab after a turn in the studio skin",
          [&] (Processor& p, Editor& e)
          {
              vtest::setPlain (p, ParameterIds::studio, 1.0f);
              e.updateModeVisibility();
              (void) render (e);
              vtest::setPlain (p, ParameterIds::studio, 0.0f);
              e.updateModeVisibility();
          } },
    };

    for (const auto& state : states)
    {
        SCOPED_TRACE (state.name);
        // A new processor for each state, so no setting carries over to the next.
        Processor p;
        // A meter above 0 so the parts that follow it are drawn.
        p.engine.outputLevel.store (0.25f);

        // Two windows on the same plug-in: one keeps its pictures, one paints afresh.
        Editor kept (p), fresh (p);
        for (auto* e : { &kept, &fresh })
        {
            e->getTour().setVisible (false);
            // Applied to both editors, so kept and fresh show the same state and clock.
            state.set (p, *e);
            e->animTime = state.time;
        }
        fresh.setKeepPaintCopies (false);

        juce::Point<int> where;
        const auto reference = render (fresh);
        // The first render builds the kept pictures, the second draws from them; both must match
        // the fresh paint within 1.
        EXPECT_LE (vtest::largestDifference (render (kept), reference, &where), 1) << "first frame, at " << where.toString();
        EXPECT_LE (vtest::largestDifference (render (kept), reference, &where), 1) << "second frame, at " << where.toString();

        // A knob moved, then another preset, a frame later each: the kept pictures follow.
        const std::function<void()> changes[] = {
            [&] { vtest::setPlain (p, ParameterIds::detune, p.apvts.getRawParameterValue (ParameterIds::detune)->load() > 0.5f ? 0.1f : 0.9f); },
            [&] { p.setCurrentProgram (p.getCurrentProgram() == 2 ? 1 : 2); },
        };
        for (const auto& change : changes)
        {
            change();
            // Both clocks move one tick together, as a real frame would move them.
            kept.animTime = fresh.animTime = kept.animTime + 1.0f / 30.0f;
            EXPECT_LE (vtest::largestDifference (render (kept), render (fresh), &where), 1) << "after a change, at " << where.toString();
        }
    }
}

//==============================================================================
TEST_F (LabPaintingTest, TimerRepaintsOnlyAWindowThatShows)
{
    // Counts every invalidation, partial or whole, unlike the counter used in EditorTests.
    struct RepaintCounter : public juce::CachedComponentImage
    {
        void paint (juce::Graphics&) override {}
        bool invalidateAll() override { ++count; return true; }
        bool invalidate (const juce::Rectangle<int>&) override { ++count; return true; }
        void releaseResources() override {}
        int count = 0;
    };

    auto* counter = new RepaintCounter();
    editor->setCachedComponentImage (counter); // the editor owns it from here

    // Not on the desktop: the clock runs, slowly, and nothing is repainted.
    const float before = editor->animTime;
    editor->tickForTesting();
    EXPECT_GT (editor->animTime, before);
    EXPECT_EQ (counter->count, 0);
    // Off the desktop the clock keeps advancing, at its slower unseen pace.
    EXPECT_EQ (editor->animationIntervalMs(), FrameKeeper::unseenTickMilliseconds);

    {
        // Puts the editor on the desktop for this scope only.
        vtest::DesktopHost window (*editor);
        counter->count = 0;
        editor->tickForTesting();
        EXPECT_GT (counter->count, 0) << "a window on screen is repainted";
        EXPECT_EQ (editor->animationIntervalMs(), FrameKeeper::tickMilliseconds) << "at the clock's full pace";

        // Hiding a window on the desktop has the same effect as leaving the desktop.
        editor->setVisible (false);
        counter->count = 0;
        editor->tickForTesting();
        EXPECT_EQ (counter->count, 0) << "a hidden window is not";
        EXPECT_EQ (editor->animationIntervalMs(), FrameKeeper::unseenTickMilliseconds);

        editor->setVisible (true);
        editor->tickForTesting();
        EXPECT_EQ (editor->animationIntervalMs(), FrameKeeper::tickMilliseconds) << "shown again";
    }
}
