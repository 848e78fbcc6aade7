// The options menu and the preset menu: what they hold, what a chosen id does, and the menus
// opened by real presses.
#include "MenuTestSupport.h"

#include "editor/MenuContents.h"
#include "editor/PluginEditor.h"
#include "ParameterIds.h"
#include "PluginProcessor.h"
#include "skin/DesignScale.h"

namespace
{
using namespace MenuContents;
using Lines = std::vector<std::string>;

// Every entry of a built menu, one line each: "id text", " [x]" when ticked, "---" for a
// separator, "> text" for a submenu followed by its own entries indented.
void describe (const juce::PopupMenu& menu, Lines& lines, const std::string& indent = {})
{
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        const std::string disabled = item.isEnabled ? "" : " [disabled]";

        if (item.isSeparator)
            lines.push_back (indent + "---");
        else if (item.subMenu != nullptr)
        {
            lines.push_back (indent + "> " + item.text.toStdString() + disabled);
            describe (*item.subMenu, lines, indent + "  ");
        }
        else
            lines.push_back (indent + std::to_string (item.itemID) + " " + item.text.toStdString()
                             + (item.isTicked ? " [x]" : "") + disabled);
    }
}

Lines describe (const juce::PopupMenu& menu)
{
    Lines lines;
    describe (menu, lines);
    return lines;
}

// The factory table's names and banks.
const PresetMenuState::Program factoryPrograms[] = {
    { "Instant Wall", false },    { "Doom Cathedral", false }, { "Double Plenk", false },  { "Delayed Reaction", false },
    { "Microplenk", false },      { "Total Overplenk", false }, { "Eight Storeys", true },  { "Molten Wall", true },
    { "Drift Reactor", true },    { "Frozen Monolith", true }, { "Cryo Cathedral", true },
};

PresetMenuState presetState (int current, juce::StringArray user, bool studio, bool animate)
{
    PresetMenuState state;
    state.programs.assign (std::begin (factoryPrograms), std::end (factoryPrograms));
    state.currentProgram = current;
    state.userPresets = std::move (user);
    state.studio = studio;
    state.animate = animate;
    return state;
}

//==============================================================================
TEST (OptionsMenuContents, FollowTheSkinTheAnimationAndAKnownUpdate)
{
    struct Case
    {
        OptionsMenuState state;
        Lines expected;
    };

    const Lines tail { "---", "5 Online Guide...", "6 Take the Tour", "7 Check for Updates...", "8 Show Presets Folder" };
    auto with = [&tail] (Lines head)
    {
        head.insert (head.end(), tail.begin(), tail.end());
        return head;
    };

    const Case cases[] = {
        // No update known: the skin switch comes first, with no separator above it.
        { { false, true, false, {} }, with ({ "3 Switch to Studio Mode", "4 Animation [x]" }) },
        { { true, false, false, "9.9" }, with ({ "3 Switch to Lab Mode", "4 Animation" }) },
        // An update known: the download item first, then a separator.
        { { false, false, true, "1.2.0" },
          with ({ "20 Update available: v1.2.0  (download)", "---", "3 Switch to Studio Mode", "4 Animation" }) },
        { { true, true, true, "10" }, with ({ "20 Update available: v10  (download)", "---", "3 Switch to Lab Mode",
                                             "4 Animation [x]" }) },
    };

    for (const auto& c : cases)
        EXPECT_EQ (describe (buildOptionsMenu (c.state)), c.expected);
}

TEST (OptionsMenuContents, IdsDecodeToTheirActions)
{
    const std::pair<int, OptionsAction> cases[] = {
        { 3, OptionsAction::switchSkin },        { 4, OptionsAction::switchAnimation },  { 5, OptionsAction::openProductPage },
        { 20, OptionsAction::openProductPage },  { 6, OptionsAction::startTour },        { 7, OptionsAction::checkForUpdates },
        { 8, OptionsAction::showPresetsFolder }, { 0, OptionsAction::none },             { 1, OptionsAction::none },
        { 2, OptionsAction::none },              { 9, OptionsAction::none },             { 19, OptionsAction::none },
        { 21, OptionsAction::none },             { -3, OptionsAction::none },            { 9011, OptionsAction::none },
    };

    for (const auto& [id, action] : cases)
        EXPECT_EQ (optionsActionFor (id), action) << id;
}

