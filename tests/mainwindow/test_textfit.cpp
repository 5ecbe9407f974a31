// Every text of every page and dialog, in each of the ten languages (one test
// each), fits where it is drawn: measured with the widget's own font and word
// wrap, a label's text (plain or rich) stays inside the label and on the
// screen, a button's text stays inside the button and off its icon, a table
// row's text inside its cell. Beside that, what a look at the screen would
// catch: a row of buttons in one type, a column of labels that lines up in
// every script, a percentage that says what its bar shows, and a row's icon
// that keeps its colours when the row is selected. The pages are opened in
// their later states too (second pages, print states, messages). The
// pictures of scripts/screenshots.sh are for looking; this catches it in CI.
#include "tests/mainwindow/mainwindowtest.h"

#include "Dialog/adjustangledialog.h"
#include "Dialog/nobuttondialog.h"
#include "Dialog/onebuttondialog.h"
#include "Dialog/onelabledialog.h"
#include "Dialog/progressdialog.h"
#include "Dialog/sendfiledialog.h"
#include "Dialog/tempadajustdialog.h"
#include "Execute/executereturnhome.h"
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
#include "UI/showdiskitem.h"
#include "UI/showdisk.h"
#include "UI/showtempsetting.h"
#include "UI/steeringenginedebug.h"
#include "UI/transmissionratio.h"
#include "UI/udiskandlocalmemory.h"
#include "UI/unloadfilament.h"
#include "UI/update.h"
#include "UI/wifipage.h"
#include "UI/zcalibration.h"
#include "tests/support/fake_wifi.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QFontInfo>
#include <QHash>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QMap>
#include <QMouseEvent>
#include <QPointer>
#include <QProgressBar>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTextDocument>
#include <QToolButton>
#include <QTranslator>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <tuple>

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

