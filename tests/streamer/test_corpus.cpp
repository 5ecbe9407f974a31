// The real slicer files of the corpus streamed to the simulated board: what
// the board receives is each file's command lines after the filters and
// rewrites, with the bed mesh the heights stay on the part, and a power-loss
// resume restores the file's own state.
#include "Files/ResumePrintConfigSaveFile.h"
#include "serial/BoardOwnCommands.h"
#include "serial/GcodeLine.h"
#include "tests/streamer/streamer_fixture.h"
#include "tests/support/bedmesh.h"
#include "tests/support/corpus.h"
#include "sim/Machine.h"
#include "tests/support/watchdog.h"

#include <cctype>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

using namespace streamertest;
using namespace std::chrono_literals;

namespace {

std::string trimmed(const std::string& text)
{
    const auto begin = text.find_first_not_of(" \t\r");
    if (begin == std::string::npos)
        return std::string();
    const auto end = text.find_last_not_of(" \t\r");
    return text.substr(begin, end - begin + 1);
}

bool has(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}

// The number after key in a command ("G1 X5 Z0.3", 'Z' -> 0.3); false when
// the key is missing.
bool word(const std::string& cmd, char key, double& value)
{
    const auto at = cmd.find(key);
    if (at == std::string::npos)
        return false;
    value = std::strtod(cmd.c_str() + at + 1, nullptr);
    return true;
}

bool isMove(const std::string& cmd)
{
    double g = -1;
    return word(cmd, 'G', g) && (g == 0 || g == 1);
}

bool isArc(const std::string& cmd)
{
    double g = -1;
    return word(cmd, 'G', g) && (g == 2 || g == 3);
}

// One command the board should get for the file, with the file's height
// at that point (followed through relative stretches), its line number and
// whether it sits in a relative (G91) stretch.
struct Expected {
    std::string cmd;
    double fileZ;
    int line = 0;
    bool relative = false;
};

// The file's command lines as the board should get them: comments cut off,
// the commands the machine must not take from a job left out, the nozzle
// lines answered in whole degrees, nothing over 50 characters, none of the
// board's own machine commands.
std::vector<Expected> expectedCommands(const std::string& path, int lastLine = 0)
{
    std::vector<Expected> out;
    std::ifstream in(path, std::ios::binary);
    std::string raw;
    double z = 0.0;
    bool relative = false;
    for (int n = 1; std::getline(in, raw) && (lastLine == 0 || n <= lastLine); ++n) {
        const std::string cmd = trimmed(raw.substr(0, raw.find(';')));
        if (cmd.empty() || has(cmd, "M7") || has(cmd, "G161") || has(cmd, "G162") || has(cmd, "M18") ||
            has(cmd, "M140") || cmd.size() > 50)
            continue;
        if (!boardcommands::boardOwnCommand(QString::fromStdString(cmd)).isEmpty())
            continue;
        double v = 0;
        if (isMove(cmd) && word(cmd, 'Z', v))
            z = relative ? z + v : v;
        if (has(cmd, "M104") && has(cmd, "S") && has(cmd, "T0")) {
            word(cmd, 'S', v);
            out.push_back({"M104 S" + std::to_string(std::lround(v)) + " T0", z, n, relative});
            continue;
        }
        std::istringstream words(cmd);
        std::string first, second;
        words >> first >> second;
        if (first[0] != 'M' && first[0] != 'G' && (second.empty() || (second[0] != 'M' && second[0] != 'G')))
            continue;
        out.push_back({cmd, z, n, relative});
        if (first == "G90" || first == "G91")
            relative = first == "G91";
    }
    return out;
}

// The board's job lines without the heat-up in front and the fan-off at the end.
std::vector<std::string> jobLines(const std::vector<std::string>& cmds)
{
    std::vector<std::string> lines = cmds;
    if (!lines.empty() && lines.back() == "M107")
        lines.pop_back();
    return lines;
}

// Tilted bed: 0 at the front left corner, `top` mm at the back right one. A
// plane, so the mesh gives its height everywhere, beyond the probe points too.
void storeTiltedMesh(float top = 0.35f)
{
    std::array<float, 9> h;
    for (int i = 0; i < 9; ++i)
        h[i] = top * (testsupport::kMeshGridX[i] + testsupport::kMeshGridY[i]) / 470.0f;
    testsupport::storeMeshHeights(h);
}

double tiltAt(double top, double x, double y)
{
    return top * (x + y) / 470.0;
}

// On the model machine: every move of the job as sent, outside relative
// stretches, ends where the file's own move ends, raised by the Z offset and,
// with the mesh (a tilt rising to meshTop), by the bed's height there, faded
// over the first five layers below 10 mm and none above them. Moves before
// the file's first height (a file cut out of a job, a retract before the
// first layer) are left out: the file does not say where the head is.
void expectHeights(const std::vector<Expected>& file, const std::vector<std::string>& sent, int offset,
                   double meshTop)
{
    std::vector<std::string> fileCmds;
    for (const Expected& e : file)
        fileCmds.push_back(e.cmd);
    ASSERT_EQ(sent.size(), fileCmds.size());
    const std::vector<sim::ReplayStep> want = sim::replayMachine(fileCmds);
    const std::vector<sim::ReplayStep> got = sim::replayMachine(sent);
    const double shift = offset / 100.0;
    int layers = 0;
    double countedHeight = -1e30;
    int checked = 0;
    bool heightGiven = false;
    for (std::size_t i = 0; i < sent.size(); ++i) {
        const double fileZ = want[i].to[2];
        double z = 0;
        const bool zWord = !file[i].relative && word(file[i].cmd, 'Z', z);
        if (zWord && isMove(file[i].cmd) && fileZ + shift < 10.0 && fileZ + shift > countedHeight + 1e-3) {
            ++layers;
            countedHeight = fileZ + shift;
        }
        heightGiven = heightGiven || (zWord && (isMove(file[i].cmd) || file[i].cmd.rfind("G92", 0) == 0));
        if (!got[i].move || file[i].relative || !heightGiven)
            continue;
        const double weight = std::max(0.0, 1.0 - layers / 5.0);
        const double bed = fileZ + shift <= 10.0 ? weight * tiltAt(meshTop, want[i].to[0], want[i].to[1]) : 0.0;
        ASSERT_NEAR(got[i].to[2], fileZ + shift + bed, 0.01)
            << "command " << i << " (file line " << file[i].line << "): " << sent[i] << " for " << file[i].cmd;
        for (const int axis : {0, 1, 3})
            ASSERT_NEAR(got[i].to[axis], want[i].to[axis], 1e-6) << "command " << i << ": " << sent[i];
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

std::string firstDifference(const std::vector<std::string>& got, const std::vector<Expected>& want)
{
    const std::size_t n = std::min(got.size(), want.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (got[i] != want[i].cmd)
            return "at " + std::to_string(i) + ": got \"" + got[i] + "\", expected \"" + want[i].cmd + "\"";
    }
    return "sizes " + std::to_string(got.size()) + " and " + std::to_string(want.size());
}

// The Z word of a command as it stands, without the letter; empty when none.
std::string zText(const std::string& cmd)
{
    const auto at = cmd.find('Z');
    if (at == std::string::npos)
        return std::string();
    return cmd.substr(at + 1, cmd.find(' ', at) == std::string::npos ? std::string::npos : cmd.find(' ', at) - at - 1);
}

// One plain number: an optional minus, digits, at most one point.
bool plainNumber(const std::string& text)
{
    std::size_t i = text.rfind('-', 0) == 0 ? 1 : 0;
    bool digit = false, point = false;
    for (; i < text.size(); ++i) {
        if (std::isdigit(static_cast<unsigned char>(text[i])))
            digit = true;
        else if (text[i] == '.' && !point)
            point = true;
        else
            return false;
    }
    return digit;
}

std::vector<std::string> texts(const std::vector<Expected>& expected)
{
    std::vector<std::string> out;
    for (const Expected& e : expected)
        out.push_back(e.cmd);
    return out;
}

// Filament the model extruder has pushed after the first n commands.
double pushedAfter(const std::vector<std::string>& cmds, std::size_t n)
{
    const std::vector<double> pushed = sim::replayExtruder(std::vector<std::string>(cmds.begin(), cmds.begin() + n));
    return pushed.empty() ? 0.0 : pushed.back();
}

// Where `part` (count commands of want from `from`) continues in got, at
// or after `start`; -1 when it does not.
long continuesAt(const std::vector<std::string>& got, std::size_t start, const std::vector<std::string>& want,
                 std::size_t from, std::size_t count)
{
    for (std::size_t j = start; j + count <= got.size(); ++j) {
        if (std::equal(want.begin() + from, want.begin() + from + count, got.begin() + j))
            return static_cast<long>(j);
    }
    return -1;
}

class Corpus : public Streamer
{
protected:
    void TearDown() override
    {
        Streamer::TearDown();
        config->setAutoSwitch(false);
        link->setPrintingAdjust(PrintingAdjust{100, 0, 100});
    }

    // Streams a file with the current settings; the board's job lines.
    std::vector<std::string> stream(const std::string& path)
    {
        board().clearRecord();
        delete sigs;
        sigs = new SignalLog(link);
        startJob(path);
        EXPECT_TRUE(finishJob(std::chrono::seconds(720))) << path;
        EXPECT_EQ(sigs->events(), (std::vector<std::string>{"printStart", "printOver"})) << path;
        return jobLines(jobCommands());
    }

    void resumeAt(const char* name, double share, bool afterArc);

    // Streams a power-loss resume of a file and quits it once `after` more
    // commands have followed the restore's lift.
    void resumeThenQuit(const std::string& path, std::size_t after)
    {
        board().clearRecord();
        delete sigs;
        sigs = new SignalLog(link);
        startJob(path);
        ASSERT_TRUE(board().waitForCommand([](const std::string& c) { return c.rfind("G92 Z", 0) == 0; }, testsupport::kHangLimit));
        ASSERT_TRUE(board().waitForCommandCount(board().commandCount() + after, testsupport::kHangLimit));
        link->slo_printingQuit();
        ASSERT_TRUE(finishJob());
    }

};

}  // namespace

TEST_F(Corpus, EachFileReachesTheBoardWithAllItsCommands)
{
    for (const std::string& name : testsupport::corpusFileNames()) {
        REQUIRE_CORPUS_FILE(path, name);
        const std::vector<Expected> expected = expectedCommands(path);
        const std::vector<std::string> got = stream(path);
        ASSERT_EQ(got.size(), expected.size()) << name << ": " << firstDifference(got, expected);
        for (std::size_t i = 0; i < got.size(); ++i)
            ASSERT_EQ(got[i], expected[i].cmd) << name << " command " << i;
        for (const std::string& c : got)
            ASSERT_EQ(c.find(';'), std::string::npos) << name << ": " << c;
        // Commands that carry a comment in these files.
        const std::vector<std::pair<std::string, std::string>> commented = {
            {"4113_fan_mover.gcode", "M106 S35.7"}, {"4113_fan_mover.gcode", "G1 Z0.68"},
            {"testgeometry.gcode", "M83"},          {"bp_case.gcode", "G1 F200 E3"},
        };
        for (const auto& c : commented) {
            if (c.first != name)
                continue;
            const bool sent = std::any_of(got.begin(), got.end(), [&](const std::string& g) {
                return g == c.second || g.rfind(c.second + " ", 0) == 0;
            });
            EXPECT_TRUE(sent) << name << ": " << c.second;
        }
    }
}

TEST_F(Corpus, BedMeshKeepsEveryMoveOnThePartWithAndWithoutAZOffset)
{
    REQUIRE_CORPUS_FILE(path, "bp_case.gcode");
    const std::vector<Expected> expected = expectedCommands(path);
    config->setAutoSwitch(true);
    storeTiltedMesh();
    const double spread = 0.35;

    for (const int offset : {0, 20}) {
        SCOPED_TRACE(offset);
        link->setPrintingAdjust(PrintingAdjust{100, offset, 100});
        const std::vector<std::string> got = stream(path);
        ASSERT_EQ(got.size(), expected.size());
        std::size_t corrected = 0;
        double correctedUpTo = 0.0;
        for (std::size_t i = 0; i < got.size(); ++i) {
            double z = 0;
            if (expected[i].relative || !isMove(got[i]) || !word(got[i], 'Z', z))
                continue;
            // The file's height, the offset on top, and at most the spread above.
            const double base = expected[i].fileZ + offset / 100.0;
            ASSERT_GE(z, base - 0.0015) << got[i] << " for " << expected[i].cmd;
            ASSERT_LE(z, base + spread + 0.0015) << got[i] << " for " << expected[i].cmd;
            if (z > base + 0.0015) {
                ++corrected;
                correctedUpTo = std::max(correctedUpTo, expected[i].fileZ);
            }
        }
        // The correction fades over the first layers, not the first lines.
        EXPECT_GT(corrected, 5000u);
        EXPECT_GE(correctedUpTo, 0.6);
    }
}

namespace {

// One slicer file a test: each file's streams stay well inside a single
// test's time, and the files run side by side.
class CorpusFile : public Corpus, public ::testing::WithParamInterface<std::string>
{
};

std::string corpusTestName(const ::testing::TestParamInfo<std::string>& info)
{
    std::string name = info.param.substr(0, info.param.rfind('.'));
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

}  // namespace

TEST_P(CorpusFile, WithTheMeshAndAnyZOffsetEveryMoveEndsAtTheFilesHeightPlusOffsetPlusBed)
{
    config->setAutoSwitch(true);
    const double top = 0.71;
    storeTiltedMesh(static_cast<float>(top));
    REQUIRE_CORPUS_FILE(path, GetParam());
    const std::vector<Expected> expected = expectedCommands(path);
    for (const int offset : {50, -30, 0}) {
        SCOPED_TRACE(GetParam() + " offset " + std::to_string(offset));
        link->setPrintingAdjust(PrintingAdjust{100, offset, 100});
        expectHeights(expected, stream(path), offset, top);
    }
}

INSTANTIATE_TEST_SUITE_P(Slicers, CorpusFile, ::testing::ValuesIn(testsupport::corpusFileNames()), corpusTestName);

TEST_F(Corpus, TheHeightAJobDeclaresWithG92ZIsFollowed)
{
    // A post-processed job that renames its height in the middle.
    const std::string path = writeJob("renamed.gcode", joinLines({
        "G90", "M82", "G1 X20 Y20 Z5 F3000", "G92 Z15", "G1 X30 Y40", "G1 Z15.2", "G1 X60 Y50 E1",
        "G1 E0.5", "G92 Z0.2", "G1 X10 Y80 E2", "G1 Z0.4", "G1 X5 Y5 E3",
    }));
    const std::vector<Expected> expected = expectedCommands(path);
    const struct {
        int offset;
        bool mesh;
    } cases[] = {{50, false}, {-30, false}, {0, true}, {50, true}, {-30, true}};
    const double top = 0.71;
    storeTiltedMesh(static_cast<float>(top));
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.offset) + (c.mesh ? " with the mesh" : ""));
        config->setAutoSwitch(c.mesh);
        link->setPrintingAdjust(PrintingAdjust{100, c.offset, 100});
        expectHeights(expected, stream(path), c.offset, c.mesh ? top : 0.0);
    }
}

