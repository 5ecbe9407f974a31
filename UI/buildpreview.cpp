/*
 * Shows one job file with its header values and picture, and lets the user print, copy or delete
 * it. Printing from the USB disk first makes a verified local copy on the GUI thread, while the
 * Copy button runs the block copy in a pthread and a timer polls its result. That worker writes
 * just a temporary file; the timer slot compares digests and then renames or discards it. A
 * mutex-guarded cancel flag stops either copy. Dialogs and processEvents can let the page be
 * closed midway, so instBuildPreview is compared with this after such steps.
 */
#include "UI/buildpreview.h"
#include "UI/iconpath.h"

#include "Config/config.h"
#include "Dialog/nobuttondialog.h"
#include "Dialog/onebuttondialog.h"
#include "Dialog/progressdialog.h"
#include "Dialog/twobuttondialog.h"
#include "Execute/onetimesclicked.h"
#include "Files/filecopy.h"
#include "UI/buildprint.h"
#include "UI/mainwindow.h"
#include "UI/pageframe.h"
#include "UI/showdisk.h"
#include "tools/devicepaths.h"
#include "tools/timings.h"
#include "wifiDevice/myserver.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QIcon>
#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <QTimer>
#include <QToolButton>

#include <unistd.h>
#include <algorithm>
#include <utility>
#include <vector>

namespace {

const char* const kBuildpreviewTrace = "UI/buildpreview";
// Upper limit of tries in copyForPrinting, spent on digest mismatches and not on read or write
// errors.
constexpr int kCopyAttempts = 3;
// Must cover the farthest field getFileParam reads: the 16-bit word at 0x30 ends at byte 50,
// inside these 60.
constexpr int kHeaderBytes = 60;

const char* const kBackStyle = "border: 0px;color:#222222;font:16px";
const char* const kBackPressedStyle = "border: 0px;color:#C2172D;font:16px";

// Little-endian header words.
std::uint32_t word32(const QByteArray& bytes, int at)
{
    // Read as unsigned, since a plain char of 0x80 or more could be sign-extended and spoil the
    // higher bytes. The bytes 10 0E 00 00 give 0x0E10, or 3600. The caller ensures that four bytes
    // exist from `at`.
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.constData() + at);
    return std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16 | std::uint32_t(b[3]) << 24;
}

std::uint16_t word16(const QByteArray& bytes, int at)
{
    // Same rule for two bytes: C8 00 gives 200. The caller ensures that both exist.
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.constData() + at);
    return static_cast<std::uint16_t>(b[0] | b[1] << 8);
}

QPixmap genericImage()
{
    return QPixmap(ICON_PATH + QStringLiteral("G_File.png"))
        .scaled(124, 124, Qt::KeepAspectRatio, Qt::FastTransformation);
}

QToolButton* actionButton(QWidget* page, const char* name, int x, const QString& text, const char* icon)
{
    QToolButton* button = new QToolButton(page);
    // The name is more than a label: the style sheet selects by it, and connectSlotsByName uses it
    // to find slots such as on_btn_copy_clicked.
    button->setObjectName(QString::fromLatin1(name));
    // The buttons share one row and differ in x alone: at 20, 101 and 182 with a width of 70 they
    // leave gaps of 11 pixels and end at 252 on the 272-pixel page.
    button->setGeometry(x, 284, 70, 90);
    button->setText(text);
    button->setIcon(QIcon(ICON_PATH + QString::fromLatin1(icon)));
    button->setIconSize(QSize(32, 34));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    return button;
}

QLabel* label(QWidget* page, const char* name, int x, int y, int w, int h)
{
    QLabel* l = new QLabel(page);
    // Needed by the "#label_..." selectors of the page's style sheet, which give the icon labels
    // their images.
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(x, y, w, h);
    return l;
}

// The largest type from 14 down to 10 pixels in which `text` takes at most
// `room` pixels (10 when none does).
constexpr int kLargestType = 14;
int fittingType(QWidget* widget, const QString& text, int room)
{
    constexpr int kSmallest = 10;
    // Applies the style sheet to the widget first; otherwise the font measured here could differ
    // from the one later drawn.
    widget->ensurePolished();
    QFont font = widget->font();
    int size = kLargestType;
    // Tries 14, 13, 12 and 11 in turn. Reaching 10 ends the loop without measuring, so a result of
    // 10 does not promise that the text fits.
    for (; size > kSmallest; --size) {
        font.setPixelSize(size);
        if (QFontMetrics(font).horizontalAdvance(text) <= room)
            break;
    }
    return size;
}

