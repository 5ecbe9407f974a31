/*
 * Adjusts a running or paused print from a dialog built in code. reload() copies the current
 * targets and the serial object's adjustments into m_nozzle, m_plate and m_adjust; the plus and
 * minus slots change only these copies, through stepRow(), and showValues() prints them. OK hands
 * them to the serial object, the print page and the configuration. While the print is paused, the
 * temperatures go to the page as resume targets instead of to the heaters. m_nozzleTarget and
 * m_plateTarget are kept apart from the edited copies and are guarded by m_targetLock.
 */
#include "UI/printdetail.h"
#include "UI/iconpath.h"

#include "Config/config.h"
#include "Dialog/onebuttondialog.h"
#include "Execute/executegetserialobject.h"
#include "Execute/onetimesclicked.h"
#include "UI/buildprint.h"
#include "UI/mainwindow.h"

#include <QApplication>
#include <QDebug>
#include <QIcon>
#include <QLabel>
#include <QPalette>
#include <QPointer>
#include <QToolButton>
#include <QWidget>

namespace {

const char* const kPrintdetailTrace = "UI/printdetail";

const char* const kCaptionStyle = "border:0px;\nborder-radius:0px;\nfont:14px;\ncolor:#222222";
const char* const kValueStyle = "color: #C2172D;\nfont: 14px;\nborder:0px;";
const char* const kDecStyle = "QToolButton{\nbackground-image: url(:/Resource/icon/reduce.png);\nborder:0px;\n}\n"
                              "QToolButton:pressed{\nbackground-image: url(:/Resource/icon//reduce_c.png);\n"
                              "border:0px;\n}";
const char* const kIncStyle = "QToolButton{\nbackground-image: url(:/Resource/icon/add.png);\nborder:0px;\n}\n"
                              "QToolButton:pressed{\nbackground-image: url(:/Resource/icon//add_c.png);\n"
                              "border:0px;\n}";

QString percentText(int value)
{
    return QString::number(value) + QLatin1Char('%');
}

QString degreesText(int value)
{
    return QString::number(value) + QStringLiteral("℃");
}

QString zOffsetText(int hundredths)
{
    return QString::number(hundredths / 100.0, 'f', 2) + QStringLiteral("mm");
}

}  // namespace

// Holds plain pointers only. The widgets belong to their Qt parents, so deleting a Form does not
// delete them.
struct PrintDetail::Form {
    QWidget* widget;
    QToolButton* back;
    QWidget* widget_2;
    QLabel* showUsedTime;
    QLabel* showExtruderTemp;
    QLabel* showPlatformTemp;
    QLabel* showRemainTime;
    QLabel* showFIlament;
    QToolButton* btnSpeedDec;
    QToolButton* btnNozzleDec;
    QToolButton* btnPlateDec;
    QToolButton* btnZDec;
    QToolButton* btnPurgeDec;
    QLabel* buildSpeed;
    QLabel* extruderTemp;
    QLabel* platformTemp;
    QLabel* buildZOffset;
    QLabel* buildPurge;
    QToolButton* btnSpeedInc;
    QToolButton* btnNozzleInc;
    QToolButton* btnPlateInc;
    QToolButton* btnZInc;
    QToolButton* btnPurgeInc;
    QToolButton* ok;

    void setupUi(QDialog* dialog);
};

