// What one animation frame of the editor costs with JUCE's software renderer, for both
// skins at three window sizes, with the tour showing or not, with the pictures kept between
// frames and without them: either the whole editor (panel, liquids, knobs, glows, readouts,
// panel controls) painted into an image the size of the window ("whole"), or what one tick
// of the clock repaints while nothing else changes, as the window paints it ("tick": the
// editor is on screen, the clock ticks and the frame is painted within the areas the tick
// asked for). Beside every frame the yardstick is timed in the same loop: the 1448 x 1086
// panel drawn stretched to the same size, the cost of the simplest whole frame the window
// could show. Per case it reports the median and the worst frame (after the first), the
// first frame (which makes the kept pictures, as after a resize or a skin change) and the
// median frame as a share of the median yardstick ("ratio"). The "turning" runs move a knob
// before every frame, as a drag does, so the kept panel is made again each time.
//
// Needs a display (JUCE's GUI); run it under xvfb-run. HOME and the XDG folders point at a
// temporary folder for the run, so the tour marker and settings never touch the user's.
#include <benchmark/benchmark.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include "BinaryData.h"
#include "editor/PluginEditor.h"
#include "ParameterIds.h"
#include "PluginProcessor.h"
#include "support/TestHome.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/WindowManagerMessages.h"

namespace
{
using Clock = std::chrono::steady_clock;

double millisecondsSince (Clock::time_point start)
{
    return std::chrono::duration<double, std::milli> (Clock::now() - start).count();
}

double median (std::vector<double> v)
{
    if (v.empty())
        return 0.0;
    std::sort (v.begin(), v.end());
    const auto n = v.size();
    return n % 2 == 1 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

void setPlain (VellomarAudioProcessor& p, const char* id, float value)
{
    if (auto* param = p.apvts.getParameter (id))
        param->setValueNotifyingHost (param->convertTo0to1 (value));
}

// args: studio (0 lab, 1 studio), window width, keep copies (0 or 1), turn a knob every frame
// (0 or 1), tour showing (0 or 1), what a tick repaints rather than the whole editor (0 or
// 1). Height is 3/4 of the width.
void editorFrame (benchmark::State& state)
{
    const bool studio = state.range (0) != 0;
    const int width = (int) state.range (1);
    const int height = width * 3 / 4;
    const bool keep = state.range (2) != 0;
    const bool turning = state.range (3) != 0;
    const bool tour = state.range (4) != 0;
    const bool tick = state.range (5) != 0;

    VellomarAudioProcessor processor;
    setPlain (processor, ParameterIds::studio, studio ? 1.0f : 0.0f);
    setPlain (processor, ParameterIds::animate, 1.0f);
    // A playing wall: the meter moves the boil and the studio visualiser.
    processor.engine.outputLevel.store (0.6f);

    VellomarAudioProcessorEditor editor (processor);
    editor.setSize (width, height);
    editor.updateModeVisibility();
    editor.setKeepPaintCopies (keep);
    if (tour)
        editor.buildTourSteps (true);
    else
        editor.getTour().setVisible (false);

    // On screen, so the clock's ticks plan their frames as in the app (nothing here runs the
    // message loop, so the window system never paints it by itself).
    if (tick)
    {
        editor.addToDesktop (0);
        editor.setVisible (true);
    }

    const auto panel = juce::ImageCache::getFromMemory (BinaryData::orlixlabmoderig_png, BinaryData::orlixlabmoderig_pngSize);
    juce::Image frame (juce::Image::ARGB, width, height, true);
    juce::Image yard (juce::Image::ARGB, width, height, true);

    std::vector<double> frames, yardsticks;

    for (auto _ : state)
    {
        auto start = Clock::now();
        {
            juce::Graphics g (yard);
            g.drawImage (panel, yard.getBounds().toFloat(), juce::RectanglePlacement::stretchToFit, false);
        }
        yardsticks.push_back (millisecondsSince (start));

        if (turning)
            setPlain (processor, ParameterIds::detune, frames.size() % 2 == 0 ? 0.4f : 0.6f);
        if (tick)
            editor.tickForTesting();
        else
            editor.animTime += 1.0f / 30.0f;
        start = Clock::now();
        // A tick that asks for nothing (the studio skin beneath the tour) costs no frame.
        if (! tick || editor.tickWasWholeForTesting() || ! editor.tickAreasForTesting().isEmpty())
        {
            juce::Graphics g (frame);
            if (tick && ! editor.tickWasWholeForTesting())
                g.reduceClipRegion (editor.tickAreasForTesting());
            editor.paintEntireComponent (g, false);
        }
        const double ms = millisecondsSince (start);
        frames.push_back (ms);
        state.SetIterationTime (ms / 1000.0);

        benchmark::DoNotOptimize (frame.getPixelAt (width / 2, height / 2));
        benchmark::DoNotOptimize (yard.getPixelAt (width / 2, height / 2));
    }

    const double frameMedian = median (frames);
    const double yardMedian = median (yardsticks);
    state.counters["median_ms"] = frameMedian;
    state.counters["first_ms"] = frames.empty() ? 0.0 : frames.front();
    state.counters["worst_ms"] = frames.size() < 2 ? 0.0 : *std::max_element (frames.begin() + 1, frames.end());
    state.counters["yardstick_ms"] = yardMedian;
    state.counters["ratio"] = yardMedian > 0.0 ? frameMedian / yardMedian : 0.0;
    state.SetLabel (std::string (studio ? "studio" : "lab") + (tour ? " tour" : "") + (keep ? " kept" : " fresh") + (turning ? " turning" : "")
                    + (tick ? " tick" : " whole"));

    if (tick)
        editor.removeFromDesktop();
}

void frameArguments (benchmark::internal::Benchmark* b)
{
    for (const int tick : { 1, 0 })
        for (const int tour : { 0, 1 })
            for (const int studio : { 0, 1 })
                for (const int width : { 724, 1086, 1448 })
                    b->Args ({ studio, width, 1, 0, tour, tick });

    for (const int studio : { 0, 1 })
        for (const int width : { 724, 1086, 1448 })
            b->Args ({ studio, width, 0, 0, 0, 0 });

    for (const int studio : { 0, 1 })
        b->Args ({ studio, 1086, 1, 1, 0, 1 });
}

BENCHMARK (editorFrame)->Apply (frameArguments)->ArgNames ({ "studio", "width", "kept", "turning", "tour", "tick" })->UseManualTime()->Iterations (240)->Unit (benchmark::kMillisecond);

} // namespace

int main (int argc, char** argv)
{
    vtest::pointHomeAt (vtest::makeTemporaryFolder ("vellomar-bench"));
    auto* atomKeeper = vtest::internWindowManagerAtoms();
    const std::filesystem::path home (std::getenv ("HOME"));

    // The editors measured here start their update checks on a file that is not there, so
    // no run asks the network and no check's thread competes with the frames.
    const auto noVersionFile = juce::File (juce::String ((home / "offline" / "vl-version.json").string()));
    VellomarAudioProcessorEditor::setVersionFileUrlForTesting (juce::URL (noVersionFile).toString (false));

    int result = 0;
    {
        juce::ScopedJuceInitialiser_GUI gui;

        benchmark::Initialize (&argc, argv);
        if (benchmark::ReportUnrecognizedArguments (argc, argv))
            result = 1;
        else
            benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
    }

    if (atomKeeper != nullptr)
        XCloseDisplay (atomKeeper);

    std::error_code ec;
    std::filesystem::remove_all (home, ec);
    return result;
}
