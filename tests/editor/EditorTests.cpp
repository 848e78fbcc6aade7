/*
 * Checks the plug-in editor as a whole: its state after construction, the knob and rectangle
 * placement for both skins at several window sizes, what an empty window gives, the skin switch,
 * the animation clock and its repaint hook, the panel painted beneath the knobs, and the first-run
 * tour with its marker file. Each test builds its own editor on the fixture's processor and
 * changes parameters through vtest::setPlain. The knobs only move after updateModeVisibility or
 * setSize, while the rectangle accessors read the active layout straight from the parameter. The
 * marker file is removed around every fixture test, so each new editor starts with the tour
 * showing.
 */
#include "EditorPaintFixture.h"
#include "EditorTestSupport.h"

#include "BinaryData.h"
#include "editor/PluginEditor.h"
#include "ParameterIds.h"
#include "PluginProcessor.h"
#include "support/Parameters.h"

#include <array>

namespace
{
using Bounds = juce::Rectangle<int>;
using KnobBounds = std::array<Bounds, 8>; // plenk, detune, span, valve, width, mix, drive, drift
using etest::RepaintCounter;

// Indexes the knobs from getKnobs, the expected bounds and the parameter lookups alike, so all
// three must keep one order; failures print the id found at the index.
constexpr const auto& knobIds = ParameterIds::knobOrder;

class EditorTest : public testing::Test
{
protected:
    // Without a marker each new editor opens the tour by itself (see
    // TourStartsByItselfUntilFinishedOrSkipped), which the tour tests below depend on.
    void SetUp() override { TourOverlay::markerFile().deleteFile(); }
    // Removed again afterwards so a finished tour in one test leaves no marker for the next test
    // or the next run.
    void TearDown() override { TourOverlay::markerFile().deleteFile(); }

