#include "Execute/executegetserialobject.h"

#include "Dialog/nobuttondialog.h"
#include "Dialog/onebuttondialog.h"
#include "serial/SerialObject.h"

#include <QCoreApplication>
#include <QDebug>
#include <QMetaObject>
#include <QThread>

namespace {

// The number of the GPIO input that signals free buffer space on the board.
constexpr int kBufferFreePin = 131;

#ifdef SIMULATED_DEVICE
std::function<SerialObject*()>& linkSource()
{
    static std::function<SerialObject*()> source;
    return source;
}
#endif

SerialObject* obtainLink()
{
#ifdef SIMULATED_DEVICE
    if (linkSource())
        return linkSource()();
#endif
    return SerialObject::getInstance(QString(), kBufferFreePin);
}

// The message with the error, then the notice that stays on the screen.
void showLinkFailure(const QString& text)
{
    auto show = [text]() {
        OneButtonDialog* message = new OneButtonDialog(text, text, QString(), nullptr);
        message->exec();
        NoButtonDialog* notice = new NoButtonDialog("Machine stoppage", "Please reboot the machine", nullptr);
        notice->show();
    };
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return;
    // Widgets live on the GUI thread only; a worker that happens to build
    // the accessor hands the dialogs over instead of making them itself.
    if (QThread::currentThread() == app->thread())
        show();
    else
        QMetaObject::invokeMethod(app, show, Qt::QueuedConnection);
}

}  // namespace

CExecuteGetSerialObject::CExecuteGetSerialObject()
    : m_serial(nullptr)
{
    qCritical() << "Execute/executegetserialobject" << "CExecuteGetSerialObject";
    QString failure;
    try {
        getSerialObject();
    } catch (const QString& error) {
        failure = error;
    } catch (...) {
        failure = errorText(kUnexpectedFailureCode);
    }
    if (!failure.isNull()) {
        m_serial = nullptr;
        qCritical() << "Execute/executegetserialobject" << "no link:" << failure;
        showLinkFailure(failure);
    }
}

CExecuteGetSerialObject::~CExecuteGetSerialObject()
{
    qCritical() << "Execute/executegetserialobject" << "~CExecuteGetSerialObject";
}

SerialObject* CExecuteGetSerialObject::serial()
{
    return m_serial;
}

SerialObject* CExecuteGetSerialObject::getSerialObject()
{
    m_serial = obtainLink();
    if (!m_serial)
        throw errorText(kNoLinkCode);
    return m_serial;
}

QString CExecuteGetSerialObject::errorText(int code)
{
    return QStringLiteral("Error code: %1").arg(code);
}

#ifdef SIMULATED_DEVICE
void CExecuteGetSerialObject::setLinkSource(std::function<SerialObject*()> source)
{
    linkSource() = std::move(source);
}
#endif

CExecuteGetSerialObject* ExecuteGetSerialObject()
{
    static CExecuteGetSerialObject accessor;
    return &accessor;
}