TEST (PresetMenuContents, FactoryBanksTickTheCurrentProgramOnly)
{
    const Lines expected {
        "> Factory Presets",
        "  1 Instant Wall",
        "  2 Doom Cathedral",
        "  3 Double Plenk",
        "  4 Delayed Reaction",
        "  5 Microplenk",
        "  6 Total Overplenk",
        "> Orlix Presets",
        "  7 Eight Storeys",
        "  8 Molten Wall",
        "  9 Drift Reactor",
        "  10 Frozen Monolith [x]",
        "  11 Cryo Cathedral",
        "---", // no "My Presets" without user presets
        "9001 Save Preset...",
        "9002 Show Presets Folder",
        "---",
        "9011 Switch to Studio Mode",
        "9012 Animation [x]",
        "9014 Show Tour Again",
    };

    EXPECT_EQ (describe (buildPresetMenu (presetState (9, {}, false, true))), expected);
}

TEST (PresetMenuContents, UserPresetsFollowTheBanksAndAreNeverTicked)
{
    const Lines expected {
        "> Factory Presets",
        "  1 Instant Wall",
        "  2 Doom Cathedral",
        "  3 Double Plenk",
        "  4 Delayed Reaction",
        "  5 Microplenk",
        "  6 Total Overplenk",
        "> Orlix Presets",
        "  7 Eight Storeys",
        "  8 Molten Wall",
        "  9 Drift Reactor",
        "  10 Frozen Monolith",
        "  11 Cryo Cathedral",
        "> My Presets",
        "  1000 apple",
        "  1001 Big Wall",
        "---",
        "9001 Save Preset...",
        "9002 Show Presets Folder",
        "---",
        "9011 Switch to Lab Mode",
        "9012 Animation",
        "9014 Show Tour Again",
    };

    // A user preset is loaded (no current program): nothing is ticked.
    EXPECT_EQ (describe (buildPresetMenu (presetState (-1, { "apple", "Big Wall" }, true, false))), expected);
}

TEST (PresetMenuContents, ListsNoMoreUserPresetsThanTheirIdsHold)
{
    juce::StringArray names;
    for (int j = 0; j < PresetIds::maxUserPresets + 5; ++j)
        names.add ("p" + juce::String (j));

    const auto menu = buildPresetMenu (presetState (0, names, false, true));

    int userItems = 0, lastUserId = 0;
    for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
    {
        const int id = it.getItem().itemID;
        if (id >= PresetIds::firstUserPreset && id <= PresetIds::lastUserPreset)
        {
            ++userItems;
            lastUserId = id;
        }
        EXPECT_FALSE (id > PresetIds::lastUserPreset && id < PresetIds::savePreset) << "user ids ran on to " << id;
    }

    EXPECT_EQ (userItems, 8000);
    EXPECT_EQ (lastUserId, 8999);
}

TEST (PresetMenuContents, IdsDecodeByRangeThenByValue)
{
    using Kind = PresetChoice::Kind;
    const std::pair<int, PresetChoice> cases[] = {
        { 1, { Kind::program, 0 } },         { 11, { Kind::program, 10 } },       { 999, { Kind::program, 998 } },
        { 1000, { Kind::userPreset, 0 } },   { 8999, { Kind::userPreset, 7999 } }, { 9000, {} },
        { 9001, { Kind::savePreset, 0 } },   { 9002, { Kind::showPresetsFolder, 0 } },
        { 9011, { Kind::switchSkin, 0 } },   { 9012, { Kind::switchAnimation, 0 } },
        { 9014, { Kind::startTour, 0 } },    { 9013, {} }, { 9003, {} }, { 0, {} }, { -1, {} }, { 20, { Kind::program, 19 } },
    };

    for (const auto& [id, choice] : cases)
        EXPECT_TRUE (presetChoiceFor (id) == choice) << id;
}

