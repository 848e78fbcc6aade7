// The update check against a real HTTP server on the loopback interface: what the editor
// records, which message boxes it shows, and what it does with slow, failing, oversized,
// endless and late answers.
#include "EditorTestSupport.h"
#include "LoopbackServer.h"
#include "support/MessagePump.h"
#include "support/OfflineUpdateCheck.h"

#include "editor/PluginEditor.h"
#include "ParameterIds.h"
#include "PluginProcessor.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace
{
using etest::answering;
using etest::LoopbackServer;
using etest::RepaintCounter;

// Update checks run on threads of their own; a broken one is given this long to end.
constexpr int deadlineMs = 30000;

// Waits until every check has posted its result, then until the message thread has run
// everything posted so far: the results come before a marker posted after them.
testing::AssertionResult finishChecks()
{
    if (! vtest::pumpUntil ([] { return VellomarAudioProcessorEditor::updateChecksUnderWay() == 0; }, deadlineMs))
        return testing::AssertionFailure() << VellomarAudioProcessorEditor::updateChecksUnderWay()
                                           << " update checks never ended";

    auto marker = std::make_shared<std::atomic<bool>> (false);
    juce::MessageManager::callAsync ([marker] { *marker = true; });
    if (! vtest::pumpUntil ([marker] { return marker->load(); }, deadlineMs))
        return testing::AssertionFailure() << "the message loop never reached the marker";

    return testing::AssertionSuccess();
}

// A valid version file padded with spaces to exactly `size` bytes.
std::string versionFileOfSize (const std::string& version, size_t size)
{
    std::string body = R"({"version":")" + version + R"(","notes":")";
    body += std::string (size - body.size() - 2, ' ') + "\"}";
    return body;
}

// Remembers every message box the app asks JUCE's look-and-feel to make.
struct BoxRecorder : public juce::LookAndFeel_V4
{
    struct Box
    {
        juce::String title, message, button;
        juce::MessageBoxIconType icon;
        bool hasAssociatedComponent;
    };

    juce::AlertWindow* createAlertWindow (const juce::String& title, const juce::String& message, const juce::String& button1,
                                          const juce::String& button2, const juce::String& button3,
                                          juce::MessageBoxIconType icon, int numButtons, juce::Component* associated) override
    {
        made.push_back ({ title, message, button1, icon, associated != nullptr });
        return LookAndFeel_V4::createAlertWindow (title, message, button1, button2, button3, icon, numButtons, associated);
    }

    std::vector<Box> made;
};

// The message boxes on screen now: on Linux they are AlertWindows on the desktop, modal.
std::vector<juce::AlertWindow*> openBoxes()
{
    std::vector<juce::AlertWindow*> boxes;
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* box = dynamic_cast<juce::AlertWindow*> (desktop.getComponent (i)))
            if (box->isCurrentlyModal (false))
                boxes.push_back (box);
    return boxes;
}

std::vector<juce::String> openBoxTitles()
{
    std::vector<juce::String> titles;
    for (auto* box : openBoxes())
        titles.push_back (box->getName());
    return titles;
}

// Closes them as their button would, and waits until JUCE has deleted them.
void dismissAllBoxes()
{
    for (auto* box : openBoxes())
        box->exitModalState (0);

    vtest::pumpUntil (
        [] {
            auto& desktop = juce::Desktop::getInstance();
            for (int i = 0; i < desktop.getNumComponents(); ++i)
                if (dynamic_cast<juce::AlertWindow*> (desktop.getComponent (i)) != nullptr)
                    return false;
            return true;
        },
        deadlineMs);
}

// A version file that never ends: the head announces no length and the body runs on until
// the client hangs up.
void endlessVersionFile (LoopbackServer& s, juce::StreamingSocket& client)
{
    std::string chunk (16384, ' ');
    bool open = s.send (client, "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\n\r\n"
                                R"({"version":"2.0.0","notes":")");
    while (open && ! s.stopping())
        open = s.send (client, chunk);
    if (! open)
        s.clientHungUp = true;
}

// Takes the request and says nothing until the client gives up and hangs up.
void silentServer (LoopbackServer& s, juce::StreamingSocket& client)
{
    char byte = 0;
    while (! s.stopping())
    {
        const int ready = client.waitUntilReady (true, 50);
        if (ready < 0 || (ready > 0 && client.read (&byte, 1, false) <= 0))
            return;
    }
}

// The address of a loopback port that nothing listens on: a connection there is refused.
juce::String refusedUrl()
{
    juce::StreamingSocket probe;
    if (! probe.createListener (0, "127.0.0.1"))
        return {};
    const int port = probe.getBoundPort();
    probe.close();
    return "http://127.0.0.1:" + juce::String (port) + "/downloads/vl-version.json";
}

