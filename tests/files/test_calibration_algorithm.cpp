// Nine-point bed mesh: heights from the configuration, the eight triangle
// planes and the rewriting of G1 lines with its fade over the first layers.
#include "Config/config.h"
#include "Files/CalibrationAlgorithm.h"
#include "tests/support/bedmesh.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

namespace {

const float* const kGridX = testsupport::kMeshGridX;
const float* const kGridY = testsupport::kMeshGridY;

void storeHeights(const std::array<float, 9>& h)
{
    testsupport::storeMeshHeights(h);
}

// A bed tilted along X: 0.5 mm at the left edge, rising 0.002 mm per mm, so
// the mesh height above the lowest point is 0.002 * x everywhere.
std::array<float, 9> tiltedBed()
{
    std::array<float, 9> h;
    for (int i = 0; i < 9; ++i)
        h[i] = 0.5f + 0.002f * kGridX[i];
    return h;
}

float meshHeight(CalibrationAlgorithm& mesh, float x, float y)
{
    float z = -1.0f;
    mesh.getValueOfZAxisAfterCalibration(x, y, z);
    return z;
}

std::string rewrite(CalibrationAlgorithm& mesh, const std::string& line)
{
    std::string input = line;
    std::string result = "untouched";
    mesh.getCalibrationPoint(input, result);
    EXPECT_EQ(input, line) << "the input line must stay as it was";
    return result;
}

struct LineCase {
    const char* in;
    const char* out;
};

}  // namespace

TEST(BedMesh, JobStartRewritesLinesAndFadesOutOverFiveLayers)
{
    storeHeights(tiltedBed());
    CalibrationAlgorithm mesh;
    mesh.initCalibrationAlgorithm();
    mesh.initCalibrationArguement(5);

    // Fed in order to one object: the layer counter carries from row to row.
    const LineCase cases[] = {
        // Before any Z word: full correction on top of Z 0.
        {"G1 X50 Y50 F3000", "G1 X50 Y50 Z0.100 F3000"},
        // A Z move counts layer 1 and gets the bed's height where the head
        // stands: 0.2 + 0.8 * h(50, 50).
        {"G1 Z0.2 F600", "G1 Z0.280 F600"},
        // 0.2 + 0.8 * h(100, 100) with h = 0.2.
        {"G1 X100 Y100 E1.5", "G1 X100 Y100 Z0.360 E1.5"},
        // X, Y and Z: one Z word, the computed one (layer 2: 0.4 + 0.6 * 0.2).
        {"G1 X100 Y100 Z0.4 E2", "G1 X100 Y100 Z0.520 E2"},
        // Line number kept in front; X or Y alone end at (10, 100) and
        // (10, 20): 0.4 + 0.6 * 0.02.
        {"N12 G1 X10 E3", "N12 G1 X10 Z0.412 E3"},
        {"G1 Y20", "G1 Y20 Z0.412"},
        // Other words are dropped; only N, X, Y, Z, E and F stay, in that order.
        {"G1 F1200 X30 Y40 E7", "G1 X30 Y40 Z0.436 E7 F1200"},
        // No move: the head stays where it is, at its height.
        {"G1 F1200", "G1 F1200"},
        {"G1 E6.5", "G1 E6.5"},
        {"G1 S1", "G1"},
        {"G1 Z0.6", "G1 Z0.624"},
        {"G1 Z0.8", "G1 Z0.812"},
        // Layer 4 of 5: 0.8 + 0.2 * h(50, 0).
        {"G1 X50 Y0 E4", "G1 X50 Y0 Z0.820 E4"},
        // The fifth counted layer ends the correction, Z moves included.
        {"G1 Z1.0 F600", "G1 Z1.000 F600"},
        {"G1 X100 Y100 E5", "G1 X100 Y100 E5"},
        {"G1 Z0.2 X1 Y1", "G1 Z0.2 X1 Y1"},
    };
    for (const LineCase& c : cases)
        EXPECT_EQ(rewrite(mesh, c.in), c.out) << "input: " << c.in;
}