//==============================================================================
using etest::RepaintCounter;

class MenuHandlerTest : public vtest::EditorTestBed<>
{
protected:
    void SetUp() override
    {
        EditorTestBed::SetUp();
        presets().deleteRecursively();
        openEditor();
    }

    void TearDown() override
    {
        etest::LiveMenu::dismiss();
        closeEditor();
        presets().deleteRecursively();
        EditorTestBed::TearDown();
    }

    static juce::File presets() { return VellomarAudioProcessor::userPresetsFolder(); }

    // Stops the clock (so only the handlers repaint) and counts repaints from here on. Only
    // a visible component repaints at all.
    RepaintCounter& countRepaints()
    {
        editor->setVisible (true);
        setPlain (ParameterIds::animate, 0.0f);
        editor->applyAnimateState();
        auto* counter = new RepaintCounter();
        editor->setCachedComponentImage (counter); // which repaints once
        counter->wholeRepaints = 0;
        return *counter;
    }

    struct Snapshot
    {
        std::vector<float> values;
        int program;
        juce::String name;
        bool tour;
        bool operator== (const Snapshot& o) const
        {
            return values == o.values && program == o.program && name == o.name && tour == o.tour;
        }
    };

    Snapshot snapshot()
    {
        Snapshot s { {}, processor.getCurrentProgram(), processor.currentPresetName(),
                     editor != nullptr && editor->getTour().isVisible() };
        for (auto* p : processor.getParameters())
            s.values.push_back (p->getValue());
        return s;
    }

    void expectSkin (bool studio)
    {
        EXPECT_EQ (editor->studioMode(), studio);
        for (auto* knob : editor->getKnobs())
            EXPECT_EQ (knob->studioLook, studio);
        // Lab and studio places of the main knob at the default size.
        EXPECT_EQ (editor->getKnobs()[0]->getBounds(),
                   studio ? juce::Rectangle<int> (453, 133, 171, 171) : juce::Rectangle<int> (452, 154, 178, 178));
    }
};

const char* const productPage = "https://www.ostrell.example/products/vellomar";

TEST_F (MenuHandlerTest, SkinItemsFlipTheSkinThatIsActiveWhenChosen)
{
    for (const int id : { 3, 9011 })
    {
        SCOPED_TRACE (id);
        id == 3 ? editor->handleOptionsChoice (id) : editor->handlePresetChoice (id, {});
        expectSkin (true);
        id == 3 ? editor->handleOptionsChoice (id) : editor->handlePresetChoice (id, {});
        expectSkin (false);
    }
}

TEST_F (MenuHandlerTest, AnimationItemsSwitchTheParameterAndTheClock)
{
    for (const int id : { 4, 9012 })
    {
        SCOPED_TRACE (id);
        ASSERT_TRUE (editor->isAnimationRunning());
        id == 4 ? editor->handleOptionsChoice (id) : editor->handlePresetChoice (id, {});
        EXPECT_LE (raw (ParameterIds::animate), 0.5f);
        EXPECT_FALSE (editor->isAnimationRunning());
        id == 4 ? editor->handleOptionsChoice (id) : editor->handlePresetChoice (id, {});
        EXPECT_GT (raw (ParameterIds::animate), 0.5f);
        EXPECT_TRUE (editor->isAnimationRunning());
    }
}

TEST_F (MenuHandlerTest, TourItemsStartTheTourFromItsFirstStep)
{
    for (const int id : { 6, 9014 })
    {
        SCOPED_TRACE (id);
        editor->getTour().setVisible (false);
        ASSERT_TRUE (TourOverlay::markerFile().existsAsFile()); // seen before: it would not start by itself
        id == 6 ? editor->handleOptionsChoice (id) : editor->handlePresetChoice (id, {});
        EXPECT_TRUE (editor->getTour().isVisible());
        EXPECT_EQ (editor->getTour().getIndex(), 0);
        EXPECT_EQ (editor->getTour().getSteps().size(), 7u);
    }
}