TEST_F(Corpus, PowerLossResumeRestoresTheFilesOwnState)
{
    REQUIRE_CORPUS_FILE(path, "bp_case.gcode");
    config->setPowerOffResumePrintStatus(true);
    link->setPoweroffResumePrint(1095);  // restarts at line 1085
    const std::vector<Expected> before = expectedCommands(path, 1085);
    const double fileZ = before.back().fileZ;

    board().clearRecord();
    startJob(path);
    ASSERT_TRUE(board().waitForCommand([](const std::string& c) { return c.rfind("G92 Z", 0) == 0; }, testsupport::kHangLimit));
    ASSERT_TRUE(board().waitForCommandCount(board().commandCount() + 200, testsupport::kHangLimit));
    link->slo_printingQuit();
    ASSERT_TRUE(finishJob());

    const std::vector<std::string> cmds = jobCommands();
    long lift = -1;
    for (std::size_t i = 0; i < cmds.size() && lift < 0; ++i) {
        if (cmds[i].rfind("G92 Z", 0) == 0)
            lift = static_cast<long>(i);
    }
    ASSERT_GT(lift, 1);
    double z = 0;
    ASSERT_TRUE(word(cmds[lift], 'Z', z));
    EXPECT_NEAR(z, fileZ + 10.0, 1e-6) << cmds[lift];
    // X, Y, then down to the file's height, the prime at rest and the
    // extruder reset.
    ASSERT_LT(lift + 5, static_cast<long>(cmds.size()));
    ASSERT_TRUE(word(cmds[lift + 3], 'Z', z)) << cmds[lift + 3];
    EXPECT_NEAR(z, fileZ, 1e-6) << cmds[lift + 3];
    double declared = 0;
    ASSERT_EQ(cmds[lift + 5].rfind("G92 E", 0), 0u) << cmds[lift + 5];
    ASSERT_TRUE(word(cmds[lift + 5], 'E', declared));

    for (const std::string& c : cmds) {
        std::istringstream words(c);
        std::string w;
        while (words >> w)
            ASSERT_NE(w, "F0") << c;
    }
    // The restore primes the 3 mm it retracted and 5 mm more at rest; the
    // first extrusion adds no more than a move's own share.
    for (std::size_t i = static_cast<std::size_t>(lift) + 6; i < cmds.size(); ++i) {
        double e = 0;
        if (isMove(cmds[i]) && word(cmds[i], 'E', e)) {
            EXPECT_LT(e - declared, 5.0) << cmds[i];
            EXPECT_GE(e - declared, 0.0) << cmds[i];
            break;
        }
    }
    waitForResumeWriter();
}

