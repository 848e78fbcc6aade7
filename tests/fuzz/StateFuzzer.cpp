// The plug-in state as a host or a state file hands it over: any bytes at all reach
// setStateInformation. Whatever they hold, the parameters stay inside their ranges, the
// program and preset name stay as they were, the state saved afterwards restores exactly
// those values into a new processor, audio stays finite, and nothing is written to disk
// outside the temporary folder.
#include <cstddef>
#include <cstdint>
#include <limits>

#include "FuzzSupport.h"
#include "ProcessorFuzzing.h"

extern "C" int LLVMFuzzerInitialize (int* argc, char*** argv)
{
    vfuzz::setUpSandbox (*argc, *argv);
    vfuzz::startJuce();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    if (size > (std::size_t) std::numeric_limits<int>::max())
        return -1;

    {
        vfuzz::WriteGuardScope guard;
        auto processor = vfuzz::makePreparedProcessor();
        const int program = processor->getCurrentProgram();
        const auto name = processor->currentPresetName();

        processor->setStateInformation (data, (int) size);

        FUZZ_CHECK (processor->getCurrentProgram() == program, "the state changed the program");
        FUZZ_CHECK (processor->currentPresetName() == name, "the state changed the preset name");
        vfuzz::checkParameters (*processor, "after restoring the state");

        juce::MemoryBlock saved;
        processor->getStateInformation (saved);
        const auto xml = juce::AudioProcessor::getXmlFromBinary (saved.getData(), (int) saved.getSize());
        FUZZ_CHECK (xml != nullptr && xml->getTagName() == "PARAMS",
                    "the saved state is not a parameter document: " << saved.getSize() << " bytes");

        auto restored = vfuzz::makePreparedProcessor();
        restored->setStateInformation (saved.getData(), (int) saved.getSize());
        vfuzz::checkSameValues (vfuzz::rawValues (*processor), vfuzz::rawValues (*restored),
                                "the saved state restored into a new processor");

        vfuzz::checkBlocks (*processor, "after restoring the state");
    }

    vfuzz::dispatchPendingMessages();
    return 0;
}