// Sets type of `size` pixels on the widget when it is smaller than the
// page's 14 pixels. Returns the font.
QFont useType(QWidget* widget, int size)
{
    // At the full size the widget's own sheet is emptied, which lets the page's 14-pixel rule
    // apply again after an earlier, smaller setting.
    widget->setStyleSheet(size != kLargestType ? QStringLiteral("font:%1px;").arg(size) : QString());
    widget->ensurePolished();
    QFont font = widget->font();
    font.setPixelSize(size);
    return font;
}

// The header's values, each in its 78-pixel label ("100h 59min",
// "150.00mm/s"), in one type: the largest in which every one fits, elided at
// the right as the file name is when even the smallest is too wide. The
// advance is rounded; one pixel is left free.
void setFittedTexts(const std::vector<std::pair<QLabel*, QString>>& values)
{
    // The first pass only measures, because the shared size is known once the last value was
    // tried: if one text needs 12 and the others fit at 14, all get 12. The second pass sets the
    // type before eliding, so the cut is worked out with the font in use.
    int size = kLargestType;
    for (const auto& [label, text] : values)
        size = std::min(size, fittingType(label, text, label->width() - 1));
    for (const auto& [label, text] : values) {
        const QFont font = useType(label, size);
        label->setText(QFontMetrics(font).elidedText(text, Qt::ElideRight, label->width() - 1));
    }
}

// What the Copy button's worker needs, copied on the GUI thread.
struct CopyJob {
    // Borrowed, not owned: the page must outlive the worker, which its destructor ensures by
    // joining the thread.
    BuildPreview* page;
    // Paths travel as UTF-8 bytes and are turned back into strings by the worker.
    QByteArray source;
    QByteArray destination;
};

}  // namespace

void Ui_BuildPreview::setupUi(QWidget* page)
{
    page->setObjectName(QStringLiteral("BuildPreview"));
    page->resize(272, 450);
    page->setWindowTitle(BuildPreview::tr("Form"));
    // The single arg call fills all the "%1" marks, since QString::arg replaces each occurrence of
    // the lowest-numbered one.
    page->setStyleSheet(QStringLiteral(
        "QLabel{font:14px;color:#222222;}\n"
        "QToolButton{font:14px;color:#FFFFFF;background-color:#222222;border-radius:6px;border:0px;}\n"
        "QToolButton:pressed{background-color:#c2172d;}\n"
        "QToolButton:disabled{background-color:#cccccc;}\n"
        "#label_iconTime{border-image:url(%1pre_time.png);}\n"
        "#label_iconLayerHeight{border-image:url(%1layer.png);}\n"
        "#label_iconSpeed{border-image:url(%1pre_speed.png);}\n"
        "#label_iconFilament{border-image:url(%1filament.png);}\n"
        "#label_filePixmap{border-radius:6px;background:transparent;}\n"
        "#btn_copy,#btn_build,#btn_delete{padding-top:13px;}").arg(ICON_PATH));

    widget = new QWidget(page);
    widget->setObjectName(QStringLiteral("widget"));
    // The bar closes the page at the bottom: 395 plus 55 is the page height of 450.
    widget->setGeometry(0, 395, 272, 55);
    widget->setStyleSheet(QStringLiteral(
        "background:transparent;\nborder-top:1px solid #e5e5e5;\nborder-left:0px;\nborder-right:0px;\nborder-bottom:0px;"));
    btn_back = new QToolButton(widget);
    btn_back->setObjectName(QStringLiteral("btn_back"));
    btn_back->setGeometry(92, 0, 91, 55);
    btn_back->setText(BuildPreview::tr("Back"));
    btn_back->setIcon(QIcon(ICON_PATH + QStringLiteral("Back.png")));
    btn_back->setIconSize(QSize(24, 48));
    btn_back->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // A sheet on the button itself outranks the page's, so Back does not take the dark look of the
    // other tool buttons.
    btn_back->setStyleSheet(QString::fromLatin1(kBackStyle));

    label_iconTime = label(page, "label_iconTime", 20, 20, 26, 26);
    label_iconSpeed = label(page, "label_iconSpeed", 146, 20, 26, 26);
    label_iconFilament = label(page, "label_iconFilament", 20, 58, 26, 26);
    label_iconLayerHeight = label(page, "label_iconLayerHeight", 146, 58, 26, 26);
    label_time = label(page, "label_time", 54, 20, 78, 26);
    label_speed = label(page, "label_speed", 180, 20, 78, 26);
    label_filament = label(page, "label_filament", 54, 58, 78, 26);
    label_layerHeight = label(page, "label_layerHeight", 180, 58, 78, 26);
    label_filePixmap = label(page, "label_filePixmap", 77, 110, 124, 124);
    label_filePixmap->setAlignment(Qt::AlignCenter);
    label_fileName = label(page, "label_fileName", 20, 244, 232, 20);
    label_fileName->setAlignment(Qt::AlignCenter);

    btn_copy = actionButton(page, "btn_copy", 20, BuildPreview::tr("Copy"), "print_copy.png");
    btn_build = actionButton(page, "btn_build", 101, BuildPreview::tr("Build"), "print_print.png");
    btn_delete = actionButton(page, "btn_delete", 182, BuildPreview::tr("Delete"), "print_delete.png");
    // A longer word of a language ("Nyomtatás") takes smaller type rather
    // than being cut, and the row keeps one type: the largest in which every
    // button's word fits. The button's frame keeps a few pixels on each side.
    int size = kLargestType;
    // With a width of 70 each word has 62 pixels. The smallest of the three results becomes the
    // size for the whole row.
    for (QToolButton* button : {btn_copy, btn_build, btn_delete})
        size = std::min(size, fittingType(button, button->text(), button->width() - 8));
    for (QToolButton* button : {btn_copy, btn_build, btn_delete})
        useType(button, size);
}

