// The update page following the update manager's states, its confirmation,
// back rules and completion tune, and the main window's new-version prompt.
#include "tests/mainwindow/mainwindowtest.h"

#include "Dialog/onebuttondialog.h"
#include "Dialog/twobuttondialog.h"
#include "Execute/executegetserialobject.h"
#include "UI/buildprint.h"
#include "UI/loadfilament.h"
#include "UI/unloadfilament.h"
#include "UI/update.h"
#include "UI/wifipage.h"
#include "UpdateManager/serialfirmware.h"
#include "UpdateManager/updatemanager.h"
#include "buzzer/buzzer.h"
#include "tests/support/screenshot.h"
#include "tests/support/update_service.h"

#include <QLabel>
#include <QPointer>
#include <QProgressBar>

#include <chrono>
#include <functional>
#include <filesystem>

using namespace mwtest;
using namespace widgettest;

namespace {

// Returns before the dialog exists and answers it later, so call it ahead of the step that raises
// the confirmation. The string behind `text` must outlive the answer, because the handler writes
// through that pointer.
void answerConfirmation(bool yes, QString* text);

// Fixture that drives the page from the manager's side: a test writes a state into the update
// manager, and the page picks it up on its next poll and changes its labels. Since the change
// comes with a delay, tests wait for the expected text with showsMessage() instead of reading the
// label once.
class UpdatePage : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        saved = timings();
        // With a poll every 10 ms the page follows a state set by a test almost at once;
        // ErrorEndsThePolling also counts on this short period.
        mutableTimings().updatePagePollMs = 10;
        mutableTimings().updateTuneGapMs = 100;
        createWindow();
        pollByHand();
        // Without network the page shows the poor-network text in place of the text for the state,
        // so the tests start connected.
        window->setNetworkConnectedStatus(true);
        giveTheBuzzerItsNodes();
    }
    void TearDown() override
    {
        // The dialog pointer is static and outlives the test. A confirmation left open would keep
        // the next test's page or prompt from asking.
        if (TwoButtonDialog::instTwoButtonDialog)
            TwoButtonDialog::instTwoButtonDialog->close();
        // The page goes before the window because its worker reads the window's update manager. If
        // the page has already closed itself, the pointer is null and the delete does nothing.
        delete page.data();
        MainWindowTest::TearDown();
        // Only the entries changed here: the buzzer's thread reads others.
        mutableTimings().updatePagePollMs = saved.updatePagePollMs;
        mutableTimings().updateTuneGapMs = saved.updateTuneGapMs;
    }

    // Writes the state straight into the manager, so a test can put the page in front of a state
    // without a real download leading up to it.
    void setState(update_firmware_process s) { window->updateManager->setCurrentFirmwareUpdateProcess(s); }
    update_firmware_process state()
    {
        update_firmware_process s;
        window->updateManager->getCurrentFirmwareUpdateProcess(s);
        return s;
    }
    // Set the manager's state before calling this, because the page acts on the state it finds
    // when opened: the latest version or an error makes it ask for a new check. Delete an earlier
    // page first, since `page` keeps hold of one page at a time.
    Update* open(bool autoInstall = false)
    {
        page = new Update(autoInstall, nullptr);
        Update::instUpdate = page;
        page->show();
        return page;
    }
    QLabel* label(const char* name) { return page->findChild<QLabel*>(name); }
    QString message() { return label("labelMessage")->text(); }
    // Tests `page` on every try, because the page may close itself during the wait and the label
    // would then be gone.
    bool showsMessage(const QString& text)
    {
        return waitUntil([&] { return page && message() == text; });
    }
    QProgressBar* bar() { return page->findChild<QProgressBar*>("progressBar"); }
    // Invokes the slot by name, and the direct connection runs it inside this call, so its effect
    // on the page has begun when clickBack() returns.
    void clickBack() { QMetaObject::invokeMethod(page.data(), "on_back_clicked", Qt::DirectConnection); }

    // Puts a library 2.0.0 archive of the members on disk and hands the
    // manager an offer of it; the window's new-version prompt is declined.
    std::string offerLibrary(const std::vector<testsupport::ArchiveMember>& members)
    {
        testsupport::useHostTar();
        // Kind 2 is the library package, the same number that is put in the offer's type below.
        const std::string dir = UpdateManager::kindDirectory(2);
        testsupport::makeDirs(dir);
        const std::string archive = dir + "library.tar.gz";
        testsupport::makeArchive(archive, members);
        // The digest is computed from the archive just written, so the offer matches the file on
        // disk. The state is therefore expected to be UPDATE_READY straight after checkCB(), with
        // no download to wait for.
        ziduredido::PackageInfo package;
        package.type = 2;
        package.version = "2.0.0";
        package.md5 = testsupport::md5Hex(testsupport::readFile(archive));
        package.url = "https://127.0.0.1:9/library.tar.gz";
        ziduredido::PackageUpdateInfo offer;
        offer.sessionId = "sess-1";
        offer.packages = {package};
        QString prompted;
        // Armed before checkCB(), because the offer makes the window raise its prompt.
        answerConfirmation(false, &prompted);
        window->updateManager->checkCB(offer);
        EXPECT_EQ(state(), UPDATE_READY);
        // Waiting here also keeps `prompted` alive until the handler has written to it; returning
        // earlier would leave the handler with a pointer to a dead local.
        EXPECT_TRUE(waitUntil([&] { return !prompted.isEmpty(); }));
        return archive;
    }

    // Turns null when the page is destroyed, whether by the test or by the page closing itself.
    // Several tests take isNull() as the proof that the page has closed.
    QPointer<Update> page;
    Timings saved;
};

