/*
 * Tests the user preset folder under Documents/Ostrell/Vellomar/Presets in the test home. Saving
 * cleans the name, writes the parameter tree as XML text, replaces a same-named file and leaves
 * the program and name alone. Loading sets the file's values, sets the program to -1 and takes the
 * file's name without extension. Loading anything that is not a preset changes nothing, and
 * listing gives only .xml files in an order that ignores case. The fixture deletes the Ostrell
 * folder before and after each test, so every test starts with no folder.
 */
#include <gtest/gtest.h>

#include "ProcessorTestSupport.h"
#include "support/TestHome.h"
#include "ParameterIds.h"

namespace
{
// Turns the support code's test home into a juce::File, so paths can be compared with JUCE's.
juce::File testHome()
{
    return juce::File (juce::String (vtest::testHome().string()));
}

class UserPresets : public testing::Test
{
protected:
    // The ASSERT ends SetUp before any deletion when the documents folder is not inside the test
    // home, so deleteRecursively never runs on a real folder.
    void SetUp() override
    {
        documents = juce::File::getSpecialLocation (juce::File::userDocumentsDirectory);
        // Never let these tests near a real user's documents.
        ASSERT_TRUE (documents.isAChildOf (testHome())) << documents.getFullPathName().toStdString();

        ostrell = documents.getChildFile ("Ostrell");
        ostrell.deleteRecursively();
        ASSERT_FALSE (ostrell.exists());
    }

    // Removes whatever a test saved, so tests never see each other's files.
    void TearDown() override { ostrell.deleteRecursively(); }

    // Built by hand rather than through userPresetsFolder, which creates the folder; the tests can
    // name the path without causing it to exist.
    juce::File presetsPath() const { return ostrell.getChildFile ("Vellomar").getChildFile ("Presets"); }

    static std::unique_ptr<juce::XmlElement> readPreset (const juce::File& file)
    {
        auto xml = juce::parseXML (file);
        EXPECT_NE (xml, nullptr) << file.getFullPathName();
        return xml;
    }

    // The root must be PARAMS with exactly twelve children; only the ids in `values` are checked,
    // each within 1e-5.
    static void expectFileHolds (const juce::File& file, const std::map<std::string, float>& values)
    {
        auto xml = readPreset (file);
        ASSERT_NE (xml, nullptr);
        EXPECT_EQ (xml->getTagName(), "PARAMS");
        EXPECT_EQ (xml->getNumChildElements(), 12);
        for (const auto& [id, value] : values)
        {
            auto* child = xml->getChildByAttribute ("id", id);
            ASSERT_NE (child, nullptr) << id;
            EXPECT_NEAR (child->getDoubleAttribute ("value"), value, 1.0e-5) << id;
        }
    }

