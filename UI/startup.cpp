/*
 * Brings the program up in a fixed order: log, font, serial link and machine, translation, then
 * the main window and the event loop. The font, serial and translation steps report failure by
 * throwing a QString, which startupMain() turns into a message on screen. A log that cannot be
 * opened or a serial step that throws ends the start, while font and translation failures are
 * shown and passed over. Once installed, the message handler sends Qt's messages through a
 * severity filter into the log.
 */
#include "UI/startup.h"

#include "Config/config.h"
#include "Dialog/nobuttondialog.h"
#include "Dialog/onebuttondialog.h"
#include "Execute/executegetserialobject.h"
#include "UI/language.h"
#include "UI/mainwindow.h"
#include "UpdateManager/serialfirmware.h"
#include "UpdateManager/updatemanager.h"
#include "buzzer/buzzer.h"
#include "serial/SerialObject.h"
#include "tools/buildinfo.h"
#include "tools/devicepaths.h"
#include "tools/log.h"
#include "tools/timings.h"

#include <QApplication>
#include <QDebug>
#include <QFont>
#include <QFontDatabase>
#include <QStringList>
#include <QTextCodec>
#include <QThread>
#include <QTranslator>

#include <cstdio>
#include <cstring>
#include <sys/resource.h>

QString LOGFILEDIR;

namespace {

const char* const kSoftwareVersion = BuildInfo::softwareVersion;
const int kLogMaxSize = 1024000;
const int kLogMaxFiles = 9;

QString codeText(int code)
{
    return CExecuteGetSerialObject::errorText(code);
}

}  // namespace

void showStartupMessage(const QString& title, const QString& message)
{
    // The dialog deletes itself when it is closed, so it must not live on
    // the stack.
    OneButtonDialog* dialog = new OneButtonDialog(title, message, QString(), nullptr);
    // exec() runs its own event loop, so the message works before app.exec() and holds up the
    // start until it is closed.
    dialog->exec();
}

namespace {

void qtMessageHandler(QtMsgType type, const QMessageLogContext&, const QString& msg)
{
    // Informational messages are logged like debug ones.
    if (type == QtInfoMsg)
        type = QtDebugMsg;
    // The bytes need a named owner, since constData() points into them during the call.
    const QByteArray text = msg.toUtf8();
    onShowMsg(type, text.constData());
}

// Qt's message types in order of severity (QtInfoMsg is mapped to debug).
int severity(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg:
    case QtInfoMsg:
        return 0;
    case QtWarningMsg:
        return 1;
    case QtCriticalMsg:
        return 2;
    case QtFatalMsg:
        return 3;
    }
    return 4;
}

}  // namespace

void onShowMsg(QtMsgType type, const char* msg)
{
    // With the default level 2, debug (0) and warning (1) messages are dropped, while critical (2)
    // and fatal (3) ones are kept.
    if (severity(type) < Log::logType)
        return;
    if (!logFlag) {
        fprintf(stderr, "log not open\n");
        return;
    }
    const int ret = logFlag->saveLog(type, QString::fromUtf8(msg));
    // A failure comes back as a negative error number, so the sign is flipped for strerror().
    if (ret < 0)
        fprintf(stderr, "write log error: %s\n", strerror(-ret));
}

void initFont(QApplication& app)
{
    Q_UNUSED(app);
    const QString file = DevicePaths::path("/opt/qt-4.8.6/lib/fonts/code2000.ttf");
    const int id = QFontDatabase::addApplicationFont(file);
    if (id < 0)
        throw codeText(kFontFailed);
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty())
        throw codeText(kFontFailed);
    qCritical() << "code2000.ttf used";
    QApplication::setFont(QFont(families.first(), 14));
}

void initSerialAndMachine()
{
    qCritical() << "UI/main" << "initSerialAndMachine";
    SerialObject* link = SerialObject::getInstance(DevicePaths::path("/dev/ttyS2"), 131);
    if (!link)
        throw codeText(kNoSerialLink);
    link->serialSendTest();
    // The repair below reads the installed control version.
    UpdateManager::recoverInterruptedInstallation();
    checkSerialFirmware();
    link->serialCheckCode("M112");
    link->serialSendCode("M18");
    // Blocks the thread to leave a pause after the two codes before the tune or the next startup
    // step.
    QThread::msleep(static_cast<unsigned long>(timings().startupAfterStopMs));
    if (getConfigFile()->configFile()->getBuzzerStatus()) {
        buzzerPlay* buzzer = buzzerPlay::getInstance("pwm1");
        buzzer->start();
        buzzer->play(7);
        QThread::msleep(static_cast<unsigned long>(timings().startupTuneMs));
    }
}