TEST_F (MenuHandlerTest, GuideAndDownloadOpenTheProductPageInTheBrowser)
{
    etest::FakeOpener opener;
    editor->handleOptionsChoice (5);
    EXPECT_EQ (opener.opened (1), juce::StringArray (productPage));
    editor->handleOptionsChoice (20);
    EXPECT_EQ (opener.opened (2), juce::StringArray (productPage, productPage));
}

TEST_F (MenuHandlerTest, BothFolderItemsShowThePresetsFolderCreatingIt)
{
    etest::FakeOpener opener;
    const auto folder = presets();
    ASSERT_TRUE (folder.getFullPathName().startsWith (juce::String (vtest::testHome().string())));

    folder.deleteRecursively();
    editor->handleOptionsChoice (8);
    EXPECT_EQ (opener.opened (1), juce::StringArray (folder.getFullPathName()));
    EXPECT_TRUE (folder.isDirectory());

    // The preset menu's item does not repaint the window.
    auto& repaints = countRepaints();
    folder.deleteRecursively();
    editor->handlePresetChoice (9002, {});
    EXPECT_EQ (opener.opened (2), juce::StringArray (folder.getFullPathName(), folder.getFullPathName()));
    EXPECT_TRUE (folder.isDirectory());
    EXPECT_EQ (repaints.wholeRepaints, 0);
}

TEST_F (MenuHandlerTest, NoChoiceAndUnknownIdsChangeNothingAndDoNotRepaint)
{
    etest::FakeOpener opener;
    auto& repaints = countRepaints();
    const auto before = snapshot();

    for (const int id : { 0, 1, 2, 9, 19, 21, -1, 9011 })
        editor->handleOptionsChoice (id);
    for (const int id : { 0, 9000, 9003, 9013, 9015, -5 })
        editor->handlePresetChoice (id, {});

    EXPECT_TRUE (snapshot() == before);
    EXPECT_EQ (repaints.wholeRepaints, 0);
    EXPECT_FALSE (editor->isAnimationRunning());
    vtest::pumpFor (200);
    EXPECT_TRUE (opener.opened (0).isEmpty()) << "nothing should have been opened";
    EXPECT_EQ (juce::Component::getCurrentlyModalComponent(), nullptr);
}

TEST_F (MenuHandlerTest, ProgramItemsApplyTheFactoryPresetAndRepaint)
{
    auto& repaints = countRepaints();

    for (int id = 1; id <= 11; ++id)
    {
        repaints.wholeRepaints = 0;
        editor->handlePresetChoice (id, {});
        EXPECT_EQ (processor.getCurrentProgram(), id - 1);
        EXPECT_EQ (processor.currentPresetName(), juce::String (factoryPrograms[id - 1].name));
        // (with the clock stopped each knob that moves repaints too)
        EXPECT_GE (repaints.wholeRepaints, 1) << id;
    }

    // A program the table does not have is ignored; the editor repaints all the same.
    const auto before = snapshot();
    repaints.wholeRepaints = 0;
    editor->handlePresetChoice (12, {});
    editor->handlePresetChoice (999, {});
    EXPECT_TRUE (snapshot() == before);
    EXPECT_EQ (repaints.wholeRepaints, 2);
}

