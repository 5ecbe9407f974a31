/*
 * Moves the axes by hand: pressing a direction button sends one long move, and releasing it sends
 * the stop command, so the travel depends on how long the button is held. Each press also starts a
 * safety timer that sends the same stop if the release does not come in time. After a stop the
 * position is read back from the board and shown. Opening the page sends M17, and closing or
 * destroying it releases the machine once through finish.
 */
#include "UI/manual.h"
#include "UI/iconpath.h"
#include "ui_manual.h"

#include "Execute/executegetserialobject.h"
#include "UI/pageframe.h"
#include "serial/SerialObject.h"
#include "tools/timings.h"

#include <QCloseEvent>
#include <QDebug>
#include <QRegularExpression>
#include <QTimer>

namespace {

const char* const kManualTrace = "UI/manual";

// Part `index` of a position reply cut at blanks and colons, as a number;
// 0 when it is missing or not a number.
float replyField(const QStringList& parts, int index)
{
    // value() gives an empty string for an index out of range, and toFloat turns that into 0, so a
    // short reply needs no length check.
    return parts.value(index).trimmed().toFloat();
}

}  // namespace

Manual* Manual::instManual = nullptr;

Manual::Manual(QWidget* parent)
    : QDialog(parent), ui(new Ui_Manual), m_serial(nullptr), m_safetyTimer(nullptr), m_finished(false)
{
    qCritical() << kManualTrace << "Manual";
    ui->setupUi(this);
    PageFrame::placeBelowStatus(this, true);
    PageFrame::followBackLook(ui->back);
    instManual = this;

    m_serial = ExecuteGetSerialObject()->serial();
    if (m_serial)
        m_serial->serialSendCode(QStringLiteral("M17"));
    showCoordinate();

    // Created stopped; the first jog starts it.
    m_safetyTimer = new QTimer(this);
    m_safetyTimer->setInterval(timings().jogSafetyStopMs);
    connect(m_safetyTimer, SIGNAL(timeout()), this, SLOT(timerOut()));
}

Manual::~Manual()
{
    qCritical() << kManualTrace << "~Manual";
    finish();
    delete ui;
}

// A refused close leaves the page in use, so the machine is released only after the event was
// accepted.
void Manual::closeEvent(QCloseEvent* event)
{
    QDialog::closeEvent(event);
    if (event->isAccepted())
        finish();
}

// Reached from both closeEvent and the destructor; the flag lets the first call do the work. The
// instance pointer is cleared only if it still points here, so a newer page keeps its entry.
void Manual::finish()
{
    if (m_finished)
        return;
    m_finished = true;
    if (m_safetyTimer)
        m_safetyTimer->stop();
    PageFrame::releaseMachine(m_serial);
    if (instManual == this)
        instManual = nullptr;
}

void Manual::jog(const char* command)
{
    if (m_serial)
        m_serial->serialSendCode(QString::fromLatin1(command));
    // Starting a running timer restarts its full interval, so the limit counts from the latest
    // press.
    m_safetyTimer->start();
}

void Manual::stop()
{
    if (m_serial)
        m_serial->serialCheckCode(QStringLiteral("M112"));
    showCoordinate();
    m_safetyTimer->stop();
}

void Manual::on_Xm_pressed()
{
    qCritical() << kManualTrace << "on_Xm_pressed";
    jog("G1 X-245 F2000");
}

void Manual::on_Xm_released()
{
    qCritical() << kManualTrace << "on_Xm_released";
    stop();
}

void Manual::on_Xp_pressed()
{
    qCritical() << kManualTrace << "on_Xp_pressed";
    jog("G1 X245 F2000");
}

void Manual::on_Xp_released()
{
    qCritical() << kManualTrace << "on_Xp_released";
    stop();
}

// The upper Y button moves the bed toward the back: a negative target.
void Manual::on_Yp_pressed()
{
    qCritical() << kManualTrace << "on_Yp_pressed";
    jog("G1 Y-235 F2000");
}

void Manual::on_Yp_released()
{
    qCritical() << kManualTrace << "on_Yp_released";
    stop();
}

void Manual::on_Ym_pressed()
{
    qCritical() << kManualTrace << "on_Ym_pressed";
    jog("G1 Y235 F2000");
}

void Manual::on_Ym_released()
{
    qCritical() << kManualTrace << "on_Ym_released";
    stop();
}

void Manual::on_Zp_pressed()
{
    qCritical() << kManualTrace << "on_Zp_pressed";
    jog("G1 Z270 F300");
}

void Manual::on_Zp_released()
{
    qCritical() << kManualTrace << "on_Zp_released";
    stop();
}

void Manual::on_Zm_pressed()
{
    qCritical() << kManualTrace << "on_Zm_pressed";
    jog("G1 Z-270 F300");
}

void Manual::on_Zm_released()
{
    qCritical() << kManualTrace << "on_Zm_released";
    stop();
}

void Manual::timerOut()
{
    qCritical() << kManualTrace << "timerOut";
    // The timer repeats by default; left running it would send the stop again after every
    // interval.
    m_safetyTimer->stop();
    if (m_serial)
        m_serial->serialCheckCode(QStringLiteral("M112"));
    showCoordinate();
}

void Manual::showCoordinate() const
{
    qCritical() << kManualTrace << "showCoordinate";
    // Cutting at blanks and colons turns "ok X:1.50 Y:2.00 Z:3.00" into ok, X, 1.50, Y, 2.00, Z,
    // 3.00, which puts the values at 2, 4 and 6. Without a serial object the reply is empty and
    // the labels show 0.00.
    const QString reply = m_serial ? m_serial->serialCheckCode(QStringLiteral("M114")) : QString();
    static const QRegularExpression separators(QStringLiteral("[ :]"));
    const QStringList parts = reply.split(separators, Qt::SkipEmptyParts);
    ui->labelX->setText(QStringLiteral("X: ") + QString::number(replyField(parts, 2), 'f', 2));
    ui->labelY->setText(QStringLiteral("Y: ") + QString::number(replyField(parts, 4), 'f', 2));
    ui->labelZ->setText(QStringLiteral("Z: ") + QString::number(replyField(parts, 6), 'f', 2));
}

void Manual::on_back_clicked()
{
    qCritical() << kManualTrace << "on_back_clicked";
    if (PageFrame::takeClickGuard())
        close();
}
