// A user preset file someone shared: any bytes land as a ".xml" file in the presets folder
// (inside the temporary home), and the processor lists and loads it, then saves a preset
// under a name taken from the same bytes. A load either applies the file (program -1, name
// from the file) or changes nothing; parameters stay inside their ranges; a saved preset
// lands in the presets folder and loads back into a new processor with the same values;
// audio stays finite; nothing is written outside the temporary folder.
//
// Input: the first byte picks the file's name, the rest is its content; the content's first
// line (up to 200 bytes) is also the name the preset is saved under.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "FuzzSupport.h"
#include "ProcessorFuzzing.h"

namespace
{
const char* const fileNames[] = { "fuzz.xml", "My Wall.xml", ".hidden.xml", "A.B.xml", "\xc3\xa4\xc3\xb6 wall.xml" };
constexpr std::size_t numFileNames = sizeof (fileNames) / sizeof (fileNames[0]);

// Saves the current values under the given name: a name that is empty once trimmed and
// made legal saves nothing; any other lands in the presets folder and loads back into a new
// processor with the same values.
void checkSave (VellomarAudioProcessor& processor, const juce::File& folder, const juce::String& saveName)
{
    const auto legalName = juce::File::createLegalFileName (saveName.trim());

    // A legal name is at most 128 characters, but a file name at most 255 bytes, and JUCE
    // writes through a temporary file whose name is longer still; a long name of characters
    // outside ASCII may not fit, and the save then fails (reported as false, as it should).
    const bool fits = legalName.getNumBytesAsUTF8() <= 200;
    const bool saved = processor.saveUserPreset (saveName);
    FUZZ_CHECK (legalName.isNotEmpty() || ! saved, "saved under the name \"" << saveName << "\", which is empty once legal");
    FUZZ_CHECK (legalName.isEmpty() || ! fits || saved, "not saved under the name \"" << saveName << "\"");
    if (saved)
    {
        // Joined by hand: getChildFile would read a leading '~' as a home folder.
        const juce::File written (folder.getFullPathName() + "/" + legalName + ".xml");
        FUZZ_CHECK (written.existsAsFile(), "no file " << written.getFullPathName());
        FUZZ_CHECK (written.getParentDirectory() == folder, written.getFullPathName() << " is not in the presets folder");

        auto other = vfuzz::makePreparedProcessor();
        FUZZ_CHECK (other->loadUserPreset (written), "the saved preset does not load");
        vfuzz::checkSameValues (vfuzz::rawValues (processor), vfuzz::rawValues (*other),
                                "the saved preset loaded into a new processor");
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize (int* argc, char*** argv)
{
    vfuzz::setUpSandbox (*argc, *argv);
    vfuzz::startJuce();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    if (size == 0 || size > 1024 * 1024)
        return -1;

    // A folder holding nothing but this input's file.
    const auto folder = VellomarAudioProcessor::userPresetsFolder();
    folder.deleteRecursively();
    folder.createDirectory();
    const auto file = folder.getChildFile (juce::CharPointer_UTF8 (fileNames[data[0] % numFileNames]));
    // (replaceWithData deletes the file when given no bytes; an empty preset file is a case too.)
    const bool written = size > 1 ? file.replaceWithData (data + 1, size - 1) : file.create().wasOk();
    FUZZ_CHECK (written && file.existsAsFile(), "cannot write " << file.getFullPathName());

    const char* content = reinterpret_cast<const char*> (data + 1);
    std::size_t lineLength = 0;
    while (lineLength < size - 1 && lineLength < 200 && content[lineLength] != '\n')
        ++lineLength;
    // A name typed into the save dialog is always valid text; bytes that are not UTF-8 are
    // read one character per byte instead (JUCE's UTF-8 reader would run past their end).
    juce::String saveName;
    if (juce::CharPointer_UTF8::isValidString (content, (int) lineLength))
        saveName = juce::String::fromUTF8 (content, (int) lineLength);
    else
        for (std::size_t i = 0; i < lineLength; ++i)
            saveName += juce::String::charToString ((juce::juce_wchar) (unsigned char) content[i]);

    {
        vfuzz::WriteGuardScope guard;
        auto processor = vfuzz::makePreparedProcessor();

        const auto listed = processor->listUserPresets();
        FUZZ_CHECK (listed.size() == 1 && listed[0] == file,
                    listed.size() << " presets listed, not " << file.getFileName());

        const auto before = vfuzz::rawValues (*processor);
        const int program = processor->getCurrentProgram();
        const auto name = processor->currentPresetName();

        if (processor->loadUserPreset (listed[0]))
        {
            FUZZ_CHECK (processor->getCurrentProgram() == -1, "program " << processor->getCurrentProgram());
            FUZZ_CHECK (processor->currentPresetName() == file.getFileNameWithoutExtension(),
                        "preset name " << processor->currentPresetName());
        }
        else
        {
            vfuzz::checkSameValues (before, vfuzz::rawValues (*processor), "a refused preset");
            FUZZ_CHECK (processor->getCurrentProgram() == program, "a refused preset changed the program");
            FUZZ_CHECK (processor->currentPresetName() == name, "a refused preset changed the name");
        }
        vfuzz::checkParameters (*processor, "after loading the preset");
        vfuzz::checkBlocks (*processor, "after loading the preset");

        checkSave (*processor, folder, saveName);
    }

    vfuzz::dispatchPendingMessages();
    return 0;
}
