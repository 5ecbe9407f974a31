// The material preset editors, the temperature settings list and the
// steps-per-unit page against the simulated board and a main window.
#include "tests/support/machinepagetest.h"
#include "tests/support/screenshot.h"
#include "tests/support/sharedboard.h"

#include "Dialog/onebuttondialog.h"
#include "UI/abspreheat.h"
#include "UI/holdstepper.h"
#include "UI/plapreheat.h"
#include "UI/showtempsetting.h"
#include "UI/transmissionratio.h"
#include "UI/transmissionratioitem.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>

#include <algorithm>
#include <filesystem>

using namespace machinetest;
using namespace mwtest;
using namespace widgettest;

namespace {

// The tests compare the whole style sheet text, so these must match what a row sets character for
// character.
const QString kNormalValue = QStringLiteral("#label_value{color: #222222;}");
const QString kChangedValue = QStringLiteral("#label_value{color: #C2172D;}");

// Finds a widget by object name and reports the name if there is none. The failure does not stop
// the test: the null pointer goes back to the caller, so the message is what explains a crash that
// follows.
template <typename T = QToolButton>
T* child(QWidget* page, const QString& name)
{
    T* w = page->findChild<T*>(name);
    EXPECT_NE(w, nullptr) << name.toStdString();
    return w;
}

// ---- preset editors ----

enum class Material { PLA, ABS };
// The object names in the editors say Platform where this says Bed.
enum class Row { Nozzle, Bed };

// Drives both editors through their object names, which differ only in the PLA or ABS part, so one
// test body serves both materials. The temperature list and the picture tests reuse this fixture
// under other names.
class PresetEditors : public MachinePageTest
{
protected:
    // The static instance pointer is set here by the caller, before the page is shown, and the
    // tests expect it to be null again after the page has closed. Close a page before opening the
    // same material again, or the pointer to the first one is lost.
    QWidget* open(Material m)
    {
        if (m == Material::PLA) {
            PLAPreHeat::instPLAPreHeat = new PLAPreHeat(nullptr);
            PLAPreHeat::instPLAPreHeat->show();
            return PLAPreHeat::instPLAPreHeat;
        }
        ABSPreHeat::instABSPreHeat = new ABSPreHeat(nullptr);
        ABSPreHeat::instABSPreHeat->show();
        return ABSPreHeat::instABSPreHeat;
    }
    // Any page that is not the PLA editor is taken for the ABS one.
    static QString prefix(QWidget* page) { return qobject_cast<PLAPreHeat*>(page) ? "PLA" : "ABS"; }
    void chooseRow(QWidget* page, Row row)
    {
        // For the PLA page and the bed this taps show_PLA_Platform_temp.
        tap(child(page, "show_" + prefix(page) + (row == Row::Nozzle ? "_Nozzle_temp" : "_Platform_temp")));
    }
    // Taps the keys named by the characters of `keys` ('<' delete, '.' dot, 'E' Esc, 'K' OK).
    void type(QWidget* page, const QString& keys)
    {
        // A digit maps straight to its key, so '3' taps dig_3. A character outside the digits and
        // the four special ones names no key, and child() reports it.
        for (const QChar c : keys) {
            QString name = QStringLiteral("dig_") + c;
            if (c == '<')
                name = "btn_delete";
            else if (c == '.')
                name = "btn_dot";
            else if (c == 'E')
                name = "btn_esc";
            else if (c == 'K')
                name = "btn_ok";
            tap(child(page, name));
        }
    }
    QString shown(QWidget* page, Row row)
    {
        // The spelling "lable" is part of the object names and must stay as the pages have it.
        return child<QLabel>(page, row == Row::Nozzle ? "show_Nozzle_temp_lable" : "show_Platform_temp_lable")->text();
    }
    bool keypadShown(QWidget* page)
    {
        // True only when the keypad is up and the save button has made way for it. isHidden looks
        // at the widget's own state, so the answer does not depend on whether its parent is on
        // screen.
        return !child<QWidget>(page, "digital_widget")->isHidden() && child(page, "save")->isHidden();
    }
    QLineEdit* input(QWidget* page) { return child<QLineEdit>(page, "input"); }
};

// The nozzle is held to 20 to 260 and the bed to 20 to 110. The cases try values below, at and
// above the limits, and an empty entry, which gives the lower limit.
TEST_F(PresetEditors, OkTakesTheTypedValueClampedToTheHeatersRange)
{
    // 99999999999 does not fit in a 32-bit int, and the entry ends at the lower limit of 20. A
    // large number that does fit, such as 300, ends at the upper one.
    const struct {
        Material material;
        Row row;
        const char* typed;
        const char* expected;
    } cases[] = {
        {Material::PLA, Row::Nozzle, "", "20"},      {Material::PLA, Row::Nozzle, "300", "260"},
        {Material::PLA, Row::Nozzle, "5", "20"},     {Material::PLA, Row::Nozzle, "21", "21"},
        {Material::PLA, Row::Nozzle, "20", "20"},    {Material::PLA, Row::Nozzle, "260", "260"},
        {Material::PLA, Row::Nozzle, "99999999999", "20"},
        {Material::PLA, Row::Bed, "111", "110"},     {Material::PLA, Row::Bed, "110", "110"},
        {Material::PLA, Row::Bed, "", "20"},         {Material::ABS, Row::Nozzle, "300", "260"},
        {Material::ABS, Row::Bed, "111", "110"},     {Material::ABS, Row::Bed, "75", "75"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.material == Material::PLA ? "PLA " : "ABS ") +
                     (c.row == Row::Nozzle ? "nozzle " : "bed ") + c.typed);
        QWidget* page = open(c.material);
        const Row other = c.row == Row::Nozzle ? Row::Bed : Row::Nozzle;
        const QString otherBefore = shown(page, other);
        chooseRow(page, c.row);
        EXPECT_TRUE(keypadShown(page));
        // The appended K presses OK, so the empty case is OK with nothing typed.
        type(page, QString::fromLatin1(c.typed) + "K");
        EXPECT_EQ(shown(page, c.row), c.expected);
        EXPECT_EQ(shown(page, other), otherBefore);
        EXPECT_FALSE(keypadShown(page));
        EXPECT_EQ(input(page)->text(), "");
        // No message for a value out of range.
        EXPECT_EQ(OneButtonDialog::instOneButtonDialog, nullptr);
        // The event pass finishes the close before the next case opens its page, so each case
        // starts from the stored values: OK alone saves nothing.
        page->close();
        waitMs(0);
    }
    EXPECT_EQ(PLAPreHeat::instPLAPreHeat, nullptr);
    EXPECT_EQ(ABSPreHeat::instABSPreHeat, nullptr);
}

