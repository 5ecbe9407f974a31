// The streamer's line pipeline without streaming: word values, rewrites and
// the verdict for each kind of job line.
#include "Files/CalibrationAlgorithm.h"
#include "serial/BoardOwnCommands.h"
#include "serial/GcodeLine.h"
#include "serial/JobHeader.h"
#include "tests/streamer/streamer_fixture.h"
#include "tests/support/bedmesh.h"

#include <gtest/gtest.h>

using namespace streamertest;
using Verdict = SerialObject::LineVerdict;

TEST(GcodeLine, WordValuesAndNumberFormat)
{
    using gcodeline::wordValue;
    EXPECT_EQ(wordValue("G1 X5 F3000", "F"), "3000");
    EXPECT_EQ(wordValue("G1 X5 F3000", "X"), "5");
    EXPECT_EQ(wordValue("G1 X5 F3000", "Z"), "");
    EXPECT_EQ(wordValue("G1 X5.25\r", "X"), "5.25");  // a CR ends the value
    EXPECT_EQ(wordValue("G1 X", "X"), "");
    const QString longValue(300, QLatin1Char('7'));
    EXPECT_EQ(wordValue("G1 X" + longValue + " Y1", "X"), longValue);

    EXPECT_EQ(gcodeline::fmt(4500.0), "4500");
    EXPECT_EQ(gcodeline::fmt(0.2), "0.2");
    EXPECT_EQ(gcodeline::fmt(12.35), "12.35");
    EXPECT_EQ(gcodeline::fmt(static_cast<float>(0.3 * 1.5)), "0.45");
    // Fixed point, three decimals at most: no exponent a board could misread,
    // no "-0".
    EXPECT_EQ(gcodeline::fmt(static_cast<float>(-0.3f + 0.3f) - 1.19209e-08), "0");
    EXPECT_EQ(gcodeline::fmt(-0.0004), "0");
    EXPECT_EQ(gcodeline::fmt(1e-7), "0");
    EXPECT_EQ(gcodeline::fmt(1234567.0), "1234567");
    EXPECT_EQ(gcodeline::fmt(-2.5), "-2.5");
    EXPECT_EQ(gcodeline::fmt(1401.12345), "1401.123");
}

TEST(GcodeLine, NozzleDegreesRoundToTheNearestDegree)
{
    struct Case {
        const char* text;
        bool ok;
        int degrees;
    } cases[] = {
        {"215", true, 215}, {"215.5", true, 216}, {"215.4", true, 215},
        {" 190 ", true, 190}, {"abc", false, 0},  {"", false, 0},
        {"1e999", false, 0},
    };
    for (const Case& c : cases) {
        int degrees = -1;
        EXPECT_EQ(gcodeline::nozzleDegrees(c.text, degrees), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(degrees, c.degrees) << c.text;
        }
    }
}

TEST(GcodeLine, HeaderPrefixedKindByTheLastSuffix)
{
    EXPECT_TRUE(isHeaderPrefixedJobFile("/data/job.gx"));
    EXPECT_TRUE(isHeaderPrefixedJobFile("/data/part.v2.gx"));
    EXPECT_TRUE(isHeaderPrefixedJobFile("/media/a.b/c.hbxpak"));
    EXPECT_FALSE(isHeaderPrefixedJobFile("/data/job.gx.gcode"));
    EXPECT_FALSE(isHeaderPrefixedJobFile("/data/job.GX"));
    EXPECT_FALSE(isHeaderPrefixedJobFile("/media/dir.gx/job"));
    EXPECT_FALSE(isHeaderPrefixedJobFile("/data/job.g"));
}