TEST(BedMesh, TenMillimetresIsTheTopOfTheCorrectedRange)
{
    storeHeights(tiltedBed());
    CalibrationAlgorithm mesh;
    mesh.initCalibrationAlgorithm();
    mesh.initCalibrationArguement(5);

    const LineCase cases[] = {
        // Exactly 10: not counted, moves still corrected with full weight.
        {"G1 Z10.0", "G1 Z10.0"},
        {"G1 X100 Y100", "G1 X100 Y100 Z10.200"},
        // Above 10: moves pass unchanged, their own Z word included.
        {"G1 Z10.5", "G1 Z10.5"},
        {"G1 X100 Y100 E1", "G1 X100 Y100 E1"},
        {"G1 X100 Y100 Z12 E1 ; keep", "G1 X100 Y100 Z12 E1 ; keep"},
        // Back below 10: counted as layer 1.
        {"G1 X100 Y100 Z0.3", "G1 X100 Y100 Z0.460"},
    };
    for (const LineCase& c : cases)
        EXPECT_EQ(rewrite(mesh, c.in), c.out) << "input: " << c.in;
}

TEST(BedMesh, LayerCounterSetDirectlyAndFadeReachedByTheLineItself)
{
    storeHeights(tiltedBed());
    CalibrationAlgorithm mesh;
    mesh.initCalibrationAlgorithm();

    mesh.initCalibrationArguement(5);
    mesh.setCurrentNumberOfLayer(3);  // weight 0.4
    EXPECT_EQ(rewrite(mesh, "G1 X100 Y100 E1"), "G1 X100 Y100 Z0.080 E1");
    mesh.setCurrentNumberOfLayer(5);
    EXPECT_EQ(rewrite(mesh, "G1 X100 Y100 E1"), "G1 X100 Y100 E1");

    // A fade of one layer: the line that reaches it gets weight 0.
    mesh.initCalibrationArguement(1);
    EXPECT_EQ(rewrite(mesh, "G1 X100 Y100 Z0.25"), "G1 X100 Y100 Z0.250");
    EXPECT_EQ(rewrite(mesh, "G1 X100 Y100 Z0.5"), "G1 X100 Y100 Z0.5");
}

TEST(BedMesh, LongWordsAreCarriedWhole)
{
    storeHeights(tiltedBed());
    CalibrationAlgorithm mesh;
    mesh.initCalibrationAlgorithm();
    mesh.initCalibrationArguement(5);

    const std::string x = "1." + std::string(300, '0');
    const std::string e = std::string(200, '9');
    EXPECT_EQ(rewrite(mesh, "N" + std::string(100, '7') + " G1 X" + x + " Y5 E" + e),
              "N" + std::string(100, '7') + " G1 X" + x + " Y5 Z0.002 E" + e);
}

TEST(BedMesh, FlatOrMissingHeightsGiveNoCorrection)
{
    storeHeights({0.3f, 0.3f, 0.3f, 0.3f, 0.3f, 0.3f, 0.3f, 0.3f, 0.3f});
    CalibrationAlgorithm mesh;
    mesh.initCalibrationAlgorithm();
    mesh.initCalibrationArguement(5);
    EXPECT_FLOAT_EQ(mesh.getdeviationAbsoluteValue(), 0.0f);
    EXPECT_EQ(rewrite(mesh, "G1 X10 Y200"), "G1 X10 Y200 Z0.000");
    EXPECT_EQ(rewrite(mesh, "G1 Z0.25"), "G1 Z0.250");
    EXPECT_EQ(rewrite(mesh, "G1 X200 Y10 E2"), "G1 X200 Y10 Z0.250 E2");
}

TEST(BedMesh, SpreadIsHighestMinusLowest)
{
    storeHeights({0.1f, -0.3f, 0.2f, 0.45f, 0.0f, 0.05f, -0.1f, 0.3f, 0.2f});
    CalibrationAlgorithm mesh;
    mesh.initCalibrationAlgorithm();
    EXPECT_NEAR(mesh.getdeviationAbsoluteValue(), 0.75f, 1e-6f);
    EXPECT_NEAR(mesh.getMaximumDeviation(), -0.3f, 1e-6f);  // stores and returns the lowest
    EXPECT_NEAR(mesh.getMinimumDeviation(), 0.45f, 1e-6f);  // stores and returns the highest
}

