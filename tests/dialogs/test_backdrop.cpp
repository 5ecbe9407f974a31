// The dimmed backdrop of the full-screen dialogs shows the page behind them.
#include "tests/dialogs/widgettest.h"

#include "Dialog/adjustangledialog.h"
#include "Dialog/nobuttondialog.h"
#include "Dialog/onebuttondialog.h"
#include "Dialog/onelabledialog.h"
#include "Dialog/progressdialog.h"
#include "Dialog/sendfiledialog.h"
#include "Dialog/tempadajustdialog.h"
#include "Dialog/twobuttondialog.h"
#include "tools/timings.h"

#include <QColor>
#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

using namespace widgettest;

namespace {

// A full-screen page in one colour.
class Page : public QWidget
{
public:
    explicit Page(const char* colour)
    {
        setWindowFlags(Qt::FramelessWindowHint);
        setStyleSheet(QString("background-color: %1;").arg(colour));
        setGeometry(0, 0, 272, 480);
    }
};

// The dialog's colour outside its card, as the screen shows the dialog.
QColor corner(QWidget* dialog)
{
    return dialog->grab().toImage().pixelColor(5, 5);
}

TEST(Backdrop, EveryDialogDimsThePageBehindIt)
{
    loadResources();
    Page page("rgb(0, 0, 255)");
    page.show();
    waitMs(20);

    struct Case {
        const char* name;
        std::function<QWidget*()> make;
        int alpha;  // of the dialog's background colour
    };
    const Case cases[] = {
        {"TwoButtonDialog", [] { return new TwoButtonDialog("", "Sure?", "", "", nullptr); }, 75},
        {"OneButtonDialog", [] { return new OneButtonDialog("", "Done", "", nullptr); }, 76},
        {"NoButtonDialog", [] { return new NoButtonDialog("", "Wait", nullptr); }, 76},
        {"ProgressDialog", [] { return new ProgressDialog("", "Copying...", nullptr); }, 76},
        {"OneLableDialog", [] { return new OneLableDialog("Scanning...", nullptr); }, 76},
        {"AdjustAngleDialog", [] { return new AdjustAngleDialog("Warning", "Adjust", "", nullptr); }, 76},
        {"SendFileDialog", [] { return new SendFileDialog("Receive file", nullptr); }, 76},
        {"TempAdjustDialog", [] { return new TempAdjustDialog(nullptr); }, 75},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget* dialog = c.make();
        dialog->show();
        waitMs(20);
        const QImage picture = dialog->grab().toImage();
        // Outside the card: the page's blue, darkened by the dialog's colour.
        const QColor outside = picture.pixelColor(5, 5);
        EXPECT_EQ(outside.red(), 0);
        EXPECT_EQ(outside.green(), 0);
        EXPECT_NEAR(outside.blue(), 255 * (255 - c.alpha) / 255, 2);
        // The card in the middle stays white.
        EXPECT_EQ(picture.pixelColor(40, 240), QColor(Qt::white));
        dialog->close();
        waitMs(0);
    }
}

TEST(Backdrop, ThePictureFollowsTheWindowsBehind)
{
    loadResources();
    Page blue("rgb(0, 0, 255)");
    blue.show();
    waitMs(20);

    // A page that opens with a message on it, in the same pass.
    Page red("rgb(255, 0, 0)");
    red.show();
    auto* message = new OneButtonDialog("", "Done", "", nullptr);
    message->show();
    waitMs(20);
    EXPECT_NEAR(corner(message).red(), 179, 2);
    EXPECT_EQ(corner(message).blue(), 0);
    message->close();
    red.close();
    waitMs(20);

    // A status line rises over a page opened after it and shows that page.
    auto* status = new OneLableDialog("Scanning...", nullptr);
    status->show();
    waitMs(20);
    EXPECT_NEAR(corner(status).blue(), 179, 2);
    Page green("rgb(0, 255, 0)");
    green.show();
    waitMs(20);
    EXPECT_NEAR(corner(status).green(), 179, 2);
    EXPECT_EQ(corner(status).blue(), 0);
    status->close();
    waitMs(0);
}

// A wait that stays up keeps showing what changes beneath it (temperatures,
// the status bar's notices), within its refresh period.
TEST(Backdrop, ThePictureStaysLiveWhileTheDialogIsUp)
{
    loadResources();
    const int saved = timings().overlayRefreshMs;
    mutableTimings().overlayRefreshMs = 50;
    Page page("rgb(0, 0, 255)");
    page.show();
    waitMs(20);
    auto* wait = new OneLableDialog("Heating...", nullptr);
    wait->show();
    waitMs(20);
    EXPECT_NEAR(corner(wait).blue(), 179, 2);

    page.setStyleSheet("background-color: rgb(255, 0, 0);");
    EXPECT_TRUE(waitUntil([wait] { return std::abs(corner(wait).red() - 179) <= 2 && corner(wait).blue() == 0; },
                          5000))
        << "the picture beneath stayed as it was";
    wait->close();
    waitMs(0);
    mutableTimings().overlayRefreshMs = saved;
}

}  // namespace