    // Declared in the fixture, so it outlives every editor a test body creates on it.
    VellomarAudioProcessor processor;
};

// Lab and studio knob bounds for the three window sizes. The values follow from the
// layout's circles: side 2r * min(sx, sy), each of left, top and side rounded by itself,
// halves to the even neighbour (at 724 x 543 many values end in .5).
struct SizeCase
{
    int w, h;
    // Expected bounds in knobIds order for each skin at w x h. Worked lab plenk at 1086 x 814:
    // side 238 * (814 / 1086) ≈ 178.4 -> 178, left 721 * 0.75 - 89.2 ≈ 451.6 -> 452, top 325 *
    // 0.7495 - 89.2 ≈ 154.4 -> 154.
    KnobBounds lab, studio;
};

// The first entry is the editor's initial size, which SkinSwitchMovesEveryKnobAndSetsItsLook takes
// as sizeCases[0]. At 1448 x 1086 the scale is 1 and the lab bounds are the design circles
// themselves, e.g. plenk 721 - 119 = 602, side 2 * 119 = 238.
const SizeCase sizeCases[] = {
    { 1086, 814,
      { { { 452, 154, 178, 178 }, { 132, 581, 54, 54 }, { 218, 579, 54, 54 }, { 302, 580, 54, 54 },
          { 208, 711, 54, 54 }, { 292, 711, 54, 54 }, { 732, 579, 54, 54 }, { 816, 579, 54, 54 } } },
      { { { 453, 133, 171, 171 }, { 77, 184, 96, 96 }, { 254, 185, 94, 94 }, { 70, 406, 88, 88 },
          { 228, 406, 88, 88 }, { 393, 404, 90, 90 }, { 808, 190, 90, 90 }, { 930, 188, 93, 93 } } } },
    { 1448, 1086,
      { { { 602, 206, 238, 238 }, { 176, 775, 72, 72 }, { 290, 773, 72, 72 }, { 403, 774, 72, 72 },
          { 277, 948, 72, 72 }, { 389, 949, 72, 72 }, { 976, 772, 72, 72 }, { 1088, 773, 72, 72 } } },
      { { { 604, 177, 228, 228 }, { 102, 245, 128, 128 }, { 338, 247, 126, 126 }, { 93, 541, 118, 118 },
          { 304, 541, 118, 118 }, { 524, 539, 120, 120 }, { 1077, 253, 120, 120 }, { 1240, 251, 124, 124 } } } },
    { 724, 543,
      { { { 301, 103, 119, 119 }, { 88, 388, 36, 36 }, { 145, 386, 36, 36 }, { 202, 387, 36, 36 },
          { 138, 474, 36, 36 }, { 194, 474, 36, 36 }, { 488, 386, 36, 36 }, { 544, 386, 36, 36 } } },
      { { { 302, 88, 114, 114 }, { 51, 122, 64, 64 }, { 169, 124, 63, 63 }, { 46, 270, 59, 59 },
          { 152, 270, 59, 59 }, { 262, 270, 60, 60 }, { 538, 126, 60, 60 }, { 620, 126, 62, 62 } } } },
    // Far from 4:3 the two scales differ by a factor of two: the side follows the smaller
    // one, each centre coordinate its own axis (lab plenk: left 721 - 59.5 = 661.5 -> 662).
    { 1448, 543,
      { { { 662, 103, 119, 119 }, { 194, 388, 36, 36 }, { 308, 386, 36, 36 }, { 421, 387, 36, 36 },
          { 295, 474, 36, 36 }, { 407, 474, 36, 36 }, { 994, 386, 36, 36 }, { 1106, 386, 36, 36 } } },
      { { { 661, 88, 114, 114 }, { 134, 122, 64, 64 }, { 370, 124, 63, 63 }, { 122, 270, 59, 59 },
          { 334, 270, 59, 59 }, { 554, 270, 60, 60 }, { 1107, 126, 60, 60 }, { 1271, 126, 62, 62 } } } },
    { 724, 1086,
      { { { 301, 266, 119, 119 }, { 88, 793, 36, 36 }, { 145, 791, 36, 36 }, { 202, 792, 36, 36 },
          { 138, 966, 36, 36 }, { 194, 967, 36, 36 }, { 488, 790, 36, 36 }, { 544, 791, 36, 36 } } },
      { { { 302, 234, 114, 114 }, { 51, 277, 64, 64 }, { 169, 278, 63, 63 }, { 46, 570, 59, 59 },
          { 152, 570, 59, 59 }, { 262, 569, 60, 60 }, { 538, 283, 60, 60 }, { 620, 282, 62, 62 } } } },
};

// Compares exact integer bounds; the loop runs over the editor's knobs, so expected must hold one
// entry for each.
void expectKnobs (VellomarAudioProcessorEditor& editor, const KnobBounds& expected)
{
    const auto knobs = editor.getKnobs();
    for (size_t i = 0; i < knobs.size(); ++i)
        EXPECT_EQ (knobs[i]->getBounds(), expected[i]) << knobIds[i];
}
} // namespace