class UpdateCheck : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE (server.isListening());
        juce::LookAndFeel::setDefaultLookAndFeel (&boxes);
        VellomarAudioProcessorEditor::setVersionFileUrlForTesting (server.url());
    }

    void TearDown() override
    {
        server.release();
        editor.reset();
        EXPECT_TRUE (finishChecks());
        dismissAllBoxes();
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
        VellomarAudioProcessorEditor::setVersionFileUrlForTesting (vtest::offlineVersionFileUrl());
    }

    // An editor whose own silent check has been answered by the current handler.
    void openEditor()
    {
        editor = std::make_unique<VellomarAudioProcessorEditor> (processor);
        ASSERT_TRUE (finishChecks());
    }

    void check (bool manual)
    {
        editor->checkForUpdates (manual);
        ASSERT_TRUE (finishChecks());
    }

    BoxRecorder boxes;
    LoopbackServer server;
    VellomarAudioProcessor processor;
    std::unique_ptr<VellomarAudioProcessorEditor> editor;
};

TEST_F (UpdateCheck, SilentChecksRecordWhatTheServerSaysWithoutABox)
{
    struct Case
    {
        const char* what;
        int status;
        std::string body;
        bool available;
        const char* version;
    };

    const Case cases[] = {
        { "newer", 200, R"({"version":"2.0.0"})", true, "2.0.0" },
        { "no answer after a newer one clears both", 200, "", false, "" },
        { "same", 200, R"({"version":"1.0.0"})", false, "1.0.0" },
        { "a number", 200, R"({"version":2})", true, "2" },
        { "older", 200, R"({"version":"0.9.9"})", false, "0.9.9" },
        { "newer by a fourth part", 200, R"({"version":"1.0.0.1"})", true, "1.0.0.1" },
        { "not JSON", 200, "<html>hello</html>", false, "" },
        { "an array", 200, R"(["2.0.0"])", false, "" },
        { "no version entry", 200, R"({"latest":"2.0.0"})", false, "" },
        // The status is not examined: a body is a body.
        { "server error with a JSON body", 500, R"({"version":"2.0.0"})", true, "2.0.0" },
        { "server error page", 500, "<html>Internal Server Error</html>", false, "" },
        { "not found with a JSON body", 404, R"({"version":"9.9.9"})", true, "9.9.9" },
        { "exactly at the size limit", 200, versionFileOfSize ("3.0.0", 4096), true, "3.0.0" },
        { "one byte over the size limit", 200, versionFileOfSize ("3.0.0", 4097), false, "" },
        // Valid JSON within the size limit, nested far deeper than a version file can be.
        { "deeply nested", 200, R"({"version":"2.0.0","x":)" + std::string (2000, '[') + std::string (2000, ']') + "}",
          false, "" },
    };

    server.setHandler (answering (200, R"({"version":"1.0.0"})"));
    openEditor();
    ASSERT_FALSE (HasFatalFailure());

    // Nothing else redraws the editor while the animation is off.
    auto* animate = processor.apvts.getParameter (ParameterIds::animate);
    animate->setValueNotifyingHost (0.0f);
    editor->applyAnimateState();
    editor->setVisible (true);
    auto* counter = new RepaintCounter(); // the editor owns it from here
    editor->setCachedComponentImage (counter);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        server.setHandler (answering (c.status, c.body));
        const int requestsBefore = server.requests;
        const int repaintsBefore = counter->wholeRepaints;
        const bool changes = editor->isUpdateAvailable() != c.available || editor->getLatestVersion() != c.version;

        check (false);
        ASSERT_FALSE (HasFatalFailure());

        EXPECT_EQ (server.requests, requestsBefore + 1);
        EXPECT_EQ (editor->isUpdateAvailable(), c.available);
        EXPECT_EQ (editor->getLatestVersion(), juce::String (c.version));
        EXPECT_EQ (counter->wholeRepaints, repaintsBefore + (changes ? 1 : 0))
            << "the options button's dot follows the result; an unchanged result repaints nothing";
        EXPECT_TRUE (boxes.made.empty());
        EXPECT_TRUE (openBoxes().empty());
    }
}

