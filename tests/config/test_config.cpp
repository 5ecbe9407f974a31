/*
 * Checks the stored configuration from both sides: values go in and out through the one Config
 * object, and the JSON file in the sandbox is read back separately. The fixture empties the config
 * directory before each test, and restart() makes the same object load from disk again, so a value
 * that outlives it must have been in the file. Failing writes, killed writers and parallel threads
 * then show that the file stays whole and that memory keeps the newest value. The file stamps are
 * checked through the recorded calls of a fake touch tool.
 */
#include "Config/config.h"
#include "tests/support/powercut.h"
#include "tests/support/sandbox.h"
#include "tests/support/testpaths.h"
#include "tests/support/umask.h"
#include "tools/devicepaths.h"

#include <QStringList>
#include <QtGlobal>
#include <gtest/gtest.h>
#include <json/json.h>

#include <atomic>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <functional>
#include <mutex>
#include <random>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

using testsupport::fileExists;
using testsupport::readFile;
using testsupport::sandboxPath;
using testsupport::writeFile;

namespace {

const std::string kConfigDir = "/opt/PROGRAM/config";
const std::string kConfigFile = "/opt/PROGRAM/config/config.json";

// The reference for a fresh file. Tests compare it as text, so key order, tabs and number format
// count as much as the values.
std::string golden()
{
    return readFile(testsupport::sourceDir() + "/tests/config/default_config.json");
}

std::string configText()
{
    return readFile(sandboxPath(kConfigFile));
}

// Records a failure for text that is not JSON but still returns, since a function with a return
// value cannot use the ASSERT macros.
Json::Value parse(const std::string& text)
{
    Json::Value root;
    Json::Reader reader;
    EXPECT_TRUE(reader.parse(text, root)) << text;
    return root;
}

// Reads the file anew on each call; a value returned earlier does not follow later setters.
Json::Value diskRoot()
{
    return parse(configText());
}

// Loads the configuration from disk as a new process would.
Config* restart()
{
    // The first use builds the store, which loads the file by itself; later calls need an explicit
    // reload. The object stays the same, so a pointer a test already holds remains valid and shows
    // the reloaded values.
    static bool constructed = false;
    Config* config = getConfigFile()->configFile();
    if (constructed)
        config->reloadForTest();
    constructed = true;
    return config;
}

// Changes the first match only. A text that is not found fails the test, so an edited default file
// cannot turn a damaged-file case into a test of an undamaged one.
std::string replaceOnce(std::string text, const std::string& from, const std::string& to)
{
    const auto pos = text.find(from);
    EXPECT_NE(pos, std::string::npos) << from;
    if (pos != std::string::npos)
        text.replace(pos, from.size(), to);
    return text;
}

// Collects the Qt messages written while it lives.
class TraceCapture {
public:
    TraceCapture()
    {
        // Set before the handler is installed, so the first message already finds its collector;
        // the destructor goes the other way round. Captured messages are not passed on to the
        // previous handler. Only one capture may live at a time, because the end of an inner one
        // would leave the outer one without messages.
        current() = this;
        previous = qInstallMessageHandler(&TraceCapture::handler);
    }
    ~TraceCapture()
    {
        qInstallMessageHandler(previous);
        current() = nullptr;
    }
    bool contains(const QString& text)
    {
        std::lock_guard<std::mutex> guard(mutex);
        for (const QString& line : lines)
            if (line.contains(text))
                return true;
        return false;
    }

private:
    // Qt's handler is a plain function without a user pointer, so it reaches the living object
    // through this static.
    static TraceCapture*& current()
    {
        static TraceCapture* c = nullptr;
        return c;
    }
    static void handler(QtMsgType, const QMessageLogContext&, const QString& msg)
    {
        if (TraceCapture* c = current()) {
            // Qt calls the handler on the thread that writes the message, so the list needs the
            // lock here and in contains().
            std::lock_guard<std::mutex> guard(c->mutex);
            c->lines << msg;
        }
    }
    QtMessageHandler previous;
    std::mutex mutex;
    QStringList lines;
};

// Tells whether a file was touched between two looks: replacing it by a rename gives another
// inode, and writing in place moves the change time.
struct FileId {
    ino_t inode;
    timespec ctime;
    bool operator==(const FileId& o) const
    {
        return inode == o.inode && ctime.tv_sec == o.ctime.tv_sec && ctime.tv_nsec == o.ctime.tv_nsec;
    }
};

FileId fileId(const std::string& path)
{
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return {st.st_ino, st.st_ctim};
}

class ConfigTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // With an error code the removal does not throw. The Config object still holds the values
        // of the test before, so each test has to call restart() or startWith() before it relies
        // on defaults.
        std::error_code ec;
        std::filesystem::remove_all(sandboxPath(kConfigDir), ec);
        testsupport::makeDirs(sandboxPath(kConfigDir));
    }

    // Writes `text` as the stored file and starts the store on it.
    Config* startWith(const std::string& text)
    {
        // The file must be in place before the load, which may complete or replace it.
        writeFile(sandboxPath(kConfigFile), text);
        return restart();
    }
};

