/*
 * Describes the settings of the store in one place, as macros that take another macro X and apply
 * it to each entry. config.h passes in macros that turn an entry into a record field and two
 * method declarations; config.cpp passes in the ones that generate the bodies. A new entry
 * therefore needs no further code to be read, set and saved, provided readValue and toJson take
 * its type: int, bool, double, float or std::string. The order of the eight items is fixed, since
 * the receiving macros take them by position. The init methods in config.cpp list their start-up
 * calls and defaults separately.
 */
#ifndef CONFIG_CONFIGKEYS_H
#define CONFIG_CONFIGKEYS_H

// The keys of config.json, one list per section. Each entry is
//   X(type, parameterType, field, "json key", getter, setter, default, Mode)
// where Mode is Set for plain keys and Add for the running totals, whose
// setters add their argument to the stored value. The store generates its
// typed records, getters and setters from these lists.

#define CONFIG_LOG_KEYS(X)                                                                          \
    X(int, int, logLevel, "logLevel", getLogLevel, setLogLevel, 1, Set)                            \
    X(std::string, const std::string&, logSaveDir, "logSaveDir", getLogSaveDir, setLogSaveDir,     \
      "/opt/test.log", Set)

// Key and method names need not agree: getSelectExtruder reads "extruderType". The key ties an
// entry to files already written, so changing it makes the stored value count as missing and puts
// the default in its place. The defaults of the two Add entries have to stay 0, because a getter
// that finds no value calls its setter with the default, which is added to the total in memory.
// The ratios, "zOffset", "printSpeed" and the two tmp temperatures are also written by name in
// setTransmissionRatio, setPrintDetail and setAutoCalibration, so a renaming has to be made there
// too.
#define CONFIG_GENERAL_KEYS(X)                                                                      \
    X(bool, bool, filamentDetect, "filamentDetect", getFilamentDetect, setFilamentDetect, true, Set) \
    X(bool, bool, buzzerStatus, "buzzerStatus", getBuzzerStatus, setBuzzerStatus, true, Set)       \
    X(bool, bool, ledStatus, "ledStatus", getLedStatus, setLedStatus, true, Set)                   \
    X(bool, bool, powerOffResumePrintStatus, "powerOffResumePrintStatus",                          \
      getPowerOffResumePrintStatus, setPowerOffResumePrintStatus, true, Set)                       \
    X(double, double, extruderCalibrationValue, "extruderCalibrationValue",                        \
      getExtruderCalibrationValue, setExtruderCalibrationValue, 3.0, Set)                          \
    X(int, int, filamentCumulative, "filamentCumulative", getFilamentCumulative,                   \
      setFilamentCumulative, 0, Add)                                                               \
    X(int, int, nozzleTempDifferentValue, "nozzleTempDifferentValue", getNozzleTempDifferentValue, \
      setNozzleTempDifferentValue, 10, Set)                                                        \
    X(int, int, printerTotalTime, "printerTotalTime", getPrinterTotalTime, setPrinterTotalTime, 0, \
      Add)                                                                                         \
    X(std::string, const std::string&, powerOffResumePrintFileName, "powerOffResumePrintFileName", \
      getPowerOffResumePrintFileName, setPowerOffResumePrintFileName, "", Set)                     \
    X(std::string, const std::string&, printerLanguage, "printerLanguage", getPrinterLanguage,     \
      setPrinterLanguage, "english", Set)                                                          \
    X(std::string, const std::string&, printerSerialNumber, "printerSerialNumber",                 \
      getPrinterSerialNumber, setPrinterSerialNumber, "123456", Set)                               \
    X(std::string, const std::string&, printerName, "printerName", getPrinterName, setPrinterName, \
      "My 3D Printer", Set)                                                                        \
    X(std::string, const std::string&, extruderType, "extruderType", getSelectExtruder,            \
      setSelectExtruder, "0.4-240", Set)                                                           \
    X(std::string, const std::string&, modifyTime, "modifyTime", getFileModifyTime,                \
      setFileModifyTime, "202001010101.01", Set)                                                   \
    X(bool, bool, motor, "motor", getMotorStatus, setMotorStatus, false, Set)                      \
    X(bool, bool, AdjustAngle, "AdjustAngle", getAdjustAngleStatus, setAdjustAngleStatus, false,   \
      Set)                                                                                         \
    X(int, int, powerOffResumePrintTime, "powerOffResumePrintTime", getPowerOffResumePrintTime,    \
      setPowerOffResumePrintTime, 0, Set)                                                          \
    X(int, int, tmpExtruderTemp, "tmpExtruderTemp", getExtruderTemp, setExtruderTemp, 0, Set)      \
    X(int, int, tmpPlateTemp, "tmpPlateTemp", getPlateTemp, setPlateTemp, 0, Set)                  \
    X(int, int, printSpeed, "printSpeed", getPrintSpeed, setPrintSpeed, 0, Set)                    \
    X(int, int, zOffset, "zOffset", getZOffset, setZOffset, 0, Set)                                \
    X(int, int, ratioX, "ratioX", getTransmissionRatioX, setTransmissionRatioX, 80, Set)           \
    X(int, int, ratioY, "ratioY", getTransmissionRatioY, setTransmissionRatioY, 80, Set)           \
    X(int, int, ratioZ, "ratioZ", getTransmissionRatioZ, setTransmissionRatioZ, 400, Set)          \
    X(int, int, ratioE, "ratioE", getTransmissionRatioE, setTransmissionRatioE, 93, Set)           \
    X(int, int, steeringEngineOffsetAngle, "steeringEngineOffsetAngle",                            \
      getSteeringEngineOffsetAngle, setSteeringEngineOffsetAngle, 138, Set)                        \
    X(int, int, steeringEngineOffsetAngle1, "steeringEngineOffsetAngle1",                          \
      getSteeringEngineOffsetAngle1, setSteeringEngineOffsetAngle1, 85, Set)