TEST_F(Corpus, RelativeStretchesReachTheBoardAsTheFileHasThemWithAnOffsetAndTheMesh)
{
    config->setAutoSwitch(true);
    storeTiltedMesh();
    // The second file ends in its relative stretch: no move follows it.
    const struct {
        const char* name;
        int offset;
        int movesAfterG91;
    } files[] = {{"duplo_tracks.gcode", 20, 1}, {"bp_case.gcode", -20, 0}};
    for (const auto& [name, offset, movesAfterG91] : files) {
        SCOPED_TRACE(name);
        REQUIRE_CORPUS_FILE(path, name);
        link->setPrintingAdjust(PrintingAdjust{100, offset, 100});
        const std::vector<Expected> expected = expectedCommands(path);
        const std::vector<std::string> got = stream(path);
        ASSERT_EQ(got.size(), expected.size()) << firstDifference(got, expected);
        int relativeLines = 0;
        int heightsAfterG91 = 0;
        bool leftRelative = false;
        for (std::size_t i = 0; i < got.size(); ++i) {
            if (expected[i].relative) {
                ASSERT_EQ(got[i], expected[i].cmd) << "command " << i;
                ++relativeLines;
            } else if (isMove(got[i]) && !zText(got[i]).empty()) {
                ASSERT_TRUE(plainNumber(zText(got[i]))) << got[i];
            }
            if (expected[i].cmd == "G90" && i > 0 && expected[i - 1].relative)
                leftRelative = true;
            if (leftRelative && isMove(got[i])) {
                // The first move back in absolute coordinates: the height the
                // relative moves reached, with the offset on top.
                double z = 0;
                ASSERT_TRUE(word(got[i], 'Z', z)) << got[i];
                EXPECT_NEAR(z, expected[i].fileZ + offset / 100.0, 0.0015) << got[i];
                leftRelative = false;
                ++heightsAfterG91;
            }
        }
        EXPECT_GE(relativeLines, 2);
        EXPECT_EQ(heightsAfterG91, movesAfterG91);
    }
}

