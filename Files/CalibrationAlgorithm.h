#ifndef FILES_CALIBRATIONALGORITHM_H
#define FILES_CALIBRATIONALGORITHM_H

#include <string>

// One point of the bed mesh, millimetres. z holds the probed height until the
// mesh is built, then the height above the lowest probed point.
struct calibration_point {
    float x;
    float y;
    float z;
};

// A plane a*x + b*y + c*z + d = 0.
struct plane_vector {
    float a;
    float b;
    float c;
    float d;
};

// Nine-point bed mesh: eight triangles around the centre point, used to make
// the first layers of a job follow the bed. The correction fades out over the
// first counted layers and stops once they are done.
//
// Usage: initCalibrationAlgorithm() first, then initCalibrationArguement()
// before the first getCalibrationPoint(). One object per user and thread.
class CalibrationAlgorithm
{
public:
    CalibrationAlgorithm();
    ~CalibrationAlgorithm();

    // Builds the mesh from the nine heights stored in the configuration.
    void initCalibrationAlgorithm();
    // Fade length in counted layers; restarts the layer counter and current Z.
    void initCalibrationArguement(int fadeLayers);
    // Sets the layer counter (a job resumed after a power loss).
    void setCurrentNumberOfLayer(int layers);
    // The head moved by dx, dy, dz in a relative move that the mesh does not
    // rewrite: the position follows, no layer is counted.
    void followRelativeMove(float dx, float dy, float dz);
    // An absolute move the mesh does not rewrite (a job skipped up to its
    // resume point): the position follows, no layer is counted.
    void followAbsoluteMove(bool hasX, float x, bool hasY, float y, bool hasZ, float z);
    // The job declared the head's height as z ("G92 Z"): the head does not
    // move, its heights are counted from there on.
    void setCurrentZ(float z);
    // The correction in effect where the head stands: what the last height
    // got on top of the job's Z (0 once faded, above 10 mm, or while the
    // head's X and Y are not known).
    float currentCorrection();

    // Rewrites one G0/G1 line for the mesh into result; line is left as it was.
    void getCalibrationPoint(std::string& line, std::string& result);
    // The same for a G2/G3 arc: its words stay, its end gets the bed's height.
    void getArcCalibrationPoint(std::string& line, std::string& result);
    // Mesh height (above the lowest probed point) at bed position x, y.
    void getValueOfZAxisAfterCalibration(float x, float y, float& z);

    // Spread of the probed heights: highest minus lowest.
    float getdeviationAbsoluteValue();
    // Both reload the raw probed heights. The first stores and returns the
    // smallest (in m_minHeight), the second the largest (in m_maxHeight).
    float getMaximumDeviation();
    float getMinimumDeviation();

    // Steps of building the mesh.
    void initNinePointValue();
    // Copies the nine heights into values and sorts its first count entries
    // ascending.
    void bubbleSort(float (&values)[9], int count);
    void changeNinePointValue();
    void createPlane(calibration_point& a, calibration_point& b, calibration_point& c,
                     plane_vector& plane);
    void initPlaneVector();

    // Finds the first occurrence of key in line and copies the text after it,
    // up to the next separator or the end of the line, into out. Returns
    // out.c_str(), or null when the key does not occur, an argument is missing
    // or the line is shorter than key and separator together.
    const char* pickStr(const char* line, const char* key, const char* separator,
                        std::string& out);

private:
    int m_fadeLayers = 10;
    int m_layerCount = 0;
    float m_currentZ = 0.0f;
    // Highest height counted as a layer so far.
    float m_countedZ = -1e30f;
    // A "G92 Z" moves the job's Z scale, not the head: the heights the layers
    // and the 10 mm limit are judged by are m_currentZ + m_zShift.
    float m_zShift = 0.0f;
    // The last X and Y the head was sent to, once a move has given them.
    float m_lastX = 0.0f;
    float m_lastY = 0.0f;
    bool m_knowX = false;
    bool m_knowY = false;

    float headHeight() const { return m_currentZ + m_zShift; }
    // Takes the end of a move the mesh rewrites: the words it has (null for
    // the others), with the layer its Z makes.
    void followEnd(const std::string* x, const std::string* y, const std::string* z);
    // Counts a layer when the head rises to a new height below 10 mm.
    void countLayer();
    // The part of the correction that applies at the current layer.
    float weight() const;
    float m_minHeight = 0.0f;
    float m_maxHeight = 0.0f;
    float m_deviationAbsoluteValue = 0.0f;
    plane_vector m_planes[8] = {};
    calibration_point m_points[9] = {};
};

#endif