TEST_F (MenuHandlerTest, UserItemsLoadFromTheListTheMenuWasBuiltFrom)
{
    setPlain (ParameterIds::plenk, 2.0f);
    ASSERT_TRUE (processor.saveUserPreset ("Alpha"));
    setPlain (ParameterIds::plenk, 6.0f);
    ASSERT_TRUE (processor.saveUserPreset ("beta"));
    const auto list = processor.listUserPresets();
    ASSERT_EQ (list.size(), 2);

    setPlain (ParameterIds::plenk, 4.0f);
    editor->handlePresetChoice (1000, list);
    EXPECT_NEAR (raw (ParameterIds::plenk), 2.0f, 1.0e-4f);
    EXPECT_EQ (processor.getCurrentProgram(), -1);
    EXPECT_EQ (processor.currentPresetName(), "Alpha");

    // A file added after the menu was built is not in its list; the folder order changes,
    // the id still means what the menu showed.
    ASSERT_TRUE (processor.saveUserPreset ("Aardvark"));
    editor->handlePresetChoice (1001, list);
    EXPECT_EQ (processor.currentPresetName(), "beta");
    EXPECT_NEAR (raw (ParameterIds::plenk), 6.0f, 1.0e-4f);
}

TEST_F (MenuHandlerTest, MissingOrUnlistedUserPresetsChangeNothingButRepaint)
{
    ASSERT_TRUE (processor.saveUserPreset ("Gone"));
    const auto list = processor.listUserPresets();
    processor.setCurrentProgram (3);
    setPlain (ParameterIds::plenk, 5.0f);
    auto& repaints = countRepaints();
    const auto before = snapshot();

    ASSERT_TRUE (list[0].deleteFile());
    editor->handlePresetChoice (1000, list); // deleted after the menu opened
    editor->handlePresetChoice (1001, list); // beyond the list
    editor->handlePresetChoice (8999, {});

    EXPECT_TRUE (snapshot() == before);
    EXPECT_GE (repaints.wholeRepaints, 3); // each brings the skin and the clock to the window
}

TEST_F (MenuHandlerTest, LoadingAUserPresetBringsItsSkinAndAnimationToTheWindow)
{
    // Saved in the studio skin with the animation off...
    setPlain (ParameterIds::studio, 1.0f);
    setPlain (ParameterIds::animate, 0.0f);
    ASSERT_TRUE (processor.saveUserPreset ("Studio still"));
    setPlain (ParameterIds::studio, 0.0f);
    setPlain (ParameterIds::animate, 1.0f);
    ASSERT_TRUE (processor.saveUserPreset ("Lab moving"));
    const auto list = processor.listUserPresets();
    ASSERT_EQ (list[1].getFileNameWithoutExtension(), "Studio still");

    // ...while the window shows the lab skin, animated.
    editor->updateModeVisibility();
    editor->applyAnimateState();
    expectSkin (false);
    ASSERT_TRUE (editor->isAnimationRunning());

    editor->handlePresetChoice (1001, list);
    expectSkin (true);
    EXPECT_FALSE (editor->isAnimationRunning());

    editor->handlePresetChoice (1000, list);
    expectSkin (false);
    EXPECT_TRUE (editor->isAnimationRunning());
}

// Opening the dialog changes nothing in the window, so it is not repainted.
TEST_F (MenuHandlerTest, SaveItemOpensTheNameDialog)
{
    auto& repaints = countRepaints();
    editor->handlePresetChoice (9001, {});
    EXPECT_EQ (repaints.wholeRepaints, 0);
    auto* dialog = dynamic_cast<juce::AlertWindow*> (juce::Component::getCurrentlyModalComponent());
    ASSERT_NE (dialog, nullptr);
    EXPECT_EQ (dialog->getName(), "Save Preset");
    dialog->exitModalState (0);
    EXPECT_TRUE (vtest::pumpUntil ([] { return juce::Component::getCurrentlyModalComponent() == nullptr; }));
}