// On the model machine: from the command `from` of the job as sent and
// `fileFrom` of the file alone on, count commands each run at the file's
// feed rate, end where the file's own ones end and push the file's
// filament. The restore writes the extruder's position with three decimals.
void expectFileFeedAndPosition(const std::vector<std::string>& sent, std::size_t from,
                               const std::vector<std::string>& file, std::size_t fileFrom, std::size_t count)
{
    ASSERT_LE(from + count, sent.size());
    ASSERT_LE(fileFrom + count, file.size());
    const std::vector<sim::ReplayStep> got = sim::replayMachine(sent);
    const std::vector<sim::ReplayStep> want = sim::replayMachine(file);
    for (std::size_t k = 0; k < count; ++k) {
        const sim::ReplayStep& g = got[from + k];
        const sim::ReplayStep& w = want[fileFrom + k];
        if (!w.move)
            continue;
        ASSERT_EQ(g.feed, w.feed) << k << " commands on: " << sent[from + k];
        for (const int axis : {0, 1, 2})
            ASSERT_NEAR(g.to[axis], w.to[axis], 1e-6)
                << k << " commands on: " << sent[from + k];
        ASSERT_NEAR(g.to[3] - g.from[3], w.to[3] - w.from[3], 1e-3) << k << " commands on: " << sent[from + k];
    }
}