TEST_F (EditorTest, ConstructionAttachesTheKnobsAndSizesTheWindow)
{
    VellomarAudioProcessorEditor editor (processor);

    EXPECT_EQ (editor.getWidth(), 1086);
    EXPECT_EQ (editor.getHeight(), 814);
    EXPECT_TRUE (editor.isResizable());
    ASSERT_NE (editor.getConstrainer(), nullptr);
    // The constrainer keeps the window at 4:3 while the user resizes it, which is why the 4:3
    // sizes above are the ones a user can reach.
    EXPECT_DOUBLE_EQ (editor.getConstrainer()->getFixedAspectRatio(), 4.0 / 3.0);

    EXPECT_FALSE (editor.studioMode());
    EXPECT_TRUE (editor.animateOn());
    EXPECT_TRUE (editor.isAnimationRunning());
    // Integer division: 1000 / 30 is 33 ms.
    EXPECT_EQ (editor.animationIntervalMs(), 1000 / 30);
    EXPECT_EQ (editor.animTime, 0.0f);

    // The main control turns its own picture, the seven others share theirs; each is
    // cropped to its content (which changes its size, so an uncropped picture shows).
    const auto plenkSource = juce::ImageCache::getFromMemory (BinaryData::valve_plenk_png, BinaryData::valve_plenk_pngSize);
    const auto valveSource = juce::ImageCache::getFromMemory (BinaryData::valve1_png, BinaryData::valve1_pngSize);
    const auto plenkPicture = ValveSlider::cropToSquareContent (plenkSource);
    const auto valvePicture = ValveSlider::cropToSquareContent (valveSource);
    // The cropping must change both pictures and they must differ, or the picture check in the
    // loop could pass with the wrong or an uncropped picture.
    ASSERT_NE (plenkPicture.getBounds(), plenkSource.getBounds());
    ASSERT_NE (valvePicture.getBounds(), valveSource.getBounds());
    ASSERT_FALSE (vtest::sameImages (plenkPicture, valvePicture));

    const auto knobs = editor.getKnobs();
    for (size_t i = 0; i < knobs.size(); ++i)
    {
        SCOPED_TRACE (knobIds[i]);
        auto& knob = *knobs[i];
        EXPECT_TRUE (knob.isVisible());
        EXPECT_FALSE (knob.studioLook);
        // Index 0 is plenk, the only knob with its own picture.
        EXPECT_TRUE (vtest::sameImages (knob.valveImage, i == 0 ? plenkPicture : valvePicture));
        EXPECT_EQ (knob.getParentComponent(), &editor);

        // Each knob shows and sets its own parameter.
        auto* param = processor.apvts.getParameter (knobIds[i]);
        EXPECT_DOUBLE_EQ (knob.getMinimum(), param->getNormalisableRange().start);
        EXPECT_DOUBLE_EQ (knob.getMaximum(), param->getNormalisableRange().end);
        // param reads the plain value, the same scale the slider shows.
        EXPECT_NEAR (knob.getValue(), editor.param (knobIds[i]), 1.0e-6);

        // Sets the middle of the slider's range synchronously, so the attachment has passed it on
        // to the parameter before the next line reads it.
        knob.setValue (knob.getMinimum() + 0.5 * (knob.getMaximum() - knob.getMinimum()), juce::sendNotificationSync);
        // getValue is normalised: for each knob here the middle of its range reads back as 0.5.
        EXPECT_NEAR (param->getValue(), 0.5f, 1.0e-3f);
    }
    // The loop left plenk at the middle of its range, read back through param as the plain value
    // 4.5.
    EXPECT_FLOAT_EQ (editor.param (ParameterIds::plenk), 4.5f);
    // An id with no parameter reads as 0 rather than failing.
    EXPECT_EQ (editor.param ("no_such_parameter"), 0.0f);

    // The tour overlay is the topmost child and covers the editor.
    auto& tour = editor.getTour();
    // The last child is painted above all the knobs.
    EXPECT_EQ (editor.getIndexOfChildComponent (&tour), editor.getNumChildComponents() - 1);
    EXPECT_EQ (tour.getBounds(), editor.getLocalBounds());
}

TEST_F (EditorTest, KnobPlacementForBothSkins)
{
    VellomarAudioProcessorEditor editor (processor);

    for (const auto& c : sizeCases)
    {
        for (const bool studio : { false, true })
        {
            SCOPED_TRACE (juce::String (c.w) + " x " + juce::String (c.h) + (studio ? " studio" : " lab"));
            // The skin is set first and the knobs follow on updateModeVisibility; the resize then
            // lays them out in the new skin.
            vtest::setPlain (processor, ParameterIds::studio, studio ? 1.0f : 0.0f);
            editor.updateModeVisibility();
            editor.setSize (c.w, c.h);

            expectKnobs (editor, studio ? c.studio : c.lab);
            // The tour overlay is resized with the window and keeps covering it.
            EXPECT_EQ (editor.getTour().getBounds(), editor.getLocalBounds());
        }
    }
}

