// The guard in front of JUCE's XML and JSON readers: any bytes, as XML, as JSON and as a
// binary-wrapped plug-in state. Its answers are consistent (the yes/no call agrees with the
// reason, every reason has a description, the wrapped text lies inside the data), and what
// it lets through JUCE's readers do read, without error. Nothing is written to disk.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include <juce_core/juce_core.h>

#include "FuzzSupport.h"
#include "guard/InputGuard.h"

namespace
{
bool inside (std::string_view view, const char* data, std::size_t size)
{
    return view.empty() || (view.data() >= data && view.data() + view.size() <= data + size);
}

void checkXml (const char* data, std::size_t size, const char* what)
{
    const auto problem = InputGuard::checkXmlText (data, size);
    FUZZ_CHECK (InputGuard::isSafeXmlText (data, size) == (problem == InputGuard::Problem::none), what << ": the two XML checks disagree");
    FUZZ_CHECK (InputGuard::describe (problem) != nullptr, what << ": a problem without a description");
    if (problem != InputGuard::Problem::none)
        return;

    juce::XmlDocument document (juce::String::fromUTF8 (data, (int) size));
    const auto element = document.getDocumentElement();
    FUZZ_CHECK (element != nullptr, what << ": accepted XML that JUCE cannot read: " << document.getLastParseError());
}

void checkJson (const char* data, std::size_t size)
{
    const auto problem = InputGuard::checkJsonText (data, size);
    FUZZ_CHECK (InputGuard::isSafeJsonText (data, size) == (problem == InputGuard::Problem::none), "the two JSON checks disagree");
    FUZZ_CHECK (InputGuard::describe (problem) != nullptr, "a problem without a description");
    if (problem != InputGuard::Problem::none)
        return;

    juce::var parsed;
    const auto result = juce::JSON::parse (juce::String::fromUTF8 (data, (int) size), parsed);
    FUZZ_CHECK (result.wasOk(), "accepted JSON that JUCE cannot read: " << result.getErrorMessage());
    FUZZ_CHECK (parsed.isObject() || parsed.isArray(), "accepted JSON whose top is neither an object nor an array");
}
} // namespace

extern "C" int LLVMFuzzerInitialize (int* argc, char*** argv)
{
    vfuzz::setUpSandbox (*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* bytes, std::size_t size)
{
    if (size > (std::size_t) 1 << 20)
        return -1;

    vfuzz::WriteGuardScope guard;
    const auto* data = reinterpret_cast<const char*> (bytes);

    checkXml (data, size, "as text");
    checkJson (data, size);

    const auto wrapped = InputGuard::xmlTextOfBinaryState (data, size);
    FUZZ_CHECK (inside (wrapped, data, size), "the wrapped state's text lies outside the data");
    if (! wrapped.empty())
        checkXml (wrapped.data(), wrapped.size(), "inside the state wrapper");

    const auto unmarked = InputGuard::withoutUtf8Bom ({ data, size });
    const bool marked = size >= 3 && std::memcmp (data, "\xEF\xBB\xBF", 3) == 0;
    FUZZ_CHECK (unmarked.size() == (marked ? size - 3 : size) && (size == 0 || unmarked.data() + unmarked.size() == data + size),
                "the text without its byte order mark is not the data after the mark");
    return 0;
}
