#include "tests/support/screenshot.h"

#include "tests/support/testpaths.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

namespace testsupport {

namespace {

const int kScreenWidth = 272;
const int kScreenHeight = 480;

}  // namespace

bool realScreen()
{
    const QString platform = QGuiApplication::platformName();
    return !platform.isEmpty() && platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

QString saveScreenshot(const QString& area, const QString& name)
{
    // The device has no pointer: the virtual screen's rests in the corner of
    // the status bar, where it lights up no row or button it happens to be
    // over (a row under it is drawn as hovered).
    if (QScreen* screen = QGuiApplication::primaryScreen())
        QCursor::setPos(screen, 0, 0);
    // Windows shown or changed just now paint from the event loop.
    QEventLoop loop;
    QTimer::singleShot(100, &loop, &QEventLoop::quit);
    loop.exec();

    const QDir dir(QString::fromStdString(screenshotRoot() + "/") + area);
    const QString path = dir.filePath(name + QStringLiteral(".png"));
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) {
        ADD_FAILURE() << "no screen to grab for " << path.toStdString();
        return path;
    }
    // The device's screen is the top left corner of a larger display.
    const QPixmap picture = screen->grabWindow(0, 0, 0, kScreenWidth, kScreenHeight);
    if (picture.isNull()) {
        ADD_FAILURE() << "the screen gave no picture for " << path.toStdString();
        return path;
    }
    EXPECT_TRUE(QDir().mkpath(dir.path())) << dir.path().toStdString();
    EXPECT_TRUE(picture.save(path)) << path.toStdString();
    return path;
}

QStringList screenshotLanguages()
{
    const QString only = qEnvironmentVariable("SCREENSHOT_LANGUAGES");
    if (!only.isEmpty())
        return only.split(QLatin1Char(','), Qt::SkipEmptyParts);
    return {"chinese-cn", "english", "german", "japanese", "french", "spanish", "korean", "thai", "hungary", "arabic"};
}

}  // namespace testsupport