// Runs lines through the pipeline as one job; returns "verdict:text" each.
TEST(BoardOwnCommands, TheBoardsMachineFunctionsAreToldFromEveryOtherCommand)
{
    const std::pair<const char*, const char*> cases[] = {
        // The probe servo, the light, the link's wake-up and the queries.
        {"M141 S0", "M141"}, {"M142 T85", "M142"}, {"M144", "M144"}, {"M145", "M145"}, {"M103", "M103"},
        {"M113", "M113"}, {"M117 Printing...", "M117"}, {"M119", "M119"}, {"M121", "M121"},
        {"M122", "M122"}, {"M901", "M901"},
        // As the board reads them: a line number, lower case, a value
        // against the word, blanks in front.
        {"N12 M141 S0", "M141"}, {"m145", "M145"}, {"M141S0", "M141"}, {"  M144 ", "M144"},
        // Any white space separates words, "~" in front of one is passed
        // over, and only "N" with a digit is a line number.
        {"\tM141 S0", "M141"}, {"N5 \tM141 S0", "M141"}, {"N5\tM142 T85", "M142"}, {"M141\tS0", "M141"},
        {"\v\fM145", "M145"}, {"~M141 S0", "M141"}, {"N5 ~M144", "M144"}, {"N5 N6 M141", ""}, {"NM141", ""},
        // Everything else reaches the board.
        {"M140 S60", ""}, {"M104 S200", ""}, {"M1410", ""}, {"M14", ""}, {"G141", ""}, {"M", ""},
        {"M92 E93", ""}, {"T0", ""}, {"", ""}, {"X5 M141", ""}, {"N12", ""},
    };
    for (const auto& [command, own] : cases)
        EXPECT_EQ(boardcommands::boardOwnCommand(QString::fromLatin1(command)).toStdString(), own) << command;
}

class Pipeline : public Streamer
{
protected:
    std::vector<std::string> run(const std::vector<QString>& lines, PrintingAdjust adjust,
                                 CalibrationAlgorithm* mesh = nullptr)
    {
        link->setPrintingAdjust(adjust);
        link->resetJobTracking();
        std::vector<std::string> out;
        for (const QString& line : lines) {
            const Verdict v = link->preparePrintLine(line, mesh);
            const char* names[] = {"drop", "m25", "nozzle", "skip", "nocmd", "send"};
            std::string text = names[static_cast<int>(v)];
            if (v == Verdict::Send || v == Verdict::NoCommand)
                text += ":" + link->preparedLine().toStdString();
            if (v == Verdict::NozzleTemp)  // the target the streamer's own command carries
                text += ":" + std::to_string(static_cast<int>(link->printNeedTemp()));
            out.push_back(text);
        }
        return out;
    }
};

TEST_F(Pipeline, FiltersAndPassesEachKindOfLine)
{
    const QString fifty = "G1 X1 Y1 E1." + QString(50 - 12, QLatin1Char('1'));
    const QString fiftyOne = "G1 X1 Y1 E1." + QString(51 - 12, QLatin1Char('1'));
    ASSERT_EQ(fifty.size(), 50);
    const std::vector<QString> lines = {
        "G1 X10 Y10 ; outer wall", ";comment", "  ; indented comment", "M83 ; relative extrusion",
        "G1 X2 Y2 ;M25 M140 S0 in a comment", "M106 S35.7 ; fan", "M73 P50", "M710", "M107", "M106 S255",
        "M140 S60", "M18", "G161 Z", "G162 X Y", "M109 S215", "M190 S60", "M104 S215",
        "T0", "X5 Y5", "N120 G1 X5 Y5", "", "   ", fifty, fiftyOne, "M25", "G28\r",
        "SET_VELOCITY_LIMIT SQUARE_CORNER_VELOCITY=5", "M141 S0 ; set nominal chamber temp", "N7 M145",
        "M117 Printing...", "M92 E93", "M1410",
    };
    const std::vector<std::string> expected = {
        "send:G1 X10 Y10", "drop", "drop", "send:M83",
        "send:G1 X2 Y2", "send:M106 S35.7", "drop", "drop", "send:M107", "send:M106 S255",
        "drop", "drop", "drop", "drop", "send:M109 S215", "send:M190 S60", "send:M104 S215",
        "nocmd:T0", "nocmd:X5 Y5", "send:N120 G1 X5 Y5", "skip", "skip", "send:" + fifty.toStdString(),
        "skip", "m25", "send:G28", "nocmd:SET_VELOCITY_LIMIT SQUARE_CORNER_VELOCITY=5", "drop", "drop",
        "drop", "send:M92 E93", "send:M1410",
    };
    EXPECT_EQ(run(lines, PrintingAdjust{100, 0, 100}), expected);
}