bool isRichText(const QLabel* label)
{
    return label->textFormat() == Qt::RichText ||
           (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
}

// A label's text inside the label's room and on the screen. Returns where
// its ink is (in the label's coordinates; empty for no text).
QRect checkLabel(QLabel* label, QStringList& misfits)
{
    const QString text = label->text();
    if (text.trimmed().isEmpty())
        return QRect();
    if (label->width() == 0 || label->height() == 0)
        return QRect();  // a label the form keeps out of sight
    const int m = label->margin();
    const QRect room = label->contentsRect().adjusted(m, m, -m, -m);
    const QRect ink = inkOf(label);
    if (ink.isEmpty())
        return ink;
    // Line breaks written for one language and a line too wide for the
    // label in another: the label wraps inside the lines, and a word stands
    // alone on a line of its own.
    if (label->wordWrap() && !isRichText(label) && text.contains(QLatin1Char('\n'))) {
        for (const QString& line : text.split(QLatin1Char('\n')))
            if (label->fontMetrics().horizontalAdvance(line.trimmed()) > room.width()) {
                misfits << QStringLiteral("%1: the line \"%2\" of \"%3\" is wider than the label and wraps on its own")
                               .arg(placeOf(label), line.trimmed(), text);
                break;
            }
    }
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
    return ink;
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
    // The ink's width, as the text shows: "&&" shows one "&", and a wide
    // character ("！") may hold a narrow mark.
    int widest = 0;
    const QFontMetrics metrics(button->font());
    QString shown = text;
    shown.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(QLatin1Char('&')).replace(QLatin1Char('\x01'), QLatin1Char('&'));
    for (const QString& line : shown.split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.boundingRect(line.trimmed()).width());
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
    // Text that reaches the button's edge runs on past it: three pixels at
    // least on each side, two above and below (marks above a letter count).
    // A button with no face of its own (drawn as a line of text) may start
    // its text at its side.
    bool faceless = true;
    for (int y = 0; y < face.height() && faceless; ++y)
        for (int x = 0; x < face.width() && faceless; ++x)
            faceless = face.pixel(x, y) == face.pixel(0, 0);
    const int side = faceless ? 0 : 3;
    const QRect inner = button->rect().adjusted(side, 2, -side, -2);
    if (!inner.contains(textRect))
        misfits << QStringLiteral("%1: \"%2\" reaches the edge of its %3x%4 button (ink %5x%6 at %7,%8)")
                       .arg(placeOf(button), text)
                       .arg(button->width())
                       .arg(button->height())
                       .arg(textRect.width())
                       .arg(textRect.height())
                       .arg(textRect.x())
                       .arg(textRect.y());
    else if (!insideEveryHolder(button, textRect))
        misfits << QStringLiteral("%1: \"%2\" is cut by what holds the button or reaches the screen's edge")
                       .arg(placeOf(button), text);
}

// The rows of a table: each text inside its cell (beside the cell's icon),
// as the item delegate lays it out, and each icon the same picture in a
// selected row (the style would tint it in a colour of its own).
void checkTable(QTableWidget* table, QStringList& misfits)
{
    table->ensurePolished();
    const int margin = table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1;
    for (int r = 0; r < table->rowCount(); ++r)
        for (int c = 0; c < table->columnCount(); ++c) {
            QTableWidgetItem* item = table->item(r, c);
            if (!item)
                continue;
            const QRect cell = table->visualItemRect(item);
            if (cell.width() <= 0 || cell.height() <= 0)
                continue;
            const QIcon icon = item->icon();
            const QString text = item->text();
            if (!text.trimmed().isEmpty()) {
                const QFontMetrics metrics(item->data(Qt::FontRole).isValid() ? item->font() : table->font());
                int widest = 0;
                const QStringList lines = text.split(QLatin1Char('\n'));
                for (const QString& line : lines)
                    widest = std::max(widest, metrics.horizontalAdvance(line));
                int room = cell.width() - 2 * margin;
                if (!icon.isNull())
                    room -= table->iconSize().width() + 2 * margin;
                if (widest > room || metrics.height() * lines.size() > cell.height())
                    misfits << QStringLiteral("%1 row %2: \"%3\" takes %4 of a %5x%6 cell")
                                   .arg(placeOf(table))
                                   .arg(r + 1)
                                   .arg(text)
                                   .arg(widest)
                                   .arg(room)
                                   .arg(cell.height());
            }
            if (!icon.isNull()) {
                const QImage normal = icon.pixmap(table->iconSize(), QIcon::Normal).toImage();
                const QImage selected = icon.pixmap(table->iconSize(), QIcon::Selected).toImage();
                if (normal != selected)
                    misfits << QStringLiteral("%1 row %2: the icon changes its colours when the row is selected")
                                   .arg(placeOf(table))
                                   .arg(r + 1);
            }
        }
}

// The buttons with a text side by side in one row (one holder, one top edge
// and height) show it in one type size.
void checkButtonRows(const QList<QAbstractButton*>& buttons, QStringList& misfits)
{
    QMap<std::tuple<const QWidget*, int, int>, QList<QAbstractButton*>> rows;
    for (QAbstractButton* b : buttons)
        if (!b->text().trimmed().isEmpty())
            rows[{b->parentWidget(), b->y(), b->height()}] << b;
    for (const QList<QAbstractButton*>& row : rows) {
        QStringList sizes;
        bool differ = false;
        for (QAbstractButton* b : row) {
            const int size = QFontInfo(b->font()).pixelSize();
            differ = differ || size != QFontInfo(row.first()->font()).pixelSize();
            sizes << QStringLiteral("\"%1\" %2 px").arg(b->text()).arg(size);
        }
        if (differ)
            misfits << QStringLiteral("%1: a row of buttons in several type sizes: %2")
                           .arg(placeOf(row.first()->parentWidget()), sizes.join(QStringLiteral(", ")));
    }
}

// Labels one above the other that the form aligns at one edge (left or
// right) show their texts lined up there, in a right-to-left script too.
// `inks` holds each label's ink in its holder's coordinates.
void checkColumns(const QList<std::pair<QLabel*, QRect>>& inks, QStringList& misfits)
{
    for (const auto& [upper, upperInk] : inks)
        for (const auto& [lower, lowerInk] : inks) {
            if (upper == lower || upper->parentWidget() != lower->parentWidget())
                continue;
            const int gap = lower->y() - (upper->y() + upper->height());
            if (gap < -2 || gap > 8)
                continue;
            const Qt::Alignment a = upper->alignment() & Qt::AlignHorizontal_Mask;
            const Qt::Alignment b = lower->alignment() & Qt::AlignHorizontal_Mask;
            int apart = 0;
            if ((a & Qt::AlignLeft) && (b & Qt::AlignLeft) && upper->x() == lower->x())
                apart = std::abs(upperInk.left() - lowerInk.left());
            else if ((a & Qt::AlignRight) && (b & Qt::AlignRight) && upper->geometry().right() == lower->geometry().right())
                apart = std::abs(upperInk.right() - lowerInk.right());
            if (apart > 3)
                misfits << QStringLiteral("%1: \"%2\" does not line up with \"%3\" above it (%4 px apart)")
                               .arg(placeOf(lower), lower->text(), upper->text())
                               .arg(apart);
        }
}

// A percentage shown beside a bar (below or above it, within its width)
// says what the bar shows.
void checkBars(QWidget* page, QStringList& misfits)
{
    static const QRegularExpression percent(QStringLiteral("^\\s*(\\d+)\\s*%\\s*$"));
    for (QProgressBar* bar : page->findChildren<QProgressBar*>()) {
        if (!bar->isVisibleTo(page) || bar->maximum() <= bar->minimum())
            continue;
        const int shown = (bar->value() - bar->minimum()) * 100 / (bar->maximum() - bar->minimum());
        for (QLabel* label : bar->parentWidget()->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) {
            const QRegularExpressionMatch m = percent.match(label->text());
            const QRect near = bar->geometry().adjusted(0, -20, 0, 20);
            if (label->isVisibleTo(page) && near.contains(label->geometry().center()) && m.hasMatch() &&
                m.captured(1).toInt() != shown)
                misfits << QStringLiteral("%1: \"%2\" beside a bar at %3%").arg(placeOf(label), label->text()).arg(shown);
        }
    }
}

// Checks every shown label, button and table of the shown `page`.
void checkShown(QWidget* page, const QString& name, QStringList& misfits)
{
    QStringList found;
    QList<std::pair<QLabel*, QRect>> inks;
    for (QLabel* label : page->findChildren<QLabel*>())
        if (label->isVisibleTo(page)) {
            const QRect ink = checkLabel(label, found);
            if (!ink.isEmpty())
                inks.append({label, ink.translated(label->pos())});
        }
    checkColumns(inks, found);
    QList<QAbstractButton*> buttons;
    for (QAbstractButton* button : page->findChildren<QAbstractButton*>())
        if (button->isVisibleTo(page)) {
            checkButton(button, found);
            buttons << button;
        }
    checkButtonRows(buttons, found);
    for (QTableWidget* table : page->findChildren<QTableWidget*>())
        if (table->isVisibleTo(page))
            checkTable(table, found);
    checkBars(page, found);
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

QString tr(const char* context, const char* text)
{
    return QCoreApplication::translate(context, text);
}

// One language per test: each does the same bounded work, and a misfit
// names its language.
class TextFitIn : public TextFit, public ::testing::WithParamInterface<const char*>
{};

TEST_P(TextFitIn, EveryPageAndDialog)
{
    namespace fw = testsupport::fakewifi;
    fw::reset();
    {
        // Past the start of Wi-Fi, which the Wi-Fi page below needs.
        MessageCapture log;
        createWindow();
        ASSERT_TRUE(waitUntil([] { return MessageCapture::anyContains(QStringLiteral("startWIFI")); }));
    }
    pollByHand();
    Timings& t = mutableTimings();
    // Only these change (and go back): other threads read the rest.
    const Timings saved = t;
    t.printPageStartDelayMs = 3600 * 1000;  // the print page is only looked at
    t.printPageTickMs = 3600 * 1000;
    t.filamentTickMs = 3600 * 1000;
    t.zCalibrationPromptDelayMs = 3600 * 1000;  // the bed prompt is opened on its own
    const std::string job = testsupport::sandboxPath("/data/calibration_cube.gcode");
    testsupport::writeFile(job, "M140 S60\nM104 S210\nG28\n");
    const std::string gxJob = testsupport::sandboxPath("/data/FlowerPot_0.2mm_PLA.gx");
    writeGxJob(gxJob);

    const QString code = QString::fromLatin1(GetParam());
    useLanguage(code);

    // The texts of the wait overlays, where they are written.
    const QString overlays[] = {
        tr("PlatformLevel", "Pre-adjusting, please wait..."),
        tr("PlatformLevel", "Moving to point 2.\nPlease wait..."),
        tr("SteeringEngineDebug", "homing, please wait..."),
        tr("BuildPrint", "Pausing...\nplease wait..."),
        tr("BuildPrint", "Cancelling Build..."),
        tr("BuildPrint", "Prepare to resume..."),
        tr("WIFIPage", "Scanning\u2026"),
        tr("WIFIPage", "Connecting..."),
        QStringLiteral("There was a problem\nwith the firmware update.\nPlease try again."),
        QStringLiteral("Repairing..."),
        QStringLiteral("Repair is complete,\nplease restart the printer"),
    };
    // The texts a page shows in one of its labels or buttons as it goes.
    struct StatusTexts {
        const char* name;
        std::function<QWidget*()> open;
        const char* widget;
        std::vector<QString> texts;
    };
    const StatusTexts statusTexts[] = {
        {"update",
         [] { return new Update(false, nullptr); },
         "labelMessage",
         {tr("Update", "Poor network, please\ncheck the network and\ntry again !"),
          tr("Update", "Checking version \n information..."), tr("Update", "Downloading..."),
          tr("Update", "Upgrade Error"), tr("Update", "Upgrade completed, \nPlease restart the machine！")}},
        {"load",
         [] { return new LoadFilament(false, nullptr); },
         "label",
         {tr("LoadFilament", "Extruder heating..."), tr("LoadFilament", "Preheat completed.\n Begin loading..."),
          tr("LoadFilament", "Loading,about 1-2 minute\nPress ok when new color appears"),
          tr("LoadFilament", "Abnormal temperature,\nplease check the extruder.")}},
        {"unload",
         [] { return new UnloadFilament(false, nullptr); },
         "label",
         {tr("UnloadFilament", "Extruder heating..."), tr("UnloadFilament", "Unloading the filament\n about 1 minute..."),
          tr("UnloadFilament", "Unloading completed"), tr("UnloadFilament", "Abnormal temperature,\nPlease check the extruder.")}},
        {"homing",
         [] { return new Home(nullptr); },
         "label",
         {tr("Home", "Homing completed"), CExecuteReturnHome::failedText()}},
        {"corners",
         [] { return new PlatformLevel(nullptr); },
         "label",
         {tr("PlatformLevel", "Leveling completed!"), tr("PlatformLevel", "Calibration is stored. Extruder is homing..."),
          CExecuteReturnHome::failedText()}},
        {"corners", [] { return new PlatformLevel(nullptr); }, "ok", {tr("PlatformLevel", "Complete")}},
        {"z calibration",
         [] { return new ZCalibration(nullptr); },
         "showMessage",
         {tr("ZCalibration", "Calibrating, please wait..."),
          tr("ZCalibration", "Heating, please wait...!") + QStringLiteral("42/60℃"), tr("ZCalibration", "Completed!")}},
    };
    // Opens a page in a later state.
    const auto after = [](QWidget* page, const char* slot) {
        EXPECT_TRUE(QMetaObject::invokeMethod(page, slot)) << slot;
        return page;
    };
    const auto keyboard = [after](std::vector<const char*> steps) {
        QWidget* page = new Keyboard(false, "name:Printer 1", nullptr);
        for (const char* slot : steps)
            after(page, slot);
        return page;
    };
    const auto oneButton = [](const QString& title, const QString& text) {
        return new OneButtonDialog(title, text, QString(), nullptr);
    };
    const auto question = [](const QString& title, const QString& text, const QString& yes, const QString& no) {
        return new TwoButtonDialog(title, text, yes, no, nullptr);
    };
    const std::vector<std::pair<const char*, std::function<QWidget*()>>> pages = {
        {"home", [this] { return window.get(); }},
        {"chooser", [] { return new UDiskAndLocalMemory(nullptr); }},
        {"setting", [] { return new Setting(nullptr); }},
        {"setting page 2", [after] { return after(new Setting(nullptr), "on_down_clicked"); }},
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
        {"about page 2", [after] { return after(new About(nullptr), "on_down_clicked"); }},
        {"language", [] { return new Language(nullptr); }},
        {"corners", [] { return new PlatformLevel(nullptr); }},
        {"z calibration", [] { return new ZCalibration(nullptr); }},
        {"bed prompt", [] { return new TempAdjustDialog(nullptr); }},
        {"factory setting", [] { return new FactorySetting(nullptr); }},
        {"update", [] { return new Update(false, nullptr); }},
        {"update downloading", [after] { return after(new Update(false, nullptr), "showProgressBar"); }},
        {"update failed",
         [after] {
             QWidget* page = after(new Update(false, nullptr), "showProgressBar");
             QMetaObject::invokeMethod(page, "showMessage", Q_ARG(QString, tr("Update", "Upgrade Error")));
             return page;
         }},
        {"scanner", [] { return new Scanner(QStringLiteral("/dev/input/event1"), nullptr); }},
        {"browser", [] { return new ShowDisk(FROM_LOCAL_MEMORY, nullptr); }},
        {"browser select mode",
         [] {
             // A long press on the first job file, its release (the bar
             // comes up) and a tap that marks it.
             auto* page = new ShowDisk(FROM_LOCAL_MEMORY, nullptr);
             page->slot_triggerSelect();
             for (int i = 0; i < 2; ++i) {
                 QMouseEvent release(QEvent::MouseButtonRelease, QPointF(10, 10), Qt::LeftButton, Qt::NoButton,
                                     Qt::NoModifier);
                 QApplication::sendEvent(page->row(0), &release);
             }
             EXPECT_TRUE(page->isSelectMode());
             EXPECT_EQ(page->selectedPaths().size(), 1);
             return page;
         }},
        {"deleting",
         [] {
             auto* progress = new ProgressDialog(QString(), tr("ShowDisk", "Deleting..."), nullptr);
             progress->setMax(10);
             progress->setValue(4);
             return progress;
         }},
        {"preview", [] { return new BuildPreview(mwtest::jobFile("cube.gcode"), nullptr); }},
        {"print adjust", [] { return new PrintDetail(true, false, 0, nullptr); }},
        {"build setting", [] { return new BuildSetting(true, 0, nullptr); }},
        {"load", [] { return new LoadFilament(false, nullptr); }},
        {"unload", [] { return new UnloadFilament(false, nullptr); }},
        {"keyboard", [keyboard] { return keyboard({}); }},
        {"keyboard letters", [keyboard] { return keyboard({"on_letter_pressed"}); }},
        {"keyboard letters 2 upper",
         [keyboard] { return keyboard({"on_letter_pressed", "on_down_pressed", "on_pushButton_cap_1_pressed"}); }},
        {"keyboard symbols", [keyboard] { return keyboard({"on_sign_pressed"}); }},
        {"keyboard symbols 2", [keyboard] { return keyboard({"on_sign_pressed", "on_down_pressed"}); }},
        {"password keyboard", [] { return new Keyboard(true, "password:abc", nullptr); }},
        {"resume question",
         [question] {
             return question(QString(), tr("MainWindow", "Resume the uncompleted\nprint job?"), tr("MainWindow", "YES"),
                             tr("MainWindow", "NO"));
         }},
        {"cancel question",
         [question] {
             return question(tr("BuildPrint", "Cancel print job"), tr("BuildPrint", "Are you sure to\n cancel print job?"),
                             tr("BuildPrint", "YES"), tr("BuildPrint", "NO"));
         }},
        {"out of material",
         [] {
             return new OneButtonDialog(QString(),
                                        tr("BuildPrint", "Out of material.You can\nload more material to\ncontinue this print."),
                                        tr("BuildPrint", "OK"), nullptr);
         }},
        {"no material",
         [oneButton] {
             return oneButton(QString(), tr("BuildPrint", "No material detected. Please\nload material before resuming\nthe print."));
         }},
        {"over temperature",
         [oneButton] { return oneButton(QString(), tr("BuildPrint", "Abnormally print.\nPlease check the extruder.")); }},
        {"format error",
         [oneButton] { return oneButton(tr("BuildPrint", "File format error"), tr("BuildPrint", "File format error")); }},
        {"start failed",
         [oneButton] { return oneButton(QString(), tr("BuildPrint", "Print failed to start.\nPlease try again.")); }},
        {"build completed",
         [oneButton] { return oneButton(tr("BuildPrint", "Build Completed"), tr("BuildPrint", "Build completed!")); }},
        {"forget question",
         [question] {
             return question(tr("WIFIPage", "Forget SSID"), tr("WIFIPage", "Forget SSID") + QStringLiteral("\nWorkshop"),
                             QString(), QString());
         }},
        {"wifi connected",
         [oneButton] {
             return oneButton(tr("WIFIPage", "SSID has been connected"),
                              tr("WIFIPage", "SSID has been connected") + QStringLiteral("\n\n192.168.100.200:8899"));
         }},
        {"short password",
         [oneButton] {
             return oneButton(tr("WIFIPage", "Password is too short"), tr("WIFIPage", "Password is\n less than 8 characters"));
         }},
        {"connection failed",
         [oneButton] { return oneButton(tr("WIFIPage", "Connection failed"), tr("WIFIPage", "This connection failed")); }},
        {"repair question",
         [] {
             return new OneButtonDialog(QString(), QStringLiteral("The firmware update\nfailed, click OK to repair."),
                                        QStringLiteral("OK"), nullptr);
         }},
        {"one button", [] { return new OneButtonDialog("", "Mount USB disk failed!", "", nullptr); }},
        {"no button", [] { return new NoButtonDialog("Machine stoppage", "Please reboot the machine", nullptr); }},
        {"progress", [] { return new ProgressDialog("", "Copying...", nullptr); }},
        {"send file", [] { return new SendFileDialog(tr("myServer", "Receive file"), nullptr); }},
        {"crc error", [] { return new SendFileDialog(tr("myServer", "CRC ERROR"), nullptr); }},
        {"receive failure",
         [oneButton] { return oneButton(tr("myServer", "Receive file failure"), tr("myServer", "Please check network,\ntry again!")); }},
        {"adjust angle",
         [] {
             return new AdjustAngleDialog(QStringLiteral("Warning"),
                                          QStringLiteral("Adjust servo angle to \ncomplete program upgrade"), QString(),
                                          nullptr);
         }},
    };

    QStringList misfits;
    for (const auto& [name, open] : pages) {
        SCOPED_TRACE(name);
        checkPage(open(), code + QStringLiteral(" ") + QString::fromLatin1(name), misfits);
    }
    for (const QString& text : overlays)
        checkPage(new OneLableDialog(text, nullptr), code + QStringLiteral(" wait overlay"), misfits);
    for (const StatusTexts& page : statusTexts) {
        SCOPED_TRACE(page.name);
        QPointer<QWidget> shown = page.open();
        shown->show();
        waitMs(0);
        QWidget* widget = shown->findChild<QWidget*>(QString::fromLatin1(page.widget));
        ASSERT_NE(widget, nullptr) << page.widget;
        for (const QString& text : page.texts) {
            widget->setProperty("text", text);
            checkShown(shown, code + QStringLiteral(" ") + QString::fromLatin1(page.name), misfits);
        }
        shown->close();
        waitMs(0);
    }

    // The print page heating, printing a job that says how long it takes,
    // and paused.
    ASSERT_TRUE(BuildPrint::openPage(QString::fromStdString(job), false));
    checkPage(BuildPrint::instBuildPrint, code + QStringLiteral(" print page"), misfits);
    config()->setPowerOffResumePrintTime(4020);
    config()->setPrintDetail(210, 60, 110, 15);
    ASSERT_TRUE(BuildPrint::openPage(QString::fromStdString(gxJob), true));
    {
        QPointer<BuildPrint> page = BuildPrint::instBuildPrint;
        QMetaObject::invokeMethod(page, "showPrintProgress", Q_ARG(float, 0.42f));
        QMetaObject::invokeMethod(page, "showExtruderTemp");
        page->show();
        waitMs(0);
        checkShown(page, code + QStringLiteral(" print page printing"), misfits);
        QMetaObject::invokeMethod(page, "printPause");
        ASSERT_TRUE(waitUntil([page] { return page && page->findChild<QToolButton*>("play_pause")->isEnabled(); }));
        checkShown(page, code + QStringLiteral(" print page paused"), misfits);
        page->close();
        waitMs(0);
    }

    // The Wi-Fi page with its networks (one joined, one locked, one open).
    fw::setScan(0, "wlan0     Scan completed :\n"
                   "          Cell 1 - Address: 02:00:00:00:00:01\n"
                   "                    ESSID:\"Home\"\n"
                   "                    Quality=40/70  Signal level=-40 dBm\n"
                   "                    IE: IEEE 802.11i/WPA2 Version 1\n"
                   "          Cell 2 - Address: 02:00:00:00:00:02\n"
                   "                    ESSID:\"Workshop-Upstairs-5G\"\n"
                   "                    Quality=30/70  Signal level=-60 dBm\n"
                   "                    IE: IEEE 802.11i/WPA2 Version 1\n"
                   "          Cell 3 - Address: 02:00:00:00:00:03\n"
                   "                    ESSID:\"Cafe\"\n"
                   "                    Quality=20/70  Signal level=-80 dBm\n");
    fw::addNetwork("Home", true);
    window->wifi->wifiStaStart();
    window->networkMode = 1;
    {
        QPointer<WIFIPage> wifi = new WIFIPage(nullptr);
        wifi->show();
        ASSERT_TRUE(waitUntil([wifi] {
            OneLableDialog* overlay = OneLableDialog::instOneLableDialog;
            return wifi && wifi->findChild<QTableWidget*>()->rowCount() > 0 && (!overlay || !overlay->isVisible());
        }));
        checkShown(wifi, code + QStringLiteral(" wifi"), misfits);
        wifi->close();
        waitUntil([wifi] { return wifi.isNull(); });
    }

    t.printPageStartDelayMs = saved.printPageStartDelayMs;
    t.printPageTickMs = saved.printPageTickMs;
    t.filamentTickMs = saved.filamentTickMs;
    t.zCalibrationPromptDelayMs = saved.zCalibrationPromptDelayMs;
    fw::reset();
    EXPECT_TRUE(misfits.isEmpty()) << misfits.size() << " texts do not fit:\n"
                                   << misfits.join(QLatin1Char('\n')).toStdString();
}

std::string languageName(const ::testing::TestParamInfo<const char*>& info)
{
    std::string name = info.param;
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(Languages, TextFitIn, ::testing::ValuesIn(kLanguages), languageName);

}  // namespace