//==============================================================================
// The menus as a press opens them: the live window's items, its place on the screen, and
// a choice made through it.
TEST_F (MenuHandlerTest, PressedMenusShowTheCurrentStateAtTheirAnchors)
{
    ASSERT_TRUE (processor.saveUserPreset ("Mine"));
    processor.setCurrentProgram (7);
    showOnDesktop();
    const auto scale = DesignScale::forWindow (editor->getWidth(), editor->getHeight());

    // Lab options button (1196, 108, 132, 34).
    host->click (scale.point (1196 + 66, 108 + 17));
    EXPECT_EQ (etest::LiveMenu::items(), (Lines { "Switch to Studio Mode", "Animation [x]", "Online Guide...", "Take the Tour",
                                                  "Check for Updates...", "Show Presets Folder" }));
    ASSERT_NE (etest::LiveMenu::find(), nullptr);
    const auto optionsAnchor = editor->localAreaToGlobal (scale.rect (1196, 108, 132, 34).toNearestInt());
    EXPECT_EQ (etest::LiveMenu::find()->getScreenBounds().getTopLeft(), optionsAnchor.getBottomLeft());
    ASSERT_TRUE (etest::LiveMenu::dismiss());

    // Lab preset bar (516, 975, 354, 45), middle: the menu drops from the arrow's fixed place.
    host->click (scale.point (516 + 177, 975 + 22));
    EXPECT_EQ (etest::LiveMenu::items(), (Lines { "Factory Presets >", "Orlix Presets >", "My Presets >", "Save Preset...",
                                                  "Show Presets Folder", "Switch to Studio Mode", "Animation [x]",
                                                  "Show Tour Again" }));
    ASSERT_NE (etest::LiveMenu::find(), nullptr);
    const auto arrowAnchor = editor->localAreaToGlobal (scale.rect (765, 518, 26, 22).toNearestInt());
    EXPECT_EQ (etest::LiveMenu::find()->getScreenBounds().getTopLeft(), arrowAnchor.getBottomLeft());

    // Choosing through the window acts once the menu has closed.
    ASSERT_TRUE (etest::LiveMenu::choose ("Switch to Studio Mode"));
    EXPECT_TRUE (vtest::pumpUntil ([this] { return editor->studioMode(); }));
    expectSkin (true);
    EXPECT_TRUE (etest::LiveMenu::dismiss());
}

// Both menus drop from a screen area rounded to whole pixels, in their own order: the options
// menu moves the options rectangle to the screen and then rounds it, the preset menu rounds
// its anchor in the window and then moves it. In the studio skin at 724 x 543 the options
// rectangle is (594, 55.5, 66, 17) and the preset bar (437, 399.5, 261.5, 26.5); with the
// window at the odd screen row 101 a .5 rounds to the even neighbour at a different place
// in the two orders.
TEST_F (MenuHandlerTest, MenusRoundTheirScreenAreasInTheirOwnOrder)
{
    setPlain (ParameterIds::studio, 1.0f);
    editor->updateModeVisibility();
    editor->setSize (724, 543);
    editor->setTopLeftPosition (37, 101);
    showOnDesktop();
    ASSERT_EQ (editor->getScreenPosition(), juce::Point<int> (37, 101));
    ASSERT_EQ (editor->optionsRect(), juce::Rectangle<float> (594.0f, 55.5f, 66.0f, 17.0f));
    ASSERT_EQ (editor->presetBarRect(), juce::Rectangle<float> (437.0f, 399.5f, 261.5f, 26.5f));

    // Options: (631, 156.5, 66, 17) on the screen gives (631, 156, 66, 17); rounding first
    // would give (594, 56) + (37, 101) = (631, 157).
    editor->openOptionsMenu();
    ASSERT_TRUE (vtest::pumpUntil (etest::LiveMenu::isOpen));
    EXPECT_EQ (etest::LiveMenu::items().front(), "Switch to Lab Mode");
    EXPECT_EQ (etest::LiveMenu::find()->getScreenBounds().getTopLeft(), juce::Point<int> (631, 156 + 17));
    ASSERT_TRUE (etest::LiveMenu::dismiss());

    // Preset bar: (437, 400, 262, 26) in the window, moved to (474, 501); moving first would
    // give (474, 500.5) and so row 500.
    editor->openPresetMenu();
    ASSERT_TRUE (vtest::pumpUntil (etest::LiveMenu::isOpen));
    EXPECT_EQ (etest::LiveMenu::items().front(), "Factory Presets >");
    EXPECT_EQ (etest::LiveMenu::find()->getScreenBounds().getTopLeft(), juce::Point<int> (474, 501 + 26));
}

