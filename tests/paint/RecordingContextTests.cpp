// The recording context that the painting tests check their pictures with: it must see
// each operation in order, in device coordinates, with the fill, opacity and clip in force.
#include <gtest/gtest.h>

#include "support/RecordingContext.h"

namespace
{
using vtest::Op;

void expectRect (juce::Rectangle<float> actual, juce::Rectangle<float> expected)
{
    // Each edge is checked on its own, so a failure names the coordinate that is off.
    EXPECT_NEAR (actual.getX(), expected.getX(), 1.0e-4f);
    EXPECT_NEAR (actual.getY(), expected.getY(), 1.0e-4f);
    EXPECT_NEAR (actual.getWidth(), expected.getWidth(), 1.0e-4f);
    EXPECT_NEAR (actual.getHeight(), expected.getHeight(), 1.0e-4f);
}

std::vector<Op> kinds (const vtest::RecordingContext& r)
{
    // Only the kinds are kept, in recording order, so a whole sequence can be compared in one
    // expectation.
    std::vector<Op> out;
    for (const auto& op : r.ops)
        out.push_back (op.kind);
    return out;
}

TEST (RecordingContext, RecordsAnEllipseWithARadialGradientInDeviceCoordinates)
{
    vtest::RecordingContext recorder;
    juce::Graphics g (recorder);
    // The origin shift must appear in every recorded coordinate: the ellipse at (40, 30) is
    // expected at (50, 50). The gradient's (50, 35) and (60, 35) become (60, 55) and (70, 55).
    g.setOrigin ({ 10, 20 });

    juce::ColourGradient gradient (juce::Colours::red, 50.0f, 35.0f, juce::Colours::blue, 60.0f, 35.0f, true);
    // The added stop lands between the two end colours, so three stops are expected in position
    // order, with red first and blue at 1.
    gradient.addColour (0.25, juce::Colours::lime);
    g.setGradientFill (gradient);
    g.fillEllipse (40.0f, 30.0f, 20.0f, 10.0f);

    ASSERT_EQ (recorder.ops.size(), 1u);
    const auto& op = recorder.ops[0];
    EXPECT_EQ (op.kind, Op::fillPath);
    expectRect (op.bounds, { 50.0f, 50.0f, 20.0f, 10.0f });
    // (60, 55) is the device ellipse's centre, while (51, 51) lies near the corner of its bounds.
    EXPECT_TRUE (op.path.contains (60.0f, 55.0f));
    EXPECT_FALSE (op.path.contains (51.0f, 51.0f)); // outside the ellipse, inside its bounds

    ASSERT_TRUE (op.fill.isGradient);
    EXPECT_TRUE (op.fill.isRadial);
    EXPECT_EQ (op.fill.point1, juce::Point<float> (60.0f, 55.0f));
    EXPECT_EQ (op.fill.point2, juce::Point<float> (70.0f, 55.0f));
    ASSERT_EQ (op.fill.stops.size(), 3u);
    EXPECT_EQ (op.fill.stops[0].colour, juce::Colours::red);
    EXPECT_DOUBLE_EQ (op.fill.stops[1].position, 0.25);
    EXPECT_EQ (op.fill.stops[1].colour, juce::Colours::lime);
    EXPECT_DOUBLE_EQ (op.fill.stops[2].position, 1.0);
    EXPECT_EQ (op.fill.stops[2].colour, juce::Colours::blue);
}

TEST (RecordingContext, RecordsARoundedRectangleWithItsColourAndOpacity)
{
    vtest::RecordingContext recorder;
    juce::Graphics g (recorder);
    g.setColour (juce::Colour (0x80336699));
    g.fillRoundedRectangle (5.0f, 6.0f, 30.0f, 20.0f, 4.0f);
    // Opacity is recorded in its own field and leaves the colour's own alpha (0x80) untouched.
    g.setOpacity (0.25f);
    g.fillRoundedRectangle ({ 100.0f, 0.0f, 10.0f, 10.0f }, 2.0f);

    ASSERT_EQ (recorder.ops.size(), 2u);
    EXPECT_EQ (recorder.ops[0].kind, Op::fillPath);
    expectRect (recorder.ops[0].bounds, { 5.0f, 6.0f, 30.0f, 20.0f });
    EXPECT_FALSE (recorder.ops[0].fill.isGradient);
    EXPECT_EQ (recorder.ops[0].fill.colour, juce::Colour (0x80336699));
    EXPECT_FLOAT_EQ (recorder.ops[0].opacity, 1.0f);
    // The point lies inside the bounds but inside the 4-unit corner radius, which the rounded path
    // cuts away.
    EXPECT_FALSE (recorder.ops[0].path.contains (5.2f, 6.2f)); // the rounded-off corner

    EXPECT_FLOAT_EQ (recorder.ops[1].opacity, 0.25f);
    EXPECT_EQ (recorder.ops[1].fill.colour, juce::Colour (0x80336699));
}

TEST (RecordingContext, RecordsSaveClipAndRestoreAndTheClipInForceAtEachFill)
{
    // The constructor's rectangle is the device area that every clip starts from and that a
    // restore returns to.
    vtest::RecordingContext recorder ({ 0, 0, 200, 100 });
    juce::Graphics g (recorder);
    g.setColour (juce::Colours::white);
    {
        juce::Graphics::ScopedSaveState save (g);
        juce::Path rounded;
        rounded.addRoundedRectangle (10.0f, 10.0f, 50.0f, 40.0f, 5.0f, 5.0f);
        g.reduceClipRegion (rounded);
        // Intersecting the rounded path's bounds (x 10..60) with x 0..40 leaves x 10..40, 30 wide,
        // as checked in ops[2].
        g.reduceClipRegion (0, 0, 40, 100);
        g.setColour (juce::Colours::red);
        g.fillRect (0, 0, 200, 100);
    }
    g.fillRect (juce::Rectangle<float> (1.0f, 2.0f, 3.0f, 4.0f));

    EXPECT_EQ (kinds (recorder), (std::vector<Op> { Op::saveState, Op::clipPath, Op::clipRect, Op::fillRect, Op::restoreState, Op::fillRect }));
    const auto& ops = recorder.ops;
    expectRect (ops[1].bounds, { 10.0f, 10.0f, 50.0f, 40.0f });
    expectRect (ops[2].clip, { 10.0f, 10.0f, 30.0f, 40.0f });

    // Depth counts the saves in force: 1 inside the scoped save and 0 after its restore.
    EXPECT_EQ (ops[3].depth, 1);
    expectRect (ops[3].bounds, { 0.0f, 0.0f, 200.0f, 100.0f });
    expectRect (ops[3].clip, { 10.0f, 10.0f, 30.0f, 40.0f });
    EXPECT_EQ (ops[3].fill.colour, juce::Colours::red);

    // The restore brings back the whole area and the fill that was set before the save.
    expectRect (ops[4].clip, { 0.0f, 0.0f, 200.0f, 100.0f });
    EXPECT_EQ (ops[5].depth, 0);
    EXPECT_EQ (ops[5].fill.colour, juce::Colours::white);
    expectRect (ops[5].bounds, { 1.0f, 2.0f, 3.0f, 4.0f });
}

TEST (RecordingContext, EmptyClipAnswersAsTheRendererWouldAndHidesPaths)
{
    vtest::RecordingContext recorder ({ 0, 0, 100, 100 });
    juce::Graphics g (recorder);
    // A region wholly outside the 100 × 100 area empties the clip and returns false. The later
    // ellipse must then leave no operation at all.
    EXPECT_FALSE (g.reduceClipRegion (200, 200, 10, 10));
    EXPECT_TRUE (g.isClipEmpty());
    g.fillEllipse (0.0f, 0.0f, 10.0f, 10.0f);
    EXPECT_EQ (kinds (recorder), std::vector<Op> { Op::clipRect });
}

TEST (RecordingContext, AppliesTransformsToBoundsLinesAndClipQueries)
{
    vtest::RecordingContext recorder ({ 0, 0, 100, 100 });
    juce::Graphics g (recorder);
    // Device x is 2x + 5 and device y is 2y: (1, 1) goes to (7, 2), and a 2-unit side becomes 4.
    g.addTransform (juce::AffineTransform::scale (2.0f).translated (5.0f, 0.0f));
    g.fillRect (1, 1, 2, 2);
    g.drawLine (0.0f, 0.0f, 10.0f, 5.0f);
    // An outlined rectangle is expected as a list of filled edge rectangles whose path stays
    // hollow.
    g.drawRect (juce::Rectangle<float> (0.0f, 0.0f, 10.0f, 10.0f), 1.0f);

    EXPECT_EQ (kinds (recorder), (std::vector<Op> { Op::fillRect, Op::drawLine, Op::fillRectList }));
    expectRect (recorder.ops[0].bounds, { 7.0f, 2.0f, 4.0f, 4.0f });
    EXPECT_EQ (recorder.ops[1].line, juce::Line<float> (5.0f, 0.0f, 25.0f, 10.0f));
    expectRect (recorder.ops[2].bounds, { 5.0f, 0.0f, 20.0f, 20.0f });
    EXPECT_FALSE (recorder.ops[2].path.contains (15.0f, 10.0f)); // the inside of the outline

    // The clip (0, 0, 100, 100) seen from the scaled coordinates.
    EXPECT_EQ (g.getClipBounds(), juce::Rectangle<int> (-3, 0, 51, 50));
}

TEST (RecordingContext, FillAllWithAColourIsWrappedInItsOwnSaveAndRestore)
{
    vtest::RecordingContext recorder ({ 0, 0, 64, 32 });
    juce::Graphics g (recorder);
    // The recorded restore carries the fill from before the call, black here, so the orange does
    // not outlive fillAll.
    g.fillAll (juce::Colours::orange);

    EXPECT_EQ (kinds (recorder), (std::vector<Op> { Op::saveState, Op::fillAll, Op::restoreState }));
    expectRect (recorder.ops[1].bounds, { 0.0f, 0.0f, 64.0f, 32.0f });
    EXPECT_EQ (recorder.ops[1].fill.colour, juce::Colours::orange);
    EXPECT_EQ (recorder.ops[2].fill.colour, juce::Colours::black);
}

TEST (RecordingContext, RecordsTextAsGlyphsWithTheirCharactersAndPlaces)
{
    vtest::RecordingContext recorder;
    juce::Graphics g (recorder);
    g.setFont (juce::Font (20.0f));
    g.setColour (juce::Colours::yellow);
    // The text's baseline is y = 50, so every glyph's bottom may reach 51 at most.
    g.drawSingleLineText ("Hi 7", 100, 50);

    // JUCE never sends the space's glyph.
    EXPECT_EQ (recorder.glyphText(), "Hi7");
    const auto glyphs = recorder.ofKind (Op::drawGlyph);
    ASSERT_EQ (glyphs.size(), 3u);
    for (const auto& glyph : glyphs)
    {
        EXPECT_EQ (glyph.fill.colour, juce::Colours::yellow);
        EXPECT_FLOAT_EQ (glyph.font.getHeight(), 20.0f);
        EXPECT_LE (glyph.bounds.getBottom(), 51.0f); // sits on the baseline
    }
    EXPECT_GE (glyphs[0].bounds.getX(), 100.0f);
    EXPECT_GT (glyphs[0].bounds.getHeight(), 10.0f); // a capital of a 20 px font
    // A gap of more than 4 units between the second and third glyphs is where the unsent space
    // sits.
    EXPECT_GT (glyphs[2].bounds.getX(), glyphs[1].bounds.getRight() + 4.0f); // after the space
}
} // namespace
