// The save dialog, driven the way a user drives it: typing into its field, then pressing
// its buttons or Return and Escape through its own window.
#include "MenuTestSupport.h"

#include "editor/PluginEditor.h"
#include "ParameterIds.h"
#include "PluginProcessor.h"

namespace
{
using etest::RepaintCounter;

enum class Closing
{
    saveButton,
    cancelButton,
    returnKey,
    escapeKey
};

class SaveDialogTest : public vtest::EditorTestBed<>
{
protected:
    void SetUp() override
    {
        EditorTestBed::SetUp();
        presets().deleteRecursively();
        openEditor();
        showOnDesktop();
    }

    void TearDown() override
    {
        juce::PopupMenu::dismissAllActiveMenus();
        if (auto* open = dialog())
            open->exitModalState (0);
        vtest::pumpUntil ([] { return dialog() == nullptr; });
        closeEditor();
        presets().deleteRecursively();
        EditorTestBed::TearDown();
    }

    // Where saved presets go: inside the test's own home folder.
    static juce::File presets()
    {
        const auto folder = juce::File (juce::String (vtest::testHome().string()))
                                .getChildFile ("Documents/Ostrell/Vellomar/Presets");
        EXPECT_EQ (folder, VellomarAudioProcessor::userPresetsFolder());
        return folder;
    }

    static juce::AlertWindow* dialog()
    {
        return dynamic_cast<juce::AlertWindow*> (juce::Component::getCurrentlyModalComponent());
    }

    juce::AlertWindow& open()
    {
        editor->handlePresetChoice (9001, {});
        auto* d = dialog();
        if (d == nullptr)
            throw std::runtime_error ("no dialog");
        return *d;
    }

    static juce::Button* button (juce::AlertWindow& d, const juce::String& text)
    {
        for (auto* child : d.getChildren())
            if (auto* b = dynamic_cast<juce::Button*> (child); b != nullptr && b->getButtonText() == text)
                return b;
        return nullptr;
    }

    // Closes the dialog as the user would, through its window's peer, and waits until the
    // completion has run and the window is gone.
    static void close (juce::AlertWindow& d, Closing how)
    {
        juce::Component::SafePointer<juce::AlertWindow> window (&d);
        auto* peer = d.getPeer();
        ASSERT_NE (peer, nullptr);

        if (how == Closing::saveButton || how == Closing::cancelButton)
        {
            auto* b = button (d, how == Closing::saveButton ? "Save" : "Cancel");
            ASSERT_NE (b, nullptr);
            const auto centre = d.getLocalPoint (b, b->getLocalBounds().getCentre()).toFloat();
            static juce::int64 time = juce::Time::currentTimeMillis();
            for (const auto mods : { juce::ModifierKeys(), juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier),
                                     juce::ModifierKeys() })
                peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, centre, mods,
                                        juce::MouseInputSource::defaultPressure,
                                        juce::MouseInputSource::defaultOrientation, time += 5000);
        }
        else
        {
            peer->handleKeyPress (juce::KeyPress (how == Closing::returnKey ? juce::KeyPress::returnKey
                                                                          : juce::KeyPress::escapeKey));
        }

        EXPECT_TRUE (vtest::pumpUntil ([&window] { return window == nullptr; })) << "the dialog stayed open";
    }

    // Opens the dialog the way a user does: the preset menu (which a press on the preset
    // bar opens), then "Save Preset..." in it.
    juce::AlertWindow& openThroughThePresetMenu()
    {
        editor->openPresetMenu();
        if (! vtest::pumpUntil (etest::LiveMenu::isOpen) || ! etest::LiveMenu::choose ("Save Preset...")
            || ! vtest::pumpUntil ([] { return dialog() != nullptr && dialog()->isShowing(); }))
            throw std::runtime_error ("the preset menu opened no dialog");
        return *dialog();
    }

    // Types key by key into whatever holds the keyboard focus in the dialog's window, as
    // the keyboard does: no click first.
    static void type (juce::AlertWindow& d, const juce::String& text)
    {
        for (const auto c : text)
            d.getPeer()->handleKeyPress (juce::KeyPress ((int) c, {}, c));
    }

    static juce::StringArray savedNames()
    {
        juce::StringArray names;
        for (const auto& f : presets().findChildFiles (juce::File::findFiles, false, "*"))
            names.add (f.getFileName());
        names.sort (false);
        return names;
    }
};