TEST_F(Pipeline, BoardsOwnCommandsStayBackWhateverWhiteSpaceSeparatesTheirWords)
{
    // The streamer trims a line before it sends it, and the board splits at
    // any white space: a tab in front hides nothing.
    const std::vector<QString> lines = {
        "\tM141 S0", "\tM141 S0 ; chamber off", "N5 \tM141 S0", "\tM103", "\tM117 Printing...", "\tM145",
        " M141 S0", " M141 S0 ; chamber off", "N5  M141 S0", " M103", " M117 Printing...", " M145",
        "\t \tM144", "M117\tPrinting...", "\tG1 X5 Y5", "\tM1410", "\tM106 S255",
    };
    const std::vector<std::string> expected = {
        "drop", "drop", "drop", "drop", "drop", "drop", "drop", "drop", "drop", "drop", "drop", "drop",
        "drop", "drop", "send:G1 X5 Y5", "send:M1410", "send:M106 S255",
    };
    EXPECT_EQ(run(lines, PrintingAdjust{100, 0, 100}), expected);
}

TEST_F(Pipeline, NozzleLinesAreAnsweredWithWholeDegrees)
{
    EXPECT_EQ(run({"M104 S215 T0", "M104 S215.5 T0", "M104 Sabc T0", "M104 T0 S190"},
                  PrintingAdjust{100, 0, 100}),
              (std::vector<std::string>{"nozzle:215", "nozzle:216", "drop", "nozzle:190"}));
    EXPECT_DOUBLE_EQ(link->printNeedTemp(), 190.0);

    // After an in-print change the job's own nozzle lines send nothing.
    link->printingAdjustNozzleTemp(230);
    EXPECT_EQ(run({"M104 S215 T0"}, PrintingAdjust{100, 0, 100}), (std::vector<std::string>{"drop"}));
    EXPECT_DOUBLE_EQ(link->printNeedTemp(), 230.0);
    link->slo_printCtlInit();
}

