// Renders the whole editor as a user sees it at its initial size, for both skins, without
// the tour and on the tour's first two steps, into PNG files for people to look at.
#include "EditorTestSupport.h"

#include "PluginEditor.h"
#include "PluginProcessor.h"
#include "PngFile.h"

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
        processor.apvts.getParameter ("studio")->setValueNotifyingHost (studio ? 1.0f : 0.0f);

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

            const auto image = etest::snapshot (editor);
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