// Every key of the default file is present on disk with the default's JSON type.
void expectCompleteFile(const Json::Value& root)
{
    // Works in one direction only: extra keys in `root` are accepted. A failed ASSERT leaves this
    // helper but not the test that called it.
    const Json::Value defaults = parse(golden());
    for (const std::string& section : defaults.getMemberNames()) {
        ASSERT_TRUE(root.isMember(section)) << section;
        ASSERT_TRUE(root[section].isObject()) << section;
        for (const std::string& key : defaults[section].getMemberNames()) {
            ASSERT_TRUE(root[section].isMember(key)) << section << "." << key;
            // Comparing types catches a number that changed its kind, such as a default of 0.0
            // that was written as 0.
            EXPECT_EQ(root[section][key].type(), defaults[section][key].type()) << section << "." << key;
        }
    }
}

}  // namespace

TEST_F(ConfigTest, FirstStartWritesTheDefaultFileAndLazyKeysAppearWhenRead)
{
    // With no mask in force, the mode checked below is exactly the one the store asked for.
    const testsupport::ScopedUmask noMask;
    Config* config = restart();
    EXPECT_EQ(configText(), golden());
    EXPECT_FALSE(fileExists(sandboxPath(kConfigFile + ".tmp")));
    EXPECT_EQ(testsupport::fileMode(sandboxPath(kConfigFile)), 0644u) << "created writable by its owner only";

    // A lazy key is written on its first read, and only then.
    EXPECT_EQ(config->getZOffset(), 0);
    EXPECT_EQ(diskRoot()["general"]["zOffset"], Json::Value(0));
    // Taken after the first read has added the key, so the reads that follow can be shown to leave
    // the file alone.
    const FileId afterFirstRead = fileId(sandboxPath(kConfigFile));
    EXPECT_EQ(config->getZOffset(), 0);
    EXPECT_EQ(config->getPrinterName(), "My 3D Printer");
    EXPECT_TRUE(fileId(sandboxPath(kConfigFile)) == afterFirstRead) << "a present key must not rewrite the file";

    // A fresh start keeps the lazy key the file now holds.
    restart();
    EXPECT_EQ(diskRoot()["general"]["zOffset"], Json::Value(0));
    // Another lazy key, which nothing in this test reads, so it must still be absent.
    EXPECT_FALSE(diskRoot()["general"].isMember("modifyTime"));
}