TEST_F(UpdatePage, EachStateShowsItsText)
{
    struct Case {
        update_firmware_process state;
        const char* text;
    } cases[] = {
        {UPDATE_CHECKING, "Checking version \n information..."},
        {UPDATE_DOWNLOAD_START, "Downloading..."},
        {UPDATE_UNPACKING, "Installing..."},
        {UPDATE_INSTALLING, "Installing..."},
        {UPDATE_LATEST, "It's the latest version."},
    };
    // Opening on UPDATE_CHECKING keeps the page from asking for a check of its own, which it does
    // when it opens on the latest version or an error.
    setState(UPDATE_CHECKING);
    open();
    for (const Case& c : cases) {
        setState(c.state);
        EXPECT_TRUE(showsMessage(QString::fromUtf8(c.text))) << c.state << ": " << message().toStdString();
    }
    // The manager still holds UPDATE_LATEST from the last case, so this shows that a lost network
    // takes precedence over the state's text.
    window->setNetworkConnectedStatus(false);
    EXPECT_TRUE(showsMessage(QStringLiteral("Poor network, please\ncheck the network and\ntry again !")));
    // Without network the page keeps polling and follows the network's return.
    window->setNetworkConnectedStatus(true);
    EXPECT_TRUE(showsMessage(QStringLiteral("It's the latest version.")));
}

TEST_F(UpdatePage, OpeningAfterAnErrorOrTheLatestAsksForANewCheck)
{
    for (update_firmware_process s : {UPDATE_LATEST, UPDATE_DOWNLOAD_ERROR}) {
        setState(s);
        // Cleared first, so that a true value afterwards can only come from the page's request.
        window->updateManager->setCheckUpdateStatus(false);
        open();
        EXPECT_TRUE(waitUntil([&] { return state() == UPDATE_CHECKING; })) << s;
        EXPECT_TRUE(window->updateManager->getCheckUpdateStatus());
        EXPECT_TRUE(showsMessage(QStringLiteral("Checking version \n information...")));
        delete page.data();
    }
    // Without network nothing is asked.
    window->setNetworkConnectedStatus(false);
    setState(UPDATE_LATEST);
    window->updateManager->setCheckUpdateStatus(false);
    open();
    EXPECT_TRUE(showsMessage(QStringLiteral("Poor network, please\ncheck the network and\ntry again !")));
    // Read after the message has appeared, when the page has already looked at the network. An
    // unchanged state then means that no check was started.
    EXPECT_EQ(state(), UPDATE_LATEST);
}