TEST_F(PresetEditors, KeysEditTheEntryAtTheCursor)
{
    QWidget* page = open(Material::PLA);
    chooseRow(page, Row::Nozzle);
    // The chosen row turns white and its value red; after OK the row goes back to grey.
    QWidget* nozzleRow = child<QWidget>(page, "nozzle_widget");
    EXPECT_EQ(nozzleRow->styleSheet(), "background-color:#FFFFFF;");
    EXPECT_EQ(child<QLabel>(page, "show_Nozzle_temp_lable")->styleSheet(), "color:#C2172D;font:16px;border:0px;");

    type(page, "12");
    // With the cursor at the start of "12", the 3 goes in front and the cursor moves behind it, to
    // position 1.
    input(page)->setCursorPosition(0);
    type(page, "3");
    EXPECT_EQ(input(page)->text(), "312");
    EXPECT_EQ(input(page)->cursorPosition(), 1);

    // Delete at the start and the dot change nothing.
    input(page)->setCursorPosition(0);
    type(page, "<.");
    EXPECT_EQ(input(page)->text(), "312");
    // Delete removes the character before the cursor.
    input(page)->setCursorPosition(2);
    // At position 2 of "312" the character before the cursor is the 1, which leaves "32" with the
    // cursor at 1. Typing 1 there restores "312".
    type(page, "<");
    EXPECT_EQ(input(page)->text(), "32");
    EXPECT_EQ(input(page)->cursorPosition(), 1);
    type(page, "1");
    EXPECT_EQ(input(page)->text(), "312");

    // 312 is above the nozzle's limit, so OK shows 260.
    type(page, "K");
    EXPECT_EQ(shown(page, Row::Nozzle), "260");
    EXPECT_EQ(nozzleRow->styleSheet(), "background-color:#f0f0f0;");

    // Esc hides the keypad and forgets the entry; the value stays.
    chooseRow(page, Row::Nozzle);
    type(page, "45E");
    EXPECT_FALSE(keypadShown(page));
    EXPECT_EQ(input(page)->text(), "");
    EXPECT_EQ(shown(page, Row::Nozzle), "260");
    chooseRow(page, Row::Nozzle);
    // OK on an empty entry gives 20. Had the 45 survived Esc, this would show 45.
    type(page, "K");
    EXPECT_EQ(shown(page, Row::Nozzle), "20") << "nothing typed after Esc";
}