TEST_F(ConfigTest, StartUpCompletesDamagedFiles)
{
    const std::string defaults = golden();
    // `check` gets the loaded object and the file as it stood right after the start; a case that
    // writes again has to read the disk itself.
    struct Case {
        const char* name;
        std::string file;
        std::function<void(Config*, const Json::Value&)> check;
    };
    const std::vector<Case> cases = {
        {"missing ratioZ, extra key in general, extra top-level member",
         replaceOnce(replaceOnce(replaceOnce(defaults, "\t\t\"ratioZ\" : 400,\n", ""), "\"ratioX\" : 80",
                                 "\"ratioX\" : 100"),
                     "\t\"log\" : ", "\t\"junk\" : [1, 2],\n\t\"log\" : "),
         [](Config* c, const Json::Value& root) {
             // Only the missing key gets its default back; the changed ratioX beside it stays at
             // 100. An unknown member at the top level is dropped, while the next case shows that
             // an unknown key inside a section is kept.
             EXPECT_EQ(root["general"]["ratioZ"], Json::Value(400));
             EXPECT_EQ(root["general"]["ratioX"], Json::Value(100));
             EXPECT_EQ(c->getTransmissionRatioX(), 100);
             EXPECT_FALSE(root.isMember("junk"));
         }},
        {"extra key inside general survives",
         replaceOnce(defaults, "\"AdjustAngle\" : false,", "\"AdjustAngle\" : false,\n\t\t\"Custom\" : \"kept\","),
         [](Config* c, const Json::Value& root) {
             EXPECT_EQ(root["general"]["Custom"], Json::Value("kept"));
             // Any setter rewrites the whole file, so this shows that the unknown key is carried
             // in memory and not merely left on disk.
             c->setPrinterName("renamed");
             EXPECT_EQ(diskRoot()["general"]["Custom"], Json::Value("kept"));
         }},
        {"empty file", "", [](Config*, const Json::Value&) { EXPECT_EQ(configText(), golden()); }},
        {"file cut short", defaults.substr(0, defaults.size() / 2),
         [](Config*, const Json::Value&) { EXPECT_EQ(configText(), golden()); }},
        {"top level is an array", "[1, 2, 3]\n", [](Config*, const Json::Value&) { EXPECT_EQ(configText(), golden()); }},
        {"section is an array, other sections kept",
         replaceOnce(replaceOnce(defaults, "\"logLevel\" : 1", "\"logLevel\" : 5"), "\t\"network\" : \n\t{\n"
                     "\t\t\"ethernetStatus\" : false,\n"
                     "\t\t\"publicResolvers\" : \"8.8.8.8,119.29.29.29,114.114.114.114,180.76.76.76\",\n"
                     "\t\t\"wifiHotspotStatus\" : false,\n"
                     "\t\t\"wifiStationStatus\" : false\n\t},",
                     "\t\"network\" : [true],"),
         [](Config* c, const Json::Value& root) {
             // A section of the wrong kind is replaced by its defaults as a whole, without
             // resetting the others: logLevel keeps its 5.
             EXPECT_EQ(root["network"]["wifiStationStatus"], Json::Value(false));
             EXPECT_EQ(root["log"]["logLevel"], Json::Value(5));
             EXPECT_EQ(c->getLogLevel(), 5);
         }},
        {"section is a number", replaceOnce(defaults, "\t\"log\" : \n\t{\n\t\t\"logLevel\" : 1,\n"
                                            "\t\t\"logSaveDir\" : \"/opt/test.log\"\n\t},", "\t\"log\" : 7,"),
         [](Config*, const Json::Value&) { EXPECT_EQ(configText(), golden()); }},
        {"wrong value types and nulls",
         replaceOnce(replaceOnce(replaceOnce(replaceOnce(defaults, "\"ratioX\" : 80", "\"ratioX\" : \"abc\""),
                                             "\"buzzerStatus\" : true", "\"buzzerStatus\" : null"),
                                 "\"printerName\" : \"My 3D Printer\"", "\"printerName\" : 42"),
                     "\"point3\" : 0.0", "\"point3\" : {\"x\" : 1}"),
         [](Config* c, const Json::Value& root) {
             // Each value of the wrong type falls back on its own: "abc" becomes 80, null becomes
             // true, 42 becomes the default name and the object becomes 0.0. With all four
             // repaired, the text equals the default file again.
             EXPECT_EQ(root["general"]["ratioX"], Json::Value(80));
             EXPECT_EQ(root["general"]["buzzerStatus"], Json::Value(true));
             EXPECT_EQ(c->getPrinterName(), "My 3D Printer");
             EXPECT_EQ(c->getAutoPoint3(), 0.0f);
             EXPECT_EQ(configText(), golden());
         }},
        {"stored values of every type are read back",
         replaceOnce(replaceOnce(replaceOnce(replaceOnce(defaults, "\"ratioY\" : 80", "\"ratioY\" : 79"),
                                             "\"ledStatus\" : true", "\"ledStatus\" : false"),
                                 "\"printerLanguage\" : \"english\"", "\"printerLanguage\" : \"german\""),
                     "\"point9\" : 0.0", "\"point9\" : -0.25"),
         [](Config* c, const Json::Value&) {
             // Values of the right type that differ from their defaults must pass through the
             // start-up repair unchanged.
             EXPECT_EQ(c->getTransmissionRatioY(), 79);
             EXPECT_FALSE(c->getLedStatus());
             EXPECT_EQ(c->getPrinterLanguage(), "german");
             EXPECT_EQ(c->getAutoPoint9(), -0.25f);
         }},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        Config* config = startWith(tc.file);
        const Json::Value root = diskRoot();
        expectCompleteFile(root);
        tc.check(config, root);
    }
}