TEST_F(UpdatePage, DownloadShowsTheBarAndEachPackageThenHidesItWhenReady)
{
    setState(UPDATE_DOWNLOAD_START);
    open();
    EXPECT_TRUE(showsMessage(QStringLiteral("Downloading...")));
    EXPECT_TRUE(bar()->isVisible());
    // The order must follow the values of PackageType, because the loop index is cast to that
    // type: index 2 has to be the library.
    const char* kinds[] = {"kernel downloading...", "control downloading...", "library downloading...",
                           "software downloading..."};
    setState(UPDATE_DOWNLOADING);
    // The percentages differ per package (10, 11, 12, 13), so a value left from the previous round
    // cannot satisfy the wait. For the library the bar must reach 12 and the label read "12%".
    for (int kind = 0; kind < 4; ++kind) {
        window->updateManager->setCurrentPacketDownloadProgress(static_cast<ziduredido::PackageType>(kind),
                                                                10 + kind);
        EXPECT_TRUE(showsMessage(QString::fromLatin1(kinds[kind])));
        EXPECT_TRUE(waitUntil([&] { return bar()->value() == 10 + kind; }));
        EXPECT_EQ(label("progress")->text(), QString::number(10 + kind) + "%");
        EXPECT_TRUE(label("progress")->isVisible());
    }
    // An open confirmation keeps the page from asking a second time.
    TwoButtonDialog* other = new TwoButtonDialog("Confirm", "other", "Yes", "No");
    other->show();
    setState(UPDATE_READY);
    EXPECT_TRUE(showsMessage(QStringLiteral("A new version is found.")));
    EXPECT_TRUE(waitUntil([&] { return !bar()->isVisible() && !label("progress")->isVisible(); }));
    // The static pointer still names the dialog made here, so the page has not put up its own.
    EXPECT_EQ(TwoButtonDialog::instTwoButtonDialog, other);
}

TEST_F(UpdatePage, ErrorEndsThePolling)
{
    setState(UPDATE_DOWNLOAD_START);
    open();
    // The page has to be seen in the download before the error is set; opened directly on an
    // error, it would start a new check instead.
    ASSERT_TRUE(showsMessage(QStringLiteral("Downloading...")));
    setState(UPDATE_DOWNLOAD_ERROR);
    EXPECT_TRUE(showsMessage(QStringLiteral("Upgrade Error")));
    setState(UPDATE_LATEST);
    // 100 ms covers about ten poll periods of 10 ms. A page that was still polling would have
    // switched to the latest-version text by then.
    waitMs(100);
    EXPECT_EQ(message(), QStringLiteral("Upgrade Error"));
}

TEST_F(UpdatePage, CompletionShowsTheMarkAndPlaysTheTuneThreeTimes)
{
    setState(UPDATE_COMPLETED);
    // Taken before the page opens, so the whole run of tunes lies inside the measured time. Three
    // tunes have two pauses of 100 ms between them, hence the lower limit of 200 ms.
    const auto start = std::chrono::steady_clock::now();
    open();
    EXPECT_TRUE(showsMessage(QString::fromUtf8("Upgrade completed, \nPlease restart the machine！")));
    EXPECT_TRUE(label("updateOk")->isVisible());
    buzzerPlay* buzzer = buzzerPlay::getInstance("pwm1");
    EXPECT_TRUE(waitUntil([&] { return buzzer->requestedTunesForTest().size() == 3; }));
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(200));
    EXPECT_EQ(buzzer->requestedTunesForTest(), (std::vector<buzzerPlay::TuneId>{2, 2, 2}));

    // Closing during the pauses between the tunes returns at once.
    mutableTimings().updateTuneGapMs = 1800000;
    delete page.data();
    open();
    // The three tunes of the first page remain in the record, so the fourth entry is the first
    // tune of the reopened page, which is now in its long pause.
    EXPECT_TRUE(waitUntil([&] { return buzzer->requestedTunesForTest().size() == 4; }));
    const auto closing = std::chrono::steady_clock::now();
    delete page.data();
    EXPECT_LT(std::chrono::steady_clock::now() - closing, std::chrono::milliseconds(testsupport::kHangLimitMs));
}