BuildPreview* BuildPreview::instBuildPreview = nullptr;

BuildPreview::BuildPreview(QString filePath, QWidget* parent)
    : QWidget(parent),
      ui(new Ui_BuildPreview),
      fileName(filePath),
      isUDiskFile(false),
      isGxFile(false),
      timeUsed(0),
      materialUsed(0),
      speed(0),
      layerHeight(0),
      cancelCopyFile(false),
      copyThread(),
      copyThreadHeld(false),
      copyTimer(nullptr),
      allCopyBytes(0),
      copyResult(0),
      copyFinished(false)
{
    qCritical() << kBuildpreviewTrace << "BuildPreview" << filePath;
    ui->setupUi(this);
    // Binds slots named on_<object>_<signal> to children with that object name. It has to follow
    // setupUi, which creates and names those children.
    QMetaObject::connectSlotsByName(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(windowFlags() | Qt::Window | Qt::FramelessWindowHint);
    move(0, 30);
    QPalette pal = palette();
    const QBrush background(QPixmap(ICON_PATH + QStringLiteral("bg.png")));
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        pal.setBrush(group, QPalette::Window, background);
    setPalette(pal);
    setAutoFillBackground(true);

    // Initialised before any copy can start, as both the cancel flag's setter and its getter lock
    // it.
    pthread_mutex_init(&copyMutex, nullptr);
    dstCopyFilePathName.clear();
    buildCopyFilePathName.clear();
    instBuildPreview = this;

    // Trimmed for display only; fileName keeps its exact spelling for opening, copying and
    // deleting.
    const QString shownName = fileName.section(QLatin1Char('/'), -1).trimmed();
    ui->label_fileName->setText(
        ui->label_fileName->fontMetrics().elidedText(shownName, Qt::ElideRight, ui->label_fileName->width()));

    // On the USB disk: below the mapped "/media".
    const QString media = DevicePaths::path("/media");
    // The added slash makes this a match on the folder: a path under "/media2" does not count as
    // the USB disk.
    isUDiskFile = fileName.trimmed().startsWith(media + QLatin1Char('/'));
    getFileParam();

    // Only the starting state; the mount and unmount slots connected below keep the button in step
    // afterwards.
    ui->btn_copy->setEnabled(MainWindow::instMainWindow && MainWindow::instMainWindow->getUDiskState());
    // Created here but started by the Copy button alone, so no ticks arrive while nothing is being
    // copied.
    copyTimer = new QTimer(this);
    copyTimer->setInterval(timings().previewCopyTickMs);
    connect(copyTimer, SIGNAL(timeout()), this, SLOT(slot_showCopyProgress()));
    if (MainWindow* window = MainWindow::instMainWindow) {
        connect(window, SIGNAL(sig_usbUnmount()), this, SLOT(slot_usbUnmount()));
        connect(window, SIGNAL(sig_usbMount()), this, SLOT(slot_usbMount()));
    }
    // The file list is connected only if it exists now. Through this signal a delete makes it
    // reload.
    if (ShowDisk::instShowDisk)
        connect(this, SIGNAL(sig_updateDisk()), ShowDisk::instShowDisk, SLOT(slot_showmemorylist()));
}

BuildPreview::~BuildPreview()
{
    qCritical() << kBuildpreviewTrace << "~BuildPreview";
    if (instBuildPreview == this)
        instBuildPreview = nullptr;
    // The join has to come before the mutex is destroyed and the page freed, because the worker
    // calls back into the page for each block. Clearing the cancel flag means this wait can last
    // for the rest of the copy.
    if (copyThreadHeld) {
        // A copy still running is completed, then the thread is joined.
        setCancelCopyFile(false);
        joinCopyThread();
    }
    // A copy that was never verified does not outlive the page.
    if (!dstCopyFilePathName.isEmpty())
        filecopy::discard(dstCopyFilePathName);
    copyTimer->stop();
    disconnect(copyTimer, SIGNAL(timeout()), this, SLOT(slot_showCopyProgress()));
    if (ShowDisk::instShowDisk)
        disconnect(this, SIGNAL(sig_updateDisk()), ShowDisk::instShowDisk, SLOT(slot_showmemorylist()));
    pthread_mutex_destroy(&copyMutex);
    delete ui;
}

// ---------------------------------------------------------------------------
// Header display

QString BuildPreview::timeText(std::uint32_t seconds)
{
    // Leftover seconds are dropped, not rounded: 7384 seconds give 2 hours and 123 % 60 = 3
    // minutes, "2h 3min". Hours are not wrapped into days.
    return QStringLiteral("%1h %2min").arg(seconds / 3600).arg((seconds / 60) % 60);
}

QString BuildPreview::speedText(std::uint16_t value)
{
    // A whole number shown with two decimals: 60 becomes "60.00mm/s".
    return QString::number(static_cast<double>(value), 'f', 2) + QStringLiteral("mm/s");
}

QString BuildPreview::filamentText(std::uint32_t millimetres)
{
    // Millimetres to metres: 1500 becomes "1.50m".
    return QString::number(static_cast<double>(static_cast<float>(millimetres) / 1000.0f), 'f', 2) + QStringLiteral("m");
}

QString BuildPreview::layerText(std::uint16_t micrometres)
{
    // Micrometres to millimetres: 200 becomes "0.20mm".
    return QString::number(static_cast<double>(static_cast<float>(micrometres) / 1000.0f), 'f', 2) + QStringLiteral("mm");
}

// Reads the header values and the picture of a "gx" file and falls back to a generic image for
// anything else. Header and picture are independent: a file too short for the header can still
// show its picture, and the reverse.
void BuildPreview::getFileParam()
{
    qCritical() << kBuildpreviewTrace << "getFileParam";
    // The text after the last dot must equal "gx" in lower case; "part.GX" is handled as a file
    // without a header.
    isGxFile = fileName.section(QLatin1Char('/'), -1).section(QLatin1Char('.'), -1).trimmed() == QLatin1String("gx");
    QPixmap image;
    bool headerRead = false;
    if (isGxFile) {
        QFile file(fileName);
        if (file.open(QIODevice::ReadOnly)) {
            const QByteArray header = file.read(kHeaderBytes);
            // A shorter read is refused as a whole, which keeps the fixed offsets below inside the
            // buffer and leaves the four values at zero.
            if (header.size() == kHeaderBytes) {
                timeUsed = word32(header, 0x1c);
                materialUsed = word32(header, 0x20);
                layerHeight = word16(header, 0x2a);
                speed = word16(header, 0x30);
                setFittedTexts({{ui->label_time, timeText(timeUsed)},
                                {ui->label_speed, speedText(speed)},
                                {ui->label_filament, filamentText(materialUsed)},
                                {ui->label_layerHeight, layerText(layerHeight)}});
                headerRead = true;
                qCritical() << kBuildpreviewTrace << "getFileParam" << "timeUsed=" << ui->label_time->text() << "materialUsed"
                            << ui->label_filament->text();
                qCritical() << kBuildpreviewTrace << "getFileParam" << "layerHeight=" << ui->label_layerHeight->text() << "speed"
                            << ui->label_speed->text();
            }
            file.close();
        }
        image = ShowDisk::getPixmap(fileName, 124, 124);
    }
    // A file without the header (plain G-code) shows no header icons.
    for (QLabel* part : {ui->label_iconTime, ui->label_iconSpeed, ui->label_iconFilament, ui->label_iconLayerHeight,
                         ui->label_time, ui->label_speed, ui->label_filament, ui->label_layerHeight})
        part->setVisible(headerRead);
    // Covers both a file that is not "gx" and one whose picture could not be had.
    if (image.isNull())
        image = genericImage();
    ui->label_filePixmap->setPixmap(image);
}

// ---------------------------------------------------------------------------
// Messages, back

void BuildPreview::oneButtonDialogShow(QString text)
{
    // The one dialog instance is reused with a new text. It is shown, not executed, so this
    // returns without waiting for the user; processEvents draws it at once but may also run other
    // slots, which is why callers do this as their last step.
    if (OneButtonDialog::instOneButtonDialog)
        OneButtonDialog::instOneButtonDialog->setLabelText(text);
    else
        OneButtonDialog::instOneButtonDialog = new OneButtonDialog(tr(""), text, QString(), nullptr);
    OneButtonDialog::instOneButtonDialog->show();
    repaint();
    QCoreApplication::processEvents();
}

void BuildPreview::on_btn_back_clicked()
{
    qCritical() << kBuildpreviewTrace << "on_btn_back_clicked";
    close();
}

void BuildPreview::on_btn_back_pressed()
{
    ui->btn_back->setIcon(QIcon(ICON_PATH + QStringLiteral("Back_c.png")));
    ui->btn_back->setStyleSheet(QString::fromLatin1(kBackPressedStyle));
    // Repainted immediately so the pressed look shows even if the tap is released at once.
    ui->btn_back->repaint();
}

void BuildPreview::on_btn_back_released()
{
    ui->btn_back->setIcon(QIcon(ICON_PATH + QStringLiteral("Back.png")));
    ui->btn_back->setStyleSheet(QString::fromLatin1(kBackStyle));
    ui->btn_back->repaint();
}

// ---------------------------------------------------------------------------
// Build and Delete

void BuildPreview::on_btn_build_clicked()
{
    qCritical() << kBuildpreviewTrace << "on_btn_build_clicked";
    // A refused guard means this tap is ignored.
    if (!PageFrame::takeClickGuard())
        return;
    if (instBuildPreview != this)
        return;

    // The probe servo has never been set up: no print until it is.
    if (!getConfigFile()->configFile()->getAdjustAngleStatus()) {
        if (MainWindow::instMainWindow)
            MainWindow::instMainWindow->dialogAdjustAngleShow(tr("Warning"),
                                                              tr("Adjust servo angle to \ncomplete program upgrade"));
        return;
    }
    if (BuildPrint::instBuildPrint)
        return;
    // A local file is printed from where it lies; one on the USB disk is copied first so that the
    // print does not depend on the stick.
    if (!isUDiskFile) {
        BuildPrint::openPage(fileName, false);
        return;
    }
    // Must be the same path that copyForPrinting uses as its target, since that method returns
    // only whether it succeeded.
    const QString copy = DevicePaths::path("/data") + QLatin1Char('/') + fileName.section(QLatin1Char('/'), -1);
    // Tested again after the copy, because events handled meanwhile may have opened a print page.
    if (copyForPrinting() && !BuildPrint::instBuildPrint)
        BuildPrint::openPage(copy, false);
}

void BuildPreview::on_btn_delete_clicked()
{
    qCritical() << kBuildpreviewTrace << "on_btn_delete_clicked";
    if (OneTimesClicked()->isHasClicked())
        return;
    OneTimesClicked()->setOneTimesClicked(nullptr, "TOOLBUTTON_R25_STYLE");
    TwoButtonDialog::instTwoButtonDialog = new TwoButtonDialog(
        tr("Are you sure to delete"), tr("Are you sure\n to delete the file?"), tr("OK"), tr("Cancel"), nullptr);
    const int answer = TwoButtonDialog::instTwoButtonDialog->exec();
    // Only the answer 1 deletes. The page check covers an unplugged disk: slot_usbUnmount closes
    // this question and the page while exec is still running.
    if (answer != 1 || instBuildPreview != this)
        return;
    // A file that is already gone is no error; the list is refreshed and the page closed just the
    // same.
    if (QFileInfo::exists(fileName)) {
        qCritical() << "remove file: " << fileName;
        ::unlink(fileName.toUtf8().constData());
    }
    ::sync();
    // Sent before closing, while the connection to the list still exists.
    emit sig_updateDisk();
    close();
}

// ---------------------------------------------------------------------------
// Copies

void BuildPreview::setCancelCopyFile(bool cancel)
{
    // The GUI thread sets the flag while the copy worker may be reading it, so both sides go
    // through the mutex.
    pthread_mutex_lock(&copyMutex);
    cancelCopyFile = cancel;
    pthread_mutex_unlock(&copyMutex);
}

bool BuildPreview::getCancelCopyFileStatus()
{
    pthread_mutex_lock(&copyMutex);
    const bool cancel = cancelCopyFile;
    pthread_mutex_unlock(&copyMutex);
    return cancel;
}

int BuildPreview::readFile(int fd, void* buffer, unsigned length)
{
    return filecopy::readFile(fd, buffer, length);
}

int BuildPreview::writeFile(int fd, void* buffer, unsigned length)
{
    return filecopy::writeFile(fd, buffer, length);
}

filecopy::Hooks BuildPreview::copyHooks()
{
    filecopy::Hooks hooks;
    // Asked between a block's read and its write, so a cancel takes effect within one block. The
    // pause paces the copy and runs on the copying thread: the worker for the Copy button, the GUI
    // thread in copyForPrinting.
    hooks.cancelBeforeWrite = [this] {
        if (timings().previewCopyBlockPauseUs > 0)
            ::usleep(static_cast<useconds_t>(timings().previewCopyBlockPauseUs));
        return getCancelCopyFileStatus();
    };
    return hooks;
}

int BuildPreview::blockCopy(const QString& sourcePath, const QString& destinationPath)
{
    return filecopy::copyBlocks(sourcePath, destinationPath, copyHooks(),
                                QStringLiteral("UI/buildpreview fileManagerCopyFile"));
}

int BuildPreview::fileManagerCopyFile(char* sourcePath, char* destinationPath)
{
    const int result = blockCopy(QString::fromUtf8(sourcePath), QString::fromUtf8(destinationPath));
    // A cancel counts as success here, so a caller that must tell it from a finished copy needs
    // blockCopy's own result.
    if (result == filecopy::kDone || result == filecopy::kCancelled)
        return 0;
    return -1;
}

bool BuildPreview::sameDigests(const QString& source, const QString& copy, const char* function)
{
    const QString sourceMd5 = getMd5(source);
    const QString copyMd5 = getMd5(copy);
    qCritical() << kBuildpreviewTrace << function << "srcFileMd5Str=" << sourceMd5;
    qCritical() << kBuildpreviewTrace << function << "dstFileMd5Str=" << copyMd5;
    // An empty digest means the tool gave nothing. Without the first test two failed runs would
    // compare equal and pass as a match.
    return !sourceMd5.isEmpty() && sourceMd5 == copyMd5;
}

QString BuildPreview::getMd5(QString path)
{
    return filecopy::md5Tool(path, QStringLiteral("UI/buildpreview getMd5"));
}

// Copies the file to local storage while the GUI thread waits, trying again on a digest mismatch.
// It returns true only when the checked copy has taken its final name.
bool BuildPreview::copyForPrinting()
{
    NoButtonDialog::instNoButtonDialog = new NoButtonDialog(tr("Copy File"), tr("Waiting..."), nullptr);
    NoButtonDialog::instNoButtonDialog->show();
    repaint();
    // Draws the waiting dialog now, since the copy below keeps the GUI thread busy.
    QCoreApplication::processEvents();

    // The local file of that name stays as it is until a verified copy
    // takes its place.
    const QString target = DevicePaths::path("/data") + QLatin1Char('/') + fileName.section(QLatin1Char('/'), -1);
    filecopy::Hooks hooks = copyHooks();
    // Runs on the synced temporary file before the rename, so a bad copy never replaces an
    // existing local file.
    hooks.verify = [this](const QString& copy) { return sameDigests(fileName, copy, "copyForPrinting"); };
    bool matched = false;
    for (int attempt = 0; attempt < kCopyAttempts && !matched; ++attempt) {
        // Remembered so that stopCopyOnUnplug can find and remove the temporary file.
        buildCopyFilePathName = filecopy::temporaryPath(target);
        // An earlier cancel may have left the flag set, which would stop this copy at its first
        // block.
        setCancelCopyFile(false);
        const int result =
            filecopy::copyFile(fileName, target, hooks, QStringLiteral("UI/buildpreview fileManagerCopyFile"));
        // Two mismatches and then a match end in success on the third try; a third mismatch ends
        // the loop with matched still false.
        matched = result == filecopy::kDone;
        // A copy error fails at once; only a mismatch earns another attempt.
        if (!matched && result != filecopy::kVerifyFailed)
            break;
    }

    if (NoButtonDialog::instNoButtonDialog) {
        NoButtonDialog::instNoButtonDialog->close();
        NoButtonDialog::instNoButtonDialog = nullptr;
    }
    // copyFile leaves nothing behind on failure.
    buildCopyFilePathName.clear();
    if (matched) {
        ::sync();
        return true;
    }
    oneButtonDialogShow(tr("Please retry"));
    return false;
}

// Body of the copy thread. It touches no widget: it stores the result first and then sets the flag
// the timer slot polls, and that slot joins the thread before it reads the result.
void* pthreadCopyFile(void* arg)
{
    CopyJob* job = static_cast<CopyJob*>(arg);
    const int result = job->page->blockCopy(QString::fromUtf8(job->source), QString::fromUtf8(job->destination));
    job->page->copyResult = result;
    job->page->copyFinished = true;
    // The thread owns the job once it was started; the starter frees it only if pthread_create
    // fails.
    delete job;
    return nullptr;
}

void BuildPreview::joinCopyThread()
{
    // Lets callers join without knowing whether a worker exists; a second join of the same thread
    // would be undefined. The call blocks until the worker ends, so those who want a quick end set
    // the cancel flag first.
    if (!copyThreadHeld)
        return;
    pthread_join(copyThread, nullptr);
    copyThreadHeld = false;
}

void BuildPreview::on_btn_copy_clicked()
{
    qCritical() << kBuildpreviewTrace << "on_btn_copy_clicked";
    if (!PageFrame::takeClickGuard())
        return;
    // One copy at a time. The timer is tested too, because after a failed thread start it runs on
    // its own until the next tick.
    if (instBuildPreview != this || copyThreadHeld || copyTimer->isActive())
        return;
    if (!MainWindow::instMainWindow || !MainWindow::instMainWindow->getUDiskState()) {
        oneButtonDialogShow(tr("Please insert USB Disk !"));
        return;
    }
    // The copy goes to the other store: from the USB disk to local storage, or the other way
    // round.
    const char* store = isUDiskFile ? "/data" : "/media";
    const QString destination = DevicePaths::path(store) + QLatin1Char('/') + fileName.section(QLatin1Char('/'), -1);
    const std::int64_t size = QFileInfo(fileName).size();
    // Free space equal to the file size is still accepted; one byte less is refused.
    if (myServer::check_free_space(store) < size) {
        oneButtonDialogShow(tr("Storage space is not enough"));
        return;
    }
    // Set before the worker starts, as the timer slot, the unplug handler and the destructor all
    // find the temporary file through it.
    dstCopyFilePathName = destination;

    if (!ProgressDialog::instProgressDialog)
        ProgressDialog::instProgressDialog = new ProgressDialog(QString(), tr("Copying..."), nullptr);
    ProgressDialog::instProgressDialog->show();
    repaint();
    QCoreApplication::processEvents();
    // The event handling above may have closed the dialog or the page. No thread runs yet, so
    // there is nothing to undo.
    if (!ProgressDialog::instProgressDialog || instBuildPreview != this)
        return;

    allCopyBytes = size;
    qCritical() << kBuildpreviewTrace << "on_btn_copy_clicked" << "allCopyBytes=" << static_cast<qint64>(allCopyBytes);
    // At least 1, so that an empty file does not give the dialog an empty range.
    ProgressDialog::instProgressDialog->setMax(qMax(1, filecopy::progressUnits(allCopyBytes, allCopyBytes)));
    // A file of that name in the destination stays until the verified copy
    // is renamed over it.
    setCancelCopyFile(false);
    // Both are reset before the thread starts; a finished flag left from the previous copy would
    // end this one at its first tick.
    copyResult = filecopy::kDone;
    copyFinished = false;
    CopyJob* job = new CopyJob{this, fileName.toUtf8(), filecopy::temporaryPath(dstCopyFilePathName).toUtf8()};
    if (pthread_create(&copyThread, nullptr, pthreadCopyFile, job) == 0) {
        copyThreadHeld = true;
    } else {
        delete job;
        qCritical() << kBuildpreviewTrace << "on_btn_copy_clicked" << "create pthread copy failed";
        // Nothing will copy: the tick ends the wait as a failure.
        copyResult = filecopy::kOpenFailed;
        copyFinished = true;
    }
    copyTimer->start();
}

void BuildPreview::slot_showCopyProgress()
{
    if (instBuildPreview != this)
        return;
    // The worker reports no progress of its own. The growing size of the temporary file stands for
    // it, taken as 0 until that file exists.
    const QFileInfo target(filecopy::temporaryPath(dstCopyFilePathName));
    const std::int64_t size = target.exists() ? target.size() : 0;

    // Ends of a copy that must not stay behind: the temporary file goes
    // before the message, so it goes even when the page closes meanwhile.
    auto fail = [this](const char* logText) {
        copyTimer->stop();
        if (ProgressDialog::instProgressDialog) {
            ProgressDialog::instProgressDialog->close();
            ProgressDialog::instProgressDialog = nullptr;
        }
        // The order matters: cancel so the join is short, join so nothing writes any more, then
        // discard. After a worker that has already been joined the join does nothing.
        setCancelCopyFile(true);
        joinCopyThread();
        filecopy::discard(dstCopyFilePathName);
        qCritical() << kBuildpreviewTrace << "slot_showCopyProgress" << logText;
        oneButtonDialogShow(tr("Please retry"));
    };

    if (copyFinished) {
        // However the worker ended (a source that shrank included), the
        // copy is judged now: verified and renamed, or thrown away.
        copyTimer->stop();
        // Joined before copyResult is read, so the worker's last writes are complete and visible
        // here.
        joinCopyThread();
        if (copyResult != filecopy::kDone) {
            fail("Failure copy end");
            return;
        }
        // A missing dialog is how a user's cancel shows up: it ends the copy without a message,
        // even when all blocks arrived.
        if (!ProgressDialog::instProgressDialog) {
            // Cancelled in the last second: an unchecked copy is not kept.
            filecopy::discard(dstCopyFilePathName);
            return;
        }
        ProgressDialog::instProgressDialog->setValue(filecopy::progressUnits(allCopyBytes, allCopyBytes));
        ProgressDialog::instProgressDialog->setLabelText(tr("Verifying file..."));
        repaint();
        QCoreApplication::processEvents();
        if (instBuildPreview != this) {
            filecopy::discard(dstCopyFilePathName);
            return;
        }
        // The rename is tried only after the digests match, and a failed rename takes the same way
        // out as a mismatch.
        if (!sameDigests(fileName, target.filePath(), "slot_showCopyProgress")
            || !filecopy::commit(dstCopyFilePathName)) {
            fail("copy end");
            return;
        }
        if (ProgressDialog::instProgressDialog) {
            ProgressDialog::instProgressDialog->close();
            ProgressDialog::instProgressDialog = nullptr;
        }
        // Only a copy into local storage has its time recorded in the config; one to the USB disk
        // does not.
        if (dstCopyFilePathName.startsWith(DevicePaths::path("/data") + QLatin1Char('/')))
            getConfigFile()->configFile()->updateFileModifyTime(dstCopyFilePathName.toStdString());
        // Tells the destructor that no unverified copy is left to discard.
        dstCopyFilePathName.clear();
        qCritical() << kBuildpreviewTrace << "slot_showCopyProgress" << "copy end";
        oneButtonDialogShow(tr("Copy completed"));
        return;
    }
    // More bytes than the source held when the copy began mean that the source grew meanwhile:
    // with 5000 bytes noted at the start, a temporary file of 8192 is given up.
    if (size > allCopyBytes) {
        fail("Failure copy end");
        return;
    }
    if (ProgressDialog::instProgressDialog) {
        // Handling events here is what lets a tap on the dialog's cancel get through, hence the
        // two checks that follow.
        ProgressDialog::instProgressDialog->setValue(filecopy::progressUnits(size, allCopyBytes));
        repaint();
        QCoreApplication::processEvents();
    }
    if (instBuildPreview != this)
        return;
    if (!ProgressDialog::instProgressDialog) {
        // Cancel: the partial copy goes, without a message.
        setCancelCopyFile(true);
        // Waits for the worker to notice the flag, so that it cannot write to the file after the
        // discard.
        joinCopyThread();
        filecopy::discard(dstCopyFilePathName);
        copyTimer->stop();
    }
}

// ---------------------------------------------------------------------------
// USB disk

void BuildPreview::stopCopyOnUnplug()
{
    // The progress dialog is a shared instance, so it is closed only while this page has a copy
    // under way.
    if (ProgressDialog::instProgressDialog && (copyThreadHeld || copyTimer->isActive())) {
        ProgressDialog::instProgressDialog->close();
        ProgressDialog::instProgressDialog = nullptr;
    }
    // Either condition is enough: after a failed thread start the timer runs without a worker, and
    // the join then returns at once.
    if (copyThreadHeld || copyTimer->isActive()) {
        setCancelCopyFile(true);
        joinCopyThread();
        filecopy::discard(dstCopyFilePathName);
        copyTimer->stop();
    }
    // Only ever a temporary name: the local file of that name is not touched.
    if (!buildCopyFilePathName.isEmpty() && QFileInfo::exists(buildCopyFilePathName)) {
        // Also stops the copy made for printing, should it still be running, at its next block.
        setCancelCopyFile(true);
        filecopy::removeAndSync(buildCopyFilePathName);
    }
}

void BuildPreview::slot_usbMount()
{
    ui->btn_copy->setEnabled(true);
}

void BuildPreview::slot_usbUnmount()
{
    qCritical() << kBuildpreviewTrace << "slot_usbUnmount";
    // Has to come before close: the destructor clears the cancel flag and would wait for the copy
    // to run to its end on a disk that is gone.
    stopCopyOnUnplug();
    ui->btn_copy->setEnabled(false);
    if (isUDiskFile) {
        // An open delete question is closed first, which ends its exec in on_btn_delete_clicked.
        // The page follows because its file went with the disk; a page on a local file stays open.
        if (TwoButtonDialog::instTwoButtonDialog)
            TwoButtonDialog::instTwoButtonDialog->close();
        close();
    }
}
