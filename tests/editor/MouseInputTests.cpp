// Presses on the panel, fed through the window's peer as the display server would.
#include "MenuTestSupport.h"

#include "editor/PluginEditor.h"
#include "ParameterIds.h"
#include "PluginProcessor.h"
#include "skin/DesignScale.h"

namespace
{
using etest::RepaintCounter;
using Point = juce::Point<float>;

// Where each skin puts its panel controls, in design units: the tests' own copy, so a
// hit test that read the wrong skin or key would miss.
struct SkinAreas
{
    // Each rectangle is one control's hit area in design units; the tests turn it into window
    // pixels through the current DesignScale, so the same numbers serve both window sizes.
    Layout::Rect modeToggle, layerStack, freeze, anim, options, preset;
};

// Each test picks this lab set or the studio set from the editor's live mode, not from the test
// parameter, so after a mode switch the next press aims at the new skin's areas.
constexpr SkinAreas labAreas { { 1149, 33, 143, 40 },  { 1239, 740, 41, 278 }, { 1098, 923, 109, 128 },
                               { 45, 145, 138, 24 },   { 1196, 108, 132, 34 }, { 516, 975, 354, 45 } };
constexpr SkinAreas studioAreas { { 1123, 42, 120, 32 }, { 585, 451, 267, 31 }, { 913, 892, 123, 135 },
                                  { 383, 110, 122, 23 }, { 1188, 111, 132, 34 }, { 874, 799, 523, 53 } };
// Used by the preset-menu test only: in the lab skin the preset menu is expected to drop from this
// rectangle rather than from the bar.
constexpr Layout::Rect presetArrowFallback { 765, 518, 26, 22 };

// The factory program count. The preset-end tests expect a left step from program 0 to land on
// numPrograms - 1, and a right step from there to land on 0.
constexpr int numPrograms = 11;

// One instantiation of the suite: the skin the studio parameter selects before the editor opens,
// and the window size the editor is then given.
struct PanelCase
{
    bool studio;
    int width, height;
};

// Builds names such as Lab1086x814 for { false, 1086, 814 }. The same text serves as the gtest
// parameter suffix and as the printed case in failure messages.
std::string describe (const PanelCase& c)
{
    return std::string (c.studio ? "Studio" : "Lab") + std::to_string (c.width) + "x" + std::to_string (c.height);
}

std::string caseName (const testing::TestParamInfo<PanelCase>& info)
{
    return describe (info.param);
}

// gtest finds PrintTo by argument-dependent lookup to print a PanelCase. maybe_unused keeps this
// unnamed-namespace function from warning, since nothing calls it directly.
[[maybe_unused]] void PrintTo (const PanelCase& c, std::ostream* os)
{
    *os << describe (c);
}

// Counts every change of one parameter, however it is made.
struct ChangeCounter : juce::AudioProcessorParameter::Listener
{
    // Registers on construction and unregisters in the destructor, so the counter must not outlive
    // the parameter it watches.
    explicit ChangeCounter (juce::AudioProcessorParameter& p) : param (p) { param.addListener (this); }
    ~ChangeCounter() override { param.removeListener (this); }
    void parameterValueChanged (int, float) override { ++changes; }
    // Gesture begins and ends are ignored: only value changes are counted.
    void parameterGestureChanged (int, bool) override {}

    juce::AudioProcessorParameter& param;
    int changes = 0;
};

// Each test runs once per PanelCase. SetUp opens the editor with that skin and size and puts it on
// the desktop before any press is sent.
class MouseInputTest : public vtest::EditorTestBed<>, public testing::WithParamInterface<PanelCase>
{
protected:
    void SetUp() override
    {
        EditorTestBed::SetUp(); // the tour would cover the panel
        // User presets left by an earlier run are deleted, so the wrap test's saved preset is the
        // only one listed.
        for (const auto& file : processor.listUserPresets())
            file.deleteFile();

        // The skin is set through its parameter before openEditor, so the editor already starts in
        // the case's skin.
        setPlain (ParameterIds::studio, GetParam().studio ? 1.0f : 0.0f);
        openEditor();
        // Resizing after opening changes what scale() returns, so each area is hit at its position
        // for this size.
        editor->setSize (GetParam().width, GetParam().height);
        showOnDesktop();
        // An ASSERT stops the test here, since every area lookup below depends on the skin being
        // right.
        ASSERT_EQ (editor->studioMode(), GetParam().studio);
    }