TEST_F(UpdatePage, BackIsIgnoredOnlyWhileInstallingOrDoneWithNetwork)
{
    // Counts through the enumeration, so the states from UPDATE_CHECKING to UPDATE_LATEST must
    // have consecutive values.
    for (int s = UPDATE_CHECKING; s <= UPDATE_LATEST; ++s) {
        for (bool network : {true, false}) {
            // A state that ends the worker or sounds the tune is not needed here.
            setState(UPDATE_CHECKING);
            window->setNetworkConnectedStatus(network);
            open();
            setState(static_cast<update_firmware_process>(s));
            clickBack();
            // Gives a page closed by the click the chance to be deleted before the pointer is
            // read.
            waitMs(0);
            // The range runs from unpacking to completed, both included, and holds with network
            // only. UPDATE_UNPACKING with network keeps the page, while the same state without
            // network lets it close.
            const bool stays = network && s >= UPDATE_UNPACKING && s <= UPDATE_COMPLETED;
            EXPECT_EQ(!page.isNull(), stays) << "state " << s << " network " << network;
            delete page.data();
        }
    }
}

// Answers the next confirmation with `yes`; records its title and text.
void answerConfirmation(bool yes, QString* text)
{
    // Waits for visibility as well as for the pointer, so the answer goes to a dialog that is
    // really on screen.
    whenReady([] { return TwoButtonDialog::instTwoButtonDialog && TwoButtonDialog::instTwoButtonDialog->isVisible(); },
              [yes, text] {
        TwoButtonDialog* confirm = TwoButtonDialog::instTwoButtonDialog;
        *text = confirm->findChild<QLabel*>("title")->text() + "|" + confirm->findChild<QLabel*>("label")->text();
        // Yes is an accept followed by the close; No is the close alone, so closing a confirmation
        // counts as declining it.
        if (yes)
            confirm->accept();
        confirm->close();
    });
}

TEST_F(UpdatePage, ReadyAsksOnceAndNoClosesThePage)
{
    setState(UPDATE_READY);
    QString asked;
    answerConfirmation(false, &asked);
    open();
    // Declining ends the page itself, and the text is compared after that because the handler has
    // filled it by then.
    EXPECT_TRUE(waitUntil([&] { return page.isNull(); }));
    EXPECT_EQ(asked, QStringLiteral("Confirm|A new version is found.\n Upgrade firmware?"));
}

TEST_F(UpdatePage, DuringAPrintAnInstallOnlyShowsTheNote)
{
    BuildPrint::instBuildPrint = new BuildPrint(jobFile("cube.gcode"), false, nullptr);
    BuildPrint::instBuildPrint->show();
    setState(UPDATE_READY);
    // Opened with autoInstall, which would otherwise go on to install; the running print turns
    // this into a note with a single button.
    open(true);
    EXPECT_TRUE(waitUntil([] { return OneButtonDialog::instOneButtonDialog != nullptr; }));
    EXPECT_EQ(OneButtonDialog::instOneButtonDialog->findChild<QLabel*>("label")->text(),
              QStringLiteral("A new version is found."));
    EXPECT_EQ(state(), UPDATE_READY);
    // The page keeps polling.
    setState(UPDATE_LATEST);
    EXPECT_TRUE(showsMessage(QStringLiteral("It's the latest version.")));
    BuildPrint::instBuildPrint->close();
    // Waits until the print page is gone, since a leftover instance would make later tests behave
    // as during a print.
    EXPECT_TRUE(waitUntil([] { return BuildPrint::instBuildPrint == nullptr; }));
}

TEST_F(UpdatePage, YesInstallsAndOnlyThenStopsThePollAndClosesTheLink)
{
    const std::string port =
        std::filesystem::canonical(ExecuteGetSerialObject()->serial()->getDevPath().toStdString());
    // The number of descriptors open on the port is the baseline, and the check below is relative
    // to it: with two open before, one must remain after the installation. At least one has to be
    // open now, or no drop could be seen.
    const int openBefore = testsupport::descriptorsOpenOn(port);
    ASSERT_GT(openBefore, 0);
    setState(UPDATE_READY);
    QString asked;
    answerConfirmation(true, &asked);
    // In place before the page opens, so that a stop of the poll during the installation is
    // counted.
    TraceCounter pollStopped(QStringLiteral("cancelUpdateStatus"));
    open();
    // Nothing to unpack: the installation passes its checks and completes.
    EXPECT_TRUE(showsMessage(QString::fromUtf8("Upgrade completed, \nPlease restart the machine！")));
    EXPECT_EQ(asked, QStringLiteral("Confirm|A new version is found.\n Upgrade firmware?"));
    EXPECT_EQ(pollStopped.count(), 1);
    EXPECT_EQ(testsupport::descriptorsOpenOn(port), openBefore - 1);
    // The back button stays without effect once done.
    clickBack();
    waitMs(0);
    EXPECT_FALSE(page.isNull());
    delete page.data();
    // Later tests find the link open again.
    ExecuteGetSerialObject()->serial()->serialCheckCode("M105");
    ExecuteGetSerialObject()->serial()->serialCheckCode("M105");
}

