// The check of the maker's version file, on a thread of its own.
#include "editor/PluginEditor.h"

#include "update/MakerSite.h"
#include "update/VersionCheck.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace
{
// The check's own version: the one the app reports.
const char* const ownVersion = JucePlugin_VersionString;

constexpr int connectionTimeoutMs = 4000;

// Where the version file is fetched from. Read and written on the message thread only;
// each check takes a copy when it starts.
juce::String& versionFileAddress()
{
    static juce::String address (MakerSite::versionFileUrl);
    return address;
}

// What the checks under way share with JUCE's shutdown. Every check's thread holds it by
// shared pointer, so it lives as long as the last of them.
struct CheckBoard
{
    std::mutex lock;
    int underWay = 0;           // launched and not yet past posting their results
    bool closing = false;       // JUCE is shutting down: post nothing more
    std::vector<juce::WebInputStream*> openRequests;
};

// Lives from the first check until JUCE shuts down (the app quits, or the host unloads
// the last instance of the plug-in), which deletes it before the message manager. It then
// stops every request still open and keeps the checks from posting to a message manager
// that is about to go. It does not wait for their threads: a check blocked on the network
// must not hold up quitting, and once stopped it only unwinds.
class UpdateCheckShutdown : public juce::DeletedAtShutdown
{
public:
    UpdateCheckShutdown() = default;

    ~UpdateCheckShutdown() override
    {
        {
            const std::lock_guard<std::mutex> hold (board->lock);
            board->closing = true;
            for (auto* request : board->openRequests)
                request->cancel();
        }
        clearSingletonInstance();
    }

    const std::shared_ptr<CheckBoard> board = std::make_shared<CheckBoard>();

    JUCE_DECLARE_SINGLETON_SINGLETHREADED_MINIMAL (UpdateCheckShutdown)
};

JUCE_IMPLEMENT_SINGLETON (UpdateCheckShutdown)

// The body of a successful answer, when it is short enough to be a version file.
std::optional<juce::String> fetchBody (const juce::URL& address, CheckBoard& board)
{
    if (address.isLocalFile())
    {
        if (auto in = address.getLocalFile().createInputStream())
            return VersionCheck::readAtMost (*in, VersionCheck::maxFileBytes);
        return std::nullopt;
    }

    // A plain GET. The request is made here rather than through URL::createInputStream so
    // that a shutdown can cancel it while it connects.
    juce::WebInputStream request (address, false);
    request.withConnectionTimeout (connectionTimeoutMs);

    {
        const std::lock_guard<std::mutex> hold (board.lock);
        if (board.closing)
            return std::nullopt;
        board.openRequests.push_back (&request);
    }

    std::optional<juce::String> body;

    // The status is not examined: whatever body comes back is read, and an error page,
    // which is normally no JSON object, then reads as no version.
    if (request.connect (nullptr) && ! request.isError())
        body = VersionCheck::readAtMost (request, VersionCheck::maxFileBytes);

    const std::lock_guard<std::mutex> hold (board.lock);
    auto& open = board.openRequests;
    open.erase (std::remove (open.begin(), open.end(), &request), open.end());
    return body;
}
} // namespace

void VellomarAudioProcessorEditor::setVersionFileUrlForTesting (const juce::String& url)
{
    versionFileAddress() = url;
}

int VellomarAudioProcessorEditor::updateChecksUnderWay()
{
    auto* shutdown = UpdateCheckShutdown::getInstanceWithoutCreating();
    if (shutdown == nullptr)
        return 0;

    const std::lock_guard<std::mutex> hold (shutdown->board->lock);
    return shutdown->board->underWay;
}

void VellomarAudioProcessorEditor::checkForUpdates (bool manual)
{
    const auto board = UpdateCheckShutdown::getInstance()->board;
    const juce::URL address (versionFileAddress());

    // The threads never touch the editor: they only carry this pointer back to the message
    // thread, where it reads null once the editor has been closed.
    const juce::Component::SafePointer<VellomarAudioProcessorEditor> editor (this);

    {
        const std::lock_guard<std::mutex> hold (board->lock);
        ++board->underWay;
    }

    const bool launched = juce::Thread::launch ([board, address, editor, manual]
    {
        const auto body = fetchBody (address, *board);
        const auto version = body ? VersionCheck::versionFromBody (*body) : juce::String();

        const std::lock_guard<std::mutex> hold (board->lock);
        if (! board->closing)
        {
            juce::MessageManager::callAsync ([editor, manual, version]
            {
                auto* e = editor.getComponent();
                if (e == nullptr)
                    return;

                const bool newer = VersionCheck::isNewer (version, ownVersion);
                const bool changed = newer != e->updateAvailable || version != e->latestVersion;
                e->latestVersion = version;
                e->updateAvailable = newer;

                // The options button's dot follows the result. A result that changes
                // nothing (the usual one) costs no whole-window repaint.
                if (changed)
                    e->repaint();

                if (! manual)
                    return;

                // Nothing fetched, or nothing that names a version: the user asked, so say
                // the check failed rather than that they are current.
                if (version.isEmpty())
                    juce::AlertWindow::showMessageBoxAsync (juce::MessageBoxIconType::WarningIcon, "Couldn't check for updates",
                                                            "The update server could not be reached. Please try again later.",
                                                            "OK", nullptr, nullptr);
                else if (newer)
                    juce::AlertWindow::showMessageBoxAsync (juce::MessageBoxIconType::InfoIcon, "Update available",
                                                            "Vellomar v" + version + " is out (you have v" + ownVersion
                                                                + "). Open the product page to grab it.",
                                                            "OK", nullptr, nullptr);
                else
                    juce::AlertWindow::showMessageBoxAsync (juce::MessageBoxIconType::InfoIcon, "Up to date",
                                                            juce::String ("You're on the latest Vellomar (v") + ownVersion + ").",
                                                            "OK", nullptr, nullptr);
            });
        }
        --board->underWay;
    });

    if (! launched)
    {
        const std::lock_guard<std::mutex> hold (board->lock);
        --board->underWay;
    }
}