TEST_F (UpdateCheck, EveryManualCheckShowsItsOwnBox)
{
    server.setHandler (answering (200, R"({"version":"2.1.0"})"));
    openEditor();
    ASSERT_FALSE (HasFatalFailure());
    EXPECT_TRUE (openBoxes().empty()) << "the check at construction is silent";

    editor->checkForUpdates (true);
    editor->checkForUpdates (true);
    ASSERT_TRUE (finishChecks());

    EXPECT_EQ (openBoxTitles(), (std::vector<juce::String> { "Update available", "Update available" }));
    ASSERT_EQ (boxes.made.size(), 2u);
    for (const auto& box : boxes.made)
    {
        EXPECT_EQ (box.message, "Vellomar v2.1.0 is out (you have v1.0.0). Open the product page to grab it.");
        EXPECT_EQ (box.button, "OK");
        EXPECT_EQ (box.icon, juce::MessageBoxIconType::InfoIcon);
        EXPECT_FALSE (box.hasAssociatedComponent);
    }
    dismissAllBoxes();

    // Up to date: the same version, or an older one.
    for (const auto& up : { answering (200, R"({"version":"1.0"})"), answering (200, R"({"version":"0.9.9"})") })
    {
        boxes.made.clear();
        server.setHandler (up);
        check (true);
        ASSERT_FALSE (HasFatalFailure());

        EXPECT_EQ (openBoxTitles(), (std::vector<juce::String> { "Up to date" }));
        ASSERT_EQ (boxes.made.size(), 1u);
        EXPECT_EQ (boxes.made[0].message, "You're on the latest Vellomar (v1.0.0).");
        EXPECT_FALSE (editor->isUpdateAvailable());
        dismissAllBoxes();
    }
}

// A check the user asked for answers with exactly one box: a newer version, the same one,
// or, when nothing usable came back, that the check itself failed. A failure still clears
// what the last check found.
TEST_F (UpdateCheck, AManualCheckReportsFailureAsFailureInOneBox)
{
    enum class Box
    {
        update,
        upToDate,
        failed
    };

    struct Case
    {
        const char* what;
        LoopbackServer::Handler handler; // none: the connection is refused
        Box box;
        const char* version;
    };

    const Case cases[] = {
        { "newer", answering (200, R"({"version":"1.2.3"})"), Box::update, "1.2.3" },
        { "refused", {}, Box::failed, "" },
        { "same", answering (200, R"({"version":"1.0.0"})"), Box::upToDate, "1.0.0" },
        { "silent server", silentServer, Box::failed, "" },
        { "newer again", answering (200, R"({"version":"1.2.3"})"), Box::update, "1.2.3" },
        { "not found page", answering (404, "<html><body><h1>404 Not Found</h1></body></html>"), Box::failed, "" },
        { "endless body", endlessVersionFile, Box::failed, "" },
        { "garbage", answering (200, "\x01\x02 version=2.0.0 }{"), Box::failed, "" },
        { "no body", answering (503, ""), Box::failed, "" },
    };

    server.setHandler (answering (200, R"({"version":"1.0.0"})"));
    openEditor();
    ASSERT_FALSE (HasFatalFailure());
    ASSERT_TRUE (boxes.made.empty()) << "the check at construction is silent";

    const auto refused = refusedUrl();
    ASSERT_TRUE (refused.isNotEmpty());

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        boxes.made.clear();
        VellomarAudioProcessorEditor::setVersionFileUrlForTesting (c.handler ? server.url() : refused);
        if (c.handler)
            server.setHandler (c.handler);

        check (true);
        ASSERT_FALSE (HasFatalFailure());

        EXPECT_EQ (editor->isUpdateAvailable(), c.box == Box::update);
        EXPECT_EQ (editor->getLatestVersion(), juce::String (c.version));

        ASSERT_EQ (boxes.made.size(), 1u);
        const auto& box = boxes.made[0];
        EXPECT_EQ (openBoxTitles(), (std::vector<juce::String> { box.title }));
        EXPECT_EQ (box.button, "OK");
        EXPECT_FALSE (box.hasAssociatedComponent);

        switch (c.box)
        {
            case Box::update:
                EXPECT_EQ (box.title, "Update available");
                EXPECT_EQ (box.message, "Vellomar v1.2.3 is out (you have v1.0.0). Open the product page to grab it.");
                EXPECT_EQ (box.icon, juce::MessageBoxIconType::InfoIcon);
                break;
            case Box::upToDate:
                EXPECT_EQ (box.title, "Up to date");
                EXPECT_EQ (box.message, "You're on the latest Vellomar (v1.0.0).");
                EXPECT_EQ (box.icon, juce::MessageBoxIconType::InfoIcon);
                break;
            case Box::failed:
                EXPECT_EQ (box.title, "Couldn't check for updates");
                EXPECT_EQ (box.message, "The update server could not be reached. Please try again later.");
                EXPECT_EQ (box.icon, juce::MessageBoxIconType::WarningIcon);
                break;
        }
        dismissAllBoxes();
    }
}