    juce::File documents, ostrell;
};

TEST_F (UserPresets, FolderIsCreatedInsideOstrellVellomarUnderDocuments)
{
    // Asking for the folder creates it, and a fresh folder lists no presets.
    const auto folder = VellomarAudioProcessor::userPresetsFolder();
    EXPECT_EQ (folder, testHome().getChildFile ("Documents/Ostrell/Vellomar/Presets"));
    EXPECT_TRUE (folder.isDirectory());

    VellomarAudioProcessor processor;
    EXPECT_TRUE (processor.listUserPresets().isEmpty());
}

TEST_F (UserPresets, FolderThatCannotBeCreatedStillHasItsPathAndFailsQuietly)
{
    // A file named Ostrell blocks the folder from being created. The path must still come back,
    // saving must return false, and that file must survive.
    ASSERT_TRUE (ostrell.replaceWithText ("a file where the folder should be"));

    const auto folder = VellomarAudioProcessor::userPresetsFolder();
    EXPECT_EQ (folder, presetsPath());
    EXPECT_FALSE (folder.isDirectory());

    VellomarAudioProcessor processor;
    EXPECT_FALSE (processor.saveUserPreset ("Wall"));
    EXPECT_TRUE (processor.listUserPresets().isEmpty());
    EXPECT_TRUE (ostrell.existsAsFile());
}

TEST_F (UserPresets, SaveTrimsAndLegalisesTheName)
{
    // Whitespace at both ends is trimmed and characters a file name cannot hold are dropped. 200
    // characters are cut to 128, and a slash after '~' is dropped like any other. Each case
    // deletes the folder first, so the listing holds only that case's file.
    const struct
    {
        juce::String name;
        juce::String fileName;
    } cases[] = {
        { "  Big Wall  ", "Big Wall.xml" },
        { "A/B", "AB.xml" },
        { "\tTabbed\r\n", "Tabbed.xml" },
        { "My: \"Wall\"?*", "My Wall.xml" },
        { "back\\slash<>|", "backslash.xml" },
        { juce::String::repeatedString ("x", 200), juce::String::repeatedString ("x", 128) + ".xml" },
        // A leading '~' is an ordinary character of a file name, not the home folder.
        { "~Wall", "~Wall.xml" },
        { "~/Wall", "~Wall.xml" },
        { "~", "~.xml" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name.toStdString());
        ostrell.deleteRecursively();

        VellomarAudioProcessor processor;
        vtest::setUnusualValues (processor);
        ASSERT_TRUE (processor.saveUserPreset (c.name));

        const auto listed = processor.listUserPresets();
        ASSERT_EQ (listed.size(), 1);
        EXPECT_EQ (listed[0], juce::File (presetsPath().getFullPathName() + "/" + c.fileName));
        expectFileHolds (listed[0], vtest::rawValues (processor));
    }
}

TEST_F (UserPresets, NamesWithNothingLegalLeftAreRefusedWithoutTouchingTheDisk)
{
    // Empty, blank or only illegal characters, including "#@,;^". Because asking for the folder
    // creates Ostrell, its absence shows the name was refused before any disk access.
    for (const char* name : { "", "   ", "\t\n", "/\\:*?\"<>|", "  //  ", "#@,;^" })
    {
        SCOPED_TRACE (name);
        VellomarAudioProcessor processor;
        EXPECT_FALSE (processor.saveUserPreset (name));
        EXPECT_FALSE (ostrell.exists()) << "the presets folder was asked for";
    }
}

TEST_F (UserPresets, FileIsTheParameterTreeAsXmlText)
{
    VellomarAudioProcessor processor;
    processor.setCurrentProgram (7);
    ASSERT_TRUE (processor.saveUserPreset ("Text"));

    const auto text = presetsPath().getChildFile ("Text.xml").loadFileAsString();
    // An XML declaration with CRLF line endings, and the PARAMS root on its own line.
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n")) << text;
    EXPECT_TRUE (text.contains ("\r\n<PARAMS>\r\n")) << text;
    expectFileHolds (presetsPath().getChildFile ("Text.xml"), vtest::rawValues (processor));
}

TEST_F (UserPresets, SavingUnderAnExistingNameReplacesTheFile)
{
    VellomarAudioProcessor processor;
    vtest::setPlain (processor, ParameterIds::mix, 0.2f);
    ASSERT_TRUE (processor.saveUserPreset ("Big Wall"));

    vtest::setPlain (processor, ParameterIds::mix, 0.7f);
    // The leading space is trimmed, so this is the same name: one file, now holding mix 0.7.
    ASSERT_TRUE (processor.saveUserPreset (" Big Wall"));

    const auto listed = processor.listUserPresets();
    ASSERT_EQ (listed.size(), 1);
    expectFileHolds (listed[0], { { ParameterIds::mix, 0.7f } });
}

TEST_F (UserPresets, SavingLeavesTheProgramAndNameWhileLoadingTakesTheFilesName)
{
    VellomarAudioProcessor processor;
    processor.setCurrentProgram (5);
    vtest::setUnusualValues (processor);
    const auto saved = vtest::rawValues (processor);

    ASSERT_TRUE (processor.saveUserPreset ("A/B"));
    EXPECT_EQ (processor.getCurrentProgram(), 5);
    EXPECT_EQ (processor.currentPresetName(), "Total Overplenk");

    processor.setCurrentProgram (0);
    vtest::setPlain (processor, ParameterIds::animate, 1.0f);
    // Saved under "A/B", so the file is AB.xml. animate was changed after saving, and the load
    // must bring back the saved value.
    ASSERT_TRUE (processor.loadUserPreset (presetsPath().getChildFile ("AB.xml")));

    EXPECT_EQ (vtest::rawValues (processor), saved);
    EXPECT_EQ (processor.getCurrentProgram(), -1);
    EXPECT_EQ (processor.currentPresetName(), "AB");

    // Choosing a factory program again gives its number and name back.
    processor.setCurrentProgram (2);
    EXPECT_EQ (processor.getCurrentProgram(), 2);
    EXPECT_EQ (processor.currentPresetName(), "Double Plenk");
}

TEST_F (UserPresets, LoadingSomethingThatIsNotAPresetChangesNothing)
{
    const auto folder = VellomarAudioProcessor::userPresetsFolder();
    const auto broken = folder.getChildFile ("Broken.xml");
    ASSERT_TRUE (broken.replaceWithText ("<PARAMS>\r\n  <PARAM id=\"mix\" value=\"0.1\"/>\r\n"));
    const auto quotes = folder.getChildFile ("Quotes.xml");
    ASSERT_TRUE (quotes.replaceWithText ("<PARAMS><PARAM id=\"mix\" value=\"0.1/></PARAMS>"));
    const auto lowerCase = folder.getChildFile ("Lower.xml");
    ASSERT_TRUE (lowerCase.replaceWithText ("<params><PARAM id=\"mix\" value=\"0.1\"/></params>"));
    const auto foreign = folder.getChildFile ("Foreign.xml");
    ASSERT_TRUE (foreign.replaceWithText ("<OTHER><PARAM id=\"mix\" value=\"0.1\"/></OTHER>"));
    const auto empty = folder.getChildFile ("Empty.xml");
    ASSERT_TRUE (empty.create());
    const auto directory = folder.getChildFile ("Folder.xml");
    ASSERT_TRUE (directory.createDirectory());

    // Each case starts from program 4 with drive moved, so a partial load or a fall-back to the
    // program's values would show. Covered: missing, cut-off, bad quoting, wrong or lower-case
    // root, empty, a folder named .xml, and a default juce::File.
    const struct
    {
        const char* what;
        juce::File file;
    } cases[] = {
        { "a missing file", folder.getChildFile ("Missing.xml") },
        { "XML cut off before its closing tag", broken },
        { "XML with an unmatched quote", quotes },
        { "a lower-case root", lowerCase },
        { "another root element", foreign },
        { "an empty file", empty },
        { "a folder", directory },
        { "no file at all", juce::File() },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        VellomarAudioProcessor processor;
        processor.setCurrentProgram (4);
        vtest::setPlain (processor, ParameterIds::drive, 0.5f);
        const auto before = vtest::rawValues (processor);

        EXPECT_FALSE (processor.loadUserPreset (c.file));
        EXPECT_EQ (vtest::rawValues (processor), before);
        EXPECT_EQ (processor.getCurrentProgram(), 4);
        EXPECT_EQ (processor.currentPresetName(), "Microplenk");
    }
}

TEST_F (UserPresets, PartialFileFromAnywhereSetsWhatItHolds)
{
    // Outside the presets folder; loading still works, changes only mix and takes the name from
    // the file.
    const auto file = testHome().getChildFile ("elsewhere/My Wall.xml");
    ASSERT_TRUE (file.getParentDirectory().createDirectory());
    ASSERT_TRUE (file.replaceWithText ("<?xml version=\"1.0\"?>\n<PARAMS><PARAM id=\"mix\" value=\"0.3\"/></PARAMS>\n"));

    VellomarAudioProcessor processor;
    processor.setCurrentProgram (8);
    auto expected = vtest::rawValues (processor);
    expected[ParameterIds::mix] = 0.3f;

    ASSERT_TRUE (processor.loadUserPreset (file));
    EXPECT_EQ (vtest::rawValues (processor), expected);
    EXPECT_EQ (processor.getCurrentProgram(), -1);
    EXPECT_EQ (processor.currentPresetName(), "My Wall");
}

TEST_F (UserPresets, ValueThatIsNotANumberKeepsTheCurrentValue)
{
    const auto file = VellomarAudioProcessor::userPresetsFolder().getChildFile ("Damaged.xml");
    // width's value is not a number and keeps the current width, while span is set and the load
    // still succeeds.
    ASSERT_TRUE (file.replaceWithText (R"(<PARAMS><PARAM id="width" value="nan"/><PARAM id="span" value="0.125"/></PARAMS>)"));

    VellomarAudioProcessor processor;
    auto expected = vtest::rawValues (processor);
    expected[ParameterIds::span] = 0.125f;

    ASSERT_TRUE (processor.loadUserPreset (file));
    EXPECT_EQ (vtest::rawValues (processor), expected);
    EXPECT_EQ (processor.currentPresetName(), "Damaged");
}

TEST_F (UserPresets, ListHoldsOnlyXmlFilesInNameOrder)
{
    const auto folder = VellomarAudioProcessor::userPresetsFolder();
    // c.txt is not listed, and neither is the folder d.xml nor the file inside it.
    ASSERT_TRUE (folder.getChildFile ("b.xml").replaceWithText ("<PARAMS/>"));
    ASSERT_TRUE (folder.getChildFile ("A.xml").replaceWithText ("<PARAMS/>"));
    ASSERT_TRUE (folder.getChildFile ("C.xml").replaceWithText ("<PARAMS/>"));
    ASSERT_TRUE (folder.getChildFile ("c.txt").replaceWithText ("<PARAMS/>"));
    ASSERT_TRUE (folder.getChildFile ("d.xml").createDirectory());
    ASSERT_TRUE (folder.getChildFile ("d.xml/e.xml").replaceWithText ("<PARAMS/>"));

    VellomarAudioProcessor processor;
    const auto listed = processor.listUserPresets();
    // Upper-case "C" after lower-case "b": the order ignores case whatever the file system does.
    ASSERT_EQ (listed.size(), 3);
    EXPECT_EQ (listed[0], folder.getChildFile ("A.xml"));
    EXPECT_EQ (listed[1], folder.getChildFile ("b.xml"));
    EXPECT_EQ (listed[2], folder.getChildFile ("C.xml"));
}
} // namespace