// The preset menu a press opens lists what the processor holds: each bank with the current
// program ticked, the user presets by file name. An item of "My Presets" means the file the
// menu showed, even when the folder changes while the menu is open.
TEST_F (MenuHandlerTest, PressedPresetMenuListsTheProcessorsPresetsAndKeepsItsList)
{
    processor.setCurrentProgram (8);
    setPlain (ParameterIds::plenk, 2.0f);
    ASSERT_TRUE (processor.saveUserPreset ("Alpha"));
    setPlain (ParameterIds::plenk, 6.0f);
    ASSERT_TRUE (processor.saveUserPreset ("beta"));
    ASSERT_EQ (processor.getCurrentProgram(), 8);
    showOnDesktop();
    const auto scale = DesignScale::forWindow (editor->getWidth(), editor->getHeight());

    // Lab preset bar (516, 975, 354, 45), middle.
    host->click (scale.point (516 + 177, 975 + 22));
    ASSERT_TRUE (etest::LiveMenu::isOpen());

    const std::pair<const char*, Lines> banks[] = {
        { "Factory Presets",
          { "Instant Wall", "Doom Cathedral", "Double Plenk", "Delayed Reaction", "Microplenk", "Total Overplenk" } },
        { "Orlix Presets", { "Eight Storeys", "Molten Wall", "Drift Reactor [x]", "Frozen Monolith", "Cryo Cathedral" } },
        { "My Presets", { "Alpha", "beta" } },
    };

    juce::Component* submenu = nullptr;
    for (const auto& [bank, expected] : banks)
    {
        submenu = etest::LiveMenu::openSubMenu (bank);
        ASSERT_NE (submenu, nullptr) << bank;
        EXPECT_EQ (etest::LiveMenu::items (submenu), expected) << bank;
    }

    // Sorted first, so a fresh look at the folder would put "Alpha" where "beta" was.
    ASSERT_TRUE (processor.saveUserPreset ("Aardvark"));
    ASSERT_TRUE (etest::LiveMenu::choose ("beta", submenu));
    EXPECT_TRUE (vtest::pumpUntil ([this] { return processor.getCurrentProgram() == -1; }));
    EXPECT_EQ (processor.currentPresetName(), "beta");
    EXPECT_NEAR (raw (ParameterIds::plenk), 6.0f, 1.0e-4f);
}

// Waits until the checks the editors started have reported, so none lands in the middle of a
// test.
void settleUpdateChecks()
{
    ASSERT_TRUE (vtest::pumpUntil ([] { return VellomarAudioProcessorEditor::updateChecksUnderWay() == 0; }));
    // Their results come before a marker posted after them.
    auto reached = std::make_shared<bool> (false);
    juce::MessageManager::callAsync ([reached] { *reached = true; });
    ASSERT_TRUE (vtest::pumpUntil ([reached] { return *reached; }));
}

// With an update known, the options menu a press opens leads with the download item, which
// opens the product page.
TEST_F (MenuHandlerTest, PressedOptionsMenuLeadsWithAKnownUpdate)
{
    etest::FakeOpener opener;
    setPlain (ParameterIds::studio, 1.0f);
    editor->updateModeVisibility();
    ASSERT_NO_FATAL_FAILURE (settleUpdateChecks());
    editor->setUpdateAvailableForReview ("3.1.4");
    showOnDesktop();
    const auto scale = DesignScale::forWindow (editor->getWidth(), editor->getHeight());

    // Studio options button (1188, 111, 132, 34).
    host->click (scale.point (1188 + 66, 111 + 17));
    EXPECT_EQ (etest::LiveMenu::items(),
               (Lines { "Update available: v3.1.4  (download)", "Switch to Lab Mode", "Animation [x]", "Online Guide...",
                        "Take the Tour", "Check for Updates...", "Show Presets Folder" }));

    ASSERT_TRUE (etest::LiveMenu::choose ("Update available: v3.1.4  (download)"));
    EXPECT_EQ (opener.opened (1), juce::StringArray (productPage));
}

