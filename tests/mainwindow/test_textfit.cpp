// Every text of every page and dialog, in each of the ten languages, fits
// where it is drawn: measured with the widget's own font and word wrap, a
// label's text stays inside the label and on the screen, and a button's text
// stays inside the button and off its icon. The pictures of
// scripts/screenshots.sh are for looking; this catches a cut text in CI.
#include "tests/mainwindow/mainwindowtest.h"

#include "Dialog/adjustangledialog.h"
#include "Dialog/nobuttondialog.h"
#include "Dialog/onebuttondialog.h"
#include "Dialog/onelabledialog.h"
#include "Dialog/progressdialog.h"
#include "Dialog/sendfiledialog.h"
#include "Dialog/twobuttondialog.h"
#include "UI/about.h"
#include "UI/abspreheat.h"
#include "UI/buildpreview.h"
#include "UI/buildprint.h"
#include "UI/buildsetting.h"
#include "UI/control.h"
#include "UI/factorysetting.h"
#include "UI/home.h"
#include "UI/keyboard.h"
#include "UI/language.h"
#include "UI/leveling.h"
#include "UI/loadfilament.h"
#include "UI/manual.h"
#include "UI/plapreheat.h"
#include "UI/platformlevel.h"
#include "UI/preheat.h"
#include "UI/preheatlist.h"
#include "UI/printdetail.h"
#include "UI/scanner.h"
#include "UI/setting.h"
#include "UI/showdisk.h"
#include "UI/showtempsetting.h"
#include "UI/steeringenginedebug.h"
#include "UI/transmissionratio.h"
#include "UI/udiskandlocalmemory.h"
#include "UI/unloadfilament.h"
#include "UI/update.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QFontInfo>
#include <QHash>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QPointer>
#include <QTextDocument>
#include <QTranslator>

#include <algorithm>
#include <cstdlib>
#include <functional>

using namespace mwtest;
using namespace widgettest;

