// States and preset files come from whoever holds or shares them. Each kind of document that
// JUCE's XML reader cannot take (it would hang, crash, read other files, read past its buffer
// or overflow) is refused: the current values, program and preset name stay, the preset list
// still shows the file, and nothing is reported.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <sys/stat.h>

#include "guard/InputGuard.h"
#include "ParameterIds.h"
#include "ProcessorTestSupport.h"
#include "support/HostileDocuments.h"

namespace
{
class HostileFiles : public vtest::UserFolderTest
{
protected:
    // A processor away from its defaults, with a program and name of its own.
    static void prime (VellomarAudioProcessor& processor)
    {
        processor.setCurrentProgram (8);
        vtest::setPlain (processor, ParameterIds::mix, 0.4f);
        vtest::setPlain (processor, ParameterIds::studio, 1.0f);
    }
};

TEST_F (HostileFiles, StatesOfEveryKindAreRefused)
{
    for (const auto& doc : vtest::hostileXml())
    {
        SCOPED_TRACE (doc.what);
        VellomarAudioProcessor processor;
        prime (processor);
        const auto before = vtest::rawValues (processor);

        const auto block = vtest::wrappedState (doc.text);
        processor.setStateInformation (block.getData(), (int) block.getSize());

        EXPECT_EQ (vtest::rawValues (processor), before);
        EXPECT_EQ (processor.getCurrentProgram(), 8);
        EXPECT_EQ (processor.currentPresetName(), "Drift Reactor");

        // The refused document left nothing behind for the next save either.
        juce::MemoryBlock saved;
        processor.getStateInformation (saved);
        const auto xml = juce::AudioProcessor::getXmlFromBinary (saved.getData(), (int) saved.getSize());
        ASSERT_NE (xml, nullptr);
        EXPECT_EQ (xml->getNumChildElements(), 12);
    }
}

TEST_F (HostileFiles, PresetFilesOfEveryKindAreRefusedButStillListed)
{
    const auto folder = VellomarAudioProcessor::userPresetsFolder();
    const auto all = vtest::hostileXml();

    for (size_t i = 0; i < all.size(); ++i)
    {
        const auto& doc = all[i];
        SCOPED_TRACE (doc.what);
        const auto file = folder.getChildFile ("Hostile " + juce::String ((int) i) + ".xml");
        ASSERT_TRUE (file.replaceWithData (doc.text.data(), doc.text.size()));

        VellomarAudioProcessor processor;
        prime (processor);
        const auto before = vtest::rawValues (processor);

        EXPECT_TRUE (processor.listUserPresets().contains (file));
        EXPECT_FALSE (processor.loadUserPreset (file));

        EXPECT_EQ (vtest::rawValues (processor), before);
        EXPECT_EQ (processor.getCurrentProgram(), 8);
        EXPECT_EQ (processor.currentPresetName(), "Drift Reactor");
    }
}

// Files that are no files to read: a named pipe would block the read until some writer came,
// a device never ends, a huge file is no preset. Each is listed (it has a preset's name) and
// refused at once.
TEST_F (HostileFiles, PresetsThatAreNotSmallRegularFilesAreRefused)
{
    const auto folder = VellomarAudioProcessor::userPresetsFolder();
    const auto path = [&folder] (const char* name) { return std::filesystem::path (folder.getChildFile (name).getFullPathName().toStdString()); };

    ASSERT_EQ (mkfifo (path ("Pipe.xml").c_str(), 0600), 0);
    std::filesystem::create_symlink ("/dev/zero", path ("Zero.xml"));
    std::filesystem::create_symlink ("/dev/urandom", path ("Noise.xml"));

    // A well-formed parameter document, only too large.
    juce::String big ("<PARAMS><PARAM id=\"mix\" value=\"0.25\"/>");
    for (int i = 0; i < 9000; ++i)
        big << "<PARAM id=\"foreign" << i << "\" value=\"1\"/>";
    big << "</PARAMS>";
    ASSERT_GT ((size_t) big.getNumBytesAsUTF8(), InputGuard::maxXmlBytes);
    ASSERT_TRUE (folder.getChildFile ("Big.xml").replaceWithText (big));

    VellomarAudioProcessor processor;
    prime (processor);
    const auto before = vtest::rawValues (processor);
    const auto listed = processor.listUserPresets();

    for (const char* name : { "Pipe.xml", "Zero.xml", "Noise.xml", "Big.xml" })
    {
        SCOPED_TRACE (name);
        const auto file = folder.getChildFile (name);
        EXPECT_TRUE (listed.contains (file));
        EXPECT_FALSE (processor.loadUserPreset (file));
        EXPECT_EQ (vtest::rawValues (processor), before);
        EXPECT_EQ (processor.currentPresetName(), "Drift Reactor");
    }
}

// A foreign entry within the size limit is kept, as every unknown entry is; but JUCE writes
// each character outside plain ASCII as a numeric reference, so written back it would no
// longer fit. The product then writes its parameters alone, and both its state and its
// preset still load.
TEST_F (HostileFiles, ForeignEntriesNeverMakeTheProductsOwnFilesUnreadable)
{
    std::string text = "<PARAMS><PARAM id=\"mix\" value=\"0.25\"/><PARAM id=\"foreign\" value=\"";
    while (text.size() < InputGuard::maxXmlBytes - 100)
        text += "\xC3\xA9\n>";
    text += "\"/></PARAMS>";
    ASSERT_EQ (InputGuard::checkXmlText (text.data(), text.size()), InputGuard::Problem::none);

    const auto folder = VellomarAudioProcessor::userPresetsFolder();
    const auto file = folder.getChildFile ("Foreign.xml");
    ASSERT_TRUE (file.replaceWithData (text.data(), text.size()));

    VellomarAudioProcessor processor;
    vtest::setPlain (processor, ParameterIds::drive, 0.5f);
    ASSERT_TRUE (processor.loadUserPreset (file));
    const auto expected = vtest::rawValues (processor);
    EXPECT_EQ (expected.at (ParameterIds::mix), 0.25f);

    juce::MemoryBlock state;
    processor.getStateInformation (state);
    const auto xml = juce::AudioProcessor::getXmlFromBinary (state.getData(), (int) state.getSize());
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getNumChildElements(), 12);

    VellomarAudioProcessor fromState;
    fromState.setStateInformation (state.getData(), (int) state.getSize());
    EXPECT_EQ (vtest::rawValues (fromState), expected);

    ASSERT_TRUE (processor.saveUserPreset ("Written"));
    VellomarAudioProcessor fromPreset;
    ASSERT_TRUE (fromPreset.loadUserPreset (folder.getChildFile ("Written.xml")));
    EXPECT_EQ (vtest::rawValues (fromPreset), expected);
}

// A byte order mark, which JUCE's file reader always skipped, still does no harm.
TEST_F (HostileFiles, PresetWithAByteOrderMarkStillLoads)
{
    const auto file = VellomarAudioProcessor::userPresetsFolder().getChildFile ("Marked.xml");
    const std::string text = "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<PARAMS><PARAM id=\"mix\" value=\"0.125\"/></PARAMS>\r\n";
    ASSERT_TRUE (file.replaceWithData (text.data(), text.size()));

    VellomarAudioProcessor processor;
    ASSERT_TRUE (processor.loadUserPreset (file));
    EXPECT_EQ (processor.apvts.getRawParameterValue (ParameterIds::mix)->load(), 0.125f);
    EXPECT_EQ (processor.currentPresetName(), "Marked");
}
} // namespace