// The file's command parts up to and including line `last`, unfiltered.
std::vector<std::string> rawCommands(const std::string& path, int last)
{
    std::vector<std::string> out;
    std::ifstream in(path, std::ios::binary);
    std::string raw;
    for (int n = 1; n <= last && std::getline(in, raw); ++n) {
        const std::string cmd = trimmed(raw.substr(0, raw.find(';')));
        if (!cmd.empty())
            out.push_back(cmd);
    }
    return out;
}

TEST_F(Corpus, PauseAndResumeGiveBackTheFilamentTheyTook)
{
    for (const char* name : {"duplo_tracks.gcode", "testgeometry.gcode", "FlowerPot.gcode", "bp_case.gcode"}) {
        SCOPED_TRACE(name);
        REQUIRE_CORPUS_FILE(path, name);
        const std::vector<std::string> file = texts(expectedCommands(path));
        board().clearRecord();
        delete sigs;
        sigs = new SignalLog(link);
        startJob(path);
        ASSERT_TRUE(board().waitForCommandCount(3000, testsupport::kHangLimit));
        link->slo_printingPause();
        ASSERT_TRUE(sigs->waitFor("printPause", testsupport::kHangLimit));
        link->slo_printingContinue();
        ASSERT_TRUE(sigs->waitFor("printResume", testsupport::kHangLimit));
        ASSERT_TRUE(board().waitForCommandCount(board().commandCount() + 600, testsupport::kHangLimit));
        link->slo_printingQuit();
        ASSERT_TRUE(finishJob());

        const std::vector<std::string> cmds = jobCommands();
        std::size_t paused = 0;
        while (paused < cmds.size() && paused < file.size() && cmds[paused] == file[paused])
            ++paused;
        const long resumed = continuesAt(cmds, paused, file, paused, 30);
        ASSERT_GT(resumed, static_cast<long>(paused)) << name;
        const std::vector<std::string> pause(cmds.begin() + static_cast<long>(paused), cmds.begin() + resumed);
        // Lifted and the heaters off, then reheated before the head returns.
        EXPECT_GE(indexOf(pause, "M104 S0 T0"), 0) << testing::PrintToString(pause);
        EXPECT_GE(indexOf(pause, "M140 S0"), 0);
        ASSERT_LT(static_cast<std::size_t>(resumed) + 400, cmds.size());
        for (const std::size_t after : {std::size_t(0), std::size_t(100), std::size_t(400)}) {
            const double board = pushedAfter(cmds, static_cast<std::size_t>(resumed) + after);
            const double alone = pushedAfter(file, paused + after);
            EXPECT_NEAR(board, alone, 0.05) << after << " commands after the resume; pause: "
                                            << testing::PrintToString(pause);
        }
        // The prime leaves the board at the job's feed rate, and the head
        // goes on from where the job left it.
        expectFileFeedAndPosition(cmds, static_cast<std::size_t>(resumed), file, paused, 400);
    }
}