TEST_F(ConfigTest, SettersWriteTheRightJsonTypes)
{
    Config* config = restart();
    EXPECT_EQ(config->setAutoPoint1(0.1f), 0);
    // The float is widened to double before it is written, which shows the digits 0.1f really has.
    // Narrowing it again gives the same float, so the check after the restart can ask for exact
    // equality.
    EXPECT_NE(configText().find("\"point1\" : 0.10000000149011612"), std::string::npos);
    // The last argument is the Z offset, so this also covers a negative number and a key the
    // default file lacks.
    EXPECT_EQ(config->setPrintDetail(200, 60, 100, -5), 0);
    EXPECT_EQ(config->setTransmissionRatio(81, 82, 401, 94), 0);
    EXPECT_EQ(config->setExtruderCalibrationValue(2.0), 0);
    // Quotes must be escaped in the file, and the three-byte UTF-8 character must come back byte
    // for byte.
    EXPECT_EQ(config->setPrinterName("Bench \"7\" \xe4\xb8\xad"), 0);

    restart();
    EXPECT_EQ(config->getAutoPoint1(), 0.1f);
    EXPECT_EQ(config->getExtruderTemp(), 200);
    EXPECT_EQ(config->getPlateTemp(), 60);
    EXPECT_EQ(config->getPrintSpeed(), 100);
    EXPECT_EQ(config->getZOffset(), -5);
    EXPECT_EQ(config->getTransmissionRatioX(), 81);
    EXPECT_EQ(config->getTransmissionRatioY(), 82);
    EXPECT_EQ(config->getTransmissionRatioZ(), 401);
    EXPECT_EQ(config->getTransmissionRatioE(), 94);
    EXPECT_EQ(config->getExtruderCalibrationValue(), 2.0);
    // The ".0" has to stay in the text, or the value would be read back as an integer and have the
    // wrong type at the next start.
    EXPECT_NE(configText().find("\"extruderCalibrationValue\" : 2.0,"), std::string::npos);
    EXPECT_EQ(config->getPrinterName(), "Bench \"7\" \xe4\xb8\xad");
}

TEST_F(ConfigTest, TotalsAddUnderConcurrentSettersAndSurviveARestart)
{
    Config* config = startWith(replaceOnce(replaceOnce(golden(), "\"printerTotalTime\" : 0", "\"printerTotalTime\" : 120"),
                                           "\"filamentCumulative\" : 0", "\"filamentCumulative\" : 1000"));
    // This setter adds to the total instead of replacing it: 120 plus 8 threads times 100 calls of
    // 1 gives 920. Reading, adding and storing must happen as one step, or two threads could start
    // from the same total and lose a minute.
    EXPECT_EQ(config->getPrinterTotalTime(), 120);

    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([] {
            for (int i = 0; i < 100; ++i)
                getConfigFile()->configFile()->setPrinterTotalTime(1);
        });
    for (std::thread& th : threads)
        th.join();
    EXPECT_EQ(config->getPrinterTotalTime(), 920);
    EXPECT_EQ(diskRoot()["general"]["printerTotalTime"], Json::Value(920));

    // Also a sum: 1000 + 350 = 1350, reloaded from disk, and 10 more make 1360.
    EXPECT_EQ(config->setFilamentCumulative(350), 0);
    restart();
    EXPECT_EQ(config->getFilamentCumulative(), 1350);
    EXPECT_EQ(config->getPrinterTotalTime(), 920);
    config->setFilamentCumulative(10);
    EXPECT_EQ(diskRoot()["general"]["filamentCumulative"], Json::Value(1360));
}

