/*
 * Locates slicer files by name in the test data folder and decides whether an absent one counts as
 * a failure.
 */
#include "tests/support/corpus.h"

#include "tests/support/testpaths.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace testsupport {

const std::vector<std::string>& corpusFileNames()
{
    static const std::vector<std::string> names = {
        "4113_fan_mover.gcode", "FlowerPot.gcode", "bp_case.gcode", "duplo_tracks.gcode", "testgeometry.gcode",
    };
    return names;
}

std::string corpusFile(const std::string& name)
{
    const std::string path = testdataDir() + "/gcode/" + name;
    // A folder of that name counts as absent too.
    return std::filesystem::is_regular_file(path) ? path : std::string();
}

bool missingCorpusFails()
{
    const char* ci = std::getenv("CI");
    // The match is exact: CI=1 gives false, as does an unset variable.
    return ci && std::strcmp(ci, "true") == 0;
}

}  // namespace testsupport