    void TearDown() override
    {
        // A menu left open by a failed expectation is closed before the base class tears the
        // editor down.
        etest::LiveMenu::dismiss();
        EditorTestBed::TearDown();
    }

    // Read from the editor's current mode, so a test that flips the skin aims its later presses at
    // the new skin's areas.
    const SkinAreas& areas() const { return editor->studioMode() ? studioAreas : labAreas; }
    // Recomputed on every call from the current window size.
    DesignScale scale() const { return DesignScale::forWindow (editor->getWidth(), editor->getHeight()); }
    juce::Rectangle<float> window (const Layout::Rect& r) const { return scale().rect (r); }

    // A point at a fraction of a design rectangle's width and height, in window pixels.
    Point at (const Layout::Rect& r, float fx = 0.5f, float fy = 0.5f) const
    {
        const auto area = window (r);
        // With fx = fy = 0.5 this is the centre. A fraction of 1 lands on the far edge itself,
        // which the outside-press test treats as outside the area.
        return { area.getX() + fx * area.getWidth(), area.getY() + fy * area.getHeight() };
    }

    // The screen area a menu anchored on this window rectangle drops from.
    juce::Rectangle<int> anchorOf (juce::Rectangle<float> area) const
    {
        // Rounded to whole pixels and moved to screen coordinates, so it can be compared with the
        // menu's getScreenBounds.
        return editor->localAreaToGlobal (area.toNearestInt());
    }

    // The open menu drops from (or rises to) the anchor, starting at its left edge.
    testing::AssertionResult menuAnchoredAt (juce::Rectangle<int> anchor) const
    {
        auto* menu = etest::LiveMenu::find();
        if (menu == nullptr)
            return testing::AssertionFailure() << "no menu is open";

        const auto bounds = menu->getScreenBounds();
        // The left edges must match exactly. Vertically, the menu may either start at the anchor's
        // bottom or end at its top; both placements are accepted.
        if (bounds.getX() == anchor.getX() && (bounds.getY() == anchor.getBottom() || bounds.getBottom() == anchor.getY()))
            return testing::AssertionSuccess();

        return testing::AssertionFailure() << "menu at " << bounds.toString() << ", anchor " << anchor.toString();
    }

    // The options menu is the one whose items start with the skin switch (no update is
    // known in these tests).
    static bool optionsMenuIsOpen()
    {
        const auto items = etest::LiveMenu::items();
        // The menu is recognised by shape: exactly six items, the second starting with Animation
        // and the last being Show Presets Folder. rfind with position 0 acts as a prefix test.
        return items.size() == 6 && items[1].rfind ("Animation", 0) == 0 && items[5] == "Show Presets Folder";
    }

    static bool presetMenuIsOpen()
    {
        const auto items = etest::LiveMenu::items();
        // Only the first item is checked. An empty menu does not count as the preset menu.
        return ! items.empty() && items[0] == "Factory Presets >";
    }

    // Every parameter's normalised value plus the current program, compared whole to show that a
    // press changed no setting.
    struct Snapshot
    {
        std::vector<float> values;
        int program;
        bool operator== (const Snapshot& o) const { return values == o.values && program == o.program; }
    };