TEST_F(ConfigTest, FailedWritesKeepTheOldFileAndTheNewValuesInMemory)
{
    Config* config = restart();
    const std::string before = configText();

    // The temporary file cannot be created.
    testsupport::makeDirs(sandboxPath(kConfigFile + ".tmp"));
    {
        // A directory now occupies the temporary file's name, so opening it for writing fails,
        // even for a user whom file permissions would not stop.
        TraceCapture traces;
        EXPECT_EQ(config->setPrinterName("unsaved"), -1);
        EXPECT_TRUE(traces.contains("open config file error."));
    }
    EXPECT_EQ(configText(), before);
    // The setter reports -1 but does not roll back; memory is ahead of the file until a later
    // write succeeds.
    EXPECT_EQ(config->getPrinterName(), "unsaved");
    std::filesystem::remove(sandboxPath(kConfigFile + ".tmp"));

    // The write stops part-way (file size limit): the old file stays whole.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The limit is set in a child process, since it would break every later write of the test
    // program. With SIGXFSZ ignored, a write past the limit returns an error instead of killing
    // the child.
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        // 64 bytes is far less than the file needs, as the name alone has 500 characters, so the
        // write begins and then stops.
        struct rlimit limit {
            64, 64
        };
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const int ret = config->setPrinterName(std::string(500, 'x'));
        ::_exit(ret == -1 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "a short write must be reported as a failure";
    // The child's long name existed only in its own copy of memory, so this process still holds
    // "unsaved" for the write below.
    EXPECT_EQ(configText(), before);
    EXPECT_FALSE(fileExists(sandboxPath(kConfigFile + ".tmp")));

    // The next write that succeeds carries the values kept in memory.
    EXPECT_EQ(config->setLedStatus(false), 0);
    // A setter writes all values and not just its own, so switching the LED also brings the
    // earlier name to disk.
    EXPECT_EQ(diskRoot()["general"]["printerName"], Json::Value("unsaved"));

    // Without the directory every setter fails, but the values are kept.
    std::filesystem::remove_all(sandboxPath(kConfigDir));
    EXPECT_EQ(config->setZOffset(7), -1);
    EXPECT_EQ(config->getZOffset(), 7);
    EXPECT_FALSE(fileExists(sandboxPath(kConfigFile)));
}

TEST_F(ConfigTest, AProcessKilledWhileRewritingLeavesAWholeFile)
{
    Config* config = restart();
    // The long name makes the file bigger, so each rewrite takes longer and a kill is more likely
    // to land inside one.
    config->setPrinterName(std::string(2000, 'n'));
    for (int round = 0; round < 12; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Rewrites the file without end; only the kill stops it. The delay before the kill
            // grows from 3 ms in round 0 to 47 ms in round 11, to hit different moments.
            for (int i = 1;; ++i)
                config->setPowerOffResumePrintTime(i);
        }
        ::usleep(static_cast<useconds_t>(3000 + round * 4000));
        ::kill(child, SIGKILL);
        // Waiting for the child makes sure that it is gone before the file is read.
        int status = 0;
        ::waitpid(child, &status, 0);

        SCOPED_TRACE(round);
        const Json::Value root = diskRoot();
        expectCompleteFile(root);
        EXPECT_EQ(root["general"]["printerName"], Json::Value(std::string(2000, 'n')));
        // How far the child got depends on timing, so only the type of the counter can be checked.
        EXPECT_TRUE(root["general"]["powerOffResumePrintTime"].isInt());
    }

    // Whatever temporary file the last kill left does not outlive the next start.
    writeFile(sandboxPath(kConfigFile + ".tmp"), "{ \"general\" : { \"printerN");
    // The half-written text put there by hand must be removed, not picked up as the configuration.
    restart();
    EXPECT_FALSE(fileExists(sandboxPath(kConfigFile + ".tmp")));
    expectCompleteFile(diskRoot());
}

