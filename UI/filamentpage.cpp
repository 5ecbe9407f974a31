/*
 * Shared wind-down steps for filament pages: stopping the board, confirming a cancel and closing
 * once after a delay.
 */
#include "UI/filamentpage.h"

#include "Dialog/twobuttondialog.h"
#include "serial/SerialObject.h"
#include "tools/timings.h"

#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

namespace filamentpage {

void stopHeating(SerialObject* serial)
{
    if (!serial)
        return;
    serial->serialCheckCode(QStringLiteral("M112"));
    serial->stopTolvaneHeating();
}

bool confirmCancel(QWidget* page, const QString& title, const QString& text)
{
    // The page may be deleted while the modal question runs; a yes then counts as false.
    const QPointer<QWidget> alive(page);
    TwoButtonDialog* question = new TwoButtonDialog(title, text, QString(), QString(), nullptr);
    TwoButtonDialog::instTwoButtonDialog = question;
    const int answer = question->exec();
    return alive && answer == 1;
}

void closeOnce(QWidget* page, QWidget* closeButton, bool* closing, const std::function<void()>& closeOperation)
{
    if (*closing)
        return;
    closeButton->setEnabled(false);
    *closing = true;
    // The page is the timer's context object, so deleting it first cancels the call.
    QTimer::singleShot(timings().filamentCloseDelayMs, page, closeOperation);
}

}  // namespace filamentpage