TEST_F(Corpus, PowerLossResumeGivesBackWhatItRetractedAndItsPrimeInBothExtrusionModes)
{
    config->setPowerOffResumePrintStatus(true);
    for (const char* name : {"duplo_tracks.gcode", "testgeometry.gcode"}) {
        SCOPED_TRACE(name);
        REQUIRE_CORPUS_FILE(path, name);
        const std::vector<Expected> expected = expectedCommands(path);
        const std::vector<std::string> file = texts(expected);
        // A resume point well into the print, at a move that extrudes nothing
        // itself.
        std::size_t k = 0;
        while (k < expected.size() && (expected[k].line < 8000 || !isMove(expected[k].cmd) || has(expected[k].cmd, "E")))
            ++k;
        ASSERT_LT(k, expected.size());
        link->setPoweroffResumePrint(expected[k].line + 10);

        ASSERT_NO_FATAL_FAILURE(resumeThenQuit(path, 600));

        const std::vector<std::string> cmds = jobCommands();
        const long resumed = continuesAt(cmds, 0, file, k, 30);
        ASSERT_GT(resumed, 0);
        ASSERT_LT(static_cast<std::size_t>(resumed) + 400, cmds.size());
        const double before = pushedAfter(file, k);
        for (const std::size_t after : {std::size_t(100), std::size_t(400)}) {
            // The restore retracts 3 mm, gives them back and primes 5 mm more
            // (in absolute extrusion with the first extruding move).
            const double board = pushedAfter(cmds, static_cast<std::size_t>(resumed) + after);
            const double alone = pushedAfter(file, k + after) - before;
            EXPECT_NEAR(board, alone + 5.0, 0.05)
                << after << " commands after the resume point; restore: "
                << testing::PrintToString(std::vector<std::string>(cmds.begin(), cmds.begin() + resumed));
        }
    }
    waitForResumeWriter();
}

