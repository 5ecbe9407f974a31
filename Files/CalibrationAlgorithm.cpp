#include "Files/CalibrationAlgorithm.h"

#include "Config/config.h"

#include <QDebug>

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <locale.h>

namespace {

// Bed positions of the nine probe points, in the order the calibration page
// numbers them: back row left to right, middle row right to left, front row
// left to right.
const float kGrid[9][2] = {
    {0.0f, 235.0f}, {117.0f, 235.0f}, {235.0f, 235.0f},
    {235.0f, 117.0f}, {117.0f, 117.0f}, {0.0f, 117.0f},
    {0.0f, 0.0f}, {117.0f, 0.0f}, {235.0f, 0.0f},
};

// The three points (1-based) of each triangle plane; all share the centre 5.
const int kTriangles[8][3] = {
    {1, 6, 5}, {1, 2, 5}, {2, 5, 3}, {3, 4, 5},
    {6, 7, 5}, {7, 5, 8}, {5, 8, 9}, {5, 4, 9},
};

const float kCentre = 117.0f;
const float kEpsilon = 0.0001f;
const float kMeshTopZ = 10.0f;
// Heights closer than this are one height: a "G92 Z" leaves a little
// rounding between the job's scale and the head's.
const float kSameHeight = 0.001f;

// Leading numeric text of a word value as a number, 0 when there is none.
// Job files always use a decimal point, whatever locale the process runs in.
float wordNumber(const std::string& text)
{
    static const locale_t cLocale = ::newlocale(LC_ALL_MASK, "C", locale_t(0));
    if (cLocale == locale_t(0))
        return std::strtof(text.c_str(), nullptr);
    return ::strtof_l(text.c_str(), nullptr, cLocale);
}

// "%.3f" with a decimal point.
std::string threeDecimals(float value)
{
    char buffer[64];
    const std::to_chars_result r =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 3);
    if (r.ec != std::errc() || !std::isfinite(value))
        return "0.000";
    const std::string text(buffer, r.ptr);
    return text == "-0.000" ? "0.000" : text;
}

}  // namespace

CalibrationAlgorithm::CalibrationAlgorithm()
{
}

CalibrationAlgorithm::~CalibrationAlgorithm()
{
}

void CalibrationAlgorithm::initCalibrationAlgorithm()
{
    m_currentZ = 0.0f;
    m_fadeLayers = 10;

    initNinePointValue();

    float sorted[9];
    bubbleSort(sorted, 9);
    m_minHeight = sorted[0];
    m_maxHeight = sorted[8];
    m_deviationAbsoluteValue = m_maxHeight - m_minHeight;

    changeNinePointValue();
    initPlaneVector();
}

void CalibrationAlgorithm::initCalibrationArguement(int fadeLayers)
{
    m_fadeLayers = fadeLayers;
    m_layerCount = 0;
    m_currentZ = 0.0f;
    m_countedZ = -1e30f;
    m_zShift = 0.0f;
    m_knowX = m_knowY = false;
}

void CalibrationAlgorithm::setCurrentNumberOfLayer(int layers)
{
    m_layerCount = layers;
    qDebug() << "Files/CalibrationAlgorithm" << "setCurrentNumberOfLayer" << " layer: " << layers;
}

void CalibrationAlgorithm::followRelativeMove(float dx, float dy, float dz)
{
    m_lastX += dx;
    m_lastY += dy;
    m_currentZ += dz;
}

void CalibrationAlgorithm::followAbsoluteMove(bool hasX, float x, bool hasY, float y, bool hasZ, float z)
{
    if (hasX) {
        m_lastX = x;
        m_knowX = true;
    }
    if (hasY) {
        m_lastY = y;
        m_knowY = true;
    }
    if (hasZ) {
        m_currentZ = z;
        // The layers themselves are counted by the caller.
        if (headHeight() < kMeshTopZ && headHeight() > m_countedZ + kSameHeight)
            m_countedZ = headHeight();
    }
}

void CalibrationAlgorithm::setCurrentZ(float z)
{
    m_zShift += m_currentZ - z;
    m_currentZ = z;
}

float CalibrationAlgorithm::currentCorrection()
{
    if (m_layerCount >= m_fadeLayers || !m_knowX || !m_knowY || headHeight() > kMeshTopZ)
        return 0.0f;
    float h = 0.0f;
    getValueOfZAxisAfterCalibration(m_lastX, m_lastY, h);
    return weight() * h;
}

