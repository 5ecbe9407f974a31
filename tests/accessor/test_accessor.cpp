// The link accessor: one request for the link, and the failure dialogs when
// there is none.
#include "tests/dialogs/widgettest.h"

#include "Dialog/nobuttondialog.h"
#include "Dialog/onebuttondialog.h"
#include "Execute/executegetserialobject.h"
#include "serial/SerialObject.h"
#include "sim/BoardSim.h"
#include "tests/support/sandbox.h"
#include "tools/devicepaths.h"

#include <QLabel>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

using namespace widgettest;

namespace {

// Answers the modal message of a failed link: keeps its text and taps OK.
class MessageAnswerer
{
public:
    MessageAnswerer()
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            OneButtonDialog* dialog = OneButtonDialog::instOneButtonDialog;
            if (!dialog || !dialog->isVisible() || OneTimesClicked()->isHasClicked())
                return;
            texts << dialog->findChild<QLabel*>("label")->text();
            tap(dialog->findChild<QToolButton*>("ok"));
        });
        m_timer.start();
    }
    QStringList texts;

private:
    QTimer m_timer;
};

void expectStoppageNotice()
{
    NoButtonDialog* notice = NoButtonDialog::instNoButtonDialog;
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->isVisible());
    EXPECT_EQ(notice->findChild<QLabel*>("title")->text(), "Machine stoppage");
    EXPECT_EQ(notice->findChild<QLabel*>("label")->text(), "Please reboot the machine");
    notice->close();
    waitMs(0);
}

class Accessor : public ::testing::Test
{
protected:
    void SetUp() override
    {
        loadResources();
        ASSERT_TRUE(waitForGuardRelease());
    }
    void TearDown() override { CExecuteGetSerialObject::setLinkSource({}); }
};

TEST_F(Accessor, NoSerialDeviceShowsCode4097ThenTheStoppageNotice)
{
    // The sandbox has no serial device, so the real link cannot open.
    MessageAnswerer answerer;
    CExecuteGetSerialObject accessor;
    EXPECT_EQ(accessor.serial(), nullptr);
    ASSERT_EQ(answerer.texts.size(), 1);
    EXPECT_TRUE(answerer.texts.first().contains("4097")) << answerer.texts.first().toStdString();
    expectStoppageNotice();
}

TEST_F(Accessor, FailureOfAnotherKindShowsCode4098)
{
    CExecuteGetSerialObject::setLinkSource([]() -> SerialObject* { throw std::runtime_error("no port"); });
    MessageAnswerer answerer;
    CExecuteGetSerialObject accessor;
    EXPECT_EQ(accessor.serial(), nullptr);
    ASSERT_EQ(answerer.texts.size(), 1);
    EXPECT_TRUE(answerer.texts.first().contains("4098"));
    expectStoppageNotice();
}

TEST_F(Accessor, TwoThreadsAtOnceAskForTheLinkOnce)
{
    std::atomic<int> requests{0};
    std::atomic<bool> go{false};
    CExecuteGetSerialObject::setLinkSource([&]() -> SerialObject* {
        ++requests;
        // Stay inside long enough for the other thread to arrive.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        return SerialObject::getInstance(QString(), 131);
    });
    MessageAnswerer answerer;

    CExecuteGetSerialObject* fromWorker = nullptr;
    std::thread worker([&] {
        while (!go)
            std::this_thread::yield();
        fromWorker = ExecuteGetSerialObject();
    });
    go = true;
    CExecuteGetSerialObject* fromGui = ExecuteGetSerialObject();
    worker.join();

    EXPECT_EQ(requests.load(), 1);
    EXPECT_EQ(fromGui, fromWorker);
    EXPECT_EQ(ExecuteGetSerialObject(), fromGui);
    EXPECT_EQ(ExecuteGetSerialObject()->serial(), nullptr);
    EXPECT_EQ(requests.load(), 1);

    // Whichever thread built it, the dialogs appear on the GUI thread.
    ASSERT_TRUE(waitUntil([&] { return NoButtonDialog::instNoButtonDialog != nullptr; }));
    ASSERT_EQ(answerer.texts.size(), 1);
    EXPECT_TRUE(answerer.texts.first().contains("4097"));
    expectStoppageNotice();
}

// Runs last: once the link has a port, it keeps it for the whole process.
TEST_F(Accessor, AfterStartUpTheAccessorHoldsTheOpenLink)
{
    sim::BoardSim board(testsupport::sandboxRoot());
    ASSERT_TRUE(board.start()) << board.errorString();
    SerialObject* link = SerialObject::getInstance(DevicePaths::path(QStringLiteral("/dev/ttyS2")), 131);
    ASSERT_NE(link, nullptr);

    CExecuteGetSerialObject accessor;
    EXPECT_EQ(accessor.serial(), link);
    EXPECT_EQ(OneButtonDialog::instOneButtonDialog, nullptr);
    EXPECT_EQ(NoButtonDialog::instNoButtonDialog, nullptr);
}

}  // namespace
