/*
 * Keeps the machine's settings in memory and in one JSON file, and hands them out through
 * generated getters and setters. The first use builds the single store, which reads the file,
 * completes each section with defaults and writes the result back. A setting lives in three
 * places: a typed field, its section's JSON value and that section's copy inside m_root, and only
 * m_root is written out. A setter therefore updates them in that order and then rewrites the whole
 * file. One recursive mutex guards this state, because getters call setters and setters call the
 * writer, each taking the lock again.
 */
#include "Config/config.h"
#include "tools/fileio.h"

#include "tools/devicepaths.h"
#include "tools/toolrunner.h"

#include <QDebug>
#include <QMutex>
#include <QMutexLocker>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char* const kConfigFile = "/opt/PROGRAM/config/config.json";
const char* const kDefaultStamp = "202001010101.01";

std::string configPath()
{
    return DevicePaths::path(std::string(kConfigFile));
}

// How a setter combines the stored value with its argument.
struct Set {
    template <typename T, typename U>
    static T apply(const T&, const U& value)
    {
        return value;
    }
};
// The argument is an increment, not a new total: with 500 stored, a setter call with 20 stores
// 520, and a call with 0 changes nothing.
struct Add {
    static int apply(int total, int value)
    {
        // Added without signed overflow (a total past INT_MAX wraps).
        return static_cast<int>(static_cast<unsigned>(total) + static_cast<unsigned>(value));
    }
};

// Reads a key's value only when it has a type the key can be taken from;
// anything else (a string for a number, null, an array ...) counts as missing.
bool readValue(const Json::Value& v, int& out)
{
    // asInt throws on a number outside the int range, so the range is tested first: 3000000000 is
    // refused and the getter falls back to its default, while 200.7 passes and is read as 200.
    if (!v.isNumeric() || !v.isConvertibleTo(Json::intValue))
        return false;
    out = v.asInt();
    return true;
}

bool readValue(const Json::Value& v, bool& out)
{
    // Numbers are accepted as switches too: 0 reads as false and 1 as true.
    if (!v.isBool() && !v.isNumeric())
        return false;
    out = v.asBool();
    return true;
}

bool readValue(const Json::Value& v, double& out)
{
    if (!v.isNumeric())
        return false;
    out = v.asDouble();
    return true;
}

bool readValue(const Json::Value& v, float& out)
{
    if (!v.isNumeric())
        return false;
    out = v.asFloat();
    return true;
}

bool readValue(const Json::Value& v, std::string& out)
{
    if (!v.isString())
        return false;
    out = v.asString();
    return true;
}

Json::Value toJson(int v)
{
    return Json::Value(v);
}
Json::Value toJson(bool v)
{
    return Json::Value(v);
}
Json::Value toJson(double v)
{
    return Json::Value(v);
}
Json::Value toJson(float v)
{
    // Widening to double loses nothing, so a float read back through asFloat is unchanged, though
    // the file may show more digits than were set: 0.1f appears as about 0.10000000149.
    return Json::Value(static_cast<double>(v));
}
Json::Value toJson(const std::string& v)
{
    return Json::Value(v);
}

// The section's value for `key` when the section is an object holding it.
const Json::Value* findKey(const Json::Value& section, const char* key)
{
    // jsoncpp's find raises an error on a string, number or array, so such a section is answered
    // as holding no key. The pointer returned points into the section; the getters copy the value
    // before changing anything.
    if (!section.isObject())
        return nullptr;
    return section.find(key, key + std::char_traits<char>::length(key));
}

}  // namespace

std::atomic<Config*> Config::m_singletonConfig{nullptr};

Config* Config::getInstance()
{
    // Acquire pairs with the release store below: a thread that sees the pointer also sees the
    // finished object, so later calls get by without the mutex.
    Config* config = m_singletonConfig.load(std::memory_order_acquire);
    if (config)
        return config;
    static QMutex protectedMutex;
    QMutexLocker locker(&protectedMutex);
    // Looked up again under the lock, since another thread may have built the store while this one
    // waited; without this, two stores could rewrite the same file.
    config = m_singletonConfig.load(std::memory_order_acquire);
    if (!config) {
        config = new Config();
        m_singletonConfig.store(config, std::memory_order_release);
    }
    return config;
}