// Builds the widgets by hand on a fixed 272 by 385 area: the rows on top, OK below them and the
// Back bar at the bottom, where 330 + 55 reaches the dialog's full height.
void PrintDetail::Form::setupUi(QDialog* dialog)
{
    dialog->setObjectName(QStringLiteral("PrintDetail"));
    dialog->resize(272, 385);
    dialog->setWindowTitle(PrintDetail::tr("Dialog"));

    widget = new QWidget(dialog);
    widget->setObjectName(QStringLiteral("widget"));
    widget->setGeometry(0, 330, 272, 55);
    widget->setStyleSheet(QStringLiteral("background:transparent;\nborder-top:1px solid #e5e5e5;\nborder-left:0px;\n"
                                         "border-right:0px;\nborder-bottom:0px;"));
    back = new QToolButton(widget);
    back->setObjectName(QStringLiteral("back"));
    back->setGeometry(92, 0, 91, 55);
    back->setText(PrintDetail::tr("Back"));
    back->setIcon(QIcon(ICON_PATH + "Back.png"));
    back->setIconSize(QSize(24, 48));
    back->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    back->setStyleSheet(QStringLiteral("border: 0px;color:#222222;font:16px"));

    widget_2 = new QWidget(dialog);
    widget_2->setObjectName(QStringLiteral("widget_2"));
    widget_2->setGeometry(0, 0, 272, 270);
    widget_2->setStyleSheet(
        QStringLiteral("border-top:1px solid #e5e5e5;\nborder-left:0px;\nborder-right:0px;\nborder-bottom:0px;"));

    // Top edges of the rows, 44 apart for a height of 42. The last one leaves a slot free: 133 +
    // 44 would be 177, but it stands at 221.
    const int rows[] = {1, 45, 89, 133, 221};
    auto caption = [this, &rows](const char* name, int row, const QString& text) {
        QLabel* label = new QLabel(text, widget_2);
        label->setObjectName(QLatin1String(name));
        label->setGeometry(10, rows[row], 104, 42);
        // Left also for a right-to-left script: clear of the minus button.
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter | Qt::AlignAbsolute);
        label->setStyleSheet(QLatin1String(kCaptionStyle));
        return label;
    };
    // Across a row the parts meet without overlapping: the caption runs from 10 to 114, minus from
    // 114 to 156, the value from 157 to 219 and plus from 220 to 262.
    auto stepButton = [this, &rows](const char* name, int row, bool up) {
        QToolButton* button = new QToolButton(widget_2);
        button->setObjectName(QLatin1String(name));
        button->setGeometry(up ? 220 : 114, rows[row], 42, 42);
        button->setStyleSheet(QLatin1String(up ? kIncStyle : kDecStyle));
        return button;
    };
    auto value = [this, &rows](const char* name, int row, const QString& text) {
        QLabel* label = new QLabel(text, widget_2);
        label->setObjectName(QLatin1String(name));
        label->setGeometry(157, rows[row], 62, 42);
        label->setAlignment(Qt::AlignCenter);
        label->setStyleSheet(QLatin1String(kValueStyle));
        return label;
    };
    showUsedTime = caption("showUsedTime", 0, PrintDetail::tr("Print Speed"));
    showExtruderTemp = caption("showExtruderTemp", 1, PrintDetail::tr("Extruder"));
    showPlatformTemp = caption("showPlatformTemp", 2, PrintDetail::tr("Platform"));
    showRemainTime = caption("showRemainTime", 3, PrintDetail::tr("Z -Offset"));
    showFIlament = caption("showFIlament", 4, PrintDetail::tr("Filament"));
    btnSpeedDec = stepButton("btnSpeedDec", 0, false);
    btnNozzleDec = stepButton("btnNozzleDec", 1, false);
    btnPlateDec = stepButton("btnPlateDec", 2, false);
    btnZDec = stepButton("btnZDec", 3, false);
    btnPurgeDec = stepButton("btnPurgeDec", 4, false);
    // These texts are placeholders; the constructor's reload() replaces them before the dialog can
    // be seen.
    buildSpeed = value("buildSpeed", 0, PrintDetail::tr("100%"));
    extruderTemp = value("extruderTemp", 1, PrintDetail::tr("230℃"));
    platformTemp = value("platformTemp", 2, PrintDetail::tr("100℃"));
    buildZOffset = value("buildZOffset", 3, PrintDetail::tr("0.1mm"));
    buildPurge = value("buildPurge", 4, PrintDetail::tr("100%"));
    btnSpeedInc = stepButton("btnSpeedInc", 0, true);
    btnNozzleInc = stepButton("btnNozzleInc", 1, true);
    btnPlateInc = stepButton("btnPlateInc", 2, true);
    btnZInc = stepButton("btnZInc", 3, true);
    btnPurgeInc = stepButton("btnPurgeInc", 4, true);

    ok = new QToolButton(dialog);
    ok->setObjectName(QStringLiteral("ok"));
    ok->setGeometry(95, 280, 82, 32);
    ok->setText(PrintDetail::tr("OK"));
    ok->setStyleSheet(QStringLiteral("QToolButton{\ncolor: #FFFFFF;\nfont: 16px;\nborder-radius:5px;\n"
                                     "background-color:#000000;\n}\nQToolButton::pressed{\ncolor: #FFFFFF;\n"
                                     "background-color:#C2172D;\n}"));

    // Connects slots such as on_ok_clicked() by matching the object names, so it comes after the
    // last widget is made. A renamed button, or one added below this call, would get no slot.
    QMetaObject::connectSlotsByName(dialog);
}

PrintDetail* PrintDetail::instPrintDetail = nullptr;