TEST_F(Pipeline, SpeedAndZOffsetRewrites)
{
    struct Case {
        PrintingAdjust adjust;
        std::vector<QString> lines;
        std::vector<std::string> expected;
    } cases[] = {
        {{150, 0, 100},
         {"G1 X5 F3000", "G1 X5 F3000.0", "G1 X6", "G1 X7 F1000 E1"},
         {"send:G1 X5 F4500", "send:G1 X5 F4500.0", "send:G1 X6", "send:G1 X7 F1500 E1"}},
        {{100, 20, 100},
         {"G1 X1 Y1 E0.1", "G1 Z0.3 F600", "G1 X1 Y1 E0.5", "G92 Z0", "G28", "G0 X2 Z0.6"},
         // No Z of this job yet: the first move gets no Z word. The head
         // stands at the offset when the job names its height: the board is
         // told the height with the offset.
         {"send:G1 X1 Y1 E0.1", "send:G1 Z0.5 F600", "send:G1 X1 Y1 E0.5 Z0.5", "send:G92 Z0.2", "send:G28",
          "send:G0 X2 Z0.8"}},
        {{120, -10, 95},
         {"G1 Z1 F1000", "G1 X5 F1000"},
         {"send:G1 Z0.9 F1200", "send:G1 X5 F1200 Z0.9"}},
        {{100, 20, 100},
         {"G1 Z.35", "G1 Z-0.1"},
         {"send:G1 Z0.55", "send:G1 Z0.1"}},
        // An offset that cancels the height is written as 0, not in exponent form.
        {{100, -30, 100},
         {"G1 Z0.3 F600", "G1 X1 Y1 E1 ; wall"},
         {"send:G1 Z0 F600", "send:G1 X1 Y1 E1 Z0"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(run(c.lines, c.adjust), c.expected) << c.lines.front().toStdString();
}

TEST_F(Pipeline, RelativeMovesPassAsTheFileHasThem)
{
    // A slicer's end code: lift and retract as distances, then back to
    // absolute and present the print.
    const std::vector<QString> endCode = {"G1 Z14 F600", "G91", "G1 E-1 F300", "G1 Z+0.5 E-5 X-20 Y20 F9000",
                                          "G90 ; absolute", "G28 X0", "G1 Y200"};
    struct Case {
        int zOffset;
        std::vector<QString> lines;
        std::vector<std::string> expected;
    } cases[] = {
        {20, endCode,
         {"send:G1 Z14.2 F600", "send:G91", "send:G1 E-1 F300", "send:G1 Z+0.5 E-5 X-20 Y20 F9000", "send:G90",
          "send:G28 X0", "send:G1 Y200 Z14.7"}},
        {-20, endCode,
         {"send:G1 Z13.8 F600", "send:G91", "send:G1 E-1 F300", "send:G1 Z+0.5 E-5 X-20 Y20 F9000", "send:G90",
          "send:G28 X0", "send:G1 Y200 Z14.3"}},
        // Under G90 a "+" is a sign: the whole word is rewritten.
        {20, {"G1 Z+5 F600", "G1 X1 Z+0.3"}, {"send:G1 Z5.2 F600", "send:G1 X1 Z0.5"}},
        // Line numbers in front and several relative stretches.
        {10, {"N1 G1 Z1", "N2 G91", "N3 G1 Z2", "N4 G1 Z-1", "N5 G90", "N6 G1 X1", "N7 G91", "N8 G1 X1"},
         {"send:N1 G1 Z1.1", "send:N2 G91", "send:N3 G1 Z2", "send:N4 G1 Z-1", "send:N5 G90", "send:N6 G1 X1 Z2.1",
          "send:N7 G91", "send:N8 G1 X1"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(run(c.lines, PrintingAdjust{100, c.zOffset, 100}), c.expected) << c.zOffset;
}

TEST_F(Pipeline, MeshLeavesRelativeMovesAndFollowsTheirHeight)
{
    config->setAutoSwitch(true);
    testsupport::storeMeshHeights({});
    CalibrationAlgorithm mesh;
    mesh.initCalibrationAlgorithm();
    mesh.initCalibrationArguement(5);
    EXPECT_EQ(run({"G1 Z0.2 F600", "G91", "G1 X10 Y10 Z1", "G90", "G1 X100 Y100 E1.5"},
                  PrintingAdjust{100, 0, 100}, &mesh),
              (std::vector<std::string>{"send:G1 Z0.2 F600", "send:G91", "send:G1 X10 Y10 Z1", "send:G90",
                                        "send:G1 X100 Y100 Z1.200 E1.5"}));
    config->setAutoSwitch(false);
}

TEST_F(Pipeline, NumbersOutOfRangeAreNeverSent)
{
    const std::vector<QString> lines = {
        "G1 Z0.3 F600", "G1 Z1e39", "G0 X1e5 Y1", "G1 Xnan Y1", "G1 X1 Yinf", "G92 Z-20000",
        "G1 X1 Y1 E1e300", "G1 F1e30 X1", "G1 X10 Y10 E1", "G1 X9999 Y1 Z9999 E99999 F30000",
    };
    const std::vector<std::string> expected = {
        "send:G1 Z0.5 F600", "skip", "skip", "skip", "skip", "skip",
        "skip", "skip", "send:G1 X10 Y10 E1 Z0.5", "send:G1 X9999 Y1 Z9999.2 E99999 F30000",
    };
    EXPECT_EQ(run(lines, PrintingAdjust{100, 20, 100}), expected);
}

TEST_F(Pipeline, MeshRewritesG1LinesWhenOn)
{
    config->setAutoSwitch(true);
    testsupport::storeMeshHeights({});
    CalibrationAlgorithm mesh;
    mesh.initCalibrationAlgorithm();
    mesh.initCalibrationArguement(5);
    // A flat mesh: an XY move gets the current Z, with three decimals.
    // Travel moves are corrected too; other G commands that merely begin
    // with "G1" (a firmware retract) are no moves and pass as they are.
    EXPECT_EQ(run({"G1 Z0.2 F600", "G1 X100 Y100 E1.5", "G0 X5 Y5", "G10", "G11"}, PrintingAdjust{100, 0, 100},
                  &mesh),
              (std::vector<std::string>{"send:G1 Z0.2 F600", "send:G1 X100 Y100 Z0.200 E1.5", "send:G0 X5 Y5 Z0.200",
                                        "send:G10", "send:G11"}));
    config->setAutoSwitch(false);
}