Config::Config()
{
    qDebug() << "Config/Config" << "Config";
    load();
}

// Order matters. The sections are taken out of the document one by one, and a setter run on the
// way writes m_root as it then stands, so sections not yet visited are still in the file. Only
// when all five have been taken may initRootConfig rebuild m_root. The result of readFromConfig is
// not needed: with no file m_root stays null, becomes an empty object below, and the sections
// start from defaults.
void Config::load()
{
    std::lock_guard<std::recursive_mutex> guard(m_mutex);
    // What a cut rewrite left beside the file.
    ::unlink((configPath() + ".tmp").c_str());
    readFromConfig();
    // A damaged document (a top level that is no object) is rebuilt from defaults.
    if (!m_root.isObject())
        m_root = Json::Value(Json::objectValue);
    initLogConfig();
    initGeneralConfig();
    initNetworkConfig();
    initAutoCalibrationConfig();
    initTempSettingConfig();
    initRootConfig();
    writeToConfig();
}

#ifdef SIMULATED_DEVICE
void Config::reloadForTest()
{
    std::lock_guard<std::recursive_mutex> guard(m_mutex);
    // Must be cleared before load: readFromConfig leaves m_root alone when the file is missing,
    // and the old settings would then come back as if read.
    m_root = Json::Value();
    m_logConfig = log_config();
    m_logJson = Json::Value();
    m_generalConfig = general_config();
    m_generalJson = Json::Value();
    m_networkConfig = network_config();
    m_networkJson = Json::Value();
    m_temperatureConfig = temperature_config();
    m_temperatureJson = Json::Value();
    m_autoCalibrationConfig = autoCalibration_config();
    m_autoCalibrationJson = Json::Value();
    load();
}
#endif

// ---------------------------------------------------------------------------
// Getters and setters, generated from the key lists.

#define CONFIG_DEFINE(sectionName, json, typed, type, ptype, field, key, getter, setter, def, mode) \
    type Config::getter()                                                                          \
    {                                                                                              \
        std::lock_guard<std::recursive_mutex> guard(m_mutex);                                      \
        if (const Json::Value* stored = findKey(json, key)) {                                      \
            type value{};                                                                          \
            if (readValue(*stored, value)) {                                                       \
                typed.field = value;                                                               \
                return value;                                                                      \
            }                                                                                      \
        }                                                                                          \
        setter(def);                                                                               \
        return typed.field;                                                                        \
    }                                                                                              \
    int Config::setter(ptype value)                                                                \
    {                                                                                              \
        std::lock_guard<std::recursive_mutex> guard(m_mutex);                                      \
        typed.field = mode::apply(typed.field, value);                                             \
        json[key] = toJson(typed.field);                                                           \
        m_root[sectionName] = json;                                                                \
        return writeToConfig();                                                                    \
    }

// Binds the section's name, JSON value and typed record; the eight items of a key entry fill the
// rest. The name must match the one given to takeSection, or the saved values would not be found
// at the next start.
#define CONFIG_DEFINE_LOG(...) CONFIG_DEFINE("log", m_logJson, m_logConfig, __VA_ARGS__)
#define CONFIG_DEFINE_GENERAL(...) CONFIG_DEFINE("general", m_generalJson, m_generalConfig, __VA_ARGS__)
#define CONFIG_DEFINE_NETWORK(...) CONFIG_DEFINE("network", m_networkJson, m_networkConfig, __VA_ARGS__)
#define CONFIG_DEFINE_TEMPERATURE(...) \
    CONFIG_DEFINE("temperature", m_temperatureJson, m_temperatureConfig, __VA_ARGS__)