    Snapshot snapshot()
    {
        // Values follow the order of getParameters, so two snapshots of the same processor compare
        // element by element.
        Snapshot s { {}, processor.getCurrentProgram() };
        for (auto* p : processor.getParameters())
            s.values.push_back (p->getValue());
        return s;
    }
};

//==============================================================================
TEST_P (MouseInputTest, ModeSwitchFlipsTheSkinBothWays)
{
    const bool startedStudio = editor->studioMode();
    // The first knob's bounds under the starting skin. The first press must move the knob, and the
    // second must bring it back exactly.
    const auto plenkBounds = editor->getKnobs()[0]->getBounds();

    // Each click toggles the studio parameter, and a raw value above 0.5 is read as on.
    host->click (at (areas().modeToggle));
    EXPECT_EQ (raw (ParameterIds::studio) > 0.5f, ! startedStudio);
    EXPECT_EQ (editor->studioMode(), ! startedStudio);
    for (auto* knob : editor->getKnobs())
        EXPECT_EQ (knob->studioLook, ! startedStudio);
    EXPECT_NE (editor->getKnobs()[0]->getBounds(), plenkBounds) << "the knobs stay where the old skin had them";

    // The next press already tests the new skin's switch.
    host->click (at (areas().modeToggle));
    EXPECT_EQ (editor->studioMode(), startedStudio);
    EXPECT_EQ (editor->getKnobs()[0]->getBounds(), plenkBounds);
}

TEST_P (MouseInputTest, LayerStackSetsTheMainControlByEighths)
{
    const auto& stack = areas().layerStack;
    // The scaled area's taller side decides whether the stack counts along y or along x.
    const bool vertical = window (stack).getHeight() > window (stack).getWidth();
    ASSERT_EQ (vertical, ! GetParam().studio) << "the lab's stack stands, the studio's lies";

    for (int k = 0; k < 8; ++k)
    {
        // Each press lands in the middle of one eighth: k = 0 gives f = 0.0625 and k = 7 gives f =
        // 0.9375. For a vertical stack, k = 0 hits the top eighth and expects 8; for a horizontal
        // one, it hits the left eighth and expects 1.
        const float f = ((float) k + 0.5f) / 8.0f;
        host->click (vertical ? at (stack, 0.5f, f) : at (stack, f, 0.5f));
        // A standing stack counts from the bottom, a lying one from the left.
        EXPECT_NEAR (raw (ParameterIds::plenk), vertical ? 8 - k : k + 1, 1.0e-4f) << "eighth " << k;
    }
}

// The near edge belongs to the first eighth, a point one pixel in from the far edge belongs to the
// last, and the far edge itself is a miss.
TEST_P (MouseInputTest, LayerStackEdgesFollowTheHalfOpenRule)
{
    const auto area = window (areas().layerStack);
    const bool vertical = area.getHeight() > area.getWidth();

    // Plenk is set to 4, a value neither edge press produces, so a 4 that survives the press shows
    // that the press missed.
    setPlain (ParameterIds::plenk, 4.0f);
    host->click (vertical ? Point (area.getCentreX(), area.getY()) : Point (area.getX(), area.getCentreY()));
    EXPECT_NEAR (raw (ParameterIds::plenk), vertical ? 8.0f : 1.0f, 1.0e-4f) << "top or left edge";

    host->click (vertical ? Point (area.getCentreX(), area.getBottom() - 1.0f)
                          : Point (area.getRight() - 1.0f, area.getCentreY()));
    EXPECT_NEAR (raw (ParameterIds::plenk), vertical ? 1.0f : 8.0f, 1.0e-4f) << "one pixel inside the far edge";

    setPlain (ParameterIds::plenk, 4.0f);
    // getY() + getHeight() (or getX() + getWidth()) is the far boundary itself, which lies outside
    // a half-open area.
    host->click (vertical ? Point (area.getCentreX(), area.getY() + area.getHeight())
                          : Point (area.getX() + area.getWidth(), area.getCentreY()));
    EXPECT_NEAR (raw (ParameterIds::plenk), 4.0f, 1.0e-4f) << "the far edge itself is outside";
}

TEST_P (MouseInputTest, FreezeTogglesOnEveryPressOfADoubleClick)
{
    // Counting value changes shows that a double click acts on both presses, not merely that
    // freeze ends up in the right state.
    ChangeCounter changes (*processor.apvts.getParameter (ParameterIds::freeze));

    host->click (at (areas().freeze));
    EXPECT_GT (raw (ParameterIds::freeze), 0.5f);
    // The second press is off-centre, showing that the whole area toggles and not only its centre.
    host->click (at (areas().freeze, 0.1f, 0.9f));
    EXPECT_LE (raw (ParameterIds::freeze), 0.5f);
    EXPECT_EQ (changes.changes, 2);

    // Two presses that JUCE pairs into a double click act twice.
    host->doubleClick (at (areas().freeze));
    // Two more changes make four in all, and two toggles return freeze to off.
    EXPECT_EQ (changes.changes, 4);
    EXPECT_LE (raw (ParameterIds::freeze), 0.5f);
}

TEST_P (MouseInputTest, AnimationSwitchStopsAndStartsTheClock)
{
    // The test relies on animation starting on, so that the first press turns it off.
    ASSERT_TRUE (editor->isAnimationRunning());

    host->click (at (areas().anim));
    EXPECT_LE (raw (ParameterIds::animate), 0.5f);
    EXPECT_FALSE (editor->isAnimationRunning());

    host->click (at (areas().anim));
    EXPECT_GT (raw (ParameterIds::animate), 0.5f);
    EXPECT_TRUE (editor->isAnimationRunning());
}

TEST_P (MouseInputTest, OptionsButtonOpensTheOptionsMenuAtItsArea)
{
    const auto before = snapshot();

    host->click (at (areas().options));
    EXPECT_TRUE (optionsMenuIsOpen());
    EXPECT_TRUE (menuAnchoredAt (anchorOf (window (areas().options))));
    EXPECT_TRUE (etest::LiveMenu::dismiss());
    // Dismissing the menu must leave every parameter and the program as they were.
    EXPECT_TRUE (snapshot() == before) << "dismissing the menu changed a setting";
}

TEST_P (MouseInputTest, RightAndControlClicksOpenTheOptionsMenuOverAnyControl)
{
    const auto& a = areas();
    // Every control area plus a bare point near the left edge. A right or control click on any of
    // them must open the options menu instead of acting on the control.
    const Point places[] = { at (a.preset), at (a.modeToggle), at (a.layerStack), at (a.freeze), at (a.anim),
                             at (a.options), Point (2.0f, editor->getHeight() * 0.5f) };
    const auto before = snapshot();
    // The expected anchor is the options button's area even when the press lands elsewhere.
    const auto anchor = anchorOf (window (a.options));

    for (const bool control : { false, true })
        for (const auto& p : places)
        {
            SCOPED_TRACE ((control ? "control-click at " : "right click at ") + p.toString());
            control ? host->controlClick (p) : host->rightClick (p);
            EXPECT_TRUE (optionsMenuIsOpen());
            EXPECT_TRUE (menuAnchoredAt (anchor));
            // The ASSERT stops the loop if the menu stays open, since later presses would
            // otherwise land on it.
            ASSERT_TRUE (etest::LiveMenu::dismiss());
            EXPECT_TRUE (snapshot() == before) << "the press also acted on the control under it";
        }
}

TEST_P (MouseInputTest, PresetBarEndsStepThroughTheFactoryPresets)
{
    const auto& bar = areas().preset;
    // Each end is treated as a square as wide as the bar is tall, so its middle, as a fraction of
    // the bar's width, is half the height over the width. The lab bar's design size of 354 by 45
    // gives about 0.064.
    const float endZone = 0.5f * window (bar).getHeight() / window (bar).getWidth(); // middle of an end square

    struct Step
    {
        int from;
        bool right;
        int to;
    };

    // Both wraps, plus one ordinary step in each direction from a middle program.
    const Step steps[] = { { 0, false, numPrograms - 1 }, { numPrograms - 1, true, 0 }, { 4, false, 3 }, { 4, true, 5 } };

    for (const auto& s : steps)
    {
        processor.setCurrentProgram (s.from);
        host->click (at (bar, s.right ? 1.0f - endZone : endZone));
        EXPECT_EQ (processor.getCurrentProgram(), s.to) << s.from << (s.right ? " right" : " left");
        // A press on an end only steps; it must not also open the preset menu.
        EXPECT_FALSE (etest::LiveMenu::isOpen());
    }
}

TEST_P (MouseInputTest, PresetBarEndsWrapFromALoadedUserPreset)
{
    // The preset is saved from the current state and then loaded, which leaves no current program.
    ASSERT_TRUE (processor.saveUserPreset ("Mine"));
    const auto file = processor.listUserPresets()[0];
    const float endZone = 0.5f * window (areas().preset).getHeight() / window (areas().preset).getWidth();

    // A user preset leaves no current program; it counts as the first.
    ASSERT_TRUE (processor.loadUserPreset (file));
    ASSERT_EQ (processor.getCurrentProgram(), -1);
    // A loaded user preset counts as program 0, so a left step wraps to the last program.
    host->click (at (areas().preset, endZone));
    EXPECT_EQ (processor.getCurrentProgram(), numPrograms - 1);

    // Loaded again so that the second press also starts from no current program; a right step then
    // reaches program 1.
    ASSERT_TRUE (processor.loadUserPreset (file));
    host->click (at (areas().preset, 1.0f - endZone));
    EXPECT_EQ (processor.getCurrentProgram(), 1);
}

TEST_P (MouseInputTest, PresetBarMiddleAndBordersOpenThePresetMenu)
{
    const auto bar = window (areas().preset);
    // In the lab skin the menu drops from the arrow's fixed place, in the studio skin from
    // the bar itself.
    const auto anchor = anchorOf (GetParam().studio ? bar : window (presetArrowFallback));
    const auto before = snapshot();

    // The border points sit one bar-height in from each end, on the inner edge of each end square,
    // which belongs to the middle of the bar.
    const Point places[] = { { bar.getCentreX(), bar.getCentreY() },
                             { bar.getX() + bar.getHeight(), bar.getCentreY() },                    // left border
                             { bar.getX() + bar.getWidth() - bar.getHeight(), bar.getCentreY() } }; // right border

    for (const auto& p : places)
    {
        SCOPED_TRACE (p.toString());
        host->click (p);
        EXPECT_TRUE (presetMenuIsOpen());
        EXPECT_TRUE (menuAnchoredAt (anchor));
        ASSERT_TRUE (etest::LiveMenu::dismiss());
        EXPECT_TRUE (snapshot() == before);
    }
}

// The options menu (from its button or a popup click) and a press that hits nothing repaint
// nothing; every other step repaints the editor, the preset bar's menu included. The clock
// runs but is not given a turn, and with it on the knobs' own hook repaints nothing.
TEST_P (MouseInputTest, RepaintsFollowTheStepThatActed)
{
    ASSERT_TRUE (editor->isAnimationRunning());
    // setCachedComponentImage takes ownership of the counter, so it is not deleted here. It counts
    // repaints of the whole editor.
    auto* counter = new RepaintCounter();
    editor->setCachedComponentImage (counter);

    const auto& a = areas();
    const float endZone = 0.5f * window (a.preset).getHeight() / window (a.preset).getWidth();

    struct Case
    {
        const char* what;
        Point p;
        bool rightClick;
        bool repaints;
    };

    // The animation switch stops the clock and the mode switch moves the areas: they go last.
    const Case cases[] = {
        { "options button", at (a.options), false, false },
        { "right click on the freeze button", at (a.freeze), true, false },
        { "bare panel", { 3.0f, 3.0f }, false, false },
        { "layer stack", at (a.layerStack), false, true },
        { "freeze button", at (a.freeze), false, true },
        { "preset bar, left end", at (a.preset, endZone), false, true },
        { "preset bar, right end", at (a.preset, 1.0f - endZone), false, true },
        { "preset bar, middle", at (a.preset), false, true },
        { "animation switch", at (a.anim), false, true },
        { "mode switch", at (a.modeToggle), false, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Reset before each case, so each count belongs to a single press.
        counter->wholeRepaints = 0;
        c.rightClick ? host->rightClick (c.p) : host->click (c.p);

        if (c.repaints)
            EXPECT_GE (counter->wholeRepaints, 1);
        else
            EXPECT_EQ (counter->wholeRepaints, 0);

        // Any menu the case opened is closed before the next press.
        ASSERT_TRUE (etest::LiveMenu::dismiss());
    }
}

TEST_P (MouseInputTest, PressesOutsideEveryAreaDoNothing)
{
    const auto before = snapshot();
    const auto& a = areas();
    // Just outside the far edges of the areas and a bare spot of the panel.
    const Point places[] = { at (a.modeToggle, 1.0f, 0.5f), at (a.freeze, 0.5f, 1.0f), at (a.anim, 1.0f, 0.5f),
                             at (a.preset, 0.5f, 1.0f), at (a.options, 0.5f, 1.0f), { 3.0f, 3.0f } };

    for (const auto& p : places)
    {
        host->click (p);
        EXPECT_FALSE (etest::LiveMenu::isOpen()) << p.toString();
    }

    // No press may have changed a parameter or the program.
    EXPECT_TRUE (snapshot() == before);
}

// Each skin is tested at two window sizes, so the hit areas are checked at two scales.
INSTANTIATE_TEST_SUITE_P (BothSkinsTwoSizes, MouseInputTest,
                          testing::Values (PanelCase { false, 1086, 814 }, PanelCase { false, 724, 543 },
                                           PanelCase { true, 1086, 814 }, PanelCase { true, 724, 543 }),
                          caseName);
} // namespace

namespace
{
using etest::ProcessorWithoutSwitches;

// The processor lacks the studio and animate switches. Presses on their areas must change neither
// skin nor animation, yet still repaint the editor.
TEST (MouseInputFallbacks, MissingSwitchesSetNothingButStillCloseTheirStep)
{
    // Marked as seen so that no tour covers the panel; the marker file is deleted at the end.
    TourOverlay::markSeen();
    ProcessorWithoutSwitches processor;
    VellomarAudioProcessorEditor editor (processor);
    vtest::DesktopHost host (editor);
    // Owned by the editor once passed to setCachedComponentImage.
    auto* counter = new RepaintCounter();
    editor.setCachedComponentImage (counter);

    const auto scale = DesignScale::forWindow (editor.getWidth(), editor.getHeight());
    auto centre = [&scale] (const Layout::Rect& r) { return scale.rect (r).getCentre(); };
    const auto plenkBounds = editor.getKnobs()[0]->getBounds();

    // Lab areas are used because, without a studio parameter, the editor stays in the lab skin.
    for (const auto& area : { labAreas.modeToggle, labAreas.freeze, labAreas.anim })
    {
        counter->wholeRepaints = 0;
        host.click (centre (area));
        EXPECT_GE (counter->wholeRepaints, 1);
        EXPECT_FALSE (editor.studioMode());
        EXPECT_TRUE (editor.isAnimationRunning()) << "a missing switch counts as animated";
        EXPECT_EQ (editor.getKnobs()[0]->getBounds(), plenkBounds);
    }

    // The main control is there: the stack still sets it.
    host.click (scale.point (1239 + 20, 740 + 1));
    EXPECT_NEAR (processor.apvts.getRawParameterValue (ParameterIds::plenk)->load(), 8.0f, 1.0e-4f);

    // Deletes the tour marker file so that the seen state does not carry over into other tests.
    TourOverlay::markerFile().deleteFile();
}
} // namespace