namespace {

const char* const kLanguages[] = {"chinese-cn", "english", "german", "japanese", "french",
                                  "spanish",    "korean",  "thai",   "hungary",  "arabic"};

// Where a widget sits, by the object names from its window down.
QString placeOf(const QWidget* w)
{
    QStringList names;
    for (const QWidget* p = w; p; p = p->isWindow() ? nullptr : p->parentWidget())
        names.prepend(p->objectName().isEmpty() ? QString::fromLatin1(p->metaObject()->className()) : p->objectName());
    return names.join(QLatin1Char('/'));
}

// False where `rect` (in `w`'s coordinates) leaves `w` or any widget that
// holds it (there the text is cut), or comes nearer than two pixels to the
// left or right edge of its window (the screen's edge).
bool insideEveryHolder(const QWidget* w, QRect rect)
{
    for (const QWidget* p = w; p; p = p->parentWidget()) {
        if (!p->rect().contains(rect))
            return false;
        if (p->isWindow())
            return p->rect().adjusted(2, 0, -2, 0).contains(rect);
        rect.translate(p->pos());
    }
    return true;
}

QRect differing(const QImage& a, const QImage& b, QImage* mask = nullptr);

// Widens [lo, hi] by `by` pixels away from where the text is aligned, so that
// the text stays in place.
void growAway(int& lo, int& hi, int by, bool alignedLow, bool alignedHigh)
{
    if (alignedLow)
        hi += by;
    else if (alignedHigh)
        lo -= by;
    else {
        lo -= by;
        hi += by;
    }
}

// Where a label's text puts its ink, in the label's coordinates: the label is
// drawn larger (grown away from its alignment; wrapped text keeps its width)
// once with its text and once without, so what would be cut shows too.
QRect inkOf(QLabel* label)
{
    const QRect place = label->geometry();
    // A text of a right-to-left script starts at the right where the label
    // says "left", unless the label says so absolutely.
    const QString text = label->text();
    const Qt::LayoutDirection direction = text.isRightToLeft() ? Qt::RightToLeft : label->layoutDirection();
    const Qt::Alignment a = QStyle::visualAlignment(direction, label->alignment());
    int left = place.left(), right = place.right(), top = place.top(), bottom = place.bottom();
    if (!label->wordWrap())
        growAway(left, right, place.width() + 100, a & Qt::AlignLeft, a & Qt::AlignRight);
    growAway(top, bottom, place.height() + 100, a & Qt::AlignTop, a & Qt::AlignBottom);
    const QRect big(QPoint(left, top), QPoint(right, bottom));
    const QSize minimum = label->minimumSize();
    const QSize maximum = label->maximumSize();
    label->setMinimumSize(0, 0);
    label->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    label->setGeometry(big);
    const QImage withText = label->grab().toImage().convertToFormat(QImage::Format_RGB32);
    label->setText(QStringLiteral(" "));
    const QImage without = label->grab().toImage().convertToFormat(QImage::Format_RGB32);
    label->setText(text);
    label->setMinimumSize(minimum);
    label->setMaximumSize(maximum);
    label->setGeometry(place);
    return differing(withText, without).translated(big.topLeft() - place.topLeft());
}

// A label's text (plain text) inside the label's room and on the screen.
void checkLabel(QLabel* label, QStringList& misfits)
{
    const QString text = label->text();
    if (text.trimmed().isEmpty() || label->textFormat() == Qt::RichText ||
        (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text)))
        return;
    if (label->width() == 0 || label->height() == 0)
        return;  // a label the form keeps out of sight
    const int m = label->margin();
    const QRect room = label->contentsRect().adjusted(m, m, -m, -m);
    const QRect ink = inkOf(label);
    if (ink.isEmpty())
        return;
    if (!room.contains(ink))
        misfits << QStringLiteral("%1: \"%2\" takes %3x%4 at %5,%6 of a %7x%8 room")
                       .arg(placeOf(label), text)
                       .arg(ink.width())
                       .arg(ink.height())
                       .arg(ink.x() - room.x())
                       .arg(ink.y() - room.y())
                       .arg(room.width())
                       .arg(room.height());
    else if (!insideEveryHolder(label, ink))
        misfits << QStringLiteral("%1: \"%2\" is cut by what holds the label or reaches the screen's edge")
                       .arg(placeOf(label), text);
    else if (QWidget* holder = label->parentWidget()) {
        // Two pixels at least between the text and a button beside it.
        const QRect near = ink.translated(label->pos()).adjusted(-2, -2, 2, 2);
        for (QAbstractButton* button : holder->findChildren<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly))
            if (button->isVisibleTo(holder) && button->geometry().intersects(near) &&
                !button->geometry().contains(label->geometry())) {  // not a caption on its button
                misfits << QStringLiteral("%1: \"%2\" touches the button %3")
                               .arg(placeOf(label), text, button->objectName());
                break;
            }
    }
}

// The pixels where `button` draws something with the given text and icon,
// against what it draws with neither (its face alone).
QImage drawnBy(QAbstractButton* button, const QString& text, const QIcon& icon)
{
    button->setText(text);
    button->setIcon(icon);
    return button->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QRect differing(const QImage& a, const QImage& b, QImage* mask)
{
    QRect found;
    if (mask) {
        *mask = QImage(a.size(), QImage::Format_Mono);
        mask->fill(0);
    }
    for (int y = 0; y < a.height(); ++y) {
        const QRgb* pa = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const QRgb* pb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            if (pa[x] == pb[x])
                continue;
            found |= QRect(x, y, 1, 1);
            if (mask)
                mask->setPixel(x, y, 1);
        }
    }
    return found;
}

