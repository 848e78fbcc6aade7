// What the panels' title plates say, read off the compiled-in artwork the way a person
// reads it: the tagline's strip cut out, enlarged and handed to an OCR program (tesseract,
// Debian package tesseract-ocr).
#include <gtest/gtest.h>

#include <BinaryData.h>
#include <juce_graphics/juce_graphics.h>

namespace
{
// The strip of a panel that holds the tagline, enlarged four times and turned into dark
// letters on white: the painted letters are the brightest pixels there, so each pixel's
// darkness is its brightest channel.
juce::Image taglineStrip (const char* data, int size, juce::Rectangle<int> strip)
{
    const auto panel = juce::ImageFileFormat::loadFrom (data, (size_t) size);
    if (! panel.isValid())
        return {};

    const auto cut = panel.getClippedImage (strip);
    juce::Image page (juce::Image::RGB, cut.getWidth() * 4, cut.getHeight() * 4, true);
    for (int y = 0; y < page.getHeight(); ++y)
        for (int x = 0; x < page.getWidth(); ++x)
        {
            const auto c = cut.getPixelAt (x / 4, y / 4);
            const auto level = (juce::uint8) (255 - juce::jmax (c.getRed(), c.getGreen(), c.getBlue()));
            page.setPixelAt (x, y, juce::Colour (level, level, level));
        }
    return page;
}

// The one line of text tesseract reads in the image, upper case, with runs of white space
// made single blanks; an explanation instead when it cannot be run.
testing::AssertionResult readLine (const juce::Image& image, juce::String& text)
{
    juce::TemporaryFile file (".png");
    {
        juce::FileOutputStream out (file.getFile());
        if (! out.openedOk() || ! juce::PNGImageFormat().writeImageToStream (image, out))
            return testing::AssertionFailure() << "cannot write " << file.getFile().getFullPathName();
    }

    juce::ChildProcess ocr;
    if (! ocr.start (juce::StringArray { "tesseract", file.getFile().getFullPathName(), "stdout", "--psm", "7" },
                     juce::ChildProcess::wantStdOut))
        return testing::AssertionFailure() << "tesseract cannot be started (Debian package tesseract-ocr)";

    const auto output = ocr.readAllProcessOutput();
    if (! ocr.waitForProcessToFinish (60000) || ocr.getExitCode() != 0)
        return testing::AssertionFailure() << "tesseract failed: " << output;

    text = juce::StringArray::fromTokens (output.toUpperCase(), true).joinIntoString (" ");
    return testing::AssertionSuccess();
}

// Both panels' title plates carry the tagline "8 LAYERS • INSTANT WALL". The OCR reads the
// bullet, and on the lab plate the 8, as other signs, so the test looks for the words and
// for the absence of the earlier tagline's ("ONE WALL OF SOUND").
TEST (EmbeddedArtwork, BothTitlePlatesReadTheTagline)
{
    struct Panel
    {
        const char* name;
        const char* data;
        int size;
        juce::Rectangle<int> strip;
    };

    const Panel panels[] = {
        // Under the name on the lab skin's title plate.
        { "lab", BinaryData::orlixlabmoderig_png, BinaryData::orlixlabmoderig_pngSize, { 430, 84, 588, 32 } },
        // Under the name on the studio skin, left of the animation strip.
        { "studio", BinaryData::studioorlixrig_png, BinaryData::studioorlixrig_pngSize, { 46, 104, 323, 36 } },
    };

    for (const auto& panel : panels)
    {
        SCOPED_TRACE (panel.name);
        const auto strip = taglineStrip (panel.data, panel.size, panel.strip);
        ASSERT_TRUE (strip.isValid());

        juce::String text;
        ASSERT_TRUE (readLine (strip, text));
        EXPECT_TRUE (text.contains ("LAYERS")) << text;
        EXPECT_TRUE (text.contains ("INSTANT WALL")) << text;
        EXPECT_FALSE (text.contains ("SOUND")) << text;
    }
}
} // namespace