// A Z calibration is stored whole: after a kill at any moment the file holds
// the nine heights of one run, its switch and Z offset, never a mesh mixed
// from two runs.
TEST_F(ConfigTest, PowerCutDuringACalibrationStoreLeavesOneWholeCalibration)
{
    Config* config = restart();
    // Run 1 gives the heights 0.10 to 0.18 and run 2 gives 0.20 to 0.28. The ranges do not
    // overlap, so each point tells which run it came from.
    const auto calibration = [](int run) {
        std::array<float, 9> points{};
        for (std::size_t i = 0; i < points.size(); ++i)
            points[i] = static_cast<float>(run * 10 + static_cast<int>(i)) / 100.0f;
        return points;
    };
    // Puts a known whole calibration on disk before the first kill. Its Z offset is 0, unlike the
    // 7 or 14 that the writer stores.
    ASSERT_EQ(config->setAutoCalibration(calibration(1), true, 0), 0);
    // The fixed seed gives the same series of delays in every run of the test.
    std::mt19937 random(31);
    const int kills = testsupport::powerCutKills(25);
    int onDisk = 1;
    for (int kill = 0; kill < kills; ++kill) {
        SCOPED_TRACE(kill);
        // The other run and the one on disk alternate, as if a user
        // calibrated again and again; a print's minute counter writes between.
        const int other = 3 - onDisk;
        ASSERT_TRUE(testsupport::killWriterAfter(
            [&] {
                // Storing the other run first makes the very first write a real change: 3 - 1 = 2
                // and 3 - 2 = 1.
                for (int run : {other, onDisk}) {
                    config->setAutoCalibration(calibration(run), true, run * 7);
                    config->setPrinterTotalTime(1);
                }
            },
            static_cast<int>(1000 + random() % 60000)));

        const Json::Value root = diskRoot();
        expectCompleteFile(root);
        const Json::Value& mesh = root["autoCalibration"];
        // The first height is a tenth of the run number, so 0.20 * 10 rounds to 2. Rounding
        // absorbs the float error that a plain cast could cut down to 1.
        const int run = std::lround(mesh["point1"].asFloat() * 10.0f);
        ASSERT_TRUE(run == 1 || run == 2) << mesh.toStyledString();
        for (std::size_t i = 0; i < 9; ++i)
            EXPECT_FLOAT_EQ(mesh["point" + std::to_string(i + 1)].asFloat(), calibration(run)[i])
                << "point " << i + 1 << " of a mesh from run " << run;
        EXPECT_TRUE(mesh["status"].asBool());
        const int zOffset = root["general"]["zOffset"].asInt();
        // 7 belongs to run 1 and 14 to run 2. Zero is accepted with run 1 only, for the case that
        // the calibration stored before the loop is still on disk.
        EXPECT_TRUE(zOffset == run * 7 || (run == 1 && zOffset == 0)) << "Z offset " << zOffset << " with run " << run;
        // The kill decides which run remained, so the next round starts from what was found and
        // not from what was meant to be stored.
        onDisk = run;
    }
}

