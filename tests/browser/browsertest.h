#ifndef TESTS_BROWSER_BROWSERTEST_H
#define TESTS_BROWSER_BROWSERTEST_H

// Shared ground of the storage chooser, file browser and preview tests: a
// main window on the shared board, empty "/data" and "/media" stores, the
// digest tool and a chosen free space.

#include "tests/dialogs/widgettest.h"

#include "Config/config.h"
#include "UI/mainwindow.h"
#include "UI/showdisk.h"
#include "tests/support/sandbox.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <cstdint>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace browsertest {

std::string dataPath(const std::string& name = std::string());
std::string mediaPath(const std::string& name = std::string());
QString q(const std::string& s);

// Writes a file and gives it a modification time `ageSeconds` in the past.
void putFile(const std::string& path, const std::string& content, int ageSeconds = 0);

// A header-prefixed job file with a PNG thumbnail (empty: no image).
std::string gxBytes(std::uint32_t timeUsed, std::uint32_t materialUsed, std::uint16_t layerHeight,
                    std::uint16_t speed, bool withImage);

// The G_File picture as a row or the preview shows it.
QImage genericIcon(int w, int h);

// Every language of the screen; SCREENSHOT_LANGUAGES ("german,thai")
// narrows the list.
QStringList languages();
// Installs the language's translation (and its font choice) for the pages
// made from now on; restoreEnglish() goes back.
void useLanguage(const QString& code);
void restoreEnglish();

// The name a copy to `path` is written under until it is verified.
std::string copyingPath(const std::string& path);

// A worn stick and a full store: the block copy fails part-way.
struct CopyFault {
    const char* what;
    bool onRead;
    int error;
};
extern const CopyFault kCopyFaults[2];

// Arms the fault after `after` bytes for the scope's life.
class FaultScope
{
public:
    FaultScope(const CopyFault& fault, std::int64_t after);
    ~FaultScope();

private:
    CopyFault m_fault;
};

class BrowserTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Plugs or unplugs the disk from a worker thread, as the monitor does.
    void setDisk(bool mounted);

    ShowDisk* openBrowser(ShowFilesFromWhere from);
    void pressRow(ShowDisk* page, int row);
    void releaseRow(ShowDisk* page, int row);
    void tapRow(ShowDisk* page, int row);
    void longPressRow(ShowDisk* page, int row);

    std::unique_ptr<MainWindow> window;
};

}  // namespace browsertest

#endif