// The archive as a whole matches its offer and reaches UPDATE_READY; the mismatch is inside it.
// File f holds "x" while md5sum.list gives the digest of "y", so the failure comes from the
// manifest check, before the poll and the link are touched.
TEST_F(UpdatePage, YesOnAPackageFailingItsManifestKeepsThePollAndTheLink)
{
    const std::string port =
        std::filesystem::canonical(ExecuteGetSerialObject()->serial()->getDevPath().toStdString());
    const int openBefore = testsupport::descriptorsOpenOn(port);
    ASSERT_GT(openBefore, 0);
    // A library package whose manifest lists a digest its file does not have.
    const std::string archive =
        offerLibrary({{"f", "file", "x"}, {"md5sum.list", "file", testsupport::md5Hex("y") + "  f\n"}});

    QString asked;
    answerConfirmation(true, &asked);
    TraceCounter pollStopped(QStringLiteral("cancelUpdateStatus"));
    open();
    EXPECT_TRUE(showsMessage(QStringLiteral("Upgrade Error")));
    EXPECT_FALSE(asked.isEmpty());
    EXPECT_EQ(pollStopped.count(), 0);
    EXPECT_EQ(testsupport::descriptorsOpenOn(port), openBefore);
    // Emptied so that the M105 counted below was sent after the failed installation, which shows
    // that the link still works.
    board().clearRecord();
    pollOnce();
    EXPECT_TRUE(waitUntil([] { return countReceived("M105") >= 1; }));
    // Removes the archive so that it does not stay on disk for later tests.
    std::remove(archive.c_str());
}

// The installer runs after the link and the poll were closed for it: when it
// fails, the old version runs on and the main screen's poll and link come back.
TEST_F(UpdatePage, YesOnAPackageWhoseInstallerFailsShowsAnErrorAndKeepsTheOldVersion)
{
    const std::string port =
        std::filesystem::canonical(ExecuteGetSerialObject()->serial()->getDevPath().toStdString());
    const int openBefore = testsupport::descriptorsOpenOn(port);
    QString dir = QString::fromStdString(UpdateManager::kindDirectory(2));
    const QString before = getLatestVersionNumber(dir);
    // The mode 0755 makes run.sh executable, so it really runs, and its exit status 3 reports the
    // failure.
    offerLibrary({{"libx.so", "file", "x"}, {"run.sh", "file", "#!/bin/sh\nexit 3\n", "", 0755}});
    // Starts the window's own poll, so the test can see it stopped for the installer and running
    // again afterwards.
    window->resumeUpdateStatus();
    QString asked;
    answerConfirmation(true, &asked);
    TraceCounter pollStopped(QStringLiteral("cancelUpdateStatus"));
    open();
    EXPECT_TRUE(showsMessage(QStringLiteral("Upgrade Error")));
    EXPECT_EQ(state(), UPDATE_DOWNLOAD_ERROR);
    // The failure must leave no trace of 2.0.0: the newest version found is the one from before,
    // and no directory of the new version remains.
    EXPECT_EQ(getLatestVersionNumber(dir), before);
    EXPECT_FALSE(testsupport::fileExists(UpdateManager::kindDirectory(2) + "2.0.0"));
    // One stop of the poll shows that the installation got past its checks to the installer. With
    // the descriptor count back at its baseline, the link has been opened again as well.
    EXPECT_EQ(pollStopped.count(), 1);
    EXPECT_EQ(testsupport::descriptorsOpenOn(port), openBefore);
    delete page.data();
    board().clearRecord();
    board().scriptReply("M105", "T:77 /0 B:33 /0", -1);
    // Nothing here polls by hand, so two requests mean that the window's repeating poll is back.
    // The 77 of the scripted reply then has to reach the nozzle label, which proves the way back
    // too.
    EXPECT_TRUE(waitUntil([] { return countReceived("M105") >= 2; }));
    EXPECT_TRUE(waitUntil([this] { return text("nozzle_status").contains(QStringLiteral("77")); }))
        << text("nozzle_status").toStdString();
    // Ends the poll that this test resumed.
    window->cancelUpdateStatus();
    waitMs(0);
}