// "Check for Updates..." runs a check that reports in a box, also when nothing can be
// fetched (the test editors read a file that is not there): then the box says the check
// failed.
TEST_F (MenuHandlerTest, CheckForUpdatesItemReportsInABox)
{
    ASSERT_NO_FATAL_FAILURE (settleUpdateChecks());
    ASSERT_EQ (juce::Component::getCurrentlyModalComponent(), nullptr) << "the check at construction is silent";

    editor->handleOptionsChoice (7);
    auto box = [] { return dynamic_cast<juce::AlertWindow*> (juce::Component::getCurrentlyModalComponent()); };
    ASSERT_TRUE (vtest::pumpUntil ([&box] { return box() != nullptr; }));
    EXPECT_EQ (box()->getName(), "Couldn't check for updates");

    box()->exitModalState (0);
    EXPECT_TRUE (vtest::pumpUntil ([&box] { return box() == nullptr; }));
}

// A menu still open when the window closes: the choice arrives for an editor that is gone
// and must be dropped (a dangling editor here is a use after free under the sanitizer).
TEST_F (MenuHandlerTest, ChoicesArrivingAfterTheEditorIsGoneAreDropped)
{
    showOnDesktop();
    const auto scale = DesignScale::forWindow (editor->getWidth(), editor->getHeight());
    const auto before = snapshot();

    struct Case
    {
        Layout::Rect pressed;
        const char* item;
    };

    const Case cases[] = { { { 1196, 108, 132, 34 }, "Switch to Studio Mode" }, // options button
                           { { 1196, 108, 132, 34 }, "Animation" },
                           { { 516, 975, 354, 45 }, "Switch to Studio Mode" },   // preset bar
                           { { 516, 975, 354, 45 }, "Save Preset..." } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.item);
        if (editor == nullptr)
        {
            editor = std::make_unique<VellomarAudioProcessorEditor> (processor);
            showOnDesktop();
        }

        host->click (scale.point (c.pressed.x + c.pressed.w / 2, c.pressed.y + c.pressed.h / 2));
        ASSERT_TRUE (etest::LiveMenu::choose (c.item));

        host.reset();
        editor.reset();

        vtest::pumpUntil ([] { return ! etest::LiveMenu::isOpen(); });
        vtest::pumpFor (100);
        EXPECT_EQ (juce::Component::getCurrentlyModalComponent(), nullptr) << "a dialog opened for a closed window";
        EXPECT_TRUE (snapshot() == before) << "a choice reached a closed window";
    }
}
} // namespace

namespace
{
using etest::ProcessorWithoutSwitches;

// Without "studio" and "animate" the skin and animation items set nothing, and still lay
// the window out, apply the clock (a missing switch counts as on) and repaint.
TEST (MenuFallbacks, SwitchItemsWithoutTheirParametersStillCloseTheirStep)
{
    TourOverlay::markSeen();
    ProcessorWithoutSwitches processor;
    VellomarAudioProcessorEditor editor (processor);
    editor.setVisible (true);
    auto* counter = new RepaintCounter();
    editor.setCachedComponentImage (counter);

    for (const int id : { 3, 4, 9011, 9012 })
    {
        SCOPED_TRACE (id);
        counter->wholeRepaints = 0;
        id < 9000 ? editor.handleOptionsChoice (id) : editor.handlePresetChoice (id, {});
        EXPECT_GE (counter->wholeRepaints, 1);
        EXPECT_FALSE (editor.studioMode());
        EXPECT_TRUE (editor.isAnimationRunning());
        EXPECT_EQ (editor.getKnobs()[0]->getBounds(), juce::Rectangle<int> (452, 154, 178, 178));
    }

    TourOverlay::markerFile().deleteFile();
}
} // namespace
