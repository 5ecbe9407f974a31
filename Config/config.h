#ifndef CONFIG_CONFIG_H
#define CONFIG_CONFIG_H

#include "Config/configkeys.h"

#include <json/json.h>

#include <array>
#include <atomic>
#include <mutex>
#include <string>

// Typed copies of the five sections of config.json.
#define CONFIG_FIELD(type, ptype, field, key, getter, setter, def, mode) type field{};
struct log_config {
    CONFIG_LOG_KEYS(CONFIG_FIELD)
};
struct general_config {
    CONFIG_GENERAL_KEYS(CONFIG_FIELD)
};
struct network_config {
    CONFIG_NETWORK_KEYS(CONFIG_FIELD)
};
struct temperature_config {
    CONFIG_TEMPERATURE_KEYS(CONFIG_FIELD)
};
struct autoCalibration_config {
    CONFIG_AUTOCALIBRATION_KEYS(CONFIG_FIELD)
};
#undef CONFIG_FIELD

// The machine's settings, kept in "/opt/PROGRAM/config/config.json".
//
// One instance per process, reached through getConfigFile()->configFile().
// Every getter returns the stored value (writing the key's default first when
// the key is missing or unreadable); every setter stores its value and
// rewrites the whole file. All operations are safe to call from any thread.
class Config {
public:
    static Config* getInstance();

#define CONFIG_DECLARE(type, ptype, field, key, getter, setter, def, mode)                          \
    type getter();                                                                                 \
    int setter(ptype value);
    CONFIG_LOG_KEYS(CONFIG_DECLARE)
    CONFIG_GENERAL_KEYS(CONFIG_DECLARE)
    CONFIG_NETWORK_KEYS(CONFIG_DECLARE)
    CONFIG_TEMPERATURE_KEYS(CONFIG_DECLARE)
    CONFIG_AUTOCALIBRATION_KEYS(CONFIG_DECLARE)
#undef CONFIG_DECLARE

    // "ratioX", "ratioY", "ratioZ" and "ratioE" with one file write.
    int setTransmissionRatio(int x, int y, int z, int e);
    // "tmpExtruderTemp", "tmpPlateTemp", "printSpeed" and "zOffset" with one file write.
    int setPrintDetail(int nozzle, int plate, int speed, int zOffset);
    // A finished bed calibration with one file write: "point1" to "point9",
    // the mesh switch "status" and "zOffset". A power cut leaves the old
    // calibration or the new one, never a mesh mixed from both.
    int setAutoCalibration(const std::array<float, 9>& points, bool status, int zOffset);

    // Gives the file at `path` the next stamp of the store's private clock
    // (access and modification time, through the touch tool).
    void updateFileModifyTime(const std::string& path);

#ifdef SIMULATED_DEVICE
    // Simulated device only: forget everything held in memory and load the
    // file again exactly as a new process would at start-up.
    void reloadForTest();
#endif

private:
    Config();
    Config(const Config&) = delete;
    Config& operator=(const Config&) = delete;

    void load();
    int readFromConfig();
    int writeToConfig();
    void initLogConfig();
    void initGeneralConfig();
    void initNetworkConfig();
    void initAutoCalibrationConfig();
    void initTempSettingConfig();
    void initRootConfig();

    Json::Value m_root;
    log_config m_logConfig;
    Json::Value m_logJson;
    general_config m_generalConfig;
    Json::Value m_generalJson;
    network_config m_networkConfig;
    Json::Value m_networkJson;
    temperature_config m_temperatureConfig;
    Json::Value m_temperatureJson;
    autoCalibration_config m_autoCalibrationConfig;
    Json::Value m_autoCalibrationJson;

    std::recursive_mutex m_mutex;

    static std::atomic<Config*> m_singletonConfig;
};

// Holder through which the rest of the program reaches the store.
class GetConfigFile {
public:
    GetConfigFile();
    ~GetConfigFile();
    Config* getConfig();
    Config* configFile();

private:
    Config* m_config;
};

GetConfigFile* getConfigFile();

#endif