TEST(BedMesh, EachRegionUsesItsOwnTriangle)
{
    // Only the back-left corner (point 1) is raised: the two triangles that
    // hold it slope towards their far edges, all others stay flat.
    storeHeights({1.0f, 0, 0, 0, 0, 0, 0, 0, 0});
    CalibrationAlgorithm mesh;
    mesh.initCalibrationAlgorithm();

    // Triangle 1-6-5 is zero along y = 117 and 1 at (0, 235).
    EXPECT_NEAR(meshHeight(mesh, 10, 200), 83.0f / 118.0f, 1e-5f);
    // Triangle 1-2-5 is zero along x = 117 and 1 at (0, 235).
    EXPECT_NEAR(meshHeight(mesh, 50, 230), 67.0f / 117.0f, 1e-5f);
    const float flat[][2] = {{200, 200}, {200, 50}, {50, 50}, {150, 100}, {20, 100}, {117, 117}};
    for (const auto& p : flat)
        EXPECT_NEAR(meshHeight(mesh, p[0], p[1]), 0.0f, 1e-5f) << p[0] << ", " << p[1];
}

TEST(BedMesh, SurfaceMeetsTheProbedPointsAndIsContinuousAcrossBorders)
{
    const std::array<float, 9> h = {0.12f, -0.05f, 0.31f, 0.2f, 0.0f, -0.22f, 0.4f, 0.07f, -0.1f};
    storeHeights(h);
    CalibrationAlgorithm mesh;
    mesh.initCalibrationAlgorithm();

    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(meshHeight(mesh, kGridX[i], kGridY[i]), h[i] - (-0.22f), 1e-4f)
            << "point " << i + 1;

    // Walk along the centre lines and both diagonals and step a little to
    // each side: the two planes meeting there must give the same height.
    // The grid is 117 + 118 mm wide, so the diagonals towards points 1 and 9
    // leave the border lines by up to a millimetre: a few micrometres of
    // difference are allowed, a wrong plane would be off by tenths.
    const float step = 0.01f;
    for (float t = -116.0f; t <= 116.0f; t += 7.25f) {
        struct Border {
            float x, y, dx, dy;
        };
        const Border borders[] = {
            {117.0f + t, 117.0f, 0.0f, step},       // v = 0
            {117.0f, 117.0f + t, step, 0.0f},       // u = 0
            {117.0f + t, 117.0f + t, step, -step},  // v = u
            {117.0f + t, 117.0f - t, step, step},   // v = -u
        };
        for (const Border& b : borders) {
            const float a = meshHeight(mesh, b.x - b.dx, b.y - b.dy);
            const float c = meshHeight(mesh, b.x + b.dx, b.y + b.dy);
            EXPECT_NEAR(a, c, 0.01f) << "at " << b.x << ", " << b.y;
        }
    }
}

TEST(BedMesh, WordPicker)
{
    CalibrationAlgorithm mesh;
    struct PickCase {
        const char* line;
        const char* key;
        const char* expected;  // null: not found
    };
    const PickCase cases[] = {
        {"G1 X10 Y5", "X", "10"},
        {"G1 X10", "X", "10"},
        {"G1 X Y5", "X", ""},
        {"G1 Y5", "X", nullptr},
        {"X1", "X", "1"},
        {"X", "X", nullptr},  // shorter than key and separator together
        {"G1 X1 X2", "X", "1"},
    };
    for (const PickCase& c : cases) {
        std::string out = "previous";
        const char* r = mesh.pickStr(c.line, c.key, " ", out);
        if (!c.expected) {
            EXPECT_EQ(r, nullptr) << c.line;
        } else {
            ASSERT_NE(r, nullptr) << c.line;
            EXPECT_STREQ(r, c.expected) << c.line;
        }
    }
    std::string out;
    EXPECT_EQ(mesh.pickStr(nullptr, "X", " ", out), nullptr);
    EXPECT_EQ(mesh.pickStr("G1 X1", nullptr, " ", out), nullptr);
    EXPECT_EQ(mesh.pickStr("G1 X1", "X", nullptr, out), nullptr);
}