TEST_F (SaveDialogTest, AsksForANameStartingFromMyWall)
{
    auto& d = open();
    EXPECT_EQ (d.getName(), "Save Preset");
    EXPECT_EQ (d.getDescription(), "Save Preset. Name your preset:") << "JUCE reads out the title and the message";
    EXPECT_EQ (d.getAlertType(), juce::MessageBoxIconType::NoIcon);
    EXPECT_TRUE (d.isShowing());
    ASSERT_NE (d.getTextEditor ("name"), nullptr);
    EXPECT_EQ (d.getTextEditorContents ("name"), "My Wall");
    EXPECT_EQ (d.getTextEditor ("name")->getPasswordCharacter(), 0) << "the name is not hidden";
    EXPECT_EQ (d.getNumButtons(), 2);
    auto* save = button (d, "Save");
    auto* cancel = button (d, "Cancel");
    ASSERT_NE (save, nullptr);
    ASSERT_NE (cancel, nullptr);
    EXPECT_LT (save->getX(), cancel->getX()) << "Save comes first";

    // Placed over the editor, not in the middle of the screen.
    const auto offset = d.getScreenBounds().getCentre() - editor->getScreenBounds().getCentre();
    EXPECT_LE (std::abs (offset.x) + std::abs (offset.y), 2) << offset.toString();

    // Modal: a press on the panel does not reach the editor while the dialog is up.
    host->click ({ 3.0f, 3.0f });
    EXPECT_EQ (dialog(), &d);
    close (d, Closing::cancelButton);
}

// The name field has the keyboard focus as the dialog opens, with the offered name selected:
// typed letters replace it and Return saves under the typed name, and only that.
TEST_F (SaveDialogTest, TypingAtOnceReplacesTheOfferedNameAndReturnSavesIt)
{
    auto& d = openThroughThePresetMenu();
    auto* field = d.getTextEditor ("name");
    ASSERT_NE (field, nullptr);
    EXPECT_TRUE (field->hasKeyboardFocus (false)) << "focus is on "
                                                  << (juce::Component::getCurrentlyFocusedComponent() != nullptr
                                                          ? juce::Component::getCurrentlyFocusedComponent()->getName()
                                                          : juce::String ("nothing"));
    EXPECT_EQ (field->getHighlightedText(), "My Wall") << "the offered name is selected";

    type (d, "Dusk 2");
    EXPECT_EQ (field->getText(), "Dusk 2");
    close (d, Closing::returnKey);
    EXPECT_EQ (savedNames().joinIntoString (", "), "Dusk 2.xml");
}

// Tab goes from the field to "Save", then "Cancel", then back round to the field.
TEST_F (SaveDialogTest, TabMovesFromTheFieldToTheButtons)
{
    auto& d = openThroughThePresetMenu();
    auto focused = [] { return juce::Component::getCurrentlyFocusedComponent(); };
    ASSERT_EQ (focused(), d.getTextEditor ("name"));

    for (const char* next : { "Save", "Cancel" })
    {
        d.getPeer()->handleKeyPress (juce::KeyPress (juce::KeyPress::tabKey));
        EXPECT_EQ (focused(), button (d, next)) << next;
    }
    d.getPeer()->handleKeyPress (juce::KeyPress (juce::KeyPress::tabKey));
    EXPECT_EQ (focused(), d.getTextEditor ("name"));

    close (d, Closing::escapeKey);
    EXPECT_TRUE (savedNames().isEmpty());
}