PrintDetail::PrintDetail(bool fromSettings, bool isGxFile, int materialUsed, QWidget* parent)
    : QDialog(parent),
      ui(new Form),
      m_serial(nullptr),
      m_nozzleTarget(0),
      m_plateTarget(0),
      m_nozzle(0),
      m_plate(0)
{
    Q_UNUSED(fromSettings);
    qCritical() << kPrintdetailTrace << "PrintDetail" << (isGxFile ? "true" : "false") << "materialUsed: " << materialUsed;
    ui->setupUi(this);
    // close() therefore destroys the dialog. Back uses hide() so that the object survives for the
    // next showing.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    QPalette palette = this->palette();
    palette.setBrush(QPalette::All, QPalette::Window, QBrush(QPixmap(ICON_PATH + "bg.png")));
    setPalette(palette);
    setAutoFillBackground(true);
    move(0, 96);
    // Needed before reload(), which asks the serial object for the current adjustments.
    m_serial = ExecuteGetSerialObject()->serial();
    instPrintDetail = this;

    // Each row is step, minimum, maximum and its two buttons, so setupUi() must have run. Speed
    // and flow are percentages and temperatures are degrees. The Z row counts hundredths of a
    // millimetre: a step of 2 is 0.02mm and the range is -1.00mm to 1.00mm.
    m_speedRow = Row{5, 50, 300, ui->btnSpeedDec, ui->btnSpeedInc};
    m_nozzleRow = Row{1, 170, 260, ui->btnNozzleDec, ui->btnNozzleInc};
    m_plateRow = Row{1, 30, 110, ui->btnPlateDec, ui->btnPlateInc};
    m_zRow = Row{2, -100, 100, ui->btnZDec, ui->btnZInc};
    m_purgeRow = Row{1, 80, 300, ui->btnPurgeDec, ui->btnPurgeInc};

    // The filament row is built but kept out of sight. Its flow value is still loaded by reload()
    // and handed back unchanged by OK.
    ui->showFIlament->hide();
    ui->btnPurgeDec->hide();
    ui->buildPurge->hide();
    ui->btnPurgeInc->hide();
    reload();
}

PrintDetail::~PrintDetail()
{
    qCritical() << kPrintdetailTrace << "~PrintDetail";
    // The shared pointer is cleared only if it still names this dialog, so destroying an older one
    // does not lose a newer one.
    if (instPrintDetail == this)
        instPrintDetail = nullptr;
    delete ui;
}

// reload() writes this value as well as OK, so after a showing it holds the target loaded then,
// even if OK was not pressed.
int PrintDetail::getNozzleTargetTemp()
{
    diduv::MutexLocker locker(&m_targetLock);
    return m_nozzleTarget;
}

int PrintDetail::getPlateTargetTemp()
{
    diduv::MutexLocker locker(&m_targetLock);
    return m_plateTarget;
}

// Sends the temperature and then records it. The lock is taken only for the assignment, so it is
// not held during the serial call. Without a serial object the target is recorded but not sent.
void PrintDetail::setNozzleTargetTemp(int temp)
{
    if (m_serial)
        m_serial->printingAdjustNozzleTemp(temp);
    diduv::MutexLocker locker(&m_targetLock);
    m_nozzleTarget = temp;
}

void PrintDetail::setPlateTargetTemp(int temp)
{
    if (m_serial)
        m_serial->printingAdjustPlatformTemp(temp);
    diduv::MutexLocker locker(&m_targetLock);
    m_plateTarget = temp;
}

void PrintDetail::showEvent(QShowEvent* event)
{
    // Loading before the base handler gives fresh numbers on each showing and drops edits that
    // were left without OK.
    reload();
    QDialog::showEvent(event);
}

// Overwrites the edited copies as well as the recorded targets. With neither a paused print page
// nor a main window to ask, both temperatures become 0.
void PrintDetail::reload()
{
    int nozzle = 0;
    int plate = 0;
    BuildPrint* page = BuildPrint::instBuildPrint;
    if (page && page->getPrintState() == 2) {
        // The board's targets are off while paused: show what a resume heats to.
        page->resumeTargets(nozzle, plate);
    } else if (MainWindow* main = MainWindow::instMainWindow) {
        nozzle = main->getTargetExtruderTemp();
        plate = main->getTargetPlatformTemp();
    }
    {
        diduv::MutexLocker locker(&m_targetLock);
        m_nozzleTarget = nozzle;
        m_plateTarget = plate;
    }
    // Without a serial object m_adjust keeps what it held.
    if (m_serial)
        m_serial->getPrintingAdjust(m_adjust);
    m_nozzle = nozzle;
    m_plate = plate;
    showValues();
}

// The labels are output only. Later steps and OK work from the numbers, so the text format can
// change freely.
void PrintDetail::showValues()
{
    ui->buildSpeed->setText(percentText(m_adjust.printSpeed));
    ui->extruderTemp->setText(degreesText(m_nozzle));
    ui->platformTemp->setText(degreesText(m_plate));
    ui->buildZOffset->setText(zOffsetText(m_adjust.zOffset));
    ui->buildPurge->setText(percentText(m_adjust.flow));
}