void CalibrationAlgorithm::followEnd(const std::string* x, const std::string* y, const std::string* z)
{
    if (x) {
        m_lastX = wordNumber(*x);
        m_knowX = true;
    }
    if (y) {
        m_lastY = wordNumber(*y);
        m_knowY = true;
    }
    if (z) {
        m_currentZ = wordNumber(*z);
        std::cout << m_currentZ << std::endl;
        countLayer();
    }
}

void CalibrationAlgorithm::countLayer()
{
    // A layer is counted when the head rises to a new height, not for every
    // Z word: with a Z offset every move carries one.
    if (headHeight() < kMeshTopZ && headHeight() > m_countedZ + kSameHeight) {
        ++m_layerCount;
        m_countedZ = headHeight();
    }
}

float CalibrationAlgorithm::weight() const
{
    if (m_layerCount <= 0)
        return 1.0f;
    if (m_layerCount < m_fadeLayers)
        return 1.0f - static_cast<float>(m_layerCount) / static_cast<float>(m_fadeLayers);
    return 0.0f;
}

void CalibrationAlgorithm::initNinePointValue()
{
    Config* config = getConfigFile()->configFile();
    const float heights[9] = {
        config->getAutoPoint1(), config->getAutoPoint2(), config->getAutoPoint3(),
        config->getAutoPoint4(), config->getAutoPoint5(), config->getAutoPoint6(),
        config->getAutoPoint7(), config->getAutoPoint8(), config->getAutoPoint9(),
    };
    for (int i = 0; i < 9; ++i) {
        m_points[i].x = kGrid[i][0];
        m_points[i].y = kGrid[i][1];
        m_points[i].z = heights[i];
    }
}

void CalibrationAlgorithm::bubbleSort(float (&values)[9], int count)
{
    for (int i = 0; i < 9; ++i)
        values[i] = m_points[i].z;
    if (count > 9)
        count = 9;
    for (int pass = 0; pass + 1 < count; ++pass) {
        for (int i = 0; i + 1 < count - pass; ++i) {
            if (values[i] > values[i + 1]) {
                const float t = values[i];
                values[i] = values[i + 1];
                values[i + 1] = t;
            }
        }
    }
}

void CalibrationAlgorithm::changeNinePointValue()
{
    for (calibration_point& p : m_points)
        p.z = std::fabs(p.z - m_minHeight);
}

void CalibrationAlgorithm::createPlane(calibration_point& a, calibration_point& b,
                                       calibration_point& c, plane_vector& plane)
{
    const calibration_point p = {b.x - a.x, b.y - a.y, b.z - a.z};
    const calibration_point q = {c.x - a.x, c.y - a.y, c.z - a.z};
    plane.a = p.y * q.z - q.y * p.z;
    plane.b = q.x * p.z - p.x * q.z;
    plane.c = p.x * q.y - p.y * q.x;
    plane.d = -(plane.a * a.x + plane.b * a.y + plane.c * a.z);
}

void CalibrationAlgorithm::initPlaneVector()
{
    for (int n = 0; n < 8; ++n) {
        createPlane(m_points[kTriangles[n][0] - 1], m_points[kTriangles[n][1] - 1],
                    m_points[kTriangles[n][2] - 1], m_planes[n]);
    }
}

void CalibrationAlgorithm::getValueOfZAxisAfterCalibration(float x, float y, float& z)
{
    const float u = x - kCentre;
    const float v = y - kCentre;
    int n;
    if (v >= kEpsilon) {
        if (u <= kEpsilon)
            n = (v <= -u) ? 0 : 1;
        else
            n = (v >= u) ? 2 : 3;
    } else {
        if (u <= kEpsilon)
            n = (v >= u) ? 4 : 5;
        else
            n = (u <= -v) ? 6 : 7;
    }
    const plane_vector& plane = m_planes[n];
    z = -(plane.a * x + plane.b * y + plane.d) / plane.c;
}

float CalibrationAlgorithm::getdeviationAbsoluteValue()
{
    qDebug() << "Files/CalibrationAlgorithm" << "getdeviationAbsoluteValue"
             << " m_deviationAbsoluteValue: " << m_deviationAbsoluteValue;
    return m_deviationAbsoluteValue;
}

float CalibrationAlgorithm::getMaximumDeviation()
{
    initNinePointValue();
    float sorted[9];
    bubbleSort(sorted, 9);
    m_minHeight = sorted[0];
    return m_minHeight;
}