TEST_F (EditorTest, RectangleAccessorsForBothSkins)
{
    struct Case
    {
        int w, h;
        bool studio;
        // Expected rectangles in window pixels; floats, as the accessors scale without rounding.
        juce::Rectangle<float> preset, arrow, options;
    };

    // The preset arrow is never in the layout, so it always takes its fallback (765, 518, 26, 22).
    const Case cases[] = {
        { 1086, 814, false, { 387.0f, 730.8011f, 265.5f, 33.7293f }, { 573.75f, 388.2615f, 19.5f, 16.4899f }, { 897.0f, 80.9503f, 99.0f, 25.4843f } },
        { 1086, 814, true, { 655.5f, 598.8821f, 392.25f, 39.7256f }, { 573.75f, 388.2615f, 19.5f, 16.4899f }, { 891.0f, 83.1989f, 99.0f, 25.4843f } },
        { 1448, 1086, false, { 516.0f, 975.0f, 354.0f, 45.0f }, { 765.0f, 518.0f, 26.0f, 22.0f }, { 1196.0f, 108.0f, 132.0f, 34.0f } },
        { 1448, 1086, true, { 874.0f, 799.0f, 523.0f, 53.0f }, { 765.0f, 518.0f, 26.0f, 22.0f }, { 1188.0f, 111.0f, 132.0f, 34.0f } },
        { 724, 543, false, { 258.0f, 487.5f, 177.0f, 22.5f }, { 382.5f, 259.0f, 13.0f, 11.0f }, { 598.0f, 54.0f, 66.0f, 17.0f } },
        { 724, 543, true, { 437.0f, 399.5f, 261.5f, 26.5f }, { 382.5f, 259.0f, 13.0f, 11.0f }, { 594.0f, 55.5f, 66.0f, 17.0f } },
    };

    VellomarAudioProcessorEditor editor (processor);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.w) + " x " + juce::String (c.h) + (c.studio ? " studio" : " lab"));
        vtest::setPlain (processor, ParameterIds::studio, c.studio ? 1.0f : 0.0f);
        // No updateModeVisibility here: these accessors take the skin from the parameter directly.
        editor.setSize (c.w, c.h);

        EXPECT_TRUE (etest::nearRect (editor.presetBarRect(), c.preset));
        EXPECT_TRUE (etest::nearRect (editor.presetArrowRect(), c.arrow));
        EXPECT_TRUE (etest::nearRect (editor.optionsRect(), c.options));
    }
}

TEST_F (EditorTest, WindowWithoutWidthOrHeightGivesEmptyRectangles)
{
    VellomarAudioProcessorEditor editor (processor);

    // Each size has a zero axis; the knob side follows the smaller scale, so it comes out 0 even
    // when the other axis is full size.
    for (const auto& size : { juce::Point<int> (0, 814), juce::Point<int> (1086, 0), juce::Point<int> (0, 0) })
    {
        SCOPED_TRACE (size.toString());
        editor.setSize (size.x, size.y);

        for (auto* knob : editor.getKnobs())
            EXPECT_TRUE (knob->getBounds().isEmpty()) << knob->getBounds().toString();

        EXPECT_TRUE (editor.presetBarRect().isEmpty());
        EXPECT_TRUE (editor.presetArrowRect().isEmpty());
        EXPECT_TRUE (editor.optionsRect().isEmpty());
        // The tour targets are empty too, for a knob key and for a key that is not a knob.
        EXPECT_TRUE (editor.tourRectFor (ParameterIds::plenk).isEmpty());
        EXPECT_TRUE (editor.tourRectFor ("preset").isEmpty());
    }
}