// The typed text belongs to the keypad and not to a row: the 9 typed for the nozzle is applied to
// the bed, where it is raised to 20. The nozzle keeps its 200 because OK was never pressed for it.
TEST_F(PresetEditors, TheEntryFollowsARowSwitch)
{
    QWidget* page = open(Material::PLA);
    chooseRow(page, Row::Nozzle);
    type(page, "9");
    chooseRow(page, Row::Bed);
    EXPECT_EQ(input(page)->text(), "9");
    EXPECT_EQ(child<QWidget>(page, "nozzle_widget")->styleSheet(), "background-color:#f0f0f0;");
    EXPECT_EQ(child<QWidget>(page, "platform_widget")->styleSheet(), "background-color:#FFFFFF;");
    type(page, "K");
    EXPECT_EQ(shown(page, Row::Bed), "20");
    EXPECT_EQ(shown(page, Row::Nozzle), "200");
}

TEST_F(PresetEditors, SaveStoresBothValuesAndBackStoresNone)
{
    for (const Material m : {Material::PLA, Material::ABS}) {
        SCOPED_TRACE(m == Material::PLA ? "PLA" : "ABS");
        // These read the configuration anew at each call, so they give the stored value after a
        // reload.
        auto nozzle = [this, m] {
            return m == Material::PLA ? config()->getPLANozzleTemperature() : config()->getABSNozzleTemperature();
        };
        auto bed = [this, m] {
            return m == Material::PLA ? config()->getPLAPlatformTemperature() : config()->getABSPlatformTemperature();
        };
        // Taken before any page opens: the value the editor will show and later write back.
        const int nozzleShown = nozzle();

        // Back loses what was typed.
        QPointer<QWidget> page = open(m);
        chooseRow(page, Row::Bed);
        type(page, "70K");
        tap(child(page, "back"));
        // The QPointer turns null when the page is deleted, so this waits for the real end of the
        // page and not only for it to be hidden.
        waitUntil([&] { return page.isNull(); });
        // Reloading drops the values in memory, so the check reads what is really in the file.
        config()->reloadForTest();
        EXPECT_NE(bed(), 70);

        // Save writes the nozzle value it shows although only the bed changed:
        // a value stored meanwhile is overwritten.
        page = open(m);
        // The page has already read the nozzle value when 250 is stored behind its back. Storing
        // it before the page opened would make 250 the shown value and prove nothing.
        chooseRow(page, Row::Bed);
        type(page, "70K");
        if (m == Material::PLA)
            config()->setPLANozzleTemperature(250);
        else
            config()->setABSNozzleTemperature(250);
        tap(child(page, "save"));
        waitUntil([&] { return page.isNull(); });
        config()->reloadForTest();
        EXPECT_EQ(nozzle(), nozzleShown);
        EXPECT_EQ(bed(), 70);
    }
    EXPECT_EQ(PLAPreHeat::instPLAPreHeat, nullptr);
    EXPECT_EQ(ABSPreHeat::instABSPreHeat, nullptr);
}

TEST_F(PresetEditors, AConfigurationWithoutThePresetsShowsAndStoresTheDefaults)
{
    const std::string file = testsupport::sandboxPath("/opt/PROGRAM/config/config.json");
    // The temperature section is there but empty, so each preset has to come from its default.
    testsupport::writeFile(file, "{ \"temperature\" : {} }\n");
    config()->reloadForTest();

    QWidget* pla = open(Material::PLA);
    EXPECT_EQ(shown(pla, Row::Nozzle), "200");
    EXPECT_EQ(shown(pla, Row::Bed), "60");
    QWidget* abs = open(Material::ABS);
    EXPECT_EQ(shown(abs, Row::Nozzle), "230");
    EXPECT_EQ(shown(abs, Row::Bed), "100");
    // Save was never tapped: opening the editors is enough to write the defaults to the file. The
    // keys below include the spaces around the colon as the file writes them.
    const std::string stored = testsupport::readFile(file);
    for (const char* key :
         {"\"PLANozzleTemperature\" : 200", "\"PLAPlatformTemperature\" : 60", "\"ABSNozzleTemperature\" : 230",
          "\"ABSPlatformTemperature\" : 100"})
        EXPECT_NE(stored.find(key), std::string::npos) << key;
}