TEST_F(Corpus, PowerLossResumeFollowsTheHeadThroughArcsToEveryResumePoint)
{
    // A resume at any command line of the file: the skipped lines are read
    // as the streamer reads them (the command part, trimmed, in the job's
    // modes), and the X and Y the restore goes to are where the model machine
    // has the head before that line.
    REQUIRE_CORPUS_FILE(path, "testgeometry.gcode");
    const std::vector<Expected> expected = expectedCommands(path);
    const std::vector<sim::ReplayStep> want = sim::replayMachine(texts(expected));
    gcodeline::HeadPosition head;
    gcodeline::Modes modes;
    std::ifstream in(path, std::ios::binary);
    std::string raw;
    std::size_t k = 0;
    int checked = 0, afterArc = 0;
    for (int n = 1; std::getline(in, raw) && k < expected.size(); ++n) {
        if (expected[k].line == n) {
            if (head.known(0) && head.known(1)) {
                for (const int axis : {0, 1})
                    ASSERT_NEAR(head.text(axis).toDouble(), want[k].from[axis], 0.01)
                        << "axis " << axis << ", resume at line " << n << ": " << expected[k].cmd << " after "
                        << (k > 0 ? expected[k - 1].cmd : std::string());
                ++checked;
                afterArc += k > 0 && isArc(expected[k - 1].cmd);
            } else {
                ASSERT_EQ(checked, 0) << "the head's place lost before line " << n;
            }
            ++k;
        }
        const QString command = gcodeline::withoutComment(QString::fromStdString(raw)).trimmed();
        if (command.size() <= 50 && gcodeline::wordsInRange(command)) {
            head.follow(command, modes);
            gcodeline::followModes(command, modes);
        }
    }
    EXPECT_EQ(k, expected.size());
    EXPECT_GT(checked, 30000);
    EXPECT_GT(afterArc, 3000);
}