// A button's text as the style draws it: measured where the button has room
// for it (inside the button, off the icon), by drawing the button with its
// text alone, its icon alone and neither. A blank text keeps the icon where
// it is with a text; a clear picture of the icon's size keeps the text where
// it is with an icon.
void checkButton(QAbstractButton* button, QStringList& misfits)
{
    const QString text = button->text();
    if (text.trimmed().isEmpty())
        return;
    const QIcon icon = button->icon();
    const bool blocked = button->signalsBlocked();
    button->blockSignals(true);
    QPixmap clear(button->iconSize());
    clear.fill(Qt::transparent);
    const QIcon noIcon = icon.isNull() ? QIcon() : QIcon(clear);
    const QImage face = drawnBy(button, QStringLiteral(" "), noIcon);
    const QImage iconAlone = drawnBy(button, QStringLiteral(" "), icon);
    const QImage textAlone = drawnBy(button, text, noIcon);
    drawnBy(button, text, icon);
    button->blockSignals(blocked);

    QImage textMask;
    QImage iconMask;
    const QRect textRect = differing(textAlone, face, &textMask);
    const QRect iconRect = icon.isNull() ? QRect() : differing(iconAlone, face, &iconMask);
    if (textRect.isEmpty())
        return;
    // A tool button shortens a text that does not fit ("D…e"): the ink is
    // then narrower than the text's widest line.
    int widest = 0;
    const QFontMetrics metrics(button->font());
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(line.trimmed()));
    if (textRect.width() + 4 < widest)
        misfits << QStringLiteral("%1: \"%2\" is shortened to fit its %3x%4 button")
                       .arg(placeOf(button), text)
                       .arg(button->width())
                       .arg(button->height());
    // Text over a picture of the button's face (a background image) hides
    // both: under the text's ink the face is of one colour.
    {
        QHash<QRgb, int> colours;
        for (int y = textRect.top(); y <= textRect.bottom(); ++y)
            for (int x = textRect.left(); x <= textRect.right(); ++x)
                ++colours[face.pixel(x, y)];
        QRgb ground = 0;
        int most = 0;
        for (auto c = colours.cbegin(); c != colours.cend(); ++c)
            if (c.value() > most) {
                most = c.value();
                ground = c.key();
            }
        int overPicture = 0;
        for (int y = textRect.top(); y <= textRect.bottom(); ++y)
            for (int x = textRect.left(); x <= textRect.right(); ++x) {
                const QRgb f = face.pixel(x, y);
                const int d = std::abs(qRed(f) - qRed(ground)) + std::abs(qGreen(f) - qGreen(ground)) +
                              std::abs(qBlue(f) - qBlue(ground));
                if (textMask.pixelIndex(x, y) && d > 60)
                    ++overPicture;
            }
        if (overPicture > 4)
            misfits << QStringLiteral("%1: \"%2\" is drawn over a picture of its button").arg(placeOf(button), text);
    }
    // Text over the icon hides both.
    if (iconRect.intersects(textRect)) {
        const QRect both = iconRect & textRect;
        bool over = false;
        for (int y = both.top(); y <= both.bottom() && !over; ++y)
            for (int x = both.left(); x <= both.right() && !over; ++x)
                over = textMask.pixelIndex(x, y) && iconMask.pixelIndex(x, y);
        if (over)
            misfits << QStringLiteral("%1: \"%2\" is drawn over the button's icon").arg(placeOf(button), text);
    }
    // Text that reaches the button's edge runs on past it; three pixels at
    // least on each side.
    const QRect inner = button->rect().adjusted(3, 1, -3, -1);
    if (!inner.contains(textRect))
        misfits << QStringLiteral("%1: \"%2\" reaches the edge of its %3x%4 button")
                       .arg(placeOf(button), text)
                       .arg(button->width())
                       .arg(button->height());
    else if (!insideEveryHolder(button, textRect))
        misfits << QStringLiteral("%1: \"%2\" is cut by what holds the button or reaches the screen's edge")
                       .arg(placeOf(button), text);
}

// Checks every shown label and button of the shown `page`.
void checkShown(QWidget* page, const QString& name, QStringList& misfits)
{
    QStringList found;
    for (QLabel* label : page->findChildren<QLabel*>())
        if (label->isVisibleTo(page))
            checkLabel(label, found);
    for (QAbstractButton* button : page->findChildren<QAbstractButton*>())
        if (button->isVisibleTo(page))
            checkButton(button, found);
    for (const QString& f : found)
        misfits << name + QStringLiteral(": ") + f;
}

// Shows `page`, checks it and closes it.
void checkPage(QWidget* page, const QString& name, QStringList& misfits)
{
    page->show();
    waitMs(0);
    checkShown(page, name, misfits);
    page->close();
    waitMs(0);
}