TEST_F (EditorTest, SkinSwitchMovesEveryKnobAndSetsItsLook)
{
    VellomarAudioProcessorEditor editor (processor);
    const auto& sizes = sizeCases[0]; // the initial 1086 x 814

    struct Case
    {
        float studio;
        // Refers into sizeCases, a namespace-scope array, so the reference stays valid for the
        // whole loop.
        const KnobBounds& expected;
    };

    // Switches to studio and back, so the lab case checks a return to the initial skin rather than
    // the skin the editor started with.
    for (const Case c : { Case { 1.0f, sizes.studio }, Case { 0.0f, sizes.lab } })
    {
        SCOPED_TRACE (c.studio);
        vtest::setPlain (processor, ParameterIds::studio, c.studio);
        // The layout follows the parameter at once; the knobs follow on updateModeVisibility.
        EXPECT_EQ (editor.activeLayout().comps.count ("visualizer"), c.studio > 0.5f ? 1u : 0u);
        editor.updateModeVisibility();

        expectKnobs (editor, c.expected);
        for (auto* knob : editor.getKnobs())
        {
            // Every knob takes the studio look with the skin, not only the moved ones.
            EXPECT_EQ (knob->studioLook, c.studio > 0.5f);
            EXPECT_TRUE (knob->isVisible());
        }
        EXPECT_EQ (editor.studioMode(), c.studio > 0.5f);
    }
}

TEST_F (EditorTest, AnimationTimerAndValueChangeHook)
{
    VellomarAudioProcessorEditor editor (processor);
    editor.setVisible (true);
    // Counts whole-window repaints; the counts are reset before each move.
    auto* counter = new RepaintCounter();
    editor.setCachedComponentImage (counter); // the editor owns it from here

    struct Case
    {
        float animate;
        bool timerRuns;
        int repaintsPerKnobMove;
    };
    // Off, on, off: the third case shows that turning the animation off again brings the hook's
    // repaint back. With the timer running a knob move repaints nothing, the timer's next frame
    // redraws it.
    const Case cases[] = { { 0.0f, false, 1 }, { 1.0f, true, 0 }, { 0.0f, false, 1 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.animate);
        vtest::setPlain (processor, ParameterIds::animate, c.animate);
        // The parameter alone does not start or stop the timer; the editor applies it here.
        editor.applyAnimateState();
        EXPECT_EQ (editor.isAnimationRunning(), c.timerRuns);
        if (c.timerRuns)
        {
            EXPECT_EQ (editor.animationIntervalMs(), 1000 / 30) << "30 Hz";
        }

        // A knob moved by the mouse ...
        counter->wholeRepaints = 0;
        // Index 5 is mix in knobIds order.
        auto& mix = *editor.getKnobs()[5];
        // Alternates between 0.2 and 0.7 from the current value, so every case really changes the
        // value; a slider set to its present value sends no notification.
        mix.setValue (mix.getValue() > 0.5 ? 0.2 : 0.7, juce::sendNotificationSync);
        EXPECT_EQ (counter->wholeRepaints, c.repaintsPerKnobMove);

        // ... and automation reaching a knob through its attachment.
        counter->wholeRepaints = 0;
        // The same alternation on drift, this time through the parameter, reaching the knob
        // through its attachment.
        vtest::setPlain (processor, ParameterIds::drift, editor.param (ParameterIds::drift) > 0.5f ? 0.1f : 0.9f);
        EXPECT_EQ (counter->wholeRepaints, c.repaintsPerKnobMove);
    }
}

TEST_F (EditorTest, ClockAdvancesByAThirtiethAndWrapsAboveAMillion)
{
    struct Case
    {
        float before, after;
    };
    // The after values are exact floats, as the check below compares with EXPECT_EQ. Floats near a
    // million are 0.0625 apart, so 999999.9375 + 1/30 rounds up to exactly 1000000.
    const Case cases[] = {
        { 0.0f, 0.033333335f },
        { 1.0f, 1.0f + 1.0f / 30.0f },
        { 999999.9375f, 1000000.0f }, // lands exactly on a million: not above it
        { 1000000.0f, 0.0f },         // the next tick would pass it
    };

    VellomarAudioProcessorEditor editor (processor);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.before);
        editor.animTime = c.before;
        // One tick without the timer, so the result does not depend on real time passing.
        editor.tickForTesting();
        EXPECT_EQ (editor.animTime, c.after);
    }
}