float CalibrationAlgorithm::getMinimumDeviation()
{
    initNinePointValue();
    float sorted[9];
    bubbleSort(sorted, 9);
    m_maxHeight = sorted[8];
    return m_maxHeight;
}

const char* CalibrationAlgorithm::pickStr(const char* line, const char* key, const char* separator,
                                          std::string& out)
{
    if (!line || !key || !separator)
        return nullptr;
    const size_t keyLength = std::strlen(key);
    if (std::strlen(line) < keyLength + std::strlen(separator))
        return nullptr;
    const char* start = std::strstr(line, key);
    if (!start)
        return nullptr;
    start += keyLength;
    const char* end = std::strstr(start, separator);
    if (end)
        out.assign(start, static_cast<size_t>(end - start));
    else
        out.assign(start);
    return out.c_str();
}

void CalibrationAlgorithm::getCalibrationPoint(std::string& line, std::string& result)
{
    const char* text = line.c_str();
    std::string n, x, y, z, e, f;
    const bool hasN = pickStr(text, "N", " ", n) != nullptr;
    const bool hasX = pickStr(text, "X", " ", x) != nullptr;
    const bool hasY = pickStr(text, "Y", " ", y) != nullptr;
    const bool hasZ = pickStr(text, "Z", " ", z) != nullptr;
    const bool hasE = pickStr(text, "E", " ", e) != nullptr;
    const bool hasF = pickStr(text, "F", " ", f) != nullptr;

    // The head's position is followed past the fade too: a "G92 Z" later on
    // is judged by it.
    const bool faded = m_layerCount >= m_fadeLayers;
    followEnd(hasX ? &x : nullptr, hasY ? &y : nullptr, hasZ ? &z : nullptr);
    if (faded) {
        result = line;
        return;
    }

    // Every move that ends at a height gets the bed's height where it ends:
    // a Z move and a move of X or Y alone as much as a move in the plane.
    // Until a move has placed the head, a Z move keeps its own Z.
    const bool endsAtHeight = hasX || hasY || hasZ;
    const bool placed = m_knowX && m_knowY;
    if (endsAtHeight && placed && headHeight() > kMeshTopZ) {
        result = line;
        return;
    }

    // A travel move stays a travel move.
    std::string g;
    const bool travel = pickStr(text, "G", " ", g) && std::strtol(g.c_str(), nullptr, 10) == 0 &&
                        g.find_first_of("0123456789") == 0;
    const char* const head = travel ? "G0" : "G1";
    std::string built;
    if (hasN)
        built = "N" + n + " " + head;
    else
        built = head;
    if (hasX)
        built += " X" + x;
    if (hasY)
        built += " Y" + y;

    if (endsAtHeight && placed) {
        float h = 0.0f;
        getValueOfZAxisAfterCalibration(m_lastX, m_lastY, h);
        built += " Z" + threeDecimals(m_currentZ + weight() * h);
    } else if (hasZ) {
        built += " Z" + z;
    }

    if (hasE)
        built += " E" + e;
    if (hasF)
        built += " F" + f;
    result = built;
}

void CalibrationAlgorithm::getArcCalibrationPoint(std::string& line, std::string& result)
{
    // An arc keeps all its words; where it ends, it ends at the bed's height.
    result = line;
    const char* text = line.c_str();
    std::string x, y, z;
    const bool hasX = pickStr(text, "X", " ", x) != nullptr;
    const bool hasY = pickStr(text, "Y", " ", y) != nullptr;
    const bool hasZ = pickStr(text, "Z", " ", z) != nullptr;
    const bool faded = m_layerCount >= m_fadeLayers;
    followEnd(hasX ? &x : nullptr, hasY ? &y : nullptr, hasZ ? &z : nullptr);
    if (faded || !(hasX || hasY || hasZ) || !m_knowX || !m_knowY || headHeight() > kMeshTopZ)
        return;
    float h = 0.0f;
    getValueOfZAxisAfterCalibration(m_lastX, m_lastY, h);
    const std::string corrected = threeDecimals(m_currentZ + weight() * h);
    if (!hasZ) {
        result += " Z" + corrected;
        return;
    }
    const std::string::size_type at = result.find('Z') + 1;
    const std::string::size_type end = result.find(' ', at);
    result.replace(at, end == std::string::npos ? std::string::npos : end - at, corrected);
}