class TextFit : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        loadResources();
        if (!Language::translator)
            Language::translator = new QTranslator(nullptr);
    }
    void TearDown() override
    {
        QCoreApplication::removeTranslator(Language::translator);
        Language::translator->load(QStringLiteral(":/Resource/translations/firmware_english"));
        MainWindowTest::TearDown();
    }

    void useLanguage(const QString& code)
    {
        config()->setPrinterLanguage(code.toStdString());  // pages with a font per language
        QCoreApplication::removeTranslator(Language::translator);
        ASSERT_TRUE(Language::translator->load(QStringLiteral(":/Resource/translations/firmware_") + code));
        QCoreApplication::installTranslator(Language::translator);
        window->initView();
    }
};

// The program's font is DejaVu Sans at 14 points (the device's font file
// holds it); offscreen and on the pictures' virtual screen alike.
TEST_F(TextFit, PagesMeasureWithTheDeviceFont)
{
    const QFontInfo font(QApplication::font());
    EXPECT_EQ(font.family(), QStringLiteral("DejaVu Sans"));
    // 14 points at the 96 dots per inch of both screens.
    EXPECT_EQ(font.pixelSize(), 19);
}

TEST_F(TextFit, EveryPageAndDialogInEveryLanguage)
{
    createWindow();
    pollByHand();
    Timings& t = mutableTimings();
    // Only these change (and go back): other threads read the rest.
    const Timings saved = t;
    t.printPageStartDelayMs = 3600 * 1000;  // the print page is only looked at
    t.printPageTickMs = 3600 * 1000;
    t.filamentTickMs = 3600 * 1000;
    const std::string job = testsupport::sandboxPath("/data/calibration_cube.gcode");
    testsupport::writeFile(job, "M140 S60\nM104 S210\nG28\n");

    // The texts of the wait overlays, where they are written.
    struct Overlay {
        const char* context;
        const char* text;
    };
    const Overlay overlays[] = {
        {"PlatformLevel", "Pre-adjusting, please wait..."},
        {"PlatformLevel", "Moving to point 2.\nPlease wait..."},
        {"SteeringEngineDebug", "homing, please wait..."},
        {"BuildPrint", "Pausing...\nplease wait..."},
        {"BuildPrint", "Cancelling Build..."},
        {"", "There was a problem\nwith the firmware update.\nPlease try again."},
        {"", "Repairing..."},
    };
    // The texts a page shows in one of its labels as it goes (translated in
    // the page's own context).
    struct StatusTexts {
        const char* name;
        std::function<QWidget*()> open;
        const char* label;
        const char* context;
        std::vector<const char*> texts;
    };
    const StatusTexts statusTexts[] = {
        {"update",
         [] { return new Update(false, nullptr); },
         "labelMessage",
         "Update",
         {"Poor network, please\ncheck the network and\ntry again !", "Checking version \n information...",
          "Downloading...", "Upgrade Error", "Upgrade completed, \nPlease restart the machine！"}},
        {"load",
         [] { return new LoadFilament(false, nullptr); },
         "label",
         "LoadFilament",
         {"Extruder heating...", "Preheat completed.\n Begin loading...",
          "Loading,about 1-2 minute\nPress ok when new color appears", "Abnormal temperature,\nplease check the extruder."}},
        {"unload",
         [] { return new UnloadFilament(false, nullptr); },
         "label",
         "UnloadFilament",
         {"Extruder heating...", "Unloading the filament\n about 1 minute...", "Unloading completed",
          "Abnormal temperature,\nPlease check the extruder."}},
    };

    QStringList misfits;
    for (const char* language : kLanguages) {
        const QString code = QString::fromLatin1(language);
        useLanguage(code);
        const std::vector<std::pair<const char*, std::function<QWidget*()>>> pages = {
            {"home", [this] { return window.get(); }},
            {"chooser", [] { return new UDiskAndLocalMemory(nullptr); }},
            {"setting", [] { return new Setting(nullptr); }},
            {"control", [] { return new Control(nullptr); }},
            {"leveling", [] { return new Leveling(nullptr); }},
            {"manual", [] { return new Manual(nullptr); }},
            {"home page", [] { return new Home(nullptr); }},
            {"preheat", [] { return new Preheat(200, 60, nullptr); }},
            {"preheat list", [] { return new PreheatList(nullptr); }},
            {"pla preset", [] { return new PLAPreHeat(nullptr); }},
            {"abs preset", [] { return new ABSPreHeat(nullptr); }},
            {"temperature list", [] { return new ShowTempSetting(nullptr); }},
            {"servo", [] { return new SteeringEngineDebug(nullptr); }},
            {"steps per unit", [] { return new TransmissionRatio(nullptr); }},
            {"about", [] { return new About(nullptr); }},
            {"language", [] { return new Language(nullptr); }},
            {"corners", [] { return new PlatformLevel(nullptr); }},
            {"factory setting", [] { return new FactorySetting(nullptr); }},
            {"update", [] { return new Update(false, nullptr); }},
            {"scanner", [] { return new Scanner(QStringLiteral("/dev/input/event1"), nullptr); }},
            {"browser", [] { return new ShowDisk(FROM_LOCAL_MEMORY, nullptr); }},
            {"preview", [] { return new BuildPreview(mwtest::jobFile("cube.gcode"), nullptr); }},
            {"print adjust", [] { return new PrintDetail(true, false, 0, nullptr); }},
            {"build setting", [] { return new BuildSetting(true, 0, nullptr); }},
            {"load", [] { return new LoadFilament(false, nullptr); }},
            {"unload", [] { return new UnloadFilament(false, nullptr); }},
            {"keyboard", [] { return new Keyboard(false, "name:Printer 1", nullptr); }},
            {"two buttons",
             [] {
                 return new TwoButtonDialog(QString(), QCoreApplication::translate("MainWindow", "Resume the uncompleted\nprint job?"),
                                            QCoreApplication::translate("MainWindow", "YES"),
                                            QCoreApplication::translate("MainWindow", "NO"), nullptr);
             }},
            {"one button", [] { return new OneButtonDialog("", "Mount USB disk failed!", "", nullptr); }},
            {"no button", [] { return new NoButtonDialog("Machine stoppage", "Please reboot the machine", nullptr); }},
            {"progress", [] { return new ProgressDialog("", "Copying...", nullptr); }},
            {"send file", [] { return new SendFileDialog(QStringLiteral("Receive file"), nullptr); }},
            {"adjust angle",
             [] {
                 return new AdjustAngleDialog(QStringLiteral("Warning"),
                                              QStringLiteral("Adjust servo angle to \ncomplete program upgrade"), QString(),
                                              nullptr);
             }},
        };
        for (const auto& [name, open] : pages) {
            SCOPED_TRACE(std::string(language) + " " + name);
            QWidget* page = open();
            checkPage(page, code + QStringLiteral(" ") + QString::fromLatin1(name), misfits);
        }
        ASSERT_TRUE(BuildPrint::openPage(QString::fromStdString(job), false));
        checkPage(BuildPrint::instBuildPrint, code + QStringLiteral(" print page"), misfits);

        for (const Overlay& o : overlays) {
            const QString text = *o.context ? QCoreApplication::translate(o.context, o.text) : QString::fromUtf8(o.text);
            checkPage(new OneLableDialog(text, nullptr), code + QStringLiteral(" wait overlay"), misfits);
        }
        for (const StatusTexts& page : statusTexts) {
            QPointer<QWidget> shown = page.open();
            shown->show();
            waitMs(0);
            QLabel* label = shown->findChild<QLabel*>(QString::fromLatin1(page.label));
            ASSERT_NE(label, nullptr) << page.name;
            for (const char* text : page.texts) {
                label->setText(QCoreApplication::translate(page.context, text));
                checkShown(shown, code + QStringLiteral(" ") + QString::fromLatin1(page.name), misfits);
            }
            shown->close();
            waitMs(0);
        }
    }
    t.printPageStartDelayMs = saved.printPageStartDelayMs;
    t.printPageTickMs = saved.printPageTickMs;
    t.filamentTickMs = saved.filamentTickMs;
    EXPECT_TRUE(misfits.isEmpty()) << misfits.size() << " texts do not fit:\n"
                                   << misfits.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