// "publicResolvers" is one comma-separated string, handed to callers with its commas. An empty
// string in the file is a valid value and stays, since readValue only asks for a string; the
// default list comes back when the key is missing or holds something else, such as a JSON array.
#define CONFIG_NETWORK_KEYS(X)                                                                      \
    X(bool, bool, wifiHotspotStatus, "wifiHotspotStatus", getWifiHotspotStatus,                    \
      setWifiHotspotStatus, false, Set)                                                            \
    X(bool, bool, wifiStationStatus, "wifiStationStatus", getWifiStationStatus,                    \
      setWifiStationStatus, false, Set)                                                            \
    X(bool, bool, ethernetStatus, "ethernetStatus", getEthernetStatus, setEthernetStatus, false,   \
      Set)                                                                                         \
    X(std::string, const std::string&, publicResolvers, "publicResolvers", getPublicResolvers,     \
      setPublicResolvers, "8.8.8.8,119.29.29.29,114.114.114.114,180.76.76.76", Set)

// Each key falls back on its own: a section with only "PLANozzleTemperature" at 210 keeps the 210
// and gets 60, 230 and 100 for the other three at start-up. Values are whole numbers; 215.8 in the
// file is read as 215, and a number in quotes counts as missing.
#define CONFIG_TEMPERATURE_KEYS(X)                                                                  \
    X(int, int, PLANozzleTemperature, "PLANozzleTemperature", getPLANozzleTemperature,             \
      setPLANozzleTemperature, 200, Set)                                                           \
    X(int, int, PLAPlatformTemperature, "PLAPlatformTemperature", getPLAPlatformTemperature,       \
      setPLAPlatformTemperature, 60, Set)                                                          \
    X(int, int, ABSNozzleTemperature, "ABSNozzleTemperature", getABSNozzleTemperature,             \
      setABSNozzleTemperature, 230, Set)                                                           \
    X(int, int, ABSPlatformTemperature, "ABSPlatformTemperature", getABSPlatformTemperature,       \
      setABSPlatformTemperature, 100, Set)

// setAutoCalibration builds the names "point1" to "point9" from the index, so these keys must keep
// that spelling and count. Setting the points one by one rewrites the file each time, and a power
// cut in between leaves a mixed mesh; that method stores them together. The getter name
// getAutoSwitch is compared as text in config.cpp to decide which getter logs its value, so
// renaming it here alone ends that log line.
#define CONFIG_AUTOCALIBRATION_KEYS(X)                                                              \
    X(float, float, point1, "point1", getAutoPoint1, setAutoPoint1, 0.0f, Set)                     \
    X(float, float, point2, "point2", getAutoPoint2, setAutoPoint2, 0.0f, Set)                     \
    X(float, float, point3, "point3", getAutoPoint3, setAutoPoint3, 0.0f, Set)                     \
    X(float, float, point4, "point4", getAutoPoint4, setAutoPoint4, 0.0f, Set)                     \
    X(float, float, point5, "point5", getAutoPoint5, setAutoPoint5, 0.0f, Set)                     \
    X(float, float, point6, "point6", getAutoPoint6, setAutoPoint6, 0.0f, Set)                     \
    X(float, float, point7, "point7", getAutoPoint7, setAutoPoint7, 0.0f, Set)                     \
    X(float, float, point8, "point8", getAutoPoint8, setAutoPoint8, 0.0f, Set)                     \
    X(float, float, point9, "point9", getAutoPoint9, setAutoPoint9, 0.0f, Set)                     \
    X(bool, bool, status, "status", getAutoSwitch, setAutoSwitch, false, Set)

#endif