TEST_F (EditorTest, PaintsTheActiveSkinsPanelUnderTheKnobs)
{
    // At the design size the panel is drawn pixel for pixel beneath everything else. Only
    // the pass beneath the children is painted, without the kept copies (which also hold
    // the lab's vignette and glows), so the points show the panel itself.
    const auto lab = juce::ImageCache::getFromMemory (BinaryData::orlixlabmoderig_png, BinaryData::orlixlabmoderig_pngSize);
    const auto studio = juce::ImageCache::getFromMemory (BinaryData::studioorlixrig_png, BinaryData::studioorlixrig_pngSize);
    // Both panel pictures must load, or the pixel comparisons below would be against empty images.
    ASSERT_TRUE (lab.isValid() && studio.isValid());

    VellomarAudioProcessorEditor editor (processor);
    editor.getTour().setVisible (false);
    // At the design size one panel pixel lands on one window pixel, so window and panel can be
    // compared point by point.
    editor.setSize (1448, 1086);

    for (const bool isStudio : { false, true })
    {
        SCOPED_TRACE (isStudio ? "studio" : "lab");
        vtest::setPlain (processor, ParameterIds::studio, isStudio ? 1.0f : 0.0f);
        editor.updateModeVisibility();
        // Set again after every skin switch, before painting.
        editor.setKeepPaintCopies (false);
        juce::Image image (juce::Image::ARGB, editor.getWidth(), editor.getHeight(), true);
        {
            juce::Graphics g (image);
            // Only the editor's own paint, not its children, so the knobs never cover the sampled
            // points.
            editor.paint (g);
        }
        const auto& panel = isStudio ? studio : lab;

        // Points clear of every knob in both skins.
        for (const auto p : { juce::Point<int> (10, 10), juce::Point<int> (700, 40), juce::Point<int> (20, 1060), juce::Point<int> (1400, 600) })
            EXPECT_TRUE (etest::near (image.getPixelAt (p.x, p.y), panel.getPixelAt (p.x, p.y), 4)) << p.toString();
    }
}

TEST_F (EditorTest, FirstEditorStartsTheTourWithSevenSteps)
{
    struct StepCase
    {
        const char* title;
        const char* body;
        Bounds target;
        Bounds callout;
    };

    // The lab skin at the initial 1086 x 814.
    const StepCase cases[] = {
        { "Welcome to Vellomar", "One knob makes a wall of sound. Here is the 20-second tour.",
          {}, { 363, 327, 360, 160 } },
        { "PLENK - the wall",
          "Turn this up to stack detuned, panned copies of your sound into a thick wall. Each step adds a layer.",
          { 452, 154, 178, 178 }, { 361, 348, 360, 160 } },
        { "Presets", "Click the preset bar for instant finished sounds, or step with the < > arrows.",
          { 387, 731, 266, 34 }, { 340, 634, 360, 160 } },
        { "Two skins",
          "DEVICE MODE flips between the Lab reactor and the clean Studio panel. Same engine, your choice of look.",
          { 862, 25, 107, 30 }, { 706, 71, 360, 160 } },
        { "FREEZE",
          "Capture the wall and hold it as an infinite drone, then play new notes over the frozen bed. Press again to release.",
          { 824, 692, 82, 96 }, { 685, 634, 360, 160 } },
        { "DRIVE & DRIFT",
          "DRIVE bakes saturation into the wall; DRIFT makes each layer wander so the whole thing breathes.",
          { 732, 579, 54, 54 }, { 579, 634, 360, 160 } },
        { "MIX", "Blend the wall against your dry signal. That is the whole plugin - enjoy!",
          { 292, 711, 54, 54 }, { 139, 634, 360, 160 } },
    };

    VellomarAudioProcessorEditor editor (processor);
    auto& tour = editor.getTour();
    // The fixture removed the marker, so this first editor shows the tour by itself.
    ASSERT_TRUE (tour.isVisible());
    ASSERT_EQ (tour.getSteps().size(), std::size (cases));
    EXPECT_EQ (tour.getBounds(), editor.getLocalBounds());

    for (size_t i = 0; i < std::size (cases); ++i)
    {
        SCOPED_TRACE (cases[i].title);
        // next moves the index by one; the callout is checked after each move.
        EXPECT_EQ (tour.getIndex(), (int) i);
        EXPECT_EQ (tour.getSteps()[i].title, cases[i].title);
        EXPECT_EQ (tour.getSteps()[i].body, cases[i].body);
        EXPECT_EQ (tour.getSteps()[i].target, cases[i].target);
        EXPECT_EQ (tour.getCallout(), cases[i].callout);
        tour.next();
    }

    EXPECT_FALSE (TourOverlay::markerFile().exists()) << "showing the tour does not mark it seen";
}

