/*
 * Builds and clears the surroundings of the browser tests and supplies their files, mouse events,
 * copy faults and languages. SetUp empties the sandbox stores, sets timings and fake tools and
 * creates the main window last; TearDown closes the other windows before it destroys that one. A
 * test fills the stores with putFile and gxBytes, opens a page with openBrowser and sends events
 * to its rows by index. FaultScope and useLanguage change state outside the fixture, which the end
 * of the scope and restoreEnglish put back.
 */
#include "tests/browser/browsertest.h"

#include "Files/filecopy.h"
#include "UI/language.h"
#include "UI/showdiskitem.h"
#include "tests/support/fake_md5.h"
#include "tests/support/sharedboard.h"
#include "tools/timings.h"
#include "wifiDevice/myserver.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QTranslator>
#include <QMouseEvent>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <thread>

using namespace widgettest;

namespace browsertest {

namespace {
const auto* const g_env = testsupport::addSharedBoard();

// Stores the lowest byte first: 60 becomes 3C 00 00 00. The string must already hold at + 4 bytes,
// since indexing does not make it grow.
void putU32(std::string& s, int at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        s[at + i] = static_cast<char>((v >> (8 * i)) & 0xff);
}

void freshDir(const std::string& path)
{
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
    testsupport::makeDirs(path);
}
}  // namespace

// An empty name gives the directory without a trailing slash, the form the tests compare with
// rootPath() and currentPath().
std::string dataPath(const std::string& name)
{
    return testsupport::sandboxPath("/data") + (name.empty() ? "" : "/" + name);
}

std::string mediaPath(const std::string& name)
{
    return testsupport::sandboxPath("/media") + (name.empty() ? "" : "/" + name);
}

QString q(const std::string& s)
{
    return QString::fromStdString(s);
}

void putFile(const std::string& path, const std::string& content, int ageSeconds)
{
    testsupport::writeFile(path, content);
    // The time is set after the write, because writing would make the file new again.
    const auto when = std::filesystem::file_time_type::clock::now() - std::chrono::seconds(ageSeconds);
    std::filesystem::last_write_time(path, when);
}

std::string gxBytes(std::uint32_t timeUsed, std::uint32_t materialUsed, std::uint16_t layerHeight,
                    std::uint16_t speed, bool withImage)
{
    std::string image;
    if (withImage) {
        QImage picture(40, 20, QImage::Format_RGB32);
        picture.fill(QColor(0, 160, 0));
        QByteArray out;
        QBuffer buffer(&out);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
        image = out.toStdString();
    }
    std::string header(60, '\0');
    // With no image the text starts at 60, right behind the header; with one it starts at 60 plus
    // the PNG's size, and both start fields move along.
    const std::uint32_t start = 60 + static_cast<std::uint32_t>(image.size());
    putU32(header, 0x10, 60);
    putU32(header, 0x14, start);
    putU32(header, 0x18, start);
    putU32(header, 0x1C, timeUsed);
    putU32(header, 0x20, materialUsed);
    // Two bytes, low one first: 200 is stored as C8 00.
    header[0x2A] = static_cast<char>(layerHeight & 0xff);
    header[0x2B] = static_cast<char>(layerHeight >> 8);
    header[0x30] = static_cast<char>(speed & 0xff);
    header[0x31] = static_cast<char>(speed >> 8);
    return header + image + "M140 S60\nM104 S210\nG1 Z0.3 F600\n";
}

QImage genericIcon(int w, int h)
{
    return QPixmap(QStringLiteral(":/Resource/icon/G_File.png"))
        .scaled(w, h, Qt::KeepAspectRatio, Qt::FastTransformation)
        .toImage();
}

void BrowserTest::SetUp()
{
    loadResources();
    ASSERT_TRUE(waitForGuardRelease());
    freshDir(testsupport::sandboxPath("/opt/PROGRAM/config"));
    // The config directory was just emptied, so the reload keeps settings of an earlier test out
    // of this one.
    getConfigFile()->configFile()->reloadForTest();
    getConfigFile()->configFile()->setAdjustAngleStatus(true);
    Timings& t = mutableTimings();
    t.resumeOfferDelayMs = 600000;
    t.networkIdleSleepMs = 20;
    t.networkUnassociatedSleepMs = 20;
    t.previewCopyTickMs = 50;
    t.previewCopyBlockPauseUs = 0;
    testsupport::setFakeToolResult("fdisk", "");
    freshDir(dataPath());
    freshDir(mediaPath());
    testsupport::installMd5Tool();
    // Calls recorded by earlier tests would spoil the counts, such as the three stamps of a copy.
    testsupport::clearFakeToolCalls("md5sum");
    testsupport::clearFakeToolCalls("touch");
    // 2^40 bytes, so the room left on the host does not decide a copy; a test that needs a full
    // store forces a smaller number.
    myServer::forceFreeSpace(1LL << 40);
    window = std::make_unique<MainWindow>(nullptr);
}

void BrowserTest::TearDown()
{
    // These pages go first, while the main window still exists; the event turn after the loop lets
    // deferred deletions finish before the window is reset.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w != window.get())
            w->close();
    }
    waitMs(0);
    window.reset();
    waitMs(0);
    myServer::unforceFreeSpace();
    mutableTimings().previewCopyBlockPauseUs = 0;
}