TEST_F (UpdateCheck, ASlowServerHoldsUpNeitherTheEditorNorTheMenu)
{
    server.setHandler ([] (LoopbackServer& s, juce::StreamingSocket& client) {
        if (s.waitForRelease())
            s.answer (client, 200, R"({"version":"2.0.0"})");
    });

    // Both return while the server still holds its answer back.
    editor = std::make_unique<VellomarAudioProcessorEditor> (processor);
    editor->checkForUpdates (true);

    EXPECT_EQ (VellomarAudioProcessorEditor::updateChecksUnderWay(), 2);
    EXPECT_FALSE (editor->isUpdateAvailable());
    EXPECT_TRUE (openBoxes().empty());

    server.release();
    ASSERT_TRUE (finishChecks());

    EXPECT_EQ (server.requests, 2);
    EXPECT_TRUE (editor->isUpdateAvailable());
    EXPECT_EQ (editor->getLatestVersion(), "2.0.0");
    EXPECT_EQ (openBoxTitles(), (std::vector<juce::String> { "Update available" }));
}

TEST_F (UpdateCheck, AServerThatNeverAnswersCountsAsNoAnswer)
{
    server.setHandler (answering (200, R"({"version":"2.0.0"})"));
    openEditor();
    ASSERT_FALSE (HasFatalFailure());
    ASSERT_TRUE (editor->isUpdateAvailable());

    // Accepts the request, then says nothing until the test ends; the connection time-out
    // gives the check up.
    server.setHandler ([] (LoopbackServer& s, juce::StreamingSocket&) { s.waitForRelease(); });
    check (false);
    ASSERT_FALSE (HasFatalFailure());

    EXPECT_FALSE (editor->isUpdateAvailable());
    EXPECT_EQ (editor->getLatestVersion(), "");
}

TEST_F (UpdateCheck, AnEndlessBodyIsCutOffAtTheSizeLimit)
{
    server.setHandler (endlessVersionFile);
    openEditor();
    ASSERT_FALSE (HasFatalFailure());

    EXPECT_TRUE (vtest::pumpUntil ([this] { return server.clientHungUp.load(); }, deadlineMs)) << "the check never hung up";
    EXPECT_FALSE (editor->isUpdateAvailable());
    EXPECT_EQ (editor->getLatestVersion(), "");
}

TEST_F (UpdateCheck, AResultArrivingAfterTheEditorClosedIsDropped)
{
    server.setHandler ([] (LoopbackServer& s, juce::StreamingSocket& client) {
        if (s.waitForRelease())
            s.answer (client, 200, R"({"version":"2.0.0"})");
    });

    editor = std::make_unique<VellomarAudioProcessorEditor> (processor);
    editor->checkForUpdates (true);
    editor->checkForUpdates (false);
    editor.reset();

    server.release();
    ASSERT_TRUE (finishChecks());

    EXPECT_EQ (server.requests, 3);
    EXPECT_TRUE (boxes.made.empty()) << "a closed editor's manual check shows nothing";
    EXPECT_TRUE (openBoxes().empty());

    // The next editor starts from nothing and checks afresh.
    server.setHandler (answering (200, R"({"version":"1.0.0"})"));
    openEditor();
    ASSERT_FALSE (HasFatalFailure());
    EXPECT_FALSE (editor->isUpdateAvailable());
    EXPECT_EQ (editor->getLatestVersion(), "1.0.0");
}

TEST (UpdateCheckAddress, TestEditorsReadTheOfflineFileInsteadOfTheWebSite)
{
    // The shared test environment points every check at this file before any editor
    // exists. It is normally missing, so checks end at once and find nothing; put there, it
    // is what a new editor reads.
    const auto file = juce::URL (vtest::offlineVersionFileUrl()).getLocalFile();
    VellomarAudioProcessor processor;
    {
        VellomarAudioProcessorEditor editor (processor);
        ASSERT_TRUE (finishChecks());
        EXPECT_FALSE (editor.isUpdateAvailable());
        EXPECT_EQ (editor.getLatestVersion(), "");
    }

    ASSERT_TRUE (file.getParentDirectory().createDirectory());
    ASSERT_TRUE (file.replaceWithText (R"({"version":"7.0.0"})"));
    {
        VellomarAudioProcessorEditor editor (processor);
        ASSERT_TRUE (finishChecks());
        EXPECT_TRUE (editor.isUpdateAvailable());
        EXPECT_EQ (editor.getLatestVersion(), "7.0.0");
    }
    EXPECT_TRUE (file.getParentDirectory().deleteRecursively());
}
} // namespace