TEST_F (EditorTest, TourTargetsFollowTheActiveSkinWhenBuilt)
{
    // The skin is set before construction, so the steps are built with studio targets.
    vtest::setPlain (processor, ParameterIds::studio, 1.0f);
    VellomarAudioProcessorEditor editor (processor);

    EXPECT_EQ (editor.tourRectFor (ParameterIds::plenk), Bounds (453, 133, 171, 171));
    // The studio preset bar rounded: 655.5 -> 656 (halves to the even neighbour), 598.88 -> 599,
    // 392.25 -> 392, 39.73 -> 40.
    EXPECT_EQ (editor.tourRectFor ("preset"), Bounds (656, 599, 392, 40));
    EXPECT_EQ (editor.tourRectFor ("mode_toggle"), Bounds (842, 31, 90, 24));
    EXPECT_EQ (editor.tourRectFor ("freeze"), Bounds (685, 669, 92, 101));
    EXPECT_EQ (editor.tourRectFor ("chamber"), Bounds()) << "a lab-only key";
    EXPECT_EQ (editor.tourRectFor ("preset_arrow"), Bounds()) << "in neither skin";
    EXPECT_EQ (editor.tourRectFor ("Plenk"), Bounds()) << "keys are case-sensitive";

    // Each of the four values is scaled on its own axis and rounded by itself, halves to
    // the even neighbour; far from 4:3 a mixed-up axis shows at once.
    struct TargetCase
    {
        const char* key;
        Bounds target;
    };
    // At 1448 x 543 the horizontal scale is 1 and the vertical 0.5, so only top and height change.
    const TargetCase labAt1448x543[] = {
        { ParameterIds::plenk, { 602, 103, 238, 119 } },     // (602, 206, 238, 238)
        { "preset", { 516, 488, 354, 22 } },     // (516, 975, 354, 45): 487.5 and 22.5
        { "mode_toggle", { 1149, 16, 143, 20 } }, // (1149, 33, 143, 40): 16.5
        { "freeze", { 1098, 462, 109, 64 } },    // (1098, 923, 109, 128): 461.5
    };
    vtest::setPlain (processor, ParameterIds::studio, 0.0f);
    // No updateModeVisibility: tourRectFor reads the active layout from the parameter and the
    // size.
    editor.setSize (1448, 543);
    for (const auto& c : labAt1448x543)
        EXPECT_EQ (editor.tourRectFor (c.key), c.target) << c.key;
    editor.setSize (1086, 814);
    // Back to the initial size and to the studio skin the steps were built with, before their
    // target is recorded.
    vtest::setPlain (processor, ParameterIds::studio, 1.0f);

    // The steps keep the targets they were built with until they are built again.
    const auto builtWith = editor.getTour().getSteps()[1].target;
    vtest::setPlain (processor, ParameterIds::studio, 0.0f);
    // A skin switch alone does not rebuild the steps.
    editor.updateModeVisibility();
    EXPECT_EQ (editor.getTour().getSteps()[1].target, builtWith);
    // Rebuilding takes the targets from the layout now active, the lab one, giving its plenk
    // bounds at 1086 x 814.
    editor.buildTourSteps (true);
    EXPECT_EQ (editor.getTour().getSteps()[1].target, Bounds (452, 154, 178, 178));
}

