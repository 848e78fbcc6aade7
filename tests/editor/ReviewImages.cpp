// Renders the whole editor as a user sees it at its initial size, for both skins, without
// the tour and on the tour's first two steps, into PNG files for people to look at.
#include "EditorTestSupport.h"

#include "editor/PluginEditor.h"
#include "ParameterIds.h"
#include "PluginProcessor.h"
#include "PngFile.h"
#include "support/Parameters.h"

namespace
{
juce::File reviewFolder()
{
    return juce::File (VELLOMAR_REVIEW_DIR);
}
} // namespace

TEST (EditorReview, RendersBothSkinsWithAndWithoutTheTour)
{
    ASSERT_TRUE (reviewFolder().createDirectory());

    for (const bool studio : { false, true })
    {
        VellomarAudioProcessor processor;
        processor.apvts.getParameter (ParameterIds::studio)->setValueNotifyingHost (studio ? 1.0f : 0.0f);

        VellomarAudioProcessorEditor editor (processor);
        ASSERT_EQ (editor.getBounds(), juce::Rectangle<int> (0, 0, 1086, 814));
        const juce::String skin = studio ? "studio" : "lab";

        struct Shot
        {
            juce::String suffix;
            int tourStep; // -1: no tour
        };

        for (const Shot& shot : { Shot { "", -1 }, Shot { "-tour-1", 0 }, Shot { "-tour-2", 1 } })
        {
            if (shot.tourStep < 0)
            {
                editor.getTour().setVisible (false);
            }
            else
            {
                editor.buildTourSteps (true);
                for (int i = 0; i < shot.tourStep; ++i)
                    editor.getTour().next();
            }

            const auto image = vtest::snapshot (editor);
            const auto file = reviewFolder().getChildFile ("editor-" + skin + shot.suffix + ".png");
            ASSERT_TRUE (writePngReplacing (image, file)) << file.getFullPathName();

            // Decode what was written: a full-size, opaque picture of the panel, not an empty frame.
            // The file is replaced whole by a rename, so even a run that overlaps this one leaves
            // a complete picture here.
            const auto back = juce::ImageFileFormat::loadFrom (file);
            ASSERT_EQ (back.getBounds(), juce::Rectangle<int> (0, 0, 1086, 814)) << file.getFullPathName();
            EXPECT_EQ (back.getPixelAt (540, 400).getAlpha(), 255);
            std::cout << "review image: " << file.getFullPathName() << std::endl;
        }
    }

    TourOverlay::markerFile().deleteFile();
}

namespace
{
void writeReview (const juce::Image& image, const juce::String& name)
{
    const auto file = reviewFolder().getChildFile (name);
    ASSERT_TRUE (writePngReplacing (image, file)) << file.getFullPathName();
    const auto back = juce::ImageFileFormat::loadFrom (file);
    EXPECT_EQ (back.getBounds(), image.getBounds()) << file.getFullPathName();
    std::cout << "review image: " << file.getFullPathName() << std::endl;
}
} // namespace

// Both skins fully loaded (eight layers, freeze on, the meter at full scale and an update
// known) and with the animation switched off, and six consecutive animation frames of the
// lab skin on one sheet.
TEST (EditorReview, RendersLoadedStillAndMovingFrames)
{
    ASSERT_TRUE (reviewFolder().createDirectory());
    TourOverlay::markSeen(); // no tour over these

    for (const bool studio : { false, true })
    {
        const juce::String skin = studio ? "studio" : "lab";

        {
            VellomarAudioProcessor processor;
            vtest::setPlain (processor, ParameterIds::studio, studio ? 1.0f : 0.0f);
            vtest::setPlain (processor, ParameterIds::plenk, 8.0f);
            vtest::setPlain (processor, ParameterIds::freeze, 1.0f);
            processor.engine.outputLevel.store (1.0f);

            VellomarAudioProcessorEditor editor (processor);
            ASSERT_FALSE (editor.getTour().isVisible());
            editor.setUpdateAvailableForReview ("9.9.9");
            editor.animTime = 1.5f;
            writeReview (vtest::snapshot (editor), "editor-" + skin + "-loaded.png");
        }

        {
            VellomarAudioProcessor processor;
            vtest::setPlain (processor, ParameterIds::studio, studio ? 1.0f : 0.0f);
            vtest::setPlain (processor, ParameterIds::animate, 0.0f);

            VellomarAudioProcessorEditor editor (processor);
            EXPECT_FALSE (editor.isAnimationRunning());
            editor.animTime = 1.5f;
            writeReview (vtest::snapshot (editor), "editor-" + skin + "-still.png");
        }
    }

    {
        // Six timer ticks, left to right and top to bottom, at half size.
        VellomarAudioProcessor processor;
        processor.engine.outputLevel.store (0.5f);
        VellomarAudioProcessorEditor editor (processor);
        editor.animTime = 3.0f;

        constexpr int columns = 3, rows = 2, gap = 6;
        const int w = editor.getWidth() / 2, h = editor.getHeight() / 2;
        juce::Image sheet (juce::Image::RGB, columns * w + (columns + 1) * gap, rows * h + (rows + 1) * gap, true);
        juce::Graphics g (sheet);
        g.fillAll (juce::Colours::white);

        for (int frame = 0; frame < columns * rows; ++frame)
        {
            editor.tickForTesting();
            const auto picture = vtest::snapshot (editor);
            const int x = gap + (frame % columns) * (w + gap), y = gap + (frame / columns) * (h + gap);
            g.drawImage (picture, juce::Rectangle<float> ((float) x, (float) y, (float) w, (float) h));
        }

        writeReview (sheet, "editor-lab-frames.png");
    }

    TourOverlay::markerFile().deleteFile();
}