void initTranslator()
{
    // A repeated call replaces the translator: the old one is uninstalled, then deleted.
    if (Language::translator) {
        QCoreApplication::removeTranslator(Language::translator);
        delete Language::translator;
    }
    Language::translator = new QTranslator(nullptr);
    std::string language = getConfigFile()->configFile()->getPrinterLanguage();
    if (language.empty())
        language = "english";
    // For "german" this gives ":/Resource/translations/firmware_german"; load() tries the ".qm"
    // ending itself.
    const QString resource = QStringLiteral(":/Resource/translations/firmware_") + QString::fromStdString(language);
    if (Language::translator->load(resource)) {
        QCoreApplication::installTranslator(Language::translator);
        return;
    }
    // English may lack a resource, because the source texts then show as they are; for another
    // language a failed load is an error.
    if (language != "english")
        throw codeText(kTranslationFailed);
}

int allow_core()
{
    struct rlimit limit;
    limit.rlim_cur = RLIM_INFINITY;
    limit.rlim_max = RLIM_INFINITY;
    // Raising the hard limit needs privilege, so an ordinary process with a lower hard limit gets
    // -1 here.
    return ::setrlimit(RLIMIT_CORE, &limit) == 0 ? 0 : -1;
}

int startupMain(int argc, char** argv)
{
    QApplication app(argc, argv);
    QCoreApplication::addLibraryPath(DevicePaths::path("/opt/qt-4.8.6/plugins"));

    // Qt has taken its own options out of the list by now.
    const QStringList args = QCoreApplication::arguments();
    // A missing argument reads as an empty string, so the checks below need no count.
    auto arg = [&args](int i) { return i < args.size() ? args.at(i) : QString(); };

    qCritical() << "argv[0]=" << arg(0);
    // Keeps only the last part of the path: "/opt/app/ui" gives "ui.log".
    const QString logName = arg(0).split('/').last().trimmed() + ".log";
    LOGFILEDIR = DevicePaths::path("/opt/PROGRAM/log");
    qDebug() << "argv[1]=" << arg(1);
    qDebug() << "argv[2]=" << arg(2);
    qDebug() << "argv[3]=" << arg(3);
    qDebug() << __DATE__ << __TIME__ << kSoftwareVersion;

    // "-1" lets all severities through and "-4" only fatal messages; another value, or no
    // argument, gives 2.
    const QString level = arg(1);
    if (level == "-1")
        Log::logType = 0;
    else if (level == "-2")
        Log::logType = 1;
    else if (level == "-3")
        Log::logType = 2;
    else if (level == "-4")
        Log::logType = 3;
    else
        Log::logType = 2;

    const QByteArray dir = LOGFILEDIR.toUtf8();
    const QByteArray name = logName.toUtf8();
    logFlag = new Log(dir.constData(), name.constData(), kLogMaxSize, kLogMaxFiles);
    qDebug() << "open a log";
    const int opened = logFlag->openLog();
    if (opened < 0) {
        qDebug() << LOGFILEDIR;
        fprintf(stderr, "open log error: %s\n", strerror(-opened));
        return -1;
    }

    // Installed only after the log is open, since the handler writes to it; without "-D" Qt's own
    // handler stays in place.
    if (arg(2) == "-D")
        qInstallMessageHandler(qtMessageHandler);

    QTextCodec::setCodecForLocale(QTextCodec::codecForName("UTF-8"));

    try {
        initFont(app);
    } catch (const QString& error) {
        showStartupMessage(error, error);
    } catch (...) {
        showStartupMessage(codeText(kFontUnexpected), codeText(kFontUnexpected));
    }

    bool linkFailed = false;
    try {
        initSerialAndMachine();
    } catch (const QString& error) {
        showStartupMessage(error, error);
        linkFailed = true;
    } catch (...) {
        showStartupMessage(codeText(kSerialUnexpected), codeText(kSerialUnexpected));
        linkFailed = true;
    }
    if (linkFailed) {
        NoButtonDialog notice("Machine stoppage", "Please reboot the machine", nullptr);
        notice.show();
        // app.exec() is not reached on this path, so the notice's pending events are handled by
        // hand.
        QCoreApplication::processEvents();
        // The scripts that start the program expect status 0 here.
        return 0;
    }

    // Must come before the main window is built, because tr() looks a text up at the moment it is
    // called.
    try {
        initTranslator();
    } catch (const QString& error) {
        showStartupMessage(codeText(kTranslationFailed), error);
    } catch (...) {
        showStartupMessage(codeText(kTranslationUnexpected), codeText(kTranslationUnexpected));
    }

    // Declared after app, so it is destroyed first; widgets must not outlive the QApplication.
    MainWindow window(nullptr);
    window.show();
    return app.exec();
}