// Works on the caller's variable, so one routine serves all the rows. Speed 55 with minus gives
// 50, which is the minimum, and disables minus; plus from there gives 55 and enables both buttons
// again. Landing exactly on a limit counts as reaching it. Nothing is sent from here.
void PrintDetail::stepRow(Row& row, int& value, bool up)
{
    const int next = up ? value + row.step : value - row.step;
    if (!up && next <= row.minimum) {
        value = row.minimum;
        row.dec->setEnabled(false);
    } else if (up && next >= row.maximum) {
        value = row.maximum;
        row.inc->setEnabled(false);
    } else {
        value = next;
        row.dec->setEnabled(true);
        row.inc->setEnabled(true);
    }
    showValues();
}

void PrintDetail::on_btnSpeedDec_pressed()
{
    stepRow(m_speedRow, m_adjust.printSpeed, false);
}

void PrintDetail::on_btnSpeedInc_pressed()
{
    stepRow(m_speedRow, m_adjust.printSpeed, true);
}

void PrintDetail::on_btnNozzleDec_pressed()
{
    stepRow(m_nozzleRow, m_nozzle, false);
}

void PrintDetail::on_btnNozzleInc_pressed()
{
    stepRow(m_nozzleRow, m_nozzle, true);
}

void PrintDetail::on_btnPlateDec_pressed()
{
    stepRow(m_plateRow, m_plate, false);
}

void PrintDetail::on_btnPlateInc_pressed()
{
    stepRow(m_plateRow, m_plate, true);
}

// The slots react to the press, not the release. The step comes before the trace so that the
// logged label already shows the new offset.
void PrintDetail::on_btnZDec_pressed()
{
    stepRow(m_zRow, m_adjust.zOffset, false);
    qCritical() << kPrintdetailTrace << "on_btnZDec_pressed" << "offset:" << ui->buildZOffset->text();
}

void PrintDetail::on_btnZInc_pressed()
{
    stepRow(m_zRow, m_adjust.zOffset, true);
    qCritical() << kPrintdetailTrace << "on_btnZInc_pressed" << "offset:" << ui->buildZOffset->text();
}

void PrintDetail::on_btnPurgeDec_pressed()
{
    stepRow(m_purgeRow, m_adjust.flow, false);
}

void PrintDetail::on_btnPurgeInc_pressed()
{
    stepRow(m_purgeRow, m_adjust.flow, true);
}

// Applies all values, including those that were not changed, and leaves the dialog open behind the
// message. Speed and Z offset go out in the paused case too; only the temperatures are held back.
void PrintDetail::on_ok_clicked()
{
    qCritical() << kPrintdetailTrace << "on_ok_clicked" << m_nozzle << m_plate << m_adjust.printSpeed << m_adjust.zOffset;
    BuildPrint* page = BuildPrint::instBuildPrint;
    if (page && page->getPrintState() == 2) {
        // Nothing heats while paused: the targets wait for the resume.
        {
            diduv::MutexLocker locker(&m_targetLock);
            m_plateTarget = m_plate;
            m_nozzleTarget = m_nozzle;
        }
        // Called after the lock's block has ended, so the page is free to ask this dialog for its
        // targets without a deadlock.
        page->setResumeTargets(m_nozzle, m_plate);
    } else {
        // These setters both send and record; the paused branch records only.
        setPlateTargetTemp(m_plate);
        setNozzleTargetTemp(m_nozzle);
    }
    if (m_serial)
        m_serial->setPrintingAdjust(m_adjust);
    if (page)
        page->updateSetParam(m_adjust);
    // Stores the values in the dialog's own units, with the Z offset as hundredths of a
    // millimetre.
    getConfigFile()->configFile()->setPrintDetail(m_nozzle, m_plate, m_adjust.printSpeed, m_adjust.zOffset);

    OneButtonDialog::showModeless(tr("Parameter set successfully"), tr("Parameter set successfully."));
}

void PrintDetail::on_back_clicked()
{
    qCritical() << kPrintdetailTrace << "on_back_clicked";
    // A second click is ignored while the click guard is still set.
    if (OneTimesClicked()->isHasClicked())
        return;
    OneTimesClicked()->setOneTimesClicked(nullptr, "TOOLBUTTON_R25_STYLE");
    // processEvents() can run code that destroys this dialog. The QPointer turns null in that
    // case, and hide() is skipped rather than called on a dead object.
    QPointer<PrintDetail> self(this);
    QCoreApplication::processEvents();
    if (self)
        hide();
}

void PrintDetail::on_back_pressed()
{
    ui->back->setIcon(QIcon(ICON_PATH + "Back_c.png"));
    ui->back->setStyleSheet(QStringLiteral("border: 0px;color:#C2172D;font:16px"));
    // Draws the pressed look at once, without waiting for the event loop.
    ui->back->repaint();
}

void PrintDetail::on_back_released()
{
    ui->back->setIcon(QIcon(ICON_PATH + "Back.png"));
    ui->back->setStyleSheet(QStringLiteral("border: 0px;color:#000000;font:16px"));
    ui->back->repaint();
}