TEST(BedMesh, TravelMovesStayTravelAndRepeatedHeightsAreOneLayer)
{
    storeHeights(tiltedBed());
    CalibrationAlgorithm mesh;
    mesh.initCalibrationAlgorithm();
    mesh.initCalibrationArguement(5);

    // A Z offset gives every move a Z word; the layer changes only when the
    // height does. Travel moves keep G0 and are corrected like printing ones.
    const LineCase cases[] = {
        {"G0 X100 Y100 Z0.3 F9000", "G0 X100 Y100 Z0.460 F9000"},  // layer 1: 0.3 + 0.8 * 0.2
        {"G1 X100 Y100 Z0.3 E1", "G1 X100 Y100 Z0.460 E1"},
        {"G0 X100 Y100 Z0.3", "G0 X100 Y100 Z0.460"},
        {"G1 X100 Y100 Z0.3 E2", "G1 X100 Y100 Z0.460 E2"},
        {"G1 X100 Y100 Z0.3 E3", "G1 X100 Y100 Z0.460 E3"},
        {"G1 X100 Y100 Z0.3 E4", "G1 X100 Y100 Z0.460 E4"},
        {"G00 X100 Y100 Z0.5", "G0 X100 Y100 Z0.620"},              // layer 2: 0.5 + 0.6 * 0.2
        {"N7 G0 X100 Y100", "N7 G0 X100 Y100 Z0.620"},
        {"G10", "G1"},
    };
    for (const LineCase& c : cases)
        EXPECT_EQ(rewrite(mesh, c.in), c.out) << "input: " << c.in;
}

TEST(BedMesh, TheHeadIsFollowedThroughRelativeMovesAndDeclaredHeights)
{
    storeHeights(tiltedBed());
    CalibrationAlgorithm mesh;
    mesh.initCalibrationAlgorithm();
    mesh.initCalibrationArguement(5);

    // Until a move has given X and Y, the bed's height there is unknown.
    EXPECT_EQ(rewrite(mesh, "G1 Z0.3"), "G1 Z0.3");
    EXPECT_EQ(rewrite(mesh, "G1 X10 E1"), "G1 X10 E1");
    EXPECT_FLOAT_EQ(mesh.currentCorrection(), 0.0f);
    // Layer 1 at (10, 10): 0.3 + 0.8 * 0.02.
    EXPECT_EQ(rewrite(mesh, "G1 Y10"), "G1 Y10 Z0.316");
    // A relative move the mesh leaves as it is carries the head to (50, 10)
    // and 0.5; the next Z there counts layer 2: 0.5 + 0.6 * 0.1.
    mesh.followRelativeMove(40.0f, 0.0f, 0.2f);
    EXPECT_EQ(rewrite(mesh, "G1 Z0.5"), "G1 Z0.560");
    EXPECT_NEAR(mesh.currentCorrection(), 0.06f, 1e-6f);
    // The job names the head's height 15: still 0.5 above the bed, so still
    // corrected, and a rise to 15.2 is layer 3: 15.2 + 0.4 * 0.2.
    mesh.setCurrentZ(15.0f);
    EXPECT_EQ(rewrite(mesh, "G1 X100 Y10"), "G1 X100 Y10 Z15.120");
    EXPECT_EQ(rewrite(mesh, "G1 Z15.2"), "G1 Z15.280");
    // Arcs keep their words and end at the bed's height where they end:
    // 15.2 + 0.4 * h(50, 10); a rise of their own is layer 4.
    auto arc = [&mesh](const std::string& line) {
        std::string in = line, out;
        mesh.getArcCalibrationPoint(in, out);
        return out;
    };
    EXPECT_EQ(arc("G3 X50 Y10 I-25 J0 E1"), "G3 X50 Y10 I-25 J0 E1 Z15.240");
    EXPECT_EQ(arc("G2 X100 Y10 Z15.3 I25 J0"), "G2 X100 Y10 Z15.340 I25 J0");
    // Truly above 10 mm: unchanged.
    EXPECT_EQ(rewrite(mesh, "G1 Z25 F600"), "G1 Z25 F600");
    EXPECT_FLOAT_EQ(mesh.currentCorrection(), 0.0f);
}