// Pages whose workers read the window or what it owns (the update manager,
// the Wi-Fi manager, the temperatures) end, worker joined, before the window.
TEST_F(UpdatePage, TheWindowEndsThePagesWhoseWorkersReadItBeforeItGoes)
{
    struct Case {
        const char* name;
        std::function<QWidget*()> open;
    };
    const std::vector<Case> cases = {
        {"update", [this] { return open(); }},
        {"load filament", [] { return new LoadFilament(false, nullptr); }},
        {"unload filament", [] { return new UnloadFilament(false, nullptr); }},
        {"wifi", [] { return new WIFIPage(nullptr); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every round destroys the window, so each one after the first needs a new window; the
        // first uses the one from SetUp().
        if (!window)
            createWindow();
        QPointer<QWidget> shown(c.open());
        shown->show();
        // Leaves the page's worker some time to run, so that the window is destroyed while the
        // worker is active.
        waitMs(20);
        window.reset();
        EXPECT_TRUE(shown.isNull());
        EXPECT_EQ(Update::instUpdate, nullptr);
        EXPECT_EQ(LoadFilament::instLoadFilament, nullptr);
        EXPECT_EQ(UnloadFilament::instUnloadFilament, nullptr);
        EXPECT_EQ(WIFIPage::instWIFIPage, nullptr);
        // Does nothing when the window has deleted the page. If that check failed, this removes
        // the leftover so the next round starts without it.
        delete shown.data();
    }
}

class NewVersionPrompt : public UpdatePage
{
protected:
    // Runs the window's slot inside this call. The tests read the recorded question right after it
    // without waiting, so the answer has to be armed beforehand with answerConfirmation().
    void prompt() { ASSERT_TRUE(QMetaObject::invokeMethod(window.get(), "findTheLatestFirmware", Qt::DirectConnection)); }
};

TEST_F(NewVersionPrompt, AsksAndOpensTheInstallingPageOnYes)
{
    setState(UPDATE_LATEST);
    QString asked;
    answerConfirmation(false, &asked);
    prompt();
    EXPECT_EQ(asked, QStringLiteral("Confirm|A new version is found.\n Update firmware?"));
    EXPECT_EQ(Update::instUpdate, nullptr);

    // A second signal asks again; "Yes" opens the page, which installs.
    asked.clear();
    answerConfirmation(true, &asked);
    prompt();
    EXPECT_FALSE(asked.isEmpty());
    ASSERT_NE(Update::instUpdate, nullptr);
    // The window made this page, not open(), so it is taken over here for the helpers and for
    // TearDown() to delete.
    page = Update::instUpdate;
    EXPECT_TRUE(page->isVisible());
    // The one armed answer is already used up, so reaching UPDATE_COMPLETED shows that the page
    // installs without asking again.
    setState(UPDATE_READY);
    EXPECT_TRUE(waitUntil([&] { return state() == UPDATE_COMPLETED; }));
    ExecuteGetSerialObject()->serial()->serialCheckCode("M105");
    ExecuteGetSerialObject()->serial()->serialCheckCode("M105");
}

TEST_F(NewVersionPrompt, YesWithThePageOpenStartsItsInstallation)
{
    setState(UPDATE_LATEST);
    open();
    QString asked;
    answerConfirmation(true, &asked);
    prompt();
    // The prompt must reuse the open page instead of making another. The state is read without a
    // wait, so the installation is over when prompt() returns.
    EXPECT_EQ(Update::instUpdate, page.data());
    EXPECT_EQ(state(), UPDATE_COMPLETED);
    ExecuteGetSerialObject()->serial()->serialCheckCode("M105");
    ExecuteGetSerialObject()->serial()->serialCheckCode("M105");
}

TEST_F(NewVersionPrompt, OpenDialogsOrAPrintKeepItFromAsking)
{
    // An open confirmation suppresses the prompt.
    TwoButtonDialog* other = new TwoButtonDialog("Confirm", "other", "Yes", "No");
    other->show();
    prompt();
    EXPECT_EQ(TwoButtonDialog::instTwoButtonDialog, other);
    other->close();
    // Lets the closed confirmation disappear first; while it is still there, the next prompt would
    // be suppressed by it and not by the print.
    waitMs(0);

    // During a print only the note shows; an open note takes the text.
    BuildPrint::instBuildPrint = new BuildPrint(jobFile("cube.gcode"), false, nullptr);
    BuildPrint::instBuildPrint->show();
    prompt();
    OneButtonDialog* note = OneButtonDialog::instOneButtonDialog;
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->findChild<QLabel*>("label")->text(), QStringLiteral("A new version is found."));
    // Overwritten so that finding the original text again proves the second prompt set it, in the
    // same dialog.
    note->setLabelText("something else");
    prompt();
    EXPECT_EQ(OneButtonDialog::instOneButtonDialog, note);
    EXPECT_EQ(note->findChild<QLabel*>("label")->text(), QStringLiteral("A new version is found."));
    EXPECT_EQ(TwoButtonDialog::instTwoButtonDialog, nullptr);
    EXPECT_EQ(Update::instUpdate, nullptr);
    note->close();
    BuildPrint::instBuildPrint->close();
    EXPECT_TRUE(waitUntil([] { return BuildPrint::instBuildPrint == nullptr; }));
}

// Has its own suite name, so a test filter can select or leave out the screenshots apart from the
// other tests of the page.
class ScreenshotsUpdate : public UpdatePage
{
};

TEST_F(ScreenshotsUpdate, PageStates)
{
    SKIP_WITHOUT_SCREEN();
    // Saves the picture after the text for the state has appeared; otherwise it could still show
    // the previous state.
    auto shot = [&](update_firmware_process s, const QString& text, const char* name) {
        setState(s);
        EXPECT_TRUE(showsMessage(text)) << name;
        testsupport::saveScreenshot("update", name);
    };
    setState(UPDATE_CHECKING);
    open();
    shot(UPDATE_CHECKING, QStringLiteral("Checking version \n information..."), "checking");
    // Set before the switch to UPDATE_DOWNLOADING, so the page finds the control package at 42
    // percent when it first shows that state.
    window->updateManager->setCurrentPacketDownloadProgress(ziduredido::PACKAGE_CONTROL, 42);
    shot(UPDATE_DOWNLOADING, QStringLiteral("control downloading..."), "downloading-42");
    shot(UPDATE_LATEST, QStringLiteral("It's the latest version."), "latest");
    window->setNetworkConnectedStatus(false);
    EXPECT_TRUE(showsMessage(QStringLiteral("Poor network, please\ncheck the network and\ntry again !")));
    testsupport::saveScreenshot("update", "poor-network");
    window->setNetworkConnectedStatus(true);
    delete page.data();

    // The confirmation over the page.
    setState(UPDATE_READY);
    // Runs from a timer because the confirmation comes up while the code below is opening the page
    // or waiting for it. Closing the dialog counts as No, which closes the page and ends that
    // wait.
    QTimer::singleShot(300, [] {
        testsupport::saveScreenshot("update", "confirmation");
        if (TwoButtonDialog* confirm = TwoButtonDialog::instTwoButtonDialog)
            confirm->close();
    });
    open();
    EXPECT_TRUE(waitUntil([&] { return page.isNull(); }));

    // Keeps the pauses between the tunes to 1 ms while the completed page is pictured; TearDown()
    // puts the saved value back.
    mutableTimings().updateTuneGapMs = 1;
    setState(UPDATE_COMPLETED);
    open();
    shot(UPDATE_COMPLETED, QString::fromUtf8("Upgrade completed, \nPlease restart the machine！"), "completed");
    delete page.data();
    setState(UPDATE_DOWNLOAD_START);
    open();
    EXPECT_TRUE(showsMessage(QStringLiteral("Downloading...")));
    setState(UPDATE_DOWNLOAD_ERROR);
    EXPECT_TRUE(showsMessage(QStringLiteral("Upgrade Error")));
    testsupport::saveScreenshot("update", "error");
}

}  // namespace
