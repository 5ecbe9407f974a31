// The dimmed backdrop of the full-screen dialogs shows the page behind them.
#include "tests/dialogs/widgettest.h"

#include "Dialog/adjustangledialog.h"
#include "Dialog/nobuttondialog.h"
#include "Dialog/onebuttondialog.h"
#include "Dialog/onelabledialog.h"
#include "Dialog/progressdialog.h"
#include "Dialog/sendfiledialog.h"
#include "Dialog/twobuttondialog.h"

#include <QColor>
#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

using namespace widgettest;

namespace {

TEST(Backdrop, EveryDialogDimsThePageBehindIt)
{
    loadResources();
    // A page in pure blue under the dialogs.
    QWidget page;
    page.setWindowFlags(Qt::FramelessWindowHint);
    page.setStyleSheet("background-color: rgb(0, 0, 255);");
    page.setGeometry(0, 0, 272, 480);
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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget* dialog = c.make();
        dialog->show();
        waitMs(20);
        const QImage picture = dialog->grab().toImage();
        // Outside the card: the page's blue, darkened by the dialog's colour.
        const QColor corner = picture.pixelColor(5, 5);
        EXPECT_EQ(corner.red(), 0);
        EXPECT_EQ(corner.green(), 0);
        EXPECT_NEAR(corner.blue(), 255 * (255 - c.alpha) / 255, 2);
        // The card in the middle stays white.
        EXPECT_EQ(picture.pixelColor(40, 240), QColor(Qt::white));
        dialog->close();
        waitMs(0);
    }
}

}  // namespace