TEST_F(ConfigTest, FileStampsCountUpAndReachTouchAsOneArgument)
{
    Config* config = restart();
    // Drops calls recorded earlier, so that the count below covers this loop alone.
    testsupport::clearFakeToolCalls("touch");
    const std::string file = sandboxPath("/data/model.gcode");
    // Starts at 2 because the default stamp ends in ".01" and is raised before it is used. The
    // counts 2 to 60 make 59 calls, and call number count - 2 belongs to `count`.
    for (int count = 2; count <= 60; ++count)
        config->updateFileModifyTime(file);
    const auto calls = testsupport::fakeToolCalls("touch");
    ASSERT_EQ(calls.size(), 59u);
    for (int count = 2; count <= 60; ++count) {
        const std::vector<std::string> expected{"-a", "-m", "-c", "-d", "202001010101." + std::to_string(count), file};
        EXPECT_EQ(calls[count - 2], expected);
    }
    EXPECT_EQ(config->getFileModifyTime(), "202001010101.60");
    // The reload shows that the raised stamp was stored and not just kept in memory.
    restart();
    EXPECT_EQ(config->getFileModifyTime(), "202001010101.60");

    // Shell characters in a path are just characters of that one argument.
    const std::vector<std::string> paths = {
        sandboxPath("/data/a b.gcode"),
        sandboxPath("/data/it's;touch pwned;'.gx"),
        sandboxPath("/data/$(touch pwned) `touch pwned` \"q\" | & > x.gcode"),
    };
    for (const std::string& path : paths) {
        testsupport::clearFakeToolCalls("touch");
        TraceCapture traces;
        config->updateFileModifyTime(path);
        const auto one = testsupport::fakeToolCalls("touch");
        ASSERT_EQ(one.size(), 1u) << path;
        // Five option words and one path. A path split at its blanks would give more.
        ASSERT_EQ(one[0].size(), 6u) << path;
        EXPECT_EQ(one[0][5], path);
        EXPECT_TRUE(traces.contains("include space file name: ") || path.find(' ') == std::string::npos);
        EXPECT_TRUE(traces.contains("cmd:"));
    }
    EXPECT_FALSE(fileExists(sandboxPath("/data/x.gcode")));
    // The commands inside the paths name a file "pwned", which is looked for in the sandbox root
    // and in the working directory.
    EXPECT_FALSE(fileExists(testsupport::sandboxRoot() + "/pwned"));
    EXPECT_FALSE(fileExists("pwned"));
}

TEST_F(ConfigTest, UnusualStampsAndAMissingTool)
{
    Config* config = restart();
    const std::string file = sandboxPath("/data/a.gcode");
    // `stored` is the stamp before the call; `next` is both what touch receives and what is kept
    // afterwards.
    struct Case {
        const char* stored;
        const char* next;
    };
    // The part after the point is read as a number and raised by one. An empty or unreadable count
    // acts as 0 and gives 1, while 59 becomes 60 without carrying into the minutes. The stamp
    // without a point yields the default itself, not the default plus one.
    const Case cases[] = {
        {"202001010101", "202001010101.01"},  // no point: back to the default
        {"202301020304.", "202301020304.1"},  // empty count
        {"202301020304.59", "202301020304.60"},
        {"202301020304.junk", "202301020304.1"},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.stored);
        config->setFileModifyTime(tc.stored);
        testsupport::clearFakeToolCalls("touch");
        config->updateFileModifyTime(file);
        const auto calls = testsupport::fakeToolCalls("touch");
        ASSERT_EQ(calls.size(), 1u);
        // Argument 4 is the stamp, which follows "-d".
        EXPECT_EQ(calls[0][4], tc.next);
        EXPECT_EQ(config->getFileModifyTime(), tc.next);
    }

    // A tool that cannot be started leaves the stamp where it was.
    config->setFileModifyTime("202301020304.5");
    const std::string tool = testsupport::sandboxRoot() + "/bin/touch";
    std::filesystem::remove(tool);
    {
        TraceCapture traces;
        config->updateFileModifyTime(file);
        EXPECT_TRUE(traces.contains("system ret : "));
    }
    // The new stamp is stored only after the tool could be run, so the next call tries the same
    // count again.
    EXPECT_EQ(config->getFileModifyTime(), "202301020304.5");
    // Other tests rely on the fake tool, so it is put back before this one ends.
    testsupport::installFakeTool("touch");
}

TEST_F(ConfigTest, ConcurrentFirstUseBuildsOneStore)
{
    std::vector<std::thread> threads;
    // Each thread fills its own slot, so no lock is needed, and the joins make the slots readable
    // here. A slot left null would fail the comparison.
    std::vector<Config*> seen(8, nullptr);
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&seen, t] { seen[t] = Config::getInstance(); });
    for (std::thread& th : threads)
        th.join();
    for (Config* c : seen)
        EXPECT_EQ(c, getConfigFile()->configFile());
}
