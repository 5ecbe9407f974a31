// Pictures of the control menu and the pages it opens, grabbed from the
// screen (scripts/screenshots.sh) for a look by eye.
#include "tests/control/controltest.h"

#include "UI/control.h"
#include "UI/home.h"
#include "UI/manual.h"
#include "UI/preheat.h"
#include "UI/preheatlist.h"
#include "tests/support/screenshot.h"
#include "tests/support/sharedboard.h"

#include <QPointer>

using namespace controltest;
using namespace mwtest;
using namespace widgettest;

namespace {

class Screenshots : public ControlTest
{
protected:
    // The screen as the user sees it: the home screen behind, the page on top.
    void save(QWidget* page, const QString& name)
    {
        page->show();
        waitMs(30);
        testsupport::saveScreenshot(QStringLiteral("control"), name);
    }
};

TEST_F(Screenshots, ControlPages)
{
    SKIP_WITHOUT_SCREEN();
    start();
    board().scriptReply("M105", "T:152 /0 B:48 /0", -1);
    pollOnce();

    Control* menu = new Control(nullptr);
    save(menu, "page-control");

    Manual* jog = new Manual(nullptr);
    jog->show();
    press(jog->findChild<QAbstractButton*>("Xp"));
    waitMs(150);
    release(jog->findChild<QAbstractButton*>("Xp"));
    save(jog, "page-manual-after-move");
    jog->close();

    Home* home = new Home(nullptr);
    save(home, "page-home-homing");
    ASSERT_TRUE(waitUntil([home] { return home->findChild<QAbstractButton*>("yes")->isEnabled(); }));
    save(home, "page-home-done");
    QPointer<Home> done(home);
    home->close();
    // Gone before the next page registers for homing.
    ASSERT_TRUE(waitUntil([&] { return done.isNull(); }));

    {
        // A board that does not answer: homing cannot start.
        board().setSilent(true);
        Home* failed = new Home(nullptr);
        failed->show();
        ASSERT_TRUE(waitUntil([failed] { return failed->findChild<QAbstractButton*>("yes")->isEnabled(); }));
        save(failed, "page-home-failed");
        failed->close();
        board().setSilent(false);
        ASSERT_TRUE(testsupport::boardHeardAgain(board()));
    }

    PreheatList* list = new PreheatList(nullptr);
    save(list, "page-preheatlist");

    Preheat* preheat = new Preheat(200, 60, nullptr);
    Preheat::instPreheat = preheat;
    preheat->findChild<QAbstractButton*>("platformTempPlus")->click();
    save(preheat, "page-preheat-idle");
    preheat->findChild<QAbstractButton*>("nozzleStart")->click();
    waitMs(0);
    save(preheat, "page-preheat-nozzle-heating");
    list->close();
    menu->close();
}

}  // namespace
