/*
 * Pairs the nine grid positions with nine heights: h[0] is stored as point 1, h[8] as point 9.
 */
#include "tests/support/bedmesh.h"

#include "Config/config.h"

namespace testsupport {

// X and Y share an index: index 3 is (235, 117), since the middle row runs backwards.
const float kMeshGridX[9] = {0, 117, 235, 235, 117, 0, 0, 117, 235};
const float kMeshGridY[9] = {235, 235, 235, 117, 117, 117, 0, 0, 0};

void storeMeshHeights(const std::array<float, 9>& h)
{
    Config* c = getConfigFile()->configFile();
    c->setAutoPoint1(h[0]);
    c->setAutoPoint2(h[1]);
    c->setAutoPoint3(h[2]);
    c->setAutoPoint4(h[3]);
    c->setAutoPoint5(h[4]);
    c->setAutoPoint6(h[5]);
    c->setAutoPoint7(h[6]);
    c->setAutoPoint8(h[7]);
    c->setAutoPoint9(h[8]);
}

}  // namespace testsupport