// ---- temperature settings list ----

using TemperatureList = PresetEditors;

// Each row has one editor, whichever column is pressed and however often. The instance pointer
// alone would not reveal a second window, so the top-level widgets are counted too.
TEST_F(TemperatureList, PressingARowOpensItsEditorOnce)
{
    auto* list = new ShowTempSetting(nullptr);
    ShowTempSetting::instShowTempSetting = list;
    list->show();
    QTableWidget* table = child<QTableWidget>(list, "tableWidget");
    ASSERT_EQ(table->rowCount(), 2);
    EXPECT_EQ(table->item(0, 1)->text(), "PLA Preheat Setting");
    EXPECT_EQ(table->item(1, 1)->text(), "ABS Preheat Setting");
    for (int r = 0; r < 2; ++r)
        EXPECT_FALSE(table->item(r, 2)->icon().isNull());

    // A press alone opens the editor; nothing waits for the release.
    const QRect first = table->visualItemRect(table->item(0, 1));
    // A table takes mouse events on its viewport, and visualItemRect gives viewport coordinates,
    // so the press goes there. No release is sent.
    QMouseEvent press(QEvent::MouseButtonPress, first.center(), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(table->viewport(), &press);
    ASSERT_NE(PLAPreHeat::instPLAPreHeat, nullptr);
    PLAPreHeat* opened = PLAPreHeat::instPLAPreHeat;
    EXPECT_TRUE(opened->isVisible());
    // A second press on the same row must keep the editor that is already open, so the pointer
    // stays the same.
    emit table->itemPressed(table->item(0, 1));
    EXPECT_EQ(PLAPreHeat::instPLAPreHeat, opened);

    emit table->itemPressed(table->item(1, 1));
    // Pressing a different column of the ABS row must not make a second editor either.
    emit table->itemPressed(table->item(1, 3));
    ASSERT_NE(ABSPreHeat::instABSPreHeat, nullptr);
    const auto top = QApplication::topLevelWidgets();
    EXPECT_EQ(std::count_if(top.begin(), top.end(), [](QWidget* w) { return qobject_cast<PLAPreHeat*>(w); }), 1);
    EXPECT_EQ(std::count_if(top.begin(), top.end(), [](QWidget* w) { return qobject_cast<ABSPreHeat*>(w); }), 1);

    // The editors stay when the list closes.
    QPointer<ShowTempSetting> watch(list);
    tap(child(list, "back"));
    waitUntil([&] { return watch.isNull(); });
    EXPECT_EQ(ShowTempSetting::instShowTempSetting, nullptr);
    // The editor is a window of its own and outlives the list that opened it.
    EXPECT_TRUE(PLAPreHeat::instPLAPreHeat->isVisible());
}

// ---- steps-per-unit page ----

class StepsPerUnit : public MachinePageTest
{
protected:
    // The page's buttons share the one-click guard, which may still be held from before the test.
    void SetUp() override
    {
        MachinePageTest::SetUp();
        ASSERT_TRUE(waitForGuardRelease());
    }
    // Sets the static instance pointer itself, as the opener of the page has to. The event pass
    // lets the page settle, since rows() depends on the positions of its rows.
    TransmissionRatio* open()
    {
        TransmissionRatio::instTransmissionRatio = new TransmissionRatio(nullptr);
        TransmissionRatio::instTransmissionRatio->show();
        waitMs(0);
        return TransmissionRatio::instTransmissionRatio;
    }
    // The rows from the top of the screen down.
    static QList<TransmissionRatioItem*> rows(TransmissionRatio* page)
    {
        // findChildren returns the rows in the order of the object tree, which need not be that on
        // screen, so they are sorted by height.
        QList<TransmissionRatioItem*> all = page->findChildren<TransmissionRatioItem*>();
        std::sort(all.begin(), all.end(), [](auto* a, auto* b) { return a->y() < b->y(); });
        return all;
    }
    static TransmissionRatioItem* row(TransmissionRatio* page, char axis)
    {
        // The place of the letter in "XYZE" is the row's place from the top, so 'E' is row 3. Any
        // other letter gives -1, which at() does not accept.
        return rows(page).at(QByteArray("XYZE").indexOf(axis));
    }
    static QPushButton* plus(TransmissionRatioItem* r) { return r->findChild<QPushButton*>("btn_add"); }
    static QPushButton* minus(TransmissionRatioItem* r) { return r->findChild<QPushButton*>("btn_sub"); }
    static QString style(TransmissionRatioItem* r) { return r->findChild<QLabel*>("label_value")->styleSheet(); }
    // Runs one repeat step by calling the stepper's slot by name, so a test can count steps
    // exactly without waiting for its timer. The ASSERT fails if the slot is renamed or no longer
    // callable that way.
    static void tick(TransmissionRatioItem* r)
    {
        HoldStepper* s = r->findChild<HoldStepper*>();
        ASSERT_TRUE(QMetaObject::invokeMethod(s, "tick", Qt::DirectConnection));
    }
    static bool held(TransmissionRatioItem* r) { return r->findChild<HoldStepper*>()->isHeld(); }
    void save(TransmissionRatio* page)
    {
        // Steps or saves just before may have left the guard held, and it would swallow this tap.
        ASSERT_TRUE(waitForGuardRelease());
        tap(page->findChild<QPushButton*>("btn_save"));
    }
    // Returns the M92 commands the board has received since its record was last cleared, in order.
    // Other traffic is left out, so an exact comparison is possible.
    std::vector<std::string> ratioCommands()
    {
        std::vector<std::string> out;
        for (const std::string& c : received())
            if (c.rfind("M92", 0) == 0)
                out.push_back(c);
        return out;
    }
};

TEST_F(StepsPerUnit, RowsShowTheStoredValuesFromXToE)
{
    // The window sends the stored ratios when it starts; clearing the record leaves only what
    // opening the page might send.
    board().clearRecord();
    TransmissionRatio* page = open();
    const auto all = rows(page);
    ASSERT_EQ(all.size(), 4);
    const char* names[] = {"Ratio X", "Ratio Y", "Ratio Z", "Ratio E"};
    const char* values[] = {"80", "80", "400", "93"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(all[i]->findChild<QLabel*>("label_name")->text(), names[i]);
        EXPECT_EQ(all[i]->getValue(), values[i]);
        EXPECT_FALSE(all[i]->isValueChang());
        EXPECT_TRUE(plus(all[i])->isEnabled());
        EXPECT_TRUE(minus(all[i])->isEnabled());
    }
    EXPECT_TRUE(ratioCommands().empty()) << "opening sends nothing";
    page->close();
    waitMs(0);

    // A stored value beyond a limit is shown as it is, with only its button
    // disabled; the first step starts from it.
    config()->setTransmissionRatio(1000, 1, 400, 7000);
    page = open();
    EXPECT_EQ(row(page, 'E')->getValue(), "7000");
    // E's 7000 lies beyond its limit of 5000, X at 1000 has no room upwards and Y at 1 has none
    // downwards. Each loses only the button that would lead further out.
    EXPECT_FALSE(plus(row(page, 'E'))->isEnabled());
    EXPECT_TRUE(minus(row(page, 'E'))->isEnabled());
    EXPECT_FALSE(plus(row(page, 'X'))->isEnabled());
    EXPECT_FALSE(minus(row(page, 'Y'))->isEnabled());
    tap(minus(row(page, 'E')));
    // The step starts from the stored value: 7000 becomes 6999 and is not pulled to 5000 first.
    EXPECT_EQ(row(page, 'E')->getValue(), "6999");
    EXPECT_TRUE(row(page, 'E')->isValueChang());
}

// Whether a row counts as changed depends on its value against the reference, not on whether it
// was pressed: 400 to 401 and back to 400 is unchanged.
TEST_F(StepsPerUnit, AValueBackAtItsReferenceIsNeitherRedNorSent)
{
    TransmissionRatio* page = open();
    TransmissionRatioItem* z = row(page, 'Z');
    tap(plus(z));
    EXPECT_EQ(z->getValue(), "401");
    EXPECT_TRUE(z->isValueChang());
    EXPECT_EQ(style(z), kChangedValue);
    tap(minus(z));
    EXPECT_EQ(z->getValue(), "400");
    EXPECT_FALSE(z->isValueChang());
    EXPECT_EQ(style(z), kNormalValue);

    // Save writes all four shown values, a value stored meanwhile included.
    config()->setTransmissionRatio(11, 12, 13, 14);
    board().clearRecord();
    // Nothing is sent because no row differs from its reference, yet all four shown values are
    // written and replace the 11, 12, 13 and 14.
    save(page);
    EXPECT_TRUE(ratioCommands().empty());
    config()->reloadForTest();
    EXPECT_EQ(config()->getTransmissionRatioX(), 80);
    EXPECT_EQ(config()->getTransmissionRatioY(), 80);
    EXPECT_EQ(config()->getTransmissionRatioZ(), 400);
    EXPECT_EQ(config()->getTransmissionRatioE(), 93);
}

TEST_F(StepsPerUnit, HoldingPlusOnEStepsByOneThenByTenUpToTheLimit)
{
    TransmissionRatio* page = open();
    TransmissionRatioItem* e = row(page, 'E');
    emit plus(e)->pressed();
    EXPECT_TRUE(held(e));
    std::vector<int> seen;
    // The events do not run inside this loop, so only the manual ticks step the value. The cap of
    // 1000 ends the loop should the hold never end by itself; about 517 ticks are needed.
    while (held(e) && seen.size() < 1000) {
        tick(e);
        seen.push_back(e->getValue().toInt());
    }
    ASSERT_GE(seen.size(), 31u);
    // From 93, the first 29 ticks add one each and reach 122. The 30th adds ten and gives 132, the
    // 31st 142, and so on by tens.
    for (int i = 0; i < 29; ++i)
        ASSERT_EQ(seen[i], 94 + i) << "tick " << i + 1;
    EXPECT_EQ(seen[29], 132);
    EXPECT_EQ(seen[30], 142);
    EXPECT_EQ(seen.back(), 5000);
    // Steps of ten from 132 arrive at 4992. The next would be 5002, so it is cut to the limit of
    // 5000, and that also ends the hold and disables the button.
    EXPECT_EQ(seen[seen.size() - 2], 4992);
    EXPECT_FALSE(plus(e)->isEnabled());
    emit plus(e)->released();
    EXPECT_EQ(e->getValue(), "5000");
    EXPECT_EQ(style(e), kChangedValue);

    // The real repeat runs while the button is held and stops at release.
    emit minus(e)->pressed();
    // The first press on minus frees plus again, before any step is seen.
    EXPECT_TRUE(plus(e)->isEnabled());
    // Here the stepper's own timer does the work: waitUntil runs the event loop, and at least two
    // steps down from 5000 are awaited.
    ASSERT_TRUE(waitUntil([&] { return e->getValue().toInt() <= 4998; }));
    emit minus(e)->released();
    const QString stopped = e->getValue();
    // The pause gives a repeat that was not stopped time to show itself.
    waitMs(300);
    EXPECT_EQ(e->getValue(), stopped);
}

TEST_F(StepsPerUnit, MinusStopsAtOneUntilPlusIsPressed)
{
    config()->setTransmissionRatioX(5);
    TransmissionRatio* page = open();
    TransmissionRatioItem* x = row(page, 'X');
    emit minus(x)->pressed();
    // Three steps take 5 to 2, where minus is still allowed. The fourth reaches 1, disables the
    // button and ends the hold while it is still pressed.
    for (int i = 0; i < 3; ++i)
        tick(x);
    EXPECT_EQ(x->getValue(), "2");
    EXPECT_TRUE(minus(x)->isEnabled());
    tick(x);
    EXPECT_EQ(x->getValue(), "1");
    EXPECT_FALSE(minus(x)->isEnabled());
    EXPECT_FALSE(held(x));
    emit minus(x)->released();
    tap(minus(x));
    EXPECT_EQ(x->getValue(), "1") << "a disabled button does nothing";

    // The tap is a press and a release together; only one of them may step, so 1 becomes 2 and not
    // 3.
    tap(plus(x));
    EXPECT_TRUE(minus(x)->isEnabled());
    EXPECT_EQ(x->getValue(), "2") << "a tap steps exactly once";
}

// X goes up twice to 82 and E down once to 92, while Y and Z stay. Only changed rows are sent, but
// all four values are stored.
TEST_F(StepsPerUnit, SaveSendsTheChangedRowsStoresAllAndConfirms)
{
    patientReplies();
    TransmissionRatio* page = open();
    tap(plus(row(page, 'X')));
    tap(plus(row(page, 'X')));
    tap(minus(row(page, 'E')));
    board().clearRecord();
    MessageCapture log;
    save(page);

    // The board knows the E axis by the letter A, so its ratio travels as M92 A92.
    EXPECT_EQ(ratioCommands(), (std::vector<std::string>{"M92 X82", "M92 A92"}));
    EXPECT_EQ(board().stepsPerUnit('X'), 82);
    EXPECT_EQ(board().stepsPerUnit('A'), 92);
    // Each reply is logged after its command.
    EXPECT_TRUE(MessageCapture::anyContains("UI/transmissionratio on_btn_save_clicked M92 X82 V13:36 backStr:  ok"));
    EXPECT_TRUE(MessageCapture::anyContains("UI/transmissionratio on_btn_save_clicked M92 A92 backStr:  ok"));
    EXPECT_FALSE(MessageCapture::anyContains("M92 Y"));
    // After a confirmed save the new values become the references, so the rows are no longer
    // marked.
    for (char axis : {'X', 'E'}) {
        EXPECT_FALSE(row(page, axis)->isValueChang());
        EXPECT_EQ(style(row(page, axis)), kNormalValue);
    }
    config()->reloadForTest();
    EXPECT_EQ(config()->getTransmissionRatioX(), 82);
    EXPECT_EQ(config()->getTransmissionRatioY(), 80);
    EXPECT_EQ(config()->getTransmissionRatioZ(), 400);
    EXPECT_EQ(config()->getTransmissionRatioE(), 92);

    ASSERT_NE(OneButtonDialog::instOneButtonDialog, nullptr);
    OneButtonDialog* message = OneButtonDialog::instOneButtonDialog;
    EXPECT_TRUE(message->isVisible());
    // Looks through all labels of the message for the full text, so a text that differs only in a
    // final full stop does not match.
    auto says = [message](const QString& text) {
        for (QLabel* l : message->findChildren<QLabel*>())
            if (l->text() == text)
                return true;
        return false;
    };
    EXPECT_TRUE(says("Parameter set successfully"));
    EXPECT_TRUE(TransmissionRatio::instTransmissionRatio) << "saving keeps the page open";

    // A second save reuses the open message; unchanged rows send nothing.
    board().clearRecord();
    save(page);
    EXPECT_TRUE(ratioCommands().empty());
    EXPECT_EQ(OneButtonDialog::instOneButtonDialog, message);
    // The second save ends its text with a full stop, and this is how the test sees that the open
    // message was given a new text.
    EXPECT_TRUE(says("Parameter set successfully."));
    const auto top = QApplication::topLevelWidgets();
    // Counting the windows shows that the second save made no further message beside the first.
    EXPECT_EQ(std::count_if(top.begin(), top.end(), [](QWidget* w) { return qobject_cast<OneButtonDialog*>(w); }), 1);
}

// Save on a silent board says it failed, stores nothing and leaves the new
// value marked; a Save once the board answers sends and stores it.
TEST_F(StepsPerUnit, SaveOnASilentBoardSaysSoAndKeepsTheOldValue)
{
    // A message left open would be taken for the one this save brings up, so it is closed first.
    if (OneButtonDialog::instOneButtonDialog)
        OneButtonDialog::instOneButtonDialog->close();
    waitMs(0);
    QPointer<TransmissionRatio> page = open();
    TransmissionRatioItem* x = row(page, 'X');
    ASSERT_TRUE(waitForGuardRelease());
    // X is stepped while the board still answers; only the save meets the silence.
    tapOnScreen(plus(x));
    EXPECT_EQ(x->getValue(), "81");
    board().setSilent(true);
    QPushButton* saveButton = page->findChild<QPushButton*>("btn_save");
    ASSERT_TRUE(waitForGuardRelease());
    // tapOnScreen returns the widget that took the tap, so this also shows that nothing lies over
    // the button.
    EXPECT_EQ(tapOnScreen(saveButton), saveButton);
    ASSERT_NE(OneButtonDialog::instOneButtonDialog, nullptr);
    EXPECT_EQ(OneButtonDialog::instOneButtonDialog->findChild<QLabel*>("label")->text(), "Parameter not set");
    OneButtonDialog::instOneButtonDialog->close();
    waitMs(0);
    config()->reloadForTest();
    EXPECT_EQ(config()->getTransmissionRatioX(), 80);
    // Without a reply the reference stays at 80, so 81 still counts as changed. That is what makes
    // the later Save send it again.
    EXPECT_TRUE(x->isValueChang()) << "the unsent value no longer shows as changed";
    board().setSilent(false);
    ASSERT_TRUE(testsupport::boardHeardAgain(board()));
    // The board itself still has 80: the failed save changed neither side.
    EXPECT_EQ(board().stepsPerUnit('X'), 80);

    patientReplies();
    board().clearRecord();
    ASSERT_TRUE(waitForGuardRelease());
    tapOnScreen(saveButton);
    // Exactly one command: the failed attempt leaves nothing behind that would be sent in
    // addition.
    EXPECT_EQ(ratioCommands(), (std::vector<std::string>{"M92 X81"}));
    EXPECT_EQ(board().stepsPerUnit('X'), 81);
    EXPECT_EQ(OneButtonDialog::instOneButtonDialog->findChild<QLabel*>("label")->text(), "Parameter set successfully");
    config()->reloadForTest();
    EXPECT_EQ(config()->getTransmissionRatioX(), 81);
    page->close();
}

TEST_F(StepsPerUnit, BackLeavesTheBoardAndTheConfigurationAlone)
{
    QPointer<TransmissionRatio> page = open();
    // Makes an unsaved change, so that leaving has something to discard.
    tap(plus(row(page, 'Y')));
    board().clearRecord();
    tap(page->findChild<QToolButton*>("back"));
    waitUntil([&] { return page.isNull(); });
    EXPECT_EQ(TransmissionRatio::instTransmissionRatio, nullptr);
    EXPECT_TRUE(ratioCommands().empty());
    config()->reloadForTest();
    EXPECT_EQ(config()->getTransmissionRatioY(), 80);
}

TEST_F(StepsPerUnit, SavedValuesReachTheBoardAfterARestart)
{
    TransmissionRatio* page = open();
    tap(minus(row(page, 'Z')));
    save(page);
    page->close();
    // The first window is destroyed before another is made, as in a restart, and the reload makes
    // the new one work from the file alone.
    window.reset();
    waitMs(0);

    config()->reloadForTest();
    createWindow();
    // The record still holds the commands from before the restart, among them the M92 Z399 of the
    // save. So the order is checked, not an exact list.
    EXPECT_TRUE(inOrder(ratioCommands(), {"M92 X80", "M92 Y80", "M92 Z399", "M92 A93"}));
    std::string status;
    // Asks the simulated board for its own state, which shows that the values were applied and not
    // only received. E appears there as A.
    ASSERT_TRUE(board().control("status", &status));
    EXPECT_NE(status.find("steps X 80 Y 80 Z 399 A 93"), std::string::npos) << status;
}

// ---- pictures ----

using Screenshots = PresetEditors;

TEST_F(Screenshots, PresetPages)
{
    SKIP_WITHOUT_SCREEN();
    auto* list = new ShowTempSetting(nullptr);
    ShowTempSetting::instShowTempSetting = list;
    list->show();
    testsupport::saveScreenshot("presets", "page-temperature-list");

    QWidget* pla = open(Material::PLA);
    testsupport::saveScreenshot("presets", "page-pla-rows");
    chooseRow(pla, Row::Nozzle);
    type(pla, "215");
    testsupport::saveScreenshot("presets", "page-pla-keypad");
    pla->close();

    QWidget* abs = open(Material::ABS);
    testsupport::saveScreenshot("presets", "page-abs-rows");
    chooseRow(abs, Row::Bed);
    type(abs, "9");
    testsupport::saveScreenshot("presets", "page-abs-keypad");
    abs->close();
    list->close();
    waitMs(0);

    // The taps above may have left the guard held.
    ASSERT_TRUE(waitForGuardRelease());
    TransmissionRatio::instTransmissionRatio = new TransmissionRatio(nullptr);
    TransmissionRatio::instTransmissionRatio->show();
    TransmissionRatioItem* z = nullptr;
    // Finds the Z row by its stored value of 400, which no other axis has; the row helpers belong
    // to the other fixture.
    for (auto* r : TransmissionRatio::instTransmissionRatio->findChildren<TransmissionRatioItem*>())
        if (r->getValue() == "400")
            z = r;
    ASSERT_NE(z, nullptr);
    // One step up marks the row as changed, so the picture shows 401 in the changed colour.
    tap(z->findChild<QPushButton*>("btn_add"));
    testsupport::saveScreenshot("presets", "page-steps-per-unit");
}

}  // namespace