// Each entry becomes one getter and one setter. With "logLevel" stored as 3, getLogLevel copies 3
// into the typed field and returns it without touching the file. Stored as the text "3", or
// missing, it calls setLogLevel(1), which rewrites the file, and returns 1. Setters return the
// writer's 0 or -1; after -1 the new value stays in memory and goes out with the next write that
// succeeds.
CONFIG_LOG_KEYS(CONFIG_DEFINE_LOG)
CONFIG_GENERAL_KEYS(CONFIG_DEFINE_GENERAL)
CONFIG_NETWORK_KEYS(CONFIG_DEFINE_NETWORK)
CONFIG_TEMPERATURE_KEYS(CONFIG_DEFINE_TEMPERATURE)

// The bed-mesh section: the same, except that getAutoSwitch reports what it finds.
#define CONFIG_DEFINE_AUTO(type, ptype, field, key, getter, setter, def, mode)                      \
    type Config::getter()                                                                          \
    {                                                                                              \
        std::lock_guard<std::recursive_mutex> guard(m_mutex);                                      \
        if (const Json::Value* stored = findKey(m_autoCalibrationJson, key)) {                     \
            type value{};                                                                          \
            if (readValue(*stored, value)) {                                                       \
                m_autoCalibrationConfig.field = value;                                             \
                if (std::string_view(#getter) == "getAutoSwitch")                                  \
                    qDebug() << "Config/Config" << "getAutoSwitch"                                 \
                             << "m_autoCalibrationConfig.status: " << value;                       \
                return value;                                                                      \
            }                                                                                      \
        }                                                                                          \
        setter(def);                                                                               \
        return m_autoCalibrationConfig.field;                                                      \
    }                                                                                              \
    int Config::setter(ptype value)                                                                \
    {                                                                                              \
        std::lock_guard<std::recursive_mutex> guard(m_mutex);                                      \
        m_autoCalibrationConfig.field = mode::apply(m_autoCalibrationConfig.field, value);         \
        m_autoCalibrationJson[key] = toJson(m_autoCalibrationConfig.field);                        \
        m_root["autoCalibration"] = m_autoCalibrationJson;                                         \
        return writeToConfig();                                                                    \
    }

CONFIG_AUTOCALIBRATION_KEYS(CONFIG_DEFINE_AUTO)

int Config::setTransmissionRatio(int x, int y, int z, int e)
{
    std::lock_guard<std::recursive_mutex> guard(m_mutex);
    m_generalConfig.ratioX = x;
    m_generalConfig.ratioY = y;
    m_generalConfig.ratioZ = z;
    m_generalConfig.ratioE = e;
    m_generalJson["ratioX"] = x;
    m_generalJson["ratioY"] = y;
    m_generalJson["ratioZ"] = z;
    m_generalJson["ratioE"] = e;
    // m_root holds its own copy of the section, so the changes above reach the file only through
    // this assignment.
    m_root["general"] = m_generalJson;
    return writeToConfig();
}

int Config::setPrintDetail(int nozzle, int plate, int speed, int zOffset)
{
    std::lock_guard<std::recursive_mutex> guard(m_mutex);
    m_generalConfig.tmpExtruderTemp = nozzle;
    m_generalConfig.tmpPlateTemp = plate;
    m_generalConfig.printSpeed = speed;
    m_generalConfig.zOffset = zOffset;
    m_generalJson["tmpExtruderTemp"] = nozzle;
    m_generalJson["tmpPlateTemp"] = plate;
    m_generalJson["printSpeed"] = speed;
    m_generalJson["zOffset"] = zOffset;
    m_root["general"] = m_generalJson;
    return writeToConfig();
}

int Config::setAutoCalibration(const std::array<float, 9>& points, bool status, int zOffset)
{
    std::lock_guard<std::recursive_mutex> guard(m_mutex);
    // Puts the nine fields in index order, so that points[0] goes to point1 under "point1" and
    // points[8] to point9 under "point9".
    float* const fields[9] = {
        &m_autoCalibrationConfig.point1, &m_autoCalibrationConfig.point2, &m_autoCalibrationConfig.point3,
        &m_autoCalibrationConfig.point4, &m_autoCalibrationConfig.point5, &m_autoCalibrationConfig.point6,
        &m_autoCalibrationConfig.point7, &m_autoCalibrationConfig.point8, &m_autoCalibrationConfig.point9,
    };
    for (std::size_t i = 0; i < points.size(); ++i) {
        *fields[i] = points[i];
        m_autoCalibrationJson["point" + std::to_string(i + 1)] = toJson(points[i]);
    }
    m_autoCalibrationConfig.status = status;
    m_autoCalibrationJson["status"] = status;
    // zOffset belongs to the general section, so both sections are copied into m_root before the
    // one write; a write between them would store the mesh without its offset.
    m_generalConfig.zOffset = zOffset;
    m_generalJson["zOffset"] = zOffset;
    m_root["autoCalibration"] = m_autoCalibrationJson;
    m_root["general"] = m_generalJson;
    return writeToConfig();
}

// ---------------------------------------------------------------------------
// Completing the sections at start-up.

namespace {

// A section of the document, when the document holds it as an object.
bool takeSection(const Json::Value& root, const char* name, Json::Value& section)
{
    // A missing section and one that is no object, such as a plain number, both give false and
    // leave `section` as it was, so the caller fills it with defaults. On success the section is a
    // copy, which is why initRootConfig can clear m_root later.
    const Json::Value* member = findKey(root, name);
    if (!member || !member->isObject())
        return false;
    section = *member;
    return true;
}

}  // namespace

// The getters are called for what they do on the way: they copy each stored value into the typed
// field and write the default for a key that is missing or has the wrong type. An absent section
// is created by the first setter. The other section init methods work the same way. The defaults
// here repeat those in the key list, so both places have to change together.
void Config::initLogConfig()
{
    if (takeSection(m_root, "log", m_logJson)) {
        getLogLevel();
        getLogSaveDir();
    } else {
        setLogLevel(1);
        setLogSaveDir("/opt/test.log");
    }
}

void Config::initGeneralConfig()
{
    // The setters of these two add to the field, so passing 0 below would keep an old total. When
    // the file holds 1200, the getter replaces this zero with 1200, and a later setter call with
    // 30 gives 1230.
    m_generalConfig.filamentCumulative = 0;
    m_generalConfig.printerTotalTime = 0;
    // Keys named in neither branch, such as "modifyTime" and "printSpeed", get their default when
    // their getter first finds them missing.
    if (takeSection(m_root, "general", m_generalJson)) {
        getPowerOffResumePrintStatus();
        getBuzzerStatus();
        getLedStatus();
        getExtruderCalibrationValue();
        getFilamentCumulative();
        getNozzleTempDifferentValue();
        getPrinterTotalTime();
        getPrinterLanguage();
        getPrinterSerialNumber();
        getPowerOffResumePrintFileName();
        getPrinterName();
        getSelectExtruder();
        getMotorStatus();
        getPowerOffResumePrintTime();
        getTransmissionRatioX();
        getTransmissionRatioY();
        getTransmissionRatioZ();
        getTransmissionRatioE();
        getSteeringEngineOffsetAngle();
        getSteeringEngineOffsetAngle1();
        getAdjustAngleStatus();
    } else {
        setPowerOffResumePrintStatus(true);
        setFilamentDetect(true);
        setBuzzerStatus(true);
        setLedStatus(true);
        setExtruderCalibrationValue(3.0);
        setFilamentCumulative(0);
        setNozzleTempDifferentValue(10);
        setPrinterTotalTime(0);
        setPrinterLanguage("english");
        setPrinterSerialNumber("123456");
        setPowerOffResumePrintFileName("");
        setPrinterName("My 3D Printer");
        setSelectExtruder("0.4-240");
        setMotorStatus(false);
        setPowerOffResumePrintTime(0);
        setTransmissionRatio(80, 80, 400, 93);
        setSteeringEngineOffsetAngle(138);
        setSteeringEngineOffsetAngle1(85);
        setAdjustAngleStatus(false);
    }
}

void Config::initNetworkConfig()
{
    if (takeSection(m_root, "network", m_networkJson)) {
        getWifiHotspotStatus();
        getWifiStationStatus();
        getEthernetStatus();
        getPublicResolvers();
    } else {
        setWifiHotspotStatus(false);
        setWifiStationStatus(false);
        setEthernetStatus(false);
        setPublicResolvers("8.8.8.8,119.29.29.29,114.114.114.114,180.76.76.76");
    }
}

void Config::initAutoCalibrationConfig()
{
    if (takeSection(m_root, "autoCalibration", m_autoCalibrationJson)) {
        getAutoPoint1();
        getAutoPoint2();
        getAutoPoint3();
        getAutoPoint4();
        getAutoPoint5();
        getAutoPoint6();
        getAutoPoint7();
        getAutoPoint8();
        getAutoPoint9();
        getAutoSwitch();
    } else {
        setAutoPoint1(0.0f);
        setAutoPoint2(0.0f);
        setAutoPoint3(0.0f);
        setAutoPoint4(0.0f);
        setAutoPoint5(0.0f);
        setAutoPoint6(0.0f);
        setAutoPoint7(0.0f);
        setAutoPoint8(0.0f);
        setAutoPoint9(0.0f);
        setAutoSwitch(false);
    }
}

void Config::initTempSettingConfig()
{
    if (takeSection(m_root, "temperature", m_temperatureJson)) {
        getPLANozzleTemperature();
        getPLAPlatformTemperature();
        getABSNozzleTemperature();
        getABSPlatformTemperature();
    } else {
        setPLANozzleTemperature(200);
        setPLAPlatformTemperature(60);
        setABSNozzleTemperature(230);
        setABSPlatformTemperature(100);
    }
}

// Rebuilds the document from the five sections alone, so any other top-level member of the file is
// dropped at the write that ends load. Run before the sections are taken, it would replace them
// with nulls and the stored settings would give way to defaults.
void Config::initRootConfig()
{
    m_root.clear();
    m_root = Json::Value(Json::objectValue);
    m_root["log"] = m_logJson;
    m_root["general"] = m_generalJson;
    m_root["network"] = m_networkJson;
    m_root["temperature"] = m_temperatureJson;
    m_root["autoCalibration"] = m_autoCalibrationJson;
}

// ---------------------------------------------------------------------------
// The file.

int Config::readFromConfig()
{
    std::lock_guard<std::recursive_mutex> guard(m_mutex);
    const std::string path = configPath();
    if (::access(path.c_str(), F_OK) != 0) {
        qDebug() << "Config/Config" << "readFromConfig" << "No find config file";
        return -1;
    }
    std::ifstream in(path, std::ios::in | std::ios::binary);
    if (!in.is_open()) {
        qDebug() << "Config/Config" << "readFromConfig" << "open config file error.";
        return -1;
    }
    Json::Reader reader;
    bool parsed = false;
    try {
        parsed = reader.parse(in, m_root, true);
    } catch (const std::exception&) {
        // The reader gives up on absurdly deep nesting by throwing.
        parsed = false;
    }
    if (!parsed) {
        qDebug() << "Config/Config" << "readFromConfig" << "parse form file json error.";
        in.close();
        return -1;
    }
    in.close();
    return 0;
}

// The new text goes to a temporary file beside config.json, which is flushed
// to storage and then renamed over it: a power cut leaves either the old or
// the new file, never an empty or partial one. A new file is writable by its
// owner only; a rewrite keeps the mode the file had.
int Config::writeToConfig()
{
    std::lock_guard<std::recursive_mutex> guard(m_mutex);
    const std::string path = configPath();
    const std::string tmpPath = path + ".tmp";
    const int fd = ::open(tmpPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        qDebug() << "open config file error.";
        return -1;
    }
    // The rename puts a new file in place of the old one, so the mode has to be copied over.
    // fchmod sets it directly, without the umask that open applies; the mask drops the file-type
    // bits that st_mode also carries.
    struct stat old;
    if (::stat(path.c_str(), &old) == 0)
        ::fchmod(fd, old.st_mode & 07777);

    const std::string text = m_root.toStyledString();
    bool ok = FileIO::writeAll(fd, text.data(), text.size()) == 0;
    // The call stands before `&& ok` so that it runs even after a failed write; the same goes for
    // close, which if skipped would leave the descriptor open.
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    if (ok)
        ok = ::rename(tmpPath.c_str(), path.c_str()) == 0;
    if (!ok) {
        qDebug() << "Config/Config" << "writeToConfig" << "write config file error.";
        ::unlink(tmpPath.c_str());
        return -1;
    }
    // The rename is a change to the directory, which needs its own flush: syncing the file alone
    // does not make the new name last through a power cut.
    FileIO::syncDirectory(FileIO::directoryOf(path));
    ::sync();
    return 0;
}

// ---------------------------------------------------------------------------
// File time stamps.

void Config::updateFileModifyTime(const std::string& path)
{
    // Held until the new stamp is stored, tool run included, so two threads cannot be given the
    // same count. Other settings calls wait meanwhile.
    std::lock_guard<std::recursive_mutex> guard(m_mutex);
    const std::string stamp = getFileModifyTime();
    std::string next;
    const std::string::size_type point = stamp.find('.');
    if (point == std::string::npos) {
        qDebug() << "Config/Config" << "updateFileModifyTime" << "not find [.]";
        next = kDefaultStamp;
    } else {
        // The count after the point; 0 when it is no number (an empty count included).
        long long count = std::strtoll(stamp.c_str() + point + 1, nullptr, 10);
        // strtoll stops at LLONG_MAX for a larger count, and adding to that would overflow, so the
        // count stays there.
        if (count < LLONG_MAX)
            ++count;
        // The count is written without leading zeros: "202001010101.01" is followed by
        // "202001010101.2" and then "202001010101.3".
        next = stamp.substr(0, point) + "." + std::to_string(count);
    }

    const QString qpath = QString::fromStdString(path);
    if (path.find(' ') != std::string::npos)
        qDebug() << "Config/Config" << "include space file name: " << qpath;

    // The stamp and the path reach the tool as single arguments; no shell
    // sees them.
    const QString program = QStringLiteral("touch");
    // Sets both access and modification time; -c keeps touch from creating a file when none exists
    // at the path.
    const QStringList arguments{QStringLiteral("-a"), QStringLiteral("-m"), QStringLiteral("-c"),
                                QStringLiteral("-d"), QString::fromStdString(next), qpath};
    const QString commandLine = program + QLatin1Char(' ') + arguments.join(QLatin1Char(' '));
    qDebug() << "Config/Config" << "updateFileModifyTime" << "cmd:" << commandLine;

    if (!ToolRunner::permitted(program, arguments))
        return;
    const int ret = QProcess::execute(program, arguments);
    // -2 means the tool could not be started, so the stamp is not stored and the next call tries
    // the same one again. Other results, a non-zero exit included, still move the clock on.
    if (ret == -2) {
        qCritical() << "Config/Config" << "updateFileModifyTime" << "system ret : " << ret;
        return;
    }
    setFileModifyTime(next);
    ::sync();
}

// ---------------------------------------------------------------------------

GetConfigFile::GetConfigFile() : m_config(Config::getInstance()) {}

GetConfigFile::~GetConfigFile() {}

Config* GetConfigFile::getConfig()
{
    // Asks for the store again, where configFile returns the pointer taken earlier; both give the
    // same store, as getInstance sets its pointer once.
    m_config = Config::getInstance();
    return m_config;
}

Config* GetConfigFile::configFile()
{
    return m_config;
}

GetConfigFile* getConfigFile()
{
    // Built on the first call, and only once even if several threads arrive together; this also
    // creates the store if there is none yet. The caller must not delete what it gets.
    static GetConfigFile holder;
    return &holder;
}