TEST_F (EditorTest, TourStartsByItselfUntilFinishedOrSkipped)
{
    {
        // Each editor lives in its own scope and is destroyed before the next one is built.
        VellomarAudioProcessorEditor first (processor);
        ASSERT_TRUE (first.getTour().isVisible());
        // Closing the editor with the tour showing does not mark it seen.
    }
    {
        VellomarAudioProcessorEditor second (processor);
        ASSERT_TRUE (second.getTour().isVisible());
        // Finishing hides the tour and leaves the marker that keeps the next editors from opening
        // it.
        second.getTour().finish();
        EXPECT_FALSE (second.getTour().isVisible());
    }
    {
        VellomarAudioProcessorEditor later (processor);
        EXPECT_FALSE (later.getTour().isVisible());
        // The steps are built even while the tour stays hidden, so the menu can start it.
        EXPECT_EQ (later.getTour().getSteps().size(), 7u);

        // Asked for from a menu, it starts anyway, from the first step.
        later.buildTourSteps (true);
        EXPECT_TRUE (later.getTour().isVisible());
        EXPECT_EQ (later.getTour().getIndex(), 0);
    }

    // Removing the marker is enough for the next editor to open the tour again; TearDown removes
    // it once more.
    TourOverlay::markerFile().deleteFile();
    VellomarAudioProcessorEditor afterDeletingTheMarker (processor);
    EXPECT_TRUE (afterDeletingTheMarker.getTour().isVisible());
}

namespace
{
// A processor whose tree lacks "animate" and "studio", to show the editor's fallbacks.
struct ProcessorWithoutSwitches : public VellomarAudioProcessor
{
    // Hands the base class a tree with only the eight knobs.
    ProcessorWithoutSwitches() : VellomarAudioProcessor (layout()) {}

    static juce::AudioProcessorValueTreeState::ParameterLayout layout()
    {
        juce::AudioProcessorValueTreeState::ParameterLayout l;
        // Every knob gets the same range 0..1 in steps of 0.001 and a default of 0.5, unlike the
        // real ranges, so only placement and fallbacks are compared here.
        for (const auto* id : knobIds)
            l.add (std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { id, 1 }, id,
                                                                juce::NormalisableRange<float> (0.0f, 1.0f, 0.001f), 0.5f));
        return l;
    }
};
} // namespace

// A plain TEST without the fixture, so nothing deletes the marker around it except the last line.
TEST (EditorFallbacks, MissingSwitchesReadAsLabSkinWithAnimation)
{
    ProcessorWithoutSwitches processor;
    VellomarAudioProcessorEditor editor (processor);
    editor.setVisible (true);
    auto* counter = new RepaintCounter();
    editor.setCachedComponentImage (counter);

    EXPECT_FALSE (editor.studioMode());
    EXPECT_TRUE (editor.animateOn());
    // The missing switch reads as 0 through param, yet animateOn reports true: absence is treated
    // as on, not as zero.
    EXPECT_EQ (editor.param (ParameterIds::animate), 0.0f);
    EXPECT_TRUE (editor.isAnimationRunning());
    // Lab placement at the initial size, as in sizeCases[0].
    EXPECT_EQ (editor.getKnobs()[0]->getBounds(), Bounds (452, 154, 178, 178)) << "lab placement";

    // With the timer running the hook leaves the redrawing to it.
    counter->wholeRepaints = 0;
    // Detune set to 0.9 inside the 0..1 range this tree gives it.
    editor.getKnobs()[1]->setValue (0.9, juce::sendNotificationSync);
    EXPECT_EQ (counter->wholeRepaints, 0);

    TourOverlay::markerFile().deleteFile();
}
