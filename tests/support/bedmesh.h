#ifndef TESTS_SUPPORT_BEDMESH_H
#define TESTS_SUPPORT_BEDMESH_H

#include <array>

namespace testsupport {

// Bed positions of the nine probe points, in the calibration page's order.
extern const float kMeshGridX[9];
extern const float kMeshGridY[9];

// Stores the nine probed heights ("point1" to "point9") in the configuration.
void storeMeshHeights(const std::array<float, 9>& heights);

}  // namespace testsupport

#endif
