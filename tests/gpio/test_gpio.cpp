/*
 * Runs the gpio functions against ordinary files in a sandbox laid out like sysfs. Each test first
 * builds the nodes with makeGpioTree, because a pin counts as exported when its gpio directory is
 * there. It then calls the functions and checks both the return code and the text left in the
 * files. The descriptor tests also play the hardware: they rewrite a value node behind an open
 * descriptor and expect the next read or edge wait to notice.
 */
#include "gpio/Gpio.h"
#include "tests/support/sandbox.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

using testsupport::fileExists;
using testsupport::makeDirs;
using testsupport::readFile;
using testsupport::sandboxPath;
using testsupport::writeFile;

namespace {

// A sysfs-like tree: export/unexport nodes and one exported pin.
void makeGpioTree(unsigned int exportedPin)
{
    const std::string base = sandboxPath("/sys/class/gpio");
    writeFile(base + "/export", "");
    writeFile(base + "/unexport", "");
    const std::string pin = base + "/gpio" + std::to_string(exportedPin);
    writeFile(pin + "/direction", "in");
    writeFile(pin + "/edge", "none");
    writeFile(pin + "/value", "0\n");
}

}  // namespace

TEST(Gpio, ExportLeavesAnExportedPinAloneAndWritesTheNumberOtherwise)
{
    makeGpioTree(131);
    EXPECT_EQ(gpio_export(131), 0);
    EXPECT_EQ(readFile(sandboxPath("/sys/class/gpio/export")), "");
    // Pin 137 has no directory in this tree, so its number goes to the export node; plain files
    // create no pin in response, yet the call still returns 0.
    EXPECT_EQ(gpio_export(137), 0);
    EXPECT_EQ(readFile(sandboxPath("/sys/class/gpio/export")), "137");
}

TEST(Gpio, RejectedTextsAndMissingPinsGiveErrorNumbers)
{
    makeGpioTree(131);
    const std::string dir = sandboxPath("/sys/class/gpio/gpio131/direction");
    const std::string edge = sandboxPath("/sys/class/gpio/gpio131/edge");

    EXPECT_EQ(gpio_set_direction(131, "IN"), -EINVAL);
    EXPECT_EQ(gpio_set_edge(131, "both"), -EINVAL);
    EXPECT_EQ(gpio_set_edge(131, "none"), -EINVAL);
    // Both nodes keep their starting text, so a rejected word must not reach the file.
    EXPECT_EQ(readFile(dir), "in");
    EXPECT_EQ(readFile(edge), "none");

    EXPECT_EQ(gpio_set_value(131, 2), -EINVAL);
    EXPECT_EQ(gpio_set_value(99, 1), -EEXIST);
    EXPECT_EQ(gpio_set_direction(99, "out"), -EEXIST);
    unsigned int v = 7;
    EXPECT_EQ(gpio_get_value(99, &v), -EEXIST);
    // Unlike the setters and the getter, unexporting a pin that is not there counts as success.
    EXPECT_EQ(gpio_unexport(99), 0);

    EXPECT_EQ(gpio_set_direction(131, "out"), 0);
    EXPECT_EQ(readFile(dir), "out");
    EXPECT_EQ(gpio_set_edge(131, "falling"), 0);
    EXPECT_EQ(readFile(edge), "falling");
}

TEST(Gpio, ReadOnAKeptDescriptorSeeksToTheStartEveryTime)
{
    makeGpioTree(131);
    const std::string value = sandboxPath("/sys/class/gpio/gpio131/value");
    writeFile(value, "1\n");
    const int fd = gpio_open(131, O_RDONLY);
    ASSERT_GE(fd, 0);
    // The first read leaves the offset past the digit, so without a seek the later rounds would
    // not find the "1" again.
    for (int i = 0; i < 3; ++i) {
        unsigned int v = 0;
        ASSERT_EQ(gpio_read(fd, &v), 0);
        EXPECT_EQ(v, 1u);
    }
    writeFile(value, "0\n");
    unsigned int v = 1;
    ASSERT_EQ(gpio_read(fd, &v), 0);
    EXPECT_EQ(v, 0u);
    EXPECT_EQ(gpio_close(fd), 0);
    EXPECT_LT(gpio_open(99, O_RDONLY), 0);
}

TEST(Gpio, OutExportsSetsDirectionAndLevel)
{
    makeGpioTree(137);
    gpio_out(137, 0);
    EXPECT_EQ(readFile(sandboxPath("/sys/class/gpio/gpio137/direction")), "out");
    // Only the digit is compared, since the node started as "0\n" and a one-character write may
    // leave the newline behind.
    EXPECT_EQ(readFile(sandboxPath("/sys/class/gpio/gpio137/value")).substr(0, 1), "0");
    EXPECT_EQ(gpio_set_value(137, 1), 0);
    EXPECT_EQ(readFile(sandboxPath("/sys/class/gpio/gpio137/value")).substr(0, 1), "1");
}

TEST(Gpio, EdgeWaitReportsAChangeOfTheValueFile)
{
    makeGpioTree(131);
    const std::string value = sandboxPath("/sys/class/gpio/gpio131/value");
    writeFile(value, "1\n");
    const int fd = gpio_open(131, O_RDONLY);
    ASSERT_GE(fd, 0);
    short revents = 0;
    EXPECT_EQ(gpio_poll_edge(fd, 10, &revents), 0);

    // Opened without O_TRUNC, so two bytes replace two bytes and the file is never empty in
    // between.
    const int w = ::open(value.c_str(), O_WRONLY);
    ASSERT_GE(w, 0);
    ASSERT_EQ(::pwrite(w, "0\n", 2, 0), 2);
    ::close(w);
    EXPECT_EQ(gpio_poll_edge(fd, 5000, &revents), 1);
    EXPECT_TRUE(revents & POLLPRI);
    gpio_close(fd);
}

TEST(Gpio, EdgeWaitFollowsTheFileBehindAReusedDescriptorNumber)
{
    makeGpioTree(131);
    makeGpioTree(137);
    const std::string first = sandboxPath("/sys/class/gpio/gpio131/value");
    const std::string second = sandboxPath("/sys/class/gpio/gpio137/value");
    // ASSERT_* returns from the lambda only; the test body carries on after a failure here.
    auto touch = [](const std::string& path) {
        const int w = ::open(path.c_str(), O_WRONLY);
        ASSERT_GE(w, 0);
        ASSERT_EQ(::pwrite(w, "1\n", 2, 0), 2);
        ::close(w);
    };

    const int fd = gpio_open(131, O_RDONLY);
    ASSERT_GE(fd, 0);
    short revents = 0;
    EXPECT_EQ(gpio_poll_edge(fd, 10, &revents), 0);
    EXPECT_EQ(gpio_close(fd), 0);

    // The same number now stands for another pin's value node.
    int reused = gpio_open(137, O_RDONLY);
    ASSERT_GE(reused, 0);
    // open normally hands out the lowest free number, which is the one just closed; dup2 forces
    // the match if it does not.
    if (reused != fd) {
        ASSERT_EQ(::dup2(reused, fd), fd);
        ::close(reused);
        reused = fd;
    }
    EXPECT_EQ(gpio_poll_edge(reused, 10, &revents), 0);
    touch(first);
    // A watch left over from pin 131 would wake this wait.
    EXPECT_EQ(gpio_poll_edge(reused, 200, &revents), 0);
    touch(second);
    // Cleared so that POLLPRI can only come from the next call.
    revents = 0;
    EXPECT_EQ(gpio_poll_edge(reused, 5000, &revents), 1);
    EXPECT_TRUE(revents & POLLPRI);
    gpio_close(reused);
}