void BrowserTest::setDisk(bool mounted)
{
    MainWindow* w = window.get();
    std::thread worker([w, mounted] { mounted ? w->usbUp() : w->usbDown(); });
    // Joined first, so the call has returned before waitMs delivers what it queued for the GUI
    // thread.
    worker.join();
    waitMs(10);
}

ShowDisk* BrowserTest::openBrowser(ShowFilesFromWhere from)
{
    // The instance pointer is set here because tests watch it turn null when the page closes. The
    // returned pointer must not be used after that.
    ShowDisk::instShowDisk = new ShowDisk(from, nullptr);
    ShowDisk::instShowDisk->show();
    return ShowDisk::instShowDisk;
}

void BrowserTest::pressRow(ShowDisk* page, int row)
{
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, 10), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(page->row(row), &press);
}

void BrowserTest::releaseRow(ShowDisk* page, int row)
{
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(10, 10), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(page->row(row), &release);
}

void BrowserTest::tapRow(ShowDisk* page, int row)
{
    // A tap too soon after another would be swallowed by the click guard. A failed assertion
    // leaves only this helper; the calling test goes on.
    ASSERT_TRUE(waitForGuardRelease());
    pressRow(page, row);
    releaseRow(page, row);
}

void BrowserTest::longPressRow(ShowDisk* page, int row)
{
    pressRow(page, row);
    waitMs(timings().browserLongPressMs + 150);
    releaseRow(page, row);
}

std::string copyingPath(const std::string& path)
{
    return filecopy::temporaryPath(q(path)).toStdString();
}

// Tests pick these by index: 0 fails the read, 1 the write.
const CopyFault kCopyFaults[2] = {{"unreadable source", true, EIO}, {"full destination", false, ENOSPC}};

namespace {
void armFault(const CopyFault& fault, std::int64_t after)
{
    if (fault.onRead)
        filecopy::failReadsAfter(after, fault.error);
    else
        filecopy::failWritesAfter(after, fault.error);
}
}  // namespace

FaultScope::FaultScope(const CopyFault& fault, std::int64_t after) : m_fault(fault)
{
    armFault(m_fault, after);
}

FaultScope::~FaultScope()
{
    // A count of -1 disarms the same side that was armed, which is why the scope keeps its own
    // copy of the fault.
    armFault(m_fault, -1);
}

QStringList languages()
{
    const QString only = qEnvironmentVariable("SCREENSHOT_LANGUAGES");
    if (!only.isEmpty())
        return only.split(QLatin1Char(','), Qt::SkipEmptyParts);
    return {"chinese-cn", "english", "german", "japanese", "french", "spanish", "korean", "thai", "hungary", "arabic"};
}

void useLanguage(const QString& code)
{
    if (!Language::translator)
        Language::translator = new QTranslator(nullptr);
    getConfigFile()->configFile()->setPrinterLanguage(code.toStdString());
    // Taken out before loading, so that the one shared translator is not installed twice. If the
    // load fails, the assertion returns with no translator installed.
    QCoreApplication::removeTranslator(Language::translator);
    ASSERT_TRUE(Language::translator->load(QStringLiteral(":/Resource/translations/firmware_") + code));
    QCoreApplication::installTranslator(Language::translator);
}

void restoreEnglish()
{
    useLanguage(QStringLiteral("english"));
}

}  // namespace browsertest
