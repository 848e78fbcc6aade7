// The animation clock repaints only what moves (the lab's liquids and drips, the studio's
// visualiser and, when the meter moved, its input meter, and beneath the tour only the
// moving blocks) while nothing else the window is painted from changes: frames painted that
// way must show what whole frames show, and any other change, or a paint from other inputs
// in between, must bring the whole window back.
#include "EditorPaintFixture.h"
#include "EditorTestSupport.h"
#include "ParameterIds.h"

#include <functional>

namespace
{
class AnimatedRepaintTest : public etest::EditorPaintFixture<>
{
protected:
    void SetUp() override
    {
        EditorPaintFixture::SetUp();
        editor->getTour().setVisible (false);
    }

    juce::RectangleList<int> animatedArea() const { return editor->movingBlocksForTesting(); }
};

// What the clock asked to repaint: the whole editor, or areas of it.
struct RepaintLog : public juce::CachedComponentImage
{
    void paint (juce::Graphics&) override {}
    bool invalidateAll() override
    {
        ++whole;
        return true;
    }
    bool invalidate (const juce::Rectangle<int>& area) override
    {
        parts.add (area);
        return true;
    }
    void releaseResources() override {}

    void reset()
    {
        whole = 0;
        parts.clear();
    }

    int whole = 0;
    juce::RectangleList<int> parts;
};

bool sameArea (const juce::RectangleList<int>& a, const juce::RectangleList<int>& b)
{
    auto onlyA = a, onlyB = b;
    onlyA.subtract (b);
    onlyB.subtract (a);
    return onlyA.isEmpty() && onlyB.isEmpty();
}

// The editor painted at a number of pixels per unit, as a screen with that scale shows it,
// within a clip given in the screen's own pixels (a window repaints whole pixels).
juce::Image paintAt (VellomarAudioProcessorEditor& editor, float pixelScale, juce::Image frame = {},
                     const juce::RectangleList<int>* clip = nullptr)
{
    if (! frame.isValid())
        frame = juce::Image (juce::Image::ARGB, juce::roundToInt ((float) editor.getWidth() * pixelScale),
                             juce::roundToInt ((float) editor.getHeight() * pixelScale), true);

    juce::Graphics g (frame);
    if (clip != nullptr)
    {
        juce::RectangleList<int> pixels;
        for (const auto& r : *clip)
            pixels.add ((r.toFloat() * pixelScale).getSmallestIntegerContainer());
        g.reduceClipRegion (pixels);
    }
    g.addTransform (juce::AffineTransform::scale (pixelScale));
    editor.paintEntireComponent (g, false);
    return frame;
}

TEST_F (AnimatedRepaintTest, FramesRepaintedOnlyWhereTheyMoveShowWhatWholeFramesShow)
{
    // On screen, so the clock's ticks plan their frames as in the app.
    vtest::DesktopHost window (*editor);

    auto studio = [&] (bool on)
    {
        setPlain (ParameterIds::studio, on ? 1.0f : 0.0f);
        editor->updateModeVisibility();
    };

    struct State
    {
        const char* name;
        std::function<void()> set;
        float pixelScale = 1.0f;
    };
    const State states[] = {
        { "lab at 1086 x 814", [] {} },
        { "lab at 724 x 543", [&] { editor->setSize (724, 543); } },
        { "lab at 1448 x 1086", [&] { editor->setSize (1448, 1086); } },
        { "lab away from 4:3", [&] { editor->setSize (1200, 700); } },
        { "lab at 362 x 271", [&] { editor->setSize (362, 271); } },
        { "eight layers and the full mix: the most drops and bubbles", [&] { setPlain (ParameterIds::plenk, 8.0f); setPlain (ParameterIds::mix, 100.0f); } },
        { "one layer, detune and span at zero: the faintest drips", [&] { setPlain (ParameterIds::plenk, 1.0f); setPlain (ParameterIds::detune, 0.0f); setPlain (ParameterIds::span, 0.0f); } },
        { "two pixels per unit", [&] { editor->setSize (724, 543); }, 2.0f },
        { "lab under the tour", [&] { editor->setSize (1086, 814); editor->getTour().start(); } },
        { "lab under the tour at 1448 x 1086, another step", [&] { editor->setSize (1448, 1086); editor->getTour().next(); } },
        { "studio at 1086 x 814", [&] { editor->getTour().setVisible (false); editor->setSize (1086, 814); studio (true); } },
        { "studio at 1448 x 1086", [&] { editor->setSize (1448, 1086); } },
        { "studio at 724 x 543, four layers", [&] { editor->setSize (724, 543); setPlain (ParameterIds::plenk, 4.0f); } },
        { "studio under the tour", [&] { editor->setSize (1086, 814); editor->getTour().start(); } },
    };

    // Each frame a step of the clock (a tick, a pause, a long wait) and another meter; the
    // last two with the meter held, which the studio's input meter shows without repainting.
    const struct
    {
        float seconds, meter;
    } steps[] = { { 0.0f, 0.0f }, { 0.0f, 0.9f }, { 0.5f, 0.4f }, { 7.3f, 1.0f }, { 40.0f, 0.1f }, { 0.0f, 0.1f }, { 3.0f, 0.1f } };

    for (const auto& state : states)
    {
        SCOPED_TRACE (state.name);
        state.set();
        editor->animTime = 1.0f;
        processor.engine.outputLevel.store (0.2f);

        // The first tick after a change repaints the whole window.
        editor->tickForTesting();
        auto frame = paintAt (*editor, state.pixelScale);

        for (const auto& step : steps)
        {
            SCOPED_TRACE (testing::Message() << "after " << step.seconds << " s, meter " << step.meter);
            processor.engine.outputLevel.store (step.meter);
            editor->tickForTesting();
            editor->animTime += step.seconds;

            // The next frame painted over this one only where the tick asked for it.
            const auto area = editor->tickAreasForTesting();
            const bool under = editor->getTour().isVisible();
            EXPECT_TRUE (area.isEmpty() == (under && editor->studioMode())) << "only the studio stands still beneath the tour";
            frame = paintAt (*editor, state.pixelScale, frame, &area);

            juce::Point<int> where;
            EXPECT_LE (vtest::largestDifference (frame, paintAt (*editor, state.pixelScale), &where), 1) << "at " << where.toString();
        }
    }
}

// A paint whose clip misses a moving painter's reach leaves that painter out (each block of
// a tick paints only what lies in it): nothing may be drawn beyond the reach, or a clip just
// beside it (a knob repainting itself, a window uncovered) would lose those pixels. The strips
// just outside every reach, painted by themselves, show what the whole window shows there.
// A clip this thin moves the edge coverage of the shapes that do reach it (the chamber, the
// glass) by up to 3 levels; a drop or bubble left out shows far more.
TEST_F (AnimatedRepaintTest, PaintsBesideWhatMovesShowWhatWholeFramesShow)
{
    setPlain ("plenk", 8.0f); // the most drops and bubbles
    setPlain ("mix", 100.0f);
    ASSERT_TRUE (editor->animateOn());

    const auto pass = editor->makePaintPass();
    const auto& scale = pass.scale;
    std::vector<juce::Rectangle<int>> reaches;
    for (const char* key : { "detune_fluid", "span_fluid", "drive_fluid", "drift_fluid", "chamber" })
        if (const auto* comp = pass.layout.findComp (key))
            reaches.push_back (KeptPicture::enclosing (scale.rect (*comp).expanded (1.0f)));

    const auto* main = pass.layout.findKnob (ParameterIds::plenk);
    ASSERT_NE (main, nullptr);
    reaches.push_back (FrameKeeper::leakReach (scale.point (main->cx, main->cy + 0.75f * main->r), scale.length (150.0f), scale.length (470.0f)));
    for (const char* knobKey : { ParameterIds::plenk, ParameterIds::detune, ParameterIds::span })
    {
        const auto* knob = pass.layout.findKnob (knobKey);
        ASSERT_NE (knob, nullptr);
        reaches.push_back (FrameKeeper::dripReach (scale.point (knob->cx, knob->cy + 0.88f * knob->r), scale.length (0.95f * knob->r)));
    }

    const auto window = editor->getLocalBounds();
    for (const float time : { 0.0f, 0.37f, 1.9f, 5.55f, 13.1f })
    {
        editor->animTime = time;
        const auto whole = paintAt (*editor, 1.0f);

        for (const auto& reach : reaches)
        {
            const auto around = reach.expanded (3);
            for (const auto strip : { around.withWidth (3), around.withLeft (around.getRight() - 3), around.withHeight (3),
                                      around.withTop (around.getBottom() - 3) })
            {
                const auto inWindow = strip.getIntersection (window);
                if (inWindow.isEmpty())
                    continue;

                SCOPED_TRACE (testing::Message() << "at " << time << " s, beside " << reach.toString() << ", strip " << inWindow.toString());
                juce::Image frame (juce::Image::ARGB, window.getWidth(), window.getHeight(), true);
                frame.clear (frame.getBounds(), juce::Colours::magenta);
                const juce::RectangleList<int> clip (inWindow);
                frame = paintAt (*editor, 1.0f, frame, &clip);

                juce::Point<int> where;
                EXPECT_LE (vtest::largestDifference (frame.getClippedImage (inWindow), whole.getClippedImage (inWindow), &where), 3)
                    << "at " << (where + inWindow.getPosition()).toString();
            }
        }
    }
}

TEST_F (AnimatedRepaintTest, AnimatedAreaHoldsTheLiquidsAndLeavesMostOfTheWindow)
{
    const auto area = animatedArea();
    const auto pass = editor->makePaintPass();

    for (const char* tank : { "detune_fluid", "span_fluid", "drive_fluid", "drift_fluid", "chamber" })
    {
        SCOPED_TRACE (tank);
        const auto* comp = pass.layout.findComp (tank);
        ASSERT_NE (comp, nullptr);
        EXPECT_TRUE (area.containsRectangle (pass.scale.rect (*comp).getSmallestIntegerContainer()));
    }

    juce::int64 pixels = 0;
    for (const auto& r : area)
        pixels += (juce::int64) r.getWidth() * r.getHeight();
    EXPECT_LT (pixels, (juce::int64) editor->getWidth() * editor->getHeight() / 2);
    EXPECT_TRUE (editor->getLocalBounds().contains (area.getBounds()));
}

TEST_F (AnimatedRepaintTest, ClockRepaintsTheWholeWindowWhenAnythingElseChanged)
{
    auto* log = new RepaintLog();
    editor->setCachedComponentImage (log); // the editor owns it from here
    vtest::DesktopHost window (*editor);

    // A tick, then its frame painted where it asked, as the window system would.
    auto tick = [&]
    {
        log->reset();
        editor->tickForTesting();
        juce::Image frame (juce::Image::ARGB, editor->getWidth(), editor->getHeight(), true);
        juce::Graphics g (frame);
        if (log->whole == 0)
            g.reduceClipRegion (log->parts);
        editor->paintEntireComponent (g, false);
    };
    auto expectWhole = [&] (const char* why)
    {
        tick();
        EXPECT_EQ (log->whole, 1) << why;
    };
    auto expectParts = [&] (const char* why, const juce::RectangleList<int>& expected)
    {
        tick();
        EXPECT_EQ (log->whole, 0) << why;
        EXPECT_TRUE (sameArea (log->parts, expected)) << why;
    };
    auto expectMovingPartsOnly = [&] (const char* why) { expectParts (why, animatedArea()); };

    expectWhole ("the first frame");
    expectMovingPartsOnly ("nothing else changed");
    expectMovingPartsOnly ("still nothing else");

    setPlain (ParameterIds::detune, editor->param (ParameterIds::detune) > 0.5f ? 0.2f : 0.8f);
    expectWhole ("a knob moved");
    expectMovingPartsOnly ("the frame after");

    setPlain (ParameterIds::freeze, 1.0f);
    expectWhole ("a switch that is not a knob");

    processor.setCurrentProgram (processor.getCurrentProgram() == 2 ? 1 : 2);
    expectWhole ("another preset");

    editor->setUpdateAvailableForReview ("9.9.9");
    expectWhole ("the update notice");
    expectMovingPartsOnly ("the frame after");

    editor->setSize (724, 543);
    expectWhole ("another window size");

    // Painted from other values between two frames and back: the frame cannot tell from
    // the values alone what the window shows, so it repaints it all.
    const float detune = editor->param (ParameterIds::detune);
    setPlain (ParameterIds::detune, detune > 0.5f ? 0.1f : 0.9f);
    {
        juce::Image scratch (juce::Image::ARGB, editor->getWidth(), editor->getHeight(), true);
        juce::Graphics g (scratch);
        editor->paint (g);
    }
    processor.apvts.getParameter (ParameterIds::detune)->setValueNotifyingHost (detune);
    expectWhole ("a paint from other values in between");
    expectMovingPartsOnly ("the frame after");

    // Beneath the tour only the liquids move: the drips are drawn over the knobs, which
    // the tour leaves out.
    editor->getTour().start();
    expectWhole ("the tour");
    expectMovingPartsOnly ("the tour, still");
    {
        // The liquids, less the inside of the tour's callout, which covers them whatever
        // they do.
        const auto liquids = FrameKeeper::movingBlocks (FrameKeeper::labLiquids (editor->makePaintPass()), editor->getLocalBounds());
        auto expected = liquids;
        expected.subtract (editor->getTour().opaqueArea());
        EXPECT_FALSE (editor->getTour().opaqueArea().isEmpty());
        EXPECT_TRUE (sameArea (animatedArea(), expected));
    }
    editor->getTour().next();
    expectMovingPartsOnly ("another step of the tour, which repaints itself");
    editor->getTour().setVisible (false);
    expectWhole ("the tour gone");

    // Without the kept pictures every frame is painted afresh, all of it.
    editor->setKeepPaintCopies (false);
    expectWhole ("pictures painted afresh");
    expectWhole ("pictures painted afresh, still");
    editor->setKeepPaintCopies (true);

    // On a screen whose pixels split the window's the kept pictures are painted afresh in
    // pieces, so every frame is painted whole; at twice the pixels the moving parts do.
    auto& desktop = juce::Desktop::getInstance();
    desktop.setGlobalScaleFactor (1.5f);
    expectWhole ("one and a half pixels per unit");
    expectWhole ("one and a half pixels per unit, still");
    desktop.setGlobalScaleFactor (2.0f);
    expectWhole ("the first frame at two pixels per unit");
    expectMovingPartsOnly ("two pixels per unit");
    desktop.setGlobalScaleFactor (1.0f);
    expectWhole ("back at one pixel per unit");

    // The studio skin: its visualiser moves with the clock, its input meter only when the
    // meter does.
    setPlain (ParameterIds::studio, 1.0f);
    editor->updateModeVisibility();
    expectWhole ("the studio skin");
    const auto pass = editor->makePaintPass();
    const auto visualiser = pass.scale.rect (*pass.layout.findComp ("visualizer")).expanded (1.0f).getSmallestIntegerContainer();
    const auto inputMeter = pass.scale.rect (*pass.layout.findComp ("input_meter")).expanded (1.0f).getSmallestIntegerContainer();
    juce::RectangleList<int> both (visualiser);
    both.add (inputMeter);
    expectParts ("the studio skin: the input meter, last painted with the window", both);
    expectParts ("the meter held", juce::RectangleList<int> (visualiser));
    processor.engine.outputLevel.store (0.7f);
    expectParts ("the meter moved", both);
    expectParts ("the meter held again", juce::RectangleList<int> (visualiser));
    EXPECT_LT (visualiser.getWidth() * visualiser.getHeight(), editor->getWidth() * editor->getHeight() / 4);

    setPlain (ParameterIds::animate, 0.0f);
    editor->applyAnimateState();
    EXPECT_FALSE (editor->isAnimationRunning());
}
} // namespace