TEST_F (SaveDialogTest, SaveAndReturnStoreTheTrimmedName)
{
    struct Case
    {
        const char* typed;
        Closing how;
        const char* file;
    };

    const Case cases[] = {
        { "  My Wall  ", Closing::saveButton, "My Wall.xml" },
        { "\tBig Wall \n", Closing::returnKey, "Big Wall.xml" },
        { nullptr, Closing::returnKey, "My Wall.xml" }, // the text as offered
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.file);
        presets().deleteRecursively();
        auto& d = open();
        if (c.typed != nullptr)
            d.getTextEditor ("name")->setText (c.typed);
        close (d, c.how);
        EXPECT_EQ (savedNames(), juce::StringArray (c.file));
    }
}

TEST_F (SaveDialogTest, CancelEscapeAndBlankNamesStoreNothing)
{
    struct Case
    {
        const char* typed;
        Closing how;
    };

    const Case cases[] = { { "Kept", Closing::cancelButton },
                           { "Kept", Closing::escapeKey },
                           { "   ", Closing::saveButton },
                           { "", Closing::returnKey } };

    auto* counter = new RepaintCounter();
    editor->setCachedComponentImage (counter);
    setPlain (ParameterIds::animate, 0.0f);
    editor->applyAnimateState();

    for (const auto& c : cases)
    {
        auto& d = open();
        d.getTextEditor ("name")->setText (c.typed);
        counter->wholeRepaints = 0;
        close (d, c.how);
        EXPECT_TRUE (savedNames().isEmpty()) << "'" << c.typed << "'";
        EXPECT_EQ (counter->wholeRepaints, 0) << "'" << c.typed << "'";
    }
}

TEST_F (SaveDialogTest, SavingRepaintsAndKeepsTheProgramAndName)
{
    processor.setCurrentProgram (4);
    auto* counter = new RepaintCounter();
    editor->setCachedComponentImage (counter);
    setPlain (ParameterIds::animate, 0.0f);
    editor->applyAnimateState();

    auto& d = open();
    counter->wholeRepaints = 0;
    close (d, Closing::saveButton);

    EXPECT_EQ (savedNames(), juce::StringArray ("My Wall.xml"));
    EXPECT_GE (counter->wholeRepaints, 1);
    EXPECT_EQ (processor.getCurrentProgram(), 4);
    EXPECT_EQ (processor.currentPresetName(), "Microplenk");
}

TEST_F (SaveDialogTest, SavingUnderAnExistingNameOverwritesIt)
{
    setPlain (ParameterIds::plenk, 2.0f);
    auto& first = open();
    first.getTextEditor ("name")->setText ("Twice");
    close (first, Closing::saveButton);

    setPlain (ParameterIds::plenk, 7.0f);
    auto& second = open();
    second.getTextEditor ("name")->setText (" Twice");
    close (second, Closing::returnKey);

    EXPECT_EQ (savedNames(), juce::StringArray ("Twice.xml"));
    ASSERT_EQ (processor.listUserPresets().size(), 1);

    VellomarAudioProcessor other;
    ASSERT_TRUE (other.loadUserPreset (presets().getChildFile ("Twice.xml")));
    EXPECT_NEAR (other.apvts.getRawParameterValue (ParameterIds::plenk)->load(), 7.0f, 1.0e-4f);
}

// The window closes while its dialog is up: the dialog's answer finds no editor, saves
// nothing and still removes the dialog (a dangling editor here is a use after free under
// the sanitizer).
TEST_F (SaveDialogTest, AnswerAfterTheEditorIsGoneOnlyClosesTheDialog)
{
    for (const auto how : { Closing::saveButton, Closing::returnKey, Closing::cancelButton })
    {
        if (editor == nullptr)
        {
            editor = std::make_unique<VellomarAudioProcessorEditor> (processor);
            host = std::make_unique<vtest::DesktopHost> (*editor);
        }

        auto& d = open();
        d.getTextEditor ("name")->setText ("Orphan");
        host.reset();
        editor.reset();

        close (d, how);
        EXPECT_EQ (dialog(), nullptr);
        EXPECT_TRUE (savedNames().isEmpty());
    }
}
} // namespace