// A power-loss resume at `share` of the file's commands, at an extruding
// move in the plane after another move (or arc): it heats to the file's
// targets and draws the whole resume line from where the file has the head.
void Corpus::resumeAt(const char* name, double share, bool afterArc)
{
    SCOPED_TRACE(std::string(name) + " at " + std::to_string(share) + (afterArc ? " after an arc" : ""));
    REQUIRE_CORPUS_FILE(path, name);
    const std::vector<Expected> expected = expectedCommands(path);
    const std::vector<std::string> file = texts(expected);
    // The resume line: an extruding move in the plane after another
    // move (or arc).
    std::size_t k = static_cast<std::size_t>(share * static_cast<double>(expected.size()));
    while (k < expected.size() && (expected[k].relative || !isMove(expected[k].cmd) ||
                                   !has(expected[k].cmd, "X") || !has(expected[k].cmd, "E") ||
                                   !(afterArc ? isArc(expected[k - 1].cmd) : isMove(expected[k - 1].cmd))))
        ++k;
    ASSERT_LT(k, expected.size());
    link->setPoweroffResumePrint(expected[k].line + 10);
    // The page's targets from the job check: the file's bed commands
    // are read by the resume alone. The head stands above the bed where
    // the power loss left it, the probe stowed.
    link->HeatingTolvane(200, 0);
    board().setServoAngle(0, false);
    board().setMachinePosition(sim::Axis::Z, 100.0);

    ASSERT_NO_FATAL_FAILURE(resumeThenQuit(path, 500));

    const std::vector<std::string> all = board().commands();
    const std::vector<std::string> cmds = withoutQueries(all);
    const long resumed = continuesAt(cmds, 0, file, k, 30);
    ASSERT_GT(resumed, 0);
    const std::vector<std::string> restore(cmds.begin(), cmds.begin() + resumed);

    // Heated to the last targets the skipped part set, and waited for
    // them, before the head came down.
    const sim::ReplayStep fileState = sim::replayMachine(rawCommands(path, expected[k].line - 1)).back();
    const std::vector<sim::ReplayStep> got = sim::replayMachine(cmds);
    const sim::ReplayStep& before = got[static_cast<std::size_t>(resumed) - 1];
    EXPECT_EQ(before.nozzleTarget, fileState.nozzleTarget) << testing::PrintToString(restore);
    EXPECT_EQ(before.bedTarget, fileState.bedTarget) << testing::PrintToString(restore);
    long lift = -1, heated = -1;
    for (std::size_t i = 0; i < all.size() && lift < 0; ++i) {
        if (all[i].rfind("G92 Z", 0) == 0)
            lift = static_cast<long>(i);
        else if (all[i].rfind("M104 S", 0) == 0 || all[i].rfind("M140 S", 0) == 0)
            heated = static_cast<long>(i);
    }
    ASSERT_GT(lift, heated);
    EXPECT_GE(indexOf(all, "M105", static_cast<std::size_t>(heated)), heated) << "no wait for the heaters";
    EXPECT_LT(indexOf(all, "M105", static_cast<std::size_t>(heated)), lift) << "no wait for the heaters";

    // The machine as the power loss left it: the head where the file
    // put it before the resume line, lifted 10 mm by the page, the board
    // fresh. The resume line then starts where the file's line before it
    // ends, so its whole segment is drawn, with its own extrusion; from
    // there on every move runs at the file's feed rate and ends where the
    // file's ends.
    std::vector<std::string> machine(file.begin(), file.begin() + static_cast<long>(k));
    machine.insert(machine.end(), {"G91", "G1 Z10", "G90", "M82"});
    const std::size_t at = machine.size() + static_cast<std::size_t>(resumed);
    machine.insert(machine.end(), cmds.begin(), cmds.end());
    const std::vector<sim::ReplayStep> model = sim::replayMachine(machine);
    const std::vector<sim::ReplayStep> want = sim::replayMachine(file);
    for (const int axis : {0, 1, 2})
        EXPECT_NEAR(model[at].from[axis], want[k].from[axis], 1e-6)
            << "axis " << axis << "; restore: " << testing::PrintToString(restore);
    EXPECT_GT(std::hypot(model[at].to[0] - model[at].from[0], model[at].to[1] - model[at].from[1]), 0.0);
    expectFileFeedAndPosition(machine, at, file, k, 400);
}

TEST_F(Corpus, PowerLossResumeHeatsToTheFilesTargetsAndDrawsTheWholeResumeLine)
{
    config->setPowerOffResumePrintStatus(true);
    // Where in the file the job resumes (share of its commands).
    const struct {
        const char* name;
        double share;
    } resumes[] = {
        {"duplo_tracks.gcode", 0.2}, {"duplo_tracks.gcode", 0.7}, {"testgeometry.gcode", 0.3},
        {"testgeometry.gcode", 0.8}, {"FlowerPot.gcode", 0.5},     {"bp_case.gcode", 0.1},
        {"bp_case.gcode", 0.6},
    };
    for (const auto& r : resumes) {
        resumeAt(r.name, r.share, false);
        if (HasFatalFailure())
            break;
    }
    waitForResumeWriter();
}

TEST_F(Corpus, PowerLossResumeRightAfterAnArcStartsWhereTheArcEnds)
{
    config->setPowerOffResumePrintStatus(true);
    for (const double share : {0.05, 0.5}) {
        resumeAt("testgeometry.gcode", share, true);
        if (HasFatalFailure())
            break;
    }
    waitForResumeWriter();
}
